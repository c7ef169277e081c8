#pragma once

#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine/image/ImagePrinting.h"

#include <cstdint>
#include <span>
#include <sstream>
#include <string>

namespace engine::testing {

inline constexpr Color32 Backdrop{30, 60, 90, 255};
inline constexpr Color32 White{255, 255, 255, 255};

// A width × height image whose texel (x, y) is texel(x, y).
template <class TexelOf>
Image TexelPattern(int width, int height, TexelOf texel) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, texel(x, y));
    return image;
}

constexpr std::uint8_t Channel(int value) {
    return static_cast<std::uint8_t>(value);
}

// Where two images of one size first differ, for a failure message; "none" where they do not.
inline std::string FirstDifference(const Image& actual, const Image& expected) {
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.GetPixel(x, y) != expected.GetPixel(x, y)) {
                std::ostringstream out;
                out << "first difference at (" << x << ", " << y << "): ";
                PrintTo(actual.GetPixel(x, y), &out);
                out << " instead of ";
                PrintTo(expected.GetPixel(x, y), &out);
                return out.str();
            }
    return "none";
}

// The whole screen after drawing `corners` over the backdrop with only the pixels inside `clip` open to them; the
// device's stats count this draw alone.
inline Image DrawOverBackdrop(HeadlessRenderDevice& device, const Texture& texture, BlendMode blend,
                              std::span<const DrawVertex> corners, const PixelRect& clip) {
    const PixelRect whole{0, 0, device.Width(), device.Height()};
    device.SetClip(whole);
    device.Fill(whole, Backdrop);
    device.SetClip(clip);
    device.ResetStats();
    device.DrawQuads(&texture, blend, corners);
    return device.ReadPixels(whole);
}

} // namespace engine::testing
