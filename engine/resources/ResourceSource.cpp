/*
 * Gives a zip archive and a plain folder one interface: a sorted list of file names and a read by
 * exact name. Opening picks the kind and gathers the names once; reading checks that list first
 * and then goes to the archive if there is one, or else to the folder.
 */
#include "engine/resources/ResourceSource.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// Looks at every part of the path, so "a/.b/c.png" is hidden because of its folder.
bool IsHidden(const std::filesystem::path& relative) {
    return std::ranges::any_of(relative, [](const auto& part) { return part.string().starts_with('.'); });
}

} // namespace

ResourceSource::ResourceSource(std::string label, std::unique_ptr<ZipArchive> archive, std::filesystem::path folder,
                               std::vector<std::string> files)
    : _label(std::move(label)), _archive(std::move(archive)), _folder(std::move(folder)), _files(std::move(files)) {
    // Read finds names by binary search, which needs this order.
    std::ranges::sort(_files);
}

std::unique_ptr<ResourceSource> ResourceSource::Open(const std::filesystem::path& packOrFolder) {
    if (FileSystem::DirectoryExists(packOrFolder))
        return OpenFolder(packOrFolder);
    return FromArchive(ZipArchive::Open(packOrFolder));
}

std::unique_ptr<ResourceSource> ResourceSource::FromArchive(std::unique_ptr<ZipArchive> archive) {
    if (!archive)
        return nullptr;
    std::vector<std::string> files;
    for (const auto& entry : archive->Entries())
        files.push_back(entry.Name);
    // Copied before the archive is moved into the constructor call below.
    std::string label = archive->Label();
    return std::unique_ptr<ResourceSource>(
        new ResourceSource(std::move(label), std::move(archive), {}, std::move(files)));
}

std::unique_ptr<ResourceSource> ResourceSource::OpenFolder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Symbolic links to files are followed; links to folders are not, so a loop cannot make the walk endless.
    std::filesystem::recursive_directory_iterator walk(folder, error), end;
    // The increment that takes an error code reports a failure through it instead of throwing; the
    // check after the loop then discards the partial list.
    for (; !error && walk != end; walk.increment(error)) {
        const std::filesystem::path relative = walk->path().lexically_relative(folder);
        // A dangling link or a file that vanished mid-walk is no file; only the walk's own errors fail it.
        std::error_code typeError;
        if (IsHidden(relative)) {
            // Keeps the walk from going down into a hidden folder at all.
            if (walk->is_directory(typeError))
                walk.disable_recursion_pending();
            continue;
        }
        if (walk->is_regular_file(typeError))
            files.push_back(relative.generic_string());
    }
    if (error) {
        Log::Error("Resources: cannot list the folder '" + folder.string() + "': " + error.message());
        return nullptr;
    }
    return std::unique_ptr<ResourceSource>(new ResourceSource(folder.string(), nullptr, folder, std::move(files)));
}

std::optional<std::vector<std::uint8_t>> ResourceSource::Read(const std::string& file) const {
    // Only a listed name gets through, so a hidden file, or one added after opening, is refused
    // even though it exists on disk.
    if (!std::ranges::binary_search(_files, file)) {
        Log::Error("Resources: '" + _label + "' has no file '" + file + "'");
        return std::nullopt;
    }
    if (_archive)
        return _archive->Read(file);
    return FileSystem::ReadAllBytes(_folder / file);
}

} // namespace engine
