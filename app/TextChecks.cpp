/*
 * Strict checks for option text: whole numbers, PNG file names and screen sizes, where anything
 * left over after a number makes it invalid.
 */
#include "app/TextChecks.h"

#include <cctype>
#include <charconv>

namespace gridgami::app {
namespace {

std::optional<int> ParsePositive(std::string_view text) {
    const std::optional<int> value = ParseWholeNumber(std::string(text));
    return value && *value > 0 ? value : std::nullopt;
}

} // namespace

std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops before the end and "2147483648" overflows, so both give nothing, as does empty
    // text; "-5" is accepted here and rejected by ParsePositive.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool EndsWithPng(const std::string& path) {
    // A bare ".png" has no name before the extension and does not count.
    if (path.size() <= 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string& problem) {
    // Splits at the first lower-case x, so "1280x800x2" leaves "800x2" as the height, which fails.
    const std::size_t x = text.find('x');
    const std::optional<int> width = x != std::string_view::npos ? ParsePositive(text.substr(0, x)) : std::nullopt;
    const std::optional<int> height = x != std::string_view::npos ? ParsePositive(text.substr(x + 1)) : std::nullopt;
    if (!width || !height) {
        problem = "needs WIDTHxHEIGHT, for example 1280x800";
        return std::nullopt;
    }
    // A side of 16384 passes and 16385 does not.
    if (*width > MaximumScreenSide || *height > MaximumScreenSide) {
        problem =
            std::string(text) + " is too large: at most " + std::to_string(MaximumScreenSide) + " pixels on a side";
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

} // namespace gridgami::app
