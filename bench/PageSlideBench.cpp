#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/render/WidgetRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace engine;

// Two full-screen pages, each a panel with an opaque background texture of its own, under a UI root, as the
// game's pages are; the navigation controller slides between them.
// With GRIDGAMI_BENCH_WINDOW=1 (and a display) the frames are drawn into a real window and presented, so the
// figure includes what the window costs; otherwise into memory.
std::unique_ptr<RenderDevice> MakeDevice(int width, int height, SDL_Window*& window) {
    if (const char* flag = std::getenv("GRIDGAMI_BENCH_WINDOW"); flag && std::string_view(flag) == "1") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("PageSlideBench", 0, 0, width, height, 0);
        if (window)
            return std::make_unique<WindowRenderDevice>(window);
    }
    return std::make_unique<HeadlessRenderDevice>(width, height);
}

struct TwoPages {
    TwoPages(int width, int height)
        : device(MakeDevice(width, height, window)), renderer(engine, *device), widgetRenderer(engine, renderer) {
        Screen::SetSize(width, height);
        SceneObject& camera = SceneObject::Create("Camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>().IsMain = true;
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<widgets::UIRoot>();
        first = AddPage(root, "First", {61, 127, 224, 255}, width, height);
        second = AddPage(root, "Second", {255, 216, 74, 255}, width, height);
        second->GetSceneObject().SetActive(false);
        controller = std::make_unique<BrightloomLib::NavigationController>(first);
        engine.RunFrames(2);
    }

    BrightloomLib::PageBase* AddPage(SceneObject& root, const char* name, Color32 colour, int width, int height) {
        SceneObject& object = SceneObject::Create(name, &root);
        object.AddComponent<widgets::Panel>();
        auto& page = object.AddComponent<BrightloomLib::PageBase>();
        Image pixels(width, height);
        pixels.Fill({0, 0, width, height}, colour);
        textures.push_back(std::make_unique<Texture>(std::move(pixels)));
        auto& background = SceneObject::Create("Background", &object).AddComponent<widgets::TextureWidget>();
        background.Texture = Ref<Texture>(textures.back().get());
        background.Width = width;
        background.Height = height;
        return &page;
    }

    // One slide there or back: every frame of the transition, the completion frame included.
    int Slide() {
        if (controller->ActivPage() == first)
            controller->NavitageTo(second);
        else
            controller->GoBack();
        int frames = 0;
        while (controller->IsNavigationRan) {
            engine.Step(1.0 / 60);
            ++frames;
        }
        return frames;
    }

    ~TwoPages() {
        if (window)
            SDL_DestroyWindow(window);
    }

    SDL_Window* window = nullptr;
    Engine engine;
    std::unique_ptr<RenderDevice> device;
    Renderer renderer;
    widgets::WidgetRenderer widgetRenderer;
    std::vector<std::unique_ptr<Texture>> textures;
    BrightloomLib::PageBase* first = nullptr;
    BrightloomLib::PageBase* second = nullptr;
    std::unique_ptr<BrightloomLib::NavigationController> controller;
};

// Time per frame while two pages slide: at 60 frames a second a frame may take 16.7 ms.
void BM_PageSlideFrame(benchmark::State& state) {
    TwoPages pages(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += pages.Slide();
    state.counters["frames_per_slide"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["seconds_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageSlideFrame)->Args({1280, 800})->Args({1920, 1200})->Unit(benchmark::kMillisecond);

} // namespace
