#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridgami::app {

// The whole text as a decimal int, or nothing (no sign-only, no trailing characters, no overflow).
std::optional<int> ParseWholeNumber(const std::string& text);
// Whether a path names a PNG file by its extension, in any case.
bool EndsWithPng(const std::string& path);

struct ScreenSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
// The largest side a texture may have on the renderers SDL offers here; a screen beyond it could not be drawn,
// and a headless one that large would take gigabytes.
inline constexpr int MaximumScreenSide = 16384;
// "WIDTHxHEIGHT", both positive and at most MaximumScreenSide; else nothing, with `problem` saying what is wrong
// ("needs WIDTHxHEIGHT, ..." or "... is too large: ...") for the caller to put after the option's name.
std::optional<ScreenSize> ParseScreenSize(std::string_view text, std::string& problem);

} // namespace gridgami::app
