#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// Every animator controller (.controller) and clip (.anim) under assets/animations goes into the pack at
// "Animations/<the same relative path>", so the clip paths a controller names are the sources' own layout.
// Checks what a slip in authoring most often breaks: the JSON itself and clip paths that name no clip file.
// The engine's loaders check the rest when the game (or tools_tests) loads them. Throws PipelineError naming
// the file.
void AddAnimations(BuildContext& context);

} // namespace gridgami::pipeline
