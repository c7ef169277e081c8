#include "bench/MainSceneSession.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "game/Scripts/Pages/Drawing/DrawingPage.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr std::string_view Page = "Root/DrawingPage";
constexpr std::string_view Sheet = "Root/DrawingPage/DrawingBoard/Board/MainBackground/Sheet";
constexpr std::string_view Saver = "Root/DrawingPage/DrawingBoard/Saver";
constexpr std::string_view Done = "Root/DrawingPage/Content/Done";
constexpr double FrameBudgetMs = 1000.0 / 60;
// How much is recorded on either side of the save.
constexpr int SecondOfFrames = 60;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Where a frame's time goes, from the engine's phase events: the Renderer subscribes first, so these marks fall
// after its drawing and after its present. Logic is input to the end of drawing (the updates, the routines, the
// drawing); end-of-frame is what follows it until the present has ended (the routines waiting for the end of the
// frame, where the capture runs, the deferred destroys and the present).
struct FramePhases {
    explicit FramePhases(engine::Engine& engine)
        : Poll(engine.PollInput.AddScoped([this] { PollAt = Clock::now(); })),
          Drawn(engine.Render.AddScoped([this] { DrawnAt = Clock::now(); })),
          Presented(engine.Present.AddScoped([this] { PresentedAt = Clock::now(); })) {}
    Clock::time_point PollAt, DrawnAt, PresentedAt;
    engine::ScopedSubscription Poll, Drawn, Presented;
};

struct FrameRecord {
    std::string Moment;
    // When the frame ended, in seconds of the monotonic clock (what `perf record -k CLOCK_MONOTONIC` stamps).
    double EndedAt = 0;
    double Total = 0;
    double Logic = 0;
    double EndOfFrame = 0;
};

class SaveRun {
public:
    SaveRun(bench::MainSceneSession& session, engine::Engine& engine) : _session(session), _phases(engine) {}

    // Free drawing, a dozen cells drawn, then Done and yes as a child taps them; every frame from a second before
    // Done until a second after the save's outcome has reached the page.
    std::vector<FrameRecord> SaveOnce() {
        OpenFreeDrawing();
        for (int i = 0; i < 12; ++i)
            _session.Tap(Cell(2 + i % 6, 3 + i / 6 * 2));
        auto* saver = _session.Component<gridgami::SaveScreenshot>(Saver);
        auto* controller = _session.Component<gridgami::DrawingPageController>(Page);
        int outcomes = 0;
        const engine::ScopedSubscription counting =
            saver->SaveCompleted.AddScoped([&outcomes](const gridgami::GallerySaveResult&) { ++outcomes; });
        _records.clear();
        for (int i = 0; i < SecondOfFrames; ++i)
            Frame("drawn, waiting");
        TapRecorded(_session.ScreenOf(_session.Object(Done)), "Done");
        for (int i = 0; i < 600 && !controller->CurrentSavePopUp(); ++i)
            Frame("question opening");
        gridgami::SavePopUpController* popup = controller->CurrentSavePopUp();
        if (!popup || !popup->ButtonConfirmYes)
            throw std::runtime_error("Done did not ask whether to save");
        // Until the question has slid in, as a child waits for it.
        for (int i = 0; i < 30; ++i)
            Frame("question shown");
        TapRecorded(_session.ScreenOf(popup->ButtonConfirmYes->GetSceneObject()), "yes");
        for (int i = 0; i < 600 && (saver->IsSaving() || outcomes == 0); ++i)
            Frame(saver->IsSaving() ? "saving" : "before the capture");
        if (outcomes == 0 || !saver->LastResult()->Saved)
            throw std::runtime_error("the drawing was not saved");
        _records.back().Moment = "outcome delivered";
        for (int i = 0; i < SecondOfFrames; ++i)
            Frame("after the save");
        return _records;
    }

private:
    // The first time the page is open already; after a save it goes on to the main menu once the toast has
    // gone, and is opened again from there as the mode menu would.
    void OpenFreeDrawing() {
        auto* page = _session.Component<BrightloomLib::PageBase>(Page);
        if (_saved) {
            if (!_session.FramesUntil(
                    [page] {
                        const auto* navigation = dynamic_cast<BrightloomLib::NavigationController*>(
                            BrightloomLib::EntryPointBase::NavigationController.get());
                        return !page->GetSceneObject().ActiveInHierarchy() && navigation &&
                               !navigation->IsNavigationRan;
                    },
                    900))
                throw std::runtime_error("the game did not leave the drawing page after the save");
            BrightloomLib::EntryPointBase::NavigationController->NavitageTo(page->GetLink(), engine::Boxed(0));
            if (!_session.FramesUntil([&] { return bench::MainSceneSession::Settled(page); }, 900))
                throw std::runtime_error("the drawing page did not open again");
        }
        _saved = true;
    }

