#include "engine/serialization/FolderSceneSource.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <system_error>

namespace engine {

std::filesystem::path FolderSceneSource::FileOf(std::string_view path) const {
    return _root / (std::string(path) + ".json");
}

// A missing file is the loader's to report; one that is there but cannot be read (a FIFO, too large) is said here.
std::optional<std::string> FolderSceneSource::Read(std::string_view path) {
    const std::filesystem::path file = FileOf(path);
    std::string reason;
    std::optional<std::string> text = FileSystem::ReadText(file, FileSystem::DefaultReadLimit, reason);
    std::error_code error;
    if (!text && std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        Log::Error("cannot read '" + file.string() + "': " + reason);
    return text;
}

std::string FolderSceneSource::DisplayName(std::string_view path) const {
    return FileOf(path).string();
}

} // namespace engine
