#pragma once

#include <optional>

namespace engine {

// Seconds elapsed since an origin on some clock, not counting the spans it was paused. The origin may lie in
// the future (a delayed start), which reads as negative time. Plain value; the caller supplies "now".
class PausableTimer {
public:
    void Restart(double origin) {
        _origin = origin;
        _pausedTotal = 0;
        _pausedAt.reset();
    }
    double Elapsed(double now) const { return _pausedAt.value_or(now) - _origin - _pausedTotal; }
    bool Paused() const { return _pausedAt.has_value(); }
    void Pause(double now) {
        if (!_pausedAt)
            _pausedAt = now;
    }
    void Resume(double now) {
        if (_pausedAt)
            _pausedTotal += now - *_pausedAt;
        _pausedAt.reset();
    }

private:
    double _origin = 0;
    double _pausedTotal = 0;
    std::optional<double> _pausedAt;
};

} // namespace engine
