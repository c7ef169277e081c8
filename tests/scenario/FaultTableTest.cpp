/*
 * Starts the real game once for each row of a table, with one thing wrong around it, and checks
 * that it ends in the expected way without losing the user's data. A row's Arrange prepares a
 * fresh folder, the test body starts the game there, During may watch or signal it, and Check
 * looks at the disk after it has ended. The fixture carries the state these steps share: the
 * folder, a held lock and a private mount. The options file's launch counter serves as the probe,
 * since a changed count shows that a run loaded and saved it.
 */
#include "engine/storage/KeyValueFormat.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/scenario/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace gridgami {
namespace {

namespace fs = std::filesystem;
using engine::test::ReadRaw;
using engine::test::WriteRaw;
using test::GameProcess;

// Longer than any row takes, so only a game that hangs (a FIFO read, a deaf signal) meets it.
constexpr double WatchdogSeconds = 60;
// The kill row compares this with what Wait returns, so a death by signal is expected as the
// negated signal number. SIGTERM and SIGINT rows expect 143 and 130 instead, 128 plus the signal,
// as ordinary exit codes.
constexpr int Killed = -SIGKILL;

const std::string MainScene = GRIDGAMI_MAIN_SCENE;

// Tests compare this text byte for byte with the file after a run, so its spacing matters as much
// as its values. StoredLaunches reads the same LaunchCountValue key back.
std::string Options(int launches) {
    return "{\n  \"LaunchCountType\": \"Int\",\n  \"LaunchCountValue\": " + std::to_string(launches) + "\n}\n";
}

// Masks off the file type bits, leaving the permissions and the setuid, setgid and sticky bits. A
// path that cannot be read gives 0, which fails a comparison with a mode such as 0600.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A folder that is missing or cannot be opened gives an empty list, because the error goes into
// the unused code instead of an exception.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, and callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A zip of one deflated entry that says it holds `declared` bytes but inflates to `actual`.
std::string ZipBomb(const std::string& name, std::uint32_t declared, std::size_t actual) {
    const std::string zeros(actual, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(actual));
    std::string packed(packedSize, '\0');
    z_stream stream{};
    // Negative window bits ask zlib for a raw deflate stream without its own header and trailer,
    // which is the form a zip entry stores.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // One call is enough to finish, since all the input is present and the output buffer was sized
    // for the worst case before being cut to what was written.
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);

    std::string zip;
    // Zip numbers are little-endian: the low byte goes first, so 0x0403 is stored as 03 04. The
    // 32-bit writer below sends its low half first for the same reason.
    const auto u16 = [&](unsigned value) {
        zip += static_cast<char>(value & 0xFF);
        zip += static_cast<char>((value >> 8) & 0xFF);
    };
    const auto u32 = [&](std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    };
    // Used by the local header and the central directory alike, so both make the same false claim.
    // In the bomb row that is 1000 bytes declared against 8388608 inflated.
    const auto sizes = [&] {
        u32(0);
        u32(static_cast<std::uint32_t>(packed.size()));
        u32(declared);
    };
    u32(0x04034b50);
    // Version needed, flags, compression method 8 for deflate, then time and date. The width and
    // order of each field are fixed by the zip format, so none can be dropped or swapped.
    u16(20), u16(0), u16(8), u16(0), u16(0);
    sizes();
    u16(static_cast<unsigned>(name.size())), u16(0);
    zip += name + packed;
    // Taken before the directory header is appended, because the end record must give both the
    // directory's offset and its size.
    const std::size_t central = zip.size();
    u32(0x02014b50);
    u16(20), u16(20), u16(0), u16(8), u16(0), u16(0);
    sizes();
    u16(static_cast<unsigned>(name.size())), u16(0), u16(0), u16(0), u16(0);
    // External attributes, then the offset of the local header, which is 0 because the only entry
    // starts the file.
    u32(0), u32(0);
    zip += name;
    const std::size_t centralSize = zip.size() - central;
    u32(0x06054b50);
    u16(0), u16(0), u16(1), u16(1);
    u32(static_cast<std::uint32_t>(centralSize)), u32(static_cast<std::uint32_t>(central));
    u16(0);
    return zip;
}

