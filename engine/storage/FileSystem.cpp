/*
 * Reads, writes, lists and matches files, using POSIX calls where std::filesystem gives too little
 * control, and reports failures as plain return values, mostly with a log line. The reading
 * functions share ReadWhole, which examines the opened file before taking its bytes; the writing
 * ones share WriteReplacing, which fills a temporary file, flushes it and renames it over the
 * target, in that order. Descriptor closes what these open on early returns. Error numbers are
 * taken from errno before any cleanup can change them.
 */
#include "engine/storage/FileSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

void LogFailure(std::string_view action, const std::filesystem::path& path, std::error_code error) {
    Log::Error("FileSystem: cannot " + std::string(action) + " '" + path.string() + "': " + error.message());
}

void LogFailure(std::string_view action, const std::filesystem::path& path, int errorNumber) {
    LogFailure(action, path, std::error_code(errorNumber, std::system_category()));
}

bool HasType(const std::filesystem::path& path, std::filesystem::file_type wanted) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before the error code, because a missing path may set that as well, and a missing
    // path must stay out of the log.
    if (status.type() == std::filesystem::file_type::not_found)
        return false;
    if (error) {
        LogFailure("examine", path, error);
        return false;
    }
    return status.type() == wanted;
}

// Owns one descriptor and closes it once, either in Close or in the destructor. It cannot be
// copied, since two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now so the caller sees the error a deferred write-back may report only at close.
    bool Close() {
        // Forgotten before the close, even if that fails: the system may hand the number out again
        // at once, and a second close from the destructor would hit someone else's file.
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

std::string SystemReason(int errorNumber) {
    return std::error_code(errorNumber, std::system_category()).message();
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

// Whole megabytes are shortened, so 67108864 becomes "64 MB", while 1000 stays "1000 bytes".
std::string Size(std::size_t bytes) {
    if (bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Opened without blocking, so a FIFO with no writer answers at once instead of holding the caller in open();
// only a regular file is then read, and never more than `limit` bytes of it, whatever its size claims.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& file, std::size_t limit, std::string& reason) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    // Asks the open descriptor rather than the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = "it is a folder";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "it is " + KindOf(info.st_mode) + ", not a regular file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        reason = "it is larger than the limit of " + Size(limit);
        return std::nullopt;
    };
    // Refuses a file that admits to being too large before a buffer is allocated for it.
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return tooLarge();
    // st_size is only a hint: files in /proc report 0 and a file may grow while it is read. One byte more
    // than the size lets the read that finds the end happen without growing the buffer.
    Buffer buffer(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096, 0);
    std::size_t used = 0;
    for (;;) {
        // A full buffer does not mean the end of the file, so it doubles, from 4096 to 8192 and so
        // on, but stops at limit + 1: the one extra byte is enough to prove that the file is too
        // large. A 10-byte file starts with 11, so its second read has room to return 0 and end
        // the loop.
        if (used == buffer.size()) {
            if (used > limit)
                return tooLarge();
            buffer.resize(std::min(buffer.size() * 2, limit + 1));
        }
        const ssize_t count = ::read(fd.Get(), buffer.data() + used, buffer.size() - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            reason = SystemReason(errno);
            return std::nullopt;
        }
        if (count == 0)
            break;
        used += static_cast<std::size_t>(count);
    }
    // Needed for small limits: with a limit of 100, a file that reports size 0 but holds 300 bytes
    // fits the first 4096-byte buffer and is caught here.
    if (used > limit)
        return tooLarge();
    buffer.resize(used);
    return buffer;
}

template <class Buffer>
std::optional<Buffer> ReadWholeLogged(const std::filesystem::path& file, std::size_t limit) {
    std::string reason;
    std::optional<Buffer> contents = ReadWhole<Buffer>(file, limit, reason);
    if (!contents)
        Log::Error("FileSystem: cannot read '" + file.string() + "': " + reason);
    return contents;
}

// Loops because write may take fewer bytes than asked; each round goes on after the part already
// taken. A call interrupted by a signal is repeated, and on false errno still tells the caller
// why.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// A name that no other writer, in this process or another, picks at the same time; O_EXCL settles any clash.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<std::uint64_t> counter{0};
    // Leave room for the suffix within the 255-byte limit on a file name.
    const std::string base = file.filename().string().substr(0, 200);
    // For "options.json" in process 4711, the first name is ".options.json.4711-1.tmp". It lies in
    // the target's own folder because rename cannot cross file systems.
    return file.parent_path() /
           ("." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp");
}

// Returns 0 or the error number.
int SyncFolder(const std::filesystem::path& folder) {
    // The rename changes the folder's entries, which flushing the file itself does not cover. An
    // empty path means the current folder.
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen())
        return errno;
    // Some file systems cannot sync a folder at all; the rename is then as durable as they make it.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Nothing touches the target before the rename, so a reader that opens it finds either the old
// contents or the new ones in full. Each step must succeed before the next one starts.
bool WriteReplacing(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size, FileAccess access) {
    if (!file.has_filename()) {
        LogFailure("write", file, EISDIR);
        return false;
    }
    // The rename replaces the file's inode, and with it its mode: the new one takes the old one's bits.
    struct stat replaced {};
    const bool replacing = ::stat(file.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    std::filesystem::path temporary;
    int fd = -1;
    // Only a name clash is worth another try, with the next counter value; any other error ends
    // the loop with errno intact for the message.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryBeside(file);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    access == FileAccess::Private ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        LogFailure("write", file, errno);
        return false;
    }
    Descriptor descriptor(fd);
    // Takes the error number as an argument because closing and unlinking may overwrite errno. The
    // descriptor may be closed already, when Close itself was the step that failed.
    const auto fail = [&](std::string_view action, int errorNumber) {
        if (descriptor.IsOpen())
            descriptor.Close();
        ::unlink(temporary.c_str());
        LogFailure(action, file, errorNumber);
        return false;
    };
    // Done before the first byte is written, so the contents do not stand under wider bits than
    // the old file had. Unlike the mode given to open, fchmod is not cut by the umask; the mask
    // 07777 drops the file type bits.
    if (replacing && ::fchmod(descriptor.Get(), replaced.st_mode & 07777) != 0)
        return fail("write", errno);
    if (!WriteFully(descriptor.Get(), data, size))
        return fail("write", errno);
    // Must come before the rename: otherwise a power cut could leave the final name pointing at
    // data that had not reached the disk.
    if (::fsync(descriptor.Get()) != 0)
        return fail("write", errno);
    if (!descriptor.Close())
        return fail("write", errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail("replace", errno);
    if (const int error = SyncFolder(file.parent_path()); error != 0) {
        // The new contents are in place but might not survive a power cut; say so rather than claim success.
        LogFailure("make durable", file, error);
        return false;
    }
    return true;
}

// Trims the folder's trailing slashes so that exactly one separator is added: "saves//" and
// "a.png" give "saves/a.png", and the root gives "/a.png".
std::string JoinName(const std::filesystem::path& folder, const std::string& name) {
    std::string joined = folder.string();
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    if (joined != "/")
        joined += '/';
    return joined + name;
}

// Length of the UTF-8 character starting at `at`; a stray byte counts as one character.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    // Stops early at the end of the text or at a byte that is no continuation. The bytes C3 A9
    // count as one character of length 2, but in C3 41 the lead announces 2 and gets 1, leaving 41
    // as a character of its own.
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

bool FileSystem::Exists(const std::filesystem::path& file) {
    return HasType(file, std::filesystem::file_type::regular);
}

bool FileSystem::DirectoryExists(const std::filesystem::path& folder) {
    return HasType(folder, std::filesystem::file_type::directory);
}

bool FileSystem::CreateDirectory(const std::filesystem::path& folder, FileAccess access) {
    if (access == FileAccess::Private && !folder.parent_path().empty() && folder.has_filename()) {
        std::error_code error;
        std::filesystem::create_directories(folder.parent_path(), error);
        if (error) {
            LogFailure("create folder", folder, error);
            return false;
        }
        // Gives the folder its narrow mode at birth, which create_directories has no parameter
        // for. A folder that exists already is accepted and keeps the mode it has.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            LogFailure("create folder", folder, errno);
            return false;
        }
        // EEXIST also comes back when a file stands at the path, so the result still has to be
        // checked.
        if (!std::filesystem::is_directory(folder, error)) {
            LogFailure("create folder", folder, error ? error : std::make_error_code(std::errc::not_a_directory));
            return false;
        }
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        LogFailure("create folder", folder, error);
        return false;
    }
    return true;
}

bool FileSystem::CreateDirectoryInExisting(const std::filesystem::path& folder) {
    if (DirectoryExists(folder))
        return true;
    const std::filesystem::path parent = folder.parent_path();
    // A bare name has an empty parent, which stands for the current folder and needs no check.
    if (!parent.empty() && !DirectoryExists(parent)) {
        Log::Error("FileSystem: cannot create folder '" + folder.string() + "': the folder '" + parent.string() +
                   "' does not exist");
        return false;
    }
    // Another process may create the folder after the first check; EEXIST is therefore left for
    // the check below to judge.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        LogFailure("create folder", folder, errno);
        return false;
    }
    if (!DirectoryExists(folder)) {
        LogFailure("create folder", folder, ENOTDIR);
        return false;
    }
    return true;
}

std::vector<std::string> FileSystem::ListFiles(const std::filesystem::path& folder, std::string_view pattern) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // A failing increment sets error and ends the loop, and the partial list is then dropped. An
    // entry whose type cannot be read has its own error code, so it is skipped without ending the
    // listing.
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError))
            continue;
        const std::string name = entry->path().filename().string();
        if (MatchesPattern(name, pattern))
            files.push_back(JoinName(folder, name));
    }
    if (error) {
        LogFailure("list", folder, error);
        return {};
    }
    return files;
}

