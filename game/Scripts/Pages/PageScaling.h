#pragma once

#include "engine/scene/TransformRef.h"

namespace BrightloomLib {
class StripManager;
}

namespace gridgami {

// Scales a strip page's background now (its Scaler) and gives the strip the scale as its pixels per unit for
// drags. The strip follows later rescales itself when the scene names the scaler as its DragScaleSource.
void ScaleToScreen(const engine::TransformRef& background, BrightloomLib::StripManager* strip);

} // namespace gridgami
