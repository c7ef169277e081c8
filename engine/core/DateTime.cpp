/*
 * Converts between calendar dates, 100 ns ticks, Unix seconds and ISO 8601 text. Ticks are the one
 * stored form: constructors and the parser turn fields into a day number and add the time of day,
 * while getters and the formatter walk back from ticks to year, month and day. Zone offsets come
 * from the C library per instant, so reading a local time first has to settle which offset
 * applied. Private construction from ticks does no range check, so callers check or clamp
 * beforehand.
 */
#include "engine/core/DateTime.h"

#include "engine/core/TextCursor.h"

#include <chrono>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t SecondsPerDay = 86'400;

// Entry m - 1 holds the days before month m and entry m the days through its end. The thirteenth
// entry lets December work like the others: 365 - 334 = 31.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

struct CivilDate {
    int Year;
    int Month;
    int Day;
};

// Rounds toward minus infinity where plain division rounds toward zero: -1 by 10 gives -1, not 0.
// The divisor must be positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

void RequireWithin(const char* part, int value, int first, int last) {
    if (value < first || value > last)
        throw std::invalid_argument("DateTime: " + std::string(part) + " " + std::to_string(value) + " is outside " +
                                    std::to_string(first) + ".." + std::to_string(last));
}

// Counts days since 0001-01-01, with y the completed years and their leap days added. For
// 1970-01-01, 1969 * 365 + 492 - 19 + 4 = 719162. The month indexes the table, so it must already
// be within 1..12.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int* toMonth = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + toMonth[month - 1] + day - 1;
}

// Walks the 400-, 100-, 4- and 1-year cycles; the last year of each cycle is the one that may be longer.
CivilDate CivilFromTicks(std::int64_t ticks) {
    std::int64_t n = ticks / TicksPerDay;
    const std::int64_t y400 = n / 146'097;
    n -= y400 * 146'097;
    // The last century of a 400-year cycle has one extra day. On that day, n = 146096 divides to
    // 4, which must stay in century 3.
    std::int64_t y100 = n / 36'524;
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36'524;
    // No cap is needed here: even the longest century leaves n at most 36524, and 36524 / 1461 is
    // 24.
    const std::int64_t y4 = n / 1'461;
    n -= y4 * 1'461;
    // Same cap as for centuries: the last day of a leap year has n = 1460, and 1460 / 365 is 4.
    std::int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    // y1 == 3 means the year divides by 4, y4 == 24 that it also divides by 100, and y100 == 3 by
    // 400. For 1900, y100 is 2 and y4 is 24, so it is not leap.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* toMonth = leap ? DaysToMonth366 : DaysToMonth365;
    // Dividing by 32 never overshoots, as no month is longer than 31 days, so the loop only steps
    // forward. In a common year, n = 59 starts at month 2, moves to 3 because 59 >= 59, and gives
    // March 1.
    int month = static_cast<int>(n >> 5) + 1;
    while (n >= toMonth[month])
        ++month;
    return {static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1), month,
            static_cast<int>(n - toMonth[month - 1] + 1)};
}

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MaxTicks;
}

// Lets zone conversions near either end of the range stop at the limit, where arithmetic throws
// and parsing gives nullopt.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// Rounding down matters before 1970: one tick before the epoch belongs to second -1, not 0.
std::int64_t UnixSecondsOf(std::int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TicksPerSecond);
}

struct Zone {
    std::int64_t OffsetSeconds;
    bool Daylight;
};

Zone ZoneAt(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // Fails only for years beyond the range of int, far outside what a DateTime holds.
    if (localtime_r(&time, &parts) == nullptr)
        return {0, false};
    // The offset is positive east of UTC, so it is added to reach local time. A negative tm_isdst
    // means unknown and counts as standard time.
    return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    return ZoneAt(UnixSecondsOf(utcTicks)).OffsetSeconds * TicksPerSecond;
}

