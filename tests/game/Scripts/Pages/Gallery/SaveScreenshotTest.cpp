/*
 * Drives the screenshot saver on a headless screen: two markers in the scene give a pixel
 * rectangle, a capture of it is started, and frames are run until the outcome arrives through the
 * completion event. The fixture paints coloured patches at the edges of the marked paper, so the
 * saved picture shows whether the right pixels were read. Saving goes on beside the frames, so a
 * test calls RunUntilSaved before it looks at the collected outcomes. The last test starts the
 * save one level up, from the drawing sheet.
 */
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"

#include "engine/core/Log.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/storage/DataPaths.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "tests/game/Scripts/Pages/Drawing/DrawingFixture.h"
#include "tests/game/Scripts/Pages/Gallery/GalleryFiles.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace gridgami {
namespace {

const engine::Color32 Red(232, 69, 60);
const engine::Color32 Blue(61, 127, 224);
const engine::Color32 Green(47, 168, 79);
const engine::Color32 Paper(248, 248, 244);

// A 1280 × 800 headless screen (world (0, 0) at its centre, one unit a pixel) with a saver whose markers frame
// the paper from world (−300, 200) to (300, −100): screen pixels x 340..940, y 300..600 from the bottom.
class SaveScreenshotTest : public test::DrawingFixture {
protected:
    SaveScreenshotTest() {
        engine::DataPaths::SetPersistentDataPath(folder.Path());
        // The deleter does nothing because options is not owned by this pointer; the default one
        // would delete an object that was not allocated for it.
        Application::AppOptions = std::shared_ptr<OptionsProvider>(&options, [](OptionsProvider*) {});
        engine::SceneObject& board = engine::SceneObject::Create("Board");
        engine::SceneObject& topLeft = engine::SceneObject::Create("TopLeft", &board);
        topLeft.GetTransform().SetPosition({-300, 200, 0});
        engine::SceneObject& bottomRight = engine::SceneObject::Create("BottomRight", &board);
        bottomRight.GetTransform().SetPosition({300, -100, 0});
        saver = &board.AddComponent<SaveScreenshot>();
        saver->ScreenshotPointTopLeft = &topLeft;
        saver->ScreenshotPointBottomRight = &bottomRight;
        saver->SaveCompleted.Add([this](const GallerySaveResult& result) { completed.push_back(result); });

        // The paper colour goes first, as each later fill paints over it.
        device.Fill({0, 0, 1280, 800}, Paper);
        device.Fill({340, 300, 10, 10}, Red);   // bottom-left corner of the paper
        device.Fill({930, 590, 10, 10}, Blue);  // top-right corner
        // Covers x 335 to 339, so a rectangle that starts one pixel too far left reads Green where
        // Red is expected.
        device.Fill({335, 300, 5, 300}, Green); // just outside, left
    }
    // Both settings are process-wide and refer to objects of this test, so they are cleared before
    // those objects go.
    ~SaveScreenshotTest() override {
        Application::AppOptions.reset();
        engine::DataPaths::SetPersistentDataPath({});
    }

    // Frames until the saver has handed back its outcome; the job runs on a worker meanwhile.
    void RunUntilSaved() {
        // At 200 microseconds a round the limit allows at least 20 seconds, after which the
        // assertion fails instead of the test hanging. The frames are needed, since the outcome is
        // handed over in an update and IsSaving stays true until then.
        for (int frame = 0; frame < 100'000 && saver->IsSaving(); ++frame) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(saver->IsSaving());
    }

    engine::HeadlessRenderDevice device{1280, 800};
    SaveScreenshot* saver = nullptr;
    std::vector<GallerySaveResult> completed;
};

TEST_F(SaveScreenshotTest, TheMarkedRectangleGoesToTheGalleryAndTheOutcomeComesBackInAnUpdate) {
    // The screen centre is pixel (640, 400), so the markers give x from 640 - 300 = 340 to 940 and
    // y from 400 - 100 = 300 to 600, which is 600 wide and 300 high.
    EXPECT_EQ(saver->GetCaptureRect(), (engine::PixelRect{340, 300, 600, 300}));
    // Set to another value first, so the 4 read back below has to come from the capture.
    options.SaveScreenFormat(0);
    ASSERT_TRUE(saver->CaptureScreen());
    // A second save is refused while the first has not been handed back, however quick the worker is.
    engine::LogCapture log;
    EXPECT_FALSE(saver->CaptureScreen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "still running"));
    // No frame has run since the capture began, so nothing can have been delivered yet, even if
    // the worker is done.
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(options.ScreenFormat(), 4);

