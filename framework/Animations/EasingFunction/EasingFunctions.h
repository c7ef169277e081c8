#pragma once

#include "engine/math/AnimationCurve.h"
#include "framework/Animations/EasingFunction/EasingFunctionBase.h"

namespace BrightloomLib {

// The base curves f(t) of the easing family; each is put through its instance's mode by FunctionAndMode.

class Linear : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class QuadraticEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class CubicEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class QuarticEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class QuinticEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class PowerEase : public EasingFunctionBase {
public:
    // With the default 0 every t maps to 1, so the animation jumps to its end at once.
    float Power = 0;
    float Function(float t) const override;
};

class SineEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class CircleEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class ExponentialEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class BackEase : public EasingFunctionBase {
public:
    float Amplitude = 1.70158f;
    float Function(float t) const override;
};

class ElasticEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
};

class BounceEase : public EasingFunctionBase {
public:
    float Function(float t) const override;
    // The classic bounce-out curve that the class mirrors.
    static float BounceOut(float u);
};

class CurveEase : public EasingFunctionBase {
public:
    engine::AnimationCurve Curve;
    float Function(float t) const override;
};

} // namespace BrightloomLib
