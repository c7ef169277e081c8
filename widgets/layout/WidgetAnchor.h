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

// Keeps its object on a side of Container (another widget) or, when that is empty, of the screen: the side's
// point, moved by RelativeOffset (fractions of the container's size, +x right, +y up) and PixelOffset (screen
// pixels). It follows every change of the screen or container in each Update; with RunOnlyOnce it places once
// and disables itself. Owned by its scene object; main thread only.
class WidgetAnchor : public engine::Component {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    engine::Ref<Widget> Container;
    Side AnchorSide = Side::Center;
    engine::Vector2 RelativeOffset;
    engine::Vector2 PixelOffset;
    bool RunOnlyOnce = false;

    // Places the object now.
    void Apply();

    static void Reflect(engine::TypeBuilder<WidgetAnchor>& type);

protected:
    void Update() override;
};

} // namespace widgets
