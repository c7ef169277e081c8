/*
 * Gives storage tests a private folder and byte-exact file access. The constructor creates the
 * folder and the destructor removes it, so an instance must outlive the stores that use its files.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::test {

// A new folder under the system's temporary folder, removed with its contents (read-only parts too) at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // real name is known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "gridgami-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        // Rights are added to an entry before the walk steps into it, so a closed subfolder can
        // still be listed and emptied. Errors go to the error code, since a destructor must not
        // throw.
        for (auto entry = std::filesystem::recursive_directory_iterator(_path, error);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(_path, error);
    }
    // Two copies would both remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Plain stream helpers, so the tests check the engine's file code against something independent of it.
inline void WriteRaw(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string.
inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace engine::test
