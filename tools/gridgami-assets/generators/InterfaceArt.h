#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// Buttons, frames, popups, stars, the hint hand, backgrounds and the other interface art listed in
// assets/art/ui/interface.json (format in docs/assets.md). Throws PipelineError naming the entry that is wrong.
void BuildInterfaceArt(BuildContext& context);

} // namespace gridgami::pipeline
