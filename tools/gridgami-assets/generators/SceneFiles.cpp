/*
 * Puts the scene and prefab JSON files into the pack. AddSceneFiles decides which folders to take,
 * and AddFolder walks one of them, sorts what it finds, checks each file and adds its bytes.
 */
#include "tools/gridgami-assets/generators/SceneFiles.h"

#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gridgami::pipeline {
namespace {

void AddFolder(const std::filesystem::path& assets, const std::string& name, ResourcePack& pack) {
    const std::filesystem::path folder = assets / name;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory())
            continue;
        // Subfolders were skipped above, so anything else that is not a regular .json file stops
        // the build instead of being left out silently.
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            throw PipelineError(entry.path().string() + ": not a scene or prefab file (.json)");
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!ReadJsonFile(file).is_object())
            throw PipelineError(file.string() + ": a scene or prefab file is a JSON object");
        // The folder name is put back in front because the path is taken relative to that folder.
        pack.AddFile(name + "/" + std::filesystem::relative(file, folder).generic_string(), ReadBinaryFile(file), true);
    }
}

} // namespace

void AddSceneFiles(const std::filesystem::path& assets, ResourcePack& pack) {
    // Tested first so that a missing folder gives this message, not the directory iterator's own
    // exception.
    if (!std::filesystem::is_directory(assets / "scenes"))
        throw PipelineError((assets / "scenes").string() + ": no scenes folder; the game needs its main scene");
    AddFolder(assets, "scenes", pack);
    if (std::filesystem::exists(assets / "prefabs"))
        AddFolder(assets, "prefabs", pack);
}

} // namespace gridgami::pipeline
