/*
 * Checks when audio sources start, pause, loop and end, measured in engine frames rather than real
 * playback time. The fixture's backend records the calls it gets as text lines, so a test can
 * compare exactly what would have reached the output. A source itself tracks position and end from
 * the audio clock as the engine runs frames. The last tests leave the fixture out because they
 * need to control when an audio system exists.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetHolds.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// At 60 frames a second a half-second clip ends between frames 30 and 31; tests look a frame either side so
// that rounding of the summed frame times never decides.
constexpr double Frame = 1.0 / 60.0;

// Builds a mono clip of zeros, as these tests care about length and not sound. At the default 1000
// Hz, half a second is 500 samples.
std::unique_ptr<AudioClip> SilentClip(const std::string& name, double seconds, int frequency = 1000) {
    const int samples = static_cast<int>(seconds * frequency);
    const std::vector<float> pcm(static_cast<std::size_t>(samples), 0.0f);
    return AudioClip::Create(name, samples, 1, frequency, pcm);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Creates an object called "Player" unless one is given. PlayOnAwake is switched off so that
    // the recorded calls come only from what the test starts itself.
    AudioSource& AddSource(AudioClip& clip, SceneObject* object = nullptr) {
        SceneObject& owner = object ? *object : SceneObject::Create("Player");
        auto& source = owner.AddComponent<AudioSource>();
        source.PlayOnAwake = false;
        source.Clip = &clip;
        return source;
    }

    // Declared before the system and the engine so that it sees their shutdown too.
    LogCapture log;
    // The backend writes into this list, so it is declared before the audio system and is
    // therefore destroyed after it.
    Lines calls;
    AudioSystem audio{std::make_unique<testing::RecordingAudioBackend>(calls)};
    Engine engine;
    std::unique_ptr<AudioClip> halfSecond = SilentClip("Half", 0.5);
};

// Half a second is 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch 0.5. Each case checks one
// frame before the end and one after it. Pitch 10 is limited to MaximumPitch: unlimited, the clip
// would be over after 3 frames, but here it must still play at frame 9.
TEST_F(AudioSourceTest, ANonLoopingSourcePlaysForItsLengthAtItsPitchOnTheVirtualClock) {
    struct Case {
        float Pitch;
        int LastPlayingFrame;
    };
    const Case cases[] = {{1.0f, 29}, {2.0f, 14}, {0.5f, 59}, {10.0f, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pitch);
        AudioSource& source = AddSource(*halfSecond);
        source.Pitch = c.Pitch;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        engine.RunFrames(c.LastPlayingFrame);
        EXPECT_TRUE(source.IsPlaying());
        const float pitch = std::clamp(c.Pitch, AudioSource::MinimumPitch, AudioSource::MaximumPitch);
        // Time is the position within the clip, so it moves at the pitch: 14 frames at pitch 2
        // give about 0.467 s.
        EXPECT_NEAR(source.Time(), c.LastPlayingFrame * Frame * pitch, 1e-4);
        engine.RunFrames(2);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Time(), 0.0f);
        DestroyImmediate(&source.GetSceneObject());
    }
}

// 75 frames are 1.25 s, which is two and a half passes of the clip, so the position is 0.25 s. One
// Play line shows that looping is left to the output and not done by starting again.
TEST_F(AudioSourceTest, ALoopingSourcePlaysOnAndItsTimeWraps) {
    AudioSource& source = AddSource(*halfSecond);
    source.Loop = true;
    source.Play();
    engine.RunFrames(75);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-4);
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00 loop"}));
}

// The delay of 0.25 s is 15 frames, so nothing has started after 14, although the source already
// counts as playing. After 16 the clip's position is one frame, measured from the moment the delay
// ran out. The end is due at 0.75 s or frame 45, and the last two checks look at frames 44 and 46.
TEST_F(AudioSourceTest, PlayDelayedWaitsInAudioTimeThenPlaysTheWholeClip) {
    AudioSource& source = AddSource(*halfSecond);
    engine.GetClock().SetTimeScale(0.5);
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(14);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(source.Time(), 0.0f);
    // Game time runs at half speed; the delay and the clip keep to unscaled time.
    engine.RunFrames(2);
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00"}));
    EXPECT_NEAR(source.Time(), 16 * Frame - 0.25, 1e-4);
    engine.RunFrames(28);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
}

// 40 frames in total exceed the 30 of the clip, so the source can still be playing only because
// the second Play began again from zero. That restart hands the old voice back first, hence the
// Stop between the two Play lines.
TEST_F(AudioSourceTest, PlayingAgainRestartsAndStopEndsAtOnce) {
    AudioSource& source = AddSource(*halfSecond);
    source.Play();
    engine.RunFrames(20);
    source.Play();
    engine.RunFrames(20);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 20 * Frame, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00", "Stop Half", "Play Half 1.00 pitch 1.00", "Stop Half"}));
}

// Pausing after 15 frames leaves 15 to play. The 60 frames in between would have ended the clip
// twice over if its time had kept running.
TEST_F(AudioSourceTest, PauseFreezesTheSourceAndUnPauseResumesWhereItWas) {
    AudioSource& source = AddSource(*halfSecond);
    source.Play();
    engine.RunFrames(15);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    engine.RunFrames(60);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-4);
    engine.RunFrames(14);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
    // A voice that ended by itself is still handed back, so the output can reuse its channel.
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00", "Pause Half", "Resume Half", "Stop Half"}));
}

// A system pause and a source's own pause are separate: running still reports that it plays while
// the system is paused, but held does not, and held stays paused after the system resumes.
TEST_F(AudioSourceTest, PausingTheSystemHoldsAudioTimeAndKeepsSourcesPausedOnTheirOwn) {
    AudioSource& running = AddSource(*halfSecond);
    AudioSource& held = AddSource(*halfSecond);
    AudioSource& delayed = AddSource(*halfSecond);
    running.Play();
    held.Play();
    held.Pause();
    delayed.PlayDelayed(0.1f);
    audio.SetPaused(true);
    // Two seconds pass, far more than the 0.1 s delay and the clip's length, yet neither may
    // advance.
    engine.RunFrames(120);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_EQ(running.Time(), 0.0f);
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00", "Play Half 1.00 pitch 1.00", "Pause Half", "PauseAll"}))
        << "the delayed one must not start while paused";
    audio.SetPaused(false);
    EXPECT_EQ(calls.back(), "ResumeAll");
    EXPECT_FALSE(held.IsPlaying());
    // The delay takes its 6 frames only now, so delayed ends around frame 36 and is still playing
    // here, while running ends at frame 30.
    engine.RunFrames(29);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_TRUE(delayed.IsPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(running.IsPlaying());
}

TEST_F(AudioSourceTest, ASourceStopsWhenItGoesAway) {
    struct Case {
        const char* Name;
        std::function<void(AudioSource&)> Leave;
    };
    // The parent case needs the extra Root object, and the Destroy case takes effect only when the
    // frame ends.
    const Case cases[] = {
        {"disabled", [](AudioSource& source) { source.SetEnabled(false); }},
        {"object deactivated", [](AudioSource& source) { source.GetSceneObject().SetActive(false); }},
        {"parent deactivated", [](AudioSource& source) { source.GetSceneObject().Parent()->SetActive(false); }},
        {"destroyed at the end of the frame", [](AudioSource& source) { Destroy(&source); }},
        {"object destroyed now", [](AudioSource& source) { DestroyImmediate(&source.GetSceneObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject& parent = SceneObject::Create("Root");
        AudioSource& source = AddSource(*halfSecond, &SceneObject::Create("Player", &parent));
        source.Loop = true;
        source.Play();
        engine.RunFrames(1);
        // Drops the Play line, so that the comparison below sees just what leaving causes: one
        // Stop, not two.
        calls.clear();
        c.Leave(source);
        engine.RunFrames(1);
        EXPECT_EQ(calls, (Lines{"Stop Half"}));
        // Removes whatever is left through the parent, because the source itself may already be
        // destroyed.
        DestroyImmediate(&parent);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    SceneObject& object = SceneObject::Create("Music");
    // The object is inactive while the fields are set, since activating it is what makes
    // PlayOnAwake take effect.
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSource>();
    music.Clip = halfSecond.get();
    music.Loop = true;
    auto& quiet = object.AddComponent<AudioSource>();
    quiet.Clip = halfSecond.get();
    quiet.PlayOnAwake = false;
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());
    // Deactivating stops the music and activating starts it afresh, so a second Play line is
    // expected. The quiet source adds no line at all.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(calls, (Lines{"Play Half 1.00 pitch 1.00 loop", "Stop Half", "Play Half 1.00 pitch 1.00 loop"}));
    // Without a clip there is nothing to play, and that is no fault.
    object.AddComponent<AudioSource>();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioSourceTest, ManyShortSoundsOverlapAndEachEndsOnItsOwnTime) {
    // 0.51 s lasts 30.6 frames, so no tap ends exactly on a frame.
    auto tap = SilentClip("Tap", 0.51);
    std::vector<AudioSource*> taps;
    // One tap starts per frame, so by the end of the loop tap i has run for 40 - i frames.
    for (int i = 0; i < 40; ++i) {
        taps.push_back(&AddSource(*tap));
        taps.back()->Play();
        engine.RunFrames(1);
    }
    // A tap is over once it has run 31 frames. Tap 9 has run exactly 31 and has ended, while tap
    // 10 has run 30 and still plays.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(taps[static_cast<std::size_t>(i)]->IsPlaying(), i >= 10) << "tap " << i;
    // Brings the youngest tap, number 39, from 1 frame to 31.
    engine.RunFrames(30);
    for (AudioSource* source : taps)
        EXPECT_FALSE(source->IsPlaying());
}

// Play uses the volume of that moment. Later changes are sent with the next frame, limited to 1.0,
// so 2.0 arrives as 1.00. Muting arrives as volume 0.00 and is sent once although two frames run.
// The master volume goes out without waiting for a frame.
TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoiceInTheNextFrame) {
    AudioSource& source = AddSource(*halfSecond);
    source.Volume = 0.5f;
    source.Loop = true;
    source.Play();
    source.Volume = 2.0f;
    engine.RunFrames(1);
    source.Mute = true;
    engine.RunFrames(2);
    audio.SetMasterVolume(0.25f);
    EXPECT_EQ(calls, (Lines{"Play Half 0.50 pitch 1.00 loop", "Volume Half 1.00", "Volume Half 0.00", "Master 0.25"}));
}

TEST_F(AudioSourceTest, PlayingWhatCannotPlayWarnsAndStaysSilent) {
    struct Case {
        const char* Name;
        std::function<void(AudioSource&)> Break;
        const char* Warning;
    };
    const Case cases[] = {
        {"no clip", [](AudioSource& source) { source.Clip = nullptr; }, "has no clip to play"},
        {"clip destroyed", [this](AudioSource&) { halfSecond.reset(); }, "has no clip to play"},
        {"disabled", [](AudioSource& source) { source.SetEnabled(false); }, "is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each case, because one of them destroys the clip.
        halfSecond = SilentClip("Half", 0.5);
        AudioSource& source = AddSource(*halfSecond);
        c.Break(source);
        // Discards anything logged while the case was being set up, so the warnings must come from
        // Play.
        log.Clear();
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Player'"));
        DestroyImmediate(&source.GetSceneObject());
    }
    EXPECT_TRUE(calls.empty());
}

// Whatever plays a clip holds it, so "unload unused" cannot free it mid-sound even when Clip was changed.
TEST_F(AudioSourceTest, APlayingClipIsHeldUntilPlaybackEnds) {
    struct Case {
        const char* Name;
        void (*End)(Engine&, AudioSource&);
    };
    const Case cases[] = {
        {"by itself", [](Engine& engine, AudioSource&) { engine.RunFrames(31); }},
        {"stopped", [](Engine&, AudioSource& source) { source.Stop(); }},
        {"destroyed", [](Engine&, AudioSource& source) { DestroyImmediate(&source); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioSource& source = AddSource(*halfSecond);
        // One case destroys just the source component, so the object is remembered separately for
        // the cleanup.
        const Ref<SceneObject> owner(&source.GetSceneObject());
        // Before playback, the one hold is that of the Clip field itself.
        EXPECT_EQ(AssetHolds::Count(halfSecond->Id()), 1u);
        source.Play();
        // Clearing the field gives up its hold, so the one counted next belongs to the playback.
        // However the playback ends, that must then drop to zero; "by itself" runs 31 frames, one
        // more than the clip lasts.
        source.Clip = nullptr;
        EXPECT_EQ(AssetHolds::Count(halfSecond->Id()), 1u);
        c.End(engine, source);
        EXPECT_EQ(AssetHolds::Count(halfSecond->Id()), 0u);
        DestroyImmediate(owner.Get());
    }
}

TEST_F(AudioSourceTest, AClipDestroyedDuringTheDelayIsNotStarted) {
    AudioSource& source = AddSource(*halfSecond);
    source.PlayDelayed(0.1f);
    // The clip goes while the 0.1 s delay, 6 frames, is still running. When the delay ends, the
    // source must give up without calling the backend.
    halfSecond.reset();
    engine.RunFrames(10);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(calls.empty());
}

// Uses no fixture, since that would open an audio system from the start. Playing without one warns
// and does nothing.
TEST(AudioSourceWithoutSystemTest, SourcesStaySilentWithAWarningAndForgetVoicesOfAClosedSystem) {
    LogCapture log;
    Engine engine;
    auto clip = SilentClip("Half", 0.5);
    auto& source = SceneObject::Create("Player").AddComponent<AudioSource>();
    source.Clip = clip.get();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no open audio system"));
    {
        AudioSystem audio(AudioSystem::Output::Null);
        // Looping rules out that the clip simply came to its end, so the source can stop playing
        // only because its system closed.
        source.Loop = true;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
    }
    // A second system is open now, and the source must not mistake a voice of the first one for a
    // voice of this one.
    AudioSystem next(AudioSystem::Output::Null);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSystemTest, OnlyOneSystemAtATime) {
    AudioSystem audio(AudioSystem::Output::Null);
    EXPECT_EQ(&AudioSystem::Current(), &audio);
    EXPECT_EQ(audio.ActiveOutput(), AudioSystem::Output::Null);
    // The first system is still alive here, so creating another must throw instead of replacing
    // it.
    EXPECT_THROW(AudioSystem{AudioSystem::Output::Null}, std::logic_error);
}

} // namespace
} // namespace engine
