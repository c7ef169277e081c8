/*
 * Drives MediaPlayerBase against real audio sources and a stepped clock, and checks what it
 * caches, plays, delays and stops. The player puts one source per sound on a root object and
 * remembers it by name in NameSoundMap; the recording backend appends the plays and stops it
 * receives to calls. TakeCalls reads what the player's own calls caused at once, while Run steps
 * frames and copies newer entries to timed with the clock's value. Both advance noted, so an entry
 * ends up in one of the two.
 */
#include "framework/Media/MediaPlayerBase.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/audio/RecordingAudioBackend.h"
#include "tests/framework/Media/ClipLoader.h"

#include <cmath>
#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

constexpr double Frame = 1.0 / 60.0;

// The real sources and audio system on the virtual clock, with a backend that notes what reaches the output
// and when (in seconds since the fixture began).
class MediaPlayerBaseTest : public ::testing::Test {
protected:
    MediaPlayerBaseTest() {
        for (const char* name : {"music", "click", "one", "two", "three"})
            loader.AddClip(std::string("Sounds/") + name, 1.0);
    }

    void Run(double seconds) {
        // Rounded, because a quotient such as 0.5 / (1 / 60) may land just under 30 and truncation
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) {
            engine.Step(Frame);
            now += Frame;
            // Entries made before Run and not taken are also stamped here, with the end time of
            // the first frame.
            for (; noted < calls.size(); ++noted)
                timed.push_back({calls[noted], now});
        }
    }
    // The calls noted at once by the player's own calls, before any frame ran.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken(calls.begin() + static_cast<std::ptrdiff_t>(noted), calls.end());
        noted = calls.size();
        return taken;
    }
    // False also for a name not cached and for a source already destroyed.
    bool Playing(std::string_view name) {
        const auto found = player.NameSoundMap.find(name);
        return found != player.NameSoundMap.end() && found->second && found->second->IsPlaying();
    }

    struct TimedCall {
        std::string Call;
        double Time;
    };

    engine::Engine engine;
    // Order matters from here: the backend writes into calls, and the player uses root and loader,
    // so these are built earlier and destroyed later.
    std::vector<std::string> calls;
    engine::AudioSystem audio{std::make_unique<engine::testing::RecordingAudioBackend>(calls)};
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    test::ClipLoader loader;
    MediaPlayerBase player{root, "Sounds/", loader};
    std::size_t noted = 0;
    double now = 0;
    std::vector<TimedCall> timed;
};

