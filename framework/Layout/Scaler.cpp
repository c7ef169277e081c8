/*
 * Computes one scale factor for artwork and applies it to all three axes of the object. Scale
 * checks the settings, gets the factor through ScaledSize and the two static coefficient
 * functions, sets it and raises Rescaled. Start triggers the first run and LateUpdate the ones
 * after a resize.
 */
#include "framework/Layout/Scaler.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/Layout/Stretch.h"
#include "framework/ResourcesLoader/GraphicCoefficient.h"
#include "widgets/core/Panel.h"

#include <cmath>

namespace BrightloomLib {

float Scaler::GetSmartScaleCoefficient(bool isSmartScaler, bool isUniform, engine::Vector2 containerSize,
                                       engine::Vector2 sourceSize, engine::Vector2 workareaSize) {
    const float k = GraphicCoefficient::GetCoefficient();
    if (isSmartScaler) {
        const engine::Vector2 source = sourceSize * k;
        const engine::Vector2 workarea = workareaSize * k;
        const engine::Vector2 screen = Stretch::ScreenSize();
        // The screen must be smaller than the artwork on both axes and still hold the work area.
        // With k = 0.5, a 2048x1536 source and a 1600x1200 work area become 1024x768 and 800x600:
        // a 900x700 screen returns 0.5, while 900x800 falls through to the simple coefficient.
        if (screen.x < source.x && screen.y < source.y && screen.x >= workarea.x && screen.y >= workarea.y)
            return k;
    }
    return GetSimpleScaleCoefficient(isUniform, containerSize, sourceSize);
}

float Scaler::GetSimpleScaleCoefficient(bool isUniform, engine::Vector2 containerSize, engine::Vector2 sourceSize) {
    return isUniform ? Stretch::FindScaleCoefficientUniform(containerSize, sourceSize)
                     : Stretch::FindScaleCoefficientUniformToFill(containerSize, sourceSize);
}

engine::Vector3 Scaler::ScaledSize() const {
    const widgets::Panel* container = Container.Get();
    // Without a container the whole screen is the view, so ScaledSize also answers where Scale
    // would refuse.
    const engine::Vector2 view = container ? container->GetViewSize() : Stretch::ScreenSize();
    const float c = GetSmartScaleCoefficient(IsSmartScaler, IsUniform, view, SourceSize, WorkareaSize);
    return {c, c, c};
}

void Scaler::Scale() {
    // Marked even if the checks below fail, so a wrong setting is logged once per resize and not
    // every frame.
    _screen.Mark();
    if (!Container) {
        engine::Log::Error("Scaler on '" + GetSceneObject().Path() + "': no Container panel to scale into");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(SourceSize.x > 0.f) || !(SourceSize.y > 0.f)) {
        engine::Log::Error("Scaler on '" + GetSceneObject().Path() + "': SourceSize needs a positive width and height");
        return;
    }
    const engine::Vector3 scale = ScaledSize();
    // A container without area (a minimised window) gives 0; keeping the last scale keeps the page drawable.
    if (!(scale.x > 0.f) || !std::isfinite(scale.x))
        return;
    GetTransform().SetLocalScale(scale);
    // Set before the event, so a Rescaled handler sees both the new scale and HasScaled() as true.
    _scaled = true;
    Rescaled.Raise();
}

void Scaler::Start() {
    Scale();
}

void Scaler::LateUpdate() {
    if (_screen.Changed())
        Scale();
}

void Scaler::Reflect(engine::TypeBuilder<Scaler>& type) {
    type.Field("Container", &Scaler::Container)
        .Field("IsSmartScaler", &Scaler::IsSmartScaler)
        .Field("IsUniform", &Scaler::IsUniform)
        .Field("SourceSize", &Scaler::SourceSize)
        .Field("WorkareaSize", &Scaler::WorkareaSize)
        .NotReflected("Rescaled")
        .NotReflected("_screen")
        .NotReflected("_scaled")
        .Method("Scale", &Scaler::Scale);
}

} // namespace BrightloomLib
