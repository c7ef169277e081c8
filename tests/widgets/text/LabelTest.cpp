/*
 * Tests text from UTF-8 decoding through rendered images to label widgets on screen. The renderer
 * tests compare glyph shapes by counting shared ink, which shows the order of words and letters
 * without stored pictures. The label tests use a larger screen than the base fixture, and follow
 * the text texture's revision to tell a new text render from a plain redraw. One of them compares
 * the whole screen with a golden image.
 */
#include "tests/support/GoldenImage.h"
#include "tests/widgets/support/WidgetFixture.h"
#include "widgets/text/LabelWidget.h"
#include "widgets/text/TextRenderer.h"
#include "widgets/text/Utf8.h"

#include <gtest/gtest.h>

namespace widgets::testing {
namespace {

using gridgami::testing::MatchesGolden;

// Columns of `image` from `x` on, as opaque/clear flags; glyph shapes compared without anti-aliasing detail.
std::vector<bool> Ink(const engine::Image& image, int x, int width) {
    std::vector<bool> ink;
    // Columns outside the image count as clear, so the result has width entries per row even for a
    // narrower glyph. Two results made with the same width therefore line up index by index.
    for (int y = 0; y < image.Height(); ++y)
        for (int column = x; column < x + width; ++column)
            ink.push_back(column >= 0 && column < image.Width() && image.GetPixel(column, y).a > 127);
    return ink;
}

// Counts only the pixels inked in both, so shared empty space adds nothing to the score. The
// shorter length is the limit because the images may differ in height.
int Matching(const std::vector<bool>& a, const std::vector<bool>& b) {
    int same = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        same += a[i] && b[i] ? 1 : 0;
    return same;
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string_view Bytes;
        std::u32string Expected;
    };
    // The malformed cases are a lone lead byte, an overlong form and an encoded surrogate. The
    // last two give one U+FFFD for each byte, so C0 AF becomes two and ED A0 80 becomes three.
    const Case cases[] = {
        {"a\xD7\x90", U"a\u05D0"},     {"\xF0\x9F\x98\x80", U"\U0001F600"},     {"\xC3", U"\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"}, {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.Bytes), c.Expected);
        // Replaced bytes cannot be recovered, since U+FFFD encodes to its own three bytes. Only
        // well-formed cases are checked for a round trip.
        if (c.Expected.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(EncodeUtf8(c.Expected), c.Bytes);
        }
    }
}

TEST(TextRendererTest, HebrewRunsRightToLeft) {
    const TextStyle style{.FontSize = 32};
    const engine::Image alef = TextRenderer::Render("\u05D0", style);
    const engine::Image bet = TextRenderer::Render("\u05D1", style);
    const engine::Image word = TextRenderer::Render("\u05D0\u05D1", style);
    ASSERT_FALSE(word.IsEmpty());
    // Alef comes first in the text, so it is drawn on the right.
    const std::vector<bool> right = Ink(word, word.Width() - alef.Width(), alef.Width());
    const std::vector<bool> left = Ink(word, 0, bet.Width());
    // Both candidates are sampled at the slice's width, and the expected letter has to share more
    // ink than the other one.
    EXPECT_GT(Matching(right, Ink(alef, 0, alef.Width())), Matching(right, Ink(bet, 0, alef.Width())));
    EXPECT_GT(Matching(left, Ink(bet, 0, bet.Width())), Matching(left, Ink(alef, 0, bet.Width())));
}

TEST(TextRendererTest, HebrewInsideLatinKeepsTheLatinOrder) {
    const TextStyle style{.FontSize = 32};
    const engine::Image latin = TextRenderer::Render("ab", style);
    const engine::Image hebrew = TextRenderer::Render("\u05D0\u05D1", style);
    const engine::Image mixed = TextRenderer::Render("ab \u05D0\u05D1", style);
    // A left-to-right paragraph: the Latin word first on the left, the Hebrew word (reversed) on the right.
    const std::vector<bool> start = Ink(mixed, 0, latin.Width());
    EXPECT_GT(Matching(start, Ink(latin, 0, latin.Width())), Matching(start, Ink(hebrew, 0, latin.Width())));
    const std::vector<bool> end = Ink(mixed, mixed.Width() - hebrew.Width(), hebrew.Width());
    EXPECT_GT(Matching(end, Ink(hebrew, 0, hebrew.Width())), Matching(end, Ink(latin, 0, hebrew.Width())));
}

