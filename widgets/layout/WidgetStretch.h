#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

class Widget;

// Sizes the widget on its object relative to Container (another widget) or, when that is empty, the screen:
// RelativeSize is the fraction of the container's width and height, less BorderPadding (pixels). It follows
// every change of the screen or container in each Update; with RunOnlyOnce it sizes once and disables itself
// (enable it to size again). Owned by its scene object; main thread only.
class WidgetStretch : public engine::Component {
public:
    enum class Style {
        None,
        Horizontal,
        Vertical,
        Both,
        // Width and height both from the container's height.
        BasedOnHeight,
        // Keeps InitialSize's aspect: covers the relative area, or fits inside it.
        FillKeepingRatio,
        FitInternalKeepingRatio
    };

    engine::Ref<Widget> Container;
    Style Stretch = Style::None;
    engine::Vector2 RelativeSize{1.f, 1.f};
    engine::Vector2 InitialSize{1.f, 1.f};
    engine::Vector2 BorderPadding;
    bool RunOnlyOnce = false;

    // Sizes the widget now.
    void Apply();

    static void Reflect(engine::TypeBuilder<WidgetStretch>& type);

protected:
    void Update() override;
};

} // namespace widgets
