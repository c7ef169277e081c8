#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {

// The top of a widget tree: scales its object by 2 / screen height, so under the main camera (orthographic,
// size 1) one widget unit is one screen pixel. Follows every Screen resize while enabled. Owned by its scene
// object; main thread only.
class UIRoot : public engine::Component {
public:
    // The screen height in widget units at the root: the screen's pixel height.
    static int ActiveHeight();
    // Applies the scale now (the root does it on enable and on each resize).
    void UpdateScale();

    static void Reflect(engine::TypeBuilder<UIRoot>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _resized;
};

} // namespace widgets