    RunUntilSaved();
    ASSERT_EQ(completed.size(), 1u);
    const GallerySaveResult& result = completed.front();
    ASSERT_TRUE(result.Saved) << result.Error;
    EXPECT_EQ(saver->LastResult()->FileName, result.FileName);
    EXPECT_EQ(result.CaptureFile, (folder / "capture" / result.FileName).string());
    const engine::Image capture = test::ReadPng(result.CaptureFile);
    // The size is asserted first because the pixel reads below go up to (599, 299).
    ASSERT_EQ(capture.Width(), 600);
    ASSERT_EQ(capture.Height(), 300);
    // Red was painted at the bottom left of the paper, so row 0 of the picture is its bottom row.
    EXPECT_EQ(capture.GetPixel(0, 0), Red);
    EXPECT_EQ(capture.GetPixel(599, 299), Blue);
    EXPECT_EQ(capture.GetPixel(300, 150), Paper);
    EXPECT_EQ(test::ReadPng(result.ThumbFile).Width(), 200);
    EXPECT_EQ(test::ReadPng(result.ThumbFile).Height(), 160);
}

TEST_F(SaveScreenshotTest, ARectangleIsClampedToTheScreenAndNothingToReadIsAFailedOutcome) {
    struct Case {
        const char* Name;
        engine::Vector3 TopLeft;
        engine::Vector3 BottomRight;
        engine::PixelRect Expected;
    };
    // The first rectangle would span x -60 to 640 and y 400 to 900; cut to the screen it is 640
    // wide and 400 high. Swapped corners give a negative size, which counts as empty and is not
    // put in order.
    const Case cases[] = {
        {"reaching past the left and top edges", {-700, 500, 0}, {0, 0, 0}, {0, 400, 640, 400}},
        {"wholly off the screen", {700, 200, 0}, {900, -100, 0}, {}},
        {"corners swapped", {300, -100, 0}, {-300, 200, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        saver->ScreenshotPointTopLeft->GetTransform().SetPosition(c.TopLeft);
        saver->ScreenshotPointBottomRight->GetTransform().SetPosition(c.BottomRight);
        EXPECT_EQ(saver->GetCaptureRect(), c.Expected);
    }

    completed.clear();
    engine::LogCapture log;
    // The swapped corners of the last case are still set. Starting the save succeeds all the same,
    // and the failure arrives as an outcome like any other.
    ASSERT_TRUE(saver->CaptureScreen());
    RunUntilSaved();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed.front().Saved);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveScreenshot: the drawing was not saved"));
    // An empty rectangle fails before either gallery folder is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "capture"));
    EXPECT_FALSE(std::filesystem::exists(folder / "thumbs"));

    // With a marker unset, the rectangle is empty as well.
    saver->ScreenshotPointTopLeft = engine::Ref<engine::SceneObject>();
    EXPECT_EQ(saver->GetCaptureRect(), engine::PixelRect{});
}

TEST_F(SaveScreenshotTest, TheSheetSavesThroughItsSaverAndSaysWhenItHasNone) {
    DrawingSheet& sheet = engine::SceneObject::Create("Sheet").AddComponent<DrawingSheet>();
    engine::LogCapture log;
    EXPECT_FALSE(sheet.SaveContentToFile());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ScreenshotSaver"));
    sheet.ScreenshotSaver = saver;
    EXPECT_TRUE(sheet.SaveContentToFile());
    // Refused because the first save has not been handed back, which is why exactly one outcome is
    // expected below.
    EXPECT_FALSE(sheet.SaveContentToFile());
    RunUntilSaved();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed.front().Saved) << completed.front().Error;
}

} // namespace
} // namespace gridgami
