/*
 * Tests the drawing page from inside the running scene: how it reads its argument, how the colour
 * and shape pickers work together, what Done, the save question and the toast do, and when the
 * idle hand appears. Tests act through taps, or through the controller where a tap can't reach or
 * isn't needed, and then read the sheet, the buttons, the manager's count and the saved files.
 * Timing matters throughout: a couple of frames let a tap take effect, while longer waits pass the
 * toast, the failure notice or the idle period.
 */
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/HandHint/TapHandHint.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/EraserButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/TaskButton.h"
#include "game/Scripts/Pages/Drawing/DrawingPage.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"
#include "tests/scenario/DrawingPageHarness.h"
#include "widgets/core/TextureWidget.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami {
namespace {

using DrawingPageTables = test::DrawingPageHarness;

// Ends with a slash, so that a figure's object name can be appended directly.
constexpr std::string_view Figures = "Root/DrawingPage/Content/Figures/";
constexpr std::string_view TaskPicture = "Root/DrawingPage/Content/TaskToDraw";
constexpr std::string_view ArrowUp = "Root/DrawingPage/Content/ColorColumn/ArrowUp";
constexpr std::string_view ArrowDown = "Root/DrawingPage/Content/ColorColumn/ArrowDown";
constexpr std::string_view Done = "Root/DrawingPage/Content/Done";
constexpr std::string_view Toast = "Root/DrawingPage/Content/SaveToast";
constexpr std::string_view FailedNotice = "Root/DrawingPage/Content/SaveFailedNotice";

// The game's own manager, counting how often the page said it was finished.
class CountingManager : public GridgamiTasksManager {
public:
    // Forwards to the real manager after counting, so the page still leaves as it does in the game
    // and the tests can check both the count and the navigation.
    void OnGameFinish() override {
        ++Finished;
        GridgamiTasksManager::OnGameFinish();
    }
    int Finished = 0;
};

// An empty slot is reported as None instead of being skipped, so a missing button makes the
// comparison fail at its own position and doesn't shorten the list.
std::vector<GameColor> ColumnColors(const ColorButtonSet& set) {
    std::vector<GameColor> colors;
    for (const engine::Ref<ColorButton>& button : set.ColorButtons())
        colors.push_back(button ? button->Color() : GameColor::None);
    return colors;
}

// The colours whose button shows its frame.
std::vector<GameColor> Highlighted(const ColorButtonSet& set) {
    std::vector<GameColor> colors;
    for (const engine::Ref<ColorButton>& button : set.ColorButtons())
        if (button && button->HightLight && button->HightLight->Enabled())
            colors.push_back(button->Color());
    return colors;
}

// A path that is missing or isn't a folder counts as 0. Tests rely on this when nothing was saved,
// because the folder may not exist then.
std::size_t FileCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    if (std::filesystem::is_directory(folder))
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++count;
    return count;
}

// The aliases below all name this one class. TEST_F takes the alias as the suite name, so the
// tests report under separate suites while sharing these helpers.
class DrawingPageTablesBase : public DrawingPageTables {
protected:
    FigureButton& Figure(std::string_view name) const {
        return *Object(std::string(Figures) + std::string(name)).GetComponent<FigureButton>();
    }
    EraserButton& Eraser() const { return *Object(std::string(Figures) + "Eraser").GetComponent<EraserButton>(); }
    SavePopUpController* Popup() const { return Controller().CurrentSavePopUp(); }
    // A failed assertion here ends only this helper; the calling test carries on with its next
    // line.
    void TapPopupButton(const engine::Ref<BrightloomLib::UIButtonSimple>& button) {
        ASSERT_TRUE(button);
        Tap(ScreenOf(button->GetSceneObject()));
    }
    // A square in cell (h, v), through the board.
    void Draw(int h, int v) { Tap(Cell(h, v)); }
    std::size_t Drawn() const { return Sheet().Figures().size(); }
};

using DrawingPageArguments = DrawingPageTablesBase;
using DrawingPagePickers = DrawingPageTablesBase;
using DrawingPageDone = DrawingPageTablesBase;
using DrawingPageHint = DrawingPageTablesBase;

