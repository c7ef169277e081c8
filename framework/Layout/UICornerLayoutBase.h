#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "framework/Layout/BoxColliderExtension.h"
#include "framework/Layout/Position.h"
#include "framework/Layout/ScreenSizeWatch.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Pins its object's widget into a screen corner with a margin. Lays out before the first frame, and every frame
// when RunOnlyOnce is false; a run-once layout is redone in the first LateUpdate after a screen resize. Owned by
// its scene object; main thread only.
class UICornerLayoutBase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UICornerLayoutBase>& type);

    Position PositionLayout = Position::LeftBottom;
    engine::Vector2 DefaultMarginSize{10.f, 10.f};
    BoxColliderExtension ColliderExtensionMode = BoxColliderExtension::None;
    float BoxColliderExtensionPart = 0.1f;
    bool RunOnlyOnce = true;

    virtual void Redraw() = 0;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Layout();

    ScreenSizeWatch _screen;
};

} // namespace BrightloomLib
