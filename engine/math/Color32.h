#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

// A colour as four 8-bit channels, the layout of RGBA32 pixels. Alpha defaults to opaque. Plain value; safe to
// copy between threads.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}

    friend constexpr bool operator==(Color32, Color32) = default;
    friend std::ostream& operator<<(std::ostream& out, Color32 color) {
        return out << "RGBA(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a)
                   << ')';
    }
};

} // namespace engine
