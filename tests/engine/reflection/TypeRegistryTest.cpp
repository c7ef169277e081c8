/*
 * Exercises a TypeRegistry through its by-name interface: fields are written and read as
 * FieldValues, methods are invoked, and type descriptions are queried. The fixture builds one
 * object with an AllKinds and a Marker, and most checks go through SetField and then GetField on
 * that AllKinds. Refused writes must throw and change nothing, neither the field nor the hold
 * counts of the assets involved. The last tests cover calls by name and conflicting or incomplete
 * registrations.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/reflection/ReflectionError.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/AssetHolds.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "tests/engine/reflection/ReflectionFixture.h"

#include <gtest/gtest.h>
#include <utility>

namespace engine::testing {
namespace {

class TypeRegistryTest : public ReflectionFixture {
protected:
    // Must stay the first member: kinds and marker are initialised from it, and members are
    // initialised in order of declaration.
    SceneObject& object = SceneObject::Create("Holder");
    AllKinds& kinds = object.AddComponent<AllKinds>();
    Marker& marker = object.AddComponent<Marker>();
    FakeTexture texture{"art/board"};
    FakeSprite sprite{"art/star"};
};

TEST_F(TypeRegistryTest, EveryFieldKindReadsBackWhatWasWritten) {
    struct Case {
        const char* Field;
        FieldValue Written;
        // Differs from Written where the registry converts: the field's own type decides what
        // comes back.
        FieldValue Read;
    };
    const Ref<SceneObject> self(&object);
    const Ref<Component> partner(&marker);
    const AssetReference picture{Ref<Object>(&texture)};
    const AssetReference star{Ref<Object>(&sprite)};
    const AssetReference none{};
    // Conversions sit beside exact matches. An int 300 fits the 16-bit Small, the name "Star"
    // reads back as value 6, and a TransformRef and a SceneObject reference are accepted for each
    // other. Big uses 1 << 40, which would be lost in 32 bits. The fractions 2.5 and 0.125 are
    // exact in binary, so comparing float with double needs no tolerance.
    const Case cases[] = {
        {"Flag", true, true},
        {"Small", std::int16_t{-7}, std::int16_t{-7}},
        {"Small", 300, std::int16_t{300}},
        {"Count", std::int64_t{42}, 42},
        {"Big", std::int64_t{1} << 40, std::int64_t{1} << 40},
        {"Speed", 2.5, 2.5f},
        {"Speed", 3, 3.0f},
        {"Precise", 0.125f, 0.125},
        {"Title", "sheet", "sheet"},
        {"Form", EnumValue{"Shape", 5}, EnumValue{"Shape", 5}},
        {"Form", "Star", EnumValue{"Shape", 6}},
        {"Form", 5, EnumValue{"Shape", 5}},
        {"Offset", Vector2(1, 2), Vector2(1, 2)},
        {"Position", Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {"Weights", Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4)},
        {"Turn", Quaternion::Euler(0, 0, 90), Quaternion::Euler(0, 0, 90)},
        {"Tint", Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)},
        {"Area", Rect(1, 2, 3, 4), Rect(1, 2, 3, 4)},
        {"Delay", TimeSpan::FromSeconds(1.5), TimeSpan::FromSeconds(1.5)},
        {"Target", self, self},
        {"Target", TransformRef(self), self},
        {"Anchor", TransformRef(self), TransformRef(self)},
        {"Anchor", self, TransformRef(self)},
        {"Partner", partner, partner},
        {"Partner", Ref<Component>(), Ref<Component>()},
        {"Picture", picture, picture},
        {"Picture", none, none},
        {"Numbers", FieldList{1, 2, 3}, FieldList{1, 2, 3}},
        {"Forms", FieldList{"Square", 0}, FieldList{EnumValue{"Shape", 5}, EnumValue{"Shape", 0}}},
        {"Targets", FieldList{self, Ref<SceneObject>()}, FieldList{self, Ref<SceneObject>()}},
        {"Partners", FieldList{partner}, FieldList{partner}},
        {"Sprites", FieldList{star, none}, FieldList{star, none}},
        {"Slots", FieldList{none, star, none}, FieldList{none, star, none}},
        {"_hits", 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Written.ToDebugString());
        registry.SetField(kinds, c.Field, c.Written);
        EXPECT_EQ(registry.GetField(kinds, c.Field), c.Read) << registry.GetField(kinds, c.Field).ToDebugString();
    }
    // These two look at the component itself, not through the registry, so a matching error in
    // SetField and GetField cannot hide. They rely on the last "_hits" and "Slots" rows of the
    // table.
    EXPECT_EQ(kinds.Hits(), 9);
    EXPECT_EQ(kinds.Slots[1].Get(), &sprite);
}

TEST_F(TypeRegistryTest, ValuesThatDoNotFitAreRefusedAndLeaveTheFieldAsItWas) {
    struct Case {
        const char* Field;
        FieldValue Written;
    };
    // An AllKinds component is neither a SceneObject nor a Marker, so it is wrong for both Target
    // and Partner.
    const Ref<Component> wrongComponent(&kinds);
    // Each row breaks a different rule: 40000 is above the 16-bit maximum of 32767, 1.5 has a
    // fraction, 3 falls between the enum values 0 and 5, the one-element list is too short for
    // three slots, and a single reference is not a list. In Numbers a good element comes before
    // the bad one, so a write that stored elements as it went would leave a 1 behind.
    const Case cases[] = {
        {"Flag", 1},
        {"Small", 40000},
        {"Count", 1.5},
        {"Title", 3},
        {"Form", "Hexagon"},
        {"Form", 3},
        {"Form", EnumValue{"Colour", 0}},
        {"Offset", Vector3(1, 2, 3)},
        {"Target", wrongComponent},
        {"Partner", wrongComponent},
        {"Picture", AssetReference{Ref<Object>(&sprite)}},
        {"Numbers", FieldList{1, "two"}},
        {"Slots", FieldList{AssetReference{}}},
        {"Targets", Ref<SceneObject>(&object)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " <- " + c.Written.ToDebugString());
        // Taken afresh for each row, so the comparison after the attempt concerns that row alone.
        const FieldValue before = registry.GetField(kinds, c.Field);
        // A try block instead of EXPECT_THROW, because the message is checked too: it must name
        // the component type, the field and the field's type. An exception of another kind escapes
        // and fails the test.
        try {
            registry.SetField(kinds, c.Field, c.Written);
            ADD_FAILURE() << "accepted";
        } catch (const FieldTypeMismatch& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("AllKinds"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Field), std::string::npos) << message;
            EXPECT_NE(message.find(registry.FindField(kinds, c.Field).Type.ToString()), std::string::npos) << message;
        }
        EXPECT_EQ(registry.GetField(kinds, c.Field), before);
    }
}

TEST_F(TypeRegistryTest, UnknownFieldsAndUnregisteredTypesAreNotFound) {
    EXPECT_THROW(registry.GetField(kinds, "Missing"), FieldNotFound);
    // _cache is a real member of AllKinds, yet it cannot be reached by name.
    EXPECT_THROW(registry.SetField(kinds, "_cache", "x"), FieldNotFound);
    // Never registered, but the error must still give its plain class name.
    struct Unregistered : Component {};
    auto& stranger = object.AddComponent<Unregistered>();
    try {
        registry.GetField(stranger, "Value");
        ADD_FAILURE() << "found";
    } catch (const ReflectionError& error) {
        EXPECT_STREQ(error.what(), "Unregistered has no field \"Value\"");
    }
}

TEST_F(TypeRegistryTest, DerivedTypesSeeTheirBasesFieldsAndMethods) {
    auto& derived = object.AddComponent<DerivedMarker>();
    registry.SetField(derived, "Value", 4);
    EXPECT_EQ(derived.Value, 4);
    const TypeInfo& type = *registry.TypeOf(derived);
    // ASSERT, because the next lines index the list. Base fields come before the derived type's
    // own.
    ASSERT_EQ(type.Settings().size(), 2u);
    EXPECT_EQ(type.Settings()[0]->Name, "Value");
    EXPECT_EQ(type.Settings()[1]->Name, "Extra");
    EXPECT_TRUE(type.IsA("Marker"));
    EXPECT_TRUE(type.IsA("Component"));
    // IsA looks only towards the bases: a DerivedMarker is a Marker, but not the other way round.
    EXPECT_FALSE(registry.Find("Marker")->IsA("DerivedMarker"));
    EXPECT_EQ(derived.TypeName(), "DerivedMarker");
    EXPECT_TRUE(registry.Find("Component")->IsAbstract());
    // The cast proves that Create builds the derived class itself; the returned temporary lives
    // until the end of this statement.
    EXPECT_NE(dynamic_cast<DerivedMarker*>(type.Create().get()), nullptr);
}

TEST_F(TypeRegistryTest, FieldTypesAnswerWhatAnAssetSlotHolds) {
    const TypeInfo& type = *registry.Find("AllKinds");
    const FieldType& picture = type.FindField("Picture")->Type;
    EXPECT_TRUE(picture.IsAssetRefTo("FakeTexture"));
    // An asset slot also answers to the base of its asset type, though not to a sibling, as the
    // next line shows.
    EXPECT_TRUE(picture.IsAssetRefTo("FakeAsset"));
    EXPECT_FALSE(picture.IsAssetRefTo("FakeSprite"));
    EXPECT_TRUE(type.FindField("Sprites")->Type.IsListOf("FakeSprite"));
    // Lists and fixed arrays are told apart even when their element type is the same.
    EXPECT_FALSE(type.FindField("Sprites")->Type.IsArrayOf("FakeSprite"));
    EXPECT_TRUE(type.FindField("Slots")->Type.IsArrayOf("FakeSprite"));
    EXPECT_EQ(type.FindField("Slots")->Type.Length, 3u);
    // Partner is a Ref to a component, which does not count as an asset reference whatever name is
    // asked for.
    EXPECT_FALSE(type.FindField("Partner")->Type.IsAssetRefTo("Marker"));
    EXPECT_EQ(type.FindField("Partners")->Type.ToString(), "List<Ref<Marker>>");
    EXPECT_EQ(type.FindField("Form")->Type.ToString(), "Enum Shape");
    EXPECT_FALSE(type.FindField("_hits")->Setting);
    EXPECT_TRUE(registry.UnregisteredTargets().empty());
}

// Asset fields hold what they are set to, so UnloadUnusedAssets keeps every asset a component shows or plays;
// a replaced, cleared or refused value, a destroyed holder and a copy each count as they should.
TEST_F(TypeRegistryTest, AssetFieldsHoldTheirAssetsUntilChangedOrDestroyed) {
    const AssetReference picture{Ref<Object>(&texture)};
    const AssetReference star{Ref<Object>(&sprite)};
    // The texture's count comes first, then the sprite's. Both are looked up by id, so this still
    // works after the components are gone.
    const auto holds = [&] { return std::pair{AssetHolds::Count(texture.Id()), AssetHolds::Count(sprite.Id())}; };
    using Holds = std::pair<std::size_t, std::size_t>;

    registry.SetField(kinds, "Picture", picture);
    registry.SetField(kinds, "Sprites", FieldList{star, star});
    registry.SetField(kinds, "Slots", FieldList{AssetReference{}, star, AssetReference{}});
    // The sprite is counted per reference, not per field: two in Sprites and one in Slots make 3.
    EXPECT_EQ(holds(), (Holds{1, 3}));
    EXPECT_THROW(registry.SetField(kinds, "Picture", star), FieldTypeMismatch);
    // The list starts with a valid star, so a hold taken while converting it must be given back
    // when the 4 is refused.
    EXPECT_THROW(registry.SetField(kinds, "Sprites", FieldList{star, 4}), FieldTypeMismatch);
    EXPECT_EQ(holds(), (Holds{1, 3}));

    SceneObject& copy = Instantiate(object);
    // The copy takes holds of its own, which doubles 1 and 3 to 2 and 6.
    EXPECT_EQ(holds(), (Holds{2, 6}));
    DestroyImmediate(&copy);
    EXPECT_EQ(holds(), (Holds{1, 3}));

    registry.SetField(kinds, "Picture", AssetReference{});
    registry.SetField(kinds, "Sprites", FieldList{star});
    // Clearing Picture leaves 0 for the texture; one sprite in the list and one in Slots leave 2.
    EXPECT_EQ(holds(), (Holds{0, 2}));
    // From here on object, kinds and marker refer to destroyed things; only the assets may still
    // be used.
    DestroyImmediate(&object);
    EXPECT_EQ(holds(), (Holds{0, 0}));
}

TEST_F(TypeRegistryTest, MethodsAreCalledByNameWithOrWithoutTheirArgument) {
    auto& recorder = object.AddComponent<HookRecorder>();
    // Cleared after the component is added, so lines noted during the adding do not count.
    HookRecorder::Lines.clear();
    registry.Invoke(recorder, "Appeared");
    // An argument given to a method that takes none is dropped; in the reverse case below, Taken
    // receives an empty Boxed, printed as "none".
    registry.Invoke(recorder, "Appeared", Boxed(3));
    registry.Invoke(recorder, "Taken", Boxed("cup"));
    registry.Invoke(recorder, "Taken");
    EXPECT_EQ(HookRecorder::Lines, (std::vector<std::string>{"Holder.Appeared", "Holder.Appeared",
                                                             "Holder.Taken String(\"cup\")", "Holder.Taken none"}));
    EXPECT_THROW(registry.Invoke(recorder, "Vanished"), MethodNotFound);
}

TEST_F(TypeRegistryTest, RegistrationMistakesAreProgrammingErrors) {
    // One type under a second name; the check below is the reverse, a second type under a taken
    // name.
    EXPECT_THROW(registry.Register<Marker>("Marker2"), std::logic_error);
    struct Other : Component {};
    EXPECT_THROW(registry.Register<Other>("Marker"), std::logic_error);

    // A separate registry, since the fixture's has no missing targets. The expected names are
    // sorted and appear once each, although Sprites and Slots both name FakeSprite.
    TypeRegistry local;
    local.Register<AllKinds>("AllKinds");
    // AllKinds names Marker, Shape and the fake assets, none of which this registry knows.
    EXPECT_EQ(local.UnregisteredTargets(), (std::vector<std::string>{"FakeSprite", "FakeTexture", "Marker", "Shape"}));
}

} // namespace
} // namespace engine::testing
