#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace widgets {

// One pointer as the CanvasEventSystem reports it to canvas handlers. Positions in screen pixels from the
// bottom left. Plain value, valid during the call.
struct PointerEventData {
    // The mouse's id; fingers use their own ids.
    static constexpr int MouseId = -1;

    int PointerId = MouseId;
    engine::Vector2 Position;
    engine::Vector2 PressPosition;
    // The canvas graphic's object under the pointer now, and the one it went down on.
    engine::Ref<engine::SceneObject> PointerEnter;
    engine::Ref<engine::SceneObject> PointerPress;
};

} // namespace widgets
