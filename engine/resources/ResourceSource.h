#pragma once

#include "engine/resources/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The files behind a resource store or a bundle: a zip archive, or a folder with the same layout (development).
// The file list is taken when it opens; a folder's later changes are not seen. File names are relative, with '/'
// between parts; in a folder, files and folders whose names start with '.' are left out. Main thread only.
class ResourceSource {
public:
    // A folder is read as a folder, anything else as a zip archive. Null (and logged) when it cannot be opened.
    static std::unique_ptr<ResourceSource> Open(const std::filesystem::path& packOrFolder);
    static std::unique_ptr<ResourceSource> FromArchive(std::unique_ptr<ZipArchive> archive);

    const std::string& Label() const { return _label; }
    // Sorted by name.
    const std::vector<std::string>& Files() const { return _files; }
    // Empty (and logged) when the file is not listed or cannot be read.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& file) const;
    // Whether Read gives only bytes checked against a checksum of the source (a zip entry's CRC-32).
    bool ChecksReads() const { return _archive != nullptr; }

private:
    ResourceSource(std::string label, std::unique_ptr<ZipArchive> archive, std::filesystem::path folder,
                   std::vector<std::string> files);
    static std::unique_ptr<ResourceSource> OpenFolder(const std::filesystem::path& folder);

    std::string _label;
    std::unique_ptr<ZipArchive> _archive;
    std::filesystem::path _folder;
    std::vector<std::string> _files;
};

} // namespace engine
