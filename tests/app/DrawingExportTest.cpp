/*
 * Tests the copying of saved drawings into a parent's folder and the search for the pictures
 * folder it goes to by default. The fixture writes files named by stamp into a capture folder, and
 * the tests run DrawingExport on it and compare counts, names and bytes. File names depend on
 * local time and the default folder on HOME and XDG_CONFIG_HOME, so these tests change the
 * environment of the whole process and must not share it with others running at the same time.
 */
#include "app/DrawingExport.h"

#include "app/XdgFolders.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gridgami::app {
namespace {

// A small picture of one colour. Different colours encode to different bytes, which lets a test
// tell which drawing ended up in which file.
std::vector<std::uint8_t> Png(engine::Color32 colour) {
    return engine::PngCodec::Encode(engine::Image(6, 4, colour)).Value();
}

// A file that cannot be read gives no bytes, so a comparison with a real picture fails instead of
// ending the test run.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    return engine::FileSystem::ReadAllBytes(file, 1 << 20).value_or(std::vector<std::uint8_t>());
}

// Sorted, because a directory iterator gives its entries in no particular order.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Local time is the parent's clock; the test fixes it to UTC and puts the zone back afterwards.
class DrawingExportTest : public ::testing::Test {
protected:
    // Remembers TZ before replacing it. tzset makes the C library take up the new value, and
    // TearDown calls it again after putting the old one back.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            _zone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        std::filesystem::create_directories(folder / "capture");
    }
    void TearDown() override {
        if (_zone)
            ::setenv("TZ", _zone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does. The name is
    // "screenshot", the stamp and ".png", as in screenshot1798108205.png.
    void Save(std::int64_t stamp, const std::vector<std::uint8_t>& png) {
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(
            folder / "capture" / ("screenshot" + std::to_string(stamp) + ".png"), png));
    }

    engine::test::TemporaryFolder folder;
    // Without a value when TZ was not set, in which case TearDown unsets it again.
    std::optional<std::string> _zone;
};

TEST_F(DrawingExportTest, NamesADrawingByTheLocalDateAndTimeItWasSaved) {
    // Gallery stamps count from 08:00 UTC on 1 January 1970.
    EXPECT_EQ(DrawingExport::FileNameOf(1798108205), "2026-12-24 18-30-05.png");
    // Stamp 0 is the start of the count itself, eight hours after the Unix epoch, so the eight
    // hours are added before the date is worked out.
    EXPECT_EQ(DrawingExport::FileNameOf(0), "1970-01-01 08-00-00.png");
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    // In a POSIX zone text CET-1 means one hour ahead of UTC, so the same stamp moves from
    // 18-30-05 to 19-30-05.
    EXPECT_EQ(DrawingExport::FileNameOf(1798108205), "2026-12-24 19-30-05.png");
    // The largest stamp leaves no room in 64 bits for adding the eight hours.
    EXPECT_EQ(DrawingExport::FileNameOf(std::numeric_limits<std::int64_t>::max()), "");
}

