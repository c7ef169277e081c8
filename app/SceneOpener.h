#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace gridgami::app {

// Opens scene files given by file name (the command line's --scene, a script's `scene`) into a scene. Prefabs
// that a file includes are found from the folder that holds the scenes/ and prefabs/ folders: the file's
// grandparent when it lies in a folder named scenes or prefabs, else its own folder. Assets (textures, atlases,
// prefabs by resource path, ...) come from the current ResourceStore; with none, a file may name no asset. Main
// thread only.
class SceneOpener {
public:
    // Loads `file` into `scene` and, once it has loaded, destroys what the scene held before. Returns the
    // reason it failed, empty on success; the loader (or the file read) has logged it too. A failed load leaves
    // the scene as it was.
    static std::string Open(const std::filesystem::path& file, engine::Scene& scene);
};

} // namespace gridgami::app
