/*
 * Holds the device's own filling of one-colour quads to what SDL's software renderer draws. A
 * FillCase describes the quad; SourceImage makes its texels and Corners its vertices, and both
 * renderers are fed from these. DrawnBySdl paints the coloured columns and the quad with plain SDL
 * calls, while the fixture's Draw does the same through the device and reads the screen back. The
 * pixels must match, and the EvenFills counter must show whether the device filled the quad
 * itself. The last test changes a texture's pixels between draws.
 */
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/DeviceDrawing.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FirstDifference;
using testing::White;

// Quads of one colour (untextured, or from texels that are all alike, tinted or added) are blended into the
// surface by the device itself. These tests hold that to the pixels SDL's own drawing gives the same quad.
constexpr int Width = 320;
constexpr int Height = 300;
constexpr PixelRect Whole{0, 0, Width, Height};

// What lies under the quad: a different colour and alpha in every column, so each channel meets many values.
Color32 ColumnColour(int x) {
    // The casts wrap at 256: column 100 gives red 300 - 256 = 44, green 740 - 512 = 228, blue -245
    // + 256 = 11 and alpha 1103 - 1024 = 79. The factors are odd, so in 256 neighbouring columns
    // each channel takes every value from 0 to 255 once, and the screen is wider than that.
    return {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(x * 7 + 40),
            static_cast<std::uint8_t>(255 - x * 5), static_cast<std::uint8_t>(x * 11 + 3)};
}

enum class Source { None, Solid, SolidInsideAtlas };

struct FillCase {
    const char* Name;
    Source From = Source::Solid;
    Color32 Texel = {40, 90, 160, 200};
    Color32 Tint = White;
    BlendMode Blend = BlendMode::Alpha;
    FilterMode Filter = FilterMode::Bilinear;
    float X = 20, Y = 16, QuadWidth = 120, QuadHeight = 90;
    bool MirrorX = false;
    std::optional<PixelRect> Clip;
    // The width SDL would give the quad where the device keeps a steady one (see the kept-image tests).
    std::optional<float> SdlWidth;
    // Whether the device fills it rather than handing it to SDL.
    bool Filled = true;
};

// 16 x 16 texels, the middle 8 x 8 of c.Texel and a ring of other colours around it, for an atlas sprite.
Image SourceImage(const FillCase& c) {
    if (c.From == Source::Solid)
        return Image(4, 4, c.Texel);
    Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            image.SetPixel(x, y, inside ? c.Texel : Color32{static_cast<std::uint8_t>(x * 16), 250, 0, 255});
        }
    return image;
}

std::array<DrawVertex, 4> Corners(const FillCase& c) {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    // Both assignments belong to the if: 4/16 = 0.25 and 12/16 = 0.75 are the edges of the inner 8
    // x 8 texels, so the ring lies just outside the quad's part of the texture.
    if (c.From == Source::SolidInsideAtlas)
        u0 = v0 = 4.f / 16.f, u1 = v1 = 12.f / 16.f;
    if (c.MirrorX)
        std::swap(u0, u1);
    return {DrawVertex{{c.X, c.Y}, {u0, v0}, c.Tint}, DrawVertex{{c.X, c.Y + c.QuadHeight}, {u0, v1}, c.Tint},
            DrawVertex{{c.X + c.QuadWidth, c.Y + c.QuadHeight}, {u1, v1}, c.Tint},
            DrawVertex{{c.X + c.QuadWidth, c.Y}, {u1, v0}, c.Tint}};
}

