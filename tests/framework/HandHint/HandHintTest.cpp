/*
 * Plays the tap, swipe and drag hand hints from packed prefabs and checks the hand's position, its
 * animator state and the callbacks over time. A hint sits on a child object and moves its parent,
 * so position is read from the parent while state and alpha are read from the hint's own object.
 * Init sets the path and the timing, Play starts, and from there events in the animation clips
 * lead from one phase to the next; Stop returns the hand to idle. The last test covers the
 * factory, which copies a template chosen by its type.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/resources/AssetTypes.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceAssetResolver.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FolderSceneSource.h"
#include "engine/serialization/SceneLoader.h"
#include "framework/Animations/Storyboard.h"
#include "framework/FrameworkTypes.h"
#include "framework/HandHint/DragHandHint.h"
#include "framework/HandHint/HandHintFactory.h"
#include "framework/HandHint/SwipeHandHint.h"
#include "framework/HandHint/TapHandHint.h"
#include "tests/framework/support/PackedPrefabTest.h"
#include "widgets/WidgetTypes.h"
#include "widgets/assets/AtlasLoader.h"
#include "widgets/core/SpriteWidget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

using engine::TimeSpan;
using engine::Vector2;

// Only to be offered to the factory as a template of another type than the one asked for.
class SpecialTapHandHint : public TapHandHint {};

// The hint prefabs played from the built pack's animations and atlases.
class HandHintTest : public testing::PackedPrefabTest {
protected:
    void RegisterTestTypes(engine::TypeRegistry& registry) override {
        // Registered with its base class, so that the registry knows it as a kind of TapHandHint.
        registry.Register<SpecialTapHandHint, TapHandHint>("SpecialTapHandHint");
    }

    // A live copy of the prefab's moved node under the scene root; returns the hint on it.
    template <class T>
    T& Make(std::string_view type) {
        std::string path = "prefabs/Hints/";
        path += type;
        const engine::SceneLoadResult loaded = loader.LoadPrefab(path);
        EXPECT_TRUE(loaded.Ok()) << loaded.Error;
        // The loaded root serves as the original and the test plays a copy made from it.
        engine::SceneObject& copy = engine::Instantiate(*loaded.Roots.at(0));
        T* hint = copy.GetComponentInChildren<T>();
        EXPECT_NE(hint, nullptr);
        return *hint;
    }
    static Vector2 Moved(const HandHintBase& hint) {
        // The hint's parent is the node that travels; the hint's own transform carries only turns
        // and mirroring.
        const engine::Vector3 p = hint.GetTransform().Parent()->Position();
        return {p.x, p.y};
    }
    static std::string State(const HandHintBase& hint) {
        return hint.GetSceneObject().GetComponent<engine::Animator>()->GetCurrentStateName();
    }
    static float HandAlpha(const HandHintBase& hint) {
        return hint.GetSceneObject().Find("Hand")->GetComponent<widgets::SpriteWidget>()->Color.a;
    }
    // Sixty frames make a second. The added half rounds to the nearest frame, so a product that
    // falls just short of a whole number does not lose one: 0.8 s gives 48.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(HandHintTest, TheTapHandAppearsMovesAndTapsByItsClipsEvents) {
    TapHandHint& hint = Make<TapHandHint>("TapHandHint");
    engine.RunFrames(1);
    EXPECT_EQ(State(hint), "hand_Idle");
    EXPECT_EQ(HandAlpha(hint), 0.f);
    hint.Init({-200, -100}, {400, 200}, TimeSpan::FromSeconds(1), false);
    hint.Play();
    EXPECT_TRUE(hint.IsAnimating());
    // Play puts the hand at the start point at once, before a frame has run and before it is
    // visible.
    EXPECT_EQ(Moved(hint), (Vector2{-200, -100}));
    Seconds(0.3);
    EXPECT_EQ(State(hint), "hand_Appears");
    EXPECT_EQ(Moved(hint), (Vector2{-200, -100}));
    // Appeared at 0.4 s starts the move; half a second later the hand is about half-way.
    Seconds(0.6);
    const Vector2 halfWay = Moved(hint);
    // With 0.5 s of the 1 s move done, x is near -200 + 300 = 100 and y near -100 + 150 = 50. The
    // wide tolerance leaves room for easing and for the frame in which the move began.
    EXPECT_NEAR(halfWay.x, 100, 40);
    EXPECT_NEAR(halfWay.y, 50, 20);
    EXPECT_GT(HandAlpha(hint), 0.9f);
    // Now 1.5 s after Play: the move begun at 0.4 s has ended at the target and the tap clip is
    // running.
    Seconds(0.6);
    EXPECT_EQ(State(hint), "hand_Taps");
    EXPECT_EQ(Moved(hint), (Vector2{400, 200}));
    // Reaching the target is not the end; the hint counts as animating until the tap clip is done.
    EXPECT_TRUE(hint.IsAnimating());
    Seconds(1.4);
    EXPECT_FALSE(hint.IsAnimating());
}

TEST_F(HandHintTest, StopDuringTheMoveLeavesTheHandWhereItIsAndIdle) {
    TapHandHint& hint = Make<TapHandHint>("TapHandHint");
    hint.Init({0, 0}, {600, 0}, TimeSpan::FromSeconds(1), false);
    hint.Play();
    Seconds(0.9);
    // The move is run by a storyboard on the hint's object, so its presence shows that the move is
    // under way and its absence after Stop that it was cancelled.
    ASSERT_NE(hint.GetSceneObject().GetComponent<Storyboard>(), nullptr);
    const Vector2 stoppedAt = Moved(hint);
    // Makes sure that the hand is truly between the ends, as otherwise staying in place would
    // prove nothing.
    ASSERT_GT(stoppedAt.x, 0);
    ASSERT_LT(stoppedAt.x, 600);
    hint.Stop();
    // Longer than the rest of the move, so a move still running would have shifted the hand.
    Seconds(1);
    EXPECT_EQ(Moved(hint), stoppedAt);
    EXPECT_EQ(State(hint), "hand_Idle");
    EXPECT_FALSE(hint.IsAnimating());
    EXPECT_EQ(hint.GetSceneObject().GetComponent<Storyboard>(), nullptr);
    EXPECT_EQ(HandAlpha(hint), 0.f);
}

TEST_F(HandHintTest, AReplacedTargetIsReadInTheNextFrameAMovedOneAtTheNextPlay) {
    TapHandHint& hint = Make<TapHandHint>("TapHandHint");
    engine::SceneObject& first = engine::SceneObject::Create("First");
    first.GetTransform().SetPosition({100, 50, 0});
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    second.GetTransform().SetPosition({-300, 20, 0});
    hint.TargetObject = &first;
    // The zero points given here are overridden: with a target object set, Play takes the position
    // from the object.
    hint.Init({0, 0}, {0, 0}, TimeSpan::FromSeconds(1), false);
    hint.Play();
    EXPECT_EQ(hint.TargetPosition, (Vector2{100, 50}));

    first.GetTransform().SetPosition({500, 500, 0});
    engine.RunFrames(1);
    // The same object has merely moved, which is not noticed from frame to frame; only the next
    // Play reads it again.
    EXPECT_EQ(hint.TargetPosition, (Vector2{100, 50}));
    hint.Play();
    EXPECT_EQ(hint.TargetPosition, (Vector2{500, 500}));

    // Another object in the field is noticed in the next frame, without a call to Play.
    hint.TargetObject = &second;
    engine.RunFrames(1);
    EXPECT_EQ(hint.TargetPosition, (Vector2{-300, 20}));

    // The start point follows the same rule.
    hint.InitObject = &first;
    engine.RunFrames(1);
    EXPECT_EQ(hint.InitPosition, (Vector2{500, 500}));
}

TEST_F(HandHintTest, TheSwipeTurnsOrMirrorsOnlyItsOwnObjectAndEndsByItsClip) {
    SwipeHandHint& hint = Make<SwipeHandHint>("SwipeHandHint");
    struct Case {
        SwipeHandHint::SwipeDirection Direction;
        float ScaleX;
        float AngleZ;
    };
    // One hint goes through the cases in turn, so each must undo the one before. RightToLeft comes
    // again at the end to show that the 270 degrees of the previous swipe are cleared and the
    // mirroring is set anew.
    const Case cases[] = {
        {SwipeHandHint::SwipeDirection::RightToLeft, -1, 0}, {SwipeHandHint::SwipeDirection::LeftToRight, 1, 0},
        {SwipeHandHint::SwipeDirection::BottomToTop, 1, 90}, {SwipeHandHint::SwipeDirection::TopToBottom, 1, 270},
        {SwipeHandHint::SwipeDirection::RightToLeft, -1, 0},
    };
    for (const Case& c : cases) {
        hint.Init({40, -30}, c.Direction, true);
        hint.Play();
        EXPECT_EQ(hint.GetTransform().LocalScale().x, c.ScaleX) << static_cast<int>(c.Direction);
        EXPECT_NEAR(hint.GetTransform().LocalEulerAngles().z, c.AngleZ, 1e-3) << static_cast<int>(c.Direction);
        EXPECT_EQ(hint.GetTransform().Parent()->LocalPosition(), (engine::Vector3{40, -30, 0}));
        // The parent takes the position but is never mirrored, so the -1 stays on the hint's own
        // object.
        EXPECT_EQ(hint.GetTransform().Parent()->LocalScale().x, 1.f);
    }
    engine.RunFrames(1);
    EXPECT_EQ(State(hint), "hand_swipe");
    Seconds(1.7);
    EXPECT_FALSE(hint.IsAnimating());
    // Stopped before a frame has passed, the animator must still end up in Idle and not in the
    // swipe just asked for.
    hint.Play();
    hint.Stop();
    engine.RunFrames(1);
    EXPECT_EQ(State(hint), "Idle");
    EXPECT_FALSE(hint.IsAnimating());
}

TEST_F(HandHintTest, TheDragCarriesTheObjectAndOnlyTheLongFormBringsItBack) {
    struct Case {
        const char* Name;
        bool Long;
        Vector2 ObjectAtEnd;
    };
    // The long form adds an offset of {10, -20} for the hand and returns the object to its start;
    // the short form leaves the object at the target.
    for (const Case& c : {Case{"short form", false, {300, 0}}, Case{"long form", true, {0, 0}}}) {
        SCOPED_TRACE(c.Name);
        DragHandHint& hint = Make<DragHandHint>("DragHandHint");
        engine::SceneObject& box = engine::SceneObject::Create("Box");
        std::vector<std::string> calls;
        hint.Onpressed = [&] { calls.push_back("pressed"); };
        hint.Unpressed = [&] { calls.push_back("unpressed"); };
        hint.Stopped = [&] { calls.push_back("stopped"); };
        if (c.Long)
            hint.Init({0, 0}, {300, 0}, TimeSpan::FromSeconds(0.5), &box.GetTransform(), true,
                      TimeSpan::FromSeconds(0.5), {10, -20}, false);
        else
            hint.Init({0, 0}, {300, 0}, TimeSpan::FromSeconds(0.5), &box.GetTransform(), false);
        hint.Play();
        EXPECT_EQ(Moved(hint), c.Long ? (Vector2{10, -20}) : (Vector2{0, 0}));
        // Taken at the end of the 0.6 s press, then the drag of 0.5 s.
        Seconds(0.8);
        // 0.8 s after Play the object was taken 0.2 s ago and is on its way, but has not been let
        // go.
        EXPECT_EQ(calls, std::vector<std::string>{"pressed"});
        EXPECT_GT(box.GetTransform().Position().x, 0);
        // At 1.3 s the drag, which ran from 0.6 to 1.1 s, is over and the release clip is playing.
        Seconds(0.5);
        EXPECT_EQ(State(hint), "hand_Unpress");
        EXPECT_EQ(calls, (std::vector<std::string>{"pressed", "unpressed"}));
        EXPECT_TRUE(hint.IsAnimating());
        Seconds(0.8);
        EXPECT_FALSE(hint.IsAnimating());
        // The offset applies to the hand alone: it ends at 300 + 10 = 310 and -20, while the
        // object's positions contain no offset.
        EXPECT_EQ(Moved(hint), c.Long ? (Vector2{310, -20}) : (Vector2{300, 0}));
        const engine::Vector3 end = box.GetTransform().Position();
        EXPECT_EQ((Vector2{end.x, end.y}), c.ObjectAtEnd);
        // The hint has already finished by itself, and Stop still raises Stopped.
        hint.Stop();
        EXPECT_EQ(calls.back(), "stopped");
        // Removes the moved node with the hint below it, and then the box, so that the next round
        // starts with objects of its own.
        engine::DestroyImmediate(&hint.GetTransform().Parent()->GetSceneObject());
        engine::DestroyImmediate(&box);
    }
}

TEST_F(HandHintTest, TheFactoryCopiesTheMovedNodeOfTheTemplateOfExactlyTheTypeAskedFor) {
    const engine::SceneLoadResult swipe = loader.LoadPrefab("prefabs/Hints/SwipeHandHint");
    ASSERT_TRUE(swipe.Ok()) << swipe.Error;
    engine::SceneObject& templates = engine::SceneObject::Create("Templates");
    templates.SetActive(false);
    engine::SceneObject& special = engine::SceneObject::Create("Special", &templates);
    // The hint goes on a child, as in the prefabs, because the factory copies the hint's parent.
    auto& specialHint = engine::SceneObject::Create("Hint", &special).AddComponent<SpecialTapHandHint>();

    engine::SceneObject& factoryObject = engine::SceneObject::Create("Factory");
    factoryObject.GetTransform().SetPosition({50, 60, 0});
    auto& factory = factoryObject.AddComponent<HandHintFactory>();
    factory.HintsTemplates = {&specialHint, swipe.Roots[0]->GetComponentInChildren<SwipeHandHint>(true)};

    engine::LogCapture log;
    // A SpecialTapHandHint is also a TapHandHint, but the type must match exactly, so the derived
    // template is refused: the result is null and an error is logged.
    EXPECT_EQ(factory.CreateHint<TapHandHint>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandHintFactory has no template"));
    EXPECT_NE(factory.CreateHint<SpecialTapHandHint>(), nullptr);

    SwipeHandHint* made = factory.CreateHint<SwipeHandHint>();
    ASSERT_NE(made, nullptr);
    engine::SceneObject& moved = made->GetTransform().Parent()->GetSceneObject();
    // The copy becomes a child of the factory's object and lies at its position, 50, 60.
    EXPECT_EQ(moved.Parent(), &factoryObject);
    EXPECT_EQ(moved.Name(), "SwipeHandHint");
    EXPECT_EQ(moved.GetTransform().Position(), (engine::Vector3{50, 60, 0}));
    EXPECT_TRUE(made->IsActiveAndEnabled());
    // Playing the copy shows that it works as a complete hint, with its animator, and is not just
    // an object in the right place.
    made->Init({0, 0}, SwipeHandHint::SwipeDirection::LeftToRight, true);
    made->Play();
    engine.RunFrames(1);
    EXPECT_EQ(State(*made), "hand_swipe");
}

} // namespace
} // namespace BrightloomLib
