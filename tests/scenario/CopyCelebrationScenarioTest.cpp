/*
 * Copies task designs on the drawing page by tapping every filled cell, and checks when the page
 * celebrates. A test opens the page with a task argument, hooks a counter to the Celebrated event,
 * and paints through the page's controller and taps on the sheet. The counter runs on for a whole
 * test, so checks compare it with an earlier reading or with a running total. Count must follow
 * Open, because the component it hooks is looked up in the opened page.
 */
#include "engine/core/Log.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/Pages/Drawing/CopyCelebration.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/EnumText.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"
#include "tests/scenario/DrawingPageHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace gridgami {
namespace {

// Two steps up from the main scene file: the first drops the file name, the second its folder,
// which leaves the folder that holds tasks.
const std::filesystem::path Assets = std::filesystem::path(GRIDGAMI_MAIN_SCENE).parent_path().parent_path();

// Birds and 3 give tasks/birds/task_birds_3.txt. A parse error is thrown with its text, so a bad
// design file fails the test at once instead of passing as a design with nothing to copy.
TaskDesign LoadDesign(GameTheme theme, int task) {
    const std::string lower = ToLowerString(theme);
    auto parsed =
        TaskDesign::ParseFile(Assets / "tasks" / lower / ("task_" + lower + "_" + std::to_string(task) + ".txt"));
    if (const auto* error = std::get_if<TaskDesignError>(&parsed))
        throw std::runtime_error(error->ToString());
    return std::get<TaskDesign>(std::move(parsed));
}

// The page argument for copying a task: Kitchen and 1 give "1 Kitchen 1". Free drawing is opened
// with the integer 0 instead.
std::string Argument(GameTheme theme, int task) {
    return "1 " + ToString(theme) + " " + std::to_string(task);
}

// The real drawing page, copying tasks by taps on the sheet's cells with the pickers set as their buttons set them;
// every celebration is counted as it happens.
class CopyCelebrationScenario : public test::DrawingPageHarness {
protected:
    // Looked up anew on each call, so no pointer is kept between page openings. The result is
    // dereferenced unchecked: the page must be open and its Board must carry the component.
    CopyCelebration& Celebration() const {
        return *Object("Root/DrawingPage/DrawingBoard/Board").GetComponent<CopyCelebration>();
    }
    // Call this once per test: a second handler would count each celebration twice. The tests that
    // reopen the page rely on the first handler still being attached.
    void Count() {
        Celebration().Celebrated.Add([this] { ++celebrations; });
    }
    // Sets both pickers before the tap, so a step does not depend on what the step before it had
    // chosen. Painting a cell again with the same shape and colour clears it, which the toggling
    // steps below use.
    void Paint(int h, int v, GameFigure figure, GameColor color) {
        Controller().OnColorChanged(color);
        Controller().OnFigureChanged(figure);
        Tap(Cell(h, v));
    }
    // Paints every cell of the design, checking after each tap that the celebration came exactly with the last.
    void Copy(const TaskDesign& design) {
        // The counter may already hold celebrations of earlier tasks, so only the growth since
        // this point is checked.
        const int before = celebrations;
        int left = design.FilledCount();
        for (int row = 0; row < TaskDesign::Rows; ++row)
            for (int h = 0; h < TaskDesign::Columns; ++h) {
                const TaskDesign::Cell& cell = design.At(row, h);
                if (cell.IsEmpty())
                    continue;
                // Design rows count from the top and sheet cells from the bottom, so row 0 goes to
                // v = Rows - 1 and the last row to v = 0.
                Paint(h, TaskDesign::Rows - 1 - row, cell.Figure, cell.Color);
                --left;
                // With three filled cells the expected growth is 0, 0, 1. A failed assertion
                // leaves this method only; the calling test goes on.
                ASSERT_EQ(celebrations - before, left == 0 ? 1 : 0) << "row " << row << ", column " << h;
            }
    }
    // Done, then no: the sheet is emptied and the page goes back.
    void LeaveWithoutSaving() {
        Back();
        SavePopUpController* popup = Controller().CurrentSavePopUp();
        // Without the save question there is no button to tap, and the pointer below must not be
        // used.
        ASSERT_NE(popup, nullptr);
        Tap(ScreenOf(popup->ButtonConfirmNo->GetSceneObject()));
        // Gives the page time to go back before a caller reopens it with another argument.
        Wait(2);
    }

