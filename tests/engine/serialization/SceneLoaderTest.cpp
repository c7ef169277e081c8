/*
 * Loads scenes written as JSON text held in memory and checks the objects, the errors and the
 * lifecycle hooks that come out. The fixture gives one loader a table of files and a fake asset
 * resolver; a test loads by path or from inline text, then reads the roots or the error in the
 * result. Targets vary: the live scene, a separate scene, a parent object or the prefab store. One
 * test sends a loaded tree through SceneDump and back, to show that the writer and the loader
 * agree on the format. The failure tests also count roots, live objects and log messages, because
 * a refused file must leave nothing behind.
 */
#include "engine/serialization/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/SceneDump.h"
#include "tests/engine/reflection/ReflectionFixture.h"
#include "tests/engine/serialization/SceneFileSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// References point forward and backward, into an included prefab, and at a second component of a type.
constexpr const char* MainScene = R"({
  "objects": [
    {
      "name": "Board", "layer": 3, "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
      "components": [
        {"type": "AllKinds", "fields": {
          "Flag": true, "Small": -3, "Count": 7, "Big": 1099511627776, "Speed": 0.5, "Precise": 0.1,
          "Title": "sheet", "Form": "Square", "Offset": [1, 2], "Position": [1, 2, 3], "Weights": [1, 2, 3, 4],
          "Turn": [0, 0, 45], "Tint": "FF800080", "Area": [0, 0, 10, 20], "Delay": "00:00:01.5000000",
          "Target": "Board/Sheet", "Anchor": "Palette", "Partner": "Board/Sheet#Marker[1]",
          "Picture": "art/board", "Numbers": [1, 2, 3], "Forms": ["Star", 0],
          "Targets": ["Palette", null, "Board"], "Partners": ["Board/Sheet", "Palette/Card#DerivedMarker"],
          "Sprites": ["sprites/a", null], "Slots": [null, "sprites/b", null]
        }}
      ],
      "children": [
        {"name": "Sheet", "active": false, "components": [
          {"type": "Marker", "fields": {"Value": 1}},
          {"type": "Marker", "enabled": false, "fields": {"Value": 2}}
        ]}
      ]
    },
    {
      "name": "Palette",
      "components": [{"type": "HookRecorder", "fields": {"Tag": "palette", "Peer": "Palette/Card"}}],
      "children": [
        {"prefab": "prefabs/Card", "name": "Card", "position": [0, 5, 0],
         "overrides": {"Marker": {"Value": 9}, "HookRecorder": {"Peer": "Board"}}}
      ]
    }
  ]
})";

// The root is called CardRoot in its own file, while the main scene includes it under the name
// Card. The path "CardRoot/Face" therefore has to be resolved against the prefab's own names,
// before or apart from that renaming.
constexpr const char* CardPrefab = R"({
  "objects": [
    {"name": "CardRoot", "components": [
      {"type": "DerivedMarker", "fields": {"Value": 4, "Extra": "card"}},
      {"type": "HookRecorder", "fields": {"Tag": "card", "Peer": "CardRoot/Face"}}
    ], "children": [{"name": "Face"}]}
  ]
})";

// Holds the in-memory files, the fake assets and the loader under test, built anew for a test by
// GoogleTest, so files that one test adds are not seen by another.
class SceneLoaderTest : public ReflectionFixture {
protected:
    // The body runs after the loader member has been built, so the loader has to look a path up
    // when asked to load it. Tests rely on the same thing when they add prefabs to the table
    // later.
    SceneLoaderTest() {
        source.Files["scenes/main"] = MainScene;
        source.Files["prefabs/Card"] = CardPrefab;
    }

    // Unwraps the references for SceneDump::Write and keeps their order, which becomes the order
    // of "objects" in the dump. The pointers own nothing, so use them only while the loaded
    // objects exist.
    std::vector<const SceneObject*> RootsOf(const SceneLoadResult& result) {
        std::vector<const SceneObject*> roots;
        for (const Ref<SceneObject>& root : result.Roots)
            roots.push_back(root.Get());
        return roots;
    }

    // Members are initialised in the order they are declared. The source and the assets must stay
    // above the loader, whose initialiser uses both.
    MemorySceneSource source;
    FakeAssetResolver assets;
    SceneLoader loader{source, &assets};
};

