/*
 * Checks DateTime as a tick count with a kind attached: calendar parts, Unix seconds, ISO 8601
 * text and zone conversion must lead to the expected ticks and, where possible, back again. Tables
 * of rows drive the larger tests, so a new case is usually one more row. Tests that depend on the
 * zone hold a LocalZone, which changes TZ for the whole process, so their conversions must run
 * while it is alive. Equality ignores the kind, so tests that care about the kind check it on its
 * own.
 */
#include "engine/core/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::int64_t Second = TimeSpan::TicksPerSecond;
constexpr std::int64_t Hour = TimeSpan::TicksPerHour;
constexpr std::int64_t Day = TimeSpan::TicksPerDay;

// Puts the process in a POSIX TZ rule (no time zone database needed) and restores the previous zone.
class LocalZone {
public:
    explicit LocalZone(const char* rule) {
        // The text is copied into a string because the pointer from getenv may become invalid once
        // setenv replaces the variable. An unset TZ leaves _previous empty, which is not the same
        // as a TZ set to an empty string.
        if (const char* previous = std::getenv("TZ"))
            _previous = previous;
        setenv("TZ", rule, 1);
        tzset();
    }
    // Puts back what was found, removing TZ if it had not been set, so a later test does not
    // inherit this zone.
    ~LocalZone() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> _previous;
};

// POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the last
// Sunday of March at 02:00, the default hour, to the last Sunday of October at 03:00: in 2024,
// from 31 March to 27 October.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* EasternUs = "EST5EDT,M3.2.0,M11.1.0";

