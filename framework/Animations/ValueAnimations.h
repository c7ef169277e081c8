#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/Animations/SimpleAnimationBase.h"

#include <utility>

namespace BrightloomLib {

// An animation of a value of type T from From to To; subclasses say how the two are mixed at an eased progress.
template <class T>
class ValueAnimation : public SimpleAnimationBase {
public:
    T From{};
    T To{};

    void InitAnimation() override {
        SimpleAnimationBase::InitAnimation();
        IsEnabled = _durationSec >= _timeStateSec;
    }

protected:
    virtual T Mix(float eased) const = 0;

    engine::Boxed InternalTick() override {
        if (_timeStateSec < _durationSec)
            return engine::Boxed(Mix(EasingFunction()->FunctionAndMode(_timeStateSec / _durationSec)));
        // The end of a pass delivers To as it was before a reversal swaps the ends.
        const engine::Boxed last(To);
        if (AutoReverse) {
            std::swap(From, To);
            InitAnimation();
            if (!RepeatForever)
                AutoReverse = false;
        } else {
            _timeStateSec = 0;
            IsEnabled = false;
        }
        return last;
    }
};

// From + eased progress × (To − From), component-wise; the eased value is not clamped.
template <class T>
class LinearValueAnimation : public ValueAnimation<T> {
public:
    void InitAnimation() override {
        ValueAnimation<T>::InitAnimation();
        _deltaValue = this->To - this->From;
    }

protected:
    T Mix(float eased) const override { return this->From + _deltaValue * eased; }

    T _deltaValue{};
};

// Delivers single-precision floats, whatever its name says.
class DoubleAnimation : public LinearValueAnimation<float> {};
class Vector2Animation : public LinearValueAnimation<engine::Vector2> {};
class Vector3Animation : public LinearValueAnimation<engine::Vector3> {};
class Vector4Animation : public LinearValueAnimation<engine::Vector4> {};

// Rotations along the great circle, unclamped, so overshooting easings overshoot the rotation too.
class QuaternionAnimation : public ValueAnimation<engine::Quaternion> {
public:
    QuaternionAnimation() { From = To = engine::Quaternion::Identity(); }

protected:
    engine::Quaternion Mix(float eased) const override { return engine::Quaternion::SlerpUnclamped(From, To, eased); }
};

} // namespace BrightloomLib