// One load of the main scene is checked field by field, so a new kind of value needs an entry in
// the scene text and an expectation here. Most comparisons of references use addresses, which
// proves that they reach the very objects of this load and not equal copies.
TEST_F(SceneLoaderTest, LoadsObjectsComponentsAndEveryKindOfValue) {
    const SceneLoadResult result = loader.LoadInto("scenes/main", engine.LiveScene());
    ASSERT_TRUE(result.Ok()) << result.Error;
    // An assertion, not an expectation, because the next lines index both roots.
    ASSERT_EQ(result.Roots.size(), 2u);
    SceneObject& board = *result.Roots[0];
    SceneObject& palette = *result.Roots[1];
    SceneObject& sheet = *board.Find("Sheet");
    SceneObject& card = *palette.Find("Card");
    EXPECT_EQ(board.Layer(), 3);
    EXPECT_EQ(board.GetTransform().LocalPosition(), Vector3(1, 2, 0));
    // The three numbers in the file are Euler angles, which the loader turns into a quaternion.
    EXPECT_EQ(board.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(board.GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_FALSE(sheet.ActiveSelf());
    // The position comes from the entry in the main scene that includes the prefab; the prefab
    // itself gives none.
    EXPECT_EQ(card.GetTransform().LocalPosition(), Vector3(0, 5, 0));

    const auto& kinds = *board.GetComponent<AllKinds>();
    // The markers come in file order, Value 1 and then Value 2. An index in a reference counts
    // from zero, so "#Marker[1]" means the second one.
    const auto markers = sheet.GetComponents<Marker>();
    EXPECT_TRUE(kinds.Flag);
    EXPECT_EQ(kinds.Small, -3);
    // 1099511627776 is 2 to the power of 40, too large for 32 bits, so a loader that went through
    // a 32-bit integer would fail here.
    EXPECT_EQ(kinds.Big, std::int64_t{1} << 40);
    EXPECT_EQ(kinds.Speed, 0.5f);
    // 0.1 has no exact binary form, so this equality holds only if the number stays a double all
    // the way. The 0.5 above is exact in both float and double.
    EXPECT_EQ(kinds.Precise, 0.1);
    EXPECT_EQ(kinds.Form, Shape::Square);
    EXPECT_EQ(kinds.Turn, Quaternion::Euler(0, 0, 45));
    // The text is read as pairs of hex digits: FF is 255, 80 is 128, 00 is 0 and 80 is 128, in the
    // order in which Color32 takes them.
    EXPECT_EQ(kinds.Tint, Color(Color32{255, 128, 0, 128}));
    EXPECT_EQ(kinds.Area, Rect(0, 0, 10, 20));
    EXPECT_EQ(kinds.Delay, TimeSpan::FromMilliseconds(1500));
    // Sheet stands later in the file than the component that refers to it, so references can only
    // be bound once the objects they name are there.
    EXPECT_EQ(kinds.Target.Get(), &sheet);
    // The path names just an object, and the field receives that object's transform.
    EXPECT_EQ(kinds.Anchor.Get(), &palette.GetTransform());
    EXPECT_EQ(kinds.Partner.Get(), markers.at(1));
    EXPECT_EQ(static_cast<FakeAsset*>(kinds.Picture.Get())->Path, "art/board");
    // An enum value may be given by name or by number; the 0 in the file becomes Circle.
    EXPECT_EQ(kinds.Forms, (std::vector<Shape>{Shape::Star, Shape::Circle}));
    // A null in a list keeps its place as an empty reference, so the positions of the elements
    // after it do not shift.
    EXPECT_EQ(kinds.Targets, (std::vector<Ref<SceneObject>>{&palette, nullptr, &board}));
    // Without a "#" part the first component that fits the field is taken, here markers.at(0).
    // With "#DerivedMarker" the named type is looked up, and a derived component is accepted where
    // the list holds Marker.
    EXPECT_EQ(kinds.Partners, (std::vector<Ref<Marker>>{markers.at(0), card.GetComponent<DerivedMarker>()}));
    EXPECT_EQ(kinds.Slots[1]->Path, "sprites/b");
    EXPECT_FALSE(markers.at(1)->Enabled());

    // The prefab's own references resolve in the prefab; overrides in the including file.
    EXPECT_EQ(card.GetComponent<DerivedMarker>()->Value, 9);
    // The override is keyed by "Marker" yet reaches the DerivedMarker, so a key also matches a
    // derived component. It names only Value, so Extra keeps what the prefab gave it.
    EXPECT_EQ(card.GetComponent<DerivedMarker>()->Extra, "card");
    EXPECT_EQ(card.GetComponent<HookRecorder>()->Peer.Get(), &board);
    // Seen from the main scene the path uses the new name, "Palette/Card", and not CardRoot.
    EXPECT_EQ(palette.GetComponent<HookRecorder>()->Peer.Get(), &card);
    // Hooks run once everything is in place, parents first.
    EXPECT_EQ(HookRecorder::Lines,
              (Lines{"Palette.Awake palette", "Palette.OnEnable", "Card.Awake card", "Card.OnEnable"}));
}

// Only Count is given, so the other values must be those of a freshly made object and component. A
// loader that wrote zeros or empty strings for absent keys would fail on the scale, the title and
// the tint.
TEST_F(SceneLoaderTest, OmittedValuesKeepTheirDefaults) {
    const auto result = loader.LoadText("inline", R"({"objects": [{"name": "Plain", "components": [
        {"type": "AllKinds", "fields": {"Count": 2}}]}]})",
                                        engine.LiveScene());
    ASSERT_TRUE(result.Ok()) << result.Error;
    const SceneObject& plain = *result.Roots.at(0);
    EXPECT_EQ(plain.Layer(), 0);
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_EQ(plain.GetTransform().LocalScale(), Vector3::One());
    const auto& kinds = *plain.GetComponent<AllKinds>();
    EXPECT_EQ(kinds.Count, 2);
    EXPECT_EQ(kinds.Title, "untitled");
    EXPECT_EQ(kinds.Tint, Color::White());
    EXPECT_TRUE(kinds.Enabled());
}

