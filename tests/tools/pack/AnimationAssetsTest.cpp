#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimatedProperties.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace gridgami {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;

// Stands in for the hint components: records the clip events they receive, by name, in order.
class HintEvents : public engine::Component {
public:
    std::vector<std::string> Heard;

    // The registered strings equal the names the handlers record, so a list in Heard can be
    // compared directly with the event names in the cases.
    static void Reflect(engine::TypeBuilder<HintEvents>& type) {
        type.Method("Appeared", &HintEvents::Appeared)
            .Method("Finished", &HintEvents::Finished)
            .Method("Taken", &HintEvents::Taken)
            .Method("VisualUnpressed", &HintEvents::VisualUnpressed)
            .Method("UnpressFinished", &HintEvents::UnpressFinished);
    }

private:
    void Appeared() { Heard.push_back("Appeared"); }
    void Finished() { Heard.push_back("Finished"); }
    void Taken() { Heard.push_back("Taken"); }
    void VisualUnpressed() { Heard.push_back("VisualUnpressed"); }
    void UnpressFinished() { Heard.push_back("UnpressFinished"); }
};

// The hand's sprite widget, as far as the clips see it.
class HandAlpha : public engine::Component, public engine::IAnimatedProperties {
public:
    // Starts at a value that no case expects, so a clip that does not write the alpha cannot pass
    // for one that set it to 0.
    float Alpha = -1;

    bool SetAnimatedFloat(std::string_view property, float value) override {
        // The assignment runs only when the property is alpha, and the comma makes the result true
        // even for a value of 0.
        return property == "alpha" && (Alpha = value, true);
    }
    bool SetAnimatedString(std::string_view, std::string_view) override { return false; }
};

// One thing a component does to its animator, then how long the frames run before the next.
struct Action {
    enum Kind { Play, Trigger } kind;
    const char* name;
    double seconds;
    std::vector<std::string> events; // raised during those seconds, in order
    float handAlpha;                 // the hand's alpha at the end (the star has no hand: ignored there)
};

struct Case {
    const char* controller;
    std::vector<std::string> states;   // the states the component plays or waits for
    std::vector<std::string> triggers; // the triggers it sets
    std::set<std::string> events;      // every event any of its clips raises
    std::vector<Action> script;        // the component's sequence, as docs/assets.md describes it
};

// The short steps test interruptions. In DragHandHint, Unpress runs for 0.3 seconds and may raise
// only VisualUnpressed before Press starts again; the last Unpress gets a full second and raises
// UnpressFinished too. In SwipeHandHint the first swipe is replayed after 0.6 seconds, so only the
// second reaches Finished.
const Case cases[] = {
    {"Animations/Hints/TapHandHint",
     {"hand_Appears", "hand_Taps", "hand_Idle"},
     {},
     {"Appeared", "Finished"},
     {{Action::Play, "hand_Appears", 1, {"Appeared"}, 1},
      {Action::Play, "hand_Taps", 2, {"Finished"}, 0},
      {Action::Play, "hand_Appears", 0.3, {}, 1},
      {Action::Play, "hand_Idle", 0.5, {}, 0}}},
    {"Animations/Hints/SwipeHandHint",
     {"hand_swipe", "Idle"},
     {},
     {"Finished"},
     {{Action::Play, "hand_swipe", 0.6, {}, 1},
      {Action::Play, "hand_swipe", 2, {"Finished"}, 0},
      {Action::Play, "Idle", 0.5, {}, 0}}},
    {"Animations/Hints/DragHandHint",
     {"Idle"},
     {"Press", "Unpress"},
     {"Taken", "VisualUnpressed", "UnpressFinished"},
     {{Action::Trigger, "Press", 1, {"Taken"}, 1},
      {Action::Trigger, "Unpress", 0.3, {"VisualUnpressed"}, 1},
      {Action::Trigger, "Press", 1, {"Taken"}, 1},
      {Action::Play, "Idle", 0.5, {}, 0},
      {Action::Trigger, "Press", 1, {"Taken"}, 1},
      {Action::Trigger, "Unpress", 1, {"VisualUnpressed", "UnpressFinished"}, 0}}},
    {"Animations/Progress/ProgressStar", {"ZoomInOutAnimation"}, {}, {}, {}},
};

// Mounts the pack the build wrote in a resource store with the engine's loaders, as the game does at start.
class AnimationAssets : public testing::Test {
protected:
    // The registry is shared by the whole process, so it is emptied before the types are
    // registered. ASSERT macros cannot be used in a constructor, so a pack that fails to mount is
    // reported and the test body still runs.
    AnimationAssets() {
        engine::TypeRegistry::Global().Clear();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<HintEvents, engine::Component>("HintEvents");
        engine::RegisterEngineAssetLoaders();
        EXPECT_TRUE(_store.Mount(GRIDGAMI_RESOURCE_PACK));
    }
    // Members are destroyed in reverse order, _store before _engine. The scene is therefore
    // emptied here, while the store that loaded its animators' controllers still exists.
    ~AnimationAssets() override {
        _engine.LiveScene().Clear();
        engine::UnregisterEngineAssetLoaders();
        engine::TypeRegistry::Global().Clear();
    }

