/*
 * Computes a widget's size, position and collider from design-time numbers. Awake caches the
 * widget, and Redraw then does the whole job: it picks one scale coefficient, scales size and
 * margin by it, measures the parent area, writes the position and the whole-number size, and hands
 * the scaled margin to ExtendCollider. That last step reads the widget's size back, so it must
 * come after the size is written. Without a cached widget Redraw changes nothing.
 */
#include "framework/Layout/UICornerLayout.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/Layout/Stretch.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"

#include <algorithm>

namespace BrightloomLib {
namespace {

bool IsLeft(Position position) {
    return position == Position::LeftTop || position == Position::LeftBottom || position == Position::LeftMiddle;
}

// -1 towards the bottom, +1 towards the top, 0 for the middle of a side.
float VerticalSide(Position position) {
    switch (position) {
    case Position::LeftTop:
    case Position::RightTop:
        return 1.f;
    case Position::LeftBottom:
    case Position::RightBottom:
        return -1.f;
    case Position::LeftMiddle:
    case Position::RightMiddle:
        break;
    }
    return 0.f;
}

} // namespace

void UICornerLayout::Awake() {
    _widget = GetSceneObject().GetComponent<widgets::Widget>();
    // The only report of a missing widget: Redraw just returns, without a log line, each time it
    // runs.
    if (!_widget)
        engine::Log::Error("UICornerLayout: I can not find widget");
}

float UICornerLayout::FindScaleCoefficient() const {
    const engine::Vector2 screen = Stretch::ScreenSize();
    // Against the default 648 x 388, a 1296 x 582 screen gives 2 by width and 1.5 by height, so
    // the minimum mode picks 1.5 and the maximum mode 2.
    const float byWidth = screen.x / StandardScreenSizes.x;
    const float byHeight = screen.y / StandardScreenSizes.y;
    switch (ScaleMode) {
    case BrightloomLib::ScaleMode::ScreenWidth:
        return byWidth;
    case BrightloomLib::ScaleMode::ScreenHeight:
        return byHeight;
    case BrightloomLib::ScaleMode::MaxOfWidthAndHeight:
        return std::max(byWidth, byHeight);
    case BrightloomLib::ScaleMode::BasedOnOtherWidgetKeepingRatio:
        // Follows the other widget's current width, not the screen's. Without a BaseWidget the
        // coefficient is 0, which shrinks both size and margin to nothing.
        return BaseWidget ? static_cast<float>(BaseWidget->Width) / StandardScreenSizes.x : 0.f;
    case BrightloomLib::ScaleMode::MinOfWidthAndHeight:
        break;
    }
    return std::min(byWidth, byHeight);
}

engine::Vector2 UICornerLayout::ParentSize() const {
    if (const widgets::Widget* parent = ParentWidget.Get())
        return {static_cast<float>(parent->Width), static_cast<float>(parent->Height)};
    if (const widgets::Panel* panel = ParentPanel.Get())
        return panel->GetViewSize();
    return Stretch::ScreenSize();
}

void UICornerLayout::Redraw() {
    widgets::Widget* widget = _widget.Get();
    if (!widget)
        return;
    _scaleCoeff = FindScaleCoefficient();
    const engine::Vector2 size = DefaultSize * _scaleCoeff;
    const engine::Vector2 margin = DefaultMarginSize * _scaleCoeff;
    // Distance from the corner to the widget's centre: size 46 and margin 10 at coefficient 1.5
    // give 15 + 34.5 = 49.5.
    const engine::Vector2 fromCorner = margin + size * 0.5f;
    const engine::Vector2 parent = ParentSize();

    const float x = IsLeft(PositionLayout) ? fromCorner.x : parent.x - fromCorner.x;
    const float side = VerticalSide(PositionLayout);
    // Measured up from the parent's bottom edge. A middle position ignores the vertical margin.
    const float y = side < 0.f ? fromCorner.y : side > 0.f ? parent.y - fromCorner.y : parent.y * 0.5f;
    const float z = GetTransform().LocalPosition().z;
    // Moves the origin from the bottom left to the parent's centre: x 49.5 in a parent 1296 wide
    // becomes -598.5.
    GetTransform().SetLocalPosition({x - parent.x * 0.5f, y - parent.y * 0.5f, z});
    // The cast drops the fraction: 46 at 1.3 is 59.8 and gives a width of 59, while the position
    // above used 59.8.
    widget->Width = static_cast<int>(size.x);
    widget->Height = static_cast<int>(size.y);
    ExtendCollider(margin);
}

void UICornerLayout::ExtendCollider(engine::Vector2 margin) {
    engine::BoxCollider* collider = GetSceneObject().GetComponent<engine::BoxCollider>();
    const widgets::Widget* widget = _widget.Get();
    if (!collider || !widget)
        return;
    const engine::Vector3 size{static_cast<float>(widget->Width), static_cast<float>(widget->Height), 0.f};
    const float depth = collider->Size.z;
    switch (ColliderExtensionMode) {
    case BoxColliderExtension::EquallyAndFillCorner:
        collider->Size = {size.x + 2.f * margin.x, size.y + 2.f * margin.y, depth};
        collider->Center = engine::Vector3::Zero();
        break;
    case BoxColliderExtension::FillCorner:
        // Grows by one margin and shifts by half of it towards the corner. At the left, width 69
        // and margin 15 give a box 84 wide centred on -7.5: its left edge moves out by 15 and its
        // right edge stays. In a middle position the vertical shift is 0, so the extra height is
        // split evenly.
        collider->Size = {size.x + margin.x, size.y + margin.y, depth};
        collider->Center = {(IsLeft(PositionLayout) ? -0.5f : 0.5f) * margin.x,
                            VerticalSide(PositionLayout) * 0.5f * margin.y, 0.f};
        break;
    case BoxColliderExtension::Equally:
        // The part is added on both sides: 0.1 makes the box of a widget 60 wide 72 wide.
        collider->Size = {size.x * (1.f + 2.f * BoxColliderExtensionPart),
                          size.y * (1.f + 2.f * BoxColliderExtensionPart), depth};
        collider->Center = engine::Vector3::Zero();
        break;
    case BoxColliderExtension::None:
        // Unlike the other modes, this one leaves Center as it was.
        collider->Size = {size.x, size.y, depth};
        break;
    }
}

void UICornerLayout::Reflect(engine::TypeBuilder<UICornerLayout>& type) {
    type.Field("ParentPanel", &UICornerLayout::ParentPanel)
        .Field("ParentWidget", &UICornerLayout::ParentWidget)
        .Field("BaseWidget", &UICornerLayout::BaseWidget)
        .Field("StandardScreenSizes", &UICornerLayout::StandardScreenSizes)
        .Field("DefaultSize", &UICornerLayout::DefaultSize)
        .Field("ScaleMode", &UICornerLayout::ScaleMode)
        .NotReflected("_scaleCoeff")
        .NotReflected("_widget");
}

} // namespace BrightloomLib