// Comparing two dumps as text covers the whole tree at once, but a value that the writer leaves
// out both times would go unnoticed. The single checks at the end therefore look at the loaded
// objects and at parts of the text.
TEST_F(SceneLoaderTest, LoadDumpLoadIsStable) {
    const SceneLoadResult first = loader.LoadInto("scenes/main", engine.LiveScene());
    ASSERT_TRUE(first.Ok()) << first.Error;
    const std::string dump = SceneDump::Write(RootsOf(first), &assets);

    // The first tree still exists, so the second one gets a scene of its own.
    Scene other("Other", false);
    const SceneLoadResult second = loader.LoadText("dump", dump, other);
    ASSERT_TRUE(second.Ok()) << second.Error << "\n" << dump;
    EXPECT_EQ(SceneDump::Write(RootsOf(second), &assets), dump);
    // Both sides are taken from the second tree, which shows that the reference was bound to the
    // new objects and not to those of the first load.
    EXPECT_EQ(second.Roots.at(0)->GetComponent<AllKinds>()->Partner.Get(),
              second.Roots.at(0)->Find("Sheet")->GetComponents<Marker>().at(1));
    // The index has to be written out: without it the reference would load as the first Marker on
    // Sheet instead of the second.
    EXPECT_NE(dump.find("\"Partner\": \"Board/Sheet#Marker[1]\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Speed\": 0.5"), std::string::npos);
}

// A dump can only name objects that it contains, since a path to anything else would be dangling
// when the text is loaded again.
TEST_F(SceneLoaderTest, ADumpWritesReferencesOutsideTheSubtreeAsNull) {
    SceneObject& outside = SceneObject::Create("Outside");
    SceneObject& root = SceneObject::Create("Root");
    auto& kinds = root.AddComponent<AllKinds>();
    kinds.Target = &outside;
    // One target lies inside the dumped tree and one outside, so the list must keep two elements,
    // "Root" and null, rather than drop the second.
    kinds.Targets = {&root, &outside};
    const auto fields = nlohmann::json::parse(SceneDump::Write(root))["objects"][0]["components"][0]["fields"];
    // The null must be written and the key kept, because operator[] on a const JSON object needs
    // the key to be there.
    EXPECT_EQ(fields["Target"], nullptr);
    EXPECT_EQ(fields["Targets"], nlohmann::json::array({"Root", nullptr}));
}

