#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace widgets {

// One pointer as the UIEventSystem tracks it. Positions in screen pixels from the bottom left. Plain value.
struct PointerInfo {
    // The mouse's id; fingers use their own ids.
    static constexpr int MouseId = -1;

    int Id = MouseId;
    engine::Vector2 Position;
    // Movement since the last frame.
    engine::Vector2 Delta;
    // Movement since the pointer went down.
    engine::Vector2 TotalDelta;
    // The object it pressed (null once destroyed), and the one under it now.
    engine::Ref<engine::SceneObject> Pressed;
    engine::Ref<engine::SceneObject> Current;
    bool DragStarted = false;

    bool IsMouse() const { return Id == MouseId; }
};

} // namespace widgets
