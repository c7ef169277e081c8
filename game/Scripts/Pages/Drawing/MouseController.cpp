#include "game/Scripts/Pages/Drawing/MouseController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "widgets/core/Panel.h"

#include <algorithm>
#include <cmath>

namespace gridgami {
namespace {

using BrightloomLib::Pointer;
using BrightloomLib::PointerActionEnum;

constexpr float RayLength = 1000.f;

engine::Vector3 ScreenToWorld(engine::Vector3 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

engine::Vector3 WorldToScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

float PointerDistance(const Pointer& a, const Pointer& b) {
    return engine::Vector2::Distance({a.Position().x, a.Position().y}, {b.Position().x, b.Position().y});
}

bool Either(const Pointer& a, const Pointer& b, PointerActionEnum action) {
    return a.Action() == action || b.Action() == action;
}

} // namespace

void MouseController::Reflect(engine::TypeBuilder<MouseController>& type) {
    type.Field("Background", &MouseController::Background)
        .Field("BoardAnchorTop", &MouseController::BoardAnchorTop)
        .Field("BoardAnchorBottom", &MouseController::BoardAnchorBottom)
        .Field("BoardCenter", &MouseController::BoardCenter)
        .Field("MainBackground", &MouseController::MainBackground)
        .Field("ScreenShotArea", &MouseController::ScreenShotArea)
        .Field("DrawingSheet", &MouseController::DrawingSheet)
        .Field("Dragging", &MouseController::Dragging)
        .Field("RestrictToDraw", &MouseController::RestrictToDraw)
        .NotReflected("OnDrawAction")
        .Lookup("_zooming", &MouseController::_zooming)
        .Lookup("_zoomSended", &MouseController::_zoomSended)
        .Lookup("_dragDistanceBegin", &MouseController::_dragDistanceBegin)
        .Lookup("_dragDistanceEnd", &MouseController::_dragDistanceEnd)
        .Lookup("_startBackgroundTopRight", &MouseController::_startBackgroundTopRight)
        .Lookup("_startBackgroundTopRightScreen", &MouseController::_startBackgroundTopRightScreen)
        .Lookup("_startBackgroundBottomLeft", &MouseController::_startBackgroundBottomLeft)
        .Lookup("_startBackgroundBottomLeftScreen", &MouseController::_startBackgroundBottomLeftScreen)
        .Lookup("_startPosition", &MouseController::_startPosition)
        .Lookup("_immunityTouchesId", &MouseController::_immunityTouchesId)
        .Lookup("_zoomDistanceBegin", &MouseController::_zoomDistanceBegin)
        .Lookup("_zoomDistanceEnd", &MouseController::_zoomDistanceEnd)
        .Lookup("_backgroundWorldWidth", &MouseController::_backgroundWorldWidth)
        .Lookup("_backgroundWorldHeight", &MouseController::_backgroundWorldHeight);
}

void MouseController::OnEnable() {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    BrightloomLib::PointerManipulationReporter* reporter = sheet ? sheet->TouchReporter.Get() : nullptr;
    if (!reporter) {
        engine::Log::Error("The board '" + GetSceneObject().Path() +
                           "' has no sheet with a touch reporter; it does not draw.");
        return;
    }
    reporter->Manipulated.Add(this, &MouseController::TouchReporterManipulated);
}

void MouseController::OnDisable() {
    gridgami::DrawingSheet* sheet = DrawingSheet.Get();
    if (BrightloomLib::PointerManipulationReporter* reporter = sheet ? sheet->TouchReporter.Get() : nullptr)
        reporter->Manipulated.Remove(this, &MouseController::TouchReporterManipulated);
}

void MouseController::TouchReporterManipulated(engine::Object*, std::vector<Pointer>& pointers) {
    // Read before the area filter, which drops a release beside the board. The empty report that follows does
    // not count: a lock's Dragging must outlast the touch that was ignored while it held.
    const bool allLifted = !pointers.empty() && std::ranges::all_of(pointers, [](const Pointer& pointer) {
        return pointer.Action() == PointerActionEnum::Up;
    });
    FilterPointers(pointers);
    if (RestrictToDraw)
        return;
    OnDrawAction.Raise();
    if (pointers.size() == 2) {
        HandleTwoPointers(pointers[0], pointers[1]);
    } else if (pointers.empty()) {
        // Both fingers of a pinch may lift in one frame, leaving no one-pointer report to end it; a pinch that
        // went on would start the next one from this one's last distance and jump.
        _zooming = false;
    } else if (pointers.size() == 1) {
        const Pointer& p0 = pointers[0];
        _zooming = false;
        if (p0.Action() == PointerActionEnum::Up)
            Release(p0);
        else if (p0.Action() == PointerActionEnum::Down)
            Press(p0);
        if (p0.Action() == PointerActionEnum::Move)
            Move(p0);
    }
    // A touch let go off the start rectangle never reaches Release; its Dragging would swallow the next tap.
    if (allLifted)
        Dragging = false;
}

void MouseController::FilterPointers(std::vector<Pointer>& pointers) const {
    // The start rectangle, not the zoomed board: a touch beginning beside the board never reaches it, while a
    // finger of the current pinch may wander off it.
    std::erase_if(pointers, [this](const Pointer& pointer) {
        const engine::Vector3 world = ScreenToWorld(pointer.Position());
        const bool inside = world.x <= _startBackgroundTopRight.x && world.y <= _startBackgroundTopRight.y &&
                            world.x >= _startBackgroundBottomLeft.x && world.y >= _startBackgroundBottomLeft.y;
        return !inside && std::find(_immunityTouchesId.begin(), _immunityTouchesId.end(), pointer.Id()) ==
                              _immunityTouchesId.end();
    });
}

void MouseController::HandleTwoPointers(const Pointer& p0, const Pointer& p1) {
    Dragging = true;
    if (!_zooming) {
        _zoomDistanceBegin = PointerDistance(p0, p1);
        _immunityTouchesId = {p0.Id(), p1.Id()};
        _zooming = true;
    }
    if (Either(p0, p1, PointerActionEnum::Move))
        PinchStep(p0, p1);
    if (Either(p0, p1, PointerActionEnum::Up)) {
        // The pinch itself ends at the next one-pointer report, so the finger left behind never draws.
        _zoomSended = false;
        Dragging = true;
        _zoomDistanceBegin = _zoomDistanceEnd;
        _immunityTouchesId.clear();
        // The finger that stays pans from where it is now: the offset of its own press, if it had one, was taken
        // before the pinch moved and scaled the board.
        if (p0.Action() != PointerActionEnum::Up)
            Press(p0);
        else if (p1.Action() != PointerActionEnum::Up)
            Press(p1);
    }
}

void MouseController::PinchStep(const Pointer& p0, const Pointer& p1) {
    const float d = PointerDistance(p0, p1);
    const float b = _zoomDistanceBegin;
    _zoomDistanceEnd = d;
    if (std::abs(b - d) > ZoomSensitiveDelta) {
        _zoomSended = true;
        SetSheetScale({b - d, b - d, 0});
    }
    _zoomDistanceBegin = _zoomDistanceEnd;
}

void MouseController::Press(const Pointer& p0) {
    engine::Transform& board = GetTransform();
    const float z = board.Position().z;
    _dragDistanceBegin = {p0.Position().x, p0.Position().y, z};
    _dragDistanceEnd = board.Position() - ScreenToWorld({p0.Position().x, p0.Position().y, z});
}

void MouseController::Move(const Pointer& p0) {
    if (engine::Vector3::Distance(_dragDistanceBegin, {p0.Position().x, p0.Position().y, 0}) > DrawingSensity)
        Dragging = true;
    engine::Transform& board = GetTransform();
    engine::Transform* center = BoardCenter.Get();
    if (board.LocalScale() == engine::Vector3::One() || !center)
        return;
    const engine::Vector3 target = ScreenToWorld({p0.Position().x, p0.Position().y, 0}) + _dragDistanceEnd;
    if (center->Position() == target)
        return;
    center->SetPosition(target);
    // The board follows the proxy on each axis that stays in bounds; on the other the check has snapped it.
    if (CheckBoundsX())
        board.SetPosition({center->Position().x, board.Position().y, 0});
    if (CheckBoundsY())
        board.SetPosition({board.Position().x, center->Position().y, 0});
}

void MouseController::Release(const Pointer& p0) {
    CheckBoundsX();
    CheckBoundsY();
    if (Dragging)
        Dragging = false;
    else
        DrawAt(p0.Position());
    _zooming = false;
    _zoomDistanceBegin = _zoomDistanceEnd;
    engine::Transform& board = GetTransform();
    if (engine::Transform* center = BoardCenter.Get()) {
        center->SetPosition(board.Position());
        center->SetLocalScale(board.LocalScale());
    }
    if (DrawingSheet) {
        DrawingSheet->ActiveCellIndexH = -1;
        DrawingSheet->ActiveCellIndexV = -1;
    }
}

void MouseController::DrawAt(engine::Vector3 screen) {
    const engine::Ray ray(ScreenToWorld({screen.x, screen.y, -1}), engine::Vector3::Forward());
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, RayLength);
    // A control lying over the board is hit first and so keeps the tap to itself.
    if (hit && ScreenShotArea && hit->Collider == ScreenShotArea && DrawingSheet)
        DrawingSheet->ProceedMousePosition(screen);
}

void MouseController::TapAt(engine::Vector3 screen) {
    if (RestrictToDraw)
        return;
    OnDrawAction.Raise();
    DrawAt(screen);
    if (DrawingSheet) {
        DrawingSheet->ActiveCellIndexH = -1;
        DrawingSheet->ActiveCellIndexV = -1;
    }
}

void MouseController::ZoomAt(float scale, engine::Vector3 focus) {
    engine::Transform& board = GetTransform();
    const float from = board.LocalScale().x;
    const float to = engine::Mathf::Clamp(scale, 1.f, 2.f);
    // The bound checks read the proxy's scale, so it changes first, as in a pinch.
    if (engine::Transform* center = BoardCenter.Get())
        center->SetLocalScale({to, to, 1});
    const engine::Vector3 position = board.Position();
    board.SetLocalScale({to, to, 1});
    MoveBoardTo(focus + (position - focus) * (to / from));
}

void MouseController::Reveal(engine::Vector3 bottomLeft, engine::Vector3 topRight) {
    // A cell on the edge of the board at its start lies on the start edge, give or take rounding.
    constexpr float Tolerance = 1e-4f;
    engine::Vector3 shift;
    if (topRight.x > _startBackgroundTopRight.x + Tolerance)
        shift.x = _startBackgroundTopRight.x - topRight.x;
    else if (bottomLeft.x < _startBackgroundBottomLeft.x - Tolerance)
        shift.x = _startBackgroundBottomLeft.x - bottomLeft.x;
    if (topRight.y > _startBackgroundTopRight.y + Tolerance)
        shift.y = _startBackgroundTopRight.y - topRight.y;
    else if (bottomLeft.y < _startBackgroundBottomLeft.y - Tolerance)
        shift.y = _startBackgroundBottomLeft.y - bottomLeft.y;
    if (shift != engine::Vector3::Zero())
        MoveBoardTo(GetTransform().Position() + shift);
}

// Moves the board and snaps it back where an edge came inside; the proxy follows, as at the end of a touch.
void MouseController::MoveBoardTo(engine::Vector3 position) {
    engine::Transform& board = GetTransform();
    board.SetPosition({position.x, position.y, 0});
    CheckBoundsX();
    CheckBoundsY();
    if (engine::Transform* center = BoardCenter.Get()) {
        center->SetPosition(board.Position());
        center->SetLocalScale(board.LocalScale());
    }
}

void MouseController::SetSheetScale(engine::Vector3 v) {
    engine::Transform& board = GetTransform();
    engine::Transform* center = BoardCenter.Get();
    const engine::Vector3 s = board.LocalScale();
    const engine::Vector3 n{engine::Mathf::Clamp(s.x - v.x / ZoomingScaleSpeedMagic, 1.f, 2.f),
                            engine::Mathf::Clamp(s.y - v.y / ZoomingScaleSpeedMagic, 1.f, 2.f), 1.f};
    if (center)
        center->SetLocalScale(n);
    // Zooming out while an edge is inside also draws the board back toward its start.
    if (!CheckBoundsX() || !CheckBoundsY()) {
        const float t = std::abs(v.x / ZoomingCentricitySpeedMagic / static_cast<float>(engine::Screen::Height()));
        board.SetPosition(engine::Vector3::Lerp(board.Position(), _startPosition, t));
    }
    board.SetLocalScale(n);
    CheckBoundsX();
    CheckBoundsY();
    if (center)
        center->SetLocalScale(board.LocalScale());
}

bool MouseController::CheckBoundsX() {
    const engine::Transform* top = BoardAnchorTop.Get();
    const engine::Transform* bottom = BoardAnchorBottom.Get();
    const engine::Transform* center = BoardCenter.Get();
    if (!top || !bottom || !center)
        return true;
    const float scale = center->LocalScale().x;
    float sx = 0;
    // The right edge first: when both edges are inside, only it is corrected in this call.
    if (_startBackgroundTopRight.x > top->Position().x)
        sx = _startBackgroundTopRightScreen.x - _backgroundWorldWidth * scale;
    else if (bottom->Position().x > _startBackgroundBottomLeft.x)
        sx = _startBackgroundBottomLeftScreen.x + _backgroundWorldWidth * scale;
    else
        return true;
    engine::Transform& board = GetTransform();
    board.SetPosition({ScreenToWorld({sx, 0, 0}).x, board.Position().y, 0});
    return false;
}

bool MouseController::CheckBoundsY() {
    const engine::Transform* top = BoardAnchorTop.Get();
    const engine::Transform* bottom = BoardAnchorBottom.Get();
    const engine::Transform* center = BoardCenter.Get();
    if (!top || !bottom || !center)
        return true;
    const float scale = center->LocalScale().y;
    float sy = 0;
    if (_startBackgroundTopRight.y > top->Position().y)
        sy = _startBackgroundTopRightScreen.y - _backgroundWorldHeight * scale;
    else if (bottom->Position().y > _startBackgroundBottomLeft.y)
        sy = _startBackgroundBottomLeftScreen.y + _backgroundWorldHeight * scale;
    else
        return true;
    engine::Transform& board = GetTransform();
    board.SetPosition({board.Position().x, ScreenToWorld({0, sy, 0}).y, 0});
    return false;
}

void MouseController::InitController() {
    engine::Transform& board = GetTransform();
    if (_startPosition == engine::Vector3::Zero())
        _startPosition = board.Position();
    // This panel moves and scales with the board, so it cannot hold the board in place; its region is what the
    // touch reporter sees, which must follow a pinch's fingers anywhere. The node above clips the drawing.
    if (widgets::Panel* panel = GetSceneObject().GetComponent<widgets::Panel>())
        panel->BaseClipRegion = {0, 0, ClipSizeMagic, ClipSizeMagic};
    Dragging = false;
    const widgets::TextureWidget* background = Background.Get();
    const engine::Transform* mainBackground = MainBackground.Get();
    engine::Transform* top = BoardAnchorTop.Get();
    engine::Transform* bottom = BoardAnchorBottom.Get();
    if (!background || !mainBackground || !top || !bottom) {
        engine::Log::Error("The board '" + GetSceneObject().Path() +
                           "' lacks its background or anchors; it cannot pan or zoom.");
        return;
    }
    const engine::Vector3 backgroundScale = mainBackground->LocalScale();
    _backgroundWorldWidth =
        static_cast<float>(background->Width - DrawingAreaBackgroundOffset) * 0.5f * backgroundScale.x;
    _backgroundWorldHeight =
        static_cast<float>(background->Height - DrawingAreaBackgroundOffset) * 0.5f * backgroundScale.y;
    const engine::Vector3 c = WorldToScreen(board.Position());
    const engine::Vector3 halfExtents{_backgroundWorldWidth, _backgroundWorldHeight, 0};
    top->SetPosition(ScreenToWorld(c + halfExtents));
    bottom->SetPosition(ScreenToWorld(c - halfExtents));
    if (_startBackgroundTopRight == engine::Vector3::Zero()) {
        _startBackgroundTopRight = top->Position();
        _startBackgroundTopRightScreen = WorldToScreen(_startBackgroundTopRight);
    }
    if (_startBackgroundBottomLeft == engine::Vector3::Zero()) {
        _startBackgroundBottomLeft = bottom->Position();
        _startBackgroundBottomLeftScreen = WorldToScreen(_startBackgroundBottomLeft);
    }
    CheckBoundsX();
    CheckBoundsY();
}

void MouseController::ResetSheetPosition() {
    engine::Transform& board = GetTransform();
    engine::Transform* center = BoardCenter.Get();
    if (_startPosition != engine::Vector3::Zero()) {
        board.SetPosition(_startPosition);
        if (center)
            center->SetPosition(_startPosition);
    }
    board.SetLocalScale(engine::Vector3::One());
    if (center)
        center->SetLocalScale(engine::Vector3::One());
    Dragging = true;
}

void MouseController::ForgetStartValues() {
    _startPosition = engine::Vector3::Zero();
    _startBackgroundTopRight = engine::Vector3::Zero();
    _startBackgroundTopRightScreen = engine::Vector3::Zero();
    _startBackgroundBottomLeft = engine::Vector3::Zero();
    _startBackgroundBottomLeftScreen = engine::Vector3::Zero();
}

} // namespace gridgami
