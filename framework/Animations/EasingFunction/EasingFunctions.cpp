/*
 * Computes the base curves for progress t from 0 to 1, each in its ease-in form. The modes of
 * EasingFunctionBase derive the other forms by mirroring and joining, so a curve here needs only
 * this one.
 */
#include "framework/Animations/EasingFunction/EasingFunctions.h"

#include <cmath>

namespace BrightloomLib {
namespace {
constexpr float HalfPi = 1.5707964f;
constexpr float TwoPi = 6.2831855f;
} // namespace

float Linear::Function(float t) const {
    return t;
}

float QuadraticEase::Function(float t) const {
    return t * t;
}

float CubicEase::Function(float t) const {
    return t * t * t;
}

float QuarticEase::Function(float t) const {
    return t * t * t * t;
}

float QuinticEase::Function(float t) const {
    return t * t * t * t * t;
}

float PowerEase::Function(float t) const {
    return std::pow(t, Power);
}

float SineEase::Function(float t) const {
    return 1.0f - std::cos(t * HalfPi);
}

float CircleEase::Function(float t) const {
    // Needs t within -1 to 1; beyond that the root is of a negative number and the result is NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}

float ExponentialEase::Function(float t) const {
    // Without the test, t = 0 would give 2^-10, about 0.001, and the animation would start with a
    // small jump.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float BackEase::Function(float t) const {
    // Dips below zero before rising: with the default Amplitude, t = 0.5 gives about -0.088.
    return t * t * ((Amplitude + 1.0f) * t - Amplitude);
}

float ElasticEase::Function(float t) const {
    // The formula also comes to 1 here, but only up to rounding; the test makes the end exact.
    if (t == 1.0f)
        return 1.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - 0.075f) * TwoPi / 0.3f);
}

float BounceEase::Function(float t) const {
    return 1.0f - BounceOut(1.0f - t);
}

// Four parabolas joined end to end, each later one shallower. For u = 0.5 the second applies: v is
// about -0.045 and the result about 0.766.
float BounceEase::BounceOut(float u) {
    constexpr float Coefficient = 7.5625f;
    constexpr float Divisor = 2.75f;
    if (u < 1.0f / Divisor)
        return Coefficient * u * u;
    if (u < 2.0f / Divisor) {
        const float v = u - 1.5f / Divisor;
        return Coefficient * v * v + 0.75f;
    }
    // This boundary is compared in double precision, as the curve has always been evaluated.
    if (static_cast<double>(u) < 2.5 / 2.75) {
        const float v = u - 2.25f / Divisor;
        return Coefficient * v * v + 0.9375f;
    }
    const float v = u - 2.625f / Divisor;
    return Coefficient * v * v + 0.984375f;
}

float CurveEase::Function(float t) const {
    return Curve.Evaluate(t);
}

} // namespace BrightloomLib
