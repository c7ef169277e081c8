#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// One text atlas per strings table assets/strings/<code>.json, at "Graphics/Atlases/texts_<code>/texts_<code>",
// all with the sprite names that assets/strings/styles.json lists. A table that misses a name or adds one is an
// error naming the language and the name, so a language can never fall back to a blank sprite.
void BuildTextAtlases(BuildContext& context);

} // namespace gridgami::pipeline
