#include "app/SceneOpener.h"
#include "bench/PackedGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/storage/DataPaths.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Popup/TextPopUpBase.h"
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

namespace {

using namespace engine;

constexpr int Width = 1920;
constexpr int Height = 1080;

// With GRIDGAMI_BENCH_WINDOW=1 (and a display) the frames are drawn into a real window and presented, so the
// figure includes what the window costs; otherwise into memory.
std::unique_ptr<RenderDevice> MakeDevice(SDL_Window*& window) {
    if (const char* flag = std::getenv("GRIDGAMI_BENCH_WINDOW"); flag && std::string_view(flag) == "1") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("PopUpSlideBench", 0, 0, Width, Height, 0);
        if (window)
            return std::make_unique<WindowRenderDevice>(window);
    }
    return std::make_unique<HeadlessRenderDevice>(Width, Height);
}

// The popup showcase at 1920 × 1080, its full-screen page under the game's real root, started and settled; text
// popups are made from the real template by the page's factory.
struct ShowcasePage {
    ShowcasePage() : device(MakeDevice(window)), renderer(engine, *device), widgetRenderer(engine, renderer) {
        Screen::SetSize(Width, Height);
        DataPaths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "gridgami-popup-bench");
        bench::PrepareGame(store);
        if (const std::string error =
                gridgami::app::SceneOpener::Open(GRIDGAMI_SCENES_DIR "/popups/showcase.json", engine.LiveScene());
            !error.empty())
            throw std::runtime_error(error);
        engine.RunFrames(30);
    }

    ~ShowcasePage() {
        BrightloomLib::EntryPointBase::NavigationController.reset();
        if (window)
            SDL_DestroyWindow(window);
    }

    BrightloomLib::TextPopUpBase& Open() {
        BrightloomLib::NavigationControl* page = BrightloomLib::EntryPointBase::NavigationController->ActivPage();
        BrightloomLib::TextPopUpBase* popup = page ? page->CreatePopUp() : nullptr;
        if (!popup)
            throw std::runtime_error("the showcase page made no text popup");
        popup->SetTitle("Hello!");
        popup->SetMessage("A popup over a full page");
        popup->SetButtonsCount(3, false);
        return *popup;
    }

    // Frames until the opening slide has ended, the frame that hides the popup included; the slowest frame's
    // wall-clock seconds go to slowest.
    int SlideIn(BrightloomLib::TextPopUpBase& popup, double& slowest) {
        int frames = 0;
        do {
            const auto start = std::chrono::steady_clock::now();
            engine.Step(1.0 / 60);
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        } while (frames < 2 || popup.GetSceneObject().GetComponentInChildren<BrightloomLib::Storyboard>());
        return frames;
    }

    SDL_Window* window = nullptr;
    AudioSystem audio{AudioSystem::Output::Null};
    Engine engine;
    ResourceStore store;
    std::unique_ptr<RenderDevice> device;
    Renderer renderer;
    widgets::WidgetRenderer widgetRenderer;
};

// Time per frame while a text popup slides in over the page, backdrop fading in: 16.7 ms at 60 frames a second.
// Wall-clock time, since the window's presents cost the X server too; slowest_frame is the worst single frame
// over every slide of the run.
void BM_PopUpOpeningSlideFrame(benchmark::State& state) {
    ShowcasePage page;
    std::int64_t frames = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        BrightloomLib::TextPopUpBase& popup = page.Open();
        frames += page.SlideIn(popup, slowest);
        state.PauseTiming();
        DestroyImmediate(&popup.GetSceneObject());
        page.engine.RunFrames(2);
        state.ResumeTiming();
    }
    state.counters["frames_per_slide"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["seconds_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_frame"] = benchmark::Counter(slowest);
}
BENCHMARK(BM_PopUpOpeningSlideFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with an open popup at rest: nothing changes, so nothing is drawn or presented (drawn_frames 0).
void BM_IdleOpenPopUpFrame(benchmark::State& state) {
    ShowcasePage page;
    double slowest = 0.0;
    page.SlideIn(page.Open(), slowest);
    page.engine.RunFrames(2);
    std::int64_t drawn = 0;
    for (auto _ : state) {
        page.engine.Step(1.0 / 60);
        drawn += page.renderer.FrameDrawn() ? 1 : 0;
    }
    state.counters["drawn_frames"] = benchmark::Counter(static_cast<double>(drawn));
}
BENCHMARK(BM_IdleOpenPopUpFrame)->Unit(benchmark::kMillisecond);

} // namespace