// A prefab is a template: loading it must not wake its components, and a second load must hand
// back the same object instead of building another. Hooks run only for the copy that Instantiate
// makes.
TEST_F(SceneLoaderTest, PrefabsStayInThePrefabStoreAndAreLoadedOnce) {
    const SceneLoadResult prefab = loader.LoadPrefab("prefabs/Card");
    ASSERT_TRUE(prefab.Ok()) << prefab.Error;
    SceneObject& card = *prefab.Roots.at(0);
    EXPECT_EQ(card.GetScene(), &engine.PrefabStore());
    EXPECT_FALSE(card.ActiveInHierarchy());
    EXPECT_EQ(HookRecorder::Lines, Lines{});
    // Comparing addresses shows that the second call reuses the stored root; the root count then
    // shows that no spare copy was left in the store.
    EXPECT_EQ(loader.LoadPrefab("prefabs/Card").Roots.at(0).Get(), &card);
    EXPECT_EQ(engine.PrefabStore().RootCount(), 1u);

    SceneObject& copy = Instantiate(card);
    // The reference inside the prefab points at the prefab's own Face. The copy must point at its
    // own child instead, or changes through Peer would reach the template.
    EXPECT_EQ(copy.GetComponent<HookRecorder>()->Peer.Get(), copy.Find("Face"));
    EXPECT_EQ(HookRecorder::Lines, (Lines{"CardRoot.Awake card", "CardRoot.OnEnable"}));
}

// The same text that stays inactive in the prefab store becomes active here, because its root
// hangs below an active parent.
TEST_F(SceneLoaderTest, LoadUnderPutsTheRootsBelowAParent) {
    SceneObject& page = SceneObject::Create("Page");
    const SceneLoadResult result = loader.LoadUnder("prefabs/Card", page);
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Roots.at(0)->Parent(), &page);
    EXPECT_TRUE(result.Roots.at(0)->ActiveInHierarchy());
}

