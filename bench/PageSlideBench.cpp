#include "engine/image/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/render/WidgetRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace engine;

// Two full-screen pages, each a panel with an opaque background texture of its own, under a UI root, as the
// game's pages are; the navigation controller slides between them.
struct TwoPages {
    TwoPages(int width, int height)
        : device(width, height), renderer(engine, device), widgetRenderer(engine, renderer) {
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

    Engine engine;
    HeadlessRenderDevice device;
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
