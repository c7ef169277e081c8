#pragma once

#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine/image/ImagePrinting.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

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

// An SDL texture of `pixels` as the device uploads it: straight alpha, turned back from premultiplied for that blend.
inline SDL_Texture* UploadForSdl(SDL_Renderer* renderer, const Image& pixels, BlendMode blend) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height());
    std::vector<std::uint8_t> bytes(pixels.Pixels().begin(), pixels.Pixels().end());
    if (blend == BlendMode::Premultiplied)
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                bytes[i + k] = bytes[i + 3] == 0 ? 0
                                                 : static_cast<std::uint8_t>(std::min(
                                                       255u, (bytes[i + k] * 255u + bytes[i + 3] / 2u) / bytes[i + 3]));
    SDL_UpdateTexture(texture, nullptr, bytes.data(), static_cast<int>(pixels.RowBytes()));
    return texture;
}

// What SDL's software renderer draws for the quad `corners` (bottom-up device coordinates) tinted by `tint`: handed
// to SDL_RenderGeometry as two triangles, then the whole `height`-row target read back bottom-up.
inline Image SdlGeometryDraw(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<DrawVertex, 4>& corners,
                             Color32 tint, int width, int height) {
    std::array<SDL_Vertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i)
        vertices[i] = {{corners[i].Position.x, static_cast<float>(height) - corners[i].Position.y},
                       {tint.r, tint.g, tint.b, tint.a},
                       {corners[i].Uv.x, corners[i].Uv.y}};
    // Top-left, top-right, bottom-right, bottom-left: the order in which SDL takes two triangles as a rectangle.
    const std::array<SDL_Vertex, 4> ordered{vertices[1], vertices[2], vertices[3], vertices[0]};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, ordered.data(), 4, indices, 6);
    Image image(width, height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                         static_cast<int>(image.RowBytes()));
    image.FlipVertically();
    return image;
}

} // namespace engine::testing
