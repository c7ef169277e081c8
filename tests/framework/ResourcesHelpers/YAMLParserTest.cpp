/*
 * Pins down how the parser reads sprite sheet descriptions line by line: the sprite records, the
 * wrap mode and the sprite size. ParseSpritesRect has three outcomes to keep apart, namely a list
 * that may be empty, no value when the sheet is declared empty, and a YAMLFormatError for a number
 * that does not convert. The wrap mode falls back to Repeat instead of throwing, while the sprite
 * size throws even when its line is absent.
 */
#include "framework/ResourcesHelpers/YAMLParser.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <ostream>

namespace BrightloomLib {

// GoogleTest finds this through argument-dependent lookup, which does not look into the unnamed
// namespace, so it has to stand outside it.
void PrintTo(const SpriteInfo& info, std::ostream* out) {
    *out << "{'" << info.Name << "', " << info.Rect << ", " << info.Size << "}";
}

namespace {

using Sprites = std::vector<SpriteInfo>;

TEST(YAMLParserTest, ParseSpritesRectReadsTheSampleTexts) {
    struct Case {
        const char* Name;
        const char* Text;
        // No value stands for a text that says "sprites: []"; an empty list stands for one without
        // a sprites line.
        std::optional<Sprites> Expected;
    };
    // A size of 0 means that the record had none of its own: 50.5 between the name and x of "a"
    // goes to "a", and "b" keeps 0. The height line completes a record, so one that stops after
    // width is lost. "sprites: []" yields no value even after a complete record.
    const Case cases[] = {
        {"one record", "sprites:\n  - name: star\n    x: 0\n    y: 64\n    width: 32\n    height: 16\n",
         Sprites{{"star", {0, 64, 32, 16}, 0}}},
        {"size before the section is not the record's",
         "spritePixelsToUnits: 100\nsprites:\n- name: a\n  x: 1\n  y: 2\n  width: 3\n  height: 4\n",
         Sprites{{"a", {1, 2, 3, 4}, 0}}},
        {"size inside the section belongs to the record being filled",
         "  sprites:\n  - name: a\n    spritePixelsToUnits: 50.5\n    x: 1\n    y: 2\n    width: 3\n    height: 4\n"
         "  - name: b\n    x: 5\n    y: 6\n    width: 7\n    height: 8\n",
         Sprites{{"a", {1, 2, 3, 4}, 50.5f}, {"b", {5, 6, 7, 8}, 0}}},
        {"names keep spaces and colons", "sprites:\n- name: big star: left \n  x: 0\n  y: 0\n  width: 1\n  height: 1",
         Sprites{{"big star: left ", {0, 0, 1, 1}, 0}}},
        {"carriage returns and blank lines",
         "sprites:\r\n\r\n- name: a\r\n  x: +1\r\n  y: -2\r\n  width: 3\r\n"
         "  height: 4\r\n",
         Sprites{{"a", {1, -2, 3, 4}, 0}}},
        {"a record without its height line is dropped",
         "sprites:\n- name: a\n  x: 1\n  y: 2\n  width: 3\n  height: 4\n- name: b\n  x: 5\n  y: 6\n  width: 7\n",
         Sprites{{"a", {1, 2, 3, 4}, 0}}},
        {"lines before the section are skipped",
         "  x: oops\n    wrapMode: 1\nsprites:\n- name: a\n  x: 1\n  y: 2\n"
         "  width: 3\n  height: 4\n",
         Sprites{{"a", {1, 2, 3, 4}, 0}}},
        {"no sprites line", "TextureImporter:\n  spritePixelsToUnits: 100\n", Sprites{}},
        {"empty text", "", Sprites{}},
        {"declared empty", "    sprites: []\n  - name: a\n    x: 1\n    y: 2\n    width: 3\n    height: 4\n",
         std::nullopt},
        {"declared empty later on", "sprites:\n- name: a\n  x: 1\n  y: 2\n  width: 3\n  height: 4\nsprites: []\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        EXPECT_EQ(YAMLParser::ParseSpritesRect(c.Text), c.Expected);
    }
}

TEST(YAMLParserTest, ASizeInTheSectionIsLogged) {
    engine::LogCapture log;
    // The size is logged although no record has been started, so the message depends only on being
    // inside the section.
    YAMLParser::ParseSpritesRect("sprites:\n  spritePixelsToUnits: 64\n");
    EXPECT_EQ(log.Messages(engine::LogLevel::Information), std::vector<std::string>{"64"});
}

TEST(YAMLParserTest, ParseWrapModeReadsTheFirstWrapModeLine) {
    struct Case {
        const char* Text;
        engine::TextureWrapMode Expected;
    };
    // Non-zero numbers, -1 included, give Clamp; zero, an empty value and text that is no number
    // give Repeat. The indentation counts: "wrapMode: 1" after two spaces is passed over, after
    // four it is read. The first matching line wins, so 0 followed by 1 is Repeat.
    const Case cases[] = {
        {"  textureSettings:\n    wrapMode: -1\n", engine::TextureWrapMode::Clamp},
        {"    wrapMode: 0\n    wrapMode: 1\n", engine::TextureWrapMode::Repeat},
        {"    wrapMode: 1\n", engine::TextureWrapMode::Clamp},
        {"    wrapMode: clamp\n", engine::TextureWrapMode::Repeat},
        {"    wrapMode: \n", engine::TextureWrapMode::Repeat},
        {"  wrapMode: 1\n", engine::TextureWrapMode::Repeat},
        {"", engine::TextureWrapMode::Repeat},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YAMLParser::ParseWrapMode(c.Text), c.Expected) << c.Text;
}

TEST(YAMLParserTest, ParseSpriteSizeReadsTheFirstSizeLine) {
    EXPECT_EQ(YAMLParser::ParseSpriteSize("spritePixelsToUnits: 100\nsprites:\n"), 100.f);
    // The first line wins, so 2.5 is returned and not 7. Indentation and a trailing carriage
    // return do not matter here.
    EXPECT_EQ(YAMLParser::ParseSpriteSize("  spritePixelsToUnits: 2.5\r\n  spritePixelsToUnits: 7\r\n"), 2.5f);
}

TEST(YAMLParserTest, NumbersThatDoNotConvertAreFormatErrors) {
    // The rectangle fields take whole numbers only, so 1.5 fails, as does 99999999999, which is
    // beyond a 32-bit integer. Sizes may have a fraction, but with a point and not a comma, and
    // must be finite.
    const char* const sprites[] = {
        "sprites:\n  x: 1.5\n",
        "sprites:\n  y: twelve\n",
        "sprites:\n  width: \n",
        "sprites:\n  height: 99999999999\n",
        "sprites:\n  spritePixelsToUnits: 1,5\n",
        "sprites:\n  spritePixelsToUnits: inf\n",
    };
    for (const char* text : sprites)
        EXPECT_THROW(YAMLParser::ParseSpritesRect(text), YAMLFormatError) << text;
    // A missing size line is an error as well, whereas a missing sprites line merely gives an
    // empty list.
    EXPECT_THROW(YAMLParser::ParseSpriteSize("sprites:\n  x: 1\n"), YAMLFormatError);
    EXPECT_THROW(YAMLParser::ParseSpriteSize("spritePixelsToUnits: many\n"), YAMLFormatError);
}

} // namespace
} // namespace BrightloomLib
