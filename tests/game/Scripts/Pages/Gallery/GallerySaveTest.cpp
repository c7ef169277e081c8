/*
 * Runs the whole save of a capture and its thumbnail on real folders, for the good path and for
 * failures brought about in the file system itself. The failure tests first fill the gallery up to
 * its limit, then compare the names in both folders before and after the save, so a stray file or
 * a deleted old pair shows. The full-disk test mounts a small tmpfs over one of the two folders
 * and is skipped where mounting is not possible.
 */
#include "game/Scripts/Pages/Gallery/GallerySave.h"

#include "engine/core/Log.h"
#include "game/Scripts/Pages/Gallery/GalleryHelper.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/game/Scripts/Pages/Gallery/GalleryFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/mount.h>

namespace gridgami {
namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A file that is missing reads as an empty string, so a match with some text also proves that the
// file is there.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Random pixels do not compress: a capture of this size needs about 256 kB on disk.
engine::Image NoiseImage(int width, int height) {
    // The fixed seed gives the same noise on each run, so the space the picture needs does not
    // vary.
    std::mt19937 random(3);
    engine::Image image(width, height);
    for (std::uint8_t& byte : image.Pixels())
        byte = static_cast<std::uint8_t>(random());
    return image;
}

// A small tmpfs over `folder` for the test's life, when this process may mount one.
class SmallDisk {
public:
    // A failed mount is kept as a reason and not reported as an error, so the caller must ask
    // Mounted() before relying on the size limit. errno is read straight after the call, before
    // anything else can change it.
    SmallDisk(const std::filesystem::path& folder, const char* size) : _folder(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
            _mounted = true;
        else
            _reason = std::strerror(errno);
    }
    // A mounted folder cannot be removed, so this has to run before the next remove_all and before
    // the temporary folder goes. Unmounting drops the files on the small disk with it.
    ~SmallDisk() {
        if (_mounted)
            ::umount(_folder.c_str());
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return _mounted; }
    const std::string& Reason() const { return _reason; }

private:
    std::filesystem::path _folder;
    bool _mounted = false;
    std::string _reason;
};

// Unlike a gallery in use, the folders do not exist at the start; only FillGallery makes them, so
// a save without it has to create both.
class GallerySaveTest : public ::testing::Test {
protected:
    std::filesystem::path Captures() const { return folder / "capture"; }
    std::filesystem::path Thumbs() const { return folder / "thumbs"; }
    // The image is taken by value and moved on into the save, so a test that needs its picture
    // afterwards passes a Clone().
    GallerySaveResult Save(engine::Image capture, std::int64_t stamp) {
        return GallerySave::Run(std::move(capture), stamp, Captures().string() + "/", Thumbs().string() + "/");
    }
    // 200 older pairs, so a save that went on to the limit would delete one.
    void FillGallery() {
        std::filesystem::create_directories(Captures());
        std::filesystem::create_directories(Thumbs());
        // Stamps 100 to 299 are all older than the 5000 used by the failing saves, so stamp 100
        // would be the first to go.
        for (int i = 0; i < 200; ++i) {
            WriteText(Captures() / GalleryHelper::FileName(100 + i), "old capture");
            WriteText(Thumbs() / GalleryHelper::FileName(100 + i), "old thumb");
        }
    }

