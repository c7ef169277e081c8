/*
 * Supplies the sliding node and the backdrop fade for the simple image popup, leaving the slide
 * itself to PopUpBase.
 */
#include "framework/Popup/SimpleImagePopUp.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

engine::SceneObject* SimpleImagePopUp::ObjectForOpenCloseAnimation() const {
    return PopUpWidget ? &PopUpWidget->GetSceneObject() : nullptr;
}

void SimpleImagePopUp::OnTick(const engine::Boxed& value) {
    // The boxed value must hold a float, the open progress: at 0.5 with a maximum of 0.5 the alpha
    // is 0.25.
    if (widgets::Widget* background = Background.Get())
        background->SetAlpha(MaxAlphaForGrayBackground * value.As<float>());
}

void SimpleImagePopUp::Reflect(engine::TypeBuilder<SimpleImagePopUp>& type) {
    type.Field("Background", &SimpleImagePopUp::Background)
        .Field("ColoredBackground", &SimpleImagePopUp::ColoredBackground)
        .Field("Foreground", &SimpleImagePopUp::Foreground)
        .Field("PopUpWidget", &SimpleImagePopUp::PopUpWidget);
}

} // namespace BrightloomLib
