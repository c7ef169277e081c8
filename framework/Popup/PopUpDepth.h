#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/Popup/PopUpBase.h"

#include <span>

namespace BrightloomLib {

// The lowest panel depth above every enabled panel and above every panel of `popups`, active or not: a popup
// hides part of itself for its first frame, and the next one must still draw above that part.
int NextFreePopUpDepth(std::span<const engine::Ref<PopUpBase>> popups);

// Moves the panels of `popup` (active or not) up or down together so the lowest lands on `depth`, keeping their
// order among themselves.
void MovePopUpPanelsTo(engine::SceneObject& popup, int depth);

} // namespace BrightloomLib