// Walks both strings once and backtracks only to the latest '*', since whatever an earlier star
// could take, the later one can take too. For "aab" and "*ab", the star first takes nothing, 'a'
// matches, then 'a' meets 'b' and fails; the star takes one 'a', and the retry matches "ab" to the
// end.
bool FileSystem::MatchesPattern(std::string_view name, std::string_view pattern) {
    constexpr auto None = std::string_view::npos;
    std::size_t at = 0;
    std::size_t next = 0;
    // Where to resume after the last '*': it first matches nothing and takes one more character per retry.
    std::size_t afterStar = None;
    std::size_t starMatchEnd = 0;
    while (at < name.size()) {
        if (next < pattern.size() && pattern[next] == '*') {
            afterStar = ++next;
            starMatchEnd = at;
        } else if (next < pattern.size() && pattern[next] == '?') {
            at += CharacterLength(name, at);
            ++next;
        } else if (next < pattern.size() && pattern[next] == name[at]) {
            ++at;
            ++next;
        } else if (afterStar != None) {
            // Grows by a whole character, so the tail bytes of a skipped one are not counted as
            // characters by a later '?'.
            starMatchEnd += CharacterLength(name, starMatchEnd);
            at = starMatchEnd;
            next = afterStar;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the name can match nothing, so "a" fits "a**"; any other
    // leftover means the name was too short.
    while (next < pattern.size() && pattern[next] == '*')
        ++next;
    return next == pattern.size();
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::filesystem::path& file,
                                                                  std::size_t limit) {
    return ReadWholeLogged<std::vector<std::uint8_t>>(file, limit);
}

std::optional<std::string> FileSystem::ReadAllText(const std::filesystem::path& file, std::size_t limit) {
    return ReadWholeLogged<std::string>(file, limit);
}

std::optional<std::string> FileSystem::ReadText(const std::filesystem::path& file, std::size_t limit,
                                                std::string& reason) {
    return ReadWhole<std::string>(file, limit, reason);
}

bool FileSystem::WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               FileAccess access) {
    return WriteReplacing(file, bytes.data(), bytes.size(), access);
}

bool FileSystem::WriteAllText(const std::filesystem::path& file, std::string_view text, FileAccess access) {
    return WriteReplacing(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), access);
}

bool FileSystem::Delete(const std::filesystem::path& file) {
    // A file that was already gone counts as deleted, and nothing is logged for it.
    if (::unlink(file.c_str()) == 0 || errno == ENOENT)
        return true;
    LogFailure("delete", file, errno);
    return false;
}

} // namespace engine
