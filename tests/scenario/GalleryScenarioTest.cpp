#include "engine/core/Log.h"
#include "tests/scenario/ScriptScenario.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace gridgami {
namespace {

const engine::Color32 White(0xF8, 0xF8, 0xF4, 0xFF);
const engine::Color32 Black(0x2B, 0x2B, 0x2B, 0xFF);

// At 1280 × 800 the gallery shows its 1920 × 1200 design at 2/3: the preview box (900 × 716) centred on design
// (0, 170) and the row of thumbnails on design y -420, each 200 × 160 picture 4 units above its item's centre.
constexpr float Design = 2.f / 3;
// Where the row's first thumbnail rests, in design units.
constexpr float CorrectingPointX = -700;

// The screen pixel showing capture pixel (x, y) of a 662 × 568 capture fitted into the preview box.
engine::Color32 InPreview(const engine::Image& shot, float x, float y) {
    const float scale = std::min(900.f / 662, 716.f / 568) * Design;
    return shot.GetPixel(static_cast<int>(640 + (x - 331) * scale), static_cast<int>(513.3f + (y - 284) * scale));
}

// The screen pixel showing pixel (x, y) of the thumbnail whose item is centred on design x `itemX`.
engine::Color32 InThumb(const engine::Image& shot, float itemX, float x, float y) {
    return shot.GetPixel(static_cast<int>(640 + (itemX + x - 100) * Design),
                         static_cast<int>(400 + (-416 + y - 80) * Design));
}

class GalleryScenario : public test::ScriptScenario {
protected:
    // The design x of the thumbnail `n` in a dump of the gallery's content: its strip's x plus its own.
    static float ThumbX(const nlohmann::json& content, int n) {
        const auto x = [](const nlohmann::json& object) {
            return object.contains("position") ? object["position"][0].get<float>() : 0.f;
        };
        return x(Object(content, "Content/Manager/Strip")) +
               x(Object(content, "Content/Manager/Strip/Thumb_" + std::to_string(n)));
    }
};

const char* const ToGallery = "wait 5\n"
                              "# play, then the gallery at design (440, 0)\n"
                              "tap 640 266.7\nwait 1.5\ntap 933.3 400\nwait 1.5\n"
                              "expect active Root/GalleryPage\n";

TEST_F(GalleryScenario, AFreeDrawingSavedFromTheModeMenuIsARealPngAndTheGalleryShowsIt) {
    engine::LogCapture log;
    ASSERT_EQ(Play("menus/free-drawing.txt"), 0) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));

    const std::set<std::string> captures = FileNames(work / "data/capture");
    ASSERT_EQ(captures.size(), 1u);
    const std::string name = *captures.begin();
    EXPECT_EQ(FileNames(work / "data/thumbs"), captures);
    const engine::Image capture = ReadPng(work / "data/capture" / name);
    ASSERT_EQ(capture.Width(), 662);
    ASSERT_EQ(capture.Height(), 568);
    const engine::Color32 paper = CapturedCell(capture, 10, 2);
    EXPECT_EQ(CapturedCell(capture, 3, 6), White);
    EXPECT_EQ(CapturedCell(capture, 5, 6), Black);
    EXPECT_EQ(CapturedCell(capture, 6, 9), Black);
    EXPECT_EQ(CapturedCell(capture, 4, 6), paper);
    EXPECT_NE(paper, White);
    const engine::Image thumb = ReadPng(work / "data/thumbs" / name);
    ASSERT_EQ(thumb.Width(), 200);
    ASSERT_EQ(thumb.Height(), 160);

    // The gallery's one thumbnail is this pair, selected, and both the preview and the row show its cells.
    const nlohmann::json strip = ReadDump(work / "free-drawing-content.json");
    const nlohmann::json pair = Fields(strip, "Content/Manager/Strip/Thumb_0", "GalleryThumbs");
    ASSERT_TRUE(pair.is_object());
    EXPECT_EQ(std::filesystem::path(pair.value("ThumbImagePath", "")).filename(), name);
    EXPECT_EQ(std::filesystem::path(pair.value("FullSizeImagePath", "")).filename(), name);
    EXPECT_EQ(Fields(strip, "Content/Manager/Strip/Thumb_0", "SpriteWidget").value("SpriteName", ""), "thumb_bg_light");
    EXPECT_FLOAT_EQ(ThumbX(strip, 0), CorrectingPointX);
    const engine::Image shot = ReadPng(work / "free-drawing-gallery.png");
    const struct { int H, V; } cells[] = {{3, 6}, {5, 6}, {6, 9}, {4, 6}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(::testing::Message() << "cell " << cell.H << ", " << cell.V);
        const float x = (71 * cell.H + 35.5f) * 2 / 3;
        const float y = (71 * cell.V + 35.5f) * 2 / 3;
        const engine::Color32 drawn = capture.GetPixel(static_cast<int>(x), static_cast<int>(y));
        EXPECT_EQ(InPreview(shot, x, y), drawn);
        EXPECT_EQ(InThumb(shot, ThumbX(strip, 0), x * 200 / 662, y * 160 / 568), drawn);
    }
}