TEST_F(DrawingPageArguments, FreeDrawingATaskAndMalformedArgumentsWhichOpenFreeDrawingWithOneError) {
    // Free drawing is expected to offer every drawable colour in this order. The first one
    // matters, as it is also the colour expected to be selected on opening.
    const std::vector<GameColor> all(DrawableColors.begin(), DrawableColors.end());
    struct Case {
        const char* Name;
        engine::Boxed Arg;
        const char* Picture;
        std::vector<GameColor> Colors;
        std::size_t Errors;
    };
    // Rows with 1 in the last column are malformed: each must log exactly one error and then look
    // just like free drawing. For example, "1 Birds 6" has a valid theme but no such task, so it
    // gets no picture and the full column.
    const Case cases[] = {
        {"the integer 0", engine::Boxed(0), nullptr, all, 0},
        {"the text 0", engine::Boxed(std::string("0")), nullptr, all, 0},
        {"a task", engine::Boxed(std::string("1 Kitchen 1")), "task_kitchen_1", {GameColor::Blue}, 0},
        {"a theme in lower case", engine::Boxed(std::string("1 kitchen 1")), nullptr, all, 1},
        {"task 6", engine::Boxed(std::string("1 Birds 6")), nullptr, all, 1},
        {"task 0", engine::Boxed(std::string("1 Birds 0")), nullptr, all, 1},
        {"no task number", engine::Boxed(std::string("1 Birds")), nullptr, all, 1},
        {"mode 2", engine::Boxed(std::string("2")), nullptr, all, 1},
        {"not a number", engine::Boxed(std::string("draw")), nullptr, all, 1},
        {"two spaces", engine::Boxed(std::string("1  Birds 3")), nullptr, all, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Created before Open, so that errors logged while the page reads its argument are
        // counted.
        engine::LogCapture log;
        Open(c.Arg);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), c.Errors)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_EQ(Active(TaskPicture), c.Picture != nullptr);
        if (c.Picture) {
            const auto* picture = Object(TaskPicture).GetComponent<widgets::TextureWidget>();
            ASSERT_TRUE(picture->Texture);
            EXPECT_EQ(picture->Texture->Name(), c.Picture);
        }
        EXPECT_EQ(ColumnColors(Colors()), c.Colors);
        // Compares the whole list, so a second highlighted button fails as surely as a wrong one.
        EXPECT_EQ(Highlighted(Colors()), std::vector{c.Colors.front()});
        EXPECT_EQ(Sheet().FigureColor(), c.Colors.front());
        EXPECT_EQ(Sheet().FigureType(), GameFigure::SmallSquare);
        EXPECT_EQ(Sheet().Mode(), GameMode::Drawing);
        EXPECT_TRUE(Figure("SmallSquare").IsActive());
        // Each row needs a freshly loaded scene, so the fixture is cycled by hand. SetUp comes
        // last to leave a live fixture for the next row, or for the TearDown that gtest runs after
        // the test.
        TearDown();
        SetUp();
    }
}

TEST_F(DrawingPagePickers, TheColumnHasArrowsOnlyWhenLongerThanFive) {
    struct Case {
        const char* Arg;
        std::size_t Buttons;
        bool Arrows;
    };
    // Five is the edge: "1 Desserts 1" fills the column with exactly 5 buttons and must still show
    // no arrows, while the 14 of free drawing must show both.
    const Case cases[] = {{"0", 14, true}, {"1 Desserts 2", 4, false}, {"1 Desserts 1", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arg);
        Open(engine::Boxed(std::string(c.Arg)));
        EXPECT_EQ(Colors().ColorButtons().size(), c.Buttons);
        EXPECT_EQ(Active(ArrowUp), c.Arrows);
        EXPECT_EQ(Active(ArrowDown), c.Arrows);
        TearDown();
        SetUp();
    }
}

