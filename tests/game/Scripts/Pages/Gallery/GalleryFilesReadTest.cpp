/*
 * Checks the reading side of the gallery on real files in a temporary folder: fitting previews,
 * reading a PNG header, decoding good and broken pictures, pairing a thumbnail with its capture,
 * decoding on a queue and filling in missing thumbnails. Two small helpers encode a pattern
 * picture and write bytes to disk, so each test builds its own input. The migration tests share a
 * fixture that points the process-wide data path at the temporary folder, because the gallery's
 * path helpers take no folder argument.
 */
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/FileSystem.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "game/Scripts/Pages/Gallery/GalleryMigration.h"
#include "game/Scripts/Pages/Gallery/GalleryPage.h"
#include "game/Scripts/Pages/Gallery/GalleryPicture.h"
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"
#include "game/Scripts/Pages/Gallery/ThumbDecodeQueue.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/game/Scripts/Pages/Gallery/GalleryFiles.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace gridgami {
namespace {

std::vector<std::uint8_t> Png(int width, int height) {
    return engine::PngCodec::Encode(test::PatternImage(width, height)).Value();
}

// ASSERT_TRUE leaves only this helper, not the calling test, so after a failed write the test runs
// on with the failure recorded. Creating the parent first lets callers name a folder that does not
// exist yet.
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(file, bytes));
}

TEST(GalleryThumbs, PreviewFitsTheBoxKeepingTheAspectAndTruncates) {
    struct Case {
        engine::Vector2 Size;
        std::optional<engine::Vector2> Fitted;
    };
    // In a box of 900 x 716 the smaller of the two ratios wins: 600 x 1000 gives 0.716 from the
    // height, so the width of 429.6 is cut to 429. 200 x 160 gives 4.475, so small pictures are
    // enlarged too. A side of zero has no ratio and gives no value.
    const Case cases[] = {
        {{2000, 1000}, engine::Vector2{900, 450}},
        {{600, 1000}, engine::Vector2{429, 716}},
        {{200, 160}, engine::Vector2{895, 716}},
        {{0, 160}, std::nullopt},
        {{200, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<engine::Vector2> fitted = GalleryThumbs::FitPreview(c.Size, {900, 716});
        // ASSERT rather than EXPECT, because c.Fitted is dereferenced below on the strength of
        // both optionals agreeing.
        ASSERT_EQ(fitted.has_value(), c.Fitted.has_value()) << c.Size.x << " x " << c.Size.y;
        if (fitted) {
            EXPECT_EQ(fitted->x, c.Fitted->x);
            EXPECT_EQ(fitted->y, c.Fitted->y);
        }
    }
}

TEST(GalleryThumbs, HeaderSizeIsReadBigEndianAndNeedsMoreThan30Bytes) {
    // Both sides need two bytes, 1000 being 0x03E8 and 852 being 0x0354, so reading them in the
    // wrong byte order cannot give the right numbers.
    const std::vector<std::uint8_t> png = Png(1000, 852);
    const engine::Vector2 size = GalleryThumbs::GetPNGTextureSize(png);
    EXPECT_EQ(size.x, 1000);
    EXPECT_EQ(size.y, 852);
    // Thirty bytes already hold the width and height at 16 to 23, so the 0 comes from the length
    // rule and not from missing data.
    const std::vector<std::uint8_t> shortBytes(png.begin(), png.begin() + 30);
    EXPECT_EQ(GalleryThumbs::GetPNGTextureSize(shortBytes).x, 0);
}

TEST(GalleryPicture, EveryBrokenFileFailsWithItsPathAndAGoodOneDecodes) {
    engine::test::TemporaryFolder folder;
    const std::vector<std::uint8_t> good = Png(20, 16);
    // The header's width and height, bytes 16 to 23, zeroed.
    std::vector<std::uint8_t> zeroSize(good.begin(), good.begin() + 16);
    zeroSize.resize(24, 0);
    // The rest is copied from byte 24 on, which keeps the length and every other byte as in the
    // good file.
    zeroSize.insert(zeroSize.end(), good.begin() + 24, good.end());
    std::vector<std::uint8_t> corrupt = good;
    // The signature and header chunk of a PNG fill bytes 0 to 32, so starting at 40 leaves a valid
    // header and makes the failure come from what follows it.
    for (std::size_t i = 40; i < corrupt.size(); ++i)
        corrupt[i] ^= 0x5A;
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"zero-size.png", zeroSize},
        {"corrupt.png", corrupt},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.Path() / c.Name;
        Write(file, c.Bytes);
        const engine::DecodeResult result = GalleryPicture::Read(file.string());
        EXPECT_FALSE(result) << c.Name;
        EXPECT_NE(result.Error().find(c.Name), std::string::npos) << result.Error();
    }
    EXPECT_FALSE(GalleryPicture::Read((folder.Path() / "missing.png").string()));
    Write(folder.Path() / "good.png", good);
    const engine::DecodeResult decoded = GalleryPicture::Read((folder.Path() / "good.png").string());
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value().Width(), 20);
}