// A load is all or nothing: one error, no roots, no hooks run and no objects left over, whichever
// stage of reading, building or binding fails.
TEST_F(SceneLoaderTest, ABadFileFailsWholeWithOneMessageAndLeavesNothing) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Message;
    };
    // Every file also holds a HookRecorder that would be woken if anything leaked into the live scene.
    const Case cases[] = {
        {"unknown type", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "bad.json: /objects/1/children/0/components/0/type: unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder",
            "fields": {"Tag": "x", "Tags": 1}}]}]})",
         "bad.json: /objects/0/components/0/fields/Tags: unknown field \"Tags\" of HookRecorder"},
        {"lookup is not a setting", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"_hits": 1}}]}]})",
         "bad.json: /objects/0/components/1/fields/_hits: unknown field \"_hits\" of AllKinds"},
        {"wrong type", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"Count": "seven"}}]}]})",
         "bad.json: /objects/0/components/1/fields/Count: expected Int32, got \"seven\""},
        {"out of range", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"Small": 70000}}]}]})",
         "bad.json: /objects/0/components/1/fields/Small: expected Int16, got 70000"},
        {"bad list element", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"Forms": ["Star", "Blob"]}}]}]})",
         "bad.json: /objects/0/components/1/fields/Forms/1: Shape has no member \"Blob\""},
        {"dangling reference", R"({"objects": [{"name": "Board", "components": [{"type": "HookRecorder",
            "fields": {"Peer": "Board/Sheet"}}]}]})",
         "bad.json: /objects/0/components/0/fields/Peer: no object \"Board/Sheet\""},
        {"reference to a missing component", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"Partner": "R"}}]}]})",
         "bad.json: /objects/0/components/1/fields/Partner: no component \"R\""},
        {"missing asset", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "AllKinds", "fields": {"Picture": "sprites/a"}}]}]})",
         "bad.json: /objects/0/components/1/fields/Picture: no FakeTexture asset \"sprites/a\""},
        {"cyclic prefab", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"prefab": "prefabs/LoopA"}]})",
         "prefabs/LoopB.json: /objects/0/children/0/prefab: cyclic prefab: \"bad.json\" -> \"prefabs/LoopA\" -> "
         "\"prefabs/LoopB\" -> \"prefabs/LoopA\" (included from prefabs/LoopA.json: /objects/0/prefab) (included "
         "from bad.json: /objects/1/prefab)"},
        {"missing prefab", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"prefab": "prefabs/Nowhere"}]})",
         "bad.json: /objects/1/prefab: no prefab \"prefabs/Nowhere\""},
        {"second only-one component", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "Single"}, {"type": "Single"}]}]})",
         "bad.json: /objects/0/components/2: 'R' already has a Single and takes only one Single"},
        {"abstract type", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"},
            {"type": "Component"}]}]})",
         "bad.json: /objects/0/components/1/type: component type Component is abstract"},
        {"misspelt key", R"({"objects": [{"name": "R", "chidren": [], "components": [{"type": "HookRecorder"}]}]})",
         "bad.json: /objects/0/chidren: unknown key \"chidren\""},
        {"bad JSON", "{\"objects\": [\n  {\"name\": \"R\",, }\n]}",
         "bad.json: line 2, column 16: bad JSON: syntax error while parsing object key - unexpected ','; expected "
         "string literal"},
        {"number out of range", R"({"objects": [{"name": "R", "layer": 9E800}]})",
         "bad.json: bad JSON: number overflow parsing '9E800'"},
        {"layer out of range", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"name": "A", "layer": 32}]})",
         "bad.json: /objects/1/layer: expected a layer number from 0 to 31"},
        {"name not a string", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"name": 7}]})",
         "bad.json: /objects/1/name: expected a string"},
        {"rotation of two angles", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"name": "A", "rotation": [0, 90]}]})",
         "bad.json: /objects/1/rotation: expected [x, y, z]"},
        {"object without a name", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder"}]},
            {"layer": 1}]})",
         "bad.json: /objects/1: an object needs a \"name\""},
        {"reference to one of two siblings", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder",
            "fields": {"Peer": "R/Twin"}}], "children": [{"name": "Twin"}, {"name": "Other"}, {"name": "Twin"}]}]})",
         "bad.json: /objects/0/components/0/fields/Peer: \"R/Twin\" matches two objects, /objects/0/children/0 and "
         "/objects/0/children/2"},
        {"reference to one of two roots", R"({"objects": [{"name": "R", "components": [{"type": "HookRecorder",
            "fields": {"Peer": "R"}}]}, {"name": "R"}]})",
         "bad.json: /objects/0/components/0/fields/Peer: \"R\" matches two objects, /objects/0 and /objects/1"},
        {"reference to a sibling that a prefab also has", R"({"objects": [{"name": "R", "components": [
            {"type": "HookRecorder", "fields": {"Peer": "R/CardRoot/Face"}}], "children": [
            {"prefab": "prefabs/Card", "children": [{"name": "Face"}]}]}]})",
         "bad.json: /objects/0/components/0/fields/Peer: \"R/CardRoot/Face\" matches two objects, prefabs/Card.json: "
         "/objects/0/children/0 and /objects/0/children/0/children/0"},
    };
    // LoopA includes LoopB, and LoopB includes LoopA from a child, so the cycle shows only on the
    // third step. The message begins at the innermost file and then names the including places
    // outwards.
    source.Files["prefabs/LoopA"] = R"({"objects": [{"name": "A", "prefab": "prefabs/LoopB"}]})";
    source.Files["prefabs/LoopB"] = R"({"objects": [{"name": "B", "children": [{"prefab": "prefabs/LoopA"}]}]})";
    // One object stands in the scene beforehand, so the root count must stay at 1: a failed load
    // has to remove its own objects and nothing else.
    SceneObject::Create("Existing");
    // The resolver keeps what it made; only scene objects and components must not be left behind.
    assets.Resolve("sprites/a", *registry.Find("FakeAsset"));
    // Taken after the existing object and the asset were made, so that both belong to the
    // baseline.
    const std::size_t live = ObjectTable::LiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made inside the loop, so the messages compared below come from this case alone.
        LogCapture log;
        const SceneLoadResult result = loader.LoadText("bad.json", c.Text, engine.LiveScene());
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Error, c.Message);
        EXPECT_TRUE(result.Roots.empty());
        // The list must hold exactly one entry. Logging the same failure again at an outer level,
        // for instance once per including file, would break this.
        EXPECT_EQ(log.Messages(LogLevel::Error), Lines{c.Message});
        EXPECT_EQ(engine.LiveScene().RootCount(), 1u);
        EXPECT_EQ(ObjectTable::LiveCount(), live);
        EXPECT_EQ(HookRecorder::Lines, Lines{});
    }
}

