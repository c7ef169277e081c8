/*
 * Derives a widget's whole-number Width and Height from a container's size on screen. Apply works
 * in pixels through the padding and style steps, then divides by the pixels per local unit of the
 * object's transform, so camera zoom and parent scale are accounted for. The style decides both
 * how the size is computed and which of the two fields is written.
 */
#include "widgets/layout/WidgetStretch.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/core/Widget.h"
#include "widgets/layout/ScreenSpace.h"

#include <algorithm>
#include <cmath>

namespace widgets {

void WidgetStretch::Apply() {
    Widget* widget = GetSceneObject().GetComponent<Widget>();
    if (!widget || Stretch == Style::None)
        return;
    const std::optional<engine::Rect> rect = ScreenSpace::ContainerRect(Container.Get());
    const std::optional<engine::Vector2> perUnit = ScreenSpace::PixelsPerUnit(GetTransform());
    // Both values are divisors below. An axis scaled to zero or seen end-on covers no pixels, and
    // the widget then keeps its size.
    if (!rect || !perUnit || perUnit->x <= 0.f || perUnit->y <= 0.f)
        return;
    // The wanted size in screen pixels first, then in the widget's own units.
    float width = rect->width * RelativeSize.x - BorderPadding.x;
    float height = rect->height * RelativeSize.y - BorderPadding.y;
    switch (Stretch) {
    case Style::BasedOnHeight:
        // The height already comes from the container's height, so equal RelativeSize and
        // BorderPadding components give a square.
        width = rect->height * RelativeSize.x - BorderPadding.x;
        break;
    case Style::FillKeepingRatio:
    case Style::FitInternalKeepingRatio: {
        if (InitialSize.x <= 0.f || InitialSize.y <= 0.f)
            return;
        const float scaleX = width / InitialSize.x;
        const float scaleY = height / InitialSize.y;
        // An area of 800 x 600 with an InitialSize of 400 x 200 gives scales 2 and 3: filling
        // takes 3 for 1200 x 600, fitting takes 2 for 800 x 400.
        const float scale = Stretch == Style::FillKeepingRatio ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
        width = InitialSize.x * scale;
        height = InitialSize.y * scale;
        break;
    }
    default:
        break;
    }
    // Padding larger than the area makes the size negative, which becomes 0. Halves round away
    // from zero: 225 pixels at 2 per unit give 113.
    const int unitsWide = std::max(0, static_cast<int>(std::lround(width / perUnit->x)));
    const int unitsHigh = std::max(0, static_cast<int>(std::lround(height / perUnit->y)));
    if (Stretch != Style::Vertical)
        widget->Width = unitsWide;
    if (Stretch != Style::Horizontal)
        widget->Height = unitsHigh;
}

void WidgetStretch::Update() {
    Apply();
    if (RunOnlyOnce)
        SetEnabled(false);
}

void WidgetStretch::Reflect(engine::TypeBuilder<WidgetStretch>& type) {
    type.Field("Container", &WidgetStretch::Container)
        .Field("Stretch", &WidgetStretch::Stretch)
        .Field("RelativeSize", &WidgetStretch::RelativeSize)
        .Field("InitialSize", &WidgetStretch::InitialSize)
        .Field("BorderPadding", &WidgetStretch::BorderPadding)
        .Field("RunOnlyOnce", &WidgetStretch::RunOnlyOnce)
        .Method("Apply", &WidgetStretch::Apply);
}

} // namespace widgets
