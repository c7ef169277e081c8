#pragma once

#include "framework/Pages/UIButtonSimpleBase.h"
#include "widgets/input/IPointerHandler.h"

namespace BrightloomLib {

// A plain button: a tap (the toolkit's click, released over the button without dragging) raises Click.
class UIButtonSimple : public UIButtonSimpleBase, public widgets::IPointerHandler {
public:
    void OnClick() override;
};

} // namespace BrightloomLib
