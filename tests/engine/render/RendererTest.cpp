/*
 * Checks what the renderer puts on a headless screen and how much work it does to get there. A
 * test fills a producer's item list, runs the engine for a frame, then reads pixels back or looks
 * at that frame's damage rectangles and counters. Pixel rows count from the bottom, and spots
 * where nothing was drawn read as opaque black unless a camera sets another background. An
 * unchanged scene is not drawn again, so the order of frames inside a test matters: an extra one
 * replaces the counters and the damage. The kept-image test builds its own larger screen instead
 * of using the fixture.
 */
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/image/ImagePrinting.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

constexpr Color32 Black{0, 0, 0, 255};
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 White{255, 255, 255, 255};

using RendererTest = RenderFixture;

// The three quads share their left edge and differ in width, so each sampled column shows which of
// the quads covering it was drawn last.
TEST_F(RendererTest, DrawsByPanelDepthThenWidgetDepthThenOrder) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    auto blue = SolidTexture(Blue);
    // Listed against their draw order; each later one covers the left part of the one before.
    DrawItem top = Quad(0, 0, 10, 10, blue.get());
    // A 1 in the first key part beats the 5 in the second part of the other two keys, so blue ends
    // on top although it is listed first.
    top.Key = {1, 0, 0};
    DrawItem middle = Quad(0, 0, 20, 10, green.get());
    // Equal to the bottom item's key up to the last part, where 1 against 0 puts green above red.
    middle.Key = {0, 5, 1};
    DrawItem bottom = Quad(0, 0, 30, 10, red.get());
    bottom.Key = {0, 5, 0};
    Producer.Items = {top, middle, bottom};

    const Image frame = Frame();
    // x = 5 lies in all three quads, 15 in green and red, 25 in red alone, and 35 beyond the
    // widest.
    EXPECT_EQ(frame.GetPixel(5, 5), Blue);
    EXPECT_EQ(frame.GetPixel(15, 5), Green);
    EXPECT_EQ(frame.GetPixel(25, 5), Red);
    EXPECT_EQ(frame.GetPixel(35, 5), Black);
}

TEST_F(RendererTest, ClipsToTheItemsRectangle) {
    auto red = SolidTexture(Red);
    DrawItem clipped = Quad(0, 0, 40, 40, red.get());
    // Covers columns 10 to 14 and rows 20 to 27, as 10 + 5 and 20 + 8 are already outside. The
    // checks below take two opposite corners and then the nearest pixel beyond each of the four
    // sides.
    clipped.Clip = PixelRect{10, 20, 5, 8};
    Producer.Items = {clipped};

    const Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(10, 20), Red);
    EXPECT_EQ(frame.GetPixel(14, 27), Red);
    EXPECT_EQ(frame.GetPixel(9, 20), Black);
    EXPECT_EQ(frame.GetPixel(15, 27), Black);
    EXPECT_EQ(frame.GetPixel(10, 19), Black);
    EXPECT_EQ(frame.GetPixel(10, 28), Black);
}

TEST_F(RendererTest, ModulatesByVertexColourAndAlpha) {
    auto white = SolidTexture(White);
    auto halfRed = SolidTexture({255, 0, 0, 128});
    struct Case {
        const char* Name;
        Ref<Texture> Source;
        Color32 Tint;
        BlendMode Blend;
        Color32 Under;
        Color32 Expected;
    };
    // Alpha 128 weighs the source by 128/255, about 0.5. White over blue then gives red 128 and
    // keeps blue at 255, while the half-transparent red leaves blue 255 * 127/255 = 127. Additive
    // adds per channel: (0, 100, 0) on (0, 0, 255) makes (0, 100, 255). With no texture the vertex
    // colour is drawn by itself.
    const Case cases[] = {
        {"tint", white.get(), {255, 128, 0, 255}, BlendMode::Alpha, Black, {255, 128, 0, 255}},
        {"vertex alpha", white.get(), {255, 255, 255, 128}, BlendMode::Alpha, Blue, {128, 128, 255, 255}},
        {"texel alpha", halfRed.get(), White, BlendMode::Alpha, Blue, {128, 0, 127, 255}},
        {"additive", white.get(), {0, 100, 0, 255}, BlendMode::Additive, Blue, {0, 100, 255, 255}},
        {"no texture", nullptr, {0, 0, 255, 255}, BlendMode::Alpha, Red, Blue},
    };
    // One white texture serves every backdrop, since the vertex colour turns it into the case's
    // Under.
    auto under = SolidTexture(White);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DrawItem base = Quad(0, 0, 20, 20, under.get(), c.Under);
        DrawItem over = Quad(0, 0, 20, 20, c.Source, c.Tint, 1);
        over.Blend = c.Blend;
        Producer.Items = {base, over};
        const Color32 actual = Frame().GetPixel(10, 10);
        // A difference of 1 is allowed for rounding in the blend. Alpha is left out of the
        // comparison.
        EXPECT_NEAR(actual.r, c.Expected.r, 1);
        EXPECT_NEAR(actual.g, c.Expected.g, 1);
        EXPECT_NEAR(actual.b, c.Expected.b, 1);
    }
}

