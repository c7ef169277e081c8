/*
 * Checks what PrepareDraw makes ahead of a draw and how long it lasts. Item builds a quad,
 * PrepareDraw readies it in the name of a holder object, Frames lets undrawn frames pass, and
 * DrawOver draws it; the Uploads and KeptImagesMade counters then tell whether the draw had to
 * make a GPU copy or a kept image itself. The tests cover a prepared quad set against one drawn by
 * an unprepared device, a holder that lets go or is destroyed, and a texture that changes after it
 * was prepared.
 */
#include "engine/render/HeadlessRenderDevice.h"
#include "tests/engine/render/DeviceDrawing.h"

#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <vector>

namespace engine {
namespace {

using namespace testing;

constexpr int Width = 420;
constexpr int Height = 320;
constexpr PixelRect Whole{0, 0, Width, Height};
// More frames than a kept image outlives undrawn.
constexpr int ManyFrames = 40;

Image Pattern() {
    return TexelPattern(200, 160, [](int x, int y) {
        return Color32{Channel(x * 7), Channel(y * 5), Channel(255 - (x ^ y)), Channel(40 + (x + 2 * y) % 200)};
    });
}

// A quad with its corners at (x, y) and (x + width, y + height), showing the texels from (u0, v0) to (u1, v1).
DrawItem Item(Texture& texture, float x, float y, float width, float height, Color32 color = White, float u0 = 0.f,
              float v0 = 0.f, float u1 = 1.f, float v1 = 1.f) {
    DrawItem item;
    item.Vertices = {DrawVertex{{x, y}, {u0, v0}, color}, DrawVertex{{x, y + height}, {u0, v1}, color},
                     DrawVertex{{x + width, y + height}, {u1, v1}, color}, DrawVertex{{x + width, y}, {u1, v0}, color}};
    item.MainTexture = &texture;
    return item;
}

Image DrawOver(HeadlessRenderDevice& device, const DrawItem& item) {
    return DrawOverBackdrop(device, *item.MainTexture.Get(), item.Blend, item.Vertices, Whole);
}

class RenderDevicePrepareTest : public ::testing::Test {
protected:
    // Passes frames by calling ReleaseUnused alone, with nothing drawn in between, so kept images
    // that are not held have time to age out.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Device.ReleaseUnused();
    }

