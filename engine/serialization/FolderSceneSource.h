#pragma once

#include "engine/serialization/SceneSource.h"

#include <filesystem>

namespace engine {

// Scene and prefab files in a folder: resource path "prefabs/Popup" is <root>/prefabs/Popup.json.
class FolderSceneSource : public SceneSource {
public:
    explicit FolderSceneSource(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<std::string> Read(std::string_view path) override;
    std::string DisplayName(std::string_view path) const override;
    std::unique_ptr<SceneSource> Keep() const override { return std::make_unique<FolderSceneSource>(_root); }

private:
    std::filesystem::path FileOf(std::string_view path) const;

    std::filesystem::path _root;
};

} // namespace engine
