#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "framework/Animations/EasingFunction/EasingFunctions.h"

#include <memory>

namespace BrightloomLib {

// Receives each value an animation produces, boxed.
using AnimationTickEventHandler = engine::Event<const engine::Boxed&>;

// A value moving from From to To over Duration, shaped by an easing function. It moves nothing itself: its Tick
// handlers apply the values. A storyboard advances it every frame.
class SimpleAnimationBase {
public:
    virtual ~SimpleAnimationBase() = default;

    bool AutoReverse = false;
    // Negative: a delay before the start; positive: start part-way through.
    engine::TimeSpan BeginTime;
    engine::TimeSpan Duration;
    bool IsEnabled = false;
    bool RepeatForever = false;
    AnimationTickEventHandler Tick;

    const std::shared_ptr<EasingFunctionBase>& EasingFunction() const { return _easingFunction; }
    void SetEasingFunction(std::shared_ptr<EasingFunctionBase> easing) { _easingFunction = std::move(easing); }

    virtual void InitAnimation();
    void OnTick(float timeDelta);

protected:
    // The value at the current time position; at or past the end it finishes (or reverses) the animation.
    virtual engine::Boxed InternalTick() = 0;

    float _durationSec = 0;
    float _timeStateSec = 0;

private:
    std::shared_ptr<EasingFunctionBase> _easingFunction = std::make_shared<Linear>();
};

} // namespace BrightloomLib