// Three drawings (or one), each capture in its own colour and its thumbnail in another, and one deleted: both its
// files go, the rest keep their order under renumbered names, the selection stays at the same place (or moves to
// the new last), and the preview and row show the remaining pictures.
TEST_F(GalleryScenario, DeletingTheFirstTheLastOrTheOnlyDrawingLeavesTheRestInOrder) {
    struct Drawing {
        const char* Name;
        engine::Color32 Capture;
        engine::Color32 Thumb;
    };
    const Drawing drawings[] = {
        {"screenshot100.png", engine::Color32(0xE8, 0x45, 0x3C, 0xFF), engine::Color32(0x17, 0xBA, 0xC3, 0xFF)},
        {"screenshot200.png", engine::Color32(0x3D, 0x7F, 0xE0, 0xFF), engine::Color32(0xC2, 0x80, 0x1F, 0xFF)},
        {"screenshot300.png", engine::Color32(0x2F, 0xA8, 0x4F, 0xFF), engine::Color32(0xD0, 0x57, 0xB0, 0xFF)}};
    struct Case {
        const char* Label;
        int Count;
        // Taps before the delete button: none keeps the first selected.
        const char* Select;
        std::vector<int> Left;
        int Selected;
    };
    const Case cases[] = {
        {"first of three", 3, "", {1, 2}, 0},
        {"last of three",
         3,
         "# the third thumbnail, two items right of the first, which rests on design x -700\n"
         "expect under 493.3 120 Root/GalleryPage/Content/Manager/Strip/Thumb_2\ntap 493.3 120\nwait 0.6\n",
         {0, 1},
         1},
        {"the only one", 1, "", {}, -1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Label);
        std::filesystem::remove_all(work / "data");
        for (int i = 0; i < row.Count; ++i)
            WriteDrawing(drawings[i].Name, drawings[i].Capture, drawings[i].Thumb);
        engine::LogCapture log;
        const std::string script = std::string(ToGallery) + row.Select +
                                   "# delete at design (600, 170), then yes at (-180, -180)\n"
                                   "tap 1040 513.3\nwait 0.5\nexpect active Root/GalleryPage/Confirmation\n"
                                   "tap 520 280\nwait 1\nexpect inactive Root/GalleryPage/Confirmation\n"
                                   "screenshot gallery-after.png\n"
                                   "dump gallery-after.json Root/GalleryPage/Content\n";
        ASSERT_EQ(PlayOnMainScene("gallery-delete.txt", script), 0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));

        std::set<std::string> left;
        for (int i : row.Left)
            left.insert(drawings[i].Name);
        EXPECT_EQ(FileNames(work / "data/capture"), left);
        EXPECT_EQ(FileNames(work / "data/thumbs"), left);

        const nlohmann::json content = ReadDump(work / "gallery-after.json");
        const engine::Image shot = ReadPng(work / "gallery-after.png");
        if (!row.Left.empty()) {
            EXPECT_FLOAT_EQ(ThumbX(content, 0), CorrectingPointX);
        }
        for (std::size_t n = 0; n < row.Left.size(); ++n) {
            SCOPED_TRACE("Thumb_" + std::to_string(n));
            const std::string thumb = "Content/Manager/Strip/Thumb_" + std::to_string(n);
            const Drawing& drawing = drawings[row.Left[n]];
            EXPECT_EQ(
                std::filesystem::path(Fields(content, thumb, "GalleryThumbs").value("ThumbImagePath", "")).filename(),
                drawing.Name);
            EXPECT_EQ(Fields(content, thumb, "SpriteWidget").value("SpriteName", ""),
                      static_cast<int>(n) == row.Selected ? "thumb_bg_light" : "thumb_bg");
            EXPECT_EQ(InThumb(shot, ThumbX(content, static_cast<int>(n)), 100, 80), drawing.Thumb);
        }
        EXPECT_TRUE(Fields(content, "Content/Manager/Strip/Thumb_" + std::to_string(row.Left.size()), "GalleryThumbs")
                        .is_null());
        if (row.Selected >= 0) {
            EXPECT_EQ(InPreview(shot, 331, 284), drawings[row.Left[row.Selected]].Capture);
        } else {
            EXPECT_TRUE(Fields(content, "Content/Preview", "TextureWidget")["Texture"].is_null());
            EXPECT_TRUE(testing::MatchesGolden(shot, "menus/gallery-empty-after-delete"));
        }
    }
}

