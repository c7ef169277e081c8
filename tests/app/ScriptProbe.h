#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace gridgami::app::testing {

// Reacts to input the way a game button would, so a script's taps can be checked through `expect`: a finger
// or the left button going down inside Area toggles Target and paints the camera; the back key deactivates
// BackTarget, or quits the game when QuitOnBack is set.
class ScriptProbe : public engine::Component {
public:
    engine::Rect Area;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::SceneObject> BackTarget;
    engine::Ref<engine::Camera> Painted;
    engine::Color PaintColor = engine::Color::Red();
    bool QuitOnBack = false;
    // Frames seen, so a dump shows how many frames a script's commands took.
    int Updates = 0;

    static void Reflect(engine::TypeBuilder<ScriptProbe>& type);

protected:
    void Update() override;

private:
    void Toggle();
};

} // namespace gridgami::app::testing
