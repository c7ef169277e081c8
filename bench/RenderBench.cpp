#include "engine/render/DrawItemProducer.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int Cell = 71;
constexpr int AtlasCells = 14;

struct Quads : DrawItemProducer {
    std::vector<DrawItem> Items;
    void CollectDrawItems(DrawList& list) override {
        for (const DrawItem& item : Items)
            list.Add(item);
    }
};

// 500 cells of 71 x 71 pixels over a 1920 x 1080 headless screen, each a different sprite of one atlas, as
// the sheet and its palette are drawn.
struct Scene {
    explicit Scene(Color32 tint = {255, 255, 255, 255}) {
        Screen::SetSize(ScreenWidth, ScreenHeight);
        Image atlasPixels(Cell * AtlasCells, Cell * AtlasCells);
        for (int y = 0; y < atlasPixels.Height(); ++y)
            for (int x = 0; x < atlasPixels.Width(); ++x)
                atlasPixels.SetPixel(x, y,
                                     {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x % 7 ? 255 : 0)});
        Atlas = std::make_unique<Texture>(std::move(atlasPixels));
        const float atlasSize = static_cast<float>(Cell * AtlasCells);
        for (int i = 0; i < 500; ++i) {
            const float x = static_cast<float>(i % 26 * 73);
            const float y = static_cast<float>(i / 26 * 56);
            const float u = static_cast<float>(i % AtlasCells * Cell) / atlasSize;
            const float v = static_cast<float>(i / AtlasCells % AtlasCells * Cell) / atlasSize;
            const float du = Cell / atlasSize;
            DrawItem item;
            item.Vertices = {DrawVertex{{x, y}, {u, v}, tint}, DrawVertex{{x, y + Cell}, {u, v + du}, tint},
                             DrawVertex{{x + Cell, y + Cell}, {u + du, v + du}, tint},
                             DrawVertex{{x + Cell, y}, {u + du, v}, tint}};
            item.MainTexture = Atlas.get();
            item.Key.Order = i;
            Producer.Items.push_back(item);
        }
        TheRenderer.AddProducer(Producer);
        Frame();
    }

    void Frame() {
        TheRenderer.RenderFrame();
        Device.Present();
    }

    Engine TheEngine;
    HeadlessRenderDevice Device{ScreenWidth, ScreenHeight};
    Renderer TheRenderer{TheEngine, Device};
    std::unique_ptr<Texture> Atlas;
    Quads Producer;
};

void FullRedraw(benchmark::State& state, Color32 tint) {
    Scene scene(tint);
    scene.TheRenderer.SetAlwaysFullRedraw(true);
    for (auto _ : state)
        scene.Frame();
    state.counters["geometry_calls"] = scene.TheRenderer.LastFrameStats().GeometryCalls;
}

void BM_FullRedraw500Quads(benchmark::State& state) {
    FullRedraw(state, {255, 255, 255, 255});
}

// The same with every vertex tinted, which takes SDL off its plain copy path.
void BM_FullRedraw500TintedQuads(benchmark::State& state) {
    FullRedraw(state, {255, 220, 220, 255});
}

void BM_OneQuadChanged(benchmark::State& state) {
    Scene scene;
    DrawItem& moving = scene.Producer.Items[260];
    float offset = 2.f;
    for (auto _ : state) {
        for (DrawVertex& vertex : moving.Vertices)
            vertex.Position.x += offset;
        offset = -offset;
        scene.Frame();
    }
    state.counters["damage_rects"] = static_cast<double>(scene.TheRenderer.LastDamage().size());
}

void BM_UnchangedFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.Frame();
    state.counters["geometry_calls"] = scene.TheRenderer.LastFrameStats().GeometryCalls;
}

void BM_CaptureDrawingRect(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.TheRenderer.ReadPixels({463, 114, 994, 852}));
}

// A translucent black backdrop over the whole screen, drawn from a small sprite of one colour as popups fade
// theirs in: the device blends it as a fill (even_fills 1) rather than through SDL's modulated blit.
void BM_FadingBackdrop(benchmark::State& state) {
    Screen::SetSize(ScreenWidth, ScreenHeight);
    Engine engine;
    HeadlessRenderDevice device{ScreenWidth, ScreenHeight};
    Renderer renderer{engine, device};
    Texture shadow(Image(8, 8, Color32{0, 0, 0, 200}));
    Quads producer;
    DrawItem backdrop;
    const Color32 fade{255, 255, 255, 128};
    const float w = ScreenWidth, h = ScreenHeight;
    backdrop.Vertices = {DrawVertex{{0, 0}, {0, 0}, fade}, DrawVertex{{0, h}, {0, 1}, fade},
                         DrawVertex{{w, h}, {1, 1}, fade}, DrawVertex{{w, 0}, {1, 0}, fade}};
    backdrop.MainTexture = &shadow;
    producer.Items.push_back(backdrop);
    renderer.AddProducer(producer);
    renderer.SetAlwaysFullRedraw(true);
    for (auto _ : state) {
        renderer.RenderFrame();
        device.Present();
    }
    state.counters["even_fills"] = renderer.LastFrameStats().EvenFills;
}

// A 1920 x 1200 opaque picture (the splash screen) drawn over a 1280 x 800 screen at a size not drawn before, as
// its first frame does: the device makes the picture's kept image at that size, then blits it.
void BM_FirstDrawOfAScaledPicture(benchmark::State& state) {
    constexpr int Width = 1280, Height = 800;
    HeadlessRenderDevice device{Width, Height};
    Image pixels(1920, 1200);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            pixels.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 255});
    const Texture picture(std::move(pixels));
    int shrink = 0;
    for (auto _ : state) {
        // A new size each time; the kept images of the last 30 are let go as they would be.
        const float w = static_cast<float>(Width - shrink), h = static_cast<float>(Height - shrink);
        shrink = (shrink + 1) % 100;
        const std::array<DrawVertex, 4> quad{DrawVertex{{0, 0}, {0, 0}}, DrawVertex{{0, h}, {0, 1}},
                                             DrawVertex{{w, h}, {1, 1}}, DrawVertex{{w, 0}, {1, 0}}};
        device.ReleaseUnused();
        device.DrawQuads(&picture, BlendMode::Alpha, quad);
        device.Present();
    }
}

} // namespace

BENCHMARK(BM_FirstDrawOfAScaledPicture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullRedraw500Quads)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullRedraw500TintedQuads)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneQuadChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FadingBackdrop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaptureDrawingRect)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
