#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/Layout/ScreenSizeWatch.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace widgets {
class Panel;
}

namespace BrightloomLib {

// Scales its object uniformly so artwork of SourceSize fits (IsUniform) or fills its Container's view. A smart
// scaler keeps the artwork's own size (times the graphic coefficient) on screens smaller than the artwork that
// still show its work area. Scales before the first frame and again in the first LateUpdate after each screen
// resize, then raises Rescaled, so whatever reads the scale (a strip's drag coefficient) can follow. Owned by its
// scene object; main thread only.
class Scaler : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Scaler>& type);

    engine::Ref<widgets::Panel> Container;
    bool IsSmartScaler = false;
    bool IsUniform = false;
    engine::Vector2 SourceSize;
    engine::Vector2 WorkareaSize;
    // Raised after every Scale() that set a scale.
    engine::Event<> Rescaled;

    // Sets the local scale to ScaledSize(); a missing Container or a SourceSize without area logs why and leaves
    // the scale alone.
    void Scale();
    engine::Vector3 ScaledSize() const;
    // Whether Scale has run, so the local scale is the scaler's and not the authored one.
    bool HasScaled() const { return _scaled; }

    static float GetSmartScaleCoefficient(bool isSmartScaler, bool isUniform, engine::Vector2 containerSize,
                                          engine::Vector2 sourceSize, engine::Vector2 workareaSize);
    static float GetSimpleScaleCoefficient(bool isUniform, engine::Vector2 containerSize, engine::Vector2 sourceSize);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ScreenSizeWatch _screen;
    bool _scaled = false;
};

} // namespace BrightloomLib
