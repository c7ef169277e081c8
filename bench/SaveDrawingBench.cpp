#include "bench/SampleDrawing.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/Pages/Gallery/GallerySave.h"
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// At 1920 x 1080 the page scales its 1920 x 1200 design by 0.9, so the 994 x 852 paper is captured as 894 x 766.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int PaperWidth = 894;
constexpr int PaperHeight = 766;

// A folder on disk (the working directory's file system, not a tmpfs) for the gallery, emptied at the end.
struct DiskFolder {
    DiskFolder() : Path(std::filesystem::current_path() / "SaveDrawingBench-data") {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~DiskFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

// What the main thread does when the child taps yes: read the paper back from the frame just drawn, note the
// pixel format in the options and hand the pixels to the worker. The wait for the worker is not counted.
// Arguments: the captured width and height (the paper, or the whole screen for comparison).
void SaveDrawingMainThread(benchmark::State& state) {
    const auto width = static_cast<float>(state.range(0));
    const auto height = static_cast<float>(state.range(1));
    DiskFolder folder;
    engine::DataPaths::SetPersistentDataPath(folder.Path);
    engine::Screen::SetSize(ScreenWidth, ScreenHeight);
    engine::Engine engine;
    engine::HeadlessRenderDevice device(ScreenWidth, ScreenHeight);
    device.Fill({0, 0, ScreenWidth, ScreenHeight}, engine::Color32(0x9C, 0xC9, 0xE8, 0xFF));
    device.Fill({300, 150, PaperWidth, PaperHeight}, engine::Color32(0xF8, 0xF8, 0xF4, 0xFF));
    engine::KeyValueStore store(folder.Path / "options.json");
    gridgami::Application::AppOptions = std::make_shared<gridgami::OptionsProvider>(store);

    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.OrthographicSize = ScreenHeight / 2.f;
    engine::SceneObject& board = engine::SceneObject::Create("Board");
    engine::SceneObject& topLeft = engine::SceneObject::Create("TopLeft", &board);
    topLeft.GetTransform().SetPosition({-width / 2, height / 2, 0});
    engine::SceneObject& bottomRight = engine::SceneObject::Create("BottomRight", &board);
    bottomRight.GetTransform().SetPosition({width / 2, -height / 2, 0});
    auto& saver = board.AddComponent<gridgami::SaveScreenshot>();
    saver.ScreenshotPointTopLeft = &topLeft;
    saver.ScreenshotPointBottomRight = &bottomRight;

    for (auto _ : state) {
        saver.CaptureScreen();
        state.PauseTiming();
        while (saver.IsSaving()) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (!saver.LastResult() || !saver.LastResult()->Saved)
            state.SkipWithError("the save failed");
        state.ResumeTiming();
    }
    store.Flush();
    gridgami::Application::AppOptions.reset();
    engine::DataPaths::SetPersistentDataPath({});
}
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"width", "height"})
        ->Args({PaperWidth, PaperHeight})
        ->Args({ScreenWidth, ScreenHeight})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(60);
}
BENCHMARK(SaveDrawingMainThread)->Apply(Sizes);

// The worker's whole job: encode the capture, scale and encode the thumbnail, write both files durably (temporary
// file, fsync, rename, folder fsync) and check the limit, as a child waits for the toast. Arguments as above.
void SaveDrawingBothFilesDurable(benchmark::State& state) {
    DiskFolder folder;
    // The limit's round-number notes would fill the report.
    engine::Log::SetStandardErrorEnabled(false);
    const engine::Image drawing =
        bench::MakeSampleDrawing(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string captures = (folder.Path / "capture").string() + "/";
    const std::string thumbs = (folder.Path / "thumbs").string() + "/";
    std::int64_t stamp = 1'600'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Image pixels = drawing.Clone();
        state.ResumeTiming();
        const gridgami::GallerySaveResult result =
            gridgami::GallerySave::Run(std::move(pixels), ++stamp, captures, thumbs);
        if (!result.Saved)
            state.SkipWithError(result.Error.c_str());
    }
    engine::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(SaveDrawingBothFilesDurable)->Apply(Sizes);

} // namespace
