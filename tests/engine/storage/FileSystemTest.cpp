/*
 * Exercises the file functions on real temporary folders: name patterns, listing, reading,
 * replacing, permissions, creating and deleting. Results are checked against the operating
 * system's own view, through readdir, stat or a raw read, rather than through the functions under
 * test alone. Failures are expected to show in the return value and as one logged error that names
 * the path; ReadText instead hands its reason to the caller and logs nothing. Some tests change
 * process-wide settings such as the umask, a resource limit or a signal handler, and restore them
 * before they end.
 */
#include "engine/storage/FileSystem.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using test::ReadRaw;
using test::TemporaryFolder;
using test::WriteRaw;

// Sorted, because a directory iterator gives no fixed order and the callers compare whole lists.
std::vector<std::string> FilesInFolder(const TemporaryFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The pattern has to cover the whole name, and case counts. A star may match nothing, as in
// "thumb-.jpg", while a question mark needs exactly one character.
TEST(FileSystemMatchesPattern, GlobsOnTheWholeName) {
    struct Case {
        std::string_view Name;
        std::string_view Pattern;
        bool Matches;
    };
    const Case cases[] = {
        {"drawing.png", "*.png", true},
        {"drawing.png", "*.PNG", false},
        {"drawing.png.tmp", "*.png", false},
        {".png", "*.png", true},
        {"drawing.png", "*", true},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"", "?", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"ünï.png", "???.png", true},
        {"ünï.png", "????.png", false},
        {"thumb-12.jpg", "thumb-*.jpg", true},
        {"thumb-.jpg", "thumb-*.jpg", true},
        {"xthumb-1.jpg", "thumb-*.jpg", false},
        {"a.b.c", "*.*.*", true},
        {"a.b", "*.*.*", false},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppix", false},
        {"aaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*b", true},
        {"aaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*b", false},
        {"star*name", "star\\*name", false},
        {"abc", "**c", true},
        {"abc", "abc**", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " vs " << c.Pattern;
}

TEST(FileSystemListFiles, KeepsTheFoldersOwnOrderAndSkipsFolders) {
    TemporaryFolder folder;
    // Enough names that a hashed or reversed folder order differs from creation and from sorted order.
    for (int i = 0; i < 60; ++i) {
        // 37 and 60 share no factor, so the numbers 0 to 59 all come up once, in mixed order: 0,
        // 37, 14, 51 and so on.
        const int n = (i * 37) % 60;
        WriteRaw(folder / ("drawing-" + std::to_string(n) + ".png"), "x");
        WriteRaw(folder / ("thumb-" + std::to_string(n) + ".jpg"), "x");
    }
    // The name fits "*.png", so only its being a folder can keep it out of the list.
    std::filesystem::create_directory(folder / "folder.png");
    WriteRaw(folder / ".drawing-1.png.42-1.tmp", "x");

    // The expected order is read straight from the folder. A sorted list here would accept a
    // ListFiles that sorts, which the test is meant to rule out.
    std::vector<std::string> raw;
    DIR* dir = ::opendir(folder.Path().c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with("drawing-") && name.ends_with(".png"))
            raw.push_back(folder.Path().string() + "/" + name);
    }
    ::closedir(dir);
    ASSERT_EQ(raw.size(), 60u);

    LogCapture log;
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "*.png"), raw);
    // The trailing slash must not show up as a double slash in the returned paths, since they are
    // compared with the same list.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path().string() + "/", "drawing-*.png"), raw);
    // 60 drawings, 60 thumbnails and the hidden temporary file make 121; the folder is not
    // counted.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "*").size(), 121u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FileSystemListFiles, MissingFolderIsEmptyAndLogged) {
    TemporaryFolder folder;
    LogCapture log;
    EXPECT_TRUE(FileSystem::ListFiles(folder / "capture", "*.png").empty());
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "capture").string()));
}

