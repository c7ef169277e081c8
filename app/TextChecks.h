#pragma once

#include <optional>
#include <string>

namespace gridgami::app {

// The whole text as a decimal int, or nothing (no sign-only, no trailing characters, no overflow).
std::optional<int> ParseWholeNumber(const std::string& text);
// Whether a path names a PNG file by its extension, in any case.
bool EndsWithPng(const std::string& path);

} // namespace gridgami::app
