#pragma once

#include "engine/render/Texture.h"
#include "framework/ResourcesHelpers/SpriteInfo.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace BrightloomLib {

// A number in a description that does not convert, or a value that is missing.
class YAMLFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the few keys the byte loader needs from an image's import description, line by line: the sprite
// rectangles of a sheet, the wrap mode and the pixels per unit. It is not a general parser of the layout: a key
// matches any line that contains it, and a number is the first piece of its line left after removing every
// character of the key. Numbers use a dot and plain integers. Pure functions, any thread.
class YAMLParser {
public:
    static constexpr std::string_view spritesParseRule = "sprites:";
    static constexpr std::string_view spritesArrayParseRule = "[]";
    static constexpr std::string_view spritesSize = "spritePixelsToUnits: ";
    static constexpr std::string_view spritesNameRule = "- name: ";
    static constexpr std::string_view xParseRule = "  x: ";
    static constexpr std::string_view yParseRule = "  y: ";
    static constexpr std::string_view widthParseRule = "  width: ";
    static constexpr std::string_view heightParseRule = "  height: ";
    static constexpr std::string_view wrapModeParseRule = "    wrapMode: ";

    // The records of the sprite section in order, each completed by its height line (a record without one is
    // dropped); empty when there is no "sprites:" line; nullopt when the section is declared empty ("[]" on the
    // "sprites:" line). Throws YAMLFormatError for a number that does not convert.
    static std::optional<std::vector<SpriteInfo>> ParseSpritesRect(std::string_view yamlText);
    // Repeat for a first wrap-mode value of 0, a value that is not an integer, or no such line; clamp otherwise.
    static engine::TextureWrapMode ParseWrapMode(std::string_view yamlText);
    // The value of the first "spritePixelsToUnits: " line; throws YAMLFormatError when there is none or it does
    // not convert.
    static float ParseSpriteSize(std::string_view yamlText);

private:
    // Applies a line of the sprite section to the record being filled; false when it holds none of its keys.
    static bool ReadRecordLine(std::string_view line, SpriteInfo& current, std::vector<SpriteInfo>& sprites);
};

} // namespace BrightloomLib
