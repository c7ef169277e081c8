#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Texture pixel layouts. The numbers are the ones the usual engine numbering gives them and are stored in
// asset and save data, so they never change; the engine itself works in RGBA32.
enum class PixelFormat : int {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    BGRA32 = 14,
};

// nullopt for a code that names no format this engine reads (stored data may come from elsewhere).
std::optional<PixelFormat> PixelFormatFromCode(int code);
int BytesPerPixel(PixelFormat format);
std::string_view ToString(PixelFormat format);

} // namespace engine