TEST_F(DrawingPagePickers, TheSelectedShapeIsHighlightedInBlueOnYellowAndBeigeOnly) {
    Open(engine::Boxed(0));
    const struct {
        GameColor Color;
        const char* Highlight;
    } cases[] = {{GameColor::Yellow, "cut_square_lightBlue"},
                 {GameColor::Beige, "cut_square_lightBlue"},
                 {GameColor::Red, "cut_square_light"},
                 {GameColor::White, "cut_square_light"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.Color));
        // Calls the handler that reacts to a colour choice, so the rows don't depend on where a
        // colour's button lies in the column.
        Controller().OnColorChanged(c.Color);
        const FigureButton& square = Figure("SmallSquare");
        ASSERT_TRUE(square.HightLightSprite);
        EXPECT_TRUE(square.HightLightSprite->Enabled());
        // The highlight depends on the colour as well as on the selection: Yellow and Beige take
        // the blue sprite, Red and White the plain light one.
        EXPECT_EQ(square.HightLightSprite->SpriteName, c.Highlight);
        EXPECT_EQ(square.BackgroundSprite->SpriteName, "cut_square_" + ToLowerString(c.Color));
        // A shape that isn't selected must keep its highlight off after the colour change.
        EXPECT_FALSE(Figure("SmallLeftTopSector").HightLightSprite->Enabled());
        EXPECT_EQ(Highlighted(Colors()), std::vector{c.Color});
    }
}

// Taps on the real buttons: the eraser, then a colour or a shape, go back to drawing with what was chosen.
TEST_F(DrawingPagePickers, AfterTheEraserAColourOrAShapeReturnsToDrawing) {
    Open(engine::Boxed(0));
    // Picks a shape other than the one selected on opening, so that the later check can tell a
    // remembered shape from a reset to the default.
    TapObject(std::string(Figures) + "SmallRightTopTriangle");
    TapObject(std::string(Figures) + "Eraser");
    EXPECT_EQ(Sheet().Mode(), GameMode::Erasing);
    EXPECT_TRUE(Eraser().Active());
    // While erasing no colour is marked as chosen, although the page still remembers the last one.
    EXPECT_TRUE(Highlighted(Colors()).empty());
    // Tapping it again keeps erasing.
    TapObject(std::string(Figures) + "Eraser");
    EXPECT_EQ(Sheet().Mode(), GameMode::Erasing);

    // A colour: drawing again with the shape chosen before.
    const engine::Ref<ColorButton> black = Colors().ColorButtons().at(1);
    Tap(ScreenOf(black->GetSceneObject()));
    EXPECT_EQ(Sheet().Mode(), GameMode::Drawing);
    EXPECT_EQ(Sheet().FigureColor(), GameColor::Black);
    EXPECT_EQ(Sheet().FigureType(), GameFigure::SmallRightTopTriangle);
    EXPECT_TRUE(Figure("SmallRightTopTriangle").IsActive());
    EXPECT_EQ(Figure("SmallRightTopTriangle").HightLightSprite->SpriteName, "cut_triangle_1_light");
    EXPECT_EQ(Highlighted(Colors()), std::vector{GameColor::Black});
    EXPECT_FALSE(Eraser().Active());

    // A shape: drawing again in the colour chosen before.
    TapObject(std::string(Figures) + "Eraser");
    TapObject(std::string(Figures) + "SmallLeftBotSector");
    EXPECT_EQ(Sheet().Mode(), GameMode::Drawing);
    EXPECT_EQ(Sheet().FigureType(), GameFigure::SmallLeftBotSector);
    EXPECT_EQ(Sheet().FigureColor(), GameColor::Black);
    EXPECT_TRUE(Figure("SmallLeftBotSector").IsActive());
    // Choosing a new shape must also release the old one, so that two shapes are never shown as
    // selected together.
    EXPECT_FALSE(Figure("SmallRightTopTriangle").IsActive());
    EXPECT_EQ(Highlighted(Colors()), std::vector{GameColor::Black});
    EXPECT_FALSE(Eraser().Active());
}

