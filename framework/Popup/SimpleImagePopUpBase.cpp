/*
 * Connects the slide's progress to OnTick, which derived popups implement, and names the buttons
 * to block during closing.
 */
#include "framework/Popup/SimpleImagePopUpBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void SimpleImagePopUpBase::Awake() {
    // Subscribing comes before the base Awake because that starts the opening routine, whose
    // progress OnTick has to receive.
    EnableDisableAnimationTick.Add(this, &SimpleImagePopUpBase::OnTick);
    PopUpBase::Awake();
}

void SimpleImagePopUpBase::DisableTouches() {
    DisableColliders({YesButton.Get(), LaterButton.Get(), CancelButton.Get(), CancelCrossButton.Get()});
}

void SimpleImagePopUpBase::Reflect(engine::TypeBuilder<SimpleImagePopUpBase>& type) {
    type.Field("YesButton", &SimpleImagePopUpBase::YesButton)
        .Field("LaterButton", &SimpleImagePopUpBase::LaterButton)
        .Field("CancelButton", &SimpleImagePopUpBase::CancelButton)
        .Field("CancelCrossButton", &SimpleImagePopUpBase::CancelCrossButton);
}

} // namespace BrightloomLib
