/*
 * Runs the SDL_mixer backend against a real audio thread, both through audio sources and by direct
 * calls with voice handles. The fixture opens an AudioSystem on the dummy driver and borrows its
 * backend. Sounds end in real time, so tests sleep and step the engine in turn until a condition
 * holds. Together they check how voices end, how channels are grown and reused, how the two kinds
 * of pause combine, and what happens when a clip or the whole system goes away during playback.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Used both for the real sleep and for the engine step, so engine time roughly keeps up with the
// device. With 300 polls the limit is at least 3 s, longer than the 2 s clips.
constexpr double PollSeconds = 0.01;
// Far beyond any clip used here, so only a lost "finished" report makes a poll give up.
constexpr int MaximumPolls = 300;

// Builds a quiet mono sine with a peak of 0.25. The sample count is cut to a whole number: 0.05 s
// at 22050 gives 1102.
std::unique_ptr<AudioClip> Tone(const std::string& name, double seconds, int frequency = 22050) {
    const int samples = static_cast<int>(seconds * frequency);
    std::vector<float> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(std::sin(i * 0.1));
    return AudioClip::Create(name, samples, 1, frequency, pcm);
}

// SDL's dummy audio driver consumes the mix in real time without a sound card, so the device backend really
// runs: chunks end on the audio thread and the finished reports cross to the main thread.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio is initialised, so the hint has to be set before the
        // AudioSystem is built.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audio = std::make_unique<AudioSystem>(AudioSystem::Output::Device);
        ASSERT_EQ(audio->ActiveOutput(), AudioSystem::Output::Device) << log.Messages(LogLevel::Warning).at(0);
        // Borrowed from the audio system, so it is valid only until that system is reset.
        mixer = dynamic_cast<MixerAudioBackend*>(&audio->Backend());
        ASSERT_NE(mixer, nullptr);
    }

    AudioSource& AddSource(AudioClip& clip) {
        auto& source = SceneObject::Create("Player").AddComponent<AudioSource>();
        // Leaves starting to the test's own Play call.
        source.PlayOnAwake = false;
        source.Clip = &clip;
        return source;
    }

    // Steps frames with a real sleep between them until `done` holds; false when it never did.
    template <class Done>
    bool PollUntil(Done done) {
        // The condition is checked before the first sleep, so one that already holds costs no
        // time, and once more after the last step.
        for (int poll = 0; poll < MaximumPolls; ++poll) {
            if (done())
                return true;
            SDL_Delay(static_cast<Uint32>(PollSeconds * 1000));
            engine.Step(PollSeconds);
        }
        return done();
    }

    // Order matters: the log is built first, so it captures messages from opening the device, and
    // the engine is destroyed before the audio system its sources play on.
    LogCapture log;
    std::unique_ptr<AudioSystem> audio;
    Engine engine;
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioBackendTest, AShortClipEndsByItselfAndALoopPlaysOn) {
    auto blip = Tone("Blip", 0.05);
    AudioSource& once = AddSource(*blip);
    // Both sources share one clip, so the end of one voice must not end the other.
    AudioSource& looping = AddSource(*blip);
    looping.Loop = true;
    once.Play();
    looping.Play();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_TRUE(PollUntil([&] { return !once.IsPlaying(); }));
    // The loop has been through its clip several times by now.
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(MixerAudioBackendTest, ManySourcesPlayAtOnceOnChannelsGrownOnDemand) {
    auto music = Tone("Music", 2.0);
    auto tap = Tone("Tap", 0.05, 44100);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&AddSource(*music));
        // Even indexes play at 1.5 and odd ones at 1.0, so voices of one clip need different
        // speeds at the same time.
        sources.back()->Pitch = i % 2 ? 1.0f : 1.5f;
        sources.back()->Play();
    }
    // A lower bound only, as the backend may hold more channels than there are voices.
    EXPECT_GE(mixer->MixingChannelCount(), 40);
    for (AudioSource* source : sources)
        EXPECT_TRUE(source->IsPlaying());
    for (AudioSource* source : sources)
        source->Stop();

    // Stopped voices hand their channels back: replaying everything needs no further channels.
    const int channels = mixer->MixingChannelCount();
    // The pitches set above stay in force, so the 44100 Hz clip also plays at both speeds.
    for (AudioSource* source : sources) {
        source->Clip = tap.get();
        source->Play();
    }
    EXPECT_EQ(mixer->MixingChannelCount(), channels);
    EXPECT_TRUE(PollUntil([&] {
        return std::none_of(sources.begin(), sources.end(), [](AudioSource* source) { return source->IsPlaying(); });
    }));
}

TEST_F(MixerAudioBackendTest, AHandleKeptPastItsVoiceNeverTouchesTheNextVoiceOnItsChannel) {
    auto blip = Tone("Blip", 0.03);
    auto music = Tone("Music", 2.0);
    const std::optional<VoiceHandle> first = mixer->Play(*blip, 1.0f, 1.0f, false);
    ASSERT_TRUE(first);
    // Played time and duration are both passed as zero, which an elapsed-time rule would call
    // ended at once. The answer therefore has to come from the device's own report.
    ASSERT_TRUE(PollUntil([&] { return mixer->HasEnded(*first, 0, 0); }));
    const std::optional<VoiceHandle> second = mixer->Play(*music, 1.0f, 1.0f, false);
    ASSERT_TRUE(second);
    // Reuse of the channel is what gives the test its point: the two handles now differ only in
    // their serial.
    EXPECT_EQ(second->Channel, first->Channel);
    // The old handle must be ignored, although its channel is busy with the second voice.
    mixer->Stop(*first);
    mixer->SetPaused(*first, true);
    EXPECT_FALSE(mixer->HasEnded(*second, 0, 0));
    EXPECT_EQ(Mix_Paused(second->Channel), 0);
    mixer->Stop(*second);
    EXPECT_TRUE(mixer->HasEnded(*second, 0, 0));
}

TEST_F(MixerAudioBackendTest, AVoicePausedOnItsOwnStaysPausedWhenTheSystemResumes) {
    auto blip = Tone("Blip", 0.3);
    const std::optional<VoiceHandle> voice = mixer->Play(*blip, 1.0f, 1.0f, false);
    ASSERT_TRUE(voice);
    // The voice is paused by itself before the system-wide pause, so resuming the system must not
    // clear this earlier pause.
    mixer->SetPaused(*voice, true);
    audio->SetPaused(true);
    audio->SetPaused(false);
    EXPECT_EQ(Mix_Paused(voice->Channel), 1);
    // Longer than the 0.3 s clip, so a voice that was in fact running would have ended by now.
    SDL_Delay(400);
    EXPECT_FALSE(mixer->HasEnded(*voice, 0, 0));
    mixer->SetPaused(*voice, false);
    EXPECT_EQ(Mix_Paused(voice->Channel), 0);
    EXPECT_TRUE(PollUntil([&] { return mixer->HasEnded(*voice, 0, 0); }));
}

TEST_F(MixerAudioBackendTest, ClosingWhilePlayingAndDestroyingAPlayingClipAreSafe) {
    auto music = Tone("Music", 2.0);
    AudioSource& source = AddSource(*music);
    source.Play();
    // Destroys the clip in mid-play. The short sleep lets the audio thread go on mixing before the
    // source is asked again.
    music.reset();
    SDL_Delay(20);
    EXPECT_TRUE(source.IsPlaying());
    // Closes the device under a live source, which must then report that it is not playing. The
    // borrowed mixer pointer dangles from here on.
    audio.reset();
    EXPECT_FALSE(source.IsPlaying());
    // A second system must be able to open the device again after the first has closed it.
    audio = std::make_unique<AudioSystem>(AudioSystem::Output::Device);
    EXPECT_EQ(audio->ActiveOutput(), AudioSystem::Output::Device);
}

} // namespace
} // namespace engine
