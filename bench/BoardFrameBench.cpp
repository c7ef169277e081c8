#include "bench/MainSceneSession.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using namespace engine;

constexpr int Columns = 14;
constexpr int Rows = 12;
constexpr float CellSize = 71.f;

// The drawing page of the main scene at 1920 × 1080, in free drawing, with every one of the 168 cells filled, shapes
// and colours varying, as a child might leave it.
struct FullBoard {
    FullBoard() {
        session.OpenPage("Root/DrawingPage", engine::Boxed(0));
        sheet = session.Object("Root/DrawingPage").GetComponentInChildren<gridgami::DrawingSheet>();
        if (!sheet)
            throw std::runtime_error("the drawing page has no sheet");
        for (int cell = 0; cell < Columns * Rows; ++cell)
            Tap(cell, static_cast<gridgami::GameFigure>(cell % 9), static_cast<gridgami::GameColor>(cell % 14));
        if (sheet->Figures().size() != static_cast<std::size_t>(Columns * Rows))
            throw std::runtime_error("the board did not fill every cell");
        session.Frames(2);
    }

    // Places a shape in a cell the way a tap does: through the screen point of the cell's centre.
    void Tap(int cell, gridgami::GameFigure figure, gridgami::GameColor colour) {
        sheet->SetFigureType(figure);
        sheet->SetFigureColor(colour);
        sheet->SetMode(gridgami::GameMode::Drawing);
        const float x = -Columns * CellSize / 2 + CellSize * (static_cast<float>(cell % Columns) + 0.5f);
        const float y = -Rows * CellSize / 2 + CellSize * (static_cast<float>(cell / Columns) + 0.5f);
        const Vector3 world = sheet->GetTransform().TransformPoint({x, y, 0});
        // A release ends the once-per-cell rule; the next tap may touch the same cell again.
        sheet->ActiveCellIndexH = -1;
        sheet->ProceedMousePosition(Camera::Main()->WorldToScreenPoint(world));
    }

    bench::BenchFolder data{"gridgami-board-bench"};
    bench::MainSceneSession session{1920, 1080, false, data.Path};
    gridgami::DrawingSheet* sheet = nullptr;
};

// Update and render of a frame that redraws the whole full board (as after a resize or a page change).
void BM_FullBoardFrameRedrawnWhole(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state) {
        board.session.Renderer().RequestFullRedraw();
        board.session.Step();
    }
}
BENCHMARK(BM_FullBoardFrameRedrawnWhole)->Unit(benchmark::kMillisecond);

// A frame in which one more tap changes a cell of the full board.
void BM_FullBoardFrameOneCellChanged(benchmark::State& state) {
    FullBoard board;
    int step = 0;
    for (auto _ : state) {
        board.Tap(77, static_cast<gridgami::GameFigure>(step % 9), gridgami::GameColor::Red);
        board.session.Step();
        ++step;
    }
}
BENCHMARK(BM_FullBoardFrameOneCellChanged)->Unit(benchmark::kMillisecond);

// Nothing changes: the frame should cost almost nothing.
void BM_FullBoardFrameUnchanged(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state)
        board.session.Step();
}
BENCHMARK(BM_FullBoardFrameUnchanged)->Unit(benchmark::kMillisecond);

} // namespace