// What SDL's software renderer alone draws: the columns, then the quad handed to SDL_RenderGeometry as two
// triangles, its texture uploaded as the device uploads it.
Image DrawnBySdl(const FillCase& c) {
    // The renderer draws into this surface, so it must outlive the renderer: SDL_DestroyRenderer
    // runs below, and the surface is freed when the function returns.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    // Without blending, the columns' colour and alpha land in the surface exactly as given. The
    // quad's own mode is set only after them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int x = 0; x < Width; ++x) {
        const Color32 colour = ColumnColour(x);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        const SDL_Rect column{x, 0, 1, Height};
        SDL_RenderFillRect(renderer, &column);
    }
    const SDL_BlendMode mode = c.Blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = nullptr;
    if (c.From != Source::None) {
        texture = testing::UploadForSdl(renderer, SourceImage(c), c.Blend);
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureScaleMode(texture, c.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    // SDL_RenderGeometry takes the blend mode from the texture if there is one and from the
    // renderer otherwise, so this line is what Source::None relies on.
    SDL_SetRenderDrawBlendMode(renderer, mode);
    if (c.Clip) {
        // Rows count from the bottom in the engine and from the top in SDL. The clip {50, 40, 61,
        // 33} starts at SDL row 300 - 40 - 33 = 227.
        const SDL_Rect clip{c.Clip->x, Height - c.Clip->y - c.Clip->height, c.Clip->width, c.Clip->height};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    Image image = testing::SdlGeometryDraw(renderer, texture, Corners(c), c.Tint, Width, Height);
    if (texture)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return image;
}

class RenderDeviceEvenFillTest : public ::testing::Test {
protected:
    Image Draw(const Texture* texture, const FillCase& c) {
        // The clip of the case before may still be set, and would leave columns outside it
        // undrawn.
        Device.SetClip(Whole);
        for (int x = 0; x < Width; ++x)
            Device.Fill({x, 0, 1, Height}, ColumnColour(x));
        Device.SetClip(c.Clip.value_or(Whole));
        // Reset here so that the counters cover the quad alone, whatever the columns or earlier
        // cases added.
        Device.ResetStats();
        const auto corners = Corners(c);
        Device.DrawQuads(texture, c.Blend, corners);
        Image image = Device.ReadPixels(Whole);
        Device.Present();
        return image;
    }

    HeadlessRenderDevice Device{Width, Height};
};

TEST_F(RenderDeviceEvenFillTest, QuadsOfOneColourGiveThePixelsSdlGivesThem) {
    // The defaults are an opaque white tint over a texel of alpha 200, which with Alpha blending
    // is the last case, left to SDL; the others change the tint, the blend or the source. A quad
    // with alpha 0 still counts as a fill, and so does one only 0.6 pixels high.
    const FillCase cases[] = {
        {.Name = "faded backdrop over the whole screen",
         .Texel = {0, 0, 0, 200},
         .Tint = {255, 255, 255, 90},
         .X = 0,
         .Y = 0,
         .QuadWidth = Width,
         .QuadHeight = Height},
        {.Name = "tinted and translucent, at a fractional place",
         .Tint = {200, 120, 60, 180},
         .X = 20.6f,
         .Y = 15.3f,
         .QuadWidth = 101.7f},
        {.Name = "opaque texel, tinted", .Texel = {250, 250, 250, 255}, .Tint = {90, 200, 30, 255}},
        {.Name = "almost transparent", .Tint = {255, 255, 255, 1}},
        {.Name = "wholly transparent", .Tint = {255, 255, 255, 0}},
        {.Name = "added", .Blend = BlendMode::Additive},
        {.Name = "added, tinted", .Tint = {128, 255, 40, 130}, .Blend = BlendMode::Additive},
        {.Name = "premultiplied, faded",
         .Texel = {100, 50, 20, 128},
         .Tint = {255, 255, 255, 170},
         .Blend = BlendMode::Premultiplied},
        {.Name = "point filtered, stretched past a kept image's size",
         .Tint = {255, 255, 255, 77},
         .Filter = FilterMode::Point,
         .X = 2.5f,
         .Y = 1,
         .QuadWidth = 300.2f,
         .QuadHeight = 280.9f},
        {.Name = "bilinear, kept-image size a hair short of whole",
         .Tint = {10, 20, 30, 140},
         .X = 3.3f,
         .Y = 4,
         .QuadWidth = 300.f - 1.f / 256.f,
         .QuadHeight = 290,
         .SdlWidth = 300},
        {.Name = "mirrored sideways", .Tint = {255, 255, 255, 100}, .MirrorX = true},
        {.Name = "cut by the clip", .Tint = {255, 255, 255, 150}, .Clip = PixelRect{50, 40, 61, 33}},
        {.Name = "atlas sprite of one colour among others, stretched",
         .From = Source::SolidInsideAtlas,
         .Tint = {255, 255, 255, 160},
         .QuadWidth = 210.4f,
         .QuadHeight = 150.6f},
        {.Name = "atlas sprite, point filtered",
         .From = Source::SolidInsideAtlas,
         .Tint = {255, 0, 255, 200},
         .Filter = FilterMode::Point,
         .X = 7.7f,
         .QuadWidth = 33.1f},
        {.Name = "plain colour",
         .From = Source::None,
         .Tint = {30, 200, 90, 120},
         .X = 10.4f,
         .Y = 8.8f,
         .QuadWidth = 151.3f,
         .QuadHeight = 0.6f},
        {.Name = "plain colour reaching off the top left",
         .From = Source::None,
         .Tint = {250, 10, 90, 60},
         .X = -10.5f,
         .Y = 250.3f,
         .QuadWidth = 100.2f,
         .QuadHeight = 70.1f},
        {.Name = "plain colour, added",
         .From = Source::None,
         .Tint = {30, 100, 200, 128},
         .Blend = BlendMode::Additive},
        {.Name = "plain opaque colour, clipped",
         .From = Source::None,
         .Tint = {1, 2, 3, 255},
         .Clip = PixelRect{0, 0, 64, 64}},
        {.Name = "untinted translucent texels stay SDL's", .Filled = false},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<Texture> texture =
            c.From == Source::None ? nullptr : std::make_unique<Texture>(SourceImage(c));
        if (texture)
            texture->SetFilter(c.Filter);
        // Only the reference gets the replaced width. In the case with SdlWidth the device draws
        // 300 - 1/256 pixels and must give what SDL gives for 300.
        FillCase asSdlDrawsIt = c;
        asSdlDrawsIt.QuadWidth = c.SdlWidth.value_or(c.QuadWidth);
        const Image expected = DrawnBySdl(asSdlDrawsIt);
        const Image drawn = Draw(texture.get(), c);
        EXPECT_EQ(Device.Stats().EvenFills, c.Filled ? 1 : 0);
        EXPECT_TRUE(drawn == expected) << FirstDifference(drawn, expected);
    }
}

// A texture whose pixels change is looked at again: the fill follows the new colour, and stops for texels
// that are no longer alike.
TEST_F(RenderDeviceEvenFillTest, FollowsTheTexturesPixels) {
    const FillCase c{.Name = "faded", .Tint = {255, 255, 255, 128}};
    Texture texture(SourceImage(c));
    Draw(&texture, c);
    texture.SetPixels(std::vector<Color32>(16, {250, 10, 10, 255}));
    texture.Apply();
    // The tint's alpha of 128 lets the column under the quad show through, so the expected value
    // comes from SDL too rather than being plain red. (60, 50) is inside the quad, which spans 20
    // to 140 by 16 to 106.
    EXPECT_EQ(Draw(&texture, c).GetPixel(60, 50),
              DrawnBySdl({.Name = "red", .Texel = {250, 10, 10, 255}, .Tint = c.Tint}).GetPixel(60, 50));
    std::vector<Color32> mixed(16, {250, 10, 10, 255});
    // One differing texel out of 16 is enough to rule out a fill.
    mixed[5] = {0, 0, 255, 255};
    texture.SetPixels(mixed);
    texture.Apply();
    Draw(&texture, c);
    EXPECT_EQ(Device.Stats().EvenFills, 0);
}

} // namespace
} // namespace engine
