/*
 * Checks how local and world placement relate through a parent that is moved, turned and scaled,
 * and how objects are found and ordered in the tree. The fixture sets up one parent and child
 * whose numbers can be worked out by hand, and the tests read world values, change one side and
 * read the other.
 */
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares each axis within 1e-4, since a 90 degree turn in floats does not give exact zeros.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() : parent(SceneObject::Create("Parent")), child(SceneObject::Create("Child", &parent)) {
        parent.GetTransform().SetLocalPosition({10, 20, 0});
        parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        parent.GetTransform().SetLocalScale({2, 2, 1});
        child.GetTransform().SetLocalPosition({1, 0, 0});
    }
    // Declared first, so it exists before the constructor's initialisers create the two objects.
    Engine engine;
    SceneObject& parent;
    SceneObject& child;
};

TEST_F(TransformTest, WorldValuesComposeScaleRotationAndTranslation) {
    // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 22, 0).
    ExpectNear(child.GetTransform().Position(), {10, 22, 0});
    ExpectNear(parent.GetTransform().TransformPoint({0, 1, 0}), {8, 20, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({8, 20, 0}), {0, 1, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldPositionOfItsChildren) {
    // This read comes before the move on purpose: a world position cached here must not be
    // returned after it.
    ExpectNear(child.GetTransform().Position(), {10, 22, 0});
    parent.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position(), {0, 2, 0});
    child.GetTransform().SetPosition({5, 5, 0});
    // Undoing the parent in reverse: (5, 5, 0) turned back by 90 degrees is (5, -5, 0), and halved
    // it is (2.5, -2.5, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {2.5f, -2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    SceneObject& other = SceneObject::Create("Other");
    other.GetTransform().SetLocalPosition({-5, 0, 0});

    // With true the world placement stays and the local values change: x becomes 10 - (-5) = 15,
    // and the old parent's scale of 2 moves into the child.
    child.SetParent(&other, true);
    ExpectNear(child.GetTransform().Position(), {10, 22, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {15, 22, 0});
    ExpectNear(child.GetTransform().LocalScale(), {2, 2, 1});

    // With false the local values stay as they are, so the world placement changes.
    child.SetParent(&parent, false);
    ExpectNear(child.GetTransform().LocalPosition(), {15, 22, 0});
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    LogCapture log;
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own descendant"));
}

TEST(SceneObject, FindPathSiblingsAndComponentSearch) {
    struct Base : Component {};
    struct Derived : Base {};
    Engine engine;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = SceneObject::Create("A", &root);
    SceneObject& b = SceneObject::Create("B", &root);
    SceneObject& leaf = SceneObject::Create("Leaf", &b);
    auto& derived = leaf.AddComponent<Derived>();

    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(engine.LiveScene().Find("Root/B/Leaf"), &leaf);
    EXPECT_EQ(leaf.Path(), "Root/B/Leaf");

    b.SetSiblingIndex(0);
    EXPECT_EQ(&root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1u);

    EXPECT_EQ(root.GetComponentInChildren<Base>(), &derived);
    EXPECT_EQ(leaf.GetComponentInParent<Derived>(), &derived);
    b.SetActive(false);
    // The search skips the inactive branch under B unless the argument asks for inactive objects
    // too.
    EXPECT_EQ(root.GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &derived);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true).size(), 1u);
    EXPECT_EQ(root.GetComponent<Base>(), nullptr);
}

} // namespace
} // namespace engine
