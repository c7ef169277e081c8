#include "widgets/input/UIEventSystem.h"

#include "engine/application/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"
#include "widgets/input/IPointerHandler.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace widgets {
namespace {

const PointerInfo* TheCurrentTouch = nullptr;

// Restores the previous current pointer even when a handler throws through a nested notification.
class CurrentTouchScope {
public:
    explicit CurrentTouchScope(const PointerInfo& pointer) : _previous(TheCurrentTouch) { TheCurrentTouch = &pointer; }
    ~CurrentTouchScope() { TheCurrentTouch = _previous; }
    CurrentTouchScope(const CurrentTouchScope&) = delete;
    CurrentTouchScope& operator=(const CurrentTouchScope&) = delete;

private:
    const PointerInfo* _previous;
};

// Hits closer together than this are at the same distance; a collider a pixel thick is ten times deeper.
constexpr float SameDistance = 1e-4f;

// Where an object stands in the depth-first walk of its scene: its root's index, then each sibling index.
std::vector<std::size_t> HierarchyPosition(const engine::SceneObject& object) {
    std::vector<std::size_t> position;
    const engine::SceneObject* at = &object;
    for (; at->Parent(); at = at->Parent())
        position.push_back(at->SiblingIndex());
    if (const engine::Scene* scene = at->GetScene())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (&scene->Root(i) == at)
                position.push_back(i);
    std::ranges::reverse(position);
    return position;
}

// What is drawn later compares greater: panel depth, widget depth, then hierarchy order, as the renderer sorts.
auto DrawOrder(const engine::SceneObject& object) {
    const Widget* widget = object.GetComponent<Widget>();
    const Panel* panel = widget ? widget->FindPanel() : object.GetComponentInParent<Panel>();
    return std::make_tuple(panel ? panel->Depth : 0, widget ? widget->Depth : 0, HierarchyPosition(object));
}

// Whether a clipping panel over the object (its own, or any panel above that one) cuts `point` away: what is not
// drawn there cannot be pressed there either. Regions are in each panel's local units.
bool ClippedAway(const engine::SceneObject& object, const engine::Vector3& point) {
    const Widget* widget = object.GetComponent<Widget>();
    for (const Panel* panel = widget ? widget->FindPanel() : object.GetComponentInParent<Panel>(); panel;
         panel = panel->ParentPanel()) {
        if (!panel->HasClipping())
            continue;
        const engine::Vector3 local = panel->GetTransform().InverseTransformPoint(point);
        const engine::Vector4 region = panel->FinalClipRegion();
        if (std::abs(local.x - region.x) > region.z * 0.5f || std::abs(local.y - region.y) > region.w * 0.5f)
            return true;
    }
    return false;
}

} // namespace

UIEventSystem::UIEventSystem(engine::Engine& engine) : _engine(engine) {
    // The input system subscribes when first asked for; asking first puts this system after it in PollInput.
    engine::InputSystem::Current();
    _engine.PollInput.Add(this, &UIEventSystem::ProcessFrame);
    _focusChanged = engine::Application::FocusChanged().AddScoped([this](bool hasFocus) {
        if (!hasFocus)
            _focusLost = true;
    });
}

UIEventSystem::~UIEventSystem() {
    _engine.PollInput.Remove(this, &UIEventSystem::ProcessFrame);
}

const PointerInfo* UIEventSystem::CurrentTouch() {
    return TheCurrentTouch;
}

engine::SceneObject* UIEventSystem::Raycast(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.f});
    const int mask = EventMask & static_cast<int>(camera->CullingMask);
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(ray, camera->FarClipPlane - camera->NearClipPlane, mask);
    // Colliders at the same distance (flat widgets side by side in depth) go to the one drawn on top, so a popup
    // over a page takes the pointer whichever collider was enabled first. A collider clipped away at the point
    // lets the ray through to what lies behind it.
    engine::SceneObject* best = nullptr;
    float nearest = 0.f;
    for (const engine::RaycastHit& hit : hits) {
        if (best && hit.Distance > nearest + SameDistance)
            break;
        engine::BoxCollider* collider = hit.Collider.Get();
        if (!collider)
            continue;
        engine::SceneObject& object = collider->GetSceneObject();
        if (ClippedAway(object, hit.Point))
            continue;
        if (!best) {
            best = &object;
            nearest = hit.Distance;
        } else if (DrawOrder(object) > DrawOrder(*best)) {
            best = &object;
        }
    }
    return best;
}

template <class Call>
void UIEventSystem::Notify(const engine::Ref<engine::SceneObject>& target, std::string_view hook, PointerInfo& pointer,
                           Call call) {
    engine::SceneObject* object = target.Get();
    if (!object)
        return;
    const CurrentTouchScope scope(pointer);
    engine::SendToComponents<IPointerHandler>(*object, hook, call);
}

