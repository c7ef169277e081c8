#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File helpers over std::filesystem and POSIX. Nothing throws: a failure returns false or an empty result and
// writes one Log::Error naming the path and the system's reason. Queries that simply find nothing stay quiet.
// Every function is safe to call from any thread; none keeps state between calls.
class FileSystem {
public:
    // True when `file` is a regular file (symbolic links followed); false for folders and missing paths.
    static bool Exists(const std::filesystem::path& file);
    static bool DirectoryExists(const std::filesystem::path& folder);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& folder);

    // Regular files in `folder` whose name matches `pattern`, as "folder/name", in the order the system lists
    // them. The order is deliberately not sorted: callers rely on it being the folder's own order.
    static std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern);
    // Glob on a file name: `*` matches any run of characters (also none), `?` exactly one UTF-8 character,
    // everything else itself, case-sensitively.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Whole-file reads; an empty optional means the file could not be read (and was logged).
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& file);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& file);

    // Replaces `file` atomically and durably: the bytes go to a temporary file in the same folder, which is
    // flushed to disk and renamed over `file`, and then the folder itself is flushed. On failure the old file is
    // untouched and the temporary is gone. The folder must exist. Temporary names start with '.' and end with
    // ".tmp", so a listing for "*.png" never sees one.
    static bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static bool WriteAllText(const std::filesystem::path& file, std::string_view text);

    // Removes a file (not a folder). True when no file is there afterwards, also when there was none.
    static bool Delete(const std::filesystem::path& file);
};

} // namespace engine
