#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace gridgami::app {

// Opens scenes into a scene, either from a file on disk (the command line's --scene, a script's `scene`) or from
// the current ResourceStore by resource path (the game's own scenes, which the pack carries). Prefabs that a file
// on disk includes are found from the folder that holds the scenes/ and prefabs/ folders: the file's grandparent
// when it lies in a folder named scenes or prefabs, else its own folder; a scene of the store finds them in the
// store. Assets (textures, atlases, prefabs by resource path, ...) come from the current ResourceStore; with none,
// a file may name no asset. Main thread only.
class SceneOpener {
public:
    // The resource path of the scene a plain run of the game opens.
    static constexpr std::string_view MainScene = "scenes/main";

    // Loads `file` into `scene` and, once it has loaded, destroys what the scene held before. Returns the
    // reason it failed, empty on success; it has been logged too. A failed load leaves the scene as it was.
    static std::string Open(const std::filesystem::path& file, engine::Scene& scene);
    // The same for the scene file at resource path `path` ("scenes/main") of the current ResourceStore; fails when
    // no store is mounted.
    static std::string OpenResource(std::string_view path, engine::Scene& scene);
};

} // namespace gridgami::app
