/*
 * Tests a calendar date and a time span that both count ticks in a signed 64-bit number. Most
 * tests are tables: a row holds an input and the expected value, and one loop runs the checks with
 * a label that names the failing row. They pin the conversion between fields and ticks, the text
 * form, and the edges, where a date clamps to its first or last value and a span saturates at the
 * integer limits. The local time tests also change the process time zone and restore it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace {

using eng::DateTime;
using eng::TimeSpan;
using namespace std::string_view_literals;

// A tick is 100 nanoseconds, so a second is 10,000,000 ticks.
constexpr int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kMinute = TimeSpan::kTicksPerMinute;
constexpr int64_t kHour = TimeSpan::kTicksPerHour;
constexpr int64_t kDay = TimeSpan::kTicksPerDay;
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The last date ends in a fraction of 9,999,999 ticks. Taking that off gives 9999-12-31 23:59:59
// exactly, the latest value that the text form can carry without loss.
const DateTime kMaxWholeSecond(DateTime::kMaxTicks - (kSecond - 1));

// Builds a date for the tables. Bad fields record a test failure and give the default date, so a
// mistyped row is reported while the test runs on.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::optional<DateTime> value = DateTime::TryCreate(y, mo, d, h, mi, s);
    EXPECT_TRUE(value.has_value()) << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s;
    return value.value_or(DateTime());
}

TEST(DateTime, DefaultIsMinValueAndLimitsAreTheDocumentedTicks) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
    EXPECT_LT(DateTime::MinValue(), DateTime::MaxValue());
}

TEST(DateTime, CalendarFieldsMapToKnownTicksAndBack) {
    // Expected ticks were worked out independently of this code.
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
        int dayOfYear;
    };
    // The rows sit around the leap rules. The year 400 is a leap year, so its last day is number
    // 366, while 28 February 1900 is day 31 + 28 = 59. For 1970, 719162 whole days times
    // 864,000,000,000 ticks give 621355968000000000.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},
        {400, 12, 31, 0, 0, 0, 126226944000000000, 366},  // last day of the first 400-year cycle
        {1900, 2, 28, 23, 59, 59, 599317055990000000, 59},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 1},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 1},
        {2000, 2, 29, 12, 30, 45, 630874242450000000, 60},
        {2024, 2, 29, 0, 0, 0, 638447616000000000, 60},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // The checked factory and the plain constructor must agree on valid fields; the second
        // half of the loop then goes back from ticks to fields.
        std::optional<DateTime> created =
            DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->Ticks(), c.ticks);
        EXPECT_EQ(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second).Ticks(), c.ticks);

        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
}

// Walks through the whole calendar one day at a time and compares a date with the one before it,
// so it needs no table of expected dates.
TEST(DateTime, EveryDayFromYearOneToYear9999RoundTrips) {
    // Stands for an imagined day 0 of January in year 1, so that the first real day passes as the
    // next day in the same month.
    int prevYear = 1, prevMonth = 1, prevDay = 0, prevDayOfYear = 0;
    // The division drops the time of day and gives 3652058, the index of the last day counted from
    // zero.
    const int64_t lastDay = DateTime::kMaxTicks / kDay;
    for (int64_t n = 0; n <= lastDay; ++n) {
        const DateTime date(n * kDay);
        const int year = date.Year(), month = date.Month(), day = date.Day(), dayOfYear = date.DayOfYear();
        // A day may follow the previous one in three ways: the next day of the month, the first of
        // the next month after a full month, or 1 January after 31 December.
        const bool nextInMonth = year == prevYear && month == prevMonth && day == prevDay + 1;
        const bool nextMonth = year == prevYear && month == prevMonth + 1 && day == 1 &&
                               prevDay == DateTime::DaysInMonth(prevYear, prevMonth);
        const bool nextYear =
            year == prevYear + 1 && month == 1 && day == 1 && prevMonth == 12 && prevDay == 31;
        // The day of the year restarts at 1 with a new year and otherwise grows by one. TryCreate
        // returns an optional, and an empty one also compares unequal to the date, so a refused
        // day fails here too.
        if (!(nextInMonth || nextMonth || nextYear) || dayOfYear != (nextYear ? 1 : prevDayOfYear + 1) ||
            DateTime::TryCreate(year, month, day) != date) {
            // FAIL leaves the test at the first break; going on would compare later days with a
            // wrong predecessor.
            FAIL() << "day " << n << " is " << date.ToString() << " (day of year " << dayOfYear << "), after "
                   << prevYear << "-" << prevMonth << "-" << prevDay;
        }
        prevYear = year;
        prevMonth = month;
        prevDay = day;
        prevDayOfYear = dayOfYear;
    }
    EXPECT_EQ(prevYear, 9999);
    // The year 9999 is not a leap year, so the walk ends on day 365.
    EXPECT_EQ(prevDayOfYear, 365);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year, month, days;
    };
    // Years that divide by 100 are leap years only if they also divide by 400: 2000 is one, 1900
    // and 100 are not. A month outside 1 to 12 has 0 days.
    const Case cases[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2023, 2, 28},  {2024, 2, 29}, {4, 2, 29},
        {100, 2, 28},  {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
}

TEST(DateTime, InvalidCalendarValuesAreRejected) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row has one field out of range, on either side of its limits. The day is judged against
    // its own month and year, so 29 February fails for 1900 and 2023, and 30 February fails even
    // in the leap year 2000.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {-1, 1, 1, 0, 0, 0},    {2024, 0, 1, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0}, {2000, 2, 30, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, -1, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
                     " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        EXPECT_FALSE(DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value());
        // The constructor cannot report a failure and falls back to the first date. That is also a
        // valid date, so a caller who must tell the two apart needs TryCreate.
        EXPECT_EQ(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), DateTime::MinValue());
    }
}

TEST(DateTime, TicksOutsideTheRangeClamp) {
    EXPECT_EQ(DateTime(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(kInt64Min), DateTime::MinValue());
    // One past the last tick still fits in 64 bits, so this tests the clamp and not an integer
    // overflow.
    EXPECT_EQ(DateTime(DateTime::kMaxTicks + 1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(kInt64Max), DateTime::MaxValue());
}

TEST(DateTime, DateAndTimeOfDaySplitTheValue) {
    struct Case {
        DateTime value;
        DateTime date;
        int day;
        int64_t timeOfDay;
    };
    // The rows take the first and last tick of a day. 23:59:59 plus 9,999,999 ticks must stay on
    // 29 February with a time of day of kDay - 1; one tick more would be the next day.
    const Case cases[] = {
        {DateTime::MinValue(), DateTime::MinValue(), 1, 0},
        {DateTime(1), DateTime::MinValue(), 1, 1},
        {At(2024, 2, 29, 23, 59, 59).AddTicks(kSecond - 1), At(2024, 2, 29), 29, kDay - 1},
        {At(2000, 3, 1), At(2000, 3, 1), 1, 0},
        {At(1900, 3, 1, 6, 30, 0), At(1900, 3, 1), 1, 6 * kHour + 30 * kMinute},
        {At(2023, 12, 31, 12, 0, 0), At(2023, 12, 31), 31, 12 * kHour},
        {DateTime::MaxValue(), At(9999, 12, 31), 31, kDay - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(c.value.Date(), c.date);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.Date().Day(), c.day);
        EXPECT_EQ(c.value.TimeOfDay().Ticks(), c.timeOfDay);
        // Whatever the split, the two parts must add up to the original value with no tick lost.
        EXPECT_EQ(c.value.Date() + c.value.TimeOfDay(), c.value);
    }
}

TEST(DateTime, AddingFractionsTruncatesTowardZero) {
    // A date in the middle of the range, so that no row comes near the clamps at the ends.
    const DateTime start = At(2024, 6, 15, 12, 0, 0);
    struct Case {
        const char* what;
        DateTime result;
        int64_t delta;
    };
    // Fractions of a tick are cut toward zero on both sides: 1.5e-7 s is 1.5 ticks and gives 1,
    // and its negative gives -1, where rounding down would give -2. Likewise 59.99999999 s is
    // 599,999,999.9 ticks and loses the last part. The row with 1e9 + 0.5 s checks that a large
    // sum keeps its half second.
    const Case cases[] = {
        {"1.5 s", start.AddSeconds(1.5), 15'000'000},
        {"0.5 s", start.AddSeconds(0.5), 5'000'000},
        {"1.5 ticks", start.AddSeconds(1.5e-7), 1},
        {"0.9 ticks", start.AddSeconds(0.9e-7), 0},
        {"-1.5 ticks", start.AddSeconds(-1.5e-7), -1},
        {"-0.9 ticks", start.AddSeconds(-0.9e-7), 0},
        {"59.99999999 s", start.AddSeconds(59.99999999), 599'999'999},
        {"-2.5 s", start.AddSeconds(-2.5), -25'000'000},
        {"1.5 min", start.AddMinutes(1.5), 90 * kSecond},
        {"-0.25 h", start.AddHours(-0.25), -15 * kMinute},
        {"0.5 d", start.AddDays(0.5), 12 * kHour},
        {"-1 d", start.AddDays(-1), -kDay},
        {"1e9 s + 0.5 s", start.AddSeconds(1e9 + 0.5), 1'000'000'000 * kSecond + 5'000'000},
        {"7 ticks", start.AddTicks(7), 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Ticks() - start.Ticks(), c.delta) << c.what;
    }
}

TEST(DateTime, ArithmeticClampsAtBothEnds) {
    const DateTime min = DateTime::MinValue();
    const DateTime max = DateTime::MaxValue();
    const DateTime mid = At(2024, 1, 1);
    struct Case {
        const char* what;
        DateTime result;
        DateTime expected;
    };
    // Results past an end stick to that end. The rows with the largest spans would overflow 64
    // bits in a plain addition, and the most negative span has no positive counterpart to subtract
    // by negation; these must still land on the correct side. Infinity goes to the matching end,
    // while NaN leaves the date as it was.
    const Case cases[] = {
        {"min - 1 day", min.AddDays(-1), min},
        {"min - 1 tick", min.AddTicks(-1), min},
        {"min - 1 s", min.AddSeconds(-1), min},
        {"min - tiny span", min - TimeSpan::FromTicks(1), min},
        {"year 1 noon - 1 day", At(1, 1, 1, 12, 0, 0).AddDays(-1), min},
        {"max + 1 tick", max.AddTicks(1), max},
        {"max + 1 day", max.AddDays(1), max},
        {"last day + 1 day", At(9999, 12, 31).AddDays(1), max},
        {"max + 1 s span", max + TimeSpan::FromSeconds(1), max},
        {"min + whole range", min.AddTicks(DateTime::kMaxTicks), max},
        {"max - whole range", max.AddTicks(-DateTime::kMaxTicks), min},
        {"int64 max ticks", min.AddTicks(kInt64Max), max},
        {"int64 min ticks", max.AddTicks(kInt64Min), min},
        {"huge days", mid.AddDays(1e300), max},
        {"huge negative minutes", mid.AddMinutes(-1e20), min},
        {"+inf hours", mid.AddHours(kInf), max},
        {"-inf seconds", mid.AddSeconds(-kInf), min},
        {"NaN days", mid.AddDays(kNaN), mid},
        {"NaN seconds at max", max.AddSeconds(kNaN), max},
        {"+ largest span", mid + TimeSpan::FromTicks(kInt64Max), max},
        {"- largest span", mid - TimeSpan::FromTicks(kInt64Max), min},
        {"- most negative span", mid - TimeSpan::FromTicks(kInt64Min), max},
        {"+ most negative span", mid + TimeSpan::FromTicks(kInt64Min), min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Ticks(), c.expected.Ticks()) << c.what;
    }
}

TEST(DateTime, DifferenceIsASignedSpan) {
    // From 28 February to 1 March is two days in the leap year 2024 and one day in 2023.
    EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), TimeSpan::FromDays(2));
    EXPECT_EQ(At(2023, 3, 1) - At(2023, 2, 28), TimeSpan::FromDays(1));
    EXPECT_EQ(At(2024, 1, 1) - At(2024, 1, 1, 0, 0, 1), TimeSpan::FromSeconds(-1));
    // The whole range of dates fits in a span, so the difference between two dates does not
    // saturate.
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((DateTime::MinValue() - DateTime::MaxValue()).Ticks(), -DateTime::kMaxTicks);
    const DateTime a = At(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(a + TimeSpan::FromHours(30) - TimeSpan::FromHours(30), a);
}

TEST(DateTime, ComparisonsFollowTicks) {
    const DateTime early = At(2024, 1, 1);
    // One tick is the smallest possible difference, and ToString would print both dates alike.
    const DateTime late = early.AddTicks(1);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(early <= late);
    EXPECT_TRUE(late > early);
    EXPECT_TRUE(late >= early);
    EXPECT_TRUE(early != late);
    EXPECT_TRUE(early == At(2024, 1, 1));
    EXPECT_TRUE(early <= At(2024, 1, 1));
}

TEST(DateTime, ToStringIsFixedWidthWholeSeconds) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The year is padded to four digits. The fraction is dropped and not rounded, so 13:05:09 plus
    // 9,999,999 ticks still prints 13:05:09.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01 00:00:00"},
        {DateTime::MaxValue(), "9999-12-31 23:59:59"},
        {At(42, 3, 4, 5, 6, 7), "0042-03-04 05:06:07"},
        {At(2024, 2, 29, 13, 5, 9).AddTicks(kSecond - 1), "2024-02-29 13:05:09"},
        {At(1999, 12, 31, 23, 0, 0), "1999-12-31 23:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text) << c.value.Ticks();
    }
}

TEST(DateTime, TryParseAcceptsTheTextForm) {
    struct Case {
        std::string_view text;
        DateTime expected;
    };
    // A space or a capital T may stand between date and time, and white space around the whole
    // text is ignored.
    const Case cases[] = {
        {"2024-02-29 13:05:09", At(2024, 2, 29, 13, 5, 9)},
        {"2024-02-29T13:05:09", At(2024, 2, 29, 13, 5, 9)},
        {"  2000-02-29 00:00:00\t\r\n", At(2000, 2, 29)},
        {"0001-01-01 00:00:00", DateTime::MinValue()},
        {"9999-12-31 23:59:59", kMaxWholeSecond},
        {"1900-02-28 23:59:59", At(1900, 2, 28, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        // Starts from an unrelated date, so a parse that reports success without writing its
        // result is caught.
        DateTime parsed = At(1234, 5, 6);
        EXPECT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
    }
}

TEST(DateTime, TryParseRejectsEverythingElse) {
    // The format is strict: fixed digit counts, one separator, plain ASCII digits, and nothing
    // after the seconds. The row ending in \0 needs its sv suffix; without it the view would stop
    // before the zero byte and the row would be a valid date.
    const std::string_view cases[] = {
        "",
        "   ",
        "2024-02-30 00:00:00",
        "2023-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-04-31 00:00:00",
        "0000-01-01 00:00:00",
        "10000-01-01 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 00:60:00",
        "2024-01-01 00:00:60",
        "2024-1-01 00:00:00",
        "2024-01-01 0:00:00",
        "2024-01-01  00:00:00",
        "2024-01-01t00:00:00",
        "2024-01-01_00:00:00",
        "2024/01/01 00:00:00",
        "2024-01-01 00.00.00",
        "+024-01-01 00:00:00",
        "-024-01-01 00:00:00",
        "2024-01-01 0a:00:00",
        "2024-01-01 00:00",
        "2024-01-01",
        "2024-01-01 00:00:00Z",
        "2024-01-01 00:00:00.5",
        "2024-01-01 00:00:00 x",
        "x 2024-01-01 00:00:00",
        "2024-01-01 00:00:00\0"sv,
        "\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-01-01 00:00:00",  // Arabic-Indic digits
    };
    for (std::string_view text : cases) {
        const DateTime before = At(1234, 5, 6);
        DateTime parsed = before;
        EXPECT_FALSE(DateTime::TryParse(text, parsed)) << "'" << text << "'";
        // A failed parse leaves the output as it was, so callers may put a default in it
        // beforehand.
        EXPECT_EQ(parsed, before) << "'" << text << "' changed the output";
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << "'" << text << "'";
    }
}

TEST(DateTime, TextRoundTripIsExactForWholeSeconds) {
    // Besides these edge values the loop adds 317 dates, about 31.6 years apart, from year 1 up to
    // the last one that fits. They are whole seconds, because the text form carries no fraction.
    std::vector<DateTime> values = {DateTime::MinValue(), kMaxWholeSecond, At(2000, 2, 29, 23, 59, 59),
                                    At(1900, 3, 1), At(2024, 2, 29, 12, 0, 1)};
    // A stride that is not a whole number of minutes, days or years walks through every field.
    for (int64_t t = 0; t <= DateTime::kMaxTicks; t += 997'777'777 * kSecond) values.push_back(DateTime(t));
    for (const DateTime& value : values) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(value.ToString(), parsed)) << value.ToString();
        EXPECT_EQ(parsed.Ticks(), value.Ticks()) << value.ToString();
    }
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(DateTime::MaxValue().ToString(), parsed));
    // The text of the last date has lost its fraction, so reading it back gives the whole second
    // below it.
    EXPECT_EQ(parsed, kMaxWholeSecond);
}

TEST(DateTime, FromUnixSecondsUsesTheUtcEpoch) {
    struct Case {
        double seconds;
        DateTime expected;
    };
    // Second 253402300799 is the last whole second of 9999, and the next one is already in year
    // 10000 and clamps to the last tick. At the low end -62135596800 is exactly the first date.
    // NaN gives the first date here, as there is no starting value to keep.
    const Case cases[] = {
        {0, DateTime(DateTime::kUnixEpochTicks)},
        {0, At(1970, 1, 1)},
        {1700000000, At(2023, 11, 14, 22, 13, 20)},
        {951782400, At(2000, 2, 29)},
        {-1, At(1969, 12, 31, 23, 59, 59)},
        {0.5, DateTime(DateTime::kUnixEpochTicks + 5'000'000)},
        {-62135596800.0, DateTime::MinValue()},
        {-62135596801.0, DateTime::MinValue()},
        {253402300799.0, kMaxWholeSecond},
        {253402300800.0, DateTime::MaxValue()},
        {kInf, DateTime::MaxValue()},
        {-kInf, DateTime::MinValue()},
        {kNaN, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::FromUnixSeconds(c.seconds).Ticks(), c.expected.Ticks()) << c.seconds;
    }
}

#ifndef _WIN32
// Pins the process zone with POSIX TZ strings, which need no zone database, and puts it back.
class LocalTime : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Notes whether TZ was set at all, since an unset zone and an empty one must be restored
        // differently.
        hadTz = tz != nullptr;
        if (hadTz) savedTz = tz;
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library may go on using the zone it read last, so it has to be told to read TZ
        // again. Otherwise the zone of one test could leak into later ones.
        tzset();
    }
    // Sets the zone for the whole process, not just for the calling test's thread; TearDown undoes
    // it.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    bool hadTz = false;
    std::string savedTz;
};

TEST_F(LocalTime, FromLocalTimeTAppliesTheDeviceZone) {
    struct Case {
        const char* zone;
        std::time_t time;
        DateTime expected;
    };
    // With the sign turned round, EAST-2 is two hours ahead of UTC, so time 0 reads 02:00.
    // HALF-5:30 takes 22:13:20 to 03:43:20 on the next day, which also covers a zone that is not a
    // whole number of hours.
    const Case cases[] = {
        {"UTC0", 0, At(1970, 1, 1)},
        {"UTC0", 1700000000, At(2023, 11, 14, 22, 13, 20)},
        {"UTC0", 951782400 + 86399, At(2000, 2, 29, 23, 59, 59)},
        {"EAST-2", 0, At(1970, 1, 1, 2, 0, 0)},  // POSIX offsets are west-positive
        {"WEST+5", 0, At(1969, 12, 31, 19, 0, 0)},
        {"HALF-5:30", 1700000000, At(2023, 11, 15, 3, 43, 20)},
    };
    for (const Case& c : cases) {
        UseZone(c.zone);
        // Compared as text, so a mismatch shows readable dates in the report.
        EXPECT_EQ(DateTime::FromLocalTimeT(c.time).ToString(), c.expected.ToString())
            << c.zone << " " << c.time;
    }
}
#endif

TEST(TimeSpan, ComponentsCarryTheSignOfTheSpan) {
    struct Case {
        int64_t ticks;
        int days, hours, minutes, seconds, milliseconds;
    };
    // Puts a different number in each component, so a mix-up between two of them shows.
    const int64_t mixed = kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5 * TimeSpan::kTicksPerMillisecond;
    // The parts are what remains after the larger units are taken out, and they share the sign of
    // the span: -90 minutes is -1 hour and -30 minutes, not -2 hours and 30 minutes. A single tick
    // is less than a millisecond and shows as zero in every part. The smallest 64-bit value cannot
    // be negated, yet it must split like the largest one with the signs turned.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {mixed, 1, 2, 3, 4, 5},
        {-mixed, -1, -2, -3, -4, -5},
        {-90 * kMinute, 0, -1, -30, 0, 0},
        {25 * kHour, 1, 1, 0, 0, 0},
        {-25 * kHour, -1, -1, 0, 0, 0},
        {kDay - 1, 0, 23, 59, 59, 999},
        {-(kDay - 1), 0, -23, -59, -59, -999},
        {1, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0},
        {kInt64Max, 10675199, 2, 48, 5, 477},
        {kInt64Min, -10675199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const TimeSpan span = TimeSpan::FromTicks(c.ticks);
        EXPECT_EQ(span.Ticks(), c.ticks);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_EQ(span.Milliseconds(), c.milliseconds);
    }
}

// Separates the total from the component: a span of 50 hours has 2 in Hours and 2 in Days, but its
// total is 50.
TEST(TimeSpan, TotalHoursCountsWholeDays) {
    struct Case {
        TimeSpan span;
        double totalHours;
    };
    const Case cases[] = {
        {TimeSpan::FromHours(5), 5},
        {TimeSpan::FromHours(50), 50},
        {TimeSpan::FromDays(3) + TimeSpan::FromHours(5), 77},
        {-(TimeSpan::FromDays(1) + TimeSpan::FromHours(6)), -30},
        {TimeSpan::FromDays(400), 9600},
        {TimeSpan::FromMinutes(90), 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.Ticks());
        EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalHours);
        // Rebuilds the total from the parts. For minus 30 hours that is -6 + -1 * 24 = -30, which
        // works only because the parts share one sign. Seconds are left out, as no row has them.
        EXPECT_DOUBLE_EQ(c.span.TotalHours(),
                         c.span.Hours() + c.span.Days() * 24.0 + c.span.Minutes() / 60.0);
    }
}

TEST(TimeSpan, TotalsInEveryUnit) {
    // One and a half days is 36 hours, so a unit with a wrong factor shows in its own line below.
    const TimeSpan span = TimeSpan::FromDays(1.5);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129600000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(-1).TotalSeconds(), -1e-7);
}

TEST(TimeSpan, FromUnitsTruncatesAndSaturates) {
    struct Case {
        const char* what;
        TimeSpan span;
        int64_t ticks;
    };
    // As with dates, part of a tick is cut toward zero: 0.00005 ms is half a tick and gives 0.
    // Values too large for 64 bits stop at the integer limits, infinity included, and NaN gives an
    // empty span.
    const Case cases[] = {
        {"1.5 ms", TimeSpan::FromMilliseconds(1.5), 15'000},
        {"0.00005 ms", TimeSpan::FromMilliseconds(0.00005), 0},
        {"-1.5 ticks of seconds", TimeSpan::FromSeconds(-1.5e-7), -1},
        {"2.5 min", TimeSpan::FromMinutes(2.5), 150 * kSecond},
        {"-0.5 h", TimeSpan::FromHours(-0.5), -30 * kMinute},
        {"0.25 d", TimeSpan::FromDays(0.25), 6 * kHour},
        {"NaN", TimeSpan::FromSeconds(kNaN), 0},
        {"+inf", TimeSpan::FromDays(kInf), kInt64Max},
        {"-inf", TimeSpan::FromHours(-kInf), kInt64Min},
        {"1e30 s", TimeSpan::FromSeconds(1e30), kInt64Max},
        {"-1e30 ms", TimeSpan::FromMilliseconds(-1e30), kInt64Min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Ticks(), c.ticks) << c.what;
    }
}

TEST(TimeSpan, ArithmeticAndComparison) {
    const TimeSpan hour = TimeSpan::FromHours(1);
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    EXPECT_EQ((hour + minute).Ticks(), kHour + kMinute);
    EXPECT_EQ((minute - hour).Ticks(), kMinute - kHour);
    EXPECT_EQ((-hour).Ticks(), -kHour);
    EXPECT_LT(minute, hour);
    // Negation turns the order round: minus one minute is greater than minus one hour.
    EXPECT_GT(-minute, -hour);
    EXPECT_EQ(TimeSpan(), TimeSpan::Zero());

    // Saturates rather than wrapping.
    const TimeSpan top = TimeSpan::FromTicks(kInt64Max);
    // The two limits are not mirror images: the lowest value lies one further from zero than the
    // highest.
    const TimeSpan bottom = TimeSpan::FromTicks(kInt64Min);
    EXPECT_EQ((top + TimeSpan::FromTicks(1)).Ticks(), kInt64Max);
    EXPECT_EQ((bottom - TimeSpan::FromTicks(1)).Ticks(), kInt64Min);
    // Adding a negative span can run over the lower end just as subtracting a positive one can, so
    // both operators need the check in both directions.
    EXPECT_EQ((bottom + TimeSpan::FromTicks(-1)).Ticks(), kInt64Min);
    EXPECT_EQ((top - TimeSpan::FromTicks(-1)).Ticks(), kInt64Max);
    // The exact answer is one more than the largest value, so negation saturates as well.
    EXPECT_EQ((-bottom).Ticks(), kInt64Max);
    // This sum fits without saturating, and the -1 is the one tick by which the limits differ.
    EXPECT_EQ((top + bottom).Ticks(), -1);
}

}  // namespace
