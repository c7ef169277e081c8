#pragma once

#include "widgets/canvas/ICanvasGraphic.h"
#include "widgets/text/LabelWidget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// The canvas UI's text element: a label under a Canvas that pointers can hit. Owned by its scene object; main
// thread only.
class CanvasText : public LabelWidget, public ICanvasGraphic {
public:
    bool RaycastTarget = true;

    bool IsRaycastTarget() const override { return RaycastTarget; }

    static void Reflect(engine::TypeBuilder<CanvasText>& type);
};

} // namespace widgets
