#pragma once

#include "engine/image/PixelRect.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "widgets/core/PanelClipping.h"

#include <array>
#include <optional>

namespace engine {
class Transform;
}

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// Groups the widgets below it (down to the next panel): they draw ordered by the panel's depth first, their
// alpha is multiplied by the panel's (and its parent panels'), and with clipping on they are cut to the panel's
// clip region. Regions are in the panel object's local space: (centre x, centre y, width, height). Owned by its
// scene object; main thread only.
class Panel : public engine::Component {
public:
    int Depth = 0;
    float Alpha = 1.f;
    PanelClipping Clipping = PanelClipping::None;
    engine::Vector4 BaseClipRegion{0.f, 0.f, 300.f, 200.f};
    // Moves the clip region (a scroll view scrolls by moving the panel and offsetting the region back).
    engine::Vector2 ClipOffset;
    // Kept for the layers above; drawn as a hard edge.
    engine::Vector2 ClipSoftness{4.f, 4.f};

    // The nearest enabled panel above this one's object, or null; valid this frame only.
    Panel* ParentPanel() const;
    // Alpha times the parent panels' alphas.
    float FinalAlpha() const;
    bool HasClipping() const { return Clipping != PanelClipping::None; }
    // The base region moved by the clip offset; without clipping, the whole screen in this panel's units.
    engine::Vector4 FinalClipRegion() const;
    // The width and height of the final clip region.
    engine::Vector2 GetViewSize() const { return {FinalClipRegion().z, FinalClipRegion().w}; }
    // Corners of the final clip region (bottom-left, top-left, top-right, bottom-right) in world space.
    std::array<engine::Vector3, 4> WorldCorners() const;
    // The screen rectangle this panel and its clipping parents cut widgets to, for a world-to-screen matrix;
    // nullopt when none of them clips.
    std::optional<engine::PixelRect> ScreenClip(const engine::Matrix4x4& worldToScreen) const;

    // How far (in local units) to move content spanning min..max (local corners) so it lies inside the clip
    // region: an edge that sticks out is pulled in; content larger than the region keeps its top-left edge
    // in view. Zero without clipping.
    engine::Vector3 CalculateConstrainOffset(engine::Vector2 min, engine::Vector2 max) const;
    // Moves `target` (a child of this panel's object) so the widgets below it lie inside the clip region, at
    // once. False when it already did or there is nothing to move.
    bool ConstrainTargetToBounds(engine::Transform& target) const;

    // Rebuilds every widget below this panel at the next frame.
    void Refresh();

    // One above the highest depth of any enabled panel, so a new panel draws above all others.
    static int NextUnusedDepth();

    static void Reflect(engine::TypeBuilder<Panel>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace widgets
