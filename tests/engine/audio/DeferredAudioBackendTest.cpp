/*
 * Drives a backend that opens its real output in the background, with a test-controlled opener in
 * place of a device. Calls made while the opener is held back are remembered. Once it succeeds
 * they reach a recording backend, whose lines the tests compare, and when it fails the null
 * backend takes over. Tests act first, then count the latch down, then call Wait, because the
 * opener cannot return earlier. The last test runs the whole audio system on SDL's dummy driver
 * instead.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <vector>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// At 1000 samples per second in one channel, the sample count equals the length in milliseconds:
// 2.0 s gives 2000 samples and 0.1 s gives 100.
std::unique_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
    const std::vector<float> pcm(static_cast<std::size_t>(seconds * 1000), 0.0f);
    return AudioClip::Create(name, int(pcm.size()), 1, 1000, pcm);
}

// The opener waits for the test to let it finish, so the test decides what was asked for while it ran.
class DeferredAudioBackendTest : public ::testing::Test {
protected:
    // The returned function captures the fixture, so the latch and the call list must outlive its
    // run.
    DeferredAudioBackend::Opener Opener(bool succeeds) {
        return [this, succeeds](std::string& error) -> std::unique_ptr<AudioBackend> {
            // Blocks until a test counts down, so calling Wait before that would hang the test.
            opened.wait();
            if (!succeeds) {
                error = "no such device";
                return nullptr;
            }
            return std::make_unique<testing::RecordingAudioBackend>(calls);
        };
    }

    Lines calls;
    std::latch opened{1};
    std::unique_ptr<AudioClip> music = SilentClip("Music", 2.0);
    std::unique_ptr<AudioClip> click = SilentClip("Click", 0.1);
};

TEST_F(DeferredAudioBackendTest, SoundsAskedForWhileOpeningStartOnceTheOutputIsThere) {
    // Three waiting sounds cover the cases: one changed, one stopped and one paused before the
    // output exists.
    DeferredAudioBackend backend(Opener(true));
    backend.SetMasterVolume(0.5f);
    const VoiceHandle song = *backend.Play(*music, 0.8f, 1.0f, true);
    const VoiceHandle stopped = *backend.Play(*click, 1.0f, 1.0f, false);
    const VoiceHandle paused = *backend.Play(*click, 1.0f, 2.0f, false);
    backend.Stop(stopped);
    backend.SetPaused(paused, true);
    backend.SetVolume(song, 0.6f);
    // Ten seconds against a 0.1 s clip would count as ended by elapsed time alone, so this shows
    // that waiting overrides the clock.
    EXPECT_FALSE(backend.HasEnded(paused, 10.0, 0.1)) << "a waiting sound has not begun";
    EXPECT_EQ(backend.Poll(), DeferredAudioBackend::State::Opening);
    EXPECT_TRUE(calls.empty());

    opened.count_down();
    EXPECT_EQ(backend.Wait(), DeferredAudioBackend::State::Open);
    // Only the final state is replayed: the song starts at 0.60 without a separate volume line,
    // the stopped click leaves no trace, and the paused one is started and then paused.
    EXPECT_EQ(calls,
              (Lines{"Master 0.50", "Play Music 0.60 pitch 1.00 loop", "Play Click 1.00 pitch 2.00", "Pause Click"}));
    // Drops the replayed lines so the next comparison sees only calls forwarded after opening.
    calls.clear();
    // Handles from before the output forward to the voices it started; later ones are the output's own.
    backend.SetVolume(song, 0.2f);
    backend.Stop(song);
    const VoiceHandle later = *backend.Play(*click, 1.0f, 1.0f, false);
    backend.Stop(later);
    EXPECT_EQ(calls, (Lines{"Volume Music 0.20", "Stop Music", "Play Click 1.00 pitch 1.00", "Stop Click"}));
}

TEST_F(DeferredAudioBackendTest, AFailedOpenPlaysTheWaitingSoundsOnTheNullBackend) {
    DeferredAudioBackend backend(Opener(false));
    const VoiceHandle voice = *backend.Play(*click, 1.0f, 1.0f, false);
    opened.count_down();
    EXPECT_EQ(backend.Wait(), DeferredAudioBackend::State::Failed);
    EXPECT_EQ(backend.Error(), "no such device");
    EXPECT_EQ(backend.Name(), "null");
    // The null backend goes by played time against duration: 0.05 of 0.1 s is still running, while
    // exactly 0.1 has ended.
    EXPECT_FALSE(backend.HasEnded(voice, 0.05, 0.1));
    EXPECT_TRUE(backend.HasEnded(voice, 0.1, 0.1));
}

TEST_F(DeferredAudioBackendTest, AClipDestroyedWhileWaitingNeverStarts) {
    DeferredAudioBackend backend(Opener(true));
    const VoiceHandle voice = *backend.Play(*click, 1.0f, 1.0f, false);
    click.reset();
    opened.count_down();
    backend.Wait();
    // No master line is expected either, since this test never sets a master volume.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(backend.HasEnded(voice, 0.0, 0.1));
}

TEST_F(DeferredAudioBackendTest, ClosingWhileTheOpenerRunsWaitsForIt) {
    auto backend = std::make_unique<DeferredAudioBackend>(Opener(true));
    backend->Play(*music, 1.0f, 1.0f, true);
    // The reset below blocks this thread until the opener returns, so the latch has to be released
    // from another one.
    std::thread release([this] {
        SDL_Delay(20);
        opened.count_down();
    });
    backend.reset();
    // Joining is required before the thread object is destroyed, and it keeps the fixture's latch
    // alive until the count down is done.
    release.join();
    EXPECT_TRUE(calls.empty()) << "nothing starts on an output that is closing";
}

// The system's side: music a source starts before the device is there plays once the frame loop finds it.
TEST(AudioSystemInBackground, ASourceStartedBeforeTheDeviceIsOpenPlaysOnIt) {
    LogCapture log;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AudioSystem audio(AudioSystem::Output::Device, AudioSystem::Opening::InBackground);
    Engine engine;
    auto music = SilentClip("Music", 2.0);
    auto& source = SceneObject::Create("Player").AddComponent<AudioSource>();
    source.PlayOnAwake = false;
    // Looping keeps the final IsPlaying check independent of how long the device took to open.
    source.Loop = true;
    source.Clip = music.get();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Gives up after 300 rounds of 5 ms, at least 1.5 s of sleeping. Update comes before the
    // engine's frame, so a device found in this round is there when the frame runs.
    for (int frame = 0; frame < 300 && audio.ActiveOutput() != AudioSystem::Output::Device; ++frame) {
        SDL_Delay(5);
        audio.Update();
        engine.RunFrames(1);
    }
    ASSERT_EQ(audio.ActiveOutput(), AudioSystem::Output::Device) << log.Messages(LogLevel::Warning).size();
    EXPECT_EQ(audio.Backend().Name(), "SDL_mixer");
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
} // namespace engine