TEST_F(DrawingExportTest, CopiesEveryDrawingOnceAndNeverOverwritesAFileThere) {
    const std::vector<std::uint8_t> red = Png(engine::Color32(232, 69, 60, 255));
    const std::vector<std::uint8_t> blue = Png(engine::Color32(61, 127, 224, 255));
    const std::vector<std::uint8_t> mint = Png(engine::Color32(111, 214, 194, 255));
    // The three stamps fall on 24 December 2026 at 18:30:05, 25 December at 07:00:00 and 2 January
    // 2027 at 23:59:59, the last one second before a new day.
    Save(1798108205, red);
    Save(1798153200, blue);
    Save(1798905599, mint);
    // Not drawings of the gallery: a temporary file of a save, a negative stamp, something else.
    engine::test::WriteRaw(folder / "capture" / ".screenshot1.png.tmp", "half");
    engine::test::WriteRaw(folder / "capture" / "screenshot-5.png", "x");
    engine::test::WriteRaw(folder / "capture" / "notes.txt", "x");
    // A picture of the parent's own that happens to have the first drawing's name.
    const std::filesystem::path out = folder / "Pictures" / "gridgami";
    std::filesystem::create_directories(out);
    const std::vector<std::uint8_t> own = Png(engine::Color32(0, 0, 0, 255));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(out / "2026-12-24 18-30-05.png", own));

    const DrawingExport::Counts first = DrawingExport::Copy(folder / "capture", out);
    EXPECT_EQ(first.Copied, 3);
    EXPECT_EQ(first.AlreadyThere, 0);
    EXPECT_EQ(first.Failed, 0);
    // The name with " (2)" sorts first because a space comes before a full stop. The red drawing
    // had to take that name, since the parent's own picture holds the plain one.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"2026-12-24 18-30-05 (2).png", "2026-12-24 18-30-05.png",
                                                    "2026-12-25 07-00-00.png", "2027-01-02 23-59-59.png"}));
    EXPECT_EQ(Bytes(out / "2026-12-24 18-30-05.png"), own);
    EXPECT_EQ(Bytes(out / "2026-12-24 18-30-05 (2).png"), red);
    EXPECT_EQ(Bytes(out / "2026-12-25 07-00-00.png"), blue);
    EXPECT_EQ(Bytes(out / "2027-01-02 23-59-59.png"), mint);

    // The second run must recognise the red drawing under its " (2)" name too. Otherwise it would
    // add a third file of that time and the folder would no longer hold 4.
    const DrawingExport::Counts second = DrawingExport::Copy(folder / "capture", out);
    EXPECT_EQ(second.Copied, 0);
    EXPECT_EQ(second.AlreadyThere, 3);
    EXPECT_EQ(Names(out).size(), 4u);
    EXPECT_EQ(Bytes(out / "2026-12-24 18-30-05.png"), own);
}

TEST_F(DrawingExportTest, ADrawingThatCannotBeWrittenIsCountedAndReported) {
    Save(1798108205, Png(engine::Color32(232, 69, 60, 255)));
    // A file where the target folder should be.
    engine::test::WriteRaw(folder / "taken", "x");
    engine::LogCapture log;
    // The target is a plain file, so nothing can be written below it, and the one drawing saved
    // counts as one failure.
    const DrawingExport::Counts counts = DrawingExport::Copy(folder / "capture", folder / "taken");
    EXPECT_EQ(counts.Copied, 0);
    EXPECT_EQ(counts.Failed, 1);
    EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty());
    // Without drawings there is nothing to do, and no folder is made for nothing.
    const DrawingExport::Counts none = DrawingExport::Copy(folder / "missing", folder / "nothing");
    EXPECT_EQ(none.Copied + none.Failed, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing"));
}

// Reads the text of a user-dirs file first and then the real environment. Of two entries the last
// one counts, giving /home/kid/B, and a value without quotes but with blanks around it still gives
// /home/kid/Fotos.
TEST(XdgFolders, FindsThePicturesFolderAsXdgUserDirDoes) {
    struct Case {
        const char* UserDirs;
        const char* Expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n",
         "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/kid/B"},
        {"  XDG_PICTURES_DIR=$HOME/Fotos  \n", "/home/kid/Fotos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/kid/"},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"pictures\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgFolders::PicturesIn(c.UserDirs, "/home/kid"), std::filesystem::path(c.Expected)) << c.UserDirs;

    engine::test::TemporaryFolder home;
    const char* previousHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string keptHome = previousHome ? previousHome : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // No user-dirs.dirs exists yet, so the folder falls back to Pictures in the home folder, and
    // the export adds gridgami to it.
    EXPECT_EQ(XdgFolders::Pictures(), home / "Pictures");
    EXPECT_EQ(DrawingExport::DefaultFolder(), home / "Pictures" / "gridgami");
    std::filesystem::create_directories(home / "config");
    engine::test::WriteRaw(home / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The file written since the first call is now followed, so the earlier answer must not have
    // been kept.
    EXPECT_EQ(XdgFolders::Pictures(), home / "Bilder");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", keptHome.c_str(), 1);
}

} // namespace
} // namespace gridgami::app
