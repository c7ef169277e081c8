/*
 * Runs the Scaler of a page's background and then copies the background's resulting x scale to the
 * strip, doing nothing when the background refers to no transform.
 */
#include "game/Scripts/Pages/PageScaling.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Layout/Scaler.h"
#include "framework/Strip/StripManager.h"

namespace gridgami {

void ScaleToScreen(const engine::TransformRef& background, BrightloomLib::StripManager* strip) {
    engine::Transform* transform = background.Get();
    if (!transform)
        return;
    // The scaler runs before LocalScale is read below, so the strip gets the scale as it stands
    // afterwards.
    if (auto* scaler = transform->GetSceneObject().GetComponent<BrightloomLib::Scaler>())
        scaler->Scale();
    if (strip)
        strip->ScaleCoeffForDrag = transform->LocalScale().x;
}

} // namespace gridgami
