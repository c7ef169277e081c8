/*
 * Maps pixel formats to their byte size and name, and stored integer codes to formats, each by a
 * switch that must gain a case when a format is added.
 */
#include "engine/image/PixelFormat.h"

namespace engine {

// The enum's fixed int type makes the cast valid for any code; the cases then filter it, so 14
// gives BGRA32 and 2 nullopt.
std::optional<PixelFormat> PixelFormatFromCode(int code) {
    switch (static_cast<PixelFormat>(code)) {
    case PixelFormat::Alpha8:
    case PixelFormat::RGB24:
    case PixelFormat::RGBA32:
    case PixelFormat::ARGB32:
    case PixelFormat::BGRA32:
        return static_cast<PixelFormat>(code);
    }
    return std::nullopt;
}

int BytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Alpha8:
        return 1;
    case PixelFormat::RGB24:
        return 3;
    case PixelFormat::RGBA32:
    case PixelFormat::ARGB32:
    case PixelFormat::BGRA32:
        return 4;
    }
    return 0;
}

std::string_view ToString(PixelFormat format) {
    switch (format) {
    case PixelFormat::Alpha8:
        return "Alpha8";
    case PixelFormat::RGB24:
        return "RGB24";
    case PixelFormat::RGBA32:
        return "RGBA32";
    case PixelFormat::ARGB32:
        return "ARGB32";
    case PixelFormat::BGRA32:
        return "BGRA32";
    }
    return "?";
}

} // namespace engine
