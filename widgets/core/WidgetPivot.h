#pragma once

#include "engine/math/Vector2.h"

namespace widgets {

// The point of a widget that sits on its transform's origin.
enum class WidgetPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot lies in the widget, 0..1 from the bottom-left corner.
constexpr engine::Vector2 PivotOffset(WidgetPivot pivot) {
    switch (pivot) {
    case WidgetPivot::TopLeft:
        return {0.f, 1.f};
    case WidgetPivot::Top:
        return {0.5f, 1.f};
    case WidgetPivot::TopRight:
        return {1.f, 1.f};
    case WidgetPivot::Left:
        return {0.f, 0.5f};
    case WidgetPivot::Center:
        return {0.5f, 0.5f};
    case WidgetPivot::Right:
        return {1.f, 0.5f};
    case WidgetPivot::BottomLeft:
        return {0.f, 0.f};
    case WidgetPivot::Bottom:
        return {0.5f, 0.f};
    case WidgetPivot::BottomRight:
        return {1.f, 0.f};
    }
    return {0.5f, 0.5f};
}

} // namespace widgets
