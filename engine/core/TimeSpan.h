#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in ticks of 100 ns, as managed runtimes keep it. Arithmetic that leaves the 64-bit
// range throws std::overflow_error instead of wrapping. Plain value; any thread.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounds to the nearest tick. Throws std::invalid_argument for NaN, std::overflow_error out of range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // The parts truncate toward zero, so every part of a negative span is negative or zero.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }
    friend TimeSpan operator*(TimeSpan span, double factor);
    friend TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }
    friend TimeSpan operator/(TimeSpan span, double divisor);
    friend double operator/(TimeSpan a, TimeSpan b) { return static_cast<double>(a._ticks) / b._ticks; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    // The invariant constant format [-][d.]hh:mm:ss[.fffffff]; days and fraction appear only when non-zero.
    std::string ToString() const;
    // Reads the constant format; the fraction may have one to seven digits. Nothing else is accepted
    // (no spaces, hours below 24, minutes and seconds below 60); nullopt when the text is not one.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    explicit constexpr TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    static TimeSpan FromDoubleTicks(double ticks);

    std::int64_t _ticks = 0;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

} // namespace engine
