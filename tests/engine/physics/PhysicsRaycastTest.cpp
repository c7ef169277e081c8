/*
 * Checks box raycasts against hand-computed distances, most of them along a ray that starts at z =
 * -10 and looks towards +z. Box builds an object with a collider inside the fixture's own engine,
 * and the static Physics queries then find it without being handed a scene. HitName turns a result
 * into an object name, so a wrong hit shows in the failure text as a name. Because the start is at
 * -10, an expected distance is the z of the box's front face plus 10.
 */
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

const Ray Forward({0, 0, -10}, {0, 0, 1});

class PhysicsRaycastTest : public ::testing::Test {
protected:
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                     SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.Size = size;
        return collider;
    }

    // A miss becomes "none", so one string comparison covers both outcomes and an empty optional
    // is not dereferenced.
    static std::string HitName(const std::optional<RaycastHit>& hit) {
        return hit ? hit->Collider->GetSceneObject().Name() : "none";
    }

    Engine engine;
};

// Near spans z 1 to 3 and Far z 3 to 7, so their front faces lie 11 and 13 from the start. Near is
// created second, so creation order cannot pass for distance order. Aside sits at x = 10, well off
// the ray.
TEST_F(PhysicsRaycastTest, TheNearestOfOverlappingBoxesIsHitAtItsFrontFace) {
    Box("Far", {0, 0, 5}, {4, 4, 4});
    Box("Near", {0.5f, 0, 2}, {2, 2, 2});
    Box("Aside", {10, 0, -5});

    const std::optional<RaycastHit> hit = Physics::Raycast(Forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(HitName(hit), "Near");
    EXPECT_FLOAT_EQ(hit->Distance, 11.f);
    EXPECT_EQ(hit->Point, Vector3(0, 0, 1));

    const std::vector<RaycastHit> all = Physics::RaycastAll(Forward);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Collider->GetSceneObject().Name(), "Near");
    EXPECT_EQ(all[1].Collider->GetSceneObject().Name(), "Far");
    EXPECT_FLOAT_EQ(all[1].Distance, 13.f);

    // The maximum distance is inclusive: 10.5 stops short of the face at 11, while exactly 11
    // still reaches it.
    EXPECT_EQ(HitName(Physics::Raycast(Forward, 10.5f)), "none");
    EXPECT_EQ(HitName(Physics::Raycast(Forward, 11.f)), "Near");
}

TEST_F(PhysicsRaycastTest, RotationScaleAndCentreShapeTheBox) {
    struct Case {
        const char* Name;
        Vector3 Euler;
        Vector3 Scale;
        Vector3 Center;
        Vector2 RayAt;
        float Distance;
    };
    // A 2 x 0.2 x 1 bar at the origin; Distance < 0 means a miss.
    const Case cases[] = {
        {"plain, along the bar", {}, {1, 1, 1}, {}, {0.9f, 0.05f}, 9.5f},
        {"plain, off the bar", {}, {1, 1, 1}, {}, {0.5f, 0.5f}, -1},
        {"turned 45 about z, on the diagonal", {0, 0, 45}, {1, 1, 1}, {}, {0.6f, 0.6f}, 9.5f},
        {"turned 45 about z, across it", {0, 0, 45}, {1, 1, 1}, {}, {0.6f, -0.6f}, -1},
        {"turned 90 about y, face on", {0, 90, 0}, {1, 1, 1}, {}, {0.4f, 0}, 9.f},
        {"turned 90 about y, beyond its depth", {0, 90, 0}, {1, 1, 1}, {}, {0.6f, 0}, -1},
        {"stretched in x", {}, {3, 1, 1}, {}, {2.9f, 0}, 9.5f},
        {"stretched in x, past the end", {}, {3, 1, 1}, {}, {3.1f, 0}, -1},
        {"flattened to zero depth", {}, {1, 1, 0}, {}, {0.5f, 0}, 10.f},
        {"centre moved with the scale", {}, {2, 1, 1}, {1, 0, 0}, {3.9f, 0}, 9.5f},
        {"mirrored", {}, {-1, 1, -2}, {}, {0.9f, 0}, 9.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BoxCollider& box = Box("Bar", {}, {2, 0.2f, 1});
        box.Center = c.Center;
        box.GetTransform().SetLocalEulerAngles(c.Euler);
        box.GetTransform().SetLocalScale(c.Scale);
        const std::optional<RaycastHit> hit = Physics::Raycast(Ray({c.RayAt.x, c.RayAt.y, -10}, {0, 0, 1}));
        if (c.Distance < 0) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->Distance, c.Distance, 1e-4f);
        }
        // Each bar must go before the next case, or its box would still be there to be hit in a
        // case that expects a miss.
        DestroyImmediate(&box.GetSceneObject());
    }
}

TEST_F(PhysicsRaycastTest, AParentsTransformCountsAndSlantedRaysMeasureAlongThemselves) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The position is a world position even under a parent, so the child sits at x = 5 and not at
    // 15. The parent's scale doubles its unit size, so it spans -1 to 1 in y and z.
    Box("Child", {5, 0, 0}, Vector3::One(), &parent);

    const Ray slanted({5, -10, -10}, {0, 1, 1});
    const std::optional<RaycastHit> hit = Physics::Raycast(slanted);
    ASSERT_TRUE(hit);
    // The ray climbs 9 in y and 9 in z to reach the edge at (-1, -1). The distance is the world
    // length of that path, 9 times the root of 2, although the direction passed in is not of unit
    // length.
    EXPECT_NEAR(hit->Distance, 9.f * std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(hit->Point.y, -1.f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, -1.f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, DisabledInactiveMaskedAndContainingBoxesAreNotHit) {
    BoxCollider& disabled = Box("Disabled", {0, 0, 1});
    disabled.SetEnabled(false);
    SceneObject& hiddenParent = SceneObject::Create("HiddenParent");
    Box("UnderInactive", {0, 0, 2}, Vector3::One(), &hiddenParent);
    hiddenParent.SetActive(false);
    BoxCollider& masked = Box("Masked", {0, 0, 3});
    masked.GetSceneObject().SetLayer(5);
    // This box encloses the ray's start, and a box that holds the start is not reported.
    Box("Around", {0, 0, -10}, {4, 4, 4});
    Box("Behind", {0, 0, -20});
    Box("Last", {0, 0, 4});

    EXPECT_EQ(HitName(Physics::Raycast(Forward, 100.f, ~(1 << 5))), "Last");
    EXPECT_EQ(HitName(Physics::Raycast(Forward, 100.f, 1 << 5)), "Masked");
    EXPECT_EQ(HitName(Physics::Raycast(Forward)), "Masked");

    disabled.SetEnabled(true);
    hiddenParent.SetActive(true);
    // Disabled, UnderInactive, Masked and Last now count; Around and Behind still do not.
    EXPECT_EQ(Physics::RaycastAll(Forward).size(), 4u);
    DestroyImmediate(&disabled);
    EXPECT_EQ(HitName(Physics::Raycast(Forward)), "UnderInactive");
    // A zero direction gives no hit and raises no error.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, Vector3::Zero())));
}

} // namespace
} // namespace engine
