#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"
#include "widgets/input/PointerInfo.h"

#include <map>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace widgets {

// Tells the objects under each finger and the mouse about presses, clicks, drags and hovering (IPointerHandler),
// every frame right after input is read. Each pointer casts a ray from the main camera and takes the nearest
// box collider it hits, so a collider nearer the camera blocks one behind it; of colliders at the same distance
// it takes the one drawn on top (panel depth, widget depth, hierarchy order); inactive objects, disabled
// colliders, colliders on layers outside EventMask or the camera's culling mask, and the parts of colliders that a
// clipping panel over them cuts away (a button scrolled out of its view) take no part. Fingers are
// independent of each other and of the mouse (left button). A release forced by losing the app's focus (every
// pointer is let go then) is never a click. Subscribes to the engine's PollInput after its
// InputSystem and unsubscribes when destroyed; the engine must outlive it. Main thread only.
class UIEventSystem {
public:
    explicit UIEventSystem(engine::Engine& engine);
    ~UIEventSystem();
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

    // Pixels a pointer must move from where it went down before it counts as dragging (and cannot click).
    float TouchDragThreshold = 10.f;
    float MouseDragThreshold = 5.f;
    int EventMask = engine::Physics::AllLayers;

    // The pointer being reported, readable inside a notification; null outside one.
    static const PointerInfo* CurrentTouch();

    // The object under a screen point, or null: what a pointer there would press.
    engine::SceneObject* Raycast(engine::Vector2 screenPoint) const;

    // What the PollInput phase runs; exposed for tools that step input by hand.
    void ProcessFrame();

private:
    void Down(PointerInfo& pointer);
    void Move(PointerInfo& pointer, engine::Vector2 position, float threshold);
    void Up(PointerInfo& pointer, bool canceled);
    void Hover(engine::SceneObject* over);
    template <class Call>
    void Notify(const engine::Ref<engine::SceneObject>& target, std::string_view hook, PointerInfo& pointer, Call call);

    engine::Engine& _engine;
    std::map<int, PointerInfo> _touches;
    PointerInfo _mouse;
    bool _mouseHeld = false;
    engine::Ref<engine::SceneObject> _hovered;
    // Set when the app loses focus: the host lets go of every pointer for the next input phase, whose mouse
    // release must then not click. Touches arrive as canceled anyway.
    bool _focusLost = false;
    engine::ScopedSubscription _focusChanged;
};

} // namespace widgets