TEST(FileSystemWrite, ReplacesContentsAndLeavesNoTemporary) {
    TemporaryFolder folder;
    const auto file = folder / "drawing.png";
    // The old text is longer than the eight new bytes, so writing over it without cutting it off
    // would leave a tail behind.
    WriteRaw(file, "an older and longer drawing");
    // Zero bytes in the middle would end a C string early, so this also shows that the length is
    // taken from the array.
    const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G', 0, 0, 0xFF, '\n'};
    LogCapture log;
    ASSERT_TRUE(FileSystem::WriteAllBytes(file, bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(file), std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
    ASSERT_TRUE(FileSystem::WriteAllText(folder / "notes.txt", "line\nline"));
    EXPECT_EQ(FileSystem::ReadAllText(folder / "notes.txt"), "line\nline");
    // The complete list of names shows that no temporary file is left beside the two results.
    EXPECT_EQ(FilesInFolder(folder), (std::vector<std::string>{"drawing.png", "notes.txt"}));
    EXPECT_TRUE(log.Entries().empty());
}

// A failed write must leave the folder as it was: the old contents whole, no new names, and one
// error naming the target. The cases fail at different stages, some before any byte is written and
// one partway through.
TEST(FileSystemWrite, FailureKeepsTheOldFileAndRemovesTheTemporary) {
    struct Case {
        const char* Name;
        const char* Target;
        // Runs after old.txt is in place and before the folder is listed, so what it adds counts
        // as already there.
        std::function<void(const TemporaryFolder&)> Arrange;
        bool NeedsNonRoot = false;
    };
    const Case cases[] = {
        {"a folder is in the way", "photo",
         [](const TemporaryFolder& folder) {
             std::filesystem::create_directory(folder / "photo");
             WriteRaw(folder / "photo" / "inside", "kept");
         }},
        {"the folder is missing", "missing/photo", [](const TemporaryFolder&) {}},
        {"a file stands where the folder should be", "old.txt/photo", [](const TemporaryFolder&) {}},
        {"the file size limit is reached while writing", "old.txt",
         [](const TemporaryFolder&) {
             // The 12 bytes of old.txt fit within 16, but the 1000 new ones do not, so the write
             // breaks off midway. Only the soft limit is lowered, which lets the test raise it
             // again.
             const rlimit limit{16, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
        {"the folder is read-only", "old.txt",
         [](const TemporaryFolder& folder) {
             // Without write permission no name can be added to the folder, although old.txt
             // itself could still be opened for writing. This case therefore fails only if the new
             // contents go through a second file.
             std::filesystem::permissions(folder.Path(),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         true},
    };
    // Past the size limit a write fails with EFBIG instead of killing the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit originalLimit{};
    ::getrlimit(RLIMIT_FSIZE, &originalLimit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Root is not held back by permission bits, so the write would succeed there.
        if (c.NeedsNonRoot && ::geteuid() == 0)
            continue;
        TemporaryFolder folder;
        WriteRaw(folder / "old.txt", "old contents");
        c.Arrange(folder);
        const auto before = FilesInFolder(folder);
        const std::string bigger(1000, 'n');

        LogCapture log;
        const bool written = FileSystem::WriteAllText(folder / c.Target, bigger);
        ::setrlimit(RLIMIT_FSIZE, &originalLimit);
        // The limit and the permissions are put back before anything is checked, so that the
        // test's own output and the removal of the folder are not affected by them.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);

        EXPECT_FALSE(written);
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / c.Target).string()));
        EXPECT_EQ(ReadRaw(folder / "old.txt"), "old contents");
        EXPECT_EQ(FilesInFolder(folder), before);
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST(FileSystemRead, FailuresAreEmptyAndLoggedAndSizeIsOnlyAHint) {
    TemporaryFolder folder;
    LogCapture log;
    EXPECT_FALSE(FileSystem::ReadAllBytes(folder / "missing.png"));
    // A folder can be opened for reading on Linux, so it has to be recognised and reported as
    // such.
    EXPECT_FALSE(FileSystem::ReadAllText(folder.Path()));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "missing.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.Path().string() + "': it is a folder"));

    // /proc files report a size of 0 but have contents.
    const auto status = FileSystem::ReadAllText("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Pid:"), std::string::npos);

    // 204807 bytes, an odd size well past a small buffer, so the read has to go through several
    // blocks and a partial last one unless it asks for everything at once.
    const std::string large(200 * 1024 + 7, 'z');
    WriteRaw(folder / "large.bin", large);
    EXPECT_EQ(FileSystem::ReadAllText(folder / "large.bin"), large);
    // A missing file gives nullopt and an empty file gives an empty string; callers can tell the
    // two apart.
    EXPECT_EQ(FileSystem::ReadAllText(folder / "empty"), std::nullopt);
    WriteRaw(folder / "empty", "");
    EXPECT_EQ(FileSystem::ReadAllText(folder / "empty"), "");
}

TEST(FileSystemRead, OnlyRegularFilesWithinTheLimitAreReadAndNothingWaits) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteRaw(folder / "ten.txt", "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. A file over the
    // limit gives no contents at all, not the first part.
    struct Case {
        std::filesystem::path File;
        std::size_t Limit;
        std::optional<std::string> Contents;
        std::string Reason;
    };
    const Case cases[] = {
        // A FIFO with no writer would hold a blocking open forever; /dev/zero would fill memory.
        {folder / "fifo", 1000, std::nullopt, "it is a FIFO, not a regular file"},
        {"/dev/zero", 1000, std::nullopt, "it is a character device, not a regular file"},
        {folder.Path(), 1000, std::nullopt, "it is a folder"},
        {folder / "missing", 1000, std::nullopt, "No such file or directory"},
        {folder / "ten.txt", 10, "0123456789", ""},
        {folder / "ten.txt", 9, std::nullopt, "it is larger than the limit of 9 bytes"},
        // Files in /proc claim a size of 0: the limit holds on what is read, not on what is claimed.
        {"/proc/self/status", 16, std::nullopt, "it is larger than the limit of 16 bytes"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File.string());
        // Starts empty for a case and must stay empty when the read succeeds.
        std::string reason;
        EXPECT_EQ(FileSystem::ReadText(c.File, c.Limit, reason), c.Contents);
        EXPECT_EQ(reason, c.Reason);
    }
    // ReadText leaves reporting to its caller. ReadAllBytes below meets the same FIFO and logs the
    // reason itself.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(FileSystem::ReadAllBytes(folder / "fifo"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read '" + (folder / "fifo").string() + "': it is a FIFO"));
}

TEST(FileSystemWrite, AReplacedFileKeepsItsModeAndANewPrivateOneIsTheUsersAlone) {
    TemporaryFolder folder;
    // The mask drops the file type from st_mode and keeps the permission bits with setuid, setgid
    // and sticky.
    const auto modeOf = [](const std::filesystem::path& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 07777;
    };
    // The umask decides the mode of new files, so it is fixed for the test: 0666 without 022 gives
    // the 0644 expected below. It belongs to the process and is restored right after the writes.
    const mode_t umask = ::umask(022);
    WriteRaw(folder / "private.json", "old");
    ::chmod((folder / "private.json").c_str(), 0600);
    WriteRaw(folder / "group.json", "old");
    ::chmod((folder / "group.json").c_str(), 0640);
    ASSERT_TRUE(FileSystem::WriteAllText(folder / "private.json", "new"));
    // Private concerns only files that do not exist yet; this one keeps its 0640 instead of being
    // narrowed to 0600.
    ASSERT_TRUE(FileSystem::WriteAllText(folder / "group.json", "new", FileAccess::Private));
    ASSERT_TRUE(FileSystem::WriteAllText(folder / "new-private.json", "new", FileAccess::Private));
    ASSERT_TRUE(FileSystem::WriteAllText(folder / "new-shared.png", "new"));
    ::umask(umask);
    EXPECT_EQ(modeOf(folder / "private.json"), 0600u);
    EXPECT_EQ(modeOf(folder / "group.json"), 0640u);
    EXPECT_EQ(modeOf(folder / "new-private.json"), 0600u);
    EXPECT_EQ(modeOf(folder / "new-shared.png"), 0644u);
    EXPECT_EQ(ReadRaw(folder / "group.json"), "new");
}

TEST(FileSystemFolders, APrivateFolderIs0700AndCreateInExistingMakesOneLevelOnly) {
    TemporaryFolder folder;
    LogCapture log;
    // Both levels are missing here, so the call has to make the parent too; the mode is checked on
    // the last folder.
    ASSERT_TRUE(FileSystem::CreateDirectory(folder / "share" / "gridgami", FileAccess::Private));
    struct stat info {};
    ::stat((folder / "share" / "gridgami").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_TRUE(FileSystem::CreateDirectoryInExisting(folder / "shots"));
    // Asking again for a folder that is there counts as success, but a plain file of that name,
    // further down, is a failure.
    EXPECT_TRUE(FileSystem::CreateDirectoryInExisting(folder / "shots"));
    EXPECT_TRUE(FileSystem::DirectoryExists(folder / "shots"));
    EXPECT_FALSE(FileSystem::CreateDirectoryInExisting(folder / "a" / "b"));
    // The refusal must come before anything is made, so the missing parent does not appear either.
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the folder '" + (folder / "a").string() + "' does not exist"));
    WriteRaw(folder / "file", "x");
    EXPECT_FALSE(FileSystem::CreateDirectoryInExisting(folder / "file"));
    EXPECT_FALSE(FileSystem::CreateDirectory(folder / "file", FileAccess::Private));
    EXPECT_EQ(ReadRaw(folder / "file"), "x");
}

TEST(FileSystemFolders, ExistsCreateAndDeleteTellFilesFromFolders) {
    TemporaryFolder folder;
    LogCapture log;
    const auto nested = folder / "capture" / "thumbs";
    EXPECT_FALSE(FileSystem::DirectoryExists(nested));
    EXPECT_TRUE(FileSystem::CreateDirectory(nested));
    EXPECT_TRUE(FileSystem::CreateDirectory(nested));
    EXPECT_TRUE(FileSystem::DirectoryExists(nested));
    // Exists is about files only and says false for a folder, just as DirectoryExists does for a
    // file.
    EXPECT_FALSE(FileSystem::Exists(nested));

    WriteRaw(nested / "a.png", "x");
    EXPECT_TRUE(FileSystem::Exists(nested / "a.png"));
    EXPECT_FALSE(FileSystem::DirectoryExists(nested / "a.png"));
    EXPECT_FALSE(FileSystem::Exists(nested / "a.png" / "below"));
    EXPECT_TRUE(FileSystem::Delete(nested / "a.png"));
    EXPECT_FALSE(FileSystem::Exists(nested / "a.png"));
    // Deleting a file that is already gone succeeds, and the empty log below shows that it is not
    // reported.
    EXPECT_TRUE(FileSystem::Delete(nested / "a.png"));
    EXPECT_TRUE(log.Entries().empty());

    // The folder is empty by now, so it is refused for being a folder and not for its contents.
    EXPECT_FALSE(FileSystem::Delete(nested));
    EXPECT_TRUE(FileSystem::DirectoryExists(nested));
    WriteRaw(folder / "file", "x");
    EXPECT_FALSE(FileSystem::CreateDirectory(folder / "file" / "sub"));
    // The two errors come from deleting the folder and from creating one below a file; the
    // questions about existence log nothing.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, nested.string()));
}

} // namespace
} // namespace engine
