/*
 * Bends a base curve by mode: FunctionAndMode looks up the mode's function and hands it the
 * virtual Function wrapped as a callable.
 */
#include "framework/Animations/EasingFunction/EasingFunctionBase.h"

namespace BrightloomLib {

const std::map<EasingMode, EasingFunctionBase::ModeFunction> EasingFunctionBase::ModesMap = {
    {EasingMode::EaseIn, &EasingModes::EaseIn},
    {EasingMode::EaseOut, &EasingModes::EaseOut},
    {EasingMode::EaseInOut, &EasingModes::EaseInOut},
    {EasingMode::EaseOutIn, &EasingModes::EaseOutIn},
};

float EasingFunctionBase::FunctionAndMode(float timeProgress) const {
    return ModesMap.at(_easingMode)(timeProgress, [this](float t) { return Function(t); });
}

float EasingModes::EaseIn(float p, const EasingFunctionBase::Curve& f) {
    return f(p);
}

// The curve turned half a turn about its centre: for f = t * t, 0.25 gives 1 - 0.5625 = 0.4375.
float EasingModes::EaseOut(float p, const EasingFunctionBase::Curve& f) {
    return 1.0f - f(1.0f - p);
}

float EasingModes::EaseInOut(float p, const EasingFunctionBase::Curve& f) {
    // Each half runs a whole curve at half height. For f = t * t, 0.75 gives 0.5 + 0.75 * 0.5 =
    // 0.875.
    if (p < 0.5f)
        return EaseIn(2.0f * p, f) * 0.5f;
    return 0.5f + EaseOut((p - 0.5f) * 2.0f, f) * 0.5f;
}

float EasingModes::EaseOutIn(float p, const EasingFunctionBase::Curve& f) {
    if (p < 0.5f)
        return EaseOut(2.0f * p, f) * 0.5f;
    return 0.5f + EaseIn((p - 0.5f) * 2.0f, f) * 0.5f;
}

} // namespace BrightloomLib
