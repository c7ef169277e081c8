#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who may read a file or folder that a call creates. Shared: 0666 (files) or 0777 (folders) less the umask, as
// any program's output. Private: 0600 or 0700, for what the game keeps about the child (options, drawings).
enum class FileAccess { Shared, Private };

// File helpers over std::filesystem and POSIX. Nothing throws: a failure returns false or an empty result and
// writes one Log::Error naming the path and the system's reason. Queries that simply find nothing stay quiet.
// Every function is safe to call from any thread; none keeps state between calls.
class FileSystem {
public:
    // The most a whole-file read takes unless its caller states another bound: scene files, scripts, assets.
    static constexpr std::size_t DefaultReadLimit = 64u << 20;

    // True when `file` is a regular file (symbolic links followed); false for folders and missing paths.
    static bool Exists(const std::filesystem::path& file);
    static bool DirectoryExists(const std::filesystem::path& folder);
    // Creates the folder and any missing parents; true when it exists afterwards. `access` applies to the folder
    // itself when this call creates it; parents are always Shared.
    static bool CreateDirectory(const std::filesystem::path& folder, FileAccess access = FileAccess::Shared);
    // Creates only `folder` itself: its parent must exist already, so a mistyped path never grows a chain of
    // folders. True when it is a folder afterwards.
    static bool CreateDirectoryInExisting(const std::filesystem::path& folder);

    // Regular files in `folder` whose name matches `pattern`, as "folder/name", in the order the system lists
    // them. The order is deliberately not sorted: callers rely on it being the folder's own order.
    static std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern);
    // Glob on a file name: `*` matches any run of characters (also none), `?` exactly one UTF-8 character,
    // everything else itself, case-sensitively.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Whole-file reads of a regular file of at most `limit` bytes; an empty optional means the file could not be
    // read (and was logged). A FIFO, device or socket is refused without waiting on it, as is a folder.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& file,
                                                                 std::size_t limit = DefaultReadLimit);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file,
                                                  std::size_t limit = DefaultReadLimit);
    // ReadAllText for callers that name the file in their own message: nothing is logged, and on failure
    // `reason` says why ("No such file or directory", "it is a FIFO, not a regular file", ...).
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::size_t limit,
                                               std::string& reason);

    // Replaces `file` atomically and durably: the bytes go to a temporary file in the same folder, which is
    // flushed to disk and renamed over `file`, and then the folder itself is flushed. On failure the old file is
    // untouched and the temporary is gone. The folder must exist. Temporary names start with '.' and end with
    // ".tmp", so a listing for "*.png" never sees one. A file replaced keeps its permission bits; a new one gets
    // those `access` says.
    static bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                              FileAccess access = FileAccess::Shared);
    static bool WriteAllText(const std::filesystem::path& file, std::string_view text,
                             FileAccess access = FileAccess::Shared);

    // Removes a file (not a folder). True when no file is there afterwards, also when there was none.
    static bool Delete(const std::filesystem::path& file);
};

} // namespace engine
