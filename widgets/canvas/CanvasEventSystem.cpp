/*
 * Turns the state of touches and the left mouse button into handler calls once per Update. For
 * each pointer, Raycast picks a graphic, MoveTo records it in PointerEnter and sends exit and
 * enter, and Down and Up send the press events. MoveTo has to come before Down and Up because both
 * start from PointerEnter. Pointer state lives from frame to frame in the touch map and the mouse
 * record, while a shared list of enabled systems decides which one acts.
 */
#include "widgets/canvas/CanvasEventSystem.h"

#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "widgets/canvas/Canvas.h"
#include "widgets/canvas/CanvasPointerHandlers.h"
#include "widgets/canvas/ICanvasGraphic.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace widgets {
namespace {

std::vector<engine::Ref<CanvasEventSystem>>& EnabledSystems() {
    static std::vector<engine::Ref<CanvasEventSystem>> systems;
    return systems;
}

// Tests the screen-aligned box around the projected corners, so a rotated widget is hit anywhere
// in its bounding box. The box is half-open: with x from 100 to 200, 100 is inside and 200 is not,
// so two widgets sharing an edge are not both hit on it.
bool Contains(const Widget& widget, const engine::Camera& camera, engine::Vector2 point) {
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const engine::Vector3& corner : widget.WorldCorners()) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(corner);
        x0 = std::min(x0, screen.x);
        y0 = std::min(y0, screen.y);
        x1 = std::max(x1, screen.x);
        y1 = std::max(y1, screen.y);
    }
    return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
}

// The nearest object at or above `from` with an active, enabled component of kind H.
template <class H>
engine::SceneObject* FindHandler(engine::SceneObject* from) {
    for (engine::SceneObject* object = from; object; object = object->Parent())
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            engine::Component& component = object->ComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<H*>(&component))
                return object;
        }
    return nullptr;
}

template <class H, class Call>
void Send(engine::SceneObject* target, std::string_view hook, Call call) {
    if (target)
        engine::SendToComponents<H>(*target, hook, call);
}

} // namespace

CanvasEventSystem* CanvasEventSystem::Current() {
    // The list is in enabling order, so the first entry still alive is the current system.
    for (const engine::Ref<CanvasEventSystem>& ref : EnabledSystems())
        if (CanvasEventSystem* system = ref.Get())
            return system;
    return nullptr;
}

engine::SceneObject* CanvasEventSystem::Raycast(engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return nullptr;
    engine::SceneObject* best = nullptr;
    std::tuple<int, int, int> bestOrder{std::numeric_limits<int>::min(), 0, 0};
    int order = 0;
    for (const engine::Ref<Canvas>& ref : Canvas::Enabled()) {
        const Canvas* canvas = ref.Get();
        if (!canvas)
            continue;
        // The counter grows for every widget, graphic or not, and carries on across canvases. On
        // equal depths the later widget in the hierarchy wins, and so does a later enabled canvas.
        for (Widget* widget : canvas->GetSceneObject().GetComponentsInChildren<Widget>()) {
            ++order;
            const auto* graphic = dynamic_cast<const ICanvasGraphic*>(widget);
            if (!graphic || !graphic->IsRaycastTarget() || !widget->Enabled() ||
                !Contains(*widget, *camera, screenPoint))
                continue;
            const Panel* panel = widget->FindPanel();
            // Tuples compare left to right, so panel depth outranks widget depth: (1, 0, 2) beats
            // (0, 50, 9). A widget without a panel counts as panel depth 0.
            const std::tuple<int, int, int> drawn{panel ? panel->Depth : 0, widget->Depth, order};
            if (!best || drawn > bestOrder) {
                best = &widget->GetSceneObject();
                bestOrder = drawn;
            }
        }
    }
    return best;
}