TEST_F(DrawingPagePickers, AVisitAgainBuildsOneColumn) {
    Open(std::string("1 Birds 3"));
    // Nothing was drawn, so Done leaves the page without asking, and the wait covers the way back.
    TapObject(Done);
    Wait(3);
    ASSERT_FALSE(Active("Root/DrawingPage"));
    auto* navigation = BrightloomLib::EntryPointBase::NavigationController.get();
    ASSERT_NE(navigation, nullptr);
    navigation->NavitageTo(Page().GetLink(), engine::Boxed(std::string("1 Birds 3")));
    Wait(3);
    ASSERT_TRUE(Active("Root/DrawingPage"));
    // The set's list and the scene are checked separately. Buttons left over from the first visit
    // could be gone from the list yet still sit in the grid, which would then hold 6 children
    // instead of 3.
    EXPECT_EQ(ColumnColors(Colors()), (std::vector{GameColor::Orange, GameColor::White, GameColor::Red}));
    EXPECT_EQ(Object("Root/DrawingPage/Content/ColorColumn/Colors/Grid").ChildCount(), 3u);
}

TEST_F(DrawingPagePickers, TaskButtonsShowTheirPictureAndDessertsSwapsOneAndFive) {
    Open(engine::Boxed(0));
    const struct {
        GameTheme Theme;
        int Task;
        const char* Sprite;
    } cases[] = {{GameTheme::Desserts, 1, "cut_desserts_5"},
                 {GameTheme::Desserts, 5, "cut_desserts_1"},
                 {GameTheme::Desserts, 3, "cut_desserts_3"},
                 {GameTheme::Birds, 1, "cut_birds_1"},
                 {GameTheme::Birds, 5, "cut_birds_5"}};
    // The button is built by hand, outside any page. Background has to be set before UpdateSprite,
    // which puts the sprite name on that widget.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sprite);
        engine::SceneObject& object = engine::SceneObject::Create("Task");
        auto& sprite = object.AddComponent<widgets::SpriteWidget>();
        auto& button = object.AddComponent<TaskButton>();
        button.Background = &sprite;
        // Only the picture is swapped, not the task: Desserts task 1 shows cut_desserts_5 and task
        // 5 shows cut_desserts_1, while task 3 and the Birds keep their own numbers.
        button.Theme = c.Theme;
        button.TaskNumber = c.Task;
        button.UpdateSprite();
        EXPECT_EQ(sprite.SpriteName, c.Sprite);
        ASSERT_TRUE(sprite.Atlas);
        // The name alone isn't enough: the atlas that was set must really contain a sprite of that
        // name.
        EXPECT_NE(sprite.Atlas->GetSprite(c.Sprite), nullptr);
        // Removed at once, so that the next row's object isn't created beside this one under the
        // same name.
        engine::DestroyImmediate(&object);
    }
}

