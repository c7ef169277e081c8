#include "bench/MainSceneSession.h"
#include "bench/PackedGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationController.h"
#include "framework/Pages/PageBase.h"
#include "widgets/assets/Atlas.h"
#include "widgets/core/Panel.h"
#include "widgets/core/SpriteWidget.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/UIRoot.h"
#include "widgets/layout/WidgetStretch.h"
#include "widgets/render/WidgetRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using namespace engine;

// Two pages as the game builds them: a panel whose background is a 1920 x 1200 texture of the pack scaled to the
// window by WidgetStretch FillKeepingRatio, with buttons of the Common atlas on top; the navigation controller
// slides between them.
// With GRIDGAMI_BENCH_WINDOW=1 (and a display) the frames are drawn into a real window and presented, so the
// figure includes what the window costs; otherwise into memory.
bool InWindow() {
    const char* flag = std::getenv("GRIDGAMI_BENCH_WINDOW");
    return flag && std::string_view(flag) == "1";
}

std::unique_ptr<RenderDevice> MakeDevice(int width, int height, SDL_Window*& window) {
    if (InWindow()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("PageSlideBench", 0, 0, width, height, 0);
        if (window)
            return std::make_unique<WindowRenderDevice>(window);
    }
    return std::make_unique<HeadlessRenderDevice>(width, height);
}

constexpr const char* ButtonSprites[] = {"button_play", "button_back", "button_home",
                                         "button_done", "mode_copy",   "mode_free"};

