/*
 * Plays JSON-defined animation controllers on a small scene and checks which events, state changes
 * and property values come out of each frame. The fixture's Make builds a "Hint" object with an
 * event receiver, an Animator and a "Hand" child, and Step then advances the engine by one frame
 * of a chosen length. Events find the receiver's methods through reflection, so the fixture fills
 * the global type registry before a scene is built. What the receiver hears goes into static
 * fields, which the fixture resets for each test. Step lengths are mostly binary fractions such as
 * 0.0625, so summed times land exactly on event times and comparisons need no tolerance.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/IAnimatedProperties.h"
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Records each animation event as "<frame>:<method>(<argument>)".
class EventReceiver : public Component {
public:
    // Static, so the record stays readable after a handler has destroyed the receiver that wrote
    // it.
    static inline std::vector<std::string> Heard;
    static inline int Frame = 0;
    static inline std::function<void(EventReceiver&)> OnAppeared;

    // The entry is recorded before the callback runs, because the callback may destroy this very
    // component. Nothing here may touch the object after the call returns.
    void Appeared() {
        Heard.push_back(std::to_string(Frame) + ":Appeared");
        if (OnAppeared)
            OnAppeared(*this);
    }
    // The text shows the type of the boxed value as well as the value, so a clip's "int": 1 must
    // arrive as Int32(1) and "float": 2.5 as Single(2.5).
    void Tick(Boxed argument) { Heard.push_back(std::to_string(Frame) + ":Tick(" + argument.ToDebugString() + ")"); }
    void Finished(Boxed argument) {
        Heard.push_back(std::to_string(Frame) + ":Finished(" + argument.ToDebugString() + ")");
    }

    // These strings are the names that the "function" entries in EventClip refer to. Appeared
    // takes no argument while the other two take a Boxed one, so both handler shapes are covered.
    static void Reflect(TypeBuilder<EventReceiver>& type) {
        type.Method("Appeared", &EventReceiver::Appeared)
            .Method("Tick", &EventReceiver::Tick)
            .Method("Finished", &EventReceiver::Finished);
    }
};

// Stands in for a component that has animatable properties of its own. It accepts one float and
// one string property by name, and returns false for any other name.
class FakeWidget : public Component, public IAnimatedProperties {
public:
    float Alpha = 1;
    std::string SpriteName;

    bool SetAnimatedFloat(std::string_view property, float value) override {
        // The comma expression assigns only when the name matches, and then makes the whole result
        // true. An unknown name leaves Alpha as it was.
        return property == "alpha" && (Alpha = value, true);
    }
    bool SetAnimatedString(std::string_view property, std::string_view value) override {
        return property == "spriteName" && (SpriteName = value, true);
    }
};

// The events are listed out of time order on purpose for the tests: the one at 0.5 comes first,
// yet it is expected last. That one also sits exactly at the clip's length, so it must fire when
// the end is reached rather than be lost.
constexpr const char* EventClip = R"({
    "length": 0.5,
    "events": [
        {"time": 0.5, "function": "Finished", "string": "done"},
        {"time": 0, "function": "Appeared"},
        {"time": 0.125, "function": "Tick", "int": 1},
        {"time": 0.25, "function": "Tick", "float": 2.5}
    ]
})";

// Both arguments are pasted into the JSON as raw text, so they must be valid JSON values such as
// "2" or "true". When loop is anything but "false", the exit transition from Appear to Idle is
// left out, so the state stays and loops. Idle holds the hand at x = 0 and Pressed at x = 10,
// which lets a test read the blend between them from the hand's position.
std::string Controller(std::string clipSpeed = "1", std::string loop = "false") {
    return std::string(R"({
        "parameters": [{"name": "Press", "type": "trigger"}, {"name": "Unpress", "type": "trigger"},
                       {"name": "Hide", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Appear", "speed": )") +
           clipSpeed + R"(, "loop": )" + loop + R"(, "clip": )" + EventClip + R"(},
            {"name": "Idle", "loop": true, "clip": {"length": 1, "curves": [
                {"path": "Hand", "property": "localPosition.x", "keys": [{"time": 0, "value": 0}]}]}},
            {"name": "Pressed", "clip": {"length": 1, "curves": [
                {"path": "Hand", "property": "localPosition.x", "keys": [{"time": 0, "value": 10}]}]}},
            {"name": "Hidden"}
        ],
        "transitions": [
            )" +
           std::string(loop == "false" ? R"({"from": "Appear", "to": "Idle", "exitTime": 1},)" : "") + R"(
            {"from": "Idle", "to": "Pressed", "conditions": [{"parameter": "Press"}]},
            {"from": "Pressed", "to": "Idle", "conditions": [{"parameter": "Unpress"}], "duration": 0.25},
            {"from": "*", "to": "Hidden", "conditions": [{"parameter": "Hide", "equals": true}]}
        ]
    })";
}

// Owns the engine, the controller and the registry setup that the tests share. One test may call
// Make more than once; _controller and _hand then refer to the latest call.
class AnimatorTest : public ::testing::Test {
protected:
    // The registry is global, so it is emptied first to drop what an earlier test registered. The
    // engine types go in before EventReceiver, which names Component as its base.
    AnimatorTest() {
        TypeRegistry::Global().Clear();
        RegisterEngineTypes(TypeRegistry::Global());
        TypeRegistry::Global().Register<EventReceiver, Component>("EventReceiver");
        EventReceiver::Heard.clear();
        EventReceiver::Frame = 0;
        EventReceiver::OnAppeared = nullptr;
    }
    // The scene is cleared before the registry, so no component outlives the registration of its
    // type. The callback is dropped too, because it is static and would carry over into the next
    // test.
    ~AnimatorTest() override {
        _engine.LiveScene().Clear();
        TypeRegistry::Global().Clear();
        EventReceiver::OnAppeared = nullptr;
    }

    // The receiver sits on the same object as the Animator, and the hand is a direct child of it,
    // which is why curves reach the hand with the path "Hand".
    Animator& Make(const std::string& json) {
        auto loaded = AnimatorController::FromJson(json, "Hint");
        EXPECT_TRUE(loaded) << loaded.Error();
        // The fixture keeps ownership while the Animator is given just the plain pointer, so the
        // controller has to live as long as the Animator is stepped.
        _controller = std::move(loaded.Value());
        SceneObject& hint = SceneObject::Create("Hint");
        _hand = &SceneObject::Create("Hand", &hint);
        hint.AddComponent<EventReceiver>();
        auto& animator = hint.AddComponent<Animator>();
        animator.controller = _controller.get();
        return animator;
    }
    // The counter rises before the frame runs, so events raised in the first step are recorded
    // with the number 1.
    void Step(double seconds) {
        ++EventReceiver::Frame;
        _engine.RunFrames(1, seconds);
    }

    Engine _engine;
    std::unique_ptr<AnimatorController> _controller;
    // Belongs to the scene, so it must not be used once the scene has been cleared.
    SceneObject* _hand = nullptr;
};

// Each case lists frame lengths and the exact record they must give, including the frame number
// and the order of events within a frame.
TEST_F(AnimatorTest, ClipEventsFireOncePerCrossingAtTheFrameThatPassesThem) {
    struct Case {
        const char* Name;
        std::string Speed;
        std::string Loop;
        std::vector<double> Deltas;
        std::vector<std::string> Expected;
    };
    // At 1/16 s a frame, the events at 0, 0.125, 0.25 and 0.5 s fall in frames 1, 2, 4 and 8. With
    // steps of 0.0625 and 0.25 the second frame covers 0.0625 to 0.3125 and so raises both ticks.
    // In the looping case frame 2 reaches 0.5, which raises Finished and, as time 0 of the next
    // loop, Appeared again.
    const Case cases[] = {
        {"every 1/16 s",
         "1",
         "false",
         std::vector<double>(10, 0.0625),
         {"1:Appeared", "2:Tick(Int32(1))", "4:Tick(Single(2.5))", "8:Finished(String(\"done\"))"}},
        {"a frame that skips over two events",
         "1",
         "false",
         {0.0625, 0.25, 0.25, 0.25},
         {"1:Appeared", "2:Tick(Int32(1))", "2:Tick(Single(2.5))", "3:Finished(String(\"done\"))"}},
        {"double speed passes the whole clip in one frame",
         "2",
         "false",
         {0.25, 0.25},
         {"1:Appeared", "1:Tick(Int32(1))", "1:Tick(Single(2.5))", "1:Finished(String(\"done\"))"}},
        {"a looping state raises them again in each loop",
         "1",
         "true",
         {0.25, 0.25, 0.25},
         {"1:Appeared", "1:Tick(Int32(1))", "1:Tick(Single(2.5))", "2:Finished(String(\"done\"))", "2:Appeared",
          "3:Tick(Int32(1))", "3:Tick(Single(2.5))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Animator& animator = Make(Controller(c.Speed, c.Loop));
        animator.Play("Appear");
        // Clearing after Play means the expected "1:Appeared" has to come from the first step: the
        // event at time 0 is raised by the frame, not by Play itself.
        EventReceiver::Heard.clear();
        EventReceiver::Frame = 0;
        for (const double delta : c.Deltas)
            Step(delta);
        EXPECT_EQ(EventReceiver::Heard, c.Expected);
        // Without this the Animator of the previous case would keep running and add its events to
        // the next record.
        _engine.LiveScene().Clear();
    }
}

// Walks one Animator through its states in sequence, so each block depends on the state that the
// block before it left behind.
TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStates) {
    Animator& animator = Make(Controller());
    // No Play has been called yet, so this first frame shows the default state.
    Step(0.0625);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.Play("Appear");
    Step(0.25);
    EXPECT_EQ(animator.GetCurrentStateName(), "Appear");
    // The exit time counts in clip lengths: two steps of 0.25 s reach 0.5 s, which is 1.0 of the
    // clip, and the transition is taken in that same frame.
    Step(0.25);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle") << "the exit time at the clip's end has passed";

    animator.SetTrigger("Press");
    Step(0.0625);
    EXPECT_EQ(animator.GetCurrentStateName(), "Pressed");
    // The transition from Idle has no duration, so the new state's curve is already applied in the
    // frame that takes it.
    EXPECT_EQ(_hand->GetTransform().LocalPosition().x, 10);
    EXPECT_FALSE(animator.IsInTransition());

    // Pressed has no transition on Press, so that trigger stays set while Unpress starts the 0.25
    // s blend to Idle. The frame that starts the blend adds nothing to its progress: the next
    // 0.125 s is half of it, giving x = 5 between 10 and 0. A further 0.125 s completes it.
    animator.SetTrigger("Press");
    animator.SetTrigger("Unpress");
    Step(0.0625);
    EXPECT_TRUE(animator.IsInTransition());
    Step(0.125);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(_hand->GetTransform().LocalPosition().x, 5) << "halfway through the blend";
    Step(0.125);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentStateName(), "Pressed")
        << "the Press set during Pressed waited, and took Idle's transition as soon as the blend ended";
    EXPECT_EQ(_hand->GetTransform().LocalPosition().x, 10);

    // A trigger that is reset before the next frame must leave no trace.
    animator.SetTrigger("Unpress");
    animator.ResetTrigger("Unpress");
    Step(0.0625);
    EXPECT_EQ(animator.GetCurrentStateName(), "Pressed");

    // The "*" transition applies from whatever state is current. Hide is a bool, so it keeps its
    // value after the transition has been taken.
    animator.SetBool("Hide", true);
    Step(0.0625);
    Step(0.0625);
    EXPECT_EQ(animator.GetCurrentStateName(), "Hidden");
    EXPECT_TRUE(animator.GetBool("Hide"));

    // Hide exists but is not a trigger, and Nowhere is not a state. Both calls must be logged and
    // leave the current state alone.
    LogCapture log;
    animator.SetTrigger("Hide");
    animator.Play("Nowhere");
    EXPECT_EQ(animator.GetCurrentStateName(), "Hidden");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger parameter 'Hide'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot play 'Nowhere': the controller has no such state"));
}

TEST_F(AnimatorTest, PlayingPartWaySkipsTheEarlierEvents) {
    Animator& animator = Make(Controller());
    animator.Play("Appear", 0.5f);
    Step(0.0625);
    EXPECT_EQ(EventReceiver::Heard, (std::vector<std::string>{"1:Tick(Single(2.5))"}));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.625f);
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateEndsTheEventsOfTheOldOne) {
    // At double speed one step of 0.25 s crosses the whole clip, so the ticks and Finished would
    // follow in the same frame if the handler did not change the state.
    Animator& animator = Make(Controller("2"));
    EventReceiver::OnAppeared = [](EventReceiver& receiver) {
        receiver.GetSceneObject().GetComponent<Animator>()->Play("Pressed");
    };
    animator.Play("Appear");
    Step(0.25);
    EXPECT_EQ(EventReceiver::Heard, (std::vector<std::string>{"1:Appeared"}));
    EXPECT_EQ(animator.GetCurrentStateName(), "Pressed");

    // Here the handler destroys the object that owns the Animator while that Animator is raising
    // events. The Ref turns false once its target is gone, so it can be tested without touching
    // the destroyed component.
    EventReceiver::OnAppeared = [](EventReceiver& receiver) { DestroyImmediate(&receiver.GetSceneObject()); };
    Ref<Animator> second(Make(Controller("2")));
    second->Play("Appear");
    Step(0.25);
    EXPECT_FALSE(second);
}

// After 0.5 s of a 1 s clip the linear curves are halfway: 0 to 8 gives 4, scale 1 to 3 gives 2,
// and 0 to 90 degrees gives 45. The y curve has a single key and holds its value of 3.
TEST_F(AnimatorTest, CurvesDriveTransformsWidgetsAndSpriteNames) {
    Animator& animator = Make(R"({"states": [{"name": "Star", "clip": {"length": 1,
        "curves": [
            {"path": "Hand", "property": "localPosition.x", "linear": true,
             "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 8}]},
            {"path": "Hand", "property": "localPosition.y", "keys": [{"time": 0, "value": 3}]},
            {"path": "Hand", "property": "localScale.x", "linear": true,
             "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]},
            {"path": "Hand", "property": "localEulerAngles.z", "linear": true,
             "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
            {"property": "alpha", "linear": true, "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
            {"path": "Missing", "property": "localPosition.x", "keys": [{"time": 0, "value": 1}]}
        ],
        "spriteKeys": [{"keys": [{"time": 0, "sprite": "star_off"}, {"time": 0.5, "sprite": "star_on"}]}]
    }}]})");
    // The alpha curve and the sprite keys name no path, so they apply to the Animator's own
    // object, where this widget sits.
    auto& widget = animator.GetSceneObject().AddComponent<FakeWidget>();
    LogCapture log;
    Step(0.25);
    // This second step lands exactly on the sprite key at 0.5 s, which must already count as
    // reached.
    Step(0.25);
    const Transform& hand = _hand->GetTransform();
    EXPECT_FLOAT_EQ(hand.LocalPosition().x, 4);
    EXPECT_FLOAT_EQ(hand.LocalPosition().y, 3);
    EXPECT_FLOAT_EQ(hand.LocalScale().x, 2);
    EXPECT_NEAR(hand.LocalEulerAngles().z, 45, 1e-3);
    EXPECT_FLOAT_EQ(widget.Alpha, 0.5f);
    EXPECT_EQ(widget.SpriteName, "star_on");
    // The curve with the missing target is evaluated over several frames by now, yet the log must
    // still hold a single warning.
    Step(0.125);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "a missing target is reported once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates localPosition.x of 'Missing'"));
}

TEST_F(AnimatorTest, AnEventNobodyReceivesIsReportedOnce) {
    Animator& animator = Make(R"({"states": [{"name": "A", "loop": true,
        "clip": {"length": 0.25, "events": [{"time": 0.1, "function": "Taken"}]}}]})");
    LogCapture log;
    // Four steps of 0.125 s make two loops of the 0.25 s clip, so the event at 0.1 s is crossed in
    // frames 1 and 3. The missing receiver must be logged for the first crossing alone.
    for (int frame = 0; frame < 4; ++frame)
        Step(0.125);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animation event 'Taken' has no receiver"));
}

} // namespace
} // namespace engine
