/*
 * Checks what GameMode, GameColor, GameTheme and GameFigure promise to code that uses their text,
 * number or boxed form. A typed suite runs one round trip over each enum: value to name, name to
 * value, value into a box and back. Plain tests then pin chosen names and numbers, and the order
 * of the drawable palette.
 */
#include "engine/core/Boxed.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace gridgami {
namespace {

// Each TYPED_TEST of this suite is built once per enum in the list below, with that enum as
// TypeParam.
template <class E>
class GameEnumText : public ::testing::Test {};

using GameEnums = ::testing::Types<GameMode, GameColor, GameTheme, GameFigure>;
TYPED_TEST_SUITE(GameEnumText, GameEnums);

TYPED_TEST(GameEnumText, EveryValueRoundTripsThroughItsNameAndABox) {
    using E = TypeParam;
    const std::size_t count = EnumNames<E>::Values.size();
    for (std::size_t index = 0; index < count; ++index) {
        // The index serves as the value, so an enum must number its names from 0 without gaps.
        const auto value = static_cast<E>(index);
        const std::string name = ToString(value);
        EXPECT_EQ(ParseEnum<E>(name), value) << name;

        const std::string lower = ToLowerString(value);
        ASSERT_EQ(lower.size(), name.size());
        for (std::size_t at = 0; at < name.size(); ++at)
            EXPECT_EQ(lower[at], std::tolower(static_cast<unsigned char>(name[at]))) << name;
        // A name with no capitals equals its lower-case form and would rightly parse, so it is
        // left out.
        if (lower != name) {
            EXPECT_EQ(ParseEnum<E>(lower), std::nullopt) << "parsing is by exact name: " << lower;
        }

        const engine::Boxed box(value);
        EXPECT_EQ(box.TypeName(), BoxedEnumTypeName(value));
        EXPECT_EQ(box.As<E>(), value);
        // Read as a BoxedEnum, the box gives the number widened to 64 bits, with no need to know
        // E.
        EXPECT_EQ(box.TryGet<engine::BoxedEnum>()->Value, static_cast<std::int64_t>(index));
    }
    // A value without a name prints as its decimal number. That form is one-way: "0" below does
    // not parse, although 0 is a valid value.
    EXPECT_EQ(ToString(static_cast<E>(count)), std::to_string(count));
    EXPECT_EQ(ToString(static_cast<E>(-1)), "-1");
    EXPECT_EQ(ParseEnum<E>(""), std::nullopt);
    EXPECT_EQ(ParseEnum<E>("0"), std::nullopt);
    // Even one trailing space makes the name unknown, as nothing is trimmed.
    EXPECT_EQ(ParseEnum<E>(std::string(ToString(static_cast<E>(0))) + " "), std::nullopt);
}

// Plain fields free of the enum type, so one table can hold rows from all four enums.
struct TextForms {
    std::string Name;
    std::string Lower;
    std::int32_t Value;
};

template <class E>
TextForms FormsOf(E value) {
    return {ToString(value), ToLowerString(value), static_cast<std::int32_t>(value)};
}

// Moving or inserting a value shows up here: a colour added before Salat would shift it from 7 to
// 8.
TEST(GameEnumText, NamesAndValuesAreTheStoredOnes) {
    struct Case {
        TextForms Actual;
        std::string_view Name;
        std::string_view Lower;
        std::int32_t Value;
    };
    const Case cases[] = {
        {FormsOf(GameMode::Drawing), "Drawing", "drawing", 0},
        {FormsOf(GameMode::None), "None", "none", 2},
        {FormsOf(GameColor::White), "White", "white", 0},
        {FormsOf(GameColor::Salat), "Salat", "salat", 7},
        {FormsOf(GameColor::Brown), "Brown", "brown", 13},
        {FormsOf(GameColor::None), "None", "none", 14},
        {FormsOf(GameTheme::Aircraft), "Aircraft", "aircraft", 0},
        {FormsOf(GameTheme::Underwater), "Underwater", "underwater", 9},
        {FormsOf(GameFigure::SmallLeftTopSector), "SmallLeftTopSector", "smalllefttopsector", 0},
        {FormsOf(GameFigure::SmallLeftBotTriangle), "SmallLeftBotTriangle", "smallleftbottriangle", 7},
        {FormsOf(GameFigure::None), "None", "none", 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Actual.Name, c.Name);
        EXPECT_EQ(c.Actual.Lower, c.Lower);
        EXPECT_EQ(c.Actual.Value, c.Value) << c.Name;
    }
}

TEST(GameColorPalette, IsEveryDrawableColourInValueOrderWithoutNone) {
    ASSERT_EQ(DrawableColors.size(), 14u);
    for (std::size_t index = 0; index < DrawableColors.size(); ++index) {
        // A colour's place in the palette equals its number, so either can index the other.
        EXPECT_EQ(static_cast<std::size_t>(DrawableColors[index]), index);
        EXPECT_TRUE(IsDrawable(DrawableColors[index]));
    }
    // None is 14, just past the last drawable colour, and -1 lies below the first, so both ends of
    // the range are tried.
    EXPECT_FALSE(IsDrawable(GameColor::None));
    EXPECT_FALSE(IsDrawable(static_cast<GameColor>(-1)));
}

} // namespace
} // namespace gridgami