// A file of `levels` objects, each the only child of the one before, the last one being `leaf`.
std::string NestedObjects(std::size_t levels, const std::string& leaf = R"({"name": "Leaf"})") {
    // The leaf counts as a level, so there are levels - 1 wrappers. For 3 levels the text has two
    // "Level" objects around the leaf, followed by two closing "]}" and one more for the outer
    // list. Loops are used instead of recursion, as callers ask for up to 20000 levels.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 1; i < levels; ++i)
        text += R"({"name": "Level", "children": [)";
    text += leaf;
    for (std::size_t i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Loading, waking and destroying a tree each recurse once per level, so a deep file must be refused while it is
// read, with a message short enough to read that still says where.
TEST_F(SceneLoaderTest, TreesDeeperThanTheBoundAreRefusedNamingWhere) {
    // Two bounds are at work. An object level costs two JSON levels, its object and the array
    // around it, so 257 object levels are only about 515 JSON levels and hit the object bound.
    // Twenty thousand pass the bound of 1024 JSON levels first, and that message is expected.
    struct Case {
        const char* Name;
        std::string Text;
        const char* Start;
        // The end of the path and the reason.
        const char* End;
    };
    // The prefab's 200 levels fit by themselves. Included at level 100 its leaf lies at 99 + 200 =
    // 299, past 256, so depth has to be counted across the include.
    source.Files["prefabs/Deep"] = NestedObjects(200);
    const Case cases[] = {
        {"one object level too many", NestedObjects(SceneLoader::MaxObjectDepth + 1),
         "deep.json: /objects/0/children/0/children/0/children/0/",
         "/children/0/children/0: objects nested deeper than 256 levels"},
        {"twenty thousand object levels", NestedObjects(20000), "deep.json: /objects/0/children/0/children/0",
         "/children/0: nested deeper than 1024 levels of arrays and objects"},
        {"a hundred thousand arrays", std::string(100000, '[') + std::string(100000, ']'), "deep.json: /0/0/0/0",
         "/0/0: nested deeper than 1024 levels of arrays and objects"},
        {"a hundred thousand arrays in a field",
         R"({"objects": [{"name": "R", "components": [{"type": "AllKinds",
            "fields": {"Numbers": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}",
         "deep.json: /objects/0/components/0/fields/Numbers/0/0/0",
         "/0/0: nested deeper than 1024 levels of arrays and objects"},
        {"deep prefab included deep", NestedObjects(100, R"({"prefab": "prefabs/Deep"})"),
         "prefabs/Deep.json: /objects/0/children/0/children/0",
         "/children/0: objects nested deeper than 256 levels (included from deep.json: /objects/0/children/0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        const SceneLoadResult result = loader.LoadText("deep.json", c.Text, engine.LiveScene());
        EXPECT_TRUE(result.Error.starts_with(c.Start)) << result.Error;
        // Searched for anywhere and not only at the end, because the message for the included
        // prefab goes on with the place that includes it.
        EXPECT_NE(result.Error.find(c.End), std::string::npos) << result.Error;
        // Written out in full, a path through 256 children at 11 characters a step would pass 2800
        // characters, so the middle has to be cut.
        EXPECT_LT(result.Error.size(), 400u);
        EXPECT_EQ(log.Messages(LogLevel::Error), Lines{result.Error});
        EXPECT_EQ(engine.LiveScene().RootCount(), 0u);
    }

    // At the bound itself, and with the same prefab where it fits, the files load.
    const SceneLoadResult deepest =
        loader.LoadText("deepest.json", NestedObjects(SceneLoader::MaxObjectDepth), engine.LiveScene());
    ASSERT_TRUE(deepest.Ok()) << deepest.Error;
    const SceneObject* leaf = deepest.Roots.at(0).Get();
    // Starts at 1 for the root and adds one for a step down to the only child, so it ends at the
    // number of levels in the text.
    std::size_t levels = 1;
    for (; leaf->ChildCount() > 0; leaf = &leaf->Child(0))
        ++levels;
    EXPECT_EQ(levels, SceneLoader::MaxObjectDepth);
    EXPECT_EQ(leaf->Name(), "Leaf");
    // Here the prefab's leaf lies at 49 + 200 = 249, inside the bound. The same loader refused
    // this prefab above, so an earlier refusal must not stick to it.
    EXPECT_TRUE(
        loader.LoadText("fits.json", NestedObjects(50, R"({"prefab": "prefabs/Deep"})"), engine.LiveScene()).Ok());
}

} // namespace
} // namespace engine::testing