TEST_F(MediaPlayerBaseTest, PlayingANameThatIsNotCachedLoadsCachesAndPlaysIt) {
    player.PlaySound("click");
    EXPECT_EQ(loader.Requests, std::vector<std::string>{"Sounds/click"});
    ASSERT_TRUE(player.NameSoundMap.contains("click"));
    engine::AudioSource& source = *player.NameSoundMap.at("click");
    EXPECT_EQ(&source.GetSceneObject(), &root);
    EXPECT_EQ(source.Clip.Get(), loader.Clip("Sounds/click"));
    EXPECT_EQ(source.Volume, 1.f);
    EXPECT_FALSE(source.PlayOnAwake);
    EXPECT_FALSE(source.Loop);
    EXPECT_EQ(source.SpatialBlend, 0.f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Play click 1.00 pitch 1.00"});

    player.PlaySound("click");
    EXPECT_EQ(loader.Requests.size(), 1u) << "loaded once";
    EXPECT_EQ(root.ComponentCount(), 1u) << "one source per sound";
}

TEST_F(MediaPlayerBaseTest, OnlyTheStopAllFormsCutTheMusic) {
    // The second argument says whether to stop other sounds, the third whether to loop.
    player.PlaySound("music", true, true);
    EXPECT_TRUE(player.NameSoundMap.at("music")->Loop);
    player.PlaySound("click", false);
    EXPECT_TRUE(Playing("music"));
    EXPECT_TRUE(Playing("click"));
    player.PlaySound("one");
    EXPECT_FALSE(Playing("music"));
    EXPECT_FALSE(Playing("click"));
    EXPECT_TRUE(Playing("one"));
    // Passing a clip needs no load, so the requests stay at three: music, click and one.
    player.PlaySound(loader.Clip("Sounds/two"));
    EXPECT_FALSE(Playing("one"));
    EXPECT_TRUE(Playing("two")) << "a clip is cached under its own name";
    EXPECT_EQ(loader.Requests.size(), 3u);
}

TEST_F(MediaPlayerBaseTest, PlayingAnEffectThatIsPlayingRestartsIt) {
    player.PlaySound("click", false);
    Run(0.5);
    engine::AudioSource& click = *player.NameSoundMap.at("click");
    EXPECT_NEAR(click.Time(), 0.5, Frame);
    TakeCalls();
    player.PlaySound("click", false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Stop click", "Play click 1.00 pitch 1.00"}));
    EXPECT_EQ(click.Time(), 0.f);
    // 0.5 + 0.75 s exceeds the 1 s clip, so without the restart it would have ended by now.
    Run(0.75);
    EXPECT_TRUE(click.IsPlaying()) << "it plays its full length from the restart";
}

TEST_F(MediaPlayerBaseTest, AFailedLoadIsCachedWithAnEmptyClipAndRetriedByLoadSound) {
    engine::LogCapture log;
    player.PlaySound("late", false);
    ASSERT_TRUE(player.NameSoundMap.contains("late"));
    // A Ref turns empty when its object is destroyed, which lets the test follow the source after
    // it is replaced.
    const engine::Ref<engine::AudioSource> empty = player.NameSoundMap.at("late");
    EXPECT_FALSE(empty->Clip);
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_TRUE(TakeCalls().empty()) << "plays silently";
    player.PlaySound("late", false);
    EXPECT_EQ(loader.Requests.size(), 1u) << "playing a cached name does not load again";

    loader.AddClip("Sounds/late", 1.0);
    engine::AudioSource* loaded = player.LoadSound("late");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, empty.Get());
    EXPECT_EQ(loaded->Clip.Get(), loader.Clip("Sounds/late"));
    EXPECT_EQ(player.NameSoundMap.at("late").Get(), loaded);
    // The old source is looked for after a frame has run, since removal need not be finished when
    // LoadSound returns.
    Run(Frame);
    EXPECT_FALSE(empty) << "the replaced source does not stay on the root";
    EXPECT_EQ(root.ComponentCount(), 1u);
}

TEST_F(MediaPlayerBaseTest, ASoundsLineSchedulesEachClipAfterThePreviousOneAndTheGap) {
    const MediaPlayerBase::SoundsLine line = player.PlaySoundsLine({"one", "two", "three"});
    EXPECT_EQ(*line, (std::vector<std::string>{"one", "two", "three"}));
    Run(4.5);
    // A 1 s clip plus the default gap of 0.5 s puts the starts 1.5 s apart.
    const double expected[] = {0, 1.5, 3};
    std::vector<TimedCall> plays;
    std::ranges::copy_if(timed, std::back_inserter(plays),
                         [](const TimedCall& c) { return c.Call.starts_with("Play"); });
    ASSERT_EQ(plays.size(), 3u);
    const char* names[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(plays[i].Call.find(names[i]), std::string::npos);
        // A delayed start begins in the first frame that reaches it.
        EXPECT_GE(plays[i].Time, expected[i] - 1e-9);
        // One frame of delay is allowed, and 1e-9 absorbs the rounding of summed frame times.
        EXPECT_LE(plays[i].Time, expected[i] + Frame + 1e-9);
    }
}

TEST_F(MediaPlayerBaseTest, AStoppedLineStartsNothingMore) {
    // The first sound starts at 1 s and ends at 2 s, when the second is due with no gap; stopping
    // at 1.5 s falls inside the first.
    const auto line = player.PlaySoundsLine(engine::TimeSpan::FromSeconds(1), engine::TimeSpan::Zero(), {"one", "two"});
    Run(1.5);
    EXPECT_TRUE(Playing("one"));
    player.StopSoundsLine(line);
    EXPECT_FALSE(Playing("one"));
    Run(2);
    EXPECT_FALSE(Playing("two"));
    // A line already stopped, or never played, stops nothing.
    player.PlaySound("one", false);
    player.StopSoundsLine(line);
    // Naming a playing sound is not enough to stop it; the handle must belong to a line that is
    // running.
    player.StopSoundsLine(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"one"}));
    EXPECT_TRUE(Playing("one"));
}

