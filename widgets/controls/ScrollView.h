#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/Component.h"
#include "widgets/layout/WidgetContainer.h"

#include <optional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class Panel;
class Slider;

// Scrolls the content of a clipping Panel on the same object: the object (and with it every child) moves while
// the panel's ClipOffset moves back, so the clip region stays where it is on screen. Dragged through
// DragScrollView components on the content; after a release the content glides on, then springs back inside
// the clip region when RestrictWithinPanel is set. The mouse wheel scrolls it while the mouse is over the
// region. Optional scroll bars are Sliders whose value is the scroll position (0 at the left and top).
// Owned by its scene object; main thread only.
class ScrollView : public engine::Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Movement Direction = Movement::Vertical;
    bool RestrictWithinPanel = true;
    // Content that fits inside the region does not move.
    bool DisableDragIfFits = false;
    // Where ResetPosition puts the content: 0 its left / top edge at the region's, 1 its right / bottom edge.
    engine::Vector2 RelativePositionOnReset;
    // How fast a release springs back inside (the gap falls to 1/e in 1/SpringStrength seconds).
    float SpringStrength = 13.f;
    // Content units per wheel step.
    float ScrollWheelFactor = 40.f;
    engine::Ref<Slider> HorizontalScrollBar;
    engine::Ref<Slider> VerticalScrollBar;

    // The panel on this object; null when it has none. Valid this frame only.
    Panel* GetPanel() const;
    // The size of the panel's clip region (the view), in the panel's units.
    engine::Vector2 GetViewSize() const;
    // The content's bounds in the panel's local space; nullopt without widgets.
    std::optional<WidgetBounds> Bounds() const;
    bool ShouldMove() const;
    bool IsDragging() const { return _dragging; }

    // Moves the content by `relative` (panel units) at once, keeping the clip region in place on screen.
    void MoveRelative(engine::Vector3 relative);
    // Likewise by a world-space offset.
    void MoveAbsolute(engine::Vector3 absolute);
    // Puts the content at RelativePositionOnReset, stops any glide or spring, and updates the scroll bars.
    void ResetPosition();
    // Scrolls to a position 0..1 on each axis (see the scroll bars) at once.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Sets the scroll bars from the content's position now, without them scrolling back.
    void UpdateScrollbars();
    // Brings content outside the region back inside, at once or with the spring. False when it was inside.
    bool RestrictWithinBounds(bool instant);

    // What DragScrollView forwards: a pointer went down (true) or up on the content, and moved (screen pixels).
    void Press(bool pressed);
    void Drag(engine::Vector2 screenDelta);

    static void Reflect(engine::TypeBuilder<ScrollView>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Vector3 ScreenDeltaToLocal(engine::Vector2 screenDelta) const;
    engine::Vector3 AlongMovement(engine::Vector3 offset) const;
    engine::Vector3 ConstrainOffset() const;
    bool MouseOverRegion() const;
    void OnScrollBarChanged(float value);
    void ScrollWheel();
    void Glide();

    bool _dragging = false;
    bool _springing = false;
    bool _updatingScrollbars = false;
    engine::Vector3 _velocity;
    // What the spring still has to move, in panel units.
    engine::Vector3 _springRemaining;
    engine::ScopedSubscription _horizontalChanged;
    engine::ScopedSubscription _verticalChanged;
    engine::TickRequest _ticking;
};

} // namespace widgets
