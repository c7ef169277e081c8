/*
 * Checks that cutting a quad to the clip leaves its pixels unchanged. A QuadCase describes the
 * quad, Corners turns it into four vertices, and the fixture's Draw puts it over the backdrop. The
 * same quad is drawn once with the whole screen open and once with a smaller clip; the second
 * image must equal the first inside the clip and the bare backdrop outside it. The device's
 * counters show which way it took: cut the quad itself, passed it on whole or skipped it. The last
 * test changes the texture between draws to see that nothing stale is drawn.
 */
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/PixelRects.h"
#include "tests/engine/render/DeviceDrawing.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using namespace testing;

constexpr int Width = 96;
constexpr int Height = 80;
// Every texel different, with alpha from faint to opaque, so a texel off or a blend done otherwise shows.
Image Pattern() {
    return TexelPattern(24, 20, [](int x, int y) {
        return Color32{Channel(x * 10), Channel(y * 12), Channel(255 - x * y),
                       Channel(std::min(255, 40 + (x + y) * 8))};
    });
}

// By default a 16 x 14 sprite drawn texel for texel.
struct QuadCase {
    const char* Name;
    float X = 20, Y = 18, QuadWidth = 16, QuadHeight = 14;
    // Columns 4 to 19 and rows 3 to 16 of the 24 x 20 pattern, so other texels lie on all four
    // sides of the sprite.
    PixelRect Texels = {4, 3, 16, 14};
    bool MirrorX = false;
    bool MirrorY = false;
    std::array<Color32, 4> Colors = {White, White, White, White};
    BlendMode Blend = BlendMode::Alpha;
    FilterMode Filter = FilterMode::Bilinear;
    float Turn = 0.f;
    // Whether the device draws only the part inside a clip that cuts through the quad.
    bool Cut = true;
};

constexpr std::array<Color32, 4> Tint(Color32 color) {
    return {color, color, color, color};
}

constexpr std::array<Color32, 4> ColourPerCorner = {
    {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 255}, {255, 255, 255, 120}}};

// Corners bottom-left, top-left, top-right, bottom-right, as the renderer makes them, turned about the centre.
std::array<DrawVertex, 4> Corners(const QuadCase& c) {
    // 24 and 20 are the size of Pattern and must change with it. The default texels give u from
    // 4/24 to 20/24 and v from 3/20 to 17/20.
    const float u0 = static_cast<float>(c.Texels.x) / 24.f, u1 = static_cast<float>(c.Texels.x + c.Texels.width) / 24.f;
    const float v0 = static_cast<float>(c.Texels.y) / 20.f,
                v1 = static_cast<float>(c.Texels.y + c.Texels.height) / 20.f;
    const float left = c.MirrorX ? u1 : u0, right = c.MirrorX ? u0 : u1;
    const float bottom = c.MirrorY ? v1 : v0, top = c.MirrorY ? v0 : v1;
    const Vector2 centre{c.X + c.QuadWidth / 2, c.Y + c.QuadHeight / 2};
    const float cosine = std::cos(c.Turn), sine = std::sin(c.Turn);
    // Takes an offset from the quad's bottom-left corner, measures it from the centre and rotates
    // it there; a Turn of 0 leaves the corner in place.
    const auto at = [&](float dx, float dy) {
        const float x = dx - c.QuadWidth / 2, y = dy - c.QuadHeight / 2;
        return Vector2{centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine};
    };
    return {DrawVertex{at(0, 0), {left, bottom}, c.Colors[0]},
            DrawVertex{at(0, c.QuadHeight), {left, top}, c.Colors[1]},
            DrawVertex{at(c.QuadWidth, c.QuadHeight), {right, top}, c.Colors[2]},
            DrawVertex{at(c.QuadWidth, 0), {right, bottom}, c.Colors[3]}};
}

class RenderDeviceClipTest : public ::testing::Test {
protected:
    // The screen after drawing quad over the backdrop with only the pixels inside clip open to it.
    Image Draw(const Texture& texture, const QuadCase& quad, const PixelRect& clip) {
        return DrawOverBackdrop(Device, texture, quad.Blend, Corners(quad), clip);
    }

    static constexpr PixelRect Whole{0, 0, Width, Height};
    HeadlessRenderDevice Device{Width, Height};
};

