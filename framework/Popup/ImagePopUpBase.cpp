#include "framework/Popup/ImagePopUpBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void ImagePopUpBase::Awake() {
    EnableDisableAnimationTick.Add(this, &ImagePopUpBase::OnTick);
    PopUpBase::Awake();
}

// The close button is blocked with the others: a second tap on it while closing would go back a second time.
void ImagePopUpBase::DisableTouches() {
    DisableColliders({YesButton.Get(), LaterButton.Get(), CancelButton.Get(), CloseButton.Get()});
}

void ImagePopUpBase::Reflect(engine::TypeBuilder<ImagePopUpBase>& type) {
    type.Field("ButtonsHeightInPercents", &ImagePopUpBase::ButtonsHeightInPercents)
        .Field("CancelButton", &ImagePopUpBase::CancelButton)
        .Field("LaterButton", &ImagePopUpBase::LaterButton)
        .Field("YesButton", &ImagePopUpBase::YesButton)
        .Field("CloseButton", &ImagePopUpBase::CloseButton)
        .Field("ShowCloseButton", &ImagePopUpBase::ShowCloseButton)
        .Field("MarginPercent", &ImagePopUpBase::MarginPercent);
}

} // namespace BrightloomLib
