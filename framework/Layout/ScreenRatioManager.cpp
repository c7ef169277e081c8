/*
 * Slides objects between two local positions according to the screen's width to height ratio.
 * Awake records the starting positions and places the objects, and LateUpdate places them again
 * after a resize.
 */
#include "framework/Layout/ScreenRatioManager.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace BrightloomLib {

// The defaults must be read before the first placement moves the objects. A rule added after this
// keeps whatever DefaultLocalPosition it was given.
void ScreenRatioManager::Awake() {
    for (MoveRule& rule : MoveRules)
        if (const engine::Transform* moved = rule.ObjectToMove.Get())
            rule.DefaultLocalPosition = moved->LocalPosition();
    UpdatePositions();
}

void ScreenRatioManager::UpdatePositions() {
    _screen.Mark();
    const float ratio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const float span = MaxScreenRatio - DefaultScreenRatio;
    // With the default limits 2.05 and 2.165, a ratio of 2.1075 gives t = 0.5, halfway. Limits
    // that are equal or reversed would break the division, so the position then switches at
    // MaxScreenRatio.
    const float t =
        span > 0.f ? std::clamp((ratio - DefaultScreenRatio) / span, 0.f, 1.f) : (ratio >= MaxScreenRatio ? 1.f : 0.f);
    for (const MoveRule& rule : MoveRules)
        if (engine::Transform* moved = rule.ObjectToMove.Get())
            moved->SetLocalPosition(rule.DefaultLocalPosition +
                                    (rule.MaxLocalPosition - rule.DefaultLocalPosition) * t);
}

void ScreenRatioManager::LateUpdate() {
    if (_screen.Changed())
        UpdatePositions();
}

void ScreenRatioManager::Reflect(engine::TypeBuilder<ScreenRatioManager>& type) {
    type.Field("DefaultScreenRatio", &ScreenRatioManager::DefaultScreenRatio)
        .Field("MaxScreenRatio", &ScreenRatioManager::MaxScreenRatio)
        .NotReflected("MoveRules")
        .NotReflected("_screen")
        .Method("UpdatePositions", &ScreenRatioManager::UpdatePositions);
}

} // namespace BrightloomLib