// PointerEnter holds the graphic's object, not the handler found above it. Exit and enter are
// looked up separately, so sliding from a button's label to its icon changes PointerEnter but
// sends the button nothing.
void CanvasEventSystem::MoveTo(PointerEventData& pointer, engine::SceneObject* over) {
    engine::SceneObject* previous = pointer.PointerEnter.Get();
    if (previous == over)
        return;
    // Stored before anything is sent, so the exit handler already sees the new object in the event
    // data.
    pointer.PointerEnter = over;
    engine::SceneObject* left = FindHandler<IPointerExitHandler>(previous);
    engine::SceneObject* entered = FindHandler<IPointerEnterHandler>(over);
    // Moving within one handler's children is neither leaving nor entering it.
    if (left && left == FindHandler<IPointerExitHandler>(over))
        left = nullptr;
    if (entered && entered == FindHandler<IPointerEnterHandler>(previous))
        entered = nullptr;
    Send<IPointerExitHandler>(left, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
    Send<IPointerEnterHandler>(entered, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
}

void CanvasEventSystem::Down(PointerEventData& pointer) {
    pointer.PressPosition = pointer.Position;
    engine::SceneObject* hit = pointer.PointerEnter.Get();
    engine::SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    // Down and click handlers may sit on different objects, for example the down handler on a
    // child and the click handler on its parent. PointerPress is set before the down is sent, so
    // the handler can read it.
    engine::SceneObject* click = FindHandler<IPointerClickHandler>(hit);
    // What hears the up and may hear the click: the click handler, else the down handler.
    pointer.PointerPress = click ? click : down;
    Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
}

// The up handler is searched for from the pressed object, so it hears the release even after the
// pointer has slid elsewhere. A click also needs the click handler now under the pointer to be the
// pressed object. PointerPress is cleared last, so both handlers can still read it.
void CanvasEventSystem::Up(PointerEventData& pointer, bool canceled) {
    engine::SceneObject* pressed = pointer.PointerPress.Get();
    Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(pressed), "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    engine::SceneObject* click = FindHandler<IPointerClickHandler>(pointer.PointerEnter.Get());
    if (!canceled && pressed && click == pressed)
        Send<IPointerClickHandler>(click, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    pointer.PointerPress = nullptr;
}

// Ends a pointer without a click: a canceled up first, then an exit.
void CanvasEventSystem::Release(PointerEventData& pointer) {
    Up(pointer, true);
    MoveTo(pointer, nullptr);
}

void CanvasEventSystem::Update() {
    if (Current() != this)
        return;
    std::set<int> seen;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        seen.insert(touch.FingerId);
        auto found = _touches.find(touch.FingerId);
        // A finger not in the map is treated as a new press even without a Began phase, as when
        // this system becomes current while the finger is already down. A Began for a known finger
        // means its id was reused, so the old press is released first.
        if (touch.Phase == engine::TouchPhase::Began || found == _touches.end()) {
            if (found != _touches.end())
                Release(found->second);
            PointerEventData pointer;
            pointer.PointerId = touch.FingerId;
            pointer.Position = touch.Position;
            found = _touches.insert_or_assign(touch.FingerId, pointer).first;
            MoveTo(found->second, Raycast(touch.Position));
            Down(found->second);
        }
        PointerEventData& pointer = found->second;
        pointer.Position = touch.Position;
        MoveTo(pointer, Raycast(touch.Position));
        // Up must precede the move to null, because the click test reads PointerEnter. A finger
        // that begins and ends within one report passes through both blocks and can still click.
        if (touch.Phase == engine::TouchPhase::Ended || touch.Phase == engine::TouchPhase::Canceled) {
            Up(pointer, touch.Phase == engine::TouchPhase::Canceled);
            MoveTo(pointer, nullptr);
            _touches.erase(found);
        }
    }
    // Fingers the input no longer reports get no Ended phase here, so they are released without a
    // click.
    for (auto it = _touches.begin(); it != _touches.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        Release(it->second);
        it = _touches.erase(it);
    }

    const engine::Vector3 mouse = engine::Input::MousePosition();
    _mouse.PointerId = PointerEventData::MouseId;
    _mouse.Position = {mouse.x, mouse.y};
    MoveTo(_mouse, Raycast(_mouse.Position));
    // A press and release between two updates runs both blocks in one pass and can still click.
    // The held flag pairs each up with a down sent from here, so a button pressed while another
    // system was current causes no up.
    if (engine::Input::GetMouseButtonDown(0) && !_mouseHeld) {
        _mouseHeld = true;
        Down(_mouse);
    }
    if (_mouseHeld && !engine::Input::GetMouseButton(0)) {
        _mouseHeld = false;
        Up(_mouse, false);
    }
}

void CanvasEventSystem::OnEnable() {
    EnabledSystems().emplace_back(this);
}

// Pointers held or hovering when the system goes away are let go without a click.
void CanvasEventSystem::OnDisable() {
    // Runs while this system is still listed; only the removal at the end lets the next enabled
    // system become current.
    for (auto& [id, pointer] : _touches)
        Release(pointer);
    _touches.clear();
    if (_mouseHeld)
        Up(_mouse, true);
    _mouseHeld = false;
    MoveTo(_mouse, nullptr);
    std::erase_if(EnabledSystems(),
                  [this](const engine::Ref<CanvasEventSystem>& ref) { return ref.Get() == this || !ref; });
}

void CanvasEventSystem::Reflect(engine::TypeBuilder<CanvasEventSystem>& type) {
    type.NotReflected("_touches").NotReflected("_mouse").NotReflected("_mouseHeld");
}

} // namespace widgets