    // The hint's object with the animator and the hint beside it; the hand's widget is its child "Hand".
    Animator& MakeHint(AnimatorController* controller) {
        // Each call points _hand and _events at the new object's components. They are valid only
        // until the scene is cleared, so a test must call this again before using them after that.
        engine::SceneObject& hint = engine::SceneObject::Create("Hint");
        _hand = &engine::SceneObject::Create("Hand", &hint).AddComponent<HandAlpha>();
        _events = &hint.AddComponent<HintEvents>();
        Animator& animator = hint.AddComponent<Animator>();
        animator.controller = controller;
        return animator;
    }
    // Converts to frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame,
    // so 0.3 seconds gives 18 frames even if the product falls just below 18.
    void Run(double seconds) { _engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    engine::Engine _engine;
    engine::ResourceStore _store;
    HintEvents* _events = nullptr;
    HandAlpha* _hand = nullptr;
};

TEST_F(AnimationAssets, EveryControllerHasTheStatesTriggersAndEventsItsComponentUses) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        const auto* controller = _store.Load<AnimatorController>(c.controller);
        ASSERT_NE(controller, nullptr);
        for (const std::string& state : c.states)
            EXPECT_TRUE(controller->FindState(state)) << "no state " << state;
        for (const std::string& trigger : c.triggers) {
            const auto parameter = controller->FindParameter(trigger);
            ASSERT_TRUE(parameter) << "no trigger " << trigger;
            // FindParameter gives an index into Parameters(), wrapped so that a missing name can
            // be told apart; the assertion above guards the dereference.
            EXPECT_EQ(controller->Parameters()[*parameter].Type, AnimatorParameterType::Trigger) << trigger;
        }
        // Collects the events of every state's clip, including states the script does not play,
        // and skips states without a clip. Comparing whole sets catches a missing event as well as
        // one the table does not list.
        std::set<std::string> raised;
        for (const engine::AnimatorState& state : controller->States())
            if (const engine::AnimationClip* clip = state.Clip.Get())
                for (const engine::AnimationEvent& event : clip->Events()) {
                    raised.insert(event.Function);
                    EXPECT_LE(event.Time, clip->Length()) << state.Name << " raises " << event.Function << " late";
                }
        EXPECT_EQ(raised, c.events);
    }
}

TEST_F(AnimationAssets, PlayingAsTheHintsDoRaisesTheirEventsInOrderAndHidesTheHandAtTheEnd) {
    for (const Case& c : cases) {
        // The star has no script and no hand; its own test below covers it.
        if (c.script.empty())
            continue;
        SCOPED_TRACE(c.controller);
        Animator& animator = MakeHint(_store.Load<AnimatorController>(c.controller));
        // Six frames without any Play or trigger, so the alpha of 0 has to come from the
        // controller's starting state.
        Run(0.1);
        EXPECT_EQ(_hand->Alpha, 0) << "the hand is hidden until a hint plays";
        for (const Action& action : c.script) {
            SCOPED_TRACE(action.name);
            // Each action is judged by its own events only, so those of the action before are
            // dropped first.
            _events->Heard.clear();
            if (action.kind == Action::Play)
                animator.Play(action.name);
            else
                animator.SetTrigger(action.name);
            Run(action.seconds);
            // Compares whole lists, so a repeated event or a wrong order fails as well.
            EXPECT_EQ(_events->Heard, action.events);
            EXPECT_FLOAT_EQ(_hand->Alpha, action.handAlpha);
        }
        // Removes this hint before the next one is made, so that the frames of the next case run
        // with a single hint in the scene.
        _engine.LiveScene().Clear();
    }
}

TEST_F(AnimationAssets, TheProgressStarZoomsAndSettlesAtItsOwnSize) {
    engine::SceneObject& star = engine::SceneObject::Create("Star");
    Animator& animator = star.AddComponent<Animator>();
    animator.controller = _store.Load<AnimatorController>("Animations/Progress/ProgressStar");
    ASSERT_TRUE(animator.controller);
    Run(0.1);
    EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().x, 1) << "a star that has not been reached keeps its size";
    animator.Play("ZoomInOutAnimation");
    Run(0.2);
    // Twelve frames into the clip the star must be clearly enlarged, and by the same factor on
    // both axes.
    EXPECT_GT(star.GetTransform().LocalScale().x, 1.3f);
    EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().x, star.GetTransform().LocalScale().y);
    Run(0.5);
    // By now 0.7 seconds have passed since Play, and the scale must be back at 1.
    EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(star.GetTransform().LocalScale().y, 1);
}

} // namespace
} // namespace gridgami