TEST(TextRendererTest, WrapsAtMaxWidthAndAligns) {
    const TextStyle one{.FontSize = 20};
    const engine::Image line = TextRenderer::Render("one two three four", one);
    TextStyle wrapped = one;
    // Half of the single-line width cannot hold the whole text, so at least two lines must result.
    wrapped.MaxWidth = line.Width() / 2;
    const engine::Image lines = TextRenderer::Render("one two three four", wrapped);
    EXPECT_LE(lines.Width(), wrapped.MaxWidth);
    EXPECT_GE(lines.Height(), 2 * line.Height());
    // A word longer than the limit is cut rather than overflowing.
    wrapped.MaxWidth = 10;
    // The bound is twice the limit, which leaves room for a single glyph wider than 10 pixels.
    EXPECT_LE(TextRenderer::Render("mmmm", wrapped).Width(), 20);

    // Right alignment leaves the short line's free space on the left.
    TextStyle right = one;
    right.Alignment = TextAlignment::Right;
    const engine::Image aligned = TextRenderer::Render("i\nwide line", right);
    bool inkOnLeftOfTopLine = false;
    // Rows run bottom-up, so the upper half, where the "i" line lies, starts at Height / 2.
    for (int y = aligned.Height() / 2; y < aligned.Height(); ++y)
        for (int x = 0; x < aligned.Width() / 2; ++x)
            inkOnLeftOfTopLine |= aligned.GetPixel(x, y).a > 0;
    EXPECT_FALSE(inkOnLeftOfTopLine);
}

TEST(TextRendererTest, EmptyTextGivesNoImage) {
    EXPECT_TRUE(TextRenderer::Render("", {}).IsEmpty());
    EXPECT_TRUE(TextRenderer::Render("abc", {.FontSize = 0}).IsEmpty());
}

// Hides the base Width and Height with a larger screen. The inherited At still computes with the
// base size, so these tests read pixels through GetPixel with their own constants.
class LabelTest : public WidgetFixture {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 96;

    LabelTest() {
        // The base constructor has already set 64 x 48, so both the screen and the device have to
        // be resized here before the first frame.
        engine::Screen::SetSize(Width, Height);
        Device.Resize(Width, Height);
    }

    LabelWidget& AddLabel(const std::string& text, float x, float y) {
        engine::SceneObject& object = engine::SceneObject::Create("label", Root);
        object.GetTransform().SetLocalPosition({x, y, 0.f});
        auto& label = object.AddComponent<LabelWidget>();
        label.Text = text;
        label.FontSize = 24;
        // With a left pivot x is the label's left edge: -76 on a 160 pixel wide screen puts it at
        // column 4.
        label.Pivot = WidgetPivot::Left;
        return label;
    }
};

// Glyph edges are anti-aliased by FreeType; a different FreeType or HarfBuzz build may move edge values a little.
constexpr gridgami::testing::GoldenTolerance TextTolerance{48, 60};

TEST_F(LabelTest, DrawsLatinCyrillicAndHebrew) {
    AddLabel("Hello!", -76, 28).Color = {1.f, 0.85f, 0.3f, 1.f};
    AddLabel("\u041F\u0440\u0438\u0432\u0435\u0442", -76, 0);
    AddLabel("\u05E9\u05DC\u05D5\u05DD", -76, -28).Color = {0.4f, 0.8f, 1.f, 1.f};
    EXPECT_TRUE(MatchesGolden(Frame(), "widgets/label_three_scripts", TextTolerance));
}

TEST_F(LabelTest, SizesToItsTextAndRendersOnlyOnChange) {
    LabelWidget& label = AddLabel("Hi", 0, 0);
    // Sizes the label at once, so its width can be read before a frame has run.
    label.ProcessText();
    const int shortWidth = label.Width;
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(label.Height, 0);
    Frame();
    const std::uint64_t revision = label.MainTexture()->Revision();
    Frame();
    EXPECT_EQ(label.MainTexture()->Revision(), revision);
    EXPECT_FALSE(TheRenderer.FrameDrawn());

    // Alpha is a vertex colour: no new text texture.
    label.SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(label.MainTexture()->Revision(), revision);
    EXPECT_TRUE(TheRenderer.FrameDrawn());

    // Alpha repeats the 0.5 set above, so the new revision must come from the changed colour
    // channels.
    label.Color = {1.f, 0.f, 0.f, 0.5f};
    Frame();
    EXPECT_NE(label.MainTexture()->Revision(), revision);

    label.Text = "Hi there";
    Frame();
    EXPECT_GT(label.Width, shortWidth);

    label.Text.clear();
    const engine::Image frame = Frame();
    EXPECT_EQ(label.Width, 0);
    EXPECT_EQ(label.MainTexture().Get(), nullptr);
    // Samples every fourth pixel of the row the label was centred on, to show that the old text
    // has been erased.
    for (int x = 0; x < Width; x += 4)
        ASSERT_EQ(frame.GetPixel(x, Height / 2), Black);
}

} // namespace
} // namespace widgets::testing
