#pragma once

#include <functional>
#include <map>

namespace BrightloomLib {

enum class EasingMode { EaseIn = 0, EaseOut = 1, EaseInOut = 2, EaseOutIn = 3 };

// Maps an animation's linear progress to an eased progress: a base curve (Function) put through a mode.
// All arithmetic is in single precision.
class EasingFunctionBase {
public:
    using Curve = std::function<float(float)>;
    using ModeFunction = float (*)(float progress, const Curve& curve);

    virtual ~EasingFunctionBase() = default;

    static const std::map<EasingMode, ModeFunction> ModesMap;

    // The EasingMode property.
    EasingMode GetEasingMode() const { return _easingMode; }
    void SetEasingMode(EasingMode mode) { _easingMode = mode; }

    virtual float Function(float timeProgress) const = 0;
    float FunctionAndMode(float timeProgress) const;

private:
    EasingMode _easingMode = EasingMode::EaseIn;
};

// The four ways a base curve f is applied to the progress p.
struct EasingModes {
    static float EaseIn(float p, const EasingFunctionBase::Curve& f);
    static float EaseOut(float p, const EasingFunctionBase::Curve& f);
    static float EaseInOut(float p, const EasingFunctionBase::Curve& f);
    static float EaseOutIn(float p, const EasingFunctionBase::Curve& f);
};

} // namespace BrightloomLib
