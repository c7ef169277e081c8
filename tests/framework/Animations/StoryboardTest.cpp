/*
 * Plays animations on a storyboard in an engine stepped by hand and checks which values come out,
 * in which frame the board completes, and when it is gone. The fixture's tests configure an
 * animation first, then call Begin, then step frames; a Tick listener collects values while a
 * Completed listener notes the frame number. Because the board removes itself at the end, tests
 * watch it through a weak reference rather than touch it afterwards.
 */
#include "framework/Animations/Storyboard.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Animations/ValueAnimations.h"

#include <gtest/gtest.h>
#include <limits>

namespace BrightloomLib {
namespace {

using engine::TimeSpan;

class StoryboardTest : public ::testing::Test {
protected:
    StoryboardTest() : board(engine::SceneObject::Create("Animated").AddComponent<Storyboard>()) {
        board.Completed.Add([this](engine::Object*, const engine::EventArgs&) { completedAtFrame = frame; });
    }

    // The Tick listener is more than a recorder: an animation without one never finishes, as a
    // later test shows. The returned pointer lets a test change settings before Begin.
    std::shared_ptr<DoubleAnimation> Add(float from, float to, double seconds) {
        auto animation = std::make_shared<DoubleAnimation>();
        animation->From = from;
        animation->To = to;
        animation->Duration = TimeSpan::FromSeconds(seconds);
        animation->Tick.Add([this](const engine::Boxed& value) { values.push_back(value.As<float>()); });
        board.Children.push_back(animation);
        return animation;
    }

    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a completion raised inside the first step is noted as
            // frame 1.
            ++frame;
            engine.Step(seconds);
        }
    }

    engine::Engine engine;
    Storyboard& board;
    std::vector<float> values;
    int frame = 0;
    // Stays -1 until Completed is raised; real frame numbers start at 1.
    int completedAtFrame = -1;
};

TEST_F(StoryboardTest, DeliversEasedValuesThenToThenCompletesTheFrameAfterAndRemovesItself) {
    Add(0, 10, 0.3);
    engine::Ref<Storyboard> ref(&board);
    board.Begin();
    Frames(5);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 10.0f / 3, 1e-4f);
    EXPECT_NEAR(values[1], 20.0f / 3, 1e-4f);
    // The last value is To itself, compared exactly. Steps of 0.1 s through 0.3 s deliver in
    // frames 1 to 3, and completion takes a fourth.
    EXPECT_EQ(values[2], 10.0f);
    EXPECT_EQ(completedAtFrame, 4);
    EXPECT_FALSE(ref);
}

TEST_F(StoryboardTest, ZeroDurationDeliversToOnItsFirstTick) {
    Add(1, 5, 0);
    board.Begin();
    Frames(2);
    // From, which is 1, is never delivered: the single value comes in frame 1 and completion in
    // frame 2.
    EXPECT_EQ(values, std::vector<float>{5});
    EXPECT_EQ(completedAtFrame, 2);
}

TEST_F(StoryboardTest, BeginTimePastTheDurationDisablesAtOnce) {
    auto animation = Add(0, 1, 0.5);
    animation->BeginTime = TimeSpan::FromSeconds(1);
    board.Begin();
    // Starting 1 s into a 0.5 s animation leaves nothing to play, so Begin itself switches it off
    // before a frame has run.
    EXPECT_FALSE(animation->IsEnabled);
    Frames(1);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(completedAtFrame, 1);
}

TEST_F(StoryboardTest, NegativeBeginTimeDelaysTheFirstValue) {
    auto animation = Add(0, 1, 1);
    animation->BeginTime = TimeSpan::FromSeconds(-0.5);
    board.Begin();
    // Four frames make 0.4 s, still inside the 0.5 s delay; by 0.6 s exactly one value has come.
    Frames(4);
    EXPECT_TRUE(values.empty());
    Frames(2);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(StoryboardTest, AutoReverseAloneEndsOnTheStartingFrom) {
    auto animation = Add(0, 2, 0.2);
    animation->AutoReverse = true;
    board.Begin();
    Frames(10);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0.0f);
    // Reversing rewrites the animation object: From now holds the old To and the flag is cleared.
    EXPECT_EQ(animation->From, 2.0f);
    EXPECT_FALSE(animation->AutoReverse);
}

TEST_F(StoryboardTest, RepeatForeverWithAutoReverseNeverCompletes) {
    auto animation = Add(0, 2, 0.2);
    animation->AutoReverse = true;
    animation->RepeatForever = true;
    board.Begin();
    Frames(50);
    EXPECT_EQ(completedAtFrame, -1);
    EXPECT_TRUE(animation->IsEnabled);
}

TEST_F(StoryboardTest, StopNeverRaisesCompleted) {
    Add(0, 1, 0.2);
    engine::Ref<Storyboard> ref(&board);
    board.Begin();
    Frames(1);
    board.Stop();
    Frames(5);
    EXPECT_EQ(completedAtFrame, -1);
    EXPECT_FALSE(ref);
}

TEST_F(StoryboardTest, AnAnimationWithoutListenersNeverFinishes) {
    auto silent = std::make_shared<DoubleAnimation>();
    silent->Duration = TimeSpan::FromSeconds(0.1);
    // Pushed directly instead of through Add, so that no Tick listener is attached. Twenty frames
    // are 2 s, twenty times its duration.
    board.Children.push_back(silent);
    board.Begin();
    Frames(20);
    EXPECT_EQ(completedAtFrame, -1);
}

TEST(QuaternionAnimation, OvershootingEasingsOvershootTheRotation) {
    engine::Engine engine;
    auto& board = engine::SceneObject::Create().AddComponent<Storyboard>();
    auto animation = std::make_shared<QuaternionAnimation>();
    animation->To = engine::Quaternion::Euler(0, 0, 90);
    animation->Duration = TimeSpan::FromSeconds(1);
    auto back = std::make_shared<BackEase>();
    back->SetEasingMode(EasingMode::EaseOut);
    animation->SetEasingFunction(back);
    float largest = 0;
    animation->Tick.Add([&](const engine::Boxed& value) {
        largest = std::max(largest, value.As<engine::Quaternion>().EulerAngles().z);
    });
    board.Children.push_back(animation);
    board.Begin();
    engine.RunFrames(12, 0.1);
    // Passing 90 degrees shows that the rotation is extrapolated when the easing goes above 1, not
    // clamped at To.
    EXPECT_GT(largest, 90.5f);
}

TEST_F(StoryboardTest, KeepsFramesComingFromBeginToCompletion) {
    Add(0.f, 1.f, 0.3);
    Frames(1);
    EXPECT_EQ(engine.IdleSeconds(), std::numeric_limits<double>::infinity());
    board.Begin();
    // Zero asks for the next frame at once; infinity means that nothing is waiting for one.
    EXPECT_EQ(engine.IdleSeconds(), 0);
    Frames(5);
    ASSERT_GT(completedAtFrame, 0);
    EXPECT_EQ(engine.IdleSeconds(), std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace BrightloomLib
