/*
 * Implements conversion, arithmetic and text for a time span held as one signed 64-bit count of
 * 100 ns ticks. Results computed in double pass through FromDoubleTicks, which rounds and checks
 * the range, while negation, addition and subtraction stay in integers; both ways throw on
 * overflow. ToString writes the text form and Parse reads it back, returning nothing for text that
 * is malformed or out of range.
 */
#include "engine/core/TimeSpan.h"

#include "engine/core/TextCursor.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("TimeSpan overflow: the result is outside ±10675199 days");
}

// Needs a value below 100; a larger one would give a character that is no digit.
void AppendTwoDigits(std::string& out, std::uint64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

TimeSpan TimeSpan::FromDoubleTicks(double ticks) {
    if (std::isnan(ticks))
        throw std::invalid_argument("TimeSpan cannot be made from NaN");
    // Halves round away from zero: 2.5 ticks become 3 and -2.5 become -3.
    const double rounded = std::round(ticks);
    // 2^63 is exact as a double; anything at or above it does not fit.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        ThrowOverflow();
    return TimeSpan(static_cast<std::int64_t>(rounded));
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromDoubleTicks(seconds * TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromDoubleTicks(milliseconds * TicksPerMillisecond);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits.
    if (_ticks == INT64_MIN)
        ThrowOverflow();
    return TimeSpan(-_ticks);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    if (__builtin_add_overflow(_ticks, other._ticks, &_ticks))
        ThrowOverflow();
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    if (__builtin_sub_overflow(_ticks, other._ticks, &_ticks))
        ThrowOverflow();
    return *this;
}

// Goes through double, so spans beyond 2^53 ticks, about 10,425 days, may lose their last ticks
// even with a factor of 1.
TimeSpan operator*(TimeSpan span, double factor) {
    return TimeSpan::FromDoubleTicks(static_cast<double>(span._ticks) * factor);
}

// Dividing a nonzero span by zero gives infinity and throws as overflow; zero by zero gives NaN
// and throws std::invalid_argument.
TimeSpan operator/(TimeSpan span, double divisor) {
    return TimeSpan::FromDoubleTicks(static_cast<double>(span._ticks) / divisor);
}

std::string TimeSpan::ToString() const {
    // Unsigned so that the magnitude of MinValue is representable.
    const std::uint64_t magnitude =
        _ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t fraction = magnitude % TicksPerSecond;
    std::string out;
    if (_ticks < 0)
        out += '-';
    if (days != 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendTwoDigits(out, magnitude / TicksPerHour % 24);
    out += ':';
    AppendTwoDigits(out, magnitude / TicksPerMinute % 60);
    out += ':';
    AppendTwoDigits(out, magnitude / TicksPerSecond % 60);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        out += '.';
        // Pads to seven digits because the fraction counts ticks: 5000 ticks must read .0005000,
        // not .5000.
        out.append(7 - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    TextCursor cursor(text);
    const bool negative = cursor.Skip('-');
    // A day count is present exactly when a point comes before the first colon.
    const std::string_view rest = cursor.Rest();
    // A missing character is found at npos, the largest position. In "1.02:03:04" the point at 1
    // precedes the colon at 3, so there are days; in "12:30:05.5" it follows the colon and starts
    // the fraction.
    const bool hasDays = rest.find('.') < rest.find(':');
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (hasDays && !(cursor.Digits(1, 8, days) && cursor.Skip('.')))
        return std::nullopt;
    if (!(cursor.Digits(1, 2, hours) && cursor.Skip(':') && cursor.Digits(1, 2, minutes) && cursor.Skip(':') &&
          cursor.Digits(1, 2, seconds)))
        return std::nullopt;
    // A point needs one to seven digits after it; an eighth stays unread and fails the end check
    // below.
    if (cursor.Skip('.') && !cursor.FractionTicks(fraction))
        return std::nullopt;
    if (!cursor.AtEnd() || days > MaxValue().Days() || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // With the day count bounded the sum fits in 64 unsigned bits; the sign decides the exact limit.
    const std::uint64_t magnitude = static_cast<std::uint64_t>(days) * TicksPerDay +
                                    static_cast<std::uint64_t>(hours * TicksPerHour + minutes * TicksPerMinute +
                                                               seconds * TicksPerSecond + fraction);
    // The negative side reaches one tick further, so the text of the minimum value parses back.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the minimum without signed
    // overflow.
    return TimeSpan(negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                             : static_cast<std::int64_t>(magnitude));
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
    return out << span.ToString();
}

} // namespace engine