// The arrow keys walk the selection through every thumbnail, one by one, whether or not the row can move: three
// fit beside the correcting point, so that row stays put; ten do not, so that row follows the selection until its
// last thumbnail reaches the right spring at design x 0, and goes no further. A step past the last does nothing.
TEST_F(GalleryScenario, ArrowKeysSelectEveryThumbnailAndTheRowMovesOnlyAsFarAsItCan) {
    constexpr float Spacing = 240;
    for (const int count : {3, 10}) {
        SCOPED_TRACE(::testing::Message() << count << " drawings");
        std::filesystem::remove_all(work / "data");
        for (int i = 0; i < count; ++i)
            WriteDrawing("screenshot" + std::to_string(100 + i) + ".png", engine::Color32(0x20, 0x40, i * 20, 0xFF),
                         engine::Color32(0x40, 0x20, i * 20, 0xFF));
        // Right past the end, then Left twice.
        std::vector<int> selected;
        std::string script = ToGallery;
        const auto step = [&](const char* key, int to) {
            const std::string n = std::to_string(selected.size());
            script += std::string("key ") + key + "\nwait 0.8\ndump step-" + n + ".json Root/GalleryPage/Content\n";
            selected.push_back(to);
        };
        for (int i = 1; i <= count; ++i)
            step("Right", std::min(i, count - 1));
        step("Left", count - 2);
        step("Left", count - 3);
        engine::LogCapture log;
        ASSERT_EQ(PlayOnMainScene("gallery-keys.txt", script), 0)
            << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));

        const float lastRests = std::min(CorrectingPointX + Spacing * static_cast<float>(count - 1), 0.f);
        for (std::size_t n = 0; n < selected.size(); ++n) {
            SCOPED_TRACE(::testing::Message() << "after key " << n + 1);
            const nlohmann::json content = ReadDump(work / ("step-" + std::to_string(n) + ".json"));
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(Fields(content, "Content/Manager/Strip/Thumb_" + std::to_string(i), "SpriteWidget")
                              .value("SpriteName", ""),
                          i == selected[n] ? "thumb_bg_light" : "thumb_bg")
                    << "Thumb_" << i;
            // On the correcting point when it can be, else with the last thumbnail on the right spring.
            const float wanted =
                std::max(CorrectingPointX, lastRests - Spacing * static_cast<float>(count - 1 - selected[n]));
            EXPECT_NEAR(ThumbX(content, selected[n]), wanted, 0.01f);
        }
    }
}

// The selected thumbnail stands out by a wide frame in the highlight colour on every side, the others by a wide
// paper one; the frame is measured 6 design pixels outside each picture's edges.
TEST_F(GalleryScenario, EachThumbnailHasAWideFrameInItsSelectionColour) {
    const engine::Color32 Glow(0xFF, 0xC2, 0x2E, 0xFF);
    const engine::Color32 Paper(0xFF, 0xFD, 0xF7, 0xFF);
    for (int i = 0; i < 2; ++i)
        WriteDrawing("screenshot" + std::to_string(100 + i) + ".png", engine::Color32(0x3D, 0x7F, 0xE0, 0xFF),
                     engine::Color32(0x2F, 0xA8, 0x4F, 0xFF));
    ASSERT_EQ(PlayOnMainScene("gallery-frames.txt", std::string(ToGallery) +
                                                        "screenshot frames.png\n"
                                                        "dump frames.json Root/GalleryPage/Content\n"),
              0);
    const engine::Image shot = ReadPng(work / "frames.png");
    const nlohmann::json content = ReadDump(work / "frames.json");
    const struct {
        const char* Side;
        float X, Y;
    } around[] = {{"left", -6, 80}, {"right", 206, 80}, {"below", 100, -6}, {"above", 100, 166}};
    for (int n = 0; n < 2; ++n)
        for (const auto& at : around) {
            SCOPED_TRACE(::testing::Message() << "Thumb_" << n << ", " << at.Side);
            EXPECT_EQ(InThumb(shot, ThumbX(content, n), at.X, at.Y), n == 0 ? Glow : Paper);
        }
}

} // namespace
} // namespace gridgami
