/*
 * Each pointer handler hands its own Trigger value to PlayOn, which calls PlaySound only when that
 * value equals the trigger field, so one component answers to one kind of pointer event.
 */
#include "framework/Media/UIPlaySoundCanvas.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

void UIPlaySoundCanvas::Reflect(engine::TypeBuilder<UIPlaySoundCanvas>& type) {
    type.Field("AudioSourceClick", &UIPlaySoundCanvas::AudioSourceClick).Field("trigger", &UIPlaySoundCanvas::trigger);
}

void UIPlaySoundCanvas::PlaySound() {
    if (engine::AudioSource* source = AudioSourceClick.Get())
        source->Play();
    // Logged even when AudioSourceClick refers to nothing, so the message does not show that a
    // source was played.
    engine::Log::Info("Play sound");
}

void UIPlaySoundCanvas::PlayOn(Trigger event) {
    if (trigger == event)
        PlaySound();
}

void UIPlaySoundCanvas::OnPointerClick(const widgets::PointerEventData&) {
    PlayOn(Trigger::OnClick);
}
void UIPlaySoundCanvas::OnPointerDown(const widgets::PointerEventData&) {
    PlayOn(Trigger::OnPress);
}
void UIPlaySoundCanvas::OnPointerUp(const widgets::PointerEventData&) {
    PlayOn(Trigger::OnRelease);
}
void UIPlaySoundCanvas::OnPointerEnter(const widgets::PointerEventData&) {
    PlayOn(Trigger::OnMouseOver);
}
void UIPlaySoundCanvas::OnPointerExit(const widgets::PointerEventData&) {
    PlayOn(Trigger::OnMouseOut);
}

} // namespace BrightloomLib
