/*
 * Feeds a text popup's open/close progress to its own OnTick, blocks its four buttons on request
 * and registers its parts for reflection.
 */
#include "framework/Popup/TextPopUpBase.h"

#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void TextPopUpBase::Awake() {
    // Subscribed before the base Awake, which opens the popup, so that OnTick misses no progress
    // value.
    EnableDisableAnimationTick.Add(this, &TextPopUpBase::OnTick);
    PopUpBase::Awake();
}

void TextPopUpBase::DisableTouches() {
    DisableColliders({OkButton.Get(), LaterButton.Get(), CancelButton.Get(), CrossCancel.Get()});
}

void TextPopUpBase::Reflect(engine::TypeBuilder<TextPopUpBase>& type) {
    type.Field("CancelButton", &TextPopUpBase::CancelButton)
        .Field("LaterButton", &TextPopUpBase::LaterButton)
        .Field("OkButton", &TextPopUpBase::OkButton)
        .Field("CrossCancel", &TextPopUpBase::CrossCancel)
        .Field("PopUpLayout", &TextPopUpBase::PopUpLayout)
        .Lookup("_depth", &TextPopUpBase::_depth);
}

} // namespace BrightloomLib