    engine::test::TemporaryFolder folder;
};

TEST_F(GallerySaveTest, ASaveWritesOnePairOfOneNameAndTheSameSecondReplacesIt) {
    const engine::Image first = test::PatternImage(1200, 600);
    const GallerySaveResult saved = Save(first.Clone(), 1'600'000'000);
    ASSERT_TRUE(saved.Saved) << saved.Error;
    EXPECT_EQ(saved.FileName, "screenshot1600000000.png");
    EXPECT_EQ(saved.CaptureFile, (Captures() / saved.FileName).string());
    // Comparing the whole set also rules out a temporary file left behind, as Names lists hidden
    // files too.
    EXPECT_EQ(test::Names(Captures()), std::set<std::string>{saved.FileName});
    EXPECT_EQ(test::Names(Thumbs()), std::set<std::string>{saved.FileName});
    EXPECT_TRUE(test::ReadPng(saved.CaptureFile) == first);
    EXPECT_TRUE(test::ReadPng(saved.ThumbFile) == GalleryHelper::MakeThumbnail(first));

    // Another size and shape than the first, so neither file of the first pair can pass for one of
    // the second.
    const engine::Image second = test::PatternImage(400, 300);
    ASSERT_TRUE(Save(second.Clone(), 1'600'000'000).Saved);
    EXPECT_EQ(test::Names(Captures()).size(), 1u);
    EXPECT_TRUE(test::ReadPng(saved.CaptureFile) == second);
    EXPECT_TRUE(test::ReadPng(saved.ThumbFile) == GalleryHelper::MakeThumbnail(second));
}

TEST_F(GallerySaveTest, AFailedSaveLeavesNoTemporaryFileNoHalfPairAndDeletesNothing) {
    struct Case {
        const char* Name;
        // Given the capture and the thumbnail folders.
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> Arrange;
        engine::Image Capture;
        const char* NamedInError;
    };
    // Not const, and looped over by reference, because each Capture is moved into its save.
    Case cases[] = {
        {"nothing to capture", [](const auto&, const auto&) {}, engine::Image(), "capture"},
        {"a file stands where the capture folder should be",
         [](const auto& captures, const auto&) {
             std::filesystem::remove_all(captures);
             WriteText(captures, "in the way");
         },
         test::PatternImage(64, 48), "capture"},
        {"a file stands where the thumbnail folder should be",
         [](const auto&, const auto& thumbs) {
             std::filesystem::remove_all(thumbs);
             WriteText(thumbs, "in the way");
         },
         test::PatternImage(64, 48), "thumbs"},
        {"a folder stands where the thumbnail should be",
         [](const auto&, const auto& thumbs) { std::filesystem::create_directory(thumbs / "screenshot5000.png"); },
         test::PatternImage(64, 48), "thumbs"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // This also takes away a plain file that the previous case put in place of the folder,
        // which would otherwise make FillGallery fail.
        std::filesystem::remove_all(Captures());
        std::filesystem::remove_all(Thumbs());
        FillGallery();
        c.Arrange(Captures(), Thumbs());
        // Listed after Arrange, so the obstacle counts as part of the state to be kept. Where a
        // file stands in place of a folder, Names is empty both times and only the other folder
        // can show a change.
        const std::set<std::string> captures = test::Names(Captures());
        const std::set<std::string> thumbs = test::Names(Thumbs());

        engine::LogCapture log;
        const GallerySaveResult result = Save(std::move(c.Capture), 5000);
        EXPECT_FALSE(result.Saved);
        EXPECT_NE(result.Error.find(c.NamedInError), std::string::npos) << result.Error;
        EXPECT_EQ(test::Names(Captures()), captures);
        EXPECT_EQ(test::Names(Thumbs()), thumbs);
    }
}

// A thumbnail that cannot be written takes the new capture with it; when an earlier save of the same second had
// written a pair, its capture was just replaced, so its thumbnail goes too rather than stand for nothing.
TEST_F(GallerySaveTest, AFullDiskFailsTheSaveAndLeavesNoHalfPair) {
    struct Case {
        const char* Name;
        bool CaptureDiskFull;
    };
    for (const Case c :
         {Case{"the capture folder's disk is full", true}, Case{"the thumbnail's disk is full", false}}) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Captures());
        std::filesystem::remove_all(Thumbs());
        const std::filesystem::path full = c.CaptureDiskFull ? Captures() : Thumbs();
        // Mounted before the gallery is filled, because a mount hides whatever the folder held.
        // Being local to the loop body, it is unmounted before the next case clears the folders.
        const SmallDisk disk(full, "2m");
        // GTEST_SKIP returns from the whole test, so the second case is not tried either.
        if (!disk.Mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Reason() << ")";
        // With pages of 4 kB, 200 small files take about 800 kB of the 2 MB, so the old files fit
        // before the filler uses up the rest.
        FillGallery();
        WriteText(Captures() / "screenshot5000.png", "earlier this second");
        WriteText(Thumbs() / "screenshot5000.png", "earlier this second");
        // Takes what is left of the small disk; the write stops short when it is full.
        std::ofstream(full / "filler") << std::string(4 * 1024 * 1024, 'f');
        // Taken after the filler is written, so its name is in the list. Not const, as the second
        // case strikes two names out before comparing.
        std::set<std::string> captures = test::Names(Captures());
        std::set<std::string> thumbs = test::Names(Thumbs());

        engine::LogCapture log;
        const GallerySaveResult result = Save(NoiseImage(256, 256), 5000);
        EXPECT_FALSE(result.Saved);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No space left on device")) << result.Error;
        // The oldest capture still has its text, so the failed save did not go on to the limit.
        EXPECT_EQ(ReadText(Captures() / GalleryHelper::FileName(100)), "old capture");
        // With no room for the capture the save ends before it replaces anything, so both earlier
        // files keep their content.
        if (c.CaptureDiskFull) {
            EXPECT_EQ(ReadText(Captures() / "screenshot5000.png"), "earlier this second");
            EXPECT_EQ(ReadText(Thumbs() / "screenshot5000.png"), "earlier this second");
        } else {
            captures.erase("screenshot5000.png");
            thumbs.erase("screenshot5000.png");
        }
        EXPECT_EQ(test::Names(Captures()), captures);
        EXPECT_EQ(test::Names(Thumbs()), thumbs);
    }
}

} // namespace
} // namespace gridgami
