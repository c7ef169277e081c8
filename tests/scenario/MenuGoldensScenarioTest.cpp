/*
 * Walks the game through its menus at 1920 × 1080 and compares a screenshot of each page with a
 * stored image. Walk builds the script text, PlayOnMainScene runs it, and ExpectGoldens finds the
 * files again by prefix and page name. Both tests use the same goldens for these pages, so a
 * window started at this size and one resized to it have to look alike.
 */
#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace gridgami {
namespace {

// These names must match both the suffixes Walk gives its screenshots and the names of the
// goldens.
const char* const Pages[] = {"main", "mode", "strip", "grid", "gallery"};

class MenuGoldensScenario : public test::ScriptScenario {
protected:
    // The menus at 1920 × 1080, where the 1920 × 1200 design shows at 0.9 around the screen's centre: the start
    // page, the mode menu, the theme strip, Aircraft's task grid and the gallery, each written as `prefix`-page.png.
    static std::string Walk(const std::string& prefix) {
        // Turns a design point into pixels around the centre (960, 540): (0, -200) becomes 960 360
        // and (440, 0) becomes 1356 540, the two points the empty-gallery script taps.
        const auto at = [](float x, float y) {
            return std::to_string(960 + x * 0.9f) + " " + std::to_string(540 + y * 0.9f) + "\n";
        };
        // From the grid, two backs lead through the strip to the mode menu, where the gallery is
        // tapped at (440, 0), opposite the copy button at (-440, 0).
        return "expect active Root/MainMenuPage\nscreenshot " + prefix + "-main.png\n" + "tap " + at(0, -200) +
               "wait 1.5\nexpect active Root/MenuModePage\nscreenshot " + prefix + "-mode.png\n" + "tap " +
               at(-440, 0) + "wait 1.5\nexpect active Root/MenuThemePage\nscreenshot " + prefix + "-strip.png\n" +
               "tap " + at(0, 0) + "wait 1.5\nexpect active Root/MenuTaskPage\nscreenshot " + prefix + "-grid.png\n" +
               "back\nwait 1.5\nback\nwait 1.5\nexpect active Root/MenuModePage\n" + "tap " + at(440, 0) +
               "wait 1.5\nexpect active Root/GalleryPage\nscreenshot " + prefix + "-gallery.png\n";
    }

    // Each page the walk wrote against its golden, menus/1920-page.
    void ExpectGoldens(const std::string& prefix) {
        for (const char* page : Pages) {
            SCOPED_TRACE(prefix + "-" + page);
            const engine::Image shot = ReadPng(work / (prefix + "-" + page + ".png"));
            // A wrong size leaves this helper at once and skips the remaining pages, but the
            // calling test carries on, since a fatal assertion returns only from its own function.
            ASSERT_EQ(shot.Width(), 1920);
            ASSERT_EQ(shot.Height(), 1080);
            EXPECT_TRUE(testing::MatchesGolden(shot, std::string("menus/1920-") + page));
        }
    }

    // Call this before the game starts, so the gallery has something to show; the different hues
    // make a missing or swapped drawing visible in the golden.
    void WriteThreeDrawings() {
        WriteDrawing("screenshot100.png", engine::Color32(0xE8, 0x45, 0x3C, 0xFF),
                     engine::Color32(0xF2, 0x9A, 0x94, 0xFF));
        WriteDrawing("screenshot200.png", engine::Color32(0x3D, 0x7F, 0xE0, 0xFF),
                     engine::Color32(0x9D, 0xBF, 0xF0, 0xFF));
        WriteDrawing("screenshot300.png", engine::Color32(0x2F, 0xA8, 0x4F, 0xFF),
                     engine::Color32(0x97, 0xD4, 0xA7, 0xFF));
    }
};

TEST_F(MenuGoldensScenario, EveryMenuPageAndTheGalleryFullAndEmptyAt1920x1080) {
    WriteThreeDrawings();
    engine::LogCapture log;
    ASSERT_EQ(PlayOnMainScene("menus-1920.txt", "wait 5\n" + Walk("direct"), {.Width = 1920, .Height = 1080}), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    // The drawings go with this folder, so the second start finds an empty gallery.
    std::filesystem::remove_all(work / "data");
    const std::string empty = "wait 5\ntap 960 360\nwait 1.5\ntap 1356 540\nwait 1.5\n"
                              "expect active Root/GalleryPage/Content/Empty\n"
                              "expect inactive Root/GalleryPage/Content/Delete\nscreenshot empty-gallery.png\n";
    ASSERT_EQ(PlayOnMainScene("empty-1920.txt", empty, {.Width = 1920, .Height = 1080}), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    // One capture spans both runs, so an error logged in either fails here.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));

    ExpectGoldens("direct");
    const engine::Image shot = ReadPng(work / "empty-gallery.png");
    ASSERT_EQ(shot.Width(), 1920);
    EXPECT_TRUE(testing::MatchesGolden(shot, "menus/1920-gallery-empty"));
}

// Started at 1280 × 800 and resized on the start page, every page lays itself out as one started at the new size.
TEST_F(MenuGoldensScenario, AResizeFrom1280x800To1920x1080LooksAsAStartAt1920x1080) {
    WriteThreeDrawings();
    engine::LogCapture log;
    // Walk's tap points hold only for 1920 × 1080, so the resize and the time to settle must come
    // before it.
    ASSERT_EQ(PlayOnMainScene("menus-resized.txt", "wait 5\nresize 1920 1080\nwait 0.5\n" + Walk("resized")), 0)
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    ExpectGoldens("resized");
}

} // namespace
} // namespace gridgami