// FaultCase's functions take the fixture by reference, while the fixture is parameterized on
// FaultCase, so one of the two has to be declared ahead.
class FaultTable;

// One row: what is set up in a fresh folder, how the game is started there, what happens while it runs, and what
// must be true after: exit code, a message on standard error, and what is left on disk.
struct FaultCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    // Returns a reason to skip the row (a mount the test may not make), empty to go on.
    std::function<std::string(FaultTable&)> Arrange;
    // Arguments after the common ones; "{work}" stands for the row's folder.
    std::vector<std::string> Arguments;
    int ExitCode;
    // A fragment that standard error must hold; empty for none.
    std::string Message;
    // Runs between the start of the game and the wait for its end, so it must bring about that end
    // itself when the arguments keep the game running.
    std::function<void(FaultTable&, GameProcess&)> During = {};
    // Runs after the game has ended, so the files it reads no longer change.
    std::function<void(FaultTable&)> Check = {};
    // Leaves out --headless and the display variables, for the row that looks for a display.
    bool Windowed = false;
};

// Rows are named by their name alone in failure messages.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.Name;
}

// GoogleTest builds a new object for each row, so the folder, lock and mount flags begin fresh
// every time. The helpers are public because the rows' lambdas call them from outside the class.
class FaultTable : public ::testing::TestWithParam<FaultCase> {
public:
    fs::path Work() const { return _work.Path(); }
    // Only names the folder. Rows create it when they need it, and NewDataFolderIsPrivate depends
    // on it being absent when the game starts.
    fs::path Data() const { return _work / "data"; }
    fs::path OptionsFile() const { return Data() / "options.json"; }

    // What the options file holds now; nullopt when it is not a valid options file.
    std::optional<int> StoredLaunches() const {
        const auto read = engine::KeyValueFormat::Read(ReadRaw(OptionsFile()));
        if (!read.Error.empty() || !read.Values.contains("LaunchCountValue"))
            return std::nullopt;
        return std::get<std::int32_t>(read.Values.at("LaunchCountValue"));
    }

