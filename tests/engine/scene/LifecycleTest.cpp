/*
 * Checks which hooks reach components, and in what order, as objects are created, activated, moved
 * and destroyed. Recorder components write lines such as "A.Awake" into the fixture's journal, and
 * the tests compare what Take returns after a change or a frame. Take also empties the journal, so
 * a comparison covers just what happened since the previous one. Frames advance only when a test
 * steps the engine, so lines that appear without a step came straight from the call before them.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/engine/support/Recorder.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Frames of 1/100 s keep the first frames free of fixed steps (0.02 s), so the sequences stay short.
constexpr double ShortFrame = 0.01;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives the engine, whose shutdown still records OnDisable and OnDestroy.
    Journal journal;
    Engine engine;
};

TEST_F(LifecycleTest, CreationCallsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    SceneObject& object = SceneObject::Create("A");
    object.AddComponent<Recorder>(journal);
    EXPECT_EQ(journal.Take(), (Lines{"A.Awake", "A.OnEnable"}));
    engine.Step(ShortFrame);
    EXPECT_EQ(journal.Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate", "A.OnFrameRendered"}));
    // The second frame brings the total to 0.02 s, so one fixed step falls due and runs ahead of
    // Update. Start does not come again.
    engine.Step(ShortFrame);
    EXPECT_EQ(journal.Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnFrameRendered"}));
}

TEST_F(LifecycleTest, ObjectsUnderAnInactiveParentWaitForActivation) {
    SceneObject& parent = SceneObject::Create("P");
    // The parent goes inactive before the components are added; otherwise AddComponent would call
    // Awake at once, as in the test above.
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("C", &parent);
    child.AddComponent<Recorder>(journal);
    auto& disabled = child.AddComponent<Recorder>(journal);
    disabled.SetEnabled(false);
    engine.Step(ShortFrame);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Awake comes even for the disabled component; OnEnable only for the enabled one.
    EXPECT_EQ(journal.Take(), (Lines{"C.Awake", "C.OnEnable", "C.Awake"}));
    // Only the enabled component hears of this. The disabled one never had OnEnable, so it gets no
    // OnDisable either.
    parent.SetActive(false);
    EXPECT_EQ(journal.Take(), (Lines{"C.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"C.OnEnable"}));
    // This component had its Awake on the first activation, so enabling it now brings OnEnable
    // alone.
    disabled.SetEnabled(true);
    EXPECT_EQ(journal.Take(), (Lines{"C.OnEnable"}));
    // Neither component has started yet, so both get Start here. Hooks go round by kind: both
    // components finish one hook before the next hook begins.
    engine.Step(ShortFrame);
    // The first, empty frame already filled half of the first fixed step.
    EXPECT_EQ(journal.Take(), (Lines{"C.Start", "C.Start", "C.FixedUpdate", "C.FixedUpdate", "C.Update", "C.Update",
                                     "C.LateUpdate", "C.LateUpdate", "C.OnFrameRendered", "C.OnFrameRendered"}));
}

TEST_F(LifecycleTest, PrefabStoreObjectsNeverWake) {
    SceneObject& prefab = SceneObject::CreateIn(engine.PrefabStore(), "Template");
    prefab.AddComponent<Recorder>(journal);
    engine.RunFrames(3);
    EXPECT_TRUE(journal.Take().empty());
    // The object's own flag stays true while its hierarchy state is false: being in the prefab
    // store is enough to keep it from waking.
    EXPECT_TRUE(prefab.ActiveSelf());
    EXPECT_FALSE(prefab.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyDuringUpdateKeepsTheObjectUntilTheEndOfTheFrame) {
    SceneObject& doomed = SceneObject::Create("D");
    doomed.AddComponent<Recorder>(journal);
    SceneObject& killer = SceneObject::Create("K");
    Ref<SceneObject> doomedRef(&doomed);
    bool seenAliveAfterDestroy = false;
    killer.AddComponent<Recorder>(journal).OnUpdate = [&](Recorder&) {
        // The reference turns null once D is gone, so the hook does nothing if it runs in a later
        // frame.
        if (!doomedRef)
            return;
        Destroy(doomedRef.Get());
        // Looks D up by name in the same Update that asked for its destruction; the scene must
        // still hold it.
        seenAliveAfterDestroy = engine.LiveScene().Find("D") != nullptr;
    };
    engine.Step(ShortFrame);
    EXPECT_TRUE(seenAliveAfterDestroy);
    EXPECT_FALSE(doomedRef);
    // Take is called once and kept, because it empties the journal and the checks below need
    // iterators into one and the same vector.
    const Lines lines = journal.Take();
    // D still gets its hooks for the rest of the frame, then OnDisable and OnDestroy at its end.
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"K.OnFrameRendered", "D.OnDisable", "D.OnDestroy"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "D.LateUpdate"), lines.end());
}

// Two pending requests and an immediate one meet on the same object. The hooks must still run
// once, and the pending requests must do nothing when their turn comes.
TEST_F(LifecycleTest, DestroyImmediateAndDestroyTwiceAreSafe) {
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    auto& component = child.AddComponent<Recorder>(journal);
    Ref<SceneObject> parentRef(&parent), childRef(&child);
    Ref<Component> componentRef(&component);
    journal.Take();
    Destroy(&parent);
    Destroy(&parent);
    // From here on parent, child and component refer to destroyed objects; only the Ref variables
    // may still be asked.
    DestroyImmediate(&parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(journal.Take(), (Lines{"C.OnDisable", "C.OnDestroy"}));
    // The end of this frame is where the two earlier Destroy calls fall due, with their object
    // already gone.
    engine.Step(ShortFrame);
    EXPECT_EQ(engine.LiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = SceneObject::Create("A");
    auto& first = object.AddComponent<Recorder>(journal);
    object.AddComponent<Recorder>(journal);
    journal.Take();
    // The component is still counted until the frame ends: 2 right after the call, 1 after the
    // step.
    Destroy(&first);
    EXPECT_EQ(object.ComponentCount(), 2u);
    engine.Step(ShortFrame);
    EXPECT_EQ(object.ComponentCount(), 1u);
    const Lines lines = journal.Take();
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsInTheNextFrame) {
    SceneObject& host = SceneObject::Create("H");
    SceneObject& late = SceneObject::Create("L");
    bool added = false;
    host.AddComponent<Recorder>(journal).OnUpdate = [&](Recorder&) {
        // The exchange returns the old flag and sets it, so the first Update adds the component
        // and later ones do not.
        if (!std::exchange(added, true))
            late.AddComponent<Recorder>(journal);
    };
    // L wakes in the middle of H.Update, since adding to an active object calls Awake and OnEnable
    // at once, but it gets no other hook in this frame.
    engine.Step(ShortFrame);
    EXPECT_EQ(journal.Take(), (Lines{"H.Awake", "H.OnEnable", "H.Start", "H.Update", "L.Awake", "L.OnEnable",
                                     "H.LateUpdate", "H.OnFrameRendered"}));
    // L.Start opens the frame, even before the fixed step that falls due now.
    engine.Step(ShortFrame);
    EXPECT_EQ(journal.Take(), (Lines{"L.Start", "H.FixedUpdate", "L.FixedUpdate", "H.Update", "L.Update",
                                     "H.LateUpdate", "L.LateUpdate", "H.OnFrameRendered", "L.OnFrameRendered"}));
}

TEST_F(LifecycleTest, AHookThatDeactivatesItsOwnParentStopsTheWalk) {
    SceneObject& parent = SceneObject::Create("P");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("C", &parent);
    child.AddComponent<Recorder>(journal);
    // The hook runs inside the outer SetActive(true) and switches the parent off again before the
    // walk has come to the child. Adding the component does not trigger it, because the parent is
    // inactive at that point.
    parent.AddComponent<Recorder>(journal).OnEnabled = [&](Recorder&) { parent.SetActive(false); };
    journal.Take();
    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheOthersRun) {
    LogCapture log;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& faulty = SceneObject::Create("Faulty", &root);
    // Throws from inside the Update hook. The log must name the hook, the component type, the
    // object's full path and the exception's text.
    faulty.AddComponent<Recorder>(journal).OnUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    SceneObject::Create("Fine").AddComponent<Recorder>(journal);
    engine.Step(ShortFrame);
    const Lines lines = journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Fine.Update"), lines.end());
    // A throw costs the component only that one call: it still gets LateUpdate in the same frame.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Faulty.LateUpdate"), lines.end());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of Recorder on 'Root/Faulty': boom"));
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveBranchDisables) {
    SceneObject& inactive = SceneObject::Create("Off");
    inactive.SetActive(false);
    SceneObject& moved = SceneObject::Create("M");
    moved.AddComponent<Recorder>(journal);
    journal.Take();
    // M's own active flag is untouched; its new parent alone makes it inactive. Moving it back to
    // the roots therefore enables it again, without a second Awake.
    moved.SetParent(&inactive);
    EXPECT_EQ(journal.Take(), (Lines{"M.OnDisable"}));
    moved.SetParent(nullptr);
    EXPECT_EQ(journal.Take(), (Lines{"M.OnEnable"}));
}

// The store owns its assets: destroying one unloads it there, now or at the end of the frame; an object nobody
// gave the engine to delete is refused and stays as it was.
TEST_F(LifecycleTest, DestroyingAnAssetUnloadsItAndAnythingElseIsRefused) {
    test::TemporaryFolder folder;
    test::WriteRaw(folder / "note.txt", "hello");
    // Held in an optional so that the loop below can end the store's life partway through the
    // test.
    std::optional<ResourceStore> store(std::in_place);
    ASSERT_TRUE(store->Mount(folder.Path()));

    Ref<TextAsset> now(store->Load<TextAsset>("note"));
    ASSERT_TRUE(now);
    DestroyImmediate(now.Get());
    EXPECT_FALSE(now);
    // The first asset was unloaded, so the same path has to load afresh.
    Ref<TextAsset> later(store->Load<TextAsset>("note"));
    Destroy(later.Get());
    EXPECT_TRUE(later);
    engine.Step(ShortFrame);
    EXPECT_FALSE(later);
    EXPECT_EQ(store->LoadedCount(), 0u);

    // This asset lives on the stack and belongs to no store, so deleting it would be undefined
    // behaviour.
    TextAsset loose("loose", {'x'});
    // The order matters: the store is gone for good after the second pass, so the pass that needs
    // it comes first.
    for (const bool withStore : {true, false}) {
        // A new capture for each pass, so the count of one error applies to that pass alone.
        LogCapture log;
        if (!withStore)
            store.reset();
        DestroyImmediate(&loose);
        EXPECT_EQ(Ref<TextAsset>(&loose).Get(), &loose);
        EXPECT_EQ(loose.Text(), "x");
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << withStore;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "left alone")) << withStore;
    }
}

} // namespace
} // namespace engine
