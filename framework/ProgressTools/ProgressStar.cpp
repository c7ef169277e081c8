/*
 * Shows a star as lit or empty by enabling one of two sprites and disabling the other. Awake
 * caches the animator and audio source that AnimateFill uses; either may be absent, and the star
 * then lights without that effect. The star's size comes from the empty sprite.
 */
#include "framework/ProgressTools/ProgressStar.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace BrightloomLib {
namespace {

void Show(const engine::Ref<widgets::SpriteWidget>& widget, bool visible) {
    if (widgets::SpriteWidget* sprite = widget.Get())
        sprite->SetEnabled(visible);
}

} // namespace

void ProgressStar::Reflect(engine::TypeBuilder<ProgressStar>& type) {
    type.Field("Background", &ProgressStar::Background)
        .Field("Foreground", &ProgressStar::Foreground)
        .Lookup("_animator", &ProgressStar::_animator)
        .Lookup("_appearingSound", &ProgressStar::_appearingSound);
}

void ProgressStar::Awake() {
    _animator = GetSceneObject().GetComponent<engine::Animator>();
    _appearingSound = GetSceneObject().GetComponent<engine::AudioSource>();
}

void ProgressStar::SetFill() {
    Show(Background, false);
    Show(Foreground, true);
}

void ProgressStar::AnimateFill() {
    SetFill();
    // A star lit while its pack is unloaded (the scene shutting down) has no controller left to play.
    if (engine::Animator* animator = _animator.Get(); animator && animator->controller)
        animator->Play("ZoomInOutAnimation");
    if (engine::AudioSource* sound = _appearingSound.Get())
        sound->Play();
}

void ProgressStar::SetEmpty() {
    // InitItems empties each new star, the first included, so the exception is made here;
    // SetIsFirst has to be called earlier.
    if (IsFirst()) {
        SetFill();
        return;
    }
    Show(Foreground, false);
    Show(Background, true);
    if (widgets::SpriteWidget* background = Background.Get())
        background->SpriteName = IsLast() ? "unmarkedStar_last" : "unmarkedStar";
}

float ProgressStar::GetWidth() const {
    // Read from Background even while the star is lit, so layout does not depend on its state;
    // without a Background the size is 0.
    const widgets::SpriteWidget* background = Background.Get();
    return background ? static_cast<float>(background->Width) : 0.f;
}

float ProgressStar::GetHeight() const {
    const widgets::SpriteWidget* background = Background.Get();
    return background ? static_cast<float>(background->Height) : 0.f;
}

} // namespace BrightloomLib
