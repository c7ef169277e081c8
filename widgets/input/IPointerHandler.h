#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace widgets {

// What a component implements to hear about the pointers over its object's collider; the UIEventSystem calls
// these in the PollInput phase, right after input is read, with UIEventSystem::CurrentTouch() describing the
// pointer. Only active, enabled components are called. Every method does nothing by default.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    // A pointer went down on the object (true) or the pointer that pressed it went up (false), wherever it is.
    virtual void OnPress(bool /*pressed*/) {}
    // The pointer that pressed the object went up over it without having been dragged beyond the threshold.
    virtual void OnClick() {}
    // The pressing pointer moved beyond the drag threshold; from then on OnDrag reports each move.
    virtual void OnDragStart() {}
    // Movement of the pressing pointer in screen pixels since the last frame.
    virtual void OnDrag(engine::Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // A dragging pointer left this object (dragged: what it pressed).
    virtual void OnDragOut(engine::SceneObject* /*dragged*/) {}
    // A dragging pointer came over this object.
    virtual void OnDragOver(engine::SceneObject* /*dragged*/) {}
    // The mouse (not a finger) came over the object (true) or left it (false). While the button is held the
    // hovered object stays as it was; it is looked at again after the release.
    virtual void OnHover(bool /*over*/) {}
};

} // namespace widgets
