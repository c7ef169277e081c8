/*
 * Checks TimeSpan as a signed 64-bit count of ticks: its split into parts, its text form both
 * ways, conversion from floating-point seconds and checked arithmetic. Text that is malformed or
 * too large yields nullopt from Parse, while conversions and arithmetic throw instead of wrapping.
 * The constants below build expected tick counts in exact integers.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t Ms = TimeSpan::TicksPerMillisecond;
constexpr std::int64_t Second = TimeSpan::TicksPerSecond;
constexpr std::int64_t Minute = TimeSpan::TicksPerMinute;
constexpr std::int64_t Hour = TimeSpan::TicksPerHour;
constexpr std::int64_t Day = TimeSpan::TicksPerDay;

TEST(TimeSpan, PartsAndTheConstantFormatRoundTrip) {
    struct Case {
        std::int64_t Ticks;
        int Days, Hours, Minutes, Seconds, Milliseconds;
        const char* Text;
    };
    // Each part carries the sign of the span, while the text has one leading minus. Days and the
    // fraction appear only when they are not zero, and a fraction takes seven digits. INT64_MIN is
    // one tick larger in size than INT64_MAX, so it cannot be handled by way of a positive signed
    // 64-bit value.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "00:00:00"},
        {1, 0, 0, 0, 0, 0, "00:00:00.0000001"},
        {-1, 0, 0, 0, 0, 0, "-00:00:00.0000001"},
        {90 * Second + 500 * Ms, 0, 0, 1, 30, 500, "00:01:30.5000000"},
        {23 * Hour + 59 * Minute + 59 * Second, 0, 23, 59, 59, 0, "23:59:59"},
        {-(Day + 2 * Hour + 3 * Minute + 4 * Second + 5 * Ms), -1, -2, -3, -4, -5, "-1.02:03:04.0050000"},
        {INT64_MAX, 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
        {INT64_MIN, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TimeSpan span = TimeSpan::FromTicks(c.Ticks);
        EXPECT_EQ(span.Days(), c.Days);
        EXPECT_EQ(span.Hours(), c.Hours);
        EXPECT_EQ(span.Minutes(), c.Minutes);
        EXPECT_EQ(span.Seconds(), c.Seconds);
        EXPECT_EQ(span.Milliseconds(), c.Milliseconds);
        EXPECT_EQ(span.ToString(), c.Text);
        EXPECT_EQ(TimeSpan::Parse(c.Text), span);
    }
}

TEST(TimeSpan, ParseAcceptsShortFieldsAndFractions) {
    struct Case {
        const char* Text;
        std::int64_t Ticks;
    };
    // A fraction is read as decimal places: .5 is 5,000,000 ticks and .01 is 100,000, which is 10
    // milliseconds.
    const Case cases[] = {
        {"1:2:3", Hour + 2 * Minute + 3 * Second},
        {"00:00:01.5", Second + 500 * Ms},
        {"00:00:00.1234567", 1'234'567},
        {"3.00:00:00", 3 * Day},
        {"-00:00:00", 0},
        {"-0.00:00:00.01", -10 * Ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TimeSpan::Parse(c.Text), TimeSpan::FromTicks(c.Ticks));
    }
}

TEST(TimeSpan, ParseRejectsAnythingElse) {
    // The last three lie just past the limits: a final 5808 is refused in a positive span,
    // although the first test accepts it in a negative one.
    const char* cases[] = {
        "",
        "-",
        "5",
        "00:00",
        "24:00:00",
        "00:60:00",
        "00:00:60",
        "123:00:00",
        "1:2:3:4",
        "00:00:00.",
        "00:00:00.12345678",
        "00:00:0a",
        " 00:00:00",
        "00:00:00 ",
        "+00:00:00",
        "1.2.00:00:00",
        "1..00:00:00",
        ".00:00:00",
        "10675200.00:00:00",
        "10675199.02:48:05.4775808",
        "-10675199.02:48:05.4775809",
    };
    for (const char* text : cases)
        EXPECT_EQ(TimeSpan::Parse(text), std::nullopt) << '"' << text << '"';
}

TEST(TimeSpan, FromSecondsRoundsToTheNearestTick) {
    struct Case {
        double Seconds;
        std::int64_t Ticks;
    };
    // 0.00000029 seconds is 2.9 ticks and must round to 3, with the negative mirrored to -3;
    // cutting off would give 2.
    const Case cases[] = {{1.5, 15'000'000}, {0.1, 1'000'000}, {0.00000029, 3}, {-0.00000029, -3}, {-2.0, -20'000'000}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpan::FromSeconds(c.Seconds).Ticks(), c.Ticks) << c.Seconds;
        EXPECT_EQ(TimeSpan::FromMilliseconds(c.Seconds * 1000).Ticks(), c.Ticks) << c.Seconds;
    }
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15'000'000).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(15'000).TotalMilliseconds(), 1.5);

    // NaN is no duration at all and counts as a bad argument, whereas too large a magnitude,
    // infinity included, is an overflow.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(TimeSpan, ArithmeticComparesAndRefusesToWrap) {
    const TimeSpan second = TimeSpan::FromTicks(Second);
    EXPECT_EQ(second + second, TimeSpan::FromTicks(2 * Second));
    EXPECT_EQ(second - second * 3.0, TimeSpan::FromTicks(-2 * Second));
    EXPECT_EQ(second / 4.0, TimeSpan::FromTicks(Second / 4));
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(3 * Second) / second, 3.0);
    EXPECT_LT(-second, TimeSpan::Zero());
    EXPECT_GT(second, TimeSpan::FromTicks(Second - 1));

    const TimeSpan tick = TimeSpan::FromTicks(1);
    EXPECT_THROW(TimeSpan::MaxValue() + tick, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - tick, std::overflow_error);
    // The lowest tick count has no positive counterpart in 64 bits, so even a plain negation has
    // to be checked.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() * 2.0, std::overflow_error);
}

} // namespace
} // namespace engine
