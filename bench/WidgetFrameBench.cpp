/*
 * Measures the cost of drawing a frame of a widget scene in three situations: everything redrawn,
 * one sprite changed, and nothing changed. Each benchmark builds its own WidgetScene, whose
 * constructor makes the atlas, the camera and the widgets and draws one frame, so that setup and
 * the first frame stay outside the timed loop. The loop then calls Frame, which renders and
 * presents. The counters are read after the loop and describe the last frame only.
 */
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/render/WidgetRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int Cell = 71;
constexpr int AtlasCells = 14;

// A 1920 x 1080 headless screen: a full-screen background sprite and 500 sprites of 71 x 71 pixels, each a
// different cell of one atlas whose pixels have soft alpha edges, as the sheet draws its shapes.
struct WidgetScene {
    WidgetScene() {
        Screen::SetSize(ScreenWidth, ScreenHeight);
        // 14 cells of 71 pixels make 994, so the image is 1002 x 994; the 8 extra columns on the
        // right make room for the "paper" patch.
        Image pixels(Cell * AtlasCells + 8, Cell * AtlasCells);
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x) {
                // Distance in pixels to the nearest border of the pixel's own cell. Alpha grows by
                // 40 per pixel: 0 on the border, 40 one pixel in, 240 at six, and the min caps it
                // at 255 from seven on, where 280 would wrap in a byte.
                const int edge = std::min({x % Cell, y % Cell, Cell - 1 - x % Cell, Cell - 1 - y % Cell});
                pixels.SetPixel(x, y,
                                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                 static_cast<std::uint8_t>(x ^ y),
                                 static_cast<std::uint8_t>(std::min(255, edge * 40))});
            }
        // Comes after the loop because it overwrites pixels the loop has set. The patch is opaque
        // throughout, unlike the cells.
        pixels.Fill({Cell * AtlasCells, 0, 8, 8}, {233, 207, 166, 255});
        AtlasTexture = std::make_unique<Texture>(std::move(pixels));
        std::vector<widgets::AtlasSprite> sprites;
        // Cells are numbered row by row: cell15 has column 15 % 14 = 1 and row 15 / 14 = 1, so its
        // rectangle starts at (71, 71).
        for (int i = 0; i < AtlasCells * AtlasCells; ++i)
            sprites.push_back({.Name = "cell" + std::to_string(i),
                               .Rect = Rect(static_cast<float>(i % AtlasCells * Cell),
                                            static_cast<float>(i / AtlasCells * Cell), Cell, Cell)});
        sprites.push_back({.Name = "paper", .Rect = Rect(Cell * AtlasCells, 0, 8, 8)});
        SpriteAtlas = std::make_unique<widgets::Atlas>(AtlasTexture.get(), std::move(sprites), "Bench");

        SceneObject& camera = SceneObject::Create("Camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>().IsMain = true;
        SceneObject& root = SceneObject::Create("UI Root");
        root.AddComponent<widgets::UIRoot>();
        root.AddComponent<widgets::Panel>();
        // Add sizes every widget as one cell, so the background's size has to be set after the
        // call. The sprites keep their default depth.
        widgets::SpriteWidget& background = Add(root, "paper", 0, 0);
        background.Width = ScreenWidth;
        background.Height = ScreenHeight;
        background.Depth = -1;
        // 26 sprites to a row, 73 apart, give x from -920 to 905; 20 rows, 56 apart, give y from
        // -500 to 564. As a sprite is 71 high, neighbouring rows overlap by 15 pixels. With 196
        // cells for 500 sprites the names repeat: sprite 196 shows cell0 again.
        for (int i = 0; i < 500; ++i) {
            const float x = static_cast<float>(i % 26 * 73 - ScreenWidth / 2 + 40);
            const float y = static_cast<float>(i / 26 * 56 - ScreenHeight / 2 + 40);
            Sprites.push_back(&Add(root, "cell" + std::to_string(i % (AtlasCells * AtlasCells)), x, y));
        }
        Frame();
    }

    widgets::SpriteWidget& Add(SceneObject& parent, const std::string& sprite, float x, float y) {
        SceneObject& object = SceneObject::Create(sprite, &parent);
        object.GetTransform().SetLocalPosition({x, y, 0});
        auto& widget = object.AddComponent<widgets::SpriteWidget>();
        widget.Atlas = SpriteAtlas.get();
        widget.SpriteName = sprite;
        widget.Width = Cell;
        widget.Height = Cell;
        return widget;
    }

    void Frame() {
        TheRenderer.RenderFrame();
        Device.Present();
    }

    // Members are built in the order they are declared: the renderer needs the engine and the
    // device, and the widget renderer needs both the engine and the renderer. All four exist
    // before the constructor body creates objects.
    Engine TheEngine;
    HeadlessRenderDevice Device{ScreenWidth, ScreenHeight};
    Renderer TheRenderer{TheEngine, Device};
    widgets::WidgetRenderer Widgets{TheEngine, TheRenderer};
    std::unique_ptr<Texture> AtlasTexture;
    std::unique_ptr<widgets::Atlas> SpriteAtlas;
    // Plain pointers to the components Add created, in creation order and without the background;
    // they own nothing.
    std::vector<widgets::SpriteWidget*> Sprites;
};

void BM_WidgetFullFrame(benchmark::State& state) {
    WidgetScene scene;
    scene.TheRenderer.SetAlwaysFullRedraw(true);
    for (auto _ : state)
        scene.Frame();
    state.counters["quads"] = scene.TheRenderer.LastFrameStats().Quads;
    state.counters["geometry_calls"] = scene.TheRenderer.LastFrameStats().GeometryCalls;
}
BENCHMARK(BM_WidgetFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WidgetOneSpriteChanged(benchmark::State& state) {
    WidgetScene scene;
    bool flip = false;
    for (auto _ : state) {
        // Alternating two names makes the sprite differ from the previous frame on every pass;
        // assigning the same name twice would leave nothing changed. Sprite 250 starts as cell54,
        // so the first pass changes it too.
        flip = !flip;
        scene.Sprites[250]->SpriteName = flip ? "cell3" : "cell4";
        scene.Frame();
    }
    state.counters["quads"] = scene.TheRenderer.LastFrameStats().Quads;
}
BENCHMARK(BM_WidgetOneSpriteChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Same scene and loop as the other two, but no widget is touched and a full redraw is not
// requested.
void BM_WidgetUnchangedFrame(benchmark::State& state) {
    WidgetScene scene;
    for (auto _ : state)
        scene.Frame();
    state.counters["quads"] = scene.TheRenderer.LastFrameStats().Quads;
}
BENCHMARK(BM_WidgetUnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