// Done (the action; the button itself lies under the question's backdrop), the close button and the back key each
// close the question and keep the drawing. The lock leaves the next release the board receives drawing nothing:
// the closing tap's own when it lies over the board, as the close button does, else the next tap's.
TEST_F(DrawingPageDone, TheQuestionClosedByDoneCloseOrBackKeepsTheDrawingAndTheNextReleaseDrawsNothing) {
    Open(engine::Boxed(0));
    Draw(3, 3);
    // One figure is the baseline that each row starts from and must return to.
    ASSERT_EQ(Drawn(), 1u);
    enum class Close { Done, CloseButton, BackKey };
    const struct {
        const char* Name;
        Close By;
        bool BoardSeesTheClosingTap;
    } cases[] = {{"Done", Close::Done, false},
                 {"the close button", Close::CloseButton, true},
                 {"the back key", Close::BackKey, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TapObject(Done);
        Frames(2);
        ASSERT_NE(Popup(), nullptr);
        // The backdrop takes every tap: neither the board nor Done under it reacts.
        Draw(5, 5);
        TapObject(Done);
        Frames(2);
        EXPECT_EQ(Drawn(), 1u);
        ASSERT_NE(Popup(), nullptr);
        switch (c.By) {
        case Close::Done:
            // Called directly, because a tap on Done would land on the backdrop, as the tap above
            // has just shown.
            Controller().OnDoneButtonClick(nullptr, engine::EventArgs::Empty);
            break;
        case Close::CloseButton:
            TapPopupButton(Popup()->ButtonConfirmClose);
            break;
        case Close::BackKey:
            Back();
            break;
        }
        Frames(2);
        EXPECT_EQ(Popup(), nullptr);
        // The question must be gone from the scene, not merely hidden, or each Done would leave
        // another copy behind.
        EXPECT_EQ(Object("Root/DrawingPage/Content/PopUps").ChildCount(), 0u);
        // The flag is already down here, yet the next release may still draw nothing. The flag
        // alone therefore doesn't tell whether a tap will draw.
        EXPECT_FALSE(Board().RestrictToDraw);
        EXPECT_EQ(Drawn(), 1u);
        if (!c.BoardSeesTheClosingTap) {
            Draw(6, 6);
            EXPECT_EQ(Drawn(), 1u) << "the first release after closing draws";
        }
        // With the lock used up, this tap adds a second figure. The same square tapped into the
        // same cell again takes it away, so the count goes 1, 2, 1 and the next row starts from
        // the baseline.
        Draw(6, 6);
        EXPECT_EQ(Drawn(), 2u);
        Draw(6, 6);
        ASSERT_EQ(Drawn(), 1u);
    }
    EXPECT_TRUE(Active("Root/DrawingPage"));
    EXPECT_EQ(FileCount(data / "capture"), 0u);
}

TEST_F(DrawingPageDone, AnEmptySheetLeavesAtOnceYesSavesNoDiscards) {
    struct Case {
        const char* Name;
        bool Draw;
        bool Yes;
        std::size_t Files;
    };
    // Yes has no effect in the first row, where no question appears. Files is the count expected
    // in each of the two folders.
    const Case cases[] = {{"an empty sheet", false, false, 0}, {"yes", true, true, 1}, {"no", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared inside the loop, so each row counts from 0, and still alive when TearDown runs
        // at the end of the body.
        CountingManager manager;
        Open(engine::Boxed(0), &manager);
        if (c.Draw) {
            Draw(2, 2);
            Draw(3, 2);
        }
        TapObject(Done);
        Frames(2);
        // The question must appear exactly when something was drawn.
        EXPECT_EQ(Popup() != nullptr, c.Draw);
        if (c.Draw) {
            TapPopupButton(c.Yes ? Popup()->ButtonConfirmYes : Popup()->ButtonConfirmNo);
            if (c.Yes) {
                EXPECT_TRUE(FramesUntil([&] { return Active(Toast); }));
            } else {
                Frames(2);
            }
            EXPECT_EQ(Popup(), nullptr);
            EXPECT_TRUE(Sheet().IsEmpty());
            EXPECT_EQ(Active(Toast), c.Yes);
            // No drawing while the toast shows.
            Draw(4, 4);
            EXPECT_TRUE(Sheet().IsEmpty());
            // After No the page finishes at once. After Yes it finishes only when the toast ends,
            // so the count is still 0 here.
            EXPECT_EQ(manager.Finished, c.Yes ? 0 : 1);
        }
        // Longer than the 2 seconds of the toast, so by now the Yes row has finished too. The
        // further second leaves time for the page to go away.
        Wait(2.5);
        EXPECT_EQ(manager.Finished, c.Draw ? 1 : 0) << "the empty sheet goes back without completing";
        Wait(1);
        EXPECT_FALSE(Active("Root/DrawingPage"));
        EXPECT_FALSE(Active(Toast));
        EXPECT_EQ(FileCount(data / "capture"), c.Files);
        EXPECT_EQ(FileCount(data / "thumbs"), c.Files);
        TearDown();
        SetUp();
    }
}

// The open page has the question's pictures made beforehand and keeps them through any number of frames, so the
// frame the question first shows in uploads no texture and stretches no picture; a visit again does the same.
TEST_F(DrawingPageDone, TheQuestionsFirstFrameDrawsFromWhatTheOpenPagePrepared) {
    Open(engine::Boxed(0));
    for (const char* visit : {"first visit", "visit again"}) {
        SCOPED_TRACE(visit);
        Wait(2);
        Draw(3, 3);
        TapObject(Done);
        // No extra frames are run between the tap and these checks, because the statistics
        // describe only the last frame and a later one would hide what the first cost.
        ASSERT_NE(Popup(), nullptr);
        // Checked first, since zero uploads would prove nothing if the frame hadn't been drawn.
        EXPECT_TRUE(Host().Renderer.FrameDrawn());
        EXPECT_EQ(Host().Renderer.LastFrameStats().Uploads, 0);
        EXPECT_EQ(Host().Renderer.LastFrameStats().KeptImagesMade, 0);
        // No discards the drawing and leaves the page, which Reopen needs: it asserts that the
        // page is closed before it navigates.
        TapPopupButton(Popup()->ButtonConfirmNo);
        Wait(2);
        Reopen(engine::Boxed(0));
    }
}

TEST_F(DrawingPageDone, DoneOrBackDuringTheToastEndsItAndCompletesOnce) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "Done");
        CountingManager manager;
        Open(engine::Boxed(0), &manager);
        Draw(2, 2);
        TapObject(Done);
        Frames(2);
        TapPopupButton(Popup()->ButtonConfirmYes);
        ASSERT_TRUE(FramesUntil([&] { return Active(Toast); }));
        if (back)
            Back();
        else
            TapObject(Done);
        Frames(2);
        EXPECT_FALSE(Active(Toast));
        // Finishes within two frames, not when the toast would have run out.
        EXPECT_EQ(manager.Finished, 1);
        // Longer than the toast's 2 seconds, so a timer left running would have fired by now and
        // raised the count to 2.
        Wait(4);
        EXPECT_EQ(manager.Finished, 1);
        EXPECT_FALSE(Active("Root/DrawingPage"));
        EXPECT_EQ(FileCount(data / "capture"), 1u);
        TearDown();
        SetUp();
    }
}

