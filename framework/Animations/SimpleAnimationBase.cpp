#include "framework/Animations/SimpleAnimationBase.h"

namespace BrightloomLib {

void SimpleAnimationBase::InitAnimation() {
    _durationSec = static_cast<float>(Duration.TotalSeconds());
    _timeStateSec = static_cast<float>(BeginTime.TotalSeconds());
}

void SimpleAnimationBase::OnTick(float timeDelta) {
    _timeStateSec += timeDelta;
    if (_timeStateSec < 0)
        return;
    // Without a listener no value is computed, so such an animation never reaches its end.
    if (Tick.Empty())
        return;
    const engine::Boxed value = InternalTick();
    Tick.Raise(value);
}

} // namespace BrightloomLib
