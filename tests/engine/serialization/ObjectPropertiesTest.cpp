#include "engine/serialization/ObjectProperties.h"

#include "engine/scene/Instantiate.h"
#include "engine/serialization/SceneDump.h"
#include "engine/serialization/SceneLoader.h"
#include "tests/engine/reflection/ReflectionFixture.h"
#include "tests/engine/serialization/SceneFileSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace engine::testing {
namespace {

using ObjectPropertiesTest = ReflectionFixture;

// A value other than the default for every property; a property added without one fails here first.
const std::map<std::string_view, FieldValue> Samples = {
    {"name", FieldValue("Sheet")},
    {"layer", FieldValue(std::int64_t{7})},
    {"active", FieldValue(false)},
    {"position", FieldValue(Vector3(1, -2, 3.5f))},
    {"rotation", FieldValue(Quaternion::Euler(0, 0, 30))},
    {"scale", FieldValue(Vector3(2, 0.5f, 1))},
};

// The loader, the dump and Instantiate all go through the one description, so each property must survive both a
// file round trip and a clone, and a dump must leave out exactly the values a new object has anyway.
TEST_F(ObjectPropertiesTest, EveryPropertySurvivesADumpAndLoadAndAClone) {
    SceneObject& original = SceneObject::Create("Original");
    for (const ObjectProperty& property : ObjectProperties()) {
        SCOPED_TRACE(std::string(property.Key));
        ASSERT_TRUE(Samples.contains(property.Key));
        ASSERT_TRUE(property.Set(original, Samples.at(property.Key)));
        if (property.Default) {
            EXPECT_NE(property.Get(original), *property.Default);
        }
    }
    MemorySceneSource source;
    SceneLoader loader(source);
    Scene loaded("Loaded", false);
    const SceneLoadResult result = loader.LoadText("dump", SceneDump::Write(original), loaded);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const SceneObject& clone = Instantiate(original);
    for (const ObjectProperty& property : ObjectProperties()) {
        SCOPED_TRACE(std::string(property.Key));
        const FieldValue expected = property.Get(original);
        EXPECT_EQ(property.Get(clone), expected);
        // The file holds rotations as Euler angles rounded to 1e-4 degrees.
        if (const Quaternion* rotation = expected.TryGet<Quaternion>()) {
            EXPECT_LT(Quaternion::Angle(*property.Get(*result.Roots.at(0)).TryGet<Quaternion>(), *rotation), 1e-3f);
        } else {
            EXPECT_EQ(property.Get(*result.Roots.at(0)), expected);
        }
    }

    EXPECT_EQ(SceneDump::Write(SceneObject::Create("Plain")),
              "{\n  \"objects\": [\n    {\n      \"name\": \"Plain\"\n    }\n  ]\n}\n");
}

} // namespace
} // namespace engine::testing