// The capture folder is a file, so nothing can be written there: the drawing stays, the failure notice shows in
// the toast's place for 2 seconds, and drawing goes on after it.
TEST_F(DrawingPageDone, AFailedSaveKeepsTheDrawingAndShowsTheFailureNotice) {
    // The parent folder must exist first, as opening a file stream doesn't create it. The stream
    // is a temporary, so the file is written and closed before the game starts.
    std::filesystem::create_directories(data);
    std::ofstream(data / "capture") << "not a folder";
    CountingManager manager;
    engine::LogCapture log;
    Open(engine::Boxed(0), &manager);
    Draw(2, 2);
    Draw(3, 2);
    TapObject(Done);
    Frames(2);
    TapPopupButton(Popup()->ButtonConfirmYes);
    EXPECT_TRUE(FramesUntil([&] { return Active(FailedNotice); }));
    EXPECT_FALSE(Active(Toast));
    EXPECT_EQ(Drawn(), 2u);
    // The log must contain the path that couldn't be written, whichever error message carries it.
    bool named = false;
    for (const std::string& message : log.Messages(engine::LogLevel::Error)) {
        named = named || message.find((data / "capture").string()) != std::string::npos;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    // Done does nothing while the notice shows.
    TapObject(Done);
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    // Outlasts the 2 seconds of the notice. The manager must still not have been told of a finish,
    // because the drawing wasn't saved.
    Wait(2.5);
    EXPECT_FALSE(Active(FailedNotice));
    EXPECT_EQ(manager.Finished, 0);
    EXPECT_TRUE(Active("Root/DrawingPage"));
    // The lock left by the question may swallow the first of these taps, so the sheet holds 3 or 4
    // figures afterwards. Either number shows that drawing works again and that the old two are
    // still there.
    Draw(7, 7);
    Draw(8, 7);
    EXPECT_GE(Drawn(), 3u);
    // No thumbnail may be left without its capture.
    EXPECT_EQ(FileCount(data / "thumbs"), 0u);
}

// The question the page shows follows the language; the English-only template, which it never shows, does not.
TEST_F(DrawingPageDone, TheQuestionSpeaksTheLanguageAndTheEnglishTemplateStaysEnglish) {
    // The language is fixed for the whole process, so it is released in a destructor, which also
    // runs when an ASSERT returns early. Otherwise later tests would run in German.
    struct LanguageFix {
        ~LanguageFix() { BrightloomLib::AppLocalizer::FixLanguage(std::nullopt); }
    } restore;
    BrightloomLib::AppLocalizer::FixLanguage(engine::SystemLanguage::German);
    Open(engine::Boxed(0));
    Draw(2, 2);
    TapObject(Done);
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    // Tells the language by the name of the atlas behind the question's text. A missing child,
    // sprite or atlas gives "none", which fails the search and shows up in the message.
    const auto words = [](const engine::SceneObject& popup) {
        const engine::SceneObject* text = popup.Find("Text");
        const auto* sprite = text ? text->GetComponent<widgets::SpriteWidget>() : nullptr;
        return sprite && sprite->Atlas ? sprite->Atlas->Name() : std::string("none");
    };
    EXPECT_NE(words(Popup()->GetSceneObject()).find("texts_de"), std::string::npos) << words(Popup()->GetSceneObject());
    ASSERT_TRUE(Controller().SavePopupEnTemplate);
    // A template's content is made when it is first copied; this one never is.
    Controller().SavePopupEnTemplate->GetSceneObject().BuildAllDeferredChildren();
    // If both fields pointed to one object, the two language checks would be looking at the same
    // thing.
    EXPECT_NE(&Controller().SavePopupEnTemplate->GetSceneObject(),
              &Controller().SavePopupMultiTemplate->GetSceneObject());
    EXPECT_NE(words(Controller().SavePopupEnTemplate->GetSceneObject()).find("texts_en"), std::string::npos)
        << words(Controller().SavePopupEnTemplate->GetSceneObject());
}

TEST_F(DrawingPageHint, TenIdleSecondsBringTheHandATouchPostponesItNoneUnderTheQuestionOrTheToast) {
    Open(engine::Boxed(0));
    BrightloomLib::TapHandHint& hand = *Page().HandHint;
    // Each touch on the board hides the hand and starts the 10 seconds again.
    for (int h : {1, 2}) {
        SCOPED_TRACE(h);
        Draw(h, 1);
        EXPECT_FALSE(hand.IsAnimating());
        Wait(9.5);
        EXPECT_FALSE(hand.IsAnimating());
        Wait(1);
        EXPECT_TRUE(hand.IsAnimating());
    }

    // Done stops the hand, and none comes while the question is up.
    TapObject(Done);
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(hand.IsAnimating());
    // More than a full idle period, so a tick that ignored the question would have shown the hand.
    Wait(11);
    EXPECT_FALSE(hand.IsAnimating());
    // This button lies over the board, so its own release uses up the lock and the next tap draws.
    TapPopupButton(Popup()->ButtonConfirmClose);
    Frames(2);

    // The toast is up when the next tick comes.
    Draw(8, 8);
    Draw(9, 8);
    ASSERT_FALSE(Sheet().IsEmpty());
    // Taken right after the last tap on the board, which is what starts the 10 seconds.
    const double touched = Now();
    // The toast has to span the tick. It lasts 2 seconds, so to be still up at 10.1 it must appear
    // after 8.1, and to be there first it must appear before 10. Waiting 8.5 leaves about 1.5
    // seconds for Done, the question and the save.
    Wait(8.5);
    TapObject(Done);
    Frames(2);
    TapPopupButton(Popup()->ButtonConfirmYes);
    ASSERT_TRUE(FramesUntil([&] { return Active(Toast); }));
    ASSERT_LT(Now() - touched, 10);
    // The tick is due 10 seconds after the touch; the toast lasts 2.
    while (Now() - touched < 10.1) {
        // Steps one frame at a time, so that a hand appearing only briefly around the tick is
        // caught as well.
        Frames(1);
        EXPECT_FALSE(hand.IsAnimating());
    }
    // Confirms that the toast really covered the moment of the tick; had it ended earlier, the
    // loop would have tested nothing.
    EXPECT_TRUE(Active(Toast));
}

} // namespace
} // namespace gridgami