// Premultiplied blending adds the source as it is and scales only what lies under it: red 128 + 0,
// blue 255 * 127/255 = 127. Weighing the source by its alpha a second time would darken red to
// about 64.
TEST_F(RendererTest, PremultipliedTexturesCompositeAsTheirStraightColours) {
    // Half-transparent red, premultiplied: (128, 0, 0, 128).
    auto premultiplied = SolidTexture({128, 0, 0, 128});
    auto blue = SolidTexture(Blue);
    DrawItem over = Quad(0, 0, 20, 20, premultiplied.get(), White, 1);
    over.Blend = BlendMode::Premultiplied;
    Producer.Items = {Quad(0, 0, 20, 20, blue.get()), over};
    const Color32 actual = Frame().GetPixel(10, 10);
    EXPECT_NEAR(actual.r, 128, 1);
    EXPECT_EQ(actual.g, 0);
    EXPECT_NEAR(actual.b, 127, 1);
}

TEST_F(RendererTest, ReadPixelsKeepsTheBottomRowFirst) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    // Red in the bottom-left corner, green in the top-right one.
    Producer.Items = {Quad(0, 0, 2, 2, red.get()), Quad(Width - 2, Height - 2, 2, 2, green.get())};
    TheEngine.RunFrames(1);

    // The area is one pixel wider and higher than the red quad, so (2, 2) is the first pixel off
    // its corner. A flipped read would show red in row 2 instead of row 0.
    const Image corner = TheRenderer.ReadPixels({0, 0, 3, 3});
    EXPECT_EQ(corner.GetPixel(0, 0), Red);
    EXPECT_EQ(corner.GetPixel(1, 1), Red);
    EXPECT_EQ(corner.GetPixel(2, 2), Black);
    // This area starts at screen pixel (61, 45) and the green quad at (62, 46), so (0, 0) just
    // misses it and (2, 2) is the screen's last pixel.
    const Image top = TheRenderer.ReadPixels({Width - 3, Height - 3, 3, 3});
    EXPECT_EQ(top.GetPixel(2, 2), Green);
    EXPECT_EQ(top.GetPixel(0, 0), Black);
    // Columns 62 to 65 would be needed and the last one is 63. The renderer throws here instead of
    // cutting the area down.
    EXPECT_THROW(TheRenderer.ReadPixels({Width - 2, 0, 4, 4}), std::invalid_argument);
}

