/*
 * Fills a capture and a thumbnail folder with tiny files, runs the gallery's limit over them and
 * lists what is left. The files hold no picture, so the outcome rests on their names, whose stamps
 * give the age. The first test covers what is deleted, in which order and what is spared; the
 * second covers a missing folder and the count that goes to the log.
 */
#include "game/Scripts/Pages/Gallery/GalleryLimit.h"

#include "engine/core/Log.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/game/Scripts/Pages/Gallery/GalleryFiles.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

namespace gridgami {
namespace {

void Touch(const std::filesystem::path& file) {
    std::ofstream(file) << "png";
}

// Both folders are made up front because an std::ofstream does not create them, and Touch would
// then write nothing without a word. Check adds the slash at the end of each path and names the
// pair that must be spared.
class GalleryLimitTest : public ::testing::Test {
protected:
    GalleryLimitTest() {
        std::filesystem::create_directories(Captures());
        std::filesystem::create_directories(Thumbs());
    }
    std::filesystem::path Captures() const { return folder / "capture"; }
    std::filesystem::path Thumbs() const { return folder / "thumbs"; }
    std::size_t Check(std::int64_t keptStamp) {
        return GalleryLimit::Check(Captures().string() + "/", Thumbs().string() + "/",
                                   GalleryHelper::FileName(keptStamp));
    }

    engine::test::TemporaryFolder folder;
    // The fixed seed repeats the same shuffles from run to run, so a failure can be reproduced.
    std::mt19937 random{17};
};

TEST_F(GalleryLimitTest, WholePairsGoOldestFirstUntil200RemainButNeverTheNewOne) {
    // The ranges of stamps do not overlap, so a stamp alone tells what kind of file it belongs to:
    // orphan thumbnails from 1, orphan captures from 500, pairs from 1000.
    struct Case {
        const char* Name;
        int Pairs;             // already there, stamps 1000 + i, written in a shuffled order
        int OrphanThumbs;      // the oldest stamps, 1 + i, thumbnail only
        int OrphanCaptures;    // stamps 500 + i, capture only
        std::int64_t NewStamp; // the pair just saved
        int ExpectedDeleted;
        std::int64_t OldestKept; // smallest stamp among the pairs left, the new one aside
    };
    // ExpectedDeleted counts files, not pairs: 200 old pairs and the new one make 201, so one pair
    // goes and the count is 2. With three orphan thumbnails there are 204 names; the three orphans
    // go as one file each, then pair 1000 as two, which makes 5 and leaves 1001 as the oldest.
    const Case cases[] = {
        {"199 and the new pair make 200", 199, 0, 0, 5000, 0, 1000},
        {"200 and the new pair: the oldest pair goes", 200, 0, 0, 5000, 2, 1001},
        {"201 and the new pair: the two oldest go", 201, 0, 0, 5000, 4, 1002},
        {"a clock set back: the new pair is the oldest and stays", 200, 0, 0, 7, 2, 1001},
        {"orphan thumbnails go first, as pairs of one", 200, 3, 0, 5000, 5, 1001},
        {"orphan captures are older than the pairs", 199, 0, 2, 5000, 2, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One fixture object serves the whole table, so each case has to clear away the files of
        // the one before.
        std::filesystem::remove_all(Captures());
        std::filesystem::remove_all(Thumbs());
        std::filesystem::create_directories(Captures());
        std::filesystem::create_directories(Thumbs());
        std::vector<int> order(static_cast<std::size_t>(c.Pairs));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        // Writing in shuffled order keeps the order of creation from matching the stamps, so
        // deleting by file time would remove the wrong pairs.
        for (const int i : order) {
            Touch(Thumbs() / GalleryHelper::FileName(1000 + i));
            Touch(Captures() / GalleryHelper::FileName(1000 + i));
        }
        for (int i = 0; i < c.OrphanThumbs; ++i)
            Touch(Thumbs() / GalleryHelper::FileName(1 + i));
        for (int i = 0; i < c.OrphanCaptures; ++i)
            Touch(Captures() / GalleryHelper::FileName(500 + i));
        Touch(Thumbs() / GalleryHelper::FileName(c.NewStamp));
        Touch(Captures() / GalleryHelper::FileName(c.NewStamp));
        // Not the gallery's: never deleted nor counted.
        for (const char* stranger : {"holiday.png", "screenshot-28800.png", "screenshot.png", "notes.txt"}) {
            Touch(Thumbs() / stranger);
            Touch(Captures() / stranger);
        }

        EXPECT_EQ(Check(c.NewStamp), static_cast<std::size_t>(c.ExpectedDeleted));

        const std::set<std::string> thumbs = test::Names(Thumbs());
        const std::set<std::string> captures = test::Names(Captures());
        std::size_t galleryThumbs = 0;
        std::size_t galleryCaptures = 0;
        // If no old pair were left, this start value would remain and fail the comparison with
        // OldestKept.
        std::int64_t oldestPair = INT64_MAX;
        for (const std::string& name : thumbs) {
            const auto stamp = GalleryHelper::TimeStampOf(name);
            if (!stamp)
                continue;
            ++galleryThumbs;
            if (*stamp >= 1000 && *stamp != c.NewStamp)
                oldestPair = std::min(oldestPair, *stamp);
            // Stamps below 1000 are orphans, or the new pair with stamp 7; that pair is checked by
            // name further down.
            EXPECT_TRUE(captures.contains(name) || *stamp < 1000) << name << " lost its capture";
        }
        for (const std::string& name : captures)
            galleryCaptures += GalleryHelper::TimeStampOf(name) ? 1 : 0;
        // The limit is checked for each folder by itself, since orphans make the two counts
        // differ.
        EXPECT_LE(galleryThumbs, 200u);
        EXPECT_LE(galleryCaptures, 200u);
        EXPECT_EQ(oldestPair, c.OldestKept);
        EXPECT_TRUE(thumbs.contains(GalleryHelper::FileName(c.NewStamp)));
        EXPECT_TRUE(captures.contains(GalleryHelper::FileName(c.NewStamp)));
        for (const char* stranger : {"holiday.png", "screenshot-28800.png", "screenshot.png", "notes.txt"}) {
            EXPECT_TRUE(thumbs.contains(stranger)) << stranger;
            EXPECT_TRUE(captures.contains(stranger)) << stranger;
        }
    }
}

TEST_F(GalleryLimitTest, MissingFoldersHoldNothingAndTheCountIsLoggedAtRoundNumbers) {
    std::filesystem::remove_all(Thumbs());
    // Stamps 0 to 29 make 30 captures with no thumbnail folder at all, so the count that is logged
    // has to come from the captures.
    for (int i = 0; i < 30; ++i)
        Touch(Captures() / GalleryHelper::FileName(i));
    engine::LogCapture log;
    EXPECT_EQ(Check(29), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "#### gallery_has_30_images"));
    Touch(Captures() / GalleryHelper::FileName(30));
    // Cleared so that the empty log below speaks for the second check alone, where 31 images must
    // pass without a message of any level.
    log.Clear();
    EXPECT_EQ(Check(30), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

} // namespace
} // namespace gridgami
