#include "engine/serialization/FolderSceneSource.h"

#include <fstream>
#include <iterator>

namespace engine {

std::filesystem::path FolderSceneSource::FileOf(std::string_view path) const {
    return _root / (std::string(path) + ".json");
}

std::optional<std::string> FolderSceneSource::Read(std::string_view path) {
    std::ifstream in(FileOf(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FolderSceneSource::DisplayName(std::string_view path) const {
    return FileOf(path).string();
}

} // namespace engine
