#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// Every recipe assets/sounds/<name>.json becomes "Sounds/<name>.wav", the folder the game's sound player reads.
void BuildSounds(BuildContext& context);

} // namespace gridgami::pipeline