    // Sorted, as Names is, so it can be compared with a literal list. A missing data folder counts
    // as having none.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : Names(Data()))
            if (name.ends_with(".tmp"))
                found.push_back(name);
        return found;
    }

    // A small file system of our own on the data folder, in a mount namespace of this test process alone (each
    // row runs in its own process), so nothing outlives the row. Empty on success, else why it cannot be had.
    std::string MountData(const std::string& options) {
        if (!_privateMounts) {
            if (::unshare(CLONE_NEWNS) != 0)
                return "this test may not make a mount namespace (it needs root)";
            // A new namespace starts as a copy whose mounts can still propagate to the original.
            // Making the whole tree private stops the tmpfs from showing up outside.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "cannot make the mounts private";
            _privateMounts = true;
        }
        fs::create_directories(Data());
        if (::mount("tmpfs", Data().c_str(), "tmpfs", 0, options.c_str()) != 0)
            return "cannot mount a tmpfs";
        // Set only once the mount has succeeded, so TearDown never unmounts a folder that was not
        // mounted.
        _mounted = true;
        return {};
    }

    // Anything the row needs in the folder must be written before this call, as root cannot write
    // there afterwards either.
    bool RemountDataReadOnly() {
        return ::mount(nullptr, Data().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Takes the data folder's lock as another game would.
    void HoldDataFolder() {
        fs::create_directories(Data());
        // The lock lives as long as this descriptor, so it is kept in a member until TearDown.
        // Close-on-exec keeps it from being passed on to the game.
        _held = ::open(Data().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(_held, 0);
        ASSERT_EQ(::flock(_held, LOCK_EX | LOCK_NB), 0);
    }

    // Tries the lock through a descriptor of its own, because flock treats separately opened
    // descriptors as rivals even within one process. Only EWOULDBLOCK counts as locked; a missing
    // folder gives false. If the attempt succeeds, closing the descriptor gives the lock back.
    bool DataFolderIsLocked() const {
        const int fd = ::open(Data().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return locked;
    }

    // Polls until `ready` holds or the watchdog's time is up.
    static bool WaitFor(const std::function<bool()>& ready) {
        // The steady clock keeps a change of the system time from shortening or stretching the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(WatchdogSeconds);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // A row's arguments are added after these. The pack rows pass a second --resources and rely on
    // the later one taking effect.
    std::vector<std::string> CommonArguments(bool windowed) const {
        std::vector<std::string> arguments = {"--resources", GRIDGAMI_RESOURCE_PACK, "--data-dir", Data().string()};
        if (!windowed)
            arguments.insert(arguments.begin(), "--headless");
        return arguments;
    }

    // Replaces every occurrence, 6 being the marker's length, so "{work}/a/b/shot.png" becomes a
    // path in the row's folder. The search restarts from the front each time, so the folder's own
    // path must not contain the marker.
    std::string Expand(std::string text) const {
        for (std::size_t at; (at = text.find("{work}")) != std::string::npos;)
            text.replace(at, 6, Work().string());
        return text;
    }

    // Runs the game to its end with the usual arguments and these; for checks that start it once more.
    int RunAgain(const std::vector<std::string>& arguments) {
        // The earlier game must have ended, or its lock on the same data folder would make this
        // one exit with 1. These arguments are not expanded, so "{work}" has no meaning here.
        std::vector<std::string> all = CommonArguments(false);
        all.insert(all.end(), arguments.begin(), arguments.end());
        GameProcess game(Work(), all, {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}});
        return game.Wait(WatchdogSeconds);
    }

protected:
    // Runs after failed and skipped rows too, and before the members are destroyed, so the mount
    // is gone by the time _work is. Detaching works even while something still uses the mount.
    void TearDown() override {
        if (_held >= 0)
            ::close(_held);
        if (_mounted)
            ::umount2(Data().c_str(), MNT_DETACH);
    }

private:
    engine::test::TemporaryFolder _work;
    int _held = -1;
    bool _privateMounts = false;
    bool _mounted = false;
};

// The options file of a row that kept it: it is still there, byte for byte.
std::function<void(FaultTable&)> OptionsUnchanged(std::string bytes) {
    // The bytes are captured by value because the function is stored in the table and outlives
    // this call.
    return [bytes](FaultTable& table) {
        EXPECT_EQ(ReadRaw(table.OptionsFile()), bytes);
        EXPECT_EQ(table.Temporaries(), std::vector<std::string>{});
    };
}

// A damaged options file is kept aside byte for byte, privately, and a fresh one counts this launch.
std::function<void(FaultTable&)> KeptAside(std::string bytes) {
    return [bytes](FaultTable& table) {
        EXPECT_EQ(ReadRaw(table.Data() / "options.json.corrupt"), bytes);
        EXPECT_EQ(ModeOf(table.Data() / "options.json.corrupt"), 0600u);
        EXPECT_EQ(table.StoredLaunches(), 1);
    };
}

// Makes the data folder as well, so rows that add more files call this first, as in
// OptionsFile(Options(2))(table). The mode is set after writing so that the umask has no say in
// it. The empty string returned means the row goes on.
std::function<std::string(FaultTable&)> OptionsFile(std::string bytes, unsigned mode = 0600) {
    return [bytes, mode](FaultTable& table) {
        std::filesystem::create_directories(table.Data());
        WriteRaw(table.OptionsFile(), bytes);
        ::chmod(table.OptionsFile().c_str(), mode);
        return std::string();
    };
}

// Nothing ever opens the other end for writing, so a game that opened this with a plain blocking
// read would hang until the watchdog.
std::function<std::string(FaultTable&)> Fifo(const char* name) {
    return [name](FaultTable& table) {
        ::mkfifo((table.Work() / name).c_str(), 0600);
        return std::string();
    };
}

// For rows without set-up. Arrange is called without a test for emptiness, so an empty
// std::function would throw.
std::function<std::string(FaultTable&)> Nothing() {
    return [](FaultTable&) { return std::string(); };
}

// These texts must stay above the table, which copies them while it is being initialized; objects
// in one source file are initialized from top to bottom.
const std::string Truncated = R"({"LaunchCountType": "Int", "LaunchCountVa)";
// The length is given because the literal holds zero bytes, at which a conversion from a plain C
// string would stop.
const std::string Binary = std::string("\x89PNG\r\n\x1a\n\0\0\x1b[2J\x1b]0;owned\x07\xff", 24);
// The brackets balance, so the depth alone is what is wrong with it. A parser that recursed
// without a limit could run out of stack here.
const std::string DeeplyNested = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
const std::string DeeplyNestedObjects = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "{\"a\": ";
    return text + "1" + std::string(100000, '}');
}();

// A script that starts the whole game again and again: each start counts a launch and saves it.
std::string SaveLoop() {
    // Far more starts than the five the kill row waits for, so the signal arrives while saves are
    // still going on.
    std::string script;
    for (int i = 0; i < 400; ++i)
        script += "scene \"" + MainScene + "\"\nwait 1 frames\n";
    return script;
}

// A count of 2 gives {"objects": [{"name": "N0"},{"name": "N1"}]}; the comma is put before every
// object but the first.
std::string ManySiblings(int count) {
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        scene += i ? R"(,{"name": "N)" : R"({"name": "N)";
        scene += std::to_string(i);
        scene += "\"}";
    }
    scene += "]}";
    return scene;
}

// Fields follow FaultCase's order, and a bare {} in the During or Check place means there is none.
// Rows about the options file expect exit code 0, since a damaged or unwritable one must not keep
// the game from running.
const FaultCase Cases[] = {
    // The options file.
    {"OptionsTruncated", OptionsFile(Truncated), {"--frames", "2"}, 0, "is damaged", {}, KeptAside(Truncated)},
    {"OptionsEmpty", OptionsFile(""), {"--frames", "2"}, 0, "is damaged", {}, KeptAside("")},
    {"OptionsBinary", OptionsFile(Binary), {"--frames", "2"}, 0, "is damaged", {}, KeptAside(Binary)},
    {"OptionsDeeplyNestedArrays",
     OptionsFile(DeeplyNested),
     {"--frames", "2"},
     0,
     "is damaged",
     {},
     KeptAside(DeeplyNested)},
    {"OptionsDeeplyNestedObjects",
     OptionsFile(DeeplyNestedObjects),
     {"--frames", "2"},
     0,
     "is damaged",
     {},
     KeptAside(DeeplyNestedObjects)},
    {"OptionsLargerThan16MB",
     [](FaultTable& table) {
         std::filesystem::create_directories(table.Data());
         WriteRaw(table.OptionsFile(), "");
         // One byte past the limit, 16777217 in all. Growing the file this way avoids writing that
         // much data.
         std::filesystem::resize_file(table.OptionsFile(), (16u << 20) + 1);
         return std::string();
     },
     {"--frames", "2"},
     0,
     "larger than the limit of 16 MB",
     {},
     [](FaultTable& table) {
         // Unlike a damaged file, one that is too large stays where it is and is neither copied
         // aside nor replaced.
         EXPECT_EQ(std::filesystem::file_size(table.OptionsFile()), (16u << 20) + 1);
         EXPECT_FALSE(std::filesystem::exists(table.Data() / "options.json.corrupt"));
     }},
    {"OptionsValueOfTheWrongJsonType",
     OptionsFile(R"({"LaunchCountType": "Int", "LaunchCountValue": "seven"})"),
     {"--frames", "2"},
     0,
     "'LaunchCount' is stored as Int but its value is a string",
     {},
     [](FaultTable& table) { EXPECT_EQ(table.StoredLaunches(), 1); }},
    {"LaunchCounterAtTheLargestInt",
     OptionsFile(Options(2147483647)),
     {"--frames", "2"},
     0,
     "",
     {},
     [](FaultTable& table) { EXPECT_EQ(table.StoredLaunches(), 2147483647); }},
    {"PrivateOptionsFileKeepsItsMode",
     OptionsFile(Options(4), 0600),
     {"--frames", "2"},
     0,
     "",
     {},
     [](FaultTable& table) {
         EXPECT_EQ(table.StoredLaunches(), 5);
         // The count went from 4 to 5, so the file really was saved and the mode was kept through
         // that save.
         EXPECT_EQ(ModeOf(table.OptionsFile()), 0600u);
     }},
    {"SharedOptionsFileKeepsItsMode",
     OptionsFile(Options(4), 0644),
     {"--frames", "2"},
     0,
     "",
     {},
     [](FaultTable& table) { EXPECT_EQ(ModeOf(table.OptionsFile()), 0644u); }},
    {"NewDataFolderIsPrivate",
     Nothing(),
     {"--frames", "2"},
     0,
     "",
     {},
     [](FaultTable& table) {
         EXPECT_EQ(ModeOf(table.Data()), 0700u);
         EXPECT_EQ(ModeOf(table.OptionsFile()), 0600u);
         EXPECT_EQ(table.StoredLaunches(), 1);
     }},
    {"TemporariesOfAKilledRunAreRemoved",
     [](FaultTable& table) {
         OptionsFile(Options(2))(table);
         // The two leftovers differ only in the file they belong to. The game may remove the one
         // for options.json but must leave the other alone.
         WriteRaw(table.Data() / ".options.json.999999-1.tmp", "{\"half");
         WriteRaw(table.Data() / ".notes.txt.999999-1.tmp", "not ours");
         return std::string();
     },
     {"--frames", "2"},
     0,
     "removed",
     {},
     [](FaultTable& table) {
         EXPECT_EQ(table.Temporaries(), std::vector<std::string>{".notes.txt.999999-1.tmp"});
         EXPECT_EQ(table.StoredLaunches(), 3);
     }},

    // The data folder.
    {"SecondGameOnTheSameDataFolder",
     [](FaultTable& table) {
         OptionsFile(Options(5))(table);
         table.HoldDataFolder();
         return std::string();
     },
     {"--frames", "2"},
     1,
     "Another gridgami is running on the data folder",
     {},
     OptionsUnchanged(Options(5))},
    {"DataFolderIsAFile",
     [](FaultTable& table) {
         WriteRaw(table.Data(), "a file of the user's");
         return std::string();
     },
     {"--frames", "2"},
     0,
     "is not a folder; nothing is saved this run",
     {},
     [](FaultTable& table) { EXPECT_EQ(ReadRaw(table.Data()), "a file of the user's"); }},
    {"ReadOnlyDataFolder",
     [](FaultTable& table) {
         if (::geteuid() != 0) {
             OptionsFile(Options(5))(table);
             // Without write permission on the folder no new file can be created in it, neither a
             // temporary nor a replacement.
             std::filesystem::permissions(table.Data(),
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return std::string();
         }
         // Root writes past permissions; a read-only mount holds for root too.
         if (std::string why = table.MountData("size=1m"); !why.empty())
             return why;
         OptionsFile(Options(5))(table);
         return table.RemountDataReadOnly() ? std::string() : std::string("cannot remount read-only");
     },
     {"--frames", "2"},
     0,
     "cannot write",
     {},
     OptionsUnchanged(Options(5))},
    {"DiskFull",
     [](FaultTable& table) {
         if (std::string why = table.MountData("size=64k"); !why.empty())
             return why;
         OptionsFile(Options(5))(table);
         // Fill every block that is left, so the next write of the options finds none.
         const std::string block(4096, 'f');
         std::ofstream filler(table.Data() / "filler", std::ios::binary);
         // Up to 64 blocks make 256 KiB, four times the mount's size, so the space runs out first.
         // Flushing each block brings the failure to the stream at once, and the next write then
         // ends the loop.
         for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i)
             filler.flush();
         return std::string();
     },
     {"--frames", "2"},
     0,
     "No space left on device",
     {},
     OptionsUnchanged(Options(5))},

    // The resource pack.
    {"PackMissing", Nothing(), {"--frames", "2", "--resources", "{work}/none.pack"}, 1, "No resource pack at"},
    {"PackEmpty",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "empty.pack", "");
         return std::string();
     },
     {"--frames", "2", "--resources", "{work}/empty.pack"},
     1,
     "cannot mount"},
    {"PackTruncated",
     [](FaultTable& table) {
         const std::string pack = ReadRaw(GRIDGAMI_RESOURCE_PACK);
         // A zip keeps its directory at the end, so the first half of one has lost it.
         WriteRaw(table.Work() / "half.pack", pack.substr(0, pack.size() / 2));
         return std::string();
     },
     {"--frames", "2", "--resources", "{work}/half.pack"},
     1,
     "cannot mount"},
    {"PackWithAZipBomb",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "bomb.pack", ZipBomb("bomb.png", 1000, 8u << 20));
         // The widget asks for the texture by name, which makes the game read the entry; a bomb
         // that nothing asked for might never be inflated.
         WriteRaw(table.Work() / "bomb.json", R"({"objects": [{"name": "A", "components": [
             {"type": "TextureWidget", "fields": {"Texture": "bomb"}}]}]})");
         return std::string();
     },
     {"--frames", "2", "--resources", "{work}/bomb.pack", "--scene", "{work}/bomb.json"},
     2,
     "bomb.png"},

    // Every file option given a FIFO (which would block an open for reading) and a device that never ends.
    {"SceneIsAFifo", Fifo("fifo"), {"--frames", "2", "--scene", "{work}/fifo"}, 2, "it is a FIFO, not a regular file"},
    {"SceneIsDevZero", Nothing(), {"--frames", "2", "--scene", "/dev/zero"}, 2, "not a regular file"},
    {"ScriptIsAFifo", Fifo("fifo"), {"--script", "{work}/fifo"}, 2, "it is a FIFO, not a regular file"},
    {"ScriptIsDevZero", Nothing(), {"--script", "/dev/zero"}, 2, "not a regular file"},
    {"ResourcesIsAFifo", Fifo("fifo"), {"--frames", "2", "--resources", "{work}/fifo"}, 1, "not a regular file"},
    {"ResourcesIsDevZero", Nothing(), {"--frames", "2", "--resources", "/dev/zero"}, 1, "not a regular file"},
    {"SceneLargerThan64MB",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "huge.json", "");
         std::filesystem::resize_file(table.Work() / "huge.json", (64u << 20) + 1);
         return std::string();
     },
     {"--frames", "2", "--scene", "{work}/huge.json"},
     2,
     "larger than the limit of 64 MB"},

    // The command line and the terminal.
    {"ScreenLargerThanAnyTexture", Nothing(), {"--frames", "2", "--size", "40000x40000"}, 2, "is too large"},
    {"NoDisplay",
     Nothing(),
     {"--frames", "2"},
     1,
     "No display to open a window on; set DISPLAY or run with --headless.",
     {},
     {},
     true},
    {"EscapeBytesInAScript",
     [](FaultTable& table) {
         // The second line's command holds raw escape and bell bytes. The message must show them
         // spelled out as text, and the test body also searches the output for the raw bytes.
         WriteRaw(table.Work() / "play.txt", "wait 1 frames\n\x1b]0;owned\x07 1 2\n");
         return std::string();
     },
     {"--script", "{work}/play.txt"},
     2,
     "unknown command '\\x1b]0;owned\\x07'"},
    {"ScreenshotIntoAChainOfMissingFolders",
     Nothing(),
     {"--frames", "2", "--screenshot", "{work}/a/b/shot.png"},
     1,
     "does not exist",
     {},
     [](FaultTable& table) { EXPECT_FALSE(std::filesystem::exists(table.Work() / "a")); }},
    {"ScreenshotIntoOneMissingFolder",
     Nothing(),
     {"--frames", "2", "--screenshot", "{work}/shots/shot.png"},
     0,
     "",
     {},
     [](FaultTable& table) { EXPECT_TRUE(std::filesystem::exists(table.Work() / "shots/shot.png")); }},

    // Ends that a person or the system brings about.
    {"EscapeAtTheStartPageSaves",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "back.txt", "scene \"" + MainScene + "\"\nwait 4\nback\n");
         return std::string();
     },
     {"--script", "{work}/back.txt"},
     0,
     "",
     {},
     [](FaultTable& table) {
         EXPECT_EQ(table.StoredLaunches(), 1);
         EXPECT_EQ(table.Temporaries(), std::vector<std::string>{});
     }},
    {"SigtermWhileRunning",
     Nothing(),
     {"--frames", "100000000"},
     143,
     "",
     [](FaultTable& table, GameProcess& game) {
         // The signal is sent only after the first save, so there is a stored count to check. The
         // huge frame count keeps the game from ending by itself before that.
         ASSERT_TRUE(FaultTable::WaitFor([&] { return table.StoredLaunches() == 1; }));
         // The running game holds its data folder.
         EXPECT_TRUE(table.DataFolderIsLocked());
         game.Signal(SIGTERM);
     },
     [](FaultTable& table) {
         EXPECT_EQ(table.StoredLaunches(), 1);
         EXPECT_EQ(table.Temporaries(), std::vector<std::string>{});
         // The lock must be gone with the process, or the next start on this folder would be
         // refused.
         EXPECT_FALSE(table.DataFolderIsLocked());
     }},
    {"SigintDuringALongLoad",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "siblings.json", ManySiblings(100000));
         // The main scene comes first to get a launch saved, which is the cue for the signal. The
         // long wait at the end keeps the game alive should the load finish before the signal
         // arrives.
         WriteRaw(table.Work() / "load.txt",
                  "scene \"" + MainScene + "\"\nscene siblings.json\nwait 100000000 frames\n");
         return std::string();
     },
     {"--script", "{work}/load.txt"},
     130,
     "",
     [](FaultTable& table, GameProcess& game) {
         ASSERT_TRUE(FaultTable::WaitFor([&] { return table.StoredLaunches() == 1; }));
         game.Signal(SIGINT);
     },
     [](FaultTable& table) { EXPECT_EQ(table.StoredLaunches(), 1); }},
    {"KillDuringASaveLoop",
     [](FaultTable& table) {
         WriteRaw(table.Work() / "loop.txt", SaveLoop());
         return std::string();
     },
     {"--script", "{work}/loop.txt"},
     Killed,
     "",
     [](FaultTable& table, GameProcess& game) {
         // The count reads as 0 while the file is absent or not valid, so the poll simply goes on.
         ASSERT_TRUE(FaultTable::WaitFor([&] { return table.StoredLaunches().value_or(0) >= 5; }));
         game.Signal(SIGKILL);
     },
     [](FaultTable& table) {
         // Whatever the moment, the file is a whole one, and the next start cleans up and counts on from it.
         const std::optional<int> launches = table.StoredLaunches();
         ASSERT_TRUE(launches);
         EXPECT_GE(*launches, 5);
         EXPECT_EQ(table.RunAgain({"--frames", "2"}), 0);
         // The kill may fall between two saves or in the middle of one, so the exact count is
         // unknown. The check is therefore relative to what was found on disk.
         EXPECT_EQ(table.StoredLaunches(), *launches + 1);
         EXPECT_EQ(table.Temporaries(), std::vector<std::string>{});
     }},
};

