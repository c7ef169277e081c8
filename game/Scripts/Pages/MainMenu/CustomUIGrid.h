#pragma once

#include "widgets/layout/GridLayout.h"

namespace gridgami {

// The menus' grid: the toolkit's grid layout under the name the menus' scenes give it, with its fields and
// layout unchanged.
class CustomUIGrid : public widgets::GridLayout {};

} // namespace gridgami
