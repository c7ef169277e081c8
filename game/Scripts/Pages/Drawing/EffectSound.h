#pragma once

namespace gridgami {

// The sheet's effects, played through the game's sound player while the other sounds go on; nothing while the
// game has no sound player. Kept apart from the sheet because the player's header and the reflection builder's
// cannot share a translation unit (both declare an engine::AssetRef). Main thread only.
void PlayPlaceShapeSound();
void PlayEraseSound();

} // namespace gridgami