    HeadlessRenderDevice Device{Width, Height};
    // Any live object may hold prepared images.
    std::unique_ptr<Texture> Holder = std::make_unique<Texture>(1, 1);
};

// What a quad is drawn from decides what preparing it makes; its draw then makes nothing, and gives the pixels a
// device that prepared nothing gives.
TEST_F(RenderDevicePrepareTest, APreparedQuadIsDrawnWithoutMakingAnythingAndAsAnUnpreparedOne) {
    const Image pattern = Pattern();
    const Image even(200, 160, Color32{200, 40, 40, 255});
    struct Case {
        const char* Name;
        const Image& Pixels;
        DrawItem (*Make)(Texture&);
        int Uploads;
        int KeptImages;
    };
    // The numbers are what PrepareDraw itself should make. The pattern is 200 x 160, so 360 x 290
    // stretches it, while u and v up to 0.5 on a 100 x 80 quad show 100 x 80 texels one to one.
    // The last quad starts at x = 430, past the screen's 420.
    const Case cases[] = {
        {"stretched: from a kept image alone", pattern, [](Texture& t) { return Item(t, 20.3f, 10, 360, 290); }, 0, 1},
        {"the whole texture, texel for texel: a kept mirrored copy", pattern,
         [](Texture& t) { return Item(t, 30, 40, 200, 160); }, 0, 1},
        {"a part texel for texel: from the GPU copy", pattern,
         [](Texture& t) { return Item(t, 30, 40, 100, 80, White, 0.f, 0.f, 0.5f, 0.5f); }, 1, 0},
        {"too small to keep an image of: from the GPU copy", pattern,
         [](Texture& t) { return Item(t, 30, 40, 30, 20); }, 1, 0},
        {"tinted texels of one colour: a fill, which needs nothing", even,
         [](Texture& t) {
             return Item(t, 10, 10, 300, 200, {255, 255, 255, 120});
         },
         0, 0},
        {"off the screen: nothing", pattern, [](Texture& t) { return Item(t, Width + 10.f, 10, 300, 200); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Texture texture(c.Pixels.Clone());
        const DrawItem item = c.Make(texture);
        HeadlessRenderDevice unprepared{Width, Height};
        const Image expected = DrawOver(unprepared, item);

        // Device is shared by the cases, so the draws of earlier ones must not be in the counts.
        Device.ResetStats();
        Device.PrepareDraw(*Holder, std::span(&item, 1));
        EXPECT_EQ(Device.Stats().Uploads, c.Uploads);
        EXPECT_EQ(Device.Stats().KeptImagesMade, c.KeptImages);
        EXPECT_EQ(Device.Stats().Quads, 0) << "preparing draws nothing";
        Frames(ManyFrames);

        const Image drawn = DrawOver(Device, item);
        // The counts cover the draw alone: a case that uploaded once while preparing has to show 0
        // here.
        EXPECT_EQ(Device.Stats().Uploads, 0);
        EXPECT_EQ(Device.Stats().KeptImagesMade, 0);
        EXPECT_TRUE(drawn == expected) << FirstDifference(drawn, expected);
    }
}

// Prepared kept images outlast undrawn frames only while their holder holds them.
TEST_F(RenderDevicePrepareTest, PreparedKeptImagesGoOnceTheirHolderLetsGoOrGoes) {
    Texture texture(Pattern());
    const DrawItem item = Item(texture, 20, 10, 360, 290);
    struct Case {
        const char* Name;
        void (*LetGo)(RenderDevice&, std::unique_ptr<Texture>&);
    };
    const Case cases[] = {
        {"released", [](RenderDevice& device, std::unique_ptr<Texture>& holder) { device.ReleasePrepared(*holder); }},
        {"destroyed", [](RenderDevice&, std::unique_ptr<Texture>& holder) { holder.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The destroyed case leaves Holder empty, and PrepareDraw needs an object to hold for, so
        // each round starts with a new one.
        Holder = std::make_unique<Texture>(1, 1);
        Device.PrepareDraw(*Holder, std::span(&item, 1));
        Frames(ManyFrames);
        DrawOver(Device, item);
        EXPECT_EQ(Device.Stats().KeptImagesMade, 0) << "held";
        c.LetGo(Device, Holder);
        // The draw just above used the image, so it takes these undrawn frames for it to go.
        Frames(ManyFrames);
        DrawOver(Device, item);
        EXPECT_EQ(Device.Stats().KeptImagesMade, 1) << "let go, and made again by the draw";
    }
}

// A texture that changes after it was prepared is drawn with its new pixels, from a new GPU copy or kept image.
TEST_F(RenderDevicePrepareTest, APreparedTextureThatChangesIsDrawnAnew) {
    const Color32 red{250, 10, 10, 255};
    struct Case {
        const char* Name;
        float QuadWidth, QuadHeight, U1;
        int Uploads, KeptImages;
    };
    const Case cases[] = {{"from its GPU copy", 100, 80, 0.5f, 1, 0}, {"from a kept image", 360, 290, 1.f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Texture texture(Pattern());
        // U1 serves as the upper v as well: 0.5 shows 100 x 80 texels one to one on the 100 x 80
        // quad.
        const DrawItem item = Item(texture, 20, 10, c.QuadWidth, c.QuadHeight, White, 0.f, 0.f, c.U1, c.U1);
        Device.PrepareDraw(*Holder, std::span(&item, 1));
        texture.SetPixels(std::vector<Color32>(200 * 160, red));
        texture.Apply();
        Frames(1);
        const Image drawn = DrawOver(Device, item);
        // (60, 50) is inside both quads, and the new texels are opaque, so the backdrop cannot
        // show through.
        EXPECT_EQ(drawn.GetPixel(60, 50), red);
        // An unchanged prepared quad draws with both counts at 0; here the changed pixels force
        // one thing to be made anew.
        EXPECT_EQ(Device.Stats().Uploads, c.Uploads);
        EXPECT_EQ(Device.Stats().KeptImagesMade, c.KeptImages);
    }
}

} // namespace
} // namespace engine
