#pragma once

#include "engine/core/Ref.h"
#include "widgets/core/UIRoot.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// The root of a canvas UI: scaled like a UIRoot (one unit is one screen pixel, origin at the screen centre) and
// drawn by the widget renderer, while its CanvasText and CanvasImage graphics hear pointers through the
// current CanvasEventSystem rather than colliders. A Panel on it orders it among the widget panels. Owned by
// its scene object; main thread only.
class Canvas : public UIRoot {
public:
    // The enabled canvases, in the order they were enabled; entries may read null.
    static const std::vector<engine::Ref<Canvas>>& Enabled();

    static void Reflect(engine::TypeBuilder<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace widgets
