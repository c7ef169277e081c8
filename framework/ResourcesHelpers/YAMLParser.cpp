/*
 * Scans an import description line by line for a handful of fixed keys. SplitLines cuts the text
 * into views, ValueText isolates the number on a matching line, and Convert turns it into a value.
 * ParseSpritesRect carries one half-filled record from line to line, which ReadRecordLine fills
 * and moves to the result at the height line. The wrap mode and size readers stop at the first
 * line that matches. No state is kept between calls.
 */
#include "framework/ResourcesHelpers/YAMLParser.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace BrightloomLib {
namespace {

// The pieces are views into `text`, which must outlive them. Empty pieces are skipped, so "\r\n"
// counts as one break and blank lines vanish.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool Contains(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

// The first piece of the line between characters of the key, or empty when nothing is left.
std::string_view ValueText(std::string_view line, std::string_view key) {
    // Both searches treat the key as a set of characters, not as a prefix. With the key "  x: ",
    // the line "    x: 12" loses its blanks, 'x' and ':' whatever the indentation, and "12" is
    // left.
    const std::size_t start = line.find_first_not_of(key);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = line.find_first_of(key, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Succeeds only if the whole text is one value, so "12px" fails, and so does "1.5" as an int.
// from_chars takes no leading '+', so one is removed first; "+-5" keeps its plus and fails.
template <class T>
std::optional<T> Convert(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // from_chars also reads "inf" and "nan" as floating-point values; they are refused here.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

template <class T>
T ConvertOrThrow(std::string_view line, std::string_view key) {
    if (const auto value = Convert<T>(ValueText(line, key)))
        return *value;
    throw YAMLFormatError("YAMLParser: the line '" + std::string(line) + "' holds no " +
                          (std::is_floating_point_v<T> ? "number" : "integer") + " after '" + std::string(key) + "'");
}

// Rectangle fields must be written as integers: "12.5" throws instead of being rounded.
float IntegerValue(std::string_view line, std::string_view key) {
    return static_cast<float>(ConvertOrThrow<int>(line, key));
}

// to_chars writes no terminating zero, so the string is built up to the returned end pointer.
std::string Describe(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace

std::optional<std::vector<SpriteInfo>> YAMLParser::ParseSpritesRect(std::string_view yamlText) {
    std::vector<SpriteInfo> sprites;
    SpriteInfo current;
    bool inSprites = false;
    for (const std::string_view line : SplitLines(yamlText)) {
        // Record keys are tried first, and a line they claim is not looked at again. Once set,
        // inSprites stays set until the end of the text.
        if (inSprites && ReadRecordLine(line, current, sprites))
            continue;
        if (Contains(line, spritesParseRule)) {
            // "sprites: []" gives nullopt rather than an empty list, so a caller can tell a
            // declared empty section from one in which no record was completed.
            if (Contains(line, spritesArrayParseRule))
                return std::nullopt;
            inSprites = true;
        }
    }
    return sprites;
}

// The keys are tried in a fixed order and the first match takes the line. Height must come last in
// a record because it completes it: name "a", x 0, y 0, width 64, height 32 adds one sprite at the
// height line.
bool YAMLParser::ReadRecordLine(std::string_view line, SpriteInfo& current, std::vector<SpriteInfo>& sprites) {
    if (Contains(line, spritesSize)) {
        current.Size = ConvertOrThrow<float>(line, spritesSize);
        engine::Log::Info(Describe(current.Size));
    } else if (Contains(line, spritesNameRule)) {
        // The name is cut by position, not with ValueText, which would also strip the key's
        // letters from the name: "- name: banana" would come out as "b".
        current.Name = std::string(line.substr(line.find(spritesNameRule) + spritesNameRule.size()));
    } else if (Contains(line, xParseRule)) {
        current.Rect.x = IntegerValue(line, xParseRule);
    } else if (Contains(line, yParseRule)) {
        current.Rect.y = IntegerValue(line, yParseRule);
    } else if (Contains(line, widthParseRule)) {
        current.Rect.width = IntegerValue(line, widthParseRule);
    } else if (Contains(line, heightParseRule)) {
        current.Rect.height = IntegerValue(line, heightParseRule);
        sprites.push_back(std::move(current));
        // A fresh record keeps values from leaking into the next one; without a size line, that
        // one has Size 0.
        current = SpriteInfo();
    } else {
        return false;
    }
    return true;
}

engine::TextureWrapMode YAMLParser::ParseWrapMode(std::string_view yamlText) {
    for (const std::string_view line : SplitLines(yamlText)) {
        if (Contains(line, wrapModeParseRule)) {
            // A value that does not convert counts as 0 and so means Repeat; no error is raised,
            // unlike for sizes and rectangles.
            const int value = Convert<int>(ValueText(line, wrapModeParseRule)).value_or(0);
            return value == 0 ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp;
        }
    }
    return engine::TextureWrapMode::Repeat;
}

float YAMLParser::ParseSpriteSize(std::string_view yamlText) {
    for (const std::string_view line : SplitLines(yamlText))
        if (Contains(line, spritesSize))
            return ConvertOrThrow<float>(line, spritesSize);
    throw YAMLFormatError("YAMLParser: the description has no '" + std::string(spritesSize) + "' line");
}

} // namespace BrightloomLib
