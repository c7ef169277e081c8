#include "bench/MainSceneSession.h"
#include "bench/SampleDrawing.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/image/PngCodec.h"
#include "engine/input/Key.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/Gallery/GalleryLimit.h"
#include "game/Scripts/Pages/Gallery/GalleryPage.h"
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"
#include "game/Scripts/Pages/MenuMode/MenuModePage.h"
#include "widgets/core/TextureWidget.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// At 1920 x 1080 the drawing page shows its paper as 894 x 767 pixels, the size of a capture saved there.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int CaptureWidth = 894;
constexpr int CaptureHeight = 767;
constexpr std::string_view ModeMenu = "Root/MenuModePage";
constexpr std::string_view Gallery = "Root/GalleryPage";

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// `count` pairs as the save writes them: a capture of the paper and its 200 x 160 thumbnail, named by time stamp.
void WriteDrawings(const std::filesystem::path& data, int count) {
    const engine::Image capture = bench::MakeSampleDrawing(CaptureWidth, CaptureHeight);
    const std::vector<std::uint8_t> captureBytes = engine::PngCodec::Encode(capture).Value();
    const std::vector<std::uint8_t> thumbBytes =
        engine::PngCodec::Encode(gridgami::GalleryHelper::MakeThumbnail(capture)).Value();
    std::filesystem::create_directories(data / "capture");
    std::filesystem::create_directories(data / "thumbs");
    for (int i = 0; i < count; ++i) {
        const std::string name = gridgami::GalleryHelper::FileName(1'600'000'000 + i * 60);
        WriteFile(data / "capture" / name, captureBytes);
        WriteFile(data / "thumbs" / name, thumbBytes);
    }
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Visit {
    double FirstFrame = 0;
    double Settled = 0;
    double Preview = 0;
    double VisibleThumbs = 0;
    double AllThumbs = 0;
    double WorstFrame = 0;
    std::vector<double> Frames;
    // What happened in the slowest frame: its number from the navigating one, whether the page first showed in
    // it, how many thumbnails it showed, and when it ended on the monotonic clock (to match with a profile taken
    // with `perf record -k CLOCK_MONOTONIC`).
    std::string WorstMoment;
};

// From the tap on the mode menu's gallery button until the page has settled and every thumbnail is shown. All
// times in milliseconds from the start of the frame that takes the finger's lift (the one that navigates).
Visit OpenGallery(bench::MainSceneSession& session, int drawings) {
    const auto* menu = session.Component<gridgami::MenuModePage>(ModeMenu);
    auto* page = session.Component<gridgami::GalleryPage>(Gallery);
    if (!menu->GalleryBtn)
        throw std::runtime_error("the mode menu has no gallery button");
    const engine::Vector2 button = session.ScreenOf(menu->GalleryBtn->GetSceneObject());
    session.Input().TouchDown(0, button);
    session.Frame();
    session.Input().TouchUp(0);

    Visit visit;
    const Clock::time_point start = Clock::now();
    std::vector<double> shown;
    int shownThisFrame = 0;
    const auto textured = [&] {
        for (std::size_t i = shown.size(); i < page->Thumbs().size(); ++i)
            shown.push_back(-1);
        bool all = static_cast<int>(page->Thumbs().size()) == drawings;
        shownThisFrame = 0;
        for (std::size_t i = 0; i < page->Thumbs().size(); ++i) {
            const gridgami::GalleryThumbs* thumb = page->Thumbs()[i].Get();
            if (shown[i] < 0 && thumb && thumb->ThumbTexture()) {
                shown[i] = MillisecondsSince(start);
                ++shownThisFrame;
            }
            all = all && shown[i] >= 0;
        }
        return all;
    };
    for (int frame = 0; frame < 1200; ++frame) {
        const double seconds = session.Frame();
        visit.Frames.push_back(seconds * 1e3);
        const bool firstShown = visit.FirstFrame == 0 && page->GetSceneObject().ActiveInHierarchy();
        if (firstShown)
            visit.FirstFrame = MillisecondsSince(start);
        if (visit.Preview == 0 && page->ScreenshotImage && page->ScreenshotImage->Texture.Get())
            visit.Preview = MillisecondsSince(start);
        const bool all = textured();
        if (seconds * 1e3 >= *std::max_element(visit.Frames.begin(), visit.Frames.end()))
            visit.WorstMoment = "frame " + std::to_string(frame) + (firstShown ? ", the page's first" : "") + ", " +
                                std::to_string(shownThisFrame) + " thumbnails shown, ended at " +
                                std::to_string(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
        const bool settled = bench::MainSceneSession::Settled(page);
        if (visit.Settled == 0 && settled)
            visit.Settled = MillisecondsSince(start);
        if (settled && all && (drawings == 0 || visit.Preview > 0))
            break;
    }
    if (visit.Settled == 0 || static_cast<int>(shown.size()) != drawings)
        throw std::runtime_error("the gallery did not open with every drawing");
    // Those on the screen once the page stands are the ones a child waits for.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const gridgami::GalleryThumbs* thumb = page->Thumbs()[i].Get();
        if (shown[i] < 0)
            throw std::runtime_error("a thumbnail was never shown");
        visit.AllThumbs = std::max(visit.AllThumbs, shown[i]);
        if (thumb->ThumbImage && bench::MainSceneSession::OnScreen(*thumb->ThumbImage))
            visit.VisibleThumbs = std::max(visit.VisibleThumbs, shown[i]);
    }
    visit.WorstFrame = *std::max_element(visit.Frames.begin(), visit.Frames.end());
    return visit;
}

void Back(bench::MainSceneSession& session) {
    session.Input().KeyDown(engine::Key::Escape);
    session.Frame();
    session.Input().KeyUp(engine::Key::Escape);
    const auto* menu = session.Component<BrightloomLib::PageBase>(ModeMenu);
    if (!session.FramesUntil([&] { return bench::MainSceneSession::Settled(menu); }, 600))
        throw std::runtime_error("back did not reach the mode menu");
}

// Opening the gallery with `drawings` saved drawings (argument), as a child does from the mode menu, at 1920 x 1080:
// first_frame_ms until the frame that first shows the page, settled_ms until its entry slide has ended,
// preview_ms until the first capture is shown large, visible_ms until every thumbnail on the screen (once the page
// stands) is shown, all_ms until every one is; worst_frame_ms the slowest frame of a visit (median over visits)
// and median_frame_ms. Each figure is the median over visits; the file cache is warm after the first.
// GRIDGAMI_BENCH_WINDOW=1 draws into a real window (needs a display). Run under `taskset -c 0,1` for two cores.
void GalleryOpen(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    const bench::BenchFolder folder("GalleryOpenBench-data");
    WriteDrawings(folder.Path, drawings);
    const char* flag = std::getenv("GRIDGAMI_BENCH_WINDOW");
    const bool window = flag && std::string_view(flag) == "1";
    engine::Log::SetStandardErrorEnabled(false);
    std::vector<Visit> visits;
    {
        bench::MainSceneSession session(ScreenWidth, ScreenHeight, window, folder.Path);
        session.OpenPage(ModeMenu, engine::Boxed());
        for (auto _ : state) {
            visits.push_back(OpenGallery(session, drawings));
            state.PauseTiming();
            Back(session);
            state.ResumeTiming();
        }
    }
    engine::Log::SetStandardErrorEnabled(true);
    const auto median = [&](double Visit::*field) {
        std::vector<double> values;
        for (const Visit& visit : visits)
            values.push_back(visit.*field);
        return bench::Median(values);
    };
    std::vector<double> frames;
    for (const Visit& visit : visits)
        frames.insert(frames.end(), visit.Frames.begin(), visit.Frames.end());
    state.counters["first_frame_ms"] = median(&Visit::FirstFrame);
    state.counters["settled_ms"] = median(&Visit::Settled);
    state.counters["preview_ms"] = median(&Visit::Preview);
    state.counters["visible_ms"] = median(&Visit::VisibleThumbs);
    state.counters["all_ms"] = median(&Visit::AllThumbs);
    state.counters["worst_frame_ms"] = median(&Visit::WorstFrame);
    state.counters["median_frame_ms"] = bench::Median(frames);
    for (const Visit& visit : visits)
        std::fprintf(stderr, "%d drawings: slowest frame %.1f ms (%s)\n", drawings, visit.WorstFrame,
                     visit.WorstMoment.c_str());
    state.counters["workers"] = engine::WorkerPool::Shared().ThreadCount();
}
BENCHMARK(GalleryOpen)
    ->ArgName("drawings")
    ->Arg(0)
    ->Arg(12)
    ->Arg(60)
    ->Arg(static_cast<std::int64_t>(gridgami::GalleryLimit::ScreenshotsLimit))
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
