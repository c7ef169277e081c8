#include "engine/render/HeadlessRenderDevice.h"
#include "tests/engine/render/DeviceDrawing.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace testing;

// Large quads that SDL mirrors (every quad is, to SDL, since image rows go up bottom row first) are drawn from
// images the device keeps. These tests hold the device to the pixels SDL itself gives for the same quad.
constexpr int Width = 420;
constexpr int Height = 320;

Image Pattern(bool opaque = false) {
    Image image(300, 260);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                            static_cast<std::uint8_t>(255 - (x ^ y)),
                            static_cast<std::uint8_t>(opaque ? 255 : std::min(255, 20 + (x + 2 * y) % 256))});
    return image;
}

struct QuadCase {
    const char* Name;
    float X = 40, Y = 30, QuadWidth = 300, QuadHeight = 260;
    bool MirrorX = false;
    Color32 Color = White;
    BlendMode Blend = BlendMode::Alpha;
    bool Opaque = false;
};

std::array<DrawVertex, 4> Corners(const QuadCase& c) {
    const float left = c.MirrorX ? 1.f : 0.f, right = c.MirrorX ? 0.f : 1.f;
    return {DrawVertex{{c.X, c.Y}, {left, 0.f}, c.Color}, DrawVertex{{c.X, c.Y + c.QuadHeight}, {left, 1.f}, c.Color},
            DrawVertex{{c.X + c.QuadWidth, c.Y + c.QuadHeight}, {right, 1.f}, c.Color},
            DrawVertex{{c.X + c.QuadWidth, c.Y}, {right, 0.f}, c.Color}};
}

// What SDL's software renderer alone draws for the quad: the texture uploaded as the device uploads it, the quad
// handed to SDL_RenderGeometry as two triangles.
Image DrawnBySdl(const Image& pixels, const QuadCase& quad) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    SDL_SetRenderDrawColor(renderer, Backdrop.r, Backdrop.g, Backdrop.b, Backdrop.a);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = testing::UploadForSdl(renderer, pixels, quad.Blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Image image = testing::SdlGeometryDraw(renderer, texture, Corners(quad), quad.Color, Width, Height);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return image;
}

class RenderDeviceKeptImageTest : public ::testing::Test {
protected:
    Image Draw(const Texture& texture, const QuadCase& quad) {
        Image image = DrawOverBackdrop(Device, texture, quad.Blend, Corners(quad), Whole);
        Device.Present();
        return image;
    }

    static constexpr PixelRect Whole{0, 0, Width, Height};
    HeadlessRenderDevice Device{Width, Height};
};

TEST_F(RenderDeviceKeptImageTest, LargeQuadsGiveThePixelsSdlGivesThem) {
    const QuadCase cases[] = {
        {.Name = "the whole texture, texel for texel"},
        {.Name = "mirrored sideways", .MirrorX = true},
        {.Name = "at a fractional position", .X = 40.6f, .Y = 29.3f},
        {.Name = "tinted and translucent", .Color = {200, 120, 60, 180}},
        {.Name = "premultiplied", .Blend = BlendMode::Premultiplied},
        {.Name = "stretched", .X = 10, .Y = 12, .QuadWidth = 400, .QuadHeight = 300},
        {.Name = "shrunk and tinted", .X = 50.5f, .QuadWidth = 271, .QuadHeight = 241, .Color = {90, 255, 160, 230}},
        {.Name = "stretched sideways, mirrored", .X = 5, .QuadWidth = 410, .QuadHeight = 255, .MirrorX = true},
        {.Name = "opaque, stretched", .X = 10.5f, .Y = 12, .QuadWidth = 400, .QuadHeight = 300, .Opaque = true},
        {.Name = "opaque, tinted", .QuadWidth = 330, .Color = {200, 120, 60, 255}, .Opaque = true},
        {.Name = "opaque, faded", .Color = {255, 255, 255, 180}, .Opaque = true},
    };
    for (const QuadCase& quad : cases) {
        SCOPED_TRACE(quad.Name);
        const Image pattern = Pattern(quad.Opaque);
        Texture texture(pattern.Clone());
        const Image expected = DrawnBySdl(pattern, quad);
        const Image first = Draw(texture, quad);
        EXPECT_TRUE(first == expected) << FirstDifference(first, expected);
        const Image again = Draw(texture, quad);
        EXPECT_TRUE(again == expected) << "drawn again from the kept image: " << FirstDifference(again, expected);
    }
}

TEST_F(RenderDeviceKeptImageTest, AKeptImageFollowsItsTexture) {
    Texture texture(Pattern());
    const QuadCase quad{.Name = "stretched", .X = 10, .Y = 12, .QuadWidth = 400, .QuadHeight = 300};
    Draw(texture, quad);
    texture.SetPixels(std::vector<Color32>(300 * 260, {250, 10, 10, 255}));
    texture.Apply();
    EXPECT_EQ(Draw(texture, quad).GetPixel(200, 150), (Color32{250, 10, 10, 255}));
}

// A quad moving by fractions of a pixel: its corners' difference falls just short of its size in some frames,
// which SDL would truncate to a pixel less (and stretch the picture for). The device keeps the whole size, and
// the same quad gets it whatever was drawn before (a kept image of the pixel-smaller size, the resting quad).
TEST_F(RenderDeviceKeptImageTest, AMovingQuadKeepsItsSizeThroughRounding) {
    Texture texture(Pattern());
    const QuadCase moved{.Name = "moved", .X = 10, .Y = 30, .QuadWidth = 400.f - 1.f / 256.f, .QuadHeight = 280};
    const Image expected =
        DrawnBySdl(Pattern(), {.Name = "whole size", .X = 10, .Y = 30, .QuadWidth = 400, .QuadHeight = 280});
    Draw(texture, {.Name = "a pixel narrower", .X = 10, .Y = 30, .QuadWidth = 399, .QuadHeight = 280});
    const Image afterNarrower = Draw(texture, moved);
    EXPECT_TRUE(afterNarrower == expected)
        << "after a kept image a pixel narrower: " << FirstDifference(afterNarrower, expected);

    const QuadCase resting{.Name = "resting", .X = 40, .Y = 30, .QuadWidth = 400, .QuadHeight = 280};
    const Image atRest = Draw(texture, resting);
    const Image afterResting = Draw(texture, moved);
    EXPECT_TRUE(afterResting == expected) << "after the resting quad: " << FirstDifference(afterResting, expected);
    EXPECT_TRUE(Draw(texture, resting) == atRest);

    QuadCase shrunk = moved;
    shrunk.QuadWidth = 399.5f;
    const Image smaller = DrawnBySdl(Pattern(), shrunk);
    const Image drawnSmaller = Draw(texture, shrunk);
    EXPECT_TRUE(drawnSmaller == smaller) << "a size really a pixel smaller is drawn so: "
                                         << FirstDifference(drawnSmaller, smaller);
}

} // namespace
} // namespace engine
