#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gridgami::pipeline {

using RenderedSounds = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Every recipe assets/sounds/<name>.json becomes "Sounds/<name>.wav", the folder the game's sound player reads.
// Rendering reads only the recipes, so it may run on other threads while the art is drawn; each recipe renders
// on its own thread. Throws PipelineError naming the recipe that is wrong.
RenderedSounds RenderSounds(const std::filesystem::path& assets);
void AddSounds(BuildContext& context, RenderedSounds sounds);

} // namespace gridgami::pipeline