// A local time has one fitting offset, two in the hour a clock change repeats, none in the hour it skips.
// The candidates are the offsets a day either side, since zones do not change twice within two days.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // Local clock time counted as if it were UTC, not a true instant until an offset is
    // subtracted.
    const std::int64_t local = UnixSecondsOf(localTicks);
    const Zone before = ZoneAt(local - SecondsPerDay);
    const Zone after = ZoneAt(local + SecondsPerDay);
    // An offset fits when the instant it leads to really has that offset in the zone.
    const auto fits = [local](const Zone& zone) {
        return ZoneAt(local - zone.OffsetSeconds).OffsetSeconds == zone.OffsetSeconds;
    };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    // Both also fit when no change is near, and then they are equal. In a repeated hour going from
    // +2 daylight to +1 standard, the +1 is taken.
    if (beforeFits && afterFits)
        return (before.Daylight ? after : before).OffsetSeconds * TicksPerSecond;
    // With neither fitting, the time was skipped and the earlier offset is used. If clocks jump
    // from 02:00 at +1 to 03:00 at +2, 02:30 is read at +1, giving 01:30 UTC.
    return (afterFits ? after : before).OffsetSeconds * TicksPerSecond;
}

// Fills from the right with leading zeros, so 7 at width 2 gives "07". The value must not be
// negative, and the width is at most 19, the buffer size.
void AppendDigits(std::string& out, std::int64_t value, int width) {
    char digits[19];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    out.append(digits, static_cast<std::size_t>(width));
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    // DaysInMonth runs first as an argument and rejects a bad year or month, so the table lookups
    // here and in DaysFromCivil stay in bounds.
    RequireWithin("day", day, 1, DaysInMonth(year, month));
    RequireWithin("hour", hour, 0, 23);
    RequireWithin("minute", minute, 0, 59);
    RequireWithin("second", second, 0, 59);
    RequireWithin("millisecond", millisecond, 0, 999);
    _ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (!InRange(ticks))
        throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " are outside years 1..9999");
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The limits are in seconds so the check comes before the multiplication, which then cannot
    // overflow. Last is truncated to 9999-12-31 23:59:59.
    constexpr std::int64_t First = -UnixEpochTicks / TicksPerSecond;
    constexpr std::int64_t Last = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    if (seconds < First || seconds > Last)
        throw std::out_of_range("DateTime: Unix time " + std::to_string(seconds) + " s is outside years 1..9999");
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    RequireWithin("year", year, 1, 9999);
    RequireWithin("month", month, 1, 12);
    const int* toMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return toMonth[month] - toMonth[month - 1];
}

// Year, Month and Day each repeat the whole walk from ticks. Code needing all three does it once,
// as ToIso8601 does.
int DateTime::Year() const {
    return CivilFromTicks(_ticks).Year;
}

int DateTime::Month() const {
    return CivilFromTicks(_ticks).Month;
}

