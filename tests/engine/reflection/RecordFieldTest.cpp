/*
 * Follows nested records, that is structs held inside component fields, through loading, dumping,
 * copying and writing by name. Most tests start from CargoScene, loaded into the live scene by
 * Load, where a Cargo holds Shipments that in turn hold Attachments. References sit at two depths,
 * inside a list within a list and in a single record, so each operation has to reach down to both.
 */
#include "engine/reflection/ReflectionError.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/SceneDump.h"
#include "engine/serialization/SceneLoader.h"
#include "tests/engine/reflection/ReflectionFixture.h"
#include "tests/engine/serialization/SceneFileSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// A list of records holding a list of records; the references point forward, into the cargo's own tree.
constexpr const char* CargoScene = R"({"objects": [{"name": "Hold", "components": [{"type": "Cargo", "fields": {
  "Shipments": [
    {"Picture": "art/crate", "Form": "Star", "Parts": [
      {"Partner": "Hold/Tag", "Label": "left", "Flags": [true, false, true]},
      {"Label": "right"}]},
    {}],
  "Main": {"Partner": "Hold/Tag#Marker"}}}],
  "children": [{"name": "Tag", "components": [{"type": "Marker", "fields": {"Value": 3}}]}]}]})";

class RecordFieldTest : public ReflectionFixture {
protected:
    // A function that returns a value cannot use ASSERT_TRUE, so a failed load is reported here,
    // and at(0) then throws if there is no root instead of reading past the end.
    SceneObject& Load(const char* text) {
        const SceneLoadResult result = loader.LoadText("cargo", text, engine.LiveScene());
        EXPECT_TRUE(result.Ok()) << result.Error;
        return *result.Roots.at(0).Get();
    }

    MemorySceneSource source;
    FakeAssetResolver assets;
    // Must stay below source and assets: members are built in declaration order, and the loader is
    // given both.
    SceneLoader loader{source, &assets};
};

TEST_F(RecordFieldTest, SceneFilesFillNestedRecordsAndLeaveOutFieldsAtTheirDefaults) {
    SceneObject& hold = Load(CargoScene);
    const Cargo& cargo = *hold.GetComponent<Cargo>();
    const Marker* tag = hold.Find("Tag")->GetComponent<Marker>();
    ASSERT_EQ(cargo.Shipments.size(), 2u);
    const Shipment& first = cargo.Shipments[0];
    EXPECT_EQ(first.Picture->Path, "art/crate");
    EXPECT_EQ(first.Form, Shape::Star);
    ASSERT_EQ(first.Parts.size(), 2u);
    // The file writes this reference as "Hold/Tag" and the one in Main as "Hold/Tag#Marker"; both
    // lead to the same Marker, which is defined later in the file.
    EXPECT_EQ(first.Parts[0].Partner.Get(), tag);
    EXPECT_EQ(first.Parts[0].Flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(first.Parts[1].Label, "right");
    EXPECT_EQ(first.Parts[1].Partner.Get(), nullptr);
    // The second shipment is written as {}, so it must exist with its default values and not be
    // dropped.
    EXPECT_TRUE(cargo.Shipments[1].Parts.empty());
    EXPECT_EQ(cargo.Shipments[1].Form, Shape::Circle);
    EXPECT_EQ(cargo.Main.Partner.Get(), tag);
    EXPECT_EQ(cargo.Main.Label, "part");
}

TEST_F(RecordFieldTest, ADumpLoadsBackToTheSameRecords) {
    SceneObject& hold = Load(CargoScene);
    const std::string dump = SceneDump::Write(hold, &assets);
    Scene other("Other", false);
    const SceneLoadResult again = loader.LoadText("dump", dump, other);
    ASSERT_TRUE(again.Ok()) << again.Error << "\n" << dump;
    // Comparing the second dump with the first covers each written value without listing them,
    // since a value lost or altered on loading would change the text.
    EXPECT_EQ(SceneDump::Write(*again.Roots.at(0).Get(), &assets), dump);
    EXPECT_NE(dump.find("\"Flags\": [\n"), std::string::npos) << dump;
}

TEST_F(RecordFieldTest, ACopyPointsItsRecordsAtItsOwnObjects) {
    SceneObject& hold = Load(CargoScene);
    SceneObject& copy = Instantiate(hold);
    const Marker* copiedTag = copy.Find("Tag")->GetComponent<Marker>();
    const Cargo& cargo = *copy.GetComponent<Cargo>();
    EXPECT_EQ(cargo.Shipments.at(0).Parts.at(0).Partner.Get(), copiedTag);
    EXPECT_EQ(cargo.Main.Partner.Get(), copiedTag);
    // Assets are shared, so the picture is the same object in both, unlike the Marker references,
    // which move to the copy.
    EXPECT_EQ(cargo.Shipments.at(0).Picture.Get(), hold.GetComponent<Cargo>()->Shipments.at(0).Picture.Get());
}

TEST_F(RecordFieldTest, ByNameWritesTakeWholeRecordsOrNothing) {
    SceneObject& hold = Load(CargoScene);
    Cargo& cargo = *hold.GetComponent<Cargo>();
    FieldValue main = registry.GetField(cargo, "Main");
    auto& record = *main.TryGet<FieldRecord>();
    // Names and Values run in parallel and in the order of Attachment::Reflect, which is why index
    // 1 below is the label.
    EXPECT_EQ(record.Names, (std::vector<std::string>{"Partner", "Label", "Flags"}));
    *record.Values.at(1).TryGet<std::string>() = "renamed";
    registry.SetField(cargo, "Main", main);
    EXPECT_EQ(cargo.Main.Label, "renamed");

    // The first entry is valid on its own, so the unchanged label below shows that a record is
    // checked as a whole before a part of it is written. The second record has a known name but a
    // number where text belongs.
    const FieldRecord unknown{{"Label", "Nope"}, {FieldValue("x"), FieldValue(true)}};
    const FieldRecord misfit{{"Label"}, {FieldValue(5)}};
    for (const FieldRecord& bad : {unknown, misfit}) {
        EXPECT_THROW(registry.SetField(cargo, "Main", bad), FieldTypeMismatch);
        EXPECT_EQ(cargo.Main.Label, "renamed");
    }
}

TEST_F(RecordFieldTest, AFileNamingAFieldTheRecordLacksFailsNamingWhere) {
    // The misspelt "Lable" is deliberate. The error must give the source name, then the path with
    // list indexes down to the field, then the record type.
    const SceneLoadResult result =
        loader.LoadText("bad", R"({"objects": [{"name": "Hold", "components": [{"type": "Cargo", "fields": {
        "Shipments": [{"Parts": [{"Lable": "x"}]}]}}]}]})",
                        engine.LiveScene());
    EXPECT_EQ(result.Error, "bad: /objects/0/components/0/fields/Shipments/0/Parts/0/Lable: unknown field \"Lable\" of "
                            "Attachment");
}

} // namespace
} // namespace engine::testing