TEST_P(FaultTable, EndsAsExpectedAndLeavesNothingLostOrHalfWritten) {
    const FaultCase& row = GetParam();
    if (const std::string skip = row.Arrange(*this); !skip.empty())
        GTEST_SKIP() << skip;
    // An ASSERT inside a helper such as HoldDataFolder only returns from that helper. Without this
    // check the game would start on a half-prepared folder.
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> arguments = CommonArguments(row.Windowed);
    for (const std::string& argument : row.Arguments)
        arguments.push_back(Expand(argument));
    // The first list sets variables and the second removes them. The windowed row has to lose the
    // display variables of the desktop it runs on, or the game could open a window there.
    const GameProcess::Environment environment =
        row.Windowed ? GameProcess::Environment{{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}}
                     : GameProcess::Environment{{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, {}};
    GameProcess game(Work(), arguments, environment);
    if (row.During)
        row.During(*this, game);
    const int exitCode = game.Wait(WatchdogSeconds);
    const std::string errors = game.StandardError();
    EXPECT_EQ(exitCode, row.ExitCode) << errors;
    // An empty message is found at position 0, so rows without one pass here.
    EXPECT_NE(errors.find(row.Message), std::string::npos) << errors;
    // Whatever a file or a script held, nothing reaches the terminal that it would act on.
    const auto raw = std::find_if(errors.begin(), errors.end(), [](char c) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xE2 would be negative and
        // be taken for a control byte.
        return c != '\n' && c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
    });
    EXPECT_EQ(raw, errors.end()) << "a raw control byte in: " << errors;
    if (row.Check)
        row.Check(*this);
}

// Names each test after its row, for example
// Rows/FaultTable.EndsAsExpectedAndLeavesNothingLostOrHalfWritten/DiskFull, so a single row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Rows, FaultTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

} // namespace
} // namespace gridgami