    engine::Vector2 Cell(int h, int v) {
        const engine::Transform& sheet = _session.Object(Sheet).GetTransform();
        const float x = (static_cast<float>(h) - gridgami::DrawingSheet::CellCountH / 2.f + 0.5f) *
                        gridgami::DrawingSheet::CellSize;
        const float y = (static_cast<float>(v) - gridgami::DrawingSheet::CellCountV / 2.f + 0.5f) *
                        gridgami::DrawingSheet::CellSize;
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(sheet.TransformPoint({x, y, 0}));
        return {screen.x, screen.y};
    }

    void TapRecorded(engine::Vector2 screen, const std::string& what) {
        _session.Input().TouchDown(0, screen);
        Frame(what + " pressed");
        _session.Input().TouchUp(0);
        Frame(what + " released");
    }

    void Frame(const std::string& moment) {
        const double total = _session.Frame() * 1e3;
        const Clock::time_point end = Clock::now();
        FrameRecord record{moment, std::chrono::duration<double>(end.time_since_epoch()).count(), total, 0, 0};
        record.EndOfFrame = Ms(_phases.PresentedAt - _phases.DrawnAt);
        record.Logic = total - record.EndOfFrame - Ms(end - _phases.PresentedAt);
        _records.push_back(std::move(record));
    }

    bench::MainSceneSession& _session;
    FramePhases _phases;
    std::vector<FrameRecord> _records;
    bool _saved = false;
};

// Every frame around a save on the drawing page at 1920 x 1080, drawn and presented in a real window (needs a
// display: run under Xvfb), the drawings in a folder on disk. worst_frame_ms is the slowest frame of all saves,
// median_frame_ms the median frame, over_budget the frames over 16.7 ms; each frame over it is printed with the
// moment it belongs to and where its time went (see FramePhases). GRIDGAMI_BENCH_WINDOW=0 draws into memory.
void SaveFrames(benchmark::State& state) {
    const bench::BenchFolder folder("SaveFrameBench-data");
    const char* flag = std::getenv("GRIDGAMI_BENCH_WINDOW");
    const bool window = !(flag && std::string_view(flag) == "0");
    engine::Log::SetStandardErrorEnabled(false);
    std::vector<FrameRecord> frames;
    {
        bench::MainSceneSession session(ScreenWidth, ScreenHeight, window, folder.Path);
        session.OpenPage(Page, engine::Boxed(0));
        SaveRun run(session, engine::Engine::Current());
        for (auto _ : state) {
            const std::vector<FrameRecord> save = run.SaveOnce();
            frames.insert(frames.end(), save.begin(), save.end());
        }
        engine::WorkerPool::Shared().WaitIdle();
    }
    engine::Log::SetStandardErrorEnabled(true);
    std::vector<double> totals;
    double worst = 0;
    int over = 0;
    for (const FrameRecord& frame : frames) {
        totals.push_back(frame.Total);
        worst = std::max(worst, frame.Total);
        if (frame.Total > FrameBudgetMs) {
            ++over;
            std::fprintf(stderr,
                         "over budget: %.2f ms (%s): logic and drawing %.2f ms, end of frame %.2f ms; ended at %.6f\n",
                         frame.Total, frame.Moment.c_str(), frame.Logic, frame.EndOfFrame, frame.EndedAt);
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["worst_frame_ms"] = worst;
    state.counters["median_frame_ms"] = bench::Median(totals);
    state.counters["over_budget"] = over;
}
BENCHMARK(SaveFrames)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