TEST_F(RenderDeviceClipTest, QuadsCutToTheClipGiveThePixelsOfTheWholeQuadThere) {
    const QuadCase cases[] = {
        {.Name = "texel for texel"},
        {.Name = "mirrored sideways", .MirrorX = true},
        {.Name = "mirrored both ways", .MirrorX = true, .MirrorY = true},
        {.Name = "upside down, which SDL clips itself", .MirrorY = true, .Cut = false},
        {.Name = "at a fractional position", .X = 20.6f, .Y = 17.3f},
        {.Name = "tinted and translucent", .Colors = Tint({200, 120, 60, 180})},
        {.Name = "premultiplied", .Blend = BlendMode::Premultiplied},
        {.Name = "the whole texture", .QuadWidth = 24, .QuadHeight = 20, .Texels = {0, 0, 24, 20}},
        {.Name = "the whole texture, mirrored",
         .QuadWidth = 24,
         .QuadHeight = 20,
         .Texels = {0, 0, 24, 20},
         .MirrorX = true},
        {.Name = "stretched", .X = 18, .Y = 16, .QuadWidth = 40, .QuadHeight = 33},
        {.Name = "stretched sideways, point-sampled, mirrored",
         .X = 18,
         .Y = 16,
         .QuadWidth = 45,
         .QuadHeight = 21,
         .MirrorX = true,
         .Filter = FilterMode::Point},
        {.Name = "shrunk and tinted",
         .X = 24,
         .Y = 22,
         .QuadWidth = 11,
         .QuadHeight = 9,
         .Texels = {2, 2, 20, 16},
         .Colors = Tint({90, 255, 160, 230})},
        {.Name = "stretched and added",
         .X = 18,
         .Y = 16,
         .QuadWidth = 40,
         .QuadHeight = 33,
         .Blend = BlendMode::Additive},
        {.Name = "a colour per corner", .Colors = ColourPerCorner, .Cut = false},
        {.Name = "turned", .Turn = 0.5f, .Cut = false},
    };
    // The default quad covers x 20 to 36 and y 18 to 32. The first clip keeps its top right part,
    // the second its bottom left, and the third only the three columns from x = 33. The clips also
    // cut through the larger and smaller quads of the table, as Cut = true needs.
    const PixelRect clips[] = {{28, 24, 15, 13}, {0, 0, 30, 26}, {33, 0, 63, 80}};
    for (const QuadCase& quad : cases)
        for (const PixelRect& clip : clips) {
            SCOPED_TRACE(std::string(quad.Name) + ", clip at " + std::to_string(clip.x) + ", " +
                         std::to_string(clip.y));
            Texture texture(Pattern());
            texture.SetFilter(quad.Filter);
            const Image whole = Draw(texture, quad, Whole);
            ASSERT_EQ(Device.Stats().QuadsCut, 0) << "a quad inside the clip goes as it is";

            // Starts as bare backdrop and takes over the clip's pixels from the whole drawing, so
            // a pixel drawn outside the clip fails the comparison too.
            Image expected(Width, Height, Backdrop);
            const PixelRect inside = Intersection(clip, Whole);
            for (int y = inside.y; y < inside.y + inside.height; ++y)
                for (int x = inside.x; x < inside.x + inside.width; ++x)
                    expected.SetPixel(x, y, whole.GetPixel(x, y));
            const Image cut = Draw(texture, quad, clip);
            EXPECT_EQ(Device.Stats().QuadsCut, quad.Cut ? 1 : 0);
            EXPECT_TRUE(cut == expected) << FirstDifference(cut, expected);
        }
}

TEST_F(RenderDeviceClipTest, SkipsQuadsOutsideTheClip) {
    Texture texture(Pattern());
    const QuadCase quads[] = {
        {.Name = "texel for texel"},
        {.Name = "stretched", .X = 18, .Y = 16, .QuadWidth = 40, .QuadHeight = 33},
        {.Name = "a colour per corner", .Colors = ColourPerCorner},
        {.Name = "turned", .Turn = 0.5f},
        {.Name = "off the screen", .X = -60, .QuadWidth = 40, .QuadHeight = 33},
    };
    for (const QuadCase& quad : quads) {
        SCOPED_TRACE(quad.Name);
        // The clip is the top right corner of the screen, from (70, 60) to (96, 80). The quads
        // reach x = 58 and y = 51 at the furthest, so not a pixel may change. Quads with corner
        // colours or a turn, which the device doesn't cut, must still be skipped.
        const Image drawn = Draw(texture, quad, {70, 60, 26, 20});
        EXPECT_EQ(Device.Stats().QuadsOutsideClip, 1);
        EXPECT_TRUE(drawn == Image(Width, Height, Backdrop)) << FirstDifference(drawn, Image(Width, Height, Backdrop));
    }
}

TEST_F(RenderDeviceClipTest, AStretchedQuadCutToTheClipFollowsItsTexture) {
    Texture texture(Pattern());
    const QuadCase quad{.Name = "stretched", .X = 18, .Y = 16, .QuadWidth = 40, .QuadHeight = 33, .MirrorX = true};
    const PixelRect clip{28, 24, 15, 13};
    // The image is not used: this draw gives the device the chance to keep something made from the
    // old pixels.
    Draw(texture, quad, clip);
    Device.Present();

    texture.SetPixels(std::vector<Color32>(24 * 20, {250, 10, 10, 255}));
    texture.Apply();
    const Image cut = Draw(texture, quad, clip);
    // (35, 30) lies inside both the quad and the clip, and an opaque, untinted texel replaces the
    // backdrop there.
    EXPECT_EQ(cut.GetPixel(35, 30), (Color32{250, 10, 10, 255}));

    texture.SetFilter(FilterMode::Point);
    // Drawn after the filter change, so that both images use point sampling.
    Image expected = Draw(texture, quad, Whole);
    const Image again = Draw(texture, quad, clip);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!Overlaps(clip, {x, y, 1, 1}))
                expected.SetPixel(x, y, Backdrop);
    EXPECT_TRUE(again == expected) << FirstDifference(again, expected);
}

} // namespace
} // namespace engine
