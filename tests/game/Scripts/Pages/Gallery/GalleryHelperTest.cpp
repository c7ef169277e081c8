/*
 * Pins down the rules for gallery time stamps, file names and thumbnails. The tables go both ways:
 * a time gives a stamp, a stamp gives a name, and a name gives back its stamp or nothing.
 * Thumbnails are compared with a direct bilinear resize, and the last test writes one through the
 * process-wide data path, which its fixture redirects to a temporary folder.
 */
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"

#include "engine/core/Log.h"
#include "engine/image/ImageResize.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/game/Scripts/Pages/Gallery/GalleryFiles.h"

#include <gtest/gtest.h>

namespace gridgami {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(GalleryHelper, TimeStampCountsWholeSecondsFromEightOClockOnTheFirstDayOf1970) {
    struct Case {
        DateTime Utc;
        std::int64_t Expected;
    };
    // Eight hours are 28,800 seconds, so Unix second 0 gives -28,800. The last case lies 1.5
    // seconds before the start and gives -1, where rounding down would give -2.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 8, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime::FromUnixSeconds(0), -28'800},
        {DateTime::FromUnixSeconds(1'600'028'800), 1'600'000'000},
        // Truncated toward zero, not rounded down: half a second either side of the epoch is 0.
        {DateTime(1970, 1, 1, 7, 59, 59, 500, DateTimeKind::Utc), 0},
        {DateTime(1970, 1, 1, 8, 0, 0, 999, DateTimeKind::Utc), 0},
        {DateTime(1970, 1, 1, 7, 59, 58, 500, DateTimeKind::Utc), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryHelper::TimeStamp(c.Utc), c.Expected) << c.Utc.ToIso8601();
    EXPECT_EQ(GalleryHelper::FileName(1'600'000'000), "screenshot1600000000.png");
}

TEST(GalleryHelper, OnlyScreenshotDigitsPngNamesAreGalleryFiles) {
    struct Case {
        const char* Name;
        std::optional<std::int64_t> Stamp;
    };
    // The match is exact in case and takes digits only, so the minus sign of a stamp from before
    // the start rules its name out. The last number is larger than std::int64_t can hold and must
    // give no stamp, not a wrapped one.
    const Case cases[] = {
        {"screenshot1600000000.png", 1'600'000'000},
        {"screenshot0.png", 0},
        {"screenshot.png", std::nullopt},
        {"screenshot-28800.png", std::nullopt},
        {"Screenshot12.png", std::nullopt},
        {"screenshot12a.png", std::nullopt},
        {"screenshot12.PNG", std::nullopt},
        {".screenshot12.png.41-1.tmp", std::nullopt},
        {"holiday.png", std::nullopt},
        {"screenshot99999999999999999999.png", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryHelper::TimeStampOf(c.Name), c.Stamp) << c.Name;
}

TEST(GalleryHelper, ThumbnailsAreAlways200By160AndBilinear) {
    // Only 1000 x 800 has the 5:4 shape of the thumbnail. 1200 x 600 is squeezed and 120 x 90 is
    // enlarged, as the aspect is not kept.
    for (const auto& [width, height] : {std::pair{1200, 600}, {1000, 800}, {120, 90}}) {
        const engine::Image capture = test::PatternImage(width, height);
        const engine::Image thumb = GalleryHelper::MakeThumbnail(capture);
        EXPECT_EQ(thumb.Width(), 200);
        EXPECT_EQ(thumb.Height(), 160);
        EXPECT_TRUE(thumb == engine::ImageResize::Bilinear(capture, 200, 160)) << width << " x " << height;
    }
}

// The constructor body runs after the folder member is built and the destructor body before it is
// destroyed, so the data path is set only while the folder exists.
class GalleryDataFolder : public ::testing::Test {
protected:
    GalleryDataFolder() { engine::DataPaths::SetPersistentDataPath(folder.Path()); }
    ~GalleryDataFolder() override { engine::DataPaths::SetPersistentDataPath({}); }

    engine::test::TemporaryFolder folder;
};

TEST_F(GalleryDataFolder, MakeThumbCaptureWritesTheThumbnailOfPngBytesIntoAFolderItCreates) {
    // The slash at the end belongs to the path that CapturePath returns; a path joined with the
    // folder operator has none.
    EXPECT_EQ(GalleryHelper::CapturePath(), (folder / "capture").string() + "/");
    const engine::Image capture = test::PatternImage(1000, 800);
    const auto png = engine::PngCodec::Encode(capture);
    ASSERT_TRUE(png);
    ASSERT_TRUE(GalleryHelper::MakeThumbCapture({0, 0, 1000, 800}, png.Value(), "1600000000"));
    const engine::Image thumb = test::ReadPng(folder / "thumbs/screenshot1600000000.png");
    EXPECT_TRUE(thumb == GalleryHelper::MakeThumbnail(capture));

    engine::LogCapture log;
    const std::vector<std::uint8_t> notPng = {'n', 'o', 't'};
    EXPECT_FALSE(GalleryHelper::MakeThumbCapture({}, notPng, "7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (folder / "thumbs/screenshot7.png").string()));
    EXPECT_FALSE(engine::FileSystem::Exists(folder / "thumbs/screenshot7.png"));
}

} // namespace
} // namespace gridgami
