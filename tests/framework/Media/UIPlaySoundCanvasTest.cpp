/*
 * Checks that a sound canvas plays its audio source on the one pointer event that its trigger
 * selects. A table pairs each trigger with the handler that has to start the sound and with a
 * handler that must not. One loop then runs both handlers against a freshly built button, so no
 * playing state carries over between triggers.
 */
#include "framework/Media/UIPlaySoundCanvas.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

TEST(UIPlaySoundCanvas, PlaysItsSourceOnlyOnTheEventItsTriggerNames) {
    using Event = void (UIPlaySoundCanvas::*)(const widgets::PointerEventData&);
    struct Case {
        Trigger On;
        Event Matching;
        Event Other;
    };
    const Case cases[] = {
        {Trigger::OnClick, &UIPlaySoundCanvas::OnPointerClick, &UIPlaySoundCanvas::OnPointerDown},
        {Trigger::OnPress, &UIPlaySoundCanvas::OnPointerDown, &UIPlaySoundCanvas::OnPointerUp},
        {Trigger::OnRelease, &UIPlaySoundCanvas::OnPointerUp, &UIPlaySoundCanvas::OnPointerClick},
        {Trigger::OnMouseOver, &UIPlaySoundCanvas::OnPointerEnter, &UIPlaySoundCanvas::OnPointerExit},
        {Trigger::OnMouseOut, &UIPlaySoundCanvas::OnPointerExit, &UIPlaySoundCanvas::OnPointerEnter},
    };
    for (const Case& c : cases) {
        engine::AudioSystem audio(engine::AudioSystem::Output::Null);
        engine::Engine engine;
        engine::LogCapture log;
        std::vector<float> samples(44100, 0.0f);
        auto clip = engine::AudioClip::Create("click", 44100, 1, 44100, samples);
        engine::SceneObject& button = engine::SceneObject::Create("Button");
        auto& source = button.AddComponent<engine::AudioSource>();
        // Left on, playback could begin without a pointer event and spoil the check that the wrong
        // handler stays silent.
        source.PlayOnAwake = false;
        source.Clip = clip.get();
        auto& player = button.AddComponent<UIPlaySoundCanvas>();
        player.AudioSourceClick = &source;
        player.trigger = c.On;
        const widgets::PointerEventData data{};

        (player.*c.Other)(data);
        // The wrong handler has to go first: once the matching one has started the clip, IsPlaying
        // would be true whatever the other handler did.
        EXPECT_FALSE(source.IsPlaying());
        (player.*c.Matching)(data);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Play sound"));
    }
}

} // namespace
} // namespace BrightloomLib
