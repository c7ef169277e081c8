#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Pages/UIButtonSimple.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The save question's popup: its three buttons, which the drawing page's controller listens to while the popup is
// open. The popup itself decides nothing. Main thread only.
class SavePopUpController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SavePopUpController>& type);

    engine::Ref<BrightloomLib::UIButtonSimple> ButtonConfirmYes;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonConfirmNo;
    engine::Ref<BrightloomLib::UIButtonSimple> ButtonConfirmClose;
};

} // namespace gridgami
