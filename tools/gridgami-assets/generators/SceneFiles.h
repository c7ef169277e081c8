#pragma once

#include "tools/gridgami-assets/pack/ResourcePack.h"

#include <filesystem>

namespace gridgami::pipeline {

// Every scene and prefab file under assets/scenes and assets/prefabs goes into the pack unchanged at the same
// relative path ("scenes/main.json", "prefabs/Card.json"), so the game loads them through its resource store by
// the paths scene files already use ("prefabs/Card") and messages quote the lines of the source file. Checks only
// that each is a JSON object; the engine's loader checks the rest when the game (or a test) loads it. A missing
// prefabs folder is none; a missing scenes folder is an error, as the game cannot start without its main scene.
// Throws PipelineError naming the file.
void AddSceneFiles(const std::filesystem::path& assets, ResourcePack& pack);

} // namespace gridgami::pipeline