void UIEventSystem::ProcessFrame() {
    std::set<int> seen;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        seen.insert(touch.FingerId);
        auto found = _touches.find(touch.FingerId);
        if (touch.Phase == engine::TouchPhase::Began || found == _touches.end()) {
            if (found != _touches.end())
                Up(found->second, true);
            PointerInfo pointer;
            pointer.Id = touch.FingerId;
            pointer.Position = touch.Position;
            found = _touches.insert_or_assign(touch.FingerId, pointer).first;
            Down(found->second);
            if (touch.Phase == engine::TouchPhase::Began)
                continue;
        }
        Move(found->second, touch.Position, TouchDragThreshold);
        if (touch.Phase == engine::TouchPhase::Ended || touch.Phase == engine::TouchPhase::Canceled) {
            Up(found->second, touch.Phase == engine::TouchPhase::Canceled);
            _touches.erase(touch.FingerId);
        }
    }
    // A finger that vanished without an end (its input was reset) is let go without a click.
    for (auto it = _touches.begin(); it != _touches.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        Up(it->second, true);
        it = _touches.erase(it);
    }

    const engine::Vector3 mouse = engine::Input::MousePosition();
    const engine::Vector2 position{mouse.x, mouse.y};
    if (engine::Input::GetMouseButtonDown(0) && !_mouseHeld) {
        _mouse = PointerInfo{};
        _mouse.Position = position;
        _mouseHeld = true;
        Down(_mouse);
    } else if (_mouseHeld) {
        Move(_mouse, position, MouseDragThreshold);
    } else {
        _mouse.Delta = position - _mouse.Position;
        _mouse.Position = position;
    }
    if (_mouseHeld && !engine::Input::GetMouseButton(0)) {
        Up(_mouse, _focusLost);
        _mouseHeld = false;
    }
    _focusLost = false;
    if (!_mouseHeld)
        Hover(Raycast(position));
}

void UIEventSystem::Down(PointerInfo& pointer) {
    pointer.Delta = {};
    pointer.TotalDelta = {};
    pointer.DragStarted = false;
    pointer.Current = Raycast(pointer.Position);
    pointer.Pressed = pointer.Current;
    Notify(pointer.Pressed, "OnPress", pointer, [](IPointerHandler& h) { h.OnPress(true); });
}

void UIEventSystem::Move(PointerInfo& pointer, engine::Vector2 position, float threshold) {
    pointer.Delta = position - pointer.Position;
    pointer.Position = position;
    pointer.TotalDelta = pointer.TotalDelta + pointer.Delta;
    const engine::Ref<engine::SceneObject> previous = pointer.Current;
    pointer.Current = Raycast(position);
    if (!pointer.DragStarted && pointer.TotalDelta.Magnitude() > threshold) {
        pointer.DragStarted = true;
        Notify(pointer.Pressed, "OnDragStart", pointer, [](IPointerHandler& h) { h.OnDragStart(); });
    }
    if (!pointer.DragStarted)
        return;
    if (pointer.Delta != engine::Vector2{})
        Notify(pointer.Pressed, "OnDrag", pointer, [&](IPointerHandler& h) { h.OnDrag(pointer.Delta); });
    if (previous.Get() != pointer.Current.Get()) {
        engine::SceneObject* dragged = pointer.Pressed.Get();
        Notify(previous, "OnDragOut", pointer, [&](IPointerHandler& h) { h.OnDragOut(dragged); });
        Notify(pointer.Current, "OnDragOver", pointer, [&](IPointerHandler& h) { h.OnDragOver(dragged); });
    }
}

void UIEventSystem::Up(PointerInfo& pointer, bool canceled) {
    if (pointer.DragStarted)
        Notify(pointer.Pressed, "OnDragEnd", pointer, [](IPointerHandler& h) { h.OnDragEnd(); });
    Notify(pointer.Pressed, "OnPress", pointer, [](IPointerHandler& h) { h.OnPress(false); });
    if (!canceled && !pointer.DragStarted && pointer.Pressed.Get() && pointer.Pressed.Get() == pointer.Current.Get())
        Notify(pointer.Pressed, "OnClick", pointer, [](IPointerHandler& h) { h.OnClick(); });
    pointer.Pressed = nullptr;
}

void UIEventSystem::Hover(engine::SceneObject* over) {
    if (_hovered.Get() == over)
        return;
    const engine::Ref<engine::SceneObject> previous = _hovered;
    _hovered = over;
    Notify(previous, "OnHover", _mouse, [](IPointerHandler& h) { h.OnHover(false); });
    Notify(_hovered, "OnHover", _mouse, [](IPointerHandler& h) { h.OnHover(true); });
}

} // namespace widgets
