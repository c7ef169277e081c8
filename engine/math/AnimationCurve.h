#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A curve through keyframes with cubic Hermite segments, as scenes author easing curves. Before the first and
// after the last key it holds the end values. An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keeps the keys sorted by time.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    float Evaluate(float time) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
