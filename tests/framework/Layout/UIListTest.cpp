/*
 * Checks how UIList places child objects by the sizes of their box colliders: edge to edge along
 * one axis, with the first child centred on the origin. Entry builds the children under a shared
 * list object, the tests add the UIList to it, and At reads the resulting local positions. A
 * layout pass runs in a frame, or at once when OnReposition is called after the component has
 * started.
 */
#include "framework/Layout/UIList.h"

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

class UIListTest : public ::testing::Test {
protected:
    engine::SceneObject& Entry(const std::string& name, engine::Vector2 size, bool collider = true) {
        engine::SceneObject& entry = engine::SceneObject::Create(name, list);
        // Without a collider the child has no size to lay out and keeps its place, as bare does.
        if (collider)
            entry.AddComponent<engine::BoxCollider>().Size = {size.x, size.y, 1};
        entry.GetTransform().SetLocalPosition({0, 0, 3});
        return entry;
    }
    engine::Vector3 At(const engine::SceneObject& entry) const { return entry.GetTransform().LocalPosition(); }

    engine::Engine engine;
    engine::SceneObject* list = &engine::SceneObject::Create("List");
};

TEST_F(UIListTest, StacksChildrenEdgeToEdgeFromTheFirstCentredOnTheOrigin) {
    UIList& layout = list->AddComponent<UIList>();
    engine::SceneObject& a = Entry("a", {40, 100});
    engine::SceneObject& b = Entry("b", {80, 60});
    engine::SceneObject& bare = Entry("bare", {0, 0}, false);
    engine::SceneObject& c = Entry("c", {20, 30});
    engine.RunFrames(1);
    EXPECT_EQ(At(a), engine::Vector3(20, 0, 3));
    // Each step is half the previous size plus half the next: 50 + 30 puts b at -80, and 30 + 15
    // more puts c at -125. Across the list, x is half the child's own width, so the left edges
    // line up.
    EXPECT_EQ(At(b), engine::Vector3(40, -80, 3));
    EXPECT_EQ(At(bare), engine::Vector3(0, 0, 3)) << "no collider, no place";
    EXPECT_EQ(At(c), engine::Vector3(10, -125, 3));

    layout.arrangement = UIList::Arrangement::Horizontal;
    layout.OnReposition();
    EXPECT_EQ(At(a), engine::Vector3(0, -50, 3));
    EXPECT_EQ(At(b), engine::Vector3(60, -30, 3));
    EXPECT_EQ(At(c), engine::Vector3(110, -15, 3));
}

TEST_F(UIListTest, SortsByNameAndSkipsHiddenChildren) {
    engine::SceneObject& zeta = Entry("Zeta", {10, 10});
    engine::SceneObject& alpha = Entry("alpha", {10, 20});
    engine::SceneObject& hidden = Entry("Beta", {10, 40});
    hidden.SetActive(false);
    UIList& layout = list->AddComponent<UIList>();
    layout.sorted = true;
    engine.RunFrames(1);
    EXPECT_EQ(At(alpha).y, 0.f) << "letters first, whatever their case";
    EXPECT_EQ(At(zeta).y, -15.f);
    EXPECT_EQ(At(hidden).y, 0.f);

    layout.hideInactive = false;
    layout.Reposition = true;
    engine.RunFrames(1);
    // With Beta counted, the order is alpha, Beta, Zeta: -(10 + 20) = -30, then -30 - 20 - 5 =
    // -55.
    EXPECT_EQ(At(hidden).y, -30.f);
    EXPECT_EQ(At(zeta).y, -55.f);
}

TEST_F(UIListTest, BeforeItsStartARepositionWaitsForIt) {
    list->SetActive(false);
    UIList& layout = list->AddComponent<UIList>();
    engine::SceneObject& a = Entry("a", {40, 100});
    engine::SceneObject& b = Entry("b", {40, 100});
    // The call leaves the request in the flag and moves nothing until the first frame.
    layout.OnReposition();
    EXPECT_TRUE(layout.Reposition);
    EXPECT_EQ(At(b).y, 0.f);
    list->SetActive(true);
    engine.RunFrames(1);
    EXPECT_FALSE(layout.Reposition);
    EXPECT_EQ(At(a).y, 0.f);
    EXPECT_EQ(At(b).y, -100.f);
}

} // namespace
} // namespace BrightloomLib
