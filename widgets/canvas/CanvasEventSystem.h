#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "widgets/canvas/PointerEventData.h"

#include <map>

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

// Sends the canvas UI's pointer events (down, up, click, enter, exit; CanvasPointerHandlers.h) for every
// finger and the mouse's left button, each Update. A pointer hits the topmost raycast-target graphic under it
// among the enabled canvases, in draw order (panel depth, widget depth, hierarchy order). Only the current
// event system sends: the first one enabled, until it is disabled. Owned by its scene object; main thread only.
class CanvasEventSystem : public engine::Component {
public:
    // The event system that sends, or null when none is enabled.
    static CanvasEventSystem* Current();

    // The raycast-target graphic's object under a screen point, or null.
    static engine::SceneObject* Raycast(engine::Vector2 screenPoint);

    static void Reflect(engine::TypeBuilder<CanvasEventSystem>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Down(PointerEventData& pointer);
    void Up(PointerEventData& pointer, bool canceled);
    void MoveTo(PointerEventData& pointer, engine::SceneObject* over);
    void Release(PointerEventData& pointer);

    std::map<int, PointerEventData> _touches;
    PointerEventData _mouse;
    bool _mouseHeld = false;
};

} // namespace widgets
