/*
 * Builds a board by hand, runs a single frame and checks that the starter has scaled it to the
 * screen and set the sheet up for drawing. The anchors that the mouse controller places tell
 * whether the scaling came before the controller's measurement. A second test leaves the starter
 * without a sheet and expects an error in the log instead of a crash.
 */
#include "game/Scripts/Pages/Drawing/BoardSceneStarter.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Lifecycle.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "tests/game/Scripts/Pages/Drawing/DrawingFixture.h"
#include "widgets/core/Panel.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

// A board at the world origin with the page's 1094 × 952 background, its sheet, anchors and reporter, and the
// starter beside it; all of it starts on the next frame.
class BoardSceneStarterTest : public test::DrawingFixture {
protected:
    void BuildBoard() {
        engine::SceneObject& board = engine::SceneObject::Create("Board");
        // The board stays inactive while its parts are created and wired, and is switched on as
        // the last step, once the references are in place.
        board.SetActive(false);
        board.AddComponent<widgets::Panel>().Clipping = widgets::PanelClipping::SoftClip;
        controller = &board.AddComponent<MouseController>();
        engine::SceneObject& mainBackground = engine::SceneObject::Create("MainBackground", &board);
        auto& background =
            engine::SceneObject::Create("Background", &mainBackground).AddComponent<widgets::TextureWidget>();
        // The drawing area is 14 × 71 = 994 by 12 × 71 = 852, so the background leaves 100 over in
        // each direction, 50 on a side.
        background.Width = 1094;
        background.Height = 952;
        sheet = &engine::SceneObject::Create("Sheet", &mainBackground).AddComponent<DrawingSheet>();
        sheet->TouchReporter = &engine::SceneObject::Create("TouchReporter", &board)
                                    .AddComponent<BrightloomLib::PointerManipulationReporter>();
        sheet->MouseController = controller;
        controller->Background = &background;
        controller->MainBackground = &mainBackground.GetTransform();
        controller->BoardAnchorTop = &engine::SceneObject::Create("BoardAnchorTop", &board).GetTransform();
        controller->BoardAnchorBottom = &engine::SceneObject::Create("BoardAnchorBottom", &board).GetTransform();
        controller->BoardCenter = &engine::SceneObject::Create("BoardCenter").GetTransform();
        controller->ScreenShotArea =
            &engine::SceneObject::Create("ScreenShotArea", &mainBackground).AddComponent<engine::BoxCollider>();
        controller->DrawingSheet = sheet;
        // The starter is added after the controller, yet the test expects its scaling to be in
        // place before the controller measures; adding order alone does not give that.
        board.AddComponent<BoardSceneStarter>().DrawingSheet = sheet;
        board.SetActive(true);
    }

    static engine::Vector3 OnScreen(const engine::TransformRef& transform) {
        // Screen points make the distances below pixels, whatever the screen size.
        return engine::Camera::Main()->WorldToScreenPoint(transform->Position());
    }

    MouseController* controller = nullptr;
    DrawingSheet* sheet = nullptr;
};

TEST_F(BoardSceneStarterTest, TheBoardIsFittedToTheScreenBeforeItMeasuresItselfAndReadyToDrawSquares) {
    struct Case {
        int width, height;
        float fit;
    };
    // The expected fit is the smaller of width / 1920 and height / 1200. 1920 × 1080 gives min(1,
    // 0.9) = 0.9, 2560 × 1200 gives min(1.33, 1) = 1, and 960 × 1200 gives min(0.5, 1) = 0.5, so
    // the tighter side decides and the proportions are kept.
    const Case cases[] = {
        {1280, 800, 2.f / 3}, {1920, 1080, 0.9f}, {1920, 1200, 1.f}, {2560, 1200, 1.f}, {960, 1200, 0.5f}};
    for (const Case& c : cases) {
        // The size is set before the board is built, because the fit is worked out in the board's
        // first frame.
        engine::Screen::SetSize(c.width, c.height);
        BuildBoard();
        engine.Step(1.0 / 60);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(sheet->FigureType(), GameFigure::SmallSquare) << where;
        EXPECT_EQ(sheet->FigureColor(), GameColor::White) << where;
        EXPECT_EQ(sheet->Mode(), GameMode::Drawing) << where;
        EXPECT_FLOAT_EQ(controller->MainBackground->LocalScale().x, c.fit) << where;
        EXPECT_FLOAT_EQ(controller->MainBackground->LocalScale().y, c.fit) << where;
        EXPECT_EQ(controller->MainBackground->LocalScale().z, 1.f) << where;
        // The anchors sit half the sheet (the background less its margins) from the board's centre, in pixels
        // of the fitted size: the controller measured the background after it was scaled.
        const engine::Vector3 centre = OnScreen(&controller->GetTransform());
        const engine::Vector3 top = OnScreen(controller->BoardAnchorTop) - centre;
        const engine::Vector3 bottom = OnScreen(controller->BoardAnchorBottom) - centre;
        // 497 and 426 are half of 994 and 852. At 0.9 the top anchor is 447.3 right of and 383.4
        // above the centre; measuring before the scaling would give the full 497 and 426.
        EXPECT_NEAR(top.x, 497 * c.fit, 0.01f) << where;
        EXPECT_NEAR(top.y, 426 * c.fit, 0.01f) << where;
        EXPECT_NEAR(bottom.x, -497 * c.fit, 0.01f) << where;
        EXPECT_NEAR(bottom.y, -426 * c.fit, 0.01f) << where;
        // Removed at once, so that the next screen size starts without the old board.
        engine::DestroyImmediate(&controller->GetSceneObject());
    }
}

TEST_F(BoardSceneStarterTest, AStarterWithoutABoardSaysSoAndDoesNothing) {
    engine::LogCapture log;
    // DrawingSheet is left unset, and the error has to name the object so that it can be found in
    // the scene.
    engine::SceneObject::Create("Starter").AddComponent<BoardSceneStarter>();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Starter' needs a sheet whose board has a MainBackground"));
}

} // namespace
} // namespace gridgami
