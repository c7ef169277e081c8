#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// The sheet atlas (every placed shape in every colour) and the picker atlas (shape buttons, their highlight
// pair, colour buttons and the colour selection ring).
inline constexpr const char* SheetAtlasPath = "Graphics/Atlases/Sheet/Sheet";
inline constexpr const char* PickerAtlasPath = "Graphics/Atlases/Pickers/Pickers";

void BuildSheetAtlas(BuildContext& context);
void BuildPickerAtlas(BuildContext& context);

} // namespace gridgami::pipeline
