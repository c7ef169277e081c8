#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A Gregorian date and time of day, years 1..9999, as ticks of 100 ns since 0001-01-01 00:00:00 plus a kind
// telling whether it is UTC, local or unspecified. Comparisons and differences use the ticks only and ignore
// the kind, as managed runtimes do. Plain value; any thread. The local-time conversions read the C library's
// time zone (TZ), so they must not race with a change of it.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws std::invalid_argument naming the part when the date or time does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Throws std::out_of_range outside 0..MaxTicks.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    static DateTime UtcNow();
    static DateTime Now();
    // A UTC time; throws std::out_of_range outside years 1..9999.
    static DateTime FromUnixSeconds(std::int64_t seconds);

    static bool IsLeapYear(int year);
    // Throws std::invalid_argument for a year outside 1..9999 or a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TicksPerDay); }

    // An Unspecified time is taken as local by ToUniversalTime and as UTC by ToLocalTime, as managed runtimes
    // do. A local time that a clock change makes ambiguous is read as standard time; one that it skips is read
    // with the offset in force before the change. Results beyond the year range clamp to it.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Seconds since 1970-01-01 UTC, rounded down; local and unspecified times are converted first.
    std::int64_t ToUnixSeconds() const;

    // yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" for UTC or the local offset +hh:mm for local (+hh:mm:ss in the
    // rare zones whose offset has seconds, so that the round trip stays exact); nothing for unspecified.
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes, also with one to seven fraction digits or none. An offset gives a local
    // time of this machine's zone, "Z" a UTC one, neither an unspecified one. nullopt for anything else.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    // Throw std::out_of_range when the result leaves years 1..9999.
    DateTime& operator+=(TimeSpan span);
    DateTime& operator-=(TimeSpan span);
    friend DateTime operator+(DateTime time, TimeSpan span) { return time += span; }
    friend DateTime operator-(DateTime time, TimeSpan span) { return time -= span; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a._ticks - b._ticks); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, DateTime time);

} // namespace engine
