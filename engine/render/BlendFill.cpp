#include "engine/render/BlendFill.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255, truncated, for every x up to 255 × 255 + 255.
constexpr unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Per byte of a pixel (blue, green, red, alpha): pixel = min(255, Add + Weight × pixel / 255).
struct RowBlend {
    std::array<std::uint8_t, 4> Add{};
    std::array<std::uint8_t, 4> Weight{};
};

void BlendPixels(std::uint8_t* bytes, int pixels, const RowBlend& blend) {
    for (int i = 0; i < pixels * 4; i += 4)
        for (int k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(
                std::min(255u, blend.Add[k] + Div255(unsigned{blend.Weight[k]} * bytes[i + k])));
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes; the same arithmetic as BlendPixels, whose tail it leaves to it.
void BlendRow(std::uint8_t* bytes, int pixels, const RowBlend& blend) {
    const auto lanes = [](const std::array<std::uint8_t, 4>& v) {
        return _mm_setr_epi16(v[0], v[1], v[2], v[3], v[0], v[1], v[2], v[3]);
    };
    const __m128i add = lanes(blend.Add);
    const __m128i weight = lanes(blend.Weight);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    const auto scale = [&](__m128i v) {
        v = _mm_mullo_epi16(v, weight);
        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        return _mm_add_epi16(v, add);
    };
    int done = 0;
    for (; done + 4 <= pixels; done += 4) {
        auto* at = reinterpret_cast<__m128i*>(bytes + std::size_t(done) * 4);
        const __m128i four = _mm_loadu_si128(at);
        _mm_storeu_si128(at,
                         _mm_packus_epi16(scale(_mm_unpacklo_epi8(four, zero)), scale(_mm_unpackhi_epi8(four, zero))));
    }
    BlendPixels(bytes + std::size_t(done) * 4, pixels - done, blend);
}
#else
void BlendRow(std::uint8_t* bytes, int pixels, const RowBlend& blend) {
    BlendPixels(bytes, pixels, blend);
}
#endif

} // namespace

bool CanBlendFill(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u && format.Gmask == 0x0000FF00u &&
           format.Bmask == 0x000000FFu && SDL_BYTEORDER == SDL_LIL_ENDIAN && !SDL_MUSTLOCK(&surface);
}

void BlendFill(SDL_Surface& surface, const SDL_Rect& area, Color32 colour, bool additive) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&area, &whole, &inside))
        return;
    const unsigned alpha = colour.a;
    // SDL weights the colour by its alpha only when it is not opaque; by 255 it would change nothing anyway.
    const auto weighted = [&](std::uint8_t c) { return static_cast<std::uint8_t>(c * alpha / 255); };
    RowBlend blend;
    blend.Add = {weighted(colour.b), weighted(colour.g), weighted(colour.r), additive ? std::uint8_t{0} : colour.a};
    const std::uint8_t kept = additive ? 255 : static_cast<std::uint8_t>(255 - alpha);
    blend.Weight = {kept, kept, kept, additive ? std::uint8_t{255} : kept};
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int row = inside.y; row < inside.y + inside.h; ++row)
        BlendRow(pixels + std::size_t(row) * std::size_t(surface.pitch) + std::size_t(inside.x) * 4, inside.w, blend);
}

} // namespace engine