// A data folder whose own path holds "thumbs" must still pair a thumbnail with the capture of its name.
TEST(GalleryPage, AThumbnailPairsWithTheCaptureOfItsNameWhereverTheDataFolderIs) {
    // The path holds two folders called thumbs. Replacing the first one, or both, would give a
    // path under /home/capture, which this comparison rejects.
    EXPECT_EQ(
        GalleryPage::CapturePathFor("/home/thumbs/gridgami/thumbs/screenshot12.png", "/home/thumbs/gridgami/capture/"),
        "/home/thumbs/gridgami/capture/screenshot12.png");
}

TEST(ThumbDecodeQueue, DeliversEveryRequestAndNothingAfterACancel) {
    engine::test::TemporaryFolder folder;
    Write(folder.Path() / "a.png", Png(20, 16));
    // Three bytes that are no PNG: the request must still be answered, with an empty Picture, so
    // that a caller waiting for index 1 is not left waiting.
    Write(folder.Path() / "b.png", {1, 2, 3});
    ThumbDecodeQueue queue;
    queue.Request(0, (folder.Path() / "a.png").string());
    queue.Request(1, (folder.Path() / "b.png").string());
    std::vector<ThumbDecodeQueue::Decoded> taken;
    // The rounds are bounded, 2000 with a pause of 1 ms each, so a lost request ends in a failed
    // assertion and not in a hang.
    for (int i = 0; i < 2000 && taken.size() < 2; ++i) {
        for (ThumbDecodeQueue::Decoded& decoded : queue.Take(1))
            taken.push_back(std::move(decoded));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(queue.Outstanding(), 0u);
    // Results are told apart by Index, as the order in which they arrive is not part of the check.
    for (const ThumbDecodeQueue::Decoded& decoded : taken)
        EXPECT_EQ(static_cast<bool>(decoded.Picture), decoded.Index == 0);

    for (int i = 0; i < 20; ++i)
        queue.Request(static_cast<std::size_t>(i), (folder.Path() / "a.png").string());
    queue.Cancel();
    // The pause gives a decode that was under way at the cancel time to finish; a result that
    // still slipped into the queue would then be seen by Take.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(queue.Take(100).empty());
    EXPECT_EQ(queue.Outstanding(), 0u);
}

// Sets the data path once the folder member exists and clears it before that member is destroyed,
// so the next test does not inherit a path belonging to this one.
class GalleryMigrationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataPaths::SetPersistentDataPath(folder.Path()); }
    void TearDown() override { engine::DataPaths::SetPersistentDataPath({}); }

    std::filesystem::path Capture() const { return folder.Path() / "capture"; }
    std::filesystem::path Thumbs() const { return folder.Path() / "thumbs"; }
    // Goes through GalleryHelper's own paths while the tests write through Capture() and Thumbs(),
    // so it finds files only if both name the same folders.
    std::vector<std::string> Missing() const {
        return GalleryMigration::MissingThumbnails(GalleryHelper::CapturePath(), GalleryHelper::ThumbsPath());
    }

    engine::test::TemporaryFolder folder;
};

TEST_F(GalleryMigrationTest, MakesTheMissingThumbnailsOfGalleryNamesOnlyAndCompletesAnInterruptedRun) {
    engine::LogCapture log;
    Write(Capture() / "screenshot100.png", Png(400, 320));
    Write(Capture() / "screenshot007.png", Png(400, 320));
    Write(Capture() / "screenshot300.png", Png(400, 320));
    Write(Capture() / "holiday.png", Png(40, 32));
    // An earlier run made one thumbnail and ended.
    Write(Thumbs() / "screenshot100.png", Png(200, 160));

    // Of the four captures, 100 has its thumbnail already and holiday.png is not a gallery name,
    // which leaves 007 and 300, in that order.
    const std::vector<std::string> missing = Missing();
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(std::filesystem::path(missing[0]).filename(), "screenshot007.png");
    EXPECT_EQ(std::filesystem::path(missing[1]).filename(), "screenshot300.png");
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);

    for (const std::string& capture : missing)
        EXPECT_TRUE(GalleryMigration::MakeThumbnail(capture, {0, 0, 1280, 800}));
    // The zeros of 007 must survive: a name rebuilt from the number 7 would lose them and no
    // longer match its capture.
    EXPECT_EQ(test::Names(Thumbs()),
              (std::set<std::string>{"screenshot007.png", "screenshot100.png", "screenshot300.png"}));
    const engine::Image thumb = test::ReadPng(Thumbs() / "screenshot007.png");
    EXPECT_EQ(thumb.Width(), 200);
    EXPECT_EQ(thumb.Height(), 160);
    EXPECT_TRUE(Missing().empty());
    EXPECT_EQ(test::Names(Capture()).size(), 4u);
}

TEST_F(GalleryMigrationTest, NothingToDoWithoutCapturesAndABrokenCaptureFailsAlone) {
    // Neither folder has been created at this point, so a missing capture folder has to count as
    // an empty one.
    EXPECT_TRUE(Missing().empty());
    engine::LogCapture log;
    Write(Capture() / "screenshot1.png", {1, 2, 3, 4});
    // The scan lists the file although its four bytes are no PNG: it goes by the name, and the bad
    // content shows only in MakeThumbnail.
    const std::vector<std::string> missing = Missing();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(GalleryMigration::MakeThumbnail(missing[0], {0, 0, 1280, 800}));
    EXPECT_FALSE(engine::FileSystem::Exists(Thumbs() / "screenshot1.png"));
}

} // namespace
} // namespace gridgami
