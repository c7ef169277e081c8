#pragma once

#include "engine/scene/Component.h"
#include "widgets/input/IPointerHandler.h"

#include <functional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Runs Clicked on each tap or click of its object (which needs a box collider). The popup showcase puts it on
// the page's buttons and on the buttons of the popups it opens, whose templates carry no click component.
class PopUpShowcaseButton : public engine::Component, public widgets::IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<PopUpShowcaseButton>& type);

    std::function<void()> Clicked;

    void OnClick() override;
};

} // namespace BrightloomLib