TEST_F(RendererTest, MapsTexturesWithVUpWhateverOrderTheCornersComeIn) {
    Texture texture(Quadrants(Red, Green, Blue, White));
    // Point filtering keeps neighbouring quarters from mixing, so the samples can be compared
    // exactly.
    texture.SetFilter(FilterMode::Point);
    struct Case {
        const char* Name;
        std::array<Vector2, 4> Uvs;  // of the corners bottom-left, top-left, top-right, bottom-right
        int FirstCorner;             // which of those comes first in the item
        std::array<Color32, 4> Seen; // bottom-left, top-left, top-right, bottom-right of the quad on screen
    };
    // Seen follows from the corner coordinates. In the quarter turn the bottom-left corner has (1,
    // 0), the texture's bottom right, which is Green; the top-left has (0, 0), Red; the top-right
    // (0, 1), Blue; the bottom-right (1, 1), White.
    const Case cases[] = {
        {"upright", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, 0, {Red, Blue, White, Green}},
        {"upright from the top right", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, 2, {Red, Blue, White, Green}},
        {"mirrored", {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}, 1, {Green, White, Blue, Red}},
        {"upside down", {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, 3, {Blue, Red, Green, White}},
        {"turned a quarter", {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, 0, {Green, Red, Blue, White}},
        {"turned a quarter from the top left", {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, 1, {Green, Red, Blue, White}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DrawItem item = Quad(0, 0, 40, 40, &texture);
        DrawItem rotated = item;
        // Shifts where the corner list starts without changing the picture, because position and
        // Uv are taken from the same corner. FirstCorner 2 reads corners 2, 3, 0, 1. Quad lists
        // its corners in the order Uvs uses, which is what makes one index fit both.
        for (int i = 0; i < 4; ++i) {
            const int from = (c.FirstCorner + i) % 4;
            rotated.Vertices[i] = item.Vertices[from];
            rotated.Vertices[i].Uv = c.Uvs[from];
        }
        Producer.Items = {rotated};
        const Image frame = Frame();
        // Each sample is 5 pixels in from a corner of the 40 x 40 quad, well inside its 20 x 20
        // quarter.
        EXPECT_EQ(frame.GetPixel(5, 5), c.Seen[0]);
        EXPECT_EQ(frame.GetPixel(5, 35), c.Seen[1]);
        EXPECT_EQ(frame.GetPixel(35, 35), c.Seen[2]);
        EXPECT_EQ(frame.GetPixel(35, 5), c.Seen[3]);
    }
}

TEST_F(RendererTest, BatchesConsecutiveQuadsOfOneTextureAndClip) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    // Inside its own clip, so it is drawn whole, in a batch of its own for the other clip.
    DrawItem clipped = Quad(30, 0, 4, 4, red.get());
    clipped.Clip = PixelRect{0, 0, 40, 48};
    Producer.Items = {Quad(0, 0, 4, 4, red.get()), Quad(8, 0, 4, 4, red.get()), Quad(16, 0, 4, 4, green.get()),
                      Quad(24, 0, 4, 4, red.get()), clipped};
    Frame();
    // The batches are the first two reds, the green, the red after it, and the clipped red. The
    // fourth quad does not join the first two although it has their texture, because only
    // neighbours in draw order are merged.
    EXPECT_EQ(TheRenderer.LastFrameStats().GeometryCalls, 4);
    EXPECT_EQ(TheRenderer.LastFrameStats().Quads, 5);
}

TEST_F(RendererTest, AnUnchangedFrameDrawsAndPresentsNothing) {
    auto red = SolidTexture(Red);
    Producer.Items = {Quad(0, 0, 10, 10, red.get()), Quad(20, 20, 10, 10, red.get())};
    Frame();
    // Presents counts for the latest frame, not for the device's life: it is 1 here and back to 0
    // after the idle frames below.
    EXPECT_EQ(Device.Stats().Presents, 1);

    TheEngine.RunFrames(3);
    EXPECT_FALSE(TheRenderer.FrameDrawn());
    EXPECT_TRUE(TheRenderer.LastDamage().empty());
    EXPECT_EQ(TheRenderer.LastFrameStats().GeometryCalls, 0);
    EXPECT_EQ(TheRenderer.LastFrameStats().Fills, 0);
    EXPECT_EQ(Device.Stats().Presents, 0);
}

TEST_F(RendererTest, MovingOneQuadRedrawsItsOldAndNewRectsLikeAFullRedraw) {
    auto red = SolidTexture(Red);
    auto green = SolidTexture(Green);
    auto veil = SolidTexture({0, 0, 255, 100});
    Producer.Items = {Quad(0, 0, 30, 30, red.get()), Quad(5, 5, 6, 6, green.get(), White, 1),
                      Quad(40, 10, 8, 8, green.get(), White, 1), Quad(0, 0, Width, Height, veil.get(), White, 5)};
    Frame();

    // The new quad spans x from 12.5 to 18.5. Damage is widened to whole pixels, 12 up to 19,
    // hence the width of 7 expected below; y stays 20 to 26.
    Producer.Items[1] = Quad(12.5f, 20.f, 6, 6, green.get(), White, 1);
    const Image partial = Frame();
    EXPECT_EQ(TheRenderer.LastDamage(), (std::vector<PixelRect>{{5, 5, 6, 6}, {12, 20, 7, 6}}));
    // Two quads reach beyond both damage rectangles, so 2 * 2 = 4 cuts. The moved quad lies wholly
    // inside its own rectangle and needs none, and the one at (40, 10) is not touched.
    EXPECT_EQ(TheRenderer.LastFrameStats().QuadsCut, 4) << "the background and the veil, in each rect";

    // Without this the next frame would draw nothing, as the items have not changed. Comparing
    // whole images also catches stale pixels outside the damage.
    TheRenderer.SetAlwaysFullRedraw(true);
    const Image full = Frame();
    EXPECT_EQ(TheRenderer.LastDamage(), (std::vector<PixelRect>{{0, 0, Width, Height}}));
    EXPECT_EQ(partial, full);
}

// The items have equal keys, so their place in the list decides the draw order, and a swap changes
// the picture without moving anything.
TEST_F(RendererTest, ReorderingOverlappingItemsRedrawsLikeAFullRedraw) {
    auto red = SolidTexture(Red);
    auto veil = SolidTexture({0, 255, 0, 120});
    Producer.Items = {Quad(0, 0, 20, 20, red.get()), Quad(10, 10, 20, 20, veil.get()), Quad(40, 0, 10, 10, red.get())};
    Frame();
    std::swap(Producer.Items[0], Producer.Items[1]);
    const Image partial = Frame();
    // (15, 15) is in the 10 x 10 overlap. The veil tinted it before the swap; now the opaque red
    // is drawn last and hides the veil.
    EXPECT_EQ(partial.GetPixel(15, 15), Red);
    TheRenderer.SetAlwaysFullRedraw(true);
    EXPECT_EQ(partial, Frame());
}

TEST_F(RendererTest, RedrawsEverythingAfterAResizeOrABackgroundChange) {
    auto red = SolidTexture(Red);
    Producer.Items = {Quad(0, 0, 10, 10, red.get())};
    SceneObject& holder = SceneObject::Create("Camera");
    Camera& camera = holder.AddComponent<Camera>();
    // Uses up the first frame, which draws everything anyway, so that the whole-screen damage
    // below can only come from the changes.
    Frame();
    const std::vector<PixelRect> whole{{0, 0, Width, Height}};

    camera.BackgroundColor = Color(0.f, 0.f, 1.f);
    EXPECT_EQ(Frame().GetPixel(30, 30), Blue);
    EXPECT_EQ(TheRenderer.LastDamage(), whole);

    // The sizes end where they began, so comparing them from one frame to the next would show no
    // difference. The redraw must follow from the resize itself.
    Device.Resize(Width, Height);
    Screen::SetSize(Width + 1, Height);
    Screen::SetSize(Width, Height);
    EXPECT_EQ(Frame().GetPixel(5, 5), Red);
    EXPECT_EQ(TheRenderer.LastDamage(), whole);
}

TEST_F(RendererTest, ReuploadsATextureAfterApply) {
    Texture texture(Image(2, 2, Red));
    Producer.Items = {Quad(0, 0, 10, 10, &texture)};
    EXPECT_EQ(Frame().GetPixel(5, 5), Red);

    texture.SetPixels(std::vector<Color32>(4, Green));
    // SetPixels alone does not reach the screen. The new colours are shown only once Apply has
    // been called, and that costs a single upload.
    EXPECT_EQ(Frame().GetPixel(5, 5), Red) << "not applied yet";
    texture.Apply();
    EXPECT_EQ(Frame().GetPixel(5, 5), Green);
    EXPECT_EQ(TheRenderer.LastFrameStats().Uploads, 1);
}

TEST_F(RendererTest, SkipsItemsWhoseTextureIsGoneAndProducersThatWereRemoved) {
    auto red = SolidTexture(Red);
    Producer.Items = {Quad(0, 0, 10, 10, red.get())};
    Frame();
    // The item still refers to the destroyed texture. It must be skipped, not treated like an item
    // without a texture, which would be drawn in its white vertex colour. Black also shows that
    // the red left from the previous frame was cleared.
    red.reset();
    EXPECT_EQ(Frame().GetPixel(5, 5), Black);

    QuadProducer other;
    auto green = SolidTexture(Green);
    other.Items = {Quad(0, 0, 10, 10, green.get())};
    TheRenderer.AddProducer(other);
    EXPECT_EQ(Frame().GetPixel(5, 5), Green);
    TheRenderer.RemoveProducer(other);
    EXPECT_EQ(Frame().GetPixel(5, 5), Black);
}

// Puts four kinds of drawing into one picture: a plain quad, a clipped one, one turned by 45
// degrees and a translucent one over parts of the others.
TEST_F(RendererTest, MatchesTheGoldenFewQuads) {
    Texture atlas(Quadrants({240, 200, 40, 255}, {40, 120, 220, 255}, {40, 120, 220, 255}, {240, 200, 40, 255}));
    atlas.SetFilter(FilterMode::Point);
    auto white = SolidTexture(White);

    DrawItem clipped = Quad(30, 4, 30, 30, &atlas);
    clipped.Clip = PixelRect{36, 10, 16, 16};
    // Only the texture coordinates, depth and colour of this unit quad are kept. The corners set
    // below form a diamond around (16, 34), reaching 10 pixels each way.
    DrawItem rotated = Quad(0, 0, 1, 1, &atlas, White, 1);
    rotated.Vertices[0].Position = {16, 24};
    rotated.Vertices[1].Position = {6, 34};
    rotated.Vertices[2].Position = {16, 44};
    rotated.Vertices[3].Position = {26, 34};
    DrawItem translucent = Quad(20, 14, 30, 20, white.get(), {232, 69, 60, 140}, 2);
    Producer.Items = {Quad(2, 2, 20, 16, &atlas), clipped, rotated, translucent};

    EXPECT_TRUE(gridgami::testing::MatchesGolden(Frame(), "render_few_quads", {1, 0}));
}

TEST_F(RendererTest, WhatAnOpaqueQuadCoversWhollyIsNeitherClearedNorDrawn) {
    struct Case {
        const char* Name;
        Color32 Texel;
        Color32 Tint;
        PixelRect Top;
        bool Covers;
    };
    // An opaque quad hides what is under it only if texel and tint are both fully opaque and no
    // screen pixel is left out. The larger one runs from -10 to 84 across and from -6 to 54 up,
    // past 64 x 48. Alpha 254 still lets a little through, and starting at x = 1 leaves column 0
    // bare.
    const Case cases[] = {
        {"opaque over the whole screen", Green, White, {0, 0, Width, Height}, true},
        {"opaque and larger than the screen", Green, White, {-10, -6, Width + 30, Height + 12}, true},
        {"a texel short of opaque", {0, 255, 0, 254}, White, {0, 0, Width, Height}, false},
        {"drawn translucent", Green, {255, 255, 255, 200}, {0, 0, Width, Height}, false},
        {"short of the screen by a pixel", Green, White, {1, 0, Width - 1, Height}, false},
    };
    auto red = SolidTexture(Red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto top = SolidTexture(c.Texel, 300, 300);
        Producer.Items = {Quad(4, 4, 20, 20, red.get()), Quad(30, 10, 20, 20, red.get()),
                          Quad(static_cast<float>(c.Top.x), static_cast<float>(c.Top.y),
                               static_cast<float>(c.Top.width), static_cast<float>(c.Top.height), top.get(), c.Tint,
                               5)};
        // Makes each case count a whole frame. Otherwise the numbers would depend on how much the
        // previous case's picture differed.
        TheRenderer.RequestFullRedraw();
        const Image frame = Frame();
        const RenderStats& stats = TheRenderer.LastFrameStats();
        // When covered, the two red quads and the background fill are dropped, leaving one quad
        // and no fill.
        EXPECT_EQ(stats.Quads, c.Covers ? 1 : 3);
        EXPECT_EQ(stats.Fills, c.Covers ? 0 : 1);
        if (c.Covers) {
            EXPECT_EQ(frame, Image(Width, Height, Green));
        } else {
            // The same scene drawn again in full must give the same pixel where a red quad lies
            // under the top one.
            TheRenderer.SetAlwaysFullRedraw(true);
            EXPECT_EQ(frame.GetPixel(10, 10), Frame().GetPixel(10, 10));
            TheRenderer.SetAlwaysFullRedraw(false);
        }
    }
}

TEST_F(RendererTest, TheLastFrameDrewNothingOnlyWhileNoRedrawWaits) {
    auto red = SolidTexture(Red);
    Producer.Items = {Quad(0, 0, 10, 10, red.get())};
    EXPECT_FALSE(TheRenderer.LastFrameDrewNothing()) << "before the first frame";
    Frame();
    EXPECT_FALSE(TheRenderer.LastFrameDrewNothing());
    Frame();
    EXPECT_TRUE(TheRenderer.LastFrameDrewNothing());
    TheRenderer.RequestFullRedraw();
    EXPECT_FALSE(TheRenderer.LastFrameDrewNothing()) << "an uncovered window waits for its redraw";
    // The first of these frames does the requested redraw and the second draws nothing. That
    // brings the answer back to true, so the false below can come only from the resize.
    Frame();
    Frame();
    Screen::SetSize(Width, Height + 2);
    EXPECT_FALSE(TheRenderer.LastFrameDrewNothing()) << "so does a resized one";
}

// A picture that stays on the screen keeps its kept image however many frames draw elsewhere, so a veil opening over
// it later redraws it without stretching it again; one that left the list goes after 30 frames that drew, and
// frames that draw nothing age nothing.
TEST(RendererKeptImages, StayWhileTheirQuadIsListedAndAgeOnlyInFramesThatDraw) {
    constexpr int ScreenWidth = 200, ScreenHeight = 120;
    Screen::SetSize(ScreenWidth, ScreenHeight);
    Engine engine;
    HeadlessRenderDevice device{ScreenWidth, ScreenHeight};
    Renderer renderer{engine, device};
    QuadProducer producer;
    renderer.AddProducer(producer);

    Texture picture(Quadrants(Red, Green, Blue, White));
    auto red = SolidTexture(Red);
    auto white = SolidTexture(White);
    const DrawItem stretched = Quad(0, 0, 90, 70, &picture);
    const DrawItem veil = Quad(0, 0, ScreenWidth, ScreenHeight, white.get(), {255, 255, 255, 100}, 5);
    // Moves a small quad between x = 120 and 187, clear of the picture's 90 columns. A new i
    // changes the scene and forces a draw; a repeated i leaves it unchanged.
    const auto elsewhere = [&](int i) { return Quad(120.f + static_cast<float>(i % 60), 10, 8, 8, red.get()); };
    producer.Items = {stretched, elsewhere(0)};
    engine.RunFrames(1);
    ASSERT_EQ(renderer.LastFrameStats().KeptImagesMade, 1);

    struct Case {
        const char* Name;
        bool Listed;
        bool FramesDraw;
        int Made;
    };
    // Gone for 40 drawing frames, past the limit of 30, the image has to be made again. In the
    // last case only the first frame draws, to clear the space the picture left, so the image ages
    // by one frame and survives.
    const Case cases[] = {{"listed while other frames draw", true, true, 0},
                          {"gone while other frames draw", false, true, 1},
                          {"gone while no frame draws", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int i = 1; i <= 40; ++i) {
            producer.Items = {elsewhere(c.FramesDraw ? i : 0)};
            if (c.Listed)
                producer.Items.insert(producer.Items.begin(), stretched);
            engine.RunFrames(1);
        }
        // The veil is translucent and covers the screen, so everything is damaged and the picture
        // under it must be drawn again, from its kept image if there still is one.
        producer.Items = {stretched, elsewhere(0), veil};
        engine.RunFrames(1);
        EXPECT_EQ(renderer.LastDamage(), (std::vector<PixelRect>{{0, 0, ScreenWidth, ScreenHeight}}));
        EXPECT_EQ(renderer.LastFrameStats().KeptImagesMade, c.Made);
        // Takes the veil away and lists the picture again, so the next case starts from the same
        // state.
        producer.Items = {stretched, elsewhere(0)};
        engine.RunFrames(1);
    }
    // The producer is declared after the renderer and so is destroyed before it; this keeps it
    // from staying registered once it is gone.
    renderer.RemoveProducer(producer);
}

} // namespace
} // namespace engine::testing