    int celebrations = 0;
};

// Takes the theme as the test parameter, so each theme runs as a test of its own with a fresh
// counter.
class EveryTaskIsCelebratedAtItsLastCell : public CopyCelebrationScenario,
                                           public ::testing::WithParamInterface<GameTheme> {};

TEST_P(EveryTaskIsCelebratedAtItsLastCell, OnceWithItsSound) {
    const GameTheme theme = GetParam();
    for (int task = 1; task <= 5; ++task) {
        SCOPED_TRACE(Argument(theme, task));
        // The page is opened and the counter hooked for the first task; the later four reopen the
        // same page and keep that handler.
        if (task == 1) {
            Open(engine::Boxed(Argument(theme, task)));
            Count();
        } else {
            Reopen(engine::Boxed(Argument(theme, task)));
        }
        ASSERT_TRUE(Celebration().HasTask());
        const int before = celebrations;
        Copy(LoadDesign(theme, task));
        EXPECT_EQ(celebrations - before, 1);
        // Checked straight after the last tap, while the sound and the sparkles are still going.
        EXPECT_TRUE(Application::AppMediaPlayer->IsSoundPlaying(CopyCelebration::Sound));
        EXPECT_TRUE(Celebration().IsSparkling());
        LeaveWithoutSaving();
        // Leaving empties the sheet, and that change must not count as another celebration.
        EXPECT_EQ(celebrations - before, 1);
    }
}

// The generator names each instance after its theme, so a failure shows the theme rather than an
// index.
INSTANTIATE_TEST_SUITE_P(Themes, EveryTaskIsCelebratedAtItsLastCell,
                         ::testing::Values(GameTheme::Aircraft, GameTheme::Animals, GameTheme::Birds,
                                           GameTheme::Desserts, GameTheme::Food, GameTheme::Kitchen, GameTheme::Plants,
                                           GameTheme::Ships, GameTheme::Transport, GameTheme::Underwater),
                         [](const ::testing::TestParamInfo<GameTheme>& info) { return ToString(info.param); });

TEST_F(CopyCelebrationScenario, BreakingTheCopyAndCompletingItAgainCelebratesAgain) {
    Open(engine::Boxed(std::string("1 Kitchen 1")));
    Count();
    const TaskDesign design = LoadDesign(GameTheme::Kitchen, 1);
    Copy(design);
    ASSERT_EQ(celebrations, 1);
    // Waits just past the sparkles' length, so that they are over before the copy is broken.
    Wait(CopyCelebration::SparkleSeconds + 0.1);
    EXPECT_FALSE(Celebration().IsSparkling());

    // A filled cell of the design and an empty one.
    int filledH = -1, filledV = -1;
    GameFigure figure = GameFigure::None;
    GameColor color = GameColor::None;
    // Both loops stop once filledH is set, so this takes the first filled cell from the top row
    // down, and v is turned to count from the bottom.
    for (int row = 0; row < TaskDesign::Rows && filledH < 0; ++row)
        for (int h = 0; h < TaskDesign::Columns && filledH < 0; ++h)
            if (!design.At(row, h).IsEmpty()) {
                filledH = h;
                filledV = TaskDesign::Rows - 1 - row;
                figure = design.At(row, h).Figure;
                color = design.At(row, h).Color;
            }
    // Has to differ from the design's shape, or the step that changes the shape would be a plain
    // toggle of the same one.
    const GameFigure other =
        figure == GameFigure::SmallSquare ? GameFigure::SmallLeftTopSector : GameFigure::SmallSquare;
    struct Step {
        const char* What;
        int H, V;
        GameFigure Figure;
        GameColor Color;
        int Celebrations;
    };
    // The steps share one sheet and run in order, each building on the last. The total starts at 1
    // from the first copy and rises whenever a step makes the sheet equal the design again: 1, 2,
    // 2, 3, 3, 4. The extra goes to cell (0, 0), which the design must leave empty.
    const Step steps[] = {
        {"something extra", 0, 0, GameFigure::SmallSquare, color, 1},
        {"the extra tapped away again", 0, 0, GameFigure::SmallSquare, color, 2},
        {"a cell toggled off", filledH, filledV, figure, color, 2},
        {"and on again", filledH, filledV, figure, color, 3},
        {"a cell in another shape", filledH, filledV, other, color, 3},
        {"back to the design's shape", filledH, filledV, figure, color, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        Paint(step.H, step.V, step.Figure, step.Color);
        EXPECT_EQ(celebrations, step.Celebrations);
    }
    // The eraser's tap breaks the copy. Choosing a shape goes back to painting, with the colour
    // still the one from the last step, so the second tap completes the copy for the fifth time.
    Controller().OnEraserSwitchedOn(true);
    Tap(Cell(filledH, filledV));
    Controller().OnFigureChanged(figure);
    Tap(Cell(filledH, filledV));
    EXPECT_EQ(celebrations, 5) << "erased, then painted again";
}

TEST_F(CopyCelebrationScenario, TheSparklesLeaveBeforeTheSaveQuestionAndTheSaveGoesAsBefore) {
    Open(engine::Boxed(std::string("1 Kitchen 1")));
    Count();
    Copy(LoadDesign(GameTheme::Kitchen, 1));
    ASSERT_TRUE(Celebration().IsSparkling());
    Back();
    ASSERT_NE(Controller().CurrentSavePopUp(), nullptr);
    // The sparkles must be gone as soon as the question is up, not merely after their time has run
    // out.
    EXPECT_FALSE(Celebration().IsSparkling());
    Tap(ScreenOf(Controller().CurrentSavePopUp()->ButtonConfirmYes->GetSceneObject()));
    // The save empties the sheet some frames after the tap, so frames are run until that shows;
    // the checks below need the save to have got that far.
    ASSERT_TRUE(FramesUntil([&] { return Sheet().IsEmpty(); }));
    EXPECT_EQ(celebrations, 1) << "the sheet emptied by the save breaks the copy without a cheer";
    EXPECT_FALSE(Celebration().IsSparkling());
    // Counts the entries of the capture folder: one save leaves exactly one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "capture"), {}), 1);
}

TEST_F(CopyCelebrationScenario, FreeDrawingAfterACopyNeverCelebrates) {
    Open(engine::Boxed(std::string("1 Kitchen 1")));
    Count();
    const TaskDesign design = LoadDesign(GameTheme::Kitchen, 1);
    Copy(design);
    LeaveWithoutSaving();
    // Free drawing has no task, even though the same page held one a moment ago.
    Reopen(engine::Boxed(0));
    EXPECT_FALSE(Celebration().HasTask());
    // Paints the very cells, shapes and colours that celebrated before, so the missing task is
    // what keeps the count at 1.
    for (int row = 0; row < TaskDesign::Rows; ++row)
        for (int h = 0; h < TaskDesign::Columns; ++h)
            if (!design.At(row, h).IsEmpty())
                Paint(h, TaskDesign::Rows - 1 - row, design.At(row, h).Figure, design.At(row, h).Color);
    EXPECT_EQ(celebrations, 1);
}

} // namespace
} // namespace gridgami