struct TwoPages {
    TwoPages(int width, int height)
        : device(MakeDevice(width, height, window)), renderer(engine, *device), widgetRenderer(engine, renderer) {
        bench::PrepareGame(store);
        Screen::SetSize(width, height);
        SceneObject& camera = SceneObject::Create("Camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>().IsMain = true;
        SceneObject& root = SceneObject::Create("Root");
        root.AddComponent<widgets::UIRoot>();
        first = AddPage(root, "First", "Graphics/Textures/Menu/menu_background");
        second = AddPage(root, "Second", "Graphics/Textures/Splash/splash_background");
        second->GetSceneObject().SetActive(false);
        controller = std::make_unique<BrightloomLib::NavigationController>(first);
        engine.RunFrames(2);
    }

    BrightloomLib::PageBase* AddPage(SceneObject& root, const char* name, const char* backgroundPath) {
        SceneObject& object = SceneObject::Create(name, &root);
        object.AddComponent<widgets::Panel>();
        auto& page = object.AddComponent<BrightloomLib::PageBase>();
        SceneObject& backgroundObject = SceneObject::Create("Background", &object);
        auto& background = backgroundObject.AddComponent<widgets::TextureWidget>();
        background.Texture = store.Load<Texture>(backgroundPath);
        if (!background.Texture)
            throw std::runtime_error(std::string("no ") + backgroundPath + " in the pack");
        background.Width = 1920;
        background.Height = 1200;
        auto& stretch = backgroundObject.AddComponent<widgets::WidgetStretch>();
        stretch.Stretch = widgets::WidgetStretch::Style::FillKeepingRatio;
        stretch.InitialSize = {1920.f, 1200.f};
        auto* atlas = store.Load<widgets::Atlas>("Graphics/Atlases/Common/Common");
        if (!atlas)
            throw std::runtime_error("no Common atlas in the pack");
        for (int i = 0; i < 12; ++i) {
            SceneObject& buttonObject = SceneObject::Create("Button", &object);
            buttonObject.GetTransform().SetLocalPosition(
                {-700.f + 280.f * static_cast<float>(i % 6), i < 6 ? 380.f : -380.f, 0.f});
            auto& button = buttonObject.AddComponent<widgets::SpriteWidget>();
            button.Atlas = atlas;
            button.SpriteName = ButtonSprites[i % std::size(ButtonSprites)];
            button.Depth = 1;
            button.MakePixelPerfect();
        }
        return &page;
    }

    // One slide there or back: every frame of the transition, the completion frame included. Adds the time of
    // each frame to `frameSeconds`.
    void Slide(std::vector<double>& frameSeconds) {
        if (controller->ActivPage() == first)
            controller->NavitageTo(second);
        else
            controller->GoBack();
        while (controller->IsNavigationRan) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step(1.0 / 60);
            frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }

    ~TwoPages() {
        if (window)
            SDL_DestroyWindow(window);
    }

    SDL_Window* window = nullptr;
    AudioSystem audio{AudioSystem::Output::Null};
    Engine engine;
    std::unique_ptr<RenderDevice> device;
    Renderer renderer;
    widgets::WidgetRenderer widgetRenderer;
    ResourceStore store;
    BrightloomLib::PageBase* first = nullptr;
    BrightloomLib::PageBase* second = nullptr;
    std::unique_ptr<BrightloomLib::NavigationController> controller;
};

using bench::Median;

// Time per frame while two pages slide: at 60 frames a second every frame, the slowest included, may take 16.7 ms.
// slowest_frame is the median over slides of each slide's slowest frame (a lone hiccup of a busy machine does not
// set it); worst_frame is the slowest of all.
void BM_PageSlideFrame(benchmark::State& state) {
    TwoPages pages(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> frames;
    std::vector<double> slowestPerSlide;
    for (auto _ : state) {
        const std::size_t before = frames.size();
        pages.Slide(frames);
        slowestPerSlide.push_back(
            *std::max_element(frames.begin() + static_cast<std::ptrdiff_t>(before), frames.end()));
    }
    state.counters["frames_per_slide"] =
        benchmark::Counter(static_cast<double>(frames.size()) / static_cast<double>(state.iterations()));
    state.counters["median_frame_ms"] = benchmark::Counter(Median(frames) * 1e3);
    state.counters["slowest_frame_ms"] = benchmark::Counter(Median(slowestPerSlide) * 1e3);
    state.counters["worst_frame_ms"] = benchmark::Counter(*std::max_element(frames.begin(), frames.end()) * 1e3);
}
BENCHMARK(BM_PageSlideFrame)->Args({1280, 800})->Args({1920, 1200})->Unit(benchmark::kMillisecond);

// The slowest frame of the first slide from the start page to `name`, then back (not timed) once it has loaded.
double FirstSlideTo(bench::MainSceneSession& game, const char* name, const engine::Boxed& argument) {
    BrightloomLib::NavigationControllerBase& controller = *BrightloomLib::EntryPointBase::NavigationController;
    controller.NavitageTo(game.Component<BrightloomLib::PageBase>(std::string("Root/") + name), argument,
                          BrightloomLib::EntryPointBase::LoadPage::Scrolling);
    auto& sliding = static_cast<BrightloomLib::NavigationController&>(controller);
    double slowest = 0;
    do
        slowest = std::max(slowest, game.Frame());
    while (sliding.IsNavigationRan);
    game.Frames(90);
    controller.GoToStartPage(BrightloomLib::EntryPointBase::LoadPage::Scrolling);
    game.Frames(30);
    return slowest;
}

// The first slide to each page of the game, whose content is made on that first visit: its slowest frame, which
// at 60 frames a second may take 16.7 ms too. Each iteration starts the game anew. The drawing page is reached
// behind the loading page in the game; sliding to it here is the harder case.
void BM_FirstSlideToEachPage(benchmark::State& state) {
    struct Target {
        const char* Name;
        engine::Boxed Argument;
    };
    const Target targets[] = {{"MenuModePage", {}},
                              {"MenuThemePage", {}},
                              {"MenuTaskPage", {}},
                              {"GalleryPage", {}},
                              {"DrawingPage", engine::Boxed(0)}};
    std::vector<std::vector<double>> slowest(std::size(targets));
    for (auto _ : state) {
        state.PauseTiming();
        const bench::BenchFolder data("gridgami-first-slide");
        auto game = std::make_unique<bench::MainSceneSession>(static_cast<int>(state.range(0)),
                                                              static_cast<int>(state.range(1)), InWindow(), data.Path);
        // The start page reports loaded after its one-second wait.
        game->Frames(150);
        state.ResumeTiming();
        for (std::size_t i = 0; i < std::size(targets); ++i)
            slowest[i].push_back(FirstSlideTo(*game, targets[i].Name, targets[i].Argument));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    for (std::size_t i = 0; i < std::size(targets); ++i)
        state.counters[std::string(targets[i].Name) + "_ms"] = benchmark::Counter(Median(slowest[i]) * 1e3);
}
BENCHMARK(BM_FirstSlideToEachPage)->Args({1280, 800})->Args({1920, 1200})->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
