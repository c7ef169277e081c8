/*
 * Exercises colour conversion to bytes and hex text, then arithmetic and interpolation. Bytes are
 * compared through Color32, and parsed hex text arrives as a float Color that is brought back to
 * bytes for the check, so the parsing tests also rely on the byte conversion.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(Color, ConvertsToBytesByClampingAndRounding) {
    struct Case {
        float channel;
        std::uint8_t expected;
    };
    // Scaling by 255 and rounding to nearest decides the close rows: 0.002 gives 0.51 and so 1,
    // while 0.0019 gives 0.4845 and so 0. Out-of-range input clamps, and NaN has to end up as 0.
    const Case cases[] = {
        {0.f, 0},
        {1.f, 255},
        {0.5f, 128},
        {0.498f, 127},
        {0.002f, 1},
        {0.0019f, 0},
        {0.9981f, 255},
        {0.9979f, 254},
        {-0.5f, 0},
        {1.5f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        const Color32 bytes(Color(c.channel, 0.f, 1.f, c.channel));
        EXPECT_EQ(bytes, Color32(c.expected, 0, 255, c.expected)) << c.channel;
    }
    // Every byte value must survive the trip through float and back unchanged.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original(byte, byte, byte, byte);
        EXPECT_EQ(Color32(Color(original)), original);
    }
}

TEST(Color, FromHexReadsSixOrEightDigitsWithOptionalHash) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    const Case cases[] = {
        {"F8F8F4", {248, 248, 244, 255}},
        {"#3D7FE080", {61, 127, 224, 128}},
        {"8e5bc8", {142, 91, 200, 255}},
        {"#00000000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(Color32(*color), c.expected) << c.text;
    }
}

TEST(Color, FromHexRejectsMalformedText) {
    // The explicit length keeps the text after the embedded null, which the pointer constructor
    // would cut off.
    const std::string withNul("F8F8\0F4", 7);
    // "+1+2+3" has an accepted length but would slip through a number parser that allows signs.
    const std::string_view malformed[] = {"",        "#",       "F8F8F",    "F8F8F4F",     "F8F8F4F4F", "GGGGGG",
                                          " F8F8F4", "F8F8F4 ", "##F8F8F4", "0xF8F8F4",    "+1+2+3",    "-1-2-3",
                                          "F8 8F4",  withNul,   "#F8F8F4#", "\u00e4F8F8F4"};
    for (std::string_view text : malformed)
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
}

TEST(Color, ToHexWritesEightUpperCaseDigitsThatReadBack) {
    EXPECT_EQ(Color(1.f, 0.5f, 0.f).ToHex(), "FF8000FF");
    EXPECT_EQ(Color::Clear().ToHex(), "00000000");
    for (const char* text : {"F8F8F4FF", "2B2B2B80", "9A9EA300", "E8453CFF"})
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
}

TEST(Color, ArithmeticAndInterpolation) {
    const Color from{0.f, 0.2f, 1.f, 1.f};
    const Color to{1.f, 0.4f, 0.f, 0.f};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.3f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(from, to, 4.f), to);
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2.f), Color(2.f, 0.6f, -1.f, -1.f));
    EXPECT_EQ(Color::White() * Color::Gray(), Color::Gray());
    // Scaling touches alpha too and nothing clamps, hence an alpha of 2.
    EXPECT_EQ(Color::Gray() * 2.f, Color(1.f, 1.f, 1.f, 2.f));
    EXPECT_EQ(Color::Red() + Color::Blue() - Color::Black(), Color(1.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.f);
}

} // namespace
} // namespace engine
