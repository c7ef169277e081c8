#include "tests/scenario/ScriptScenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace gridgami {
namespace {

// The menus' background alone, stretched over the screen as the pages draw it.
const char* const BareBackground = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "fields": {"OrthographicSize": 1, "IsMain": true, "BackgroundColor": "FFFFFFFF"}}]},
  {"name": "Root", "components": [{"type": "UIRoot"}], "children": [
    {"name": "Page", "components": [{"type": "Panel", "fields": {"Depth": 0}}], "children": [
      {"name": "Background", "components": [
        {"type": "TextureWidget", "fields": {"Width": 1920, "Height": 1200,
                                             "Texture": "Graphics/Textures/Menu/menu_background.png"}},
        {"type": "WidgetStretch", "fields": {"Stretch": "FillKeepingRatio", "InitialSize": [1920, 1200]}}]}]}]}]})";

const char* const Pages[] = {"main", "mode", "strip", "grid", "strip-end", "gallery", "drawing"};

using Rgb = std::array<float, 3>;

Rgb ToRgb(engine::Color32 c) {
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// How far `p` lies from the colours between `a` and `b`.
float DistanceToBlend(Rgb p, Rgb a, Rgb b) {
    float along = 0, length = 0;
    for (int i = 0; i < 3; ++i) {
        along += (p[i] - a[i]) * (b[i] - a[i]);
        length += (b[i] - a[i]) * (b[i] - a[i]);
    }
    const float t = length > 0 ? std::clamp(along / length, 0.f, 1.f) : 0.f;
    float distance = 0;
    for (int i = 0; i < 3; ++i)
        distance += std::pow(p[i] - (a[i] + t * (b[i] - a[i])), 2.f);
    return std::sqrt(distance);
}

// The decorations' pixels of a bare background. The sky is one colour along a row, the hill another; where the
// hill, rising from the bottom edge, fills most of a row, the sky beside it goes on from the row above. So a plain
// pixel has the row's most common colour or goes on from a plain neighbour above or below, a blend of the two at
// the hill's edge; any other colour is a decoration.
std::vector<bool> Decorations(const engine::Image& bare) {
    const int width = bare.Width();
    const int height = bare.Height();
    std::vector<Rgb> common(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::map<std::uint32_t, int> counts;
        for (int x = 0; x < width; ++x) {
            const engine::Color32 c = bare.GetPixel(x, y);
            ++counts[std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b];
        }
        const std::uint32_t dominant = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                           return a.second < b.second;
                                       })->first;
        common[static_cast<std::size_t>(y)] = {static_cast<float>(dominant >> 16),
                                               static_cast<float>(dominant >> 8 & 0xFF),
                                               static_cast<float>(dominant & 0xFF)};
    }
    std::vector<bool> plain(static_cast<std::size_t>(width * height));
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    // Upwards from the bottom edge, then downwards from the top.
    for (const int step : {1, -1})
        for (int y = step > 0 ? 0 : height - 1; y >= 0 && y < height; y += step) {
            const Rgb row = common[static_cast<std::size_t>(y)];
            const int from = y - step;
            for (int x = 0; x < width; ++x) {
                const Rgb pixel = ToRgb(bare.GetPixel(x, y));
                if (!plain[at(x, y)])
                    plain[at(x, y)] = DistanceToBlend(pixel, row, row) <= 3.f ||
                                      (from >= 0 && from < height && plain[at(x, from)] &&
                                       DistanceToBlend(pixel, row, ToRgb(bare.GetPixel(x, from))) <= 3.f);
            }
        }
    std::vector<bool> decoration(plain.size());
    std::transform(plain.begin(), plain.end(), decoration.begin(), [](bool p) { return !p; });
    return decoration;
}

// Whether a control draws the page's pixel: it differs from the bare background by more than a faint shadow.
bool Drawn(engine::Color32 page, engine::Color32 bare) {
    return std::abs(page.r - bare.r) > 24 || std::abs(page.g - bare.g) > 24 || std::abs(page.b - bare.b) > 24;
}

class BackgroundDecorationScenario : public test::ScriptScenario {
protected:
    // The menus at W × H, the 1920 × 1200 design fitted around the screen's centre: the start page, the mode
    // menu, the theme strip at its start and at its end, a task grid, the gallery full enough that its row spans
    // the screen and free drawing, each written as WxH-page.png.
    static std::string Walk(int width, int height) {
        const float scale = std::min(width / 1920.f, height / 1200.f);
        const auto at = [&](float x, float y) {
            return std::to_string(width / 2.f + x * scale) + " " + std::to_string(height / 2.f + y * scale) + "\n";
        };
        const std::string prefix = "screenshot " + std::to_string(width) + "x" + std::to_string(height) + "-";
        std::string walk = "wait 5\n" + prefix + "main.png\ntap " + at(0, -200) + "wait 1.5\n" + prefix +
                           "mode.png\ntap " + at(-440, 0) + "wait 1.5\n" + prefix + "strip.png\ntap " + at(0, 0) +
                           "wait 1.5\nexpect active Root/MenuTaskPage\n" + prefix + "grid.png\nback\nwait 1.5\n";
        for (int i = 0; i < 9; ++i)
            walk += "key Right\nwait 0.6\n";
        return walk + prefix + "strip-end.png\nback\nwait 1.5\ntap " + at(440, 0) +
               "wait 1.5\nexpect active Root/GalleryPage\n" + prefix + "gallery.png\nback\nwait 1.5\ntap " + at(0, 0) +
               "wait 3\nexpect active Root/DrawingPage\n" + prefix + "drawing.png\n";
    }
};

TEST_F(BackgroundDecorationScenario, NoControlOfAMenuPageLiesOverABackgroundDecoration) {
    for (int i = 0; i < 10; ++i)
        WriteDrawing("screenshot" + std::to_string(100 + i) + ".png", engine::Color32(0x3D, 0x7F, 0xE0, 0xFF),
                     engine::Color32(0x2F, 0xA8, 0x4F, 0xFF));
    std::ofstream(work / "bare.json") << BareBackground;
    const struct { int Width, Height; } sizes[] = {{1280, 800}, {1920, 1080}, {1920, 1200}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.Width) + "x" + std::to_string(size.Height);
        SCOPED_TRACE(name);
        std::ofstream(work / "bare.txt") << "scene bare.json\nwait 2 frames\nscreenshot " << name << "-bare.png\n";
        ASSERT_EQ(PlayFile(work / "bare.txt", {.Width = size.Width, .Height = size.Height}), 0);
        ASSERT_EQ(
            PlayOnMainScene("walk.txt", Walk(size.Width, size.Height), {.Width = size.Width, .Height = size.Height}),
            0);
        const engine::Image bare = ReadPng(work / (name + "-bare.png"));
        const std::vector<bool> decoration = Decorations(bare);
        ASSERT_GT(std::count(decoration.begin(), decoration.end(), true), 1000) << "the background has its decorations";
        for (const char* page : Pages) {
            SCOPED_TRACE(page);
            const engine::Image shot = ReadPng(work / (name + "-" + page + ".png"));
            ASSERT_EQ(shot.Width(), bare.Width());
            int overlap = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < shot.Height(); ++y)
                for (int x = 0; x < shot.Width(); ++x)
                    if (decoration[static_cast<std::size_t>(y * shot.Width() + x)] &&
                        Drawn(shot.GetPixel(x, y), bare.GetPixel(x, y)) && overlap++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(overlap, 0) << "pixels of a control over a decoration, the first at " << firstX << ", " << firstY;
        }
    }
}

} // namespace
} // namespace gridgami