int DateTime::Day() const {
    return CivilFromTicks(_ticks).Day;
}

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 must map to 1, as Sunday is 0 in the enumeration. For 1970-01-01, 719163 % 7 = 4, a
    // Thursday.
    return static_cast<engine::DayOfWeek>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc)
        return *this;
    // Local to UTC subtracts the offset and may face an ambiguous time, hence the lookup by local
    // time. ToLocalTime starts from a definite instant and needs one lookup.
    return DateTime(Clamp(_ticks - LocalOffsetAtLocal(_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local)
        return *this;
    return DateTime(Clamp(_ticks + LocalOffsetAtUtc(_ticks)), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    return UnixSecondsOf(ToUniversalTime()._ticks);
}

std::string DateTime::ToIso8601() const {
    const CivilDate date = CivilFromTicks(_ticks);
    std::string out;
    out.reserve(34);
    AppendDigits(out, date.Year, 4);
    out += '-';
    AppendDigits(out, date.Month, 2);
    out += '-';
    AppendDigits(out, date.Day, 2);
    out += 'T';
    AppendDigits(out, Hour(), 2);
    out += ':';
    AppendDigits(out, Minute(), 2);
    out += ':';
    AppendDigits(out, Second(), 2);
    out += '.';
    AppendDigits(out, _ticks % TicksPerSecond, 7);
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const std::int64_t offset = LocalOffsetAtLocal(_ticks) / TicksPerSecond;
        // The sign is written separately because AppendDigits takes no negative value. An offset
        // of -12600 s becomes "-03:30".
        const std::int64_t magnitude = offset < 0 ? -offset : offset;
        out += offset < 0 ? '-' : '+';
        AppendDigits(out, magnitude / 3600, 2);
        out += ':';
        AppendDigits(out, magnitude / 60 % 60, 2);
        if (magnitude % 60 != 0) {
            out += ':';
            AppendDigits(out, magnitude % 60, 2);
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    TextCursor cursor(text);
    std::int64_t year, month, day, hour, minute, second, fraction = 0;
    if (!(cursor.Digits(4, 4, year) && cursor.Skip('-') && cursor.Digits(2, 2, month) && cursor.Skip('-') &&
          cursor.Digits(2, 2, day) && cursor.Skip('T') && cursor.Digits(2, 2, hour) && cursor.Skip(':') &&
          cursor.Digits(2, 2, minute) && cursor.Skip(':') && cursor.Digits(2, 2, second)))
        return std::nullopt;
    // The fraction is optional and stays 0 without a point, but a point must be followed by a
    // readable fraction.
    if (cursor.Skip('.') && !cursor.FractionTicks(fraction))
        return std::nullopt;
    // The order matters: DaysInMonth throws for a bad year or month, so those tests must
    // short-circuit first for bad text to give nullopt.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(static_cast<int>(year), static_cast<int>(month)) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t ticks =
        DaysFromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) * TicksPerDay +
        hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TicksPerSecond + fraction;
    if (cursor.AtEnd())
        return DateTime(ticks, DateTimeKind::Unspecified);
    if (cursor.Skip('Z'))
        return cursor.AtEnd() ? std::optional(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;

    const bool negative = cursor.Skip('-');
    std::int64_t offsetHours, offsetMinutes, offsetSeconds = 0;
    if (!((negative || cursor.Skip('+')) && cursor.Digits(2, 2, offsetHours) && cursor.Skip(':') &&
          cursor.Digits(2, 2, offsetMinutes)))
        return std::nullopt;
    if (cursor.Skip(':') && !cursor.Digits(2, 2, offsetSeconds))
        return std::nullopt;
    if (!cursor.AtEnd() || offsetHours > 23 || offsetMinutes > 59 || offsetSeconds > 59)
        return std::nullopt;
    const std::int64_t offset = (offsetHours * 3600 + offsetMinutes * 60 + offsetSeconds) * TicksPerSecond;
    // Removing the written offset gives the instant: 12:00+02:00 is 10:00 UTC. The range check
    // rejects text such as 0001-01-01T00:00:00+01:00, which falls before tick 0.
    const std::int64_t utc = ticks - (negative ? -offset : offset);
    if (!InRange(utc))
        return std::nullopt;
    // The instant is expressed again in this machine's zone, so the offset in the text is not
    // kept.
    const std::int64_t local = utc + LocalOffsetAtUtc(utc);
    if (!InRange(local))
        return std::nullopt;
    return DateTime(local, DateTimeKind::Local);
}

DateTime& DateTime::operator+=(TimeSpan span) {
    std::int64_t ticks;
    // The built-in reports 64-bit overflow, and the range test then covers sums that fit but leave
    // the calendar. The member is assigned afterwards, so a throw leaves the time unchanged and
    // the message shows the old value.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || !InRange(ticks))
        throw std::out_of_range("DateTime: " + ToIso8601() + " + " + span.ToString() + " is outside years 1..9999");
    _ticks = ticks;
    return *this;
}

DateTime& DateTime::operator-=(TimeSpan span) {
    std::int64_t ticks;
    // Subtracts directly instead of adding a negated span, because the smallest 64-bit value has
    // no positive counterpart.
    if (__builtin_sub_overflow(_ticks, span.Ticks(), &ticks) || !InRange(ticks))
        throw std::out_of_range("DateTime: " + ToIso8601() + " - " + span.ToString() + " is outside years 1..9999");
    _ticks = ticks;
    return *this;
}

std::ostream& operator<<(std::ostream& out, DateTime time) {
    return out << time.ToIso8601();
}

} // namespace engine
