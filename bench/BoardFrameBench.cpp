#include "app/AppTypes.h"
#include "app/SceneOpener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/runtime/Engine.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "widgets/render/WidgetRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using namespace engine;

constexpr int Columns = 14;
constexpr int Rows = 12;
constexpr float CellSize = 71.f;

// The board scene at 1920 × 1080 with every one of the 168 cells filled, shapes and colours varying, as a child
// might leave it.
struct FullBoard {
    FullBoard() : device(1920, 1080), renderer(engine, device), widgetRenderer(engine, renderer) {
        Screen::SetSize(1920, 1080);
        TypeRegistry::Global().Clear();
        gridgami::app::RegisterAppTypes(TypeRegistry::Global());
        gridgami::app::RegisterAppAssetLoaders();
        if (!store.Mount(GRIDGAMI_RESOURCE_PACK))
            throw std::runtime_error("no resource pack at " GRIDGAMI_RESOURCE_PACK);
        const std::string error =
            gridgami::app::SceneOpener::Open(GRIDGAMI_SCENES_DIR "/board/board.json", engine.LiveScene());
        if (!error.empty())
            throw std::runtime_error(error);
        engine.RunFrames(2);
        sheet = engine.LiveScene().Find("UI Root/Board/MainBackground/Sheet")->GetComponent<gridgami::DrawingSheet>();
        for (int cell = 0; cell < Columns * Rows; ++cell)
            Tap(cell, static_cast<gridgami::GameFigure>(cell % 9), static_cast<gridgami::GameColor>(cell % 14));
        if (sheet->Figures().size() != static_cast<std::size_t>(Columns * Rows))
            throw std::runtime_error("the board did not fill every cell");
        engine.RunFrames(2);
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

    AudioSystem audio{AudioSystem::Output::Null};
    Engine engine;
    HeadlessRenderDevice device;
    Renderer renderer;
    widgets::WidgetRenderer widgetRenderer;
    ResourceStore store;
    gridgami::DrawingSheet* sheet = nullptr;
};

// Update and render of a frame that redraws the whole full board (as after a resize or a page change).
void BM_FullBoardFrameRedrawnWhole(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state) {
        board.renderer.RequestFullRedraw();
        board.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_FullBoardFrameRedrawnWhole)->Unit(benchmark::kMillisecond);

// A frame in which one more tap changes a cell of the full board.
void BM_FullBoardFrameOneCellChanged(benchmark::State& state) {
    FullBoard board;
    int step = 0;
    for (auto _ : state) {
        board.Tap(77, static_cast<gridgami::GameFigure>(step % 9), gridgami::GameColor::Red);
        board.engine.Step(1.0 / 60);
        ++step;
    }
}
BENCHMARK(BM_FullBoardFrameOneCellChanged)->Unit(benchmark::kMillisecond);

// Nothing changes: the frame should cost almost nothing.
void BM_FullBoardFrameUnchanged(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state)
        board.engine.Step(1.0 / 60);
}
BENCHMARK(BM_FullBoardFrameUnchanged)->Unit(benchmark::kMillisecond);

} // namespace
