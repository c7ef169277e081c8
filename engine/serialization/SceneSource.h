#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the loader reads scene and prefab files, by resource path ("prefabs/Popup", no extension). Main thread.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The file's text, or nullopt when there is no such file.
    virtual std::optional<std::string> Read(std::string_view path) = 0;
    // How messages name the file ("assets/prefabs/Popup.json").
    virtual std::string DisplayName(std::string_view path) const = 0;
    // A source reading the same files that the loader keeps for content it builds later ("deferred" entries);
    // null when there is none, and then such content is built with the rest.
    virtual std::unique_ptr<SceneSource> Keep() const { return nullptr; }
};

} // namespace engine
