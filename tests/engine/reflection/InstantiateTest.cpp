/*
 * Checks what a copy made by Instantiate shares with its template and what it gets for itself. The
 * fixture builds a small tree plus one object outside it; the tests change the template, copy it
 * and compare the two. Fields are found through the global registry that ReflectionFixture fills,
 * so a component type has to be registered there to be copied. Waking order is read from the lines
 * that HookRecorder collects.
 */
#include "engine/scene/Instantiate.h"

#include "engine/reflection/ReflectionError.h"
#include "tests/engine/reflection/ReflectionFixture.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class InstantiateTest : public ReflectionFixture {
protected:
    // Template (AllKinds, Marker) with children A (Marker) and B; Outside (Marker) is not part of it.
    InstantiateTest() {
        SceneObject& a = SceneObject::Create("A", &original);
        SceneObject::Create("B", &original);
        innerMarker = &a.AddComponent<Marker>();
        kinds = &original.AddComponent<AllKinds>();
        rootMarker = &original.AddComponent<Marker>();
        outsideMarker = &outside.AddComponent<Marker>();
    }

    // These initialisers run after the base class has set up the engine and the registry and
    // before the constructor body, which attaches children to them.
    SceneObject& original = SceneObject::Create("Template");
    SceneObject& outside = SceneObject::Create("Outside");
    AllKinds* kinds = nullptr;
    Marker* rootMarker = nullptr;
    Marker* innerMarker = nullptr;
    Marker* outsideMarker = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheTemplatePointIntoTheCopyAndOthersAreKept) {
    SceneObject& a = *original.Find("A");
    SceneObject& b = *original.Find("B");
    kinds->Target = &a;
    kinds->Anchor = &b.GetTransform();
    kinds->Partner = innerMarker;
    // The list mixes an object of the template, a foreign one and a null, so one copy shows all
    // three outcomes: redirected, kept, and left null in its place.
    kinds->Targets = {&original, &outside, nullptr};
    kinds->Partners = {outsideMarker, rootMarker};

    SceneObject& copy = Instantiate(original);
    auto& copied = *copy.GetComponent<AllKinds>();
    SceneObject* copyA = copy.Find("A");
    ASSERT_NE(copyA, nullptr);
    EXPECT_NE(copyA, &a);
    EXPECT_EQ(copied.Target.Get(), copyA);
    EXPECT_EQ(copied.Anchor.Get(), &copy.Find("B")->GetTransform());
    EXPECT_EQ(copied.Partner.Get(), copyA->GetComponent<Marker>());
    EXPECT_EQ(copied.Targets, (std::vector<Ref<SceneObject>>{&copy, &outside, nullptr}));
    EXPECT_EQ(copied.Partners, (std::vector<Ref<Marker>>{outsideMarker, copy.GetComponent<Marker>()}));
    // The template itself is untouched.
    EXPECT_EQ(kinds->Target.Get(), &a);
    EXPECT_EQ(kinds->Partners[1].Get(), rootMarker);
}

TEST_F(InstantiateTest, CopiesSettingsFlagsAndTransformsButNotPrivateState) {
    original.SetLayer(5);
    original.Find("B")->SetActive(false);
    innerMarker->SetEnabled(false);
    original.GetTransform().SetLocalPosition({1, 2, 3});
    original.GetTransform().SetLocalEulerAngles({0, 0, 90});
    original.GetTransform().SetLocalScale({2, 2, 2});
    kinds->Title = "copied";
    kinds->Form = Shape::Star;
    kinds->Slots[2] = nullptr;
    kinds->Numbers = {4, 5};
    // Hits are stored in _hits, which is registered as a lookup and not as a field. The copy
    // therefore starts at 0 although the template holds 7.
    kinds->SetHits(7);

    SceneObject& copy = Instantiate(original);
    EXPECT_EQ(copy.Name(), "Template");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_FALSE(copy.Find("B")->ActiveSelf());
    EXPECT_FALSE(copy.Find("A")->GetComponent<Marker>()->Enabled());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().LocalRotation(), original.GetTransform().LocalRotation());
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(2, 2, 2));
    const auto& copied = *copy.GetComponent<AllKinds>();
    EXPECT_EQ(copied.Title, "copied");
    EXPECT_EQ(copied.Form, Shape::Star);
    EXPECT_EQ(copied.Numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(copied.Hits(), 0);
    // The two are AllKinds and Marker, so nothing was added twice and the transform is not counted
    // as a component.
    EXPECT_EQ(copy.ComponentCount(), 2u);
}

