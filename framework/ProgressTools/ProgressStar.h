#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/ProgressTools/ProgressItemBase.h"
#include "widgets/core/SpriteWidget.h"

namespace BrightloomLib {

// The widget flavour of a star: Background is the empty star, Foreground the lit one drawn over it. Lighting it
// with animation plays "ZoomInOutAnimation" on the object's animator and its audio source's sound.
class ProgressStar : public ProgressItemBase {
public:
    static void Reflect(engine::TypeBuilder<ProgressStar>& type);

    engine::Ref<widgets::SpriteWidget> Background;
    engine::Ref<widgets::SpriteWidget> Foreground;

    void SetFill() override;
    void AnimateFill() override;
    // The first star stays lit; the last shows the larger empty star.
    void SetEmpty() override;
    float GetWidth() const override;
    float GetHeight() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AudioSource> _appearingSound;
};

} // namespace BrightloomLib