TEST_F(MediaPlayerBaseTest, MutingStopsEverythingAndHoldsForDelayedPlays) {
    player.PlaySound("music", true, true);
    player.DeferredSoundPlay("click", 500, false);
    player.PlaySoundsLine(engine::TimeSpan::FromSeconds(0.2), {"one"});
    player.SetIsMuted(true);
    EXPECT_TRUE(player.IsMuted());
    EXPECT_FALSE(Playing("music"));
    EXPECT_FALSE(Playing("click")) << "a delayed start is cancelled";

    player.PlaySound("two", false);
    player.DeferredSoundPlay("three", engine::TimeSpan::FromSeconds(0.3), false);
    // Neither the cancelled starts nor the requests made while muted reached the output.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>({"Play music 1.00 pitch 1.00 loop", "Stop music"}));
    Run(1);
    player.SetIsMuted(false);
    EXPECT_TRUE(TakeCalls().empty());
    Run(1);
    std::vector<TimedCall> plays;
    // The first Play of music was consumed by TakeCalls above, so timed holds just what happened
    // during the two Runs.
    std::ranges::copy_if(timed, std::back_inserter(plays),
                         [](const TimedCall& c) { return c.Call.starts_with("Play"); });
    EXPECT_TRUE(plays.empty()) << "unmuting restarts nothing and plays nothing requested while muted";
    player.PlaySound("two", false);
    EXPECT_TRUE(Playing("two"));
}

TEST_F(MediaPlayerBaseTest, DeferredPlaysWaitAndByDefaultStopTheOthers) {
    player.PlaySound("music", true, true);
    player.DeferredSoundPlay("click", engine::TimeSpan::FromSeconds(0.5));
    // The others stop when the play is requested, not when it is due.
    EXPECT_FALSE(Playing("music"));
    // Drops the calls made so far, so timed receives what the frames cause.
    TakeCalls();
    Run(0.25);
    EXPECT_TRUE(timed.empty()) << "not yet due";
    Run(0.5);
    ASSERT_FALSE(timed.empty());
    EXPECT_EQ(timed.back().Call, "Play click 1.00 pitch 1.00");
    EXPECT_NEAR(timed.back().Time, 0.5, Frame + 1e-9);
    EXPECT_EQ(player.GetSoundDuration("click"), engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(player.GetSoundDuration(static_cast<engine::AudioSource*>(nullptr)), engine::TimeSpan::Zero());
}

TEST_F(MediaPlayerBaseTest, ClearRemovesEverySourceAndForgetsEverySound) {
    player.PlaySound("music", true, true);
    player.PlaySound("click", false);
    const engine::Ref<engine::AudioSource> music = player.NameSoundMap.at("music");
    player.Clear();
    EXPECT_TRUE(player.NameSoundMap.empty());
    // Stopped at once, while the component itself is gone after the next frame.
    EXPECT_FALSE(music->IsPlaying());
    Run(Frame);
    EXPECT_FALSE(music);
    EXPECT_EQ(root.ComponentCount(), 0u);
    player.PlaySound("music");
    // Music, click, and music again.
    EXPECT_EQ(loader.Requests.size(), 3u) << "loaded again";
}

TEST_F(MediaPlayerBaseTest, StopSoundStopsACachedSoundByNameOrClip) {
    player.PlaySound("music", true, true);
    player.PlaySound("click", false);
    player.StopSound("unknown");
    // The clip's own name, click, is also its key in the map.
    player.StopSound(loader.Clip("Sounds/click"));
    EXPECT_FALSE(Playing("click"));
    EXPECT_TRUE(Playing("music"));
    player.StopSound("music");
    EXPECT_FALSE(Playing("music"));
}

} // namespace
} // namespace BrightloomLib
