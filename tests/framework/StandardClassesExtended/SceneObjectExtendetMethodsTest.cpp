/*
 * Checks the helpers that clone a template under a parent and those that detach and destroy
 * children. The fixture keeps the template in the prefab store and the parent in the live scene,
 * and gives them different layers and transforms, so that a value taken from the wrong side shows
 * up. The removal tests switch play mode on and off, since that decides whether an object dies at
 * once or at the end of the frame.
 */
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include "engine/reflection/EngineTypes.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class Tile : public engine::Component {
public:
    int Value = 0;
    // Registers Value by name; the clone tests expect its 3 to arrive in the copy.
    static void Reflect(engine::TypeBuilder<Tile>& type) { type.Field("Value", &Tile::Value); }
};

class SceneObjectExtendetMethodsTest : public ::testing::Test {
protected:
    SceneObjectExtendetMethodsTest() {
        // The registry is shared by the whole process, so it is emptied before the types are
        // registered and again in the destructor.
        engine::TypeRegistry::Global().Clear();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<Tile, engine::Component>("Tile");
        SceneObject::Create("Inner", &templateObject);
        templateObject.AddComponent<Tile>().Value = 3;
        templateObject.SetLayer(1);
        templateObject.GetTransform().SetLocalPosition({4, 5, 6});
        templateObject.GetTransform().SetLocalEulerAngles({0, 0, 30});
        templateObject.GetTransform().SetLocalScale({3, 3, 3});
        parent.SetLayer(7);
        // Offset, turned and scaled, so that local and world values differ and a clone that kept
        // its world placement could not end up with an identity local transform.
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
        parent.GetTransform().SetLocalScale({2, 2, 2});
    }
    ~SceneObjectExtendetMethodsTest() override {
        // Live objects go before the types that describe them.
        engine.LiveScene().Clear();
        engine::TypeRegistry::Global().Clear();
    }

    engine::Engine engine;
    SceneObject& templateObject = SceneObject::CreateIn(engine.PrefabStore(), "Template");
    SceneObject& parent = SceneObject::Create("Parent");
};

TEST_F(SceneObjectExtendetMethodsTest, AddChildResetsTheLocalTransformAndTakesTheParentsLayer) {
    // Both settings must give the same result: the reset of the local transform overrides whatever
    // worldPositionStays would have preserved.
    for (const bool worldPositionStays : {false, true}) {
        SCOPED_TRACE(worldPositionStays);
        SceneObject* clone = SceneObjectExtendetMethods::AddChild(&parent, &templateObject, worldPositionStays);
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, &templateObject);
        EXPECT_EQ(clone->Parent(), &parent);
        EXPECT_EQ(clone->GetTransform().LocalPosition(), Vector3::Zero());
        EXPECT_EQ(clone->GetTransform().LocalRotation(), Quaternion::Identity());
        EXPECT_EQ(clone->GetTransform().LocalScale(), Vector3::One());
        // With a zero local position the clone sits exactly on the parent's origin.
        EXPECT_EQ(clone->GetTransform().Position(), Vector3(10, 0, 0));
        EXPECT_EQ(clone->Layer(), 7);
        // Only the root of the clone takes the parent's layer 7; its child keeps the default 0.
        EXPECT_EQ(clone->Find("Inner")->Layer(), 0);
        EXPECT_EQ(clone->GetComponent<Tile>()->Value, 3);
        EXPECT_TRUE(clone->ActiveInHierarchy());
    }
    EXPECT_EQ(templateObject.GetTransform().LocalPosition(), Vector3(4, 5, 6));
}

TEST_F(SceneObjectExtendetMethodsTest, AddChildWithoutAParentLeavesTheCloneAtTheRootAsItWas) {
    SceneObject* clone = SceneObjectExtendetMethods::AddChild(nullptr, &templateObject);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), nullptr);
    // The copy belongs to the live scene although its template is in the prefab store.
    EXPECT_EQ(clone->GetScene(), &engine.LiveScene());
    // With no parent there is nothing to align to, so position (4, 5, 6) and layer 1 are both
    // kept.
    EXPECT_EQ(clone->GetTransform().LocalPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(clone->Layer(), 1);
    // A null template yields null and leaves the parent without a new child.
    EXPECT_EQ(SceneObjectExtendetMethods::AddChild(&parent, nullptr), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(SceneObjectExtendetMethodsTest, AddChildByComponentReturnsTheClonesComponent) {
    const Tile& original = *templateObject.GetComponent<Tile>();
    // The whole object that owns the component is cloned, and the matching component on the copy
    // is returned.
    Tile* clone = SceneObjectExtendetMethods::AddChildByComponent(&parent, &original);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &original);
    EXPECT_EQ(clone->Value, 3);
    EXPECT_EQ(clone->GetSceneObject().Parent(), &parent);
    EXPECT_EQ(clone->GetSceneObject().Layer(), 7);
    // Tile is spelled out because a template argument cannot be deduced from nullptr.
    EXPECT_EQ(SceneObjectExtendetMethods::AddChildByComponent<Tile>(&parent, nullptr), nullptr);
}

TEST_F(SceneObjectExtendetMethodsTest, RemoveAllChildEmptiesANodeInAndOutOfPlayMode) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        engine.SetPlaying(playing);
        // A Ref turns false once its object is destroyed, so the list can outlive the children and
        // report on them.
        std::vector<Ref<SceneObject>> children;
        for (const char* name : {"A", "B", "C"})
            children.emplace_back(&SceneObject::Create(name, &parent));
        SceneObjectExtendetMethods::RemoveAllChild(&parent);
        EXPECT_EQ(parent.ChildCount(), 0u);
        // In play mode the detached children live until the end of the frame.
        EXPECT_EQ(static_cast<bool>(children[0]), playing);
        engine.Step(0.01);
        for (const auto& child : children)
            EXPECT_FALSE(child);
    }
}

TEST_F(SceneObjectExtendetMethodsTest, DestroyAndRemoveAreImmediateOnlyOutsidePlayMode) {
    SceneObject& kept = SceneObject::Create("Kept", &parent);
    SceneObject& child = SceneObject::Create("Child", &parent);
    SceneObject& grandchild = SceneObject::Create("Grandchild", &kept);
    Ref<SceneObject> childRef(&child);

    // The grandchild is not a direct child of parent, so the call does nothing and kept still
    // holds it.
    SceneObjectExtendetMethods::Remove(&parent, &grandchild);
    EXPECT_EQ(kept.ChildCount(), 1u);
    SceneObjectExtendetMethods::Remove(&parent, &child);
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_TRUE(childRef);
    // In play mode the child is detached at once but stays alive until the next step completes.
    EXPECT_EQ(childRef->Parent(), nullptr);
    engine.Step(0.01);
    EXPECT_FALSE(childRef);

    // Outside play mode no frame is needed: the reference is empty right after the call.
    engine.SetPlaying(false);
    Ref<SceneObject> grandchildRef(&grandchild);
    SceneObjectExtendetMethods::Destroy(&grandchild);
    EXPECT_FALSE(grandchildRef);
    // Null arguments are ignored, and kept, the one remaining child, stays in place.
    SceneObjectExtendetMethods::Destroy(nullptr);
    SceneObjectExtendetMethods::Remove(nullptr, &kept);
    EXPECT_EQ(parent.ChildCount(), 1u);
}

} // namespace
} // namespace BrightloomLib
