#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers in 32-bit floats. Angles are degrees except for the trigonometric wrappers, which take and
// return radians. Pure functions; safe from any thread.
struct Mathf {
    static constexpr float Pi = 3.14159265358979f;
    static constexpr float Deg2Rad = Pi / 180.f;
    static constexpr float Rad2Deg = 180.f / Pi;
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Abs(float value) { return value < 0.f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Sign(float value) { return value >= 0.f ? 1.f : -1.f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

    // Where value lies between a and b, as a fraction in [0, 1]; 0 when a and b coincide.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
    }

    // Relative comparison that still treats values within a few smallest normals of each other as equal, so
    // results that should be zero compare equal to zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.f);
    }

    // t wrapped into [0, length]; 0 for a length that is not positive.
    static float Repeat(float t, float length) {
        if (!(length > 0.f))
            return 0.f;
        return Clamp(t - std::floor(t / length) * length, 0.f, length);
    }

    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.f) - length); }

    // Steps from current towards target by at most maxDelta without overshooting; a negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the FPU mode.
    static float Round(float value) {
        const float below = std::floor(value);
        const float fraction = value - below;
        if (fraction < 0.5f)
            return below;
        if (fraction > 0.5f)
            return below + 1.f;
        return std::fmod(below, 2.f) == 0.f ? below : below + 1.f;
    }

    // The integer conversions saturate at the int range and give 0 for NaN instead of undefined behaviour.
    static int RoundToInt(float value) { return SaturatingToInt(Round(value)); }
    static int FloorToInt(float value) { return SaturatingToInt(std::floor(value)); }
    static int CeilToInt(float value) { return SaturatingToInt(std::ceil(value)); }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Hermite ease between from and to, with zero slope at both ends; t is clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }

    // Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.f);
        if (delta > 180.f)
            delta -= 360.f;
        return delta;
    }

private:
    static int SaturatingToInt(float whole) {
        if (std::isnan(whole))
            return 0;
        if (whole >= 2147483648.f)
            return std::numeric_limits<int>::max();
        if (whole < -2147483648.f)
            return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
};

} // namespace engine
