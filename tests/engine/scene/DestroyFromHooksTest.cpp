/*
 * Checks that a component may destroy itself, its object, its parent or a sibling from inside one
 * of its own hooks. Destroyer does so once and then keeps using its members, while journal lines,
 * weak references and the log record what followed. The parameterised test runs each combination
 * of hook, victim and throwing on a small tree of objects. A second fixture covers a component
 * whose Awake destroys its object while AddComponent or Instantiate has yet to return.
 */
#include "engine/core/Log.h"
#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "tests/engine/support/Recorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

constexpr double ShortFrame = 0.01;

// The values of Hook and Victim index the name tables in NameOf and CaseName, so a change in their
// order has to be made there too.
enum class Hook { Awake, OnEnable, Start, Update, OnDisable };
enum class Victim { Itself, ItsObject, ItsParent, ASibling };

// The names go into the expected log text as well as the test names, so they must match the hook
// names the engine logs.
const char* NameOf(Hook hook) {
    static const char* const names[] = {"Awake", "OnEnable", "Start", "Update", "OnDisable"};
    return names[static_cast<int>(hook)];
}

// Destroys its victim at once from one hook, then goes on using its own members (as a popup that closes itself
// and then clears its fields would), and optionally throws.
class Destroyer : public Component {
public:
    Destroyer(Hook hook, Victim victim, bool throws, Journal& journal)
        : _hook(hook), _victim(victim), _throws(throws), _journal(&journal) {}

protected:
    void Awake() override { Act(Hook::Awake); }
    void OnEnable() override { Act(Hook::OnEnable); }
    void Start() override { Act(Hook::Start); }
    void Update() override { Act(Hook::Update); }
    void OnDisable() override { Act(Hook::OnDisable); }
    void OnDestroy() override { _journal->Add("Destroyer.OnDestroy"); }

private:
    // Looks the victim up when the hook runs. The sibling is found by name, so the object needs a
    // parent with a child called "S".
    Object* VictimObject() {
        SceneObject& object = GetSceneObject();
        switch (_victim) {
        case Victim::Itself:
            return this;
        case Victim::ItsObject:
            return &object;
        case Victim::ItsParent:
            return object.Parent();
        case Victim::ASibling:
            return object.Parent()->Find("S");
        }
        return nullptr;
    }

    void Act(Hook hook) {
        // The order of the two tests matters: a hook that does not match returns before the
        // exchange and leaves _done unset. The flag keeps Update from acting again in the next
        // frame, and OnDisable from acting again when the destruction itself disables the
        // component.
        if (hook != _hook || std::exchange(_done, true))
            return;
        Object* victim = VictimObject();
        // The id is saved first because the victim's pointer may be dangling after the call.
        // Looking up the id tells whether the object still exists without touching it.
        const ObjectId id = victim->Id();
        DestroyImmediate(victim);
        _journal->Add(ObjectTable::Find(id) ? "victim still there" : "victim gone");
        // Uses the component and its object after the destroy, which works only if their removal
        // waits until the hook has returned.
        _journal->Add("after destroy on " + GetSceneObject().Name());
        if (_throws)
            throw std::runtime_error("boom");
    }

    Hook _hook;
    Victim _victim;
    bool _throws;
    Journal* _journal;
    bool _done = false;
};

struct Case {
    Hook When;
    Victim What;
    bool Throws;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const victims[] = {"Itself", "ItsObject", "ItsParent", "ASibling"};
    // For example, Update with ItsParent and throwing gives "UpdateItsParentThrowing". GoogleTest
    // needs these names to be unique and free of spaces and punctuation.
    return std::string(NameOf(info.param.When)) + victims[static_cast<int>(info.param.What)] +
           (info.param.Throws ? "Throwing" : "");
}

// Five hooks, four victims and two throwing modes give 40 cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (Hook hook : {Hook::Awake, Hook::OnEnable, Hook::Start, Hook::Update, Hook::OnDisable})
        for (Victim victim : {Victim::Itself, Victim::ItsObject, Victim::ItsParent, Victim::ASibling})
            for (bool throws : {false, true})
                cases.push_back({hook, victim, throws});
    return cases;
}

long CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// P holds O (a Destroyer, then a Recorder) and its sibling S (a Recorder).
class DestroyFromHooksTest : public ::testing::TestWithParam<Case> {
protected:
    // Declared before the engine and so destroyed after it, because components that survive the
    // test still write to it from OnDestroy.
    Journal journal;
    Engine engine;
};