TEST(DateTime, CalendarPartsMatchTicks) {
    struct Case {
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
        std::int64_t Ticks;
        DayOfWeek Weekday;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
        {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday},
        {2000, 2, 29, 12, 30, 45, 123, 630'874'242'451'230'000, DayOfWeek::Tuesday},
        {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, DayOfWeek::Tuesday},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ticks);
        const DateTime made(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Millisecond, DateTimeKind::Utc);
        EXPECT_EQ(made.Ticks(), c.Ticks);
        EXPECT_EQ(made.Kind(), DateTimeKind::Utc);
        // A millisecond is 10,000 ticks, so 9,999 more stay inside it and no part may change:
        // parts are cut off, not rounded up. In the last row this lands exactly on MaxTicks, the
        // largest count FromTicks takes.
        const DateTime read = DateTime::FromTicks(c.Ticks + 9'999);
        EXPECT_EQ(read.Year(), c.Year);
        EXPECT_EQ(read.Month(), c.Month);
        EXPECT_EQ(read.Day(), c.Day);
        EXPECT_EQ(read.Hour(), c.Hour);
        EXPECT_EQ(read.Minute(), c.Minute);
        EXPECT_EQ(read.Second(), c.Second);
        EXPECT_EQ(read.Millisecond(), c.Millisecond);
        EXPECT_EQ(read.DayOfWeek(), c.Weekday);
        EXPECT_EQ(read.Date(), DateTime(c.Year, c.Month, c.Day));
        EXPECT_EQ(read.Date() + read.TimeOfDay(), read);
    }
}

TEST(DateTime, ImpossibleDatesAreRefusedByName) {
    struct Case {
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
        const char* Message;
    };
    // 1900 is divisible by 100 but not by 400 and so has no 29 February, while 2000 in the test
    // above does. Messages are matched as fragments, so the wording around them may change.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, 0, "day 29 is outside 1..28"},
        {1900, 2, 29, 0, 0, 0, 0, "day 29 is outside 1..28"},
        {2024, 4, 31, 0, 0, 0, 0, "day 31 is outside 1..30"},
        {2024, 1, 0, 0, 0, 0, 0, "day 0"},
        {2024, 13, 1, 0, 0, 0, 0, "month 13"},
        {0, 1, 1, 0, 0, 0, 0, "year 0"},
        {10000, 1, 1, 0, 0, 0, 0, "year 10000"},
        {2024, 1, 1, 24, 0, 0, 0, "hour 24"},
        {2024, 1, 1, 0, 60, 0, 0, "minute 60"},
        {2024, 1, 1, 0, 0, 60, 0, "second 60"},
        {2024, 1, 1, 0, 0, 0, 1000, "millisecond 1000"},
        {2024, 1, 1, 0, 0, 0, -1, "millisecond -1"},
    };
    for (const Case& c : cases) {
        // Only invalid_argument is caught: another exception type escapes and fails the test, and
        // a constructor that returns reaches ADD_FAILURE.
        try {
            DateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Millisecond);
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, UnixSecondsRoundDownAndStayInRange) {
    struct Case {
        DateTime Time;
        std::int64_t Seconds;
    };
    // Half a second before the epoch is -0.5 and must become -1; cutting toward zero would give 0
    // and merge it with the first second after the epoch.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), -1},
        {DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 1'704'067'200},
        {DateTime::FromTicks(0, DateTimeKind::Utc), -62'135'596'800},
        {DateTime(9999, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc), 253'402'300'799},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Time.ToUnixSeconds(), c.Seconds);
        const DateTime back = DateTime::FromUnixSeconds(c.Seconds);
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        // Seconds drop the fraction, so the way back yields the start of the second: 23:59:59.500
        // loses 5,000,000 ticks and returns as 23:59:59.000.
        EXPECT_EQ(back, c.Time - TimeSpan::FromTicks(c.Time.Ticks() % Second));
    }
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);

    // XYZ-3 is three hours ahead of UTC, so 03:00 local time is the epoch itself.
    const LocalZone zone("XYZ-3");
    EXPECT_EQ(DateTime(1970, 1, 1, 3, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
}

TEST(DateTime, ArithmeticAndComparisonUseTicksOnly) {
    const DateTime leapEve(2024, 2, 28, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime later = leapEve + TimeSpan::FromTicks(Day);
    EXPECT_EQ(later.Day(), 29);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ(later - leapEve, TimeSpan::FromTicks(Day));
    EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan::FromTicks(366 * Day));
    EXPECT_EQ(later - TimeSpan::FromTicks(Day), leapEve);

    // Equal clock readings compare equal even where the two kinds name different instants; convert
    // both to one kind first if the instant matters.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_LT(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 1, 0, 0, 0, 1));

    const TimeSpan tick = TimeSpan::FromTicks(1);
    EXPECT_THROW(DateTime::MaxValue() + tick, std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - tick, std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() + TimeSpan::MaxValue(), std::out_of_range);
}

TEST(DateTime, Iso8601RoundTripsExactly) {
    struct Case {
        DateTime Time;
        const char* Text;
    };
    // Seven fraction digits resolve a single tick, so no value loses precision as text. The suffix
    // carries the kind: none for unspecified, Z for UTC. Local times, which get an offset, are
    // covered with the zones below.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 7, 8, 9, 10), "2024-03-05T07:08:09.0100000"},
        {DateTime::FromTicks(0, DateTimeKind::Utc), "0001-01-01T00:00:00.0000000Z"},
        {DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
        {DateTime::FromTicks(638'452'192'891'234'567, DateTimeKind::Utc), "2024-03-05T07:08:09.1234567Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Time.ToIso8601(), c.Text);
        const std::optional<DateTime> read = DateTime::ParseIso8601(c.Text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Ticks(), c.Time.Ticks());
        EXPECT_EQ(read->Kind(), c.Time.Kind());
    }

    EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08:09"), DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08:09.5Z"), DateTime(2024, 3, 5, 7, 8, 9, 500));
}

TEST(DateTime, ParseIso8601RejectsAnythingElse) {
    // Malformed text gives nullopt, not an exception. The last two are well formed but name
    // instants outside the calendar: midnight on 1 January of year 1 at +01:00 is 23:00 UTC the
    // day before.
    const char* cases[] = {
        "",
        "2024-03-05",
        "2024-3-05T07:08:09",
        "24-03-05T07:08:09",
        "12024-03-05T07:08:09",
        "0000-01-01T00:00:00",
        "2024-13-01T00:00:00",
        "2024-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "2024-01-01T00:00:60",
        "2024-01-01 00:00:00",
        "2024-01-01t00:00:00",
        "2024-01-01T00:00",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00.12345678",
        "2024-01-01T00:00:00z",
        "2024-01-01T00:00:00Zx",
        "2024-01-01T00:00:00+01",
        "2024-01-01T00:00:00+0100",
        "2024-01-01T00:00:00+24:00",
        "2024-01-01T00:00:00+01:00:",
        " 2024-01-01T00:00:00",
        "2024-01-01T00:00:00 ",
        "0001-01-01T00:00:00.0000000+01:00",
        "9999-12-31T23:59:59.0000000-01:00",
    };
    for (const char* text : cases)
        EXPECT_EQ(DateTime::ParseIso8601(text), std::nullopt) << '"' << text << '"';
}

TEST(DateTime, LocalTimesFollowTheZoneAndItsClockChanges) {
    struct Case {
        const char* Zone;
        DateTime Local;
        DateTime Utc;
        const char* Text;
    };
    using K = DateTimeKind;
    // The expected UTC is local time minus the offset, as in 12:00 at +02:00 giving 10:00. The LMT
    // row is ahead by 53 minutes 28 seconds, so midnight falls at 23:06:32 the day before, and its
    // offset is written with seconds.
    const Case cases[] = {
        {CentralEurope, DateTime(2024, 1, 15, 12, 0, 0, 0, K::Local), DateTime(2024, 1, 15, 11, 0, 0, 0, K::Utc),
         "2024-01-15T12:00:00.0000000+01:00"},
        {CentralEurope, DateTime(2024, 7, 1, 12, 0, 0, 0, K::Local), DateTime(2024, 7, 1, 10, 0, 0, 0, K::Utc),
         "2024-07-01T12:00:00.0000000+02:00"},
        {CentralEurope, DateTime(2024, 3, 31, 12, 0, 0, 0, K::Local), DateTime(2024, 3, 31, 10, 0, 0, 0, K::Utc),
         "2024-03-31T12:00:00.0000000+02:00"},
        // The hour repeated in autumn reads as standard time.
        {CentralEurope, DateTime(2024, 10, 27, 2, 30, 0, 0, K::Local), DateTime(2024, 10, 27, 1, 30, 0, 0, K::Utc),
         "2024-10-27T02:30:00.0000000+01:00"},
        {EasternUs, DateTime(2024, 1, 15, 12, 0, 0, 0, K::Local), DateTime(2024, 1, 15, 17, 0, 0, 0, K::Utc),
         "2024-01-15T12:00:00.0000000-05:00"},
        {"LMT-0:53:28", DateTime(1900, 1, 1, 0, 0, 0, 0, K::Local), DateTime(1899, 12, 31, 23, 6, 32, 0, K::Utc),
         "1900-01-01T00:00:00.0000000+00:53:28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Installed for one row and undone at the end of the pass. The rows themselves were built
        // before it, so constructing a local DateTime must not consult TZ.
        const LocalZone zone(c.Zone);
        const DateTime utc = c.Local.ToUniversalTime();
        EXPECT_EQ(utc.Kind(), K::Utc);
        EXPECT_EQ(utc, c.Utc);
        const DateTime local = c.Utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), K::Local);
        EXPECT_EQ(local, c.Local);
        EXPECT_EQ(c.Local.ToIso8601(), c.Text);
        const std::optional<DateTime> read = DateTime::ParseIso8601(c.Text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Ticks(), c.Local.Ticks());
        EXPECT_EQ(read->Kind(), K::Local);
    }
}

TEST(DateTime, LocalConversionEdges) {
    const LocalZone zone(CentralEurope);
    // Skipped by the spring change: read with the offset before it.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 1, 30, 0, 0));
    // Unspecified counts as local going to UTC, and as UTC going to local.
    const DateTime unspecified(2024, 7, 1, 12, 0, 0, 0);
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 7, 1, 10, 0, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 7, 1, 14, 0, 0, 0));
    // Another zone's offset names an instant, read back as this zone's local time.
    EXPECT_EQ(DateTime::ParseIso8601("2024-07-01T12:00:00-04:00"), DateTime(2024, 7, 1, 18, 0, 0, 0));
    // Near the ends of the calendar the offset would carry the result out of range: tick 0 minus
    // one hour is negative. Conversion stops at the limit there, whereas adding a span throws.
    EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, NowReadsTheSystemClock) {
    const LocalZone zone("XYZ-3");
    const DateTime before = DateTime::UtcNow();
    const DateTime now = DateTime::Now();
    const DateTime after = DateTime::UtcNow();
    EXPECT_EQ(before.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_LE(before, after);
    // Now is taken between two UTC readings, so with the zone's three hours added they must
    // enclose it. Comparing across kinds works because only ticks count. A clock set back during
    // the test would break this.
    EXPECT_LE(before + TimeSpan::FromTicks(3 * Hour), now);
    EXPECT_LE(now, after + TimeSpan::FromTicks(3 * Hour));
    const std::int64_t systemSeconds = std::time(nullptr);
    // The second may turn over between the two readings, hence the tolerance of one.
    EXPECT_LE(std::abs(after.ToUnixSeconds() - systemSeconds), 1);
}

} // namespace
} // namespace engine