TEST_F(InstantiateTest, APrefabStoreTemplateWakesOnlyAsALiveCopyWithItsSettingsInPlace) {
    SceneObject& prefab = SceneObject::CreateIn(engine.PrefabStore(), "Banner");
    SceneObject::Create("Inner", &prefab).AddComponent<HookRecorder>().Tag = "inner";
    prefab.AddComponent<HookRecorder>().Tag = "root";
    // Objects in the prefab store do not wake, so adding components there must leave no lines.
    EXPECT_EQ(HookRecorder::Lines, Lines{});

    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    SceneObject& copy = Instantiate(prefab, &parent);
    // The tags already appear in the Awake lines, so fields are copied before a component wakes.
    // The root wakes and is enabled before its child.
    EXPECT_EQ(HookRecorder::Lines,
              (Lines{"Banner.Awake root", "Banner.OnEnable", "Inner.Awake inner", "Inner.OnEnable"}));
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_FALSE(prefab.ActiveInHierarchy());

    HookRecorder::Lines.clear();
    // The copy takes over the template's inactive flag, so it lands in the live scene as a root
    // without running a hook.
    prefab.SetActive(false);
    SceneObject& sleeping = Instantiate(prefab);
    EXPECT_EQ(sleeping.GetScene(), &engine.LiveScene());
    EXPECT_EQ(sleeping.Parent(), nullptr);
    EXPECT_EQ(HookRecorder::Lines, Lines{});
}

TEST_F(InstantiateTest, WorldPositionStaysKeepsTheTemplatesWorldPose) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetLocalPosition({5, 0, 0});
    SceneObject& a = *original.Find("A");
    original.GetTransform().SetLocalPosition({1, 1, 0});
    a.GetTransform().SetLocalPosition({0, 2, 0});

    SceneObject& kept = Instantiate(a, &holder, true);
    // The template's world position is (1, 1, 0) + (0, 2, 0) = (1, 3, 0), and the copy keeps it
    // under a holder at x = 5.
    EXPECT_EQ(kept.GetTransform().Position(), Vector3(1, 3, 0));
    SceneObject& local = Instantiate(a, &holder, false);
    // Here the local position (0, 2, 0) is kept instead, so the holder's offset moves the copy to
    // (5, 2, 0).
    EXPECT_EQ(local.GetTransform().Position(), Vector3(5, 2, 0));
}

TEST_F(InstantiateTest, TheComponentOverloadReturnsTheCopysCounterpart) {
    // The object now has two Markers. A lookup by type alone would return the first, so the test
    // shows that the counterpart is matched by its place among them.
    Marker& second = original.AddComponent<Marker>();
    second.Value = 2;
    Marker& copied = Instantiate(second);
    EXPECT_NE(&copied, &second);
    EXPECT_EQ(copied.Value, 2);
    EXPECT_EQ(copied.GetSceneObject().GetComponents<Marker>().at(1), &copied);
}

TEST_F(InstantiateTest, AnUnregisteredComponentFailsBeforeAnythingIsMade) {
    struct Unregistered : Component {};
    original.Find("B")->AddComponent<Unregistered>();
    // Counted after the setup, so a difference at the end can only come from the failed copy.
    // Equal counts mean the whole tree is checked before the first object is created, not cleaned
    // up halfway.
    const std::size_t live = ObjectTable::LiveCount();
    const std::size_t roots = engine.LiveScene().RootCount();
    try {
        Instantiate(original);
        ADD_FAILURE() << "copied";
    } catch (const ReflectionError& error) {
        EXPECT_STREQ(error.what(), "cannot instantiate 'Template/B': component Unregistered is not registered");
    }
    EXPECT_EQ(ObjectTable::LiveCount(), live);
    EXPECT_EQ(engine.LiveScene().RootCount(), roots);
}

} // namespace
} // namespace engine::testing
