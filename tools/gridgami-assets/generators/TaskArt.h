#pragma once

#include "engine/image/Image.h"
#include "game/Scripts/Pages/Drawing/TaskDesign.h"
#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// The board's paper: the sheet's background texture and the ground of every task picture.
inline constexpr const char* SheetBackgroundPath = "Graphics/Textures/Board/sheet_background";

// From the 50 designs: the task textures, one task-button atlas per theme, the theme card pictures and the
// sheet background. Throws PipelineError naming the design file and position of the first malformed design.
void BuildTaskArt(BuildContext& context);

// The design on the board's paper, one 71-pixel cell per grid cell, drawn with the sheet's own sprites.
engine::Image RenderTaskPicture(const BuildContext& context, const TaskDesign& design);

} // namespace gridgami::pipeline