TEST_P(DestroyFromHooksTest, TheVictimGoesOnceTheHookReturnsAndNothingElseIsHurt) {
    const Case c = GetParam();
    LogCapture log;
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& object = SceneObject::Create("O", &parent);
    SceneObject& sibling = SceneObject::Create("S", &parent);
    sibling.AddComponent<Recorder>(journal);
    // On an active object these two hooks would run inside AddComponent, before the Recorder and
    // the references exist. The object is therefore made inactive first and activated once
    // everything is in place.
    const bool wakesOnActivation = c.When == Hook::Awake || c.When == Hook::OnEnable;
    if (wakesOnActivation)
        object.SetActive(false);
    auto& destroyer = object.AddComponent<Destroyer>(c.When, c.What, c.Throws, journal);
    object.AddComponent<Recorder>(journal);
    Ref<SceneObject> parentRef(parent), objectRef(object), siblingRef(sibling);
    Ref<Destroyer> destroyerRef(destroyer);

    if (wakesOnActivation)
        object.SetActive(true);
    engine.Step(ShortFrame);
    if (c.When == Hook::OnDisable)
        object.SetActive(false);
    // The second step also gives a destroy triggered by SetActive(false) a full frame to finish
    // before the results are read.
    engine.Step(ShortFrame);

    const std::vector<std::string> lines = journal.Take();
    // Shows that the chosen hook ran and got past its destroy exactly once. Without it, the checks
    // below could pass for a hook that never acted.
    ASSERT_EQ(CountOf(lines, "after destroy on O"), 1);
    const bool hitsItsOwnTree = c.What != Victim::ASibling;
    EXPECT_EQ(bool(destroyerRef), !hitsItsOwnTree);
    // The object outlives the loss of one component or of its sibling, but not its own destruction
    // or that of its parent.
    EXPECT_EQ(bool(objectRef), c.What == Victim::Itself || c.What == Victim::ASibling);
    EXPECT_EQ(bool(parentRef), c.What != Victim::ItsParent);
    EXPECT_EQ(bool(siblingRef), c.What == Victim::Itself || c.What == Victim::ItsObject);
    EXPECT_EQ(CountOf(lines, "Destroyer.OnDestroy"), hitsItsOwnTree ? 1 : 0);
    // Every OnEnable the other components got is paired with an OnDisable before they went.
    for (const std::string name : {"O", "S"})
        if (!(name == "O" ? objectRef : siblingRef)) {
            // The counts are compared with each other and not with 1, so a Recorder that went
            // before it was ever woken passes with 0 and 0.
            EXPECT_EQ(CountOf(lines, name + ".OnEnable"), CountOf(lines, name + ".OnDisable")) << name;
            EXPECT_EQ(CountOf(lines, name + ".Awake"), CountOf(lines, name + ".OnDestroy")) << name;
        }
    // A destroy of the hook's own tree waits for the hook to return; an unrelated object goes at once.
    EXPECT_EQ(CountOf(lines, hitsItsOwnTree ? "victim still there" : "victim gone"), 1);
    // The path 'P/O' is expected even when the hook has just destroyed the parent, so the message
    // has to be built while both objects still have their names. A case that does not throw must
    // log no error at all.
    if (c.Throws)
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string("Exception in ") + NameOf(c.When) + " of Destroyer on 'P/O': boom"));
    else
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryHookAndVictim, DestroyFromHooksTest, ::testing::ValuesIn(AllCases()), CaseName);

class DestroysItsObjectOnAwake : public Component {
public:
    // Registers no fields. The type only has to be known to the registry used by the second
    // fixture.
    static void Reflect(TypeBuilder<DestroysItsObjectOnAwake>&) {}

protected:
    void Awake() override { DestroyImmediate(&GetSceneObject()); }
};

// What AddComponent and Instantiate return stays usable when its own Awake destroys it: the destroy then happens at
// the end of the frame.
class DestroyWhileAddingTest : public ::testing::Test {
protected:
    DestroyWhileAddingTest() {
        // The registry is global, so types left by other tests are removed before these are
        // registered.
        TypeRegistry::Global().Clear();
        RegisterEngineTypes(TypeRegistry::Global());
        TypeRegistry::Global().Register<DestroysItsObjectOnAwake, Component>("DestroysItsObjectOnAwake");
    }
    ~DestroyWhileAddingTest() override {
        // Both scenes are emptied while the types are still registered. The engine is a member and
        // so is still alive in this body.
        engine.LiveScene().Clear();
        engine.PrefabStore().Clear();
        TypeRegistry::Global().Clear();
    }

    Engine engine;
};

TEST_F(DestroyWhileAddingTest, AddComponent) {
    SceneObject& object = SceneObject::Create("O");
    Ref<SceneObject> objectRef(object);
    auto& added = object.AddComponent<DestroysItsObjectOnAwake>();
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(&added.GetSceneObject(), &object);
    // Uses the returned reference after Awake has asked for the destruction, which must still be
    // valid until the step below ends the frame.
    added.SetEnabled(false);
    engine.Step(ShortFrame);
    EXPECT_FALSE(objectRef);
}

TEST_F(DestroyWhileAddingTest, InstantiateAnObjectOrAComponent) {
    // The template lives in the prefab store, where its Awake does not run. That is why it still
    // has its component at the end of the test.
    SceneObject& original = SceneObject::CreateIn(engine.PrefabStore(), "Template");
    const auto& component = original.AddComponent<DestroysItsObjectOnAwake>();
    SceneObject& copy = Instantiate(original);
    // Instantiating a component copies the whole object that holds it and returns the matching
    // component of the copy.
    auto& copiedComponent = Instantiate(component);
    Ref<SceneObject> copyRef(copy), secondRef(copiedComponent.GetSceneObject());
    ASSERT_TRUE(copyRef);
    ASSERT_TRUE(secondRef);
    EXPECT_EQ(copy.Name(), "Template");
    EXPECT_EQ(copiedComponent.GetSceneObject().Name(), "Template");
    engine.Step(ShortFrame);
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(original.GetComponent<DestroysItsObjectOnAwake>());
}

} // namespace
} // namespace engine
