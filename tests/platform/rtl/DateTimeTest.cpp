/*
 * Checks dates kept as a double, where whole days count from 30 December 1899 and the fraction is
 * the time of day. Encoding, decoding, formatting and parsing are checked against each other and
 * against fixed serial numbers. Formatting and parsing read global settings such as
 * ShortDateFormat and DateSeparator, so the tests that change these use a TSettingsTest fixture.
 * Two tests depend on the machine's clock and derive their expectations from it.
 */
#include "SettingsFixture.h"

#include <cmath>
#include <limits>

namespace {

// Serial is the day number and may be negative. DayOfWeek runs from 1 for Sunday to 7 for
// Saturday.
struct TDateCase {
    int Year;
    int Month;
    int Day;
    double Serial;
    int DayOfWeek;
};

class DateSerials : public testing::TestWithParam<TDateCase> { };

TEST_P(DateSerials, EncodeAndDecode)
{
    const TDateCase& c = GetParam();
    // Exact comparison is fine because whole day numbers of this size have an exact double value.
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
    int year, month, day;
    DecodeDate(c.Serial, year, month, day);
    EXPECT_EQ(year, c.Year);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
    EXPECT_EQ(DayOfWeek(c.Serial), c.DayOfWeek);
}

// The rows cover both ends of the range, years 1 and 9999, and the days around zero. Day 0 is a
// Saturday, 7, and day -1 must give Friday, 6, so a plain remainder, which is negative for days
// before the epoch, would not do.
INSTANTIATE_TEST_SUITE_P(Dates, DateSerials,
    testing::Values(TDateCase {1899, 12, 30, 0, 7}, TDateCase {1899, 12, 31, 1, 1},
        TDateCase {1900, 1, 1, 2, 2}, TDateCase {1899, 12, 29, -1, 6}, TDateCase {2000, 2, 29, 36585, 3},
        TDateCase {2024, 3, 5, 45356, 3}, TDateCase {1, 1, 1, -693593, 2},
        TDateCase {9999, 12, 31, 2958465, 6}));

TEST(EncodeDate, RefusesInvalidDates)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    // 2100 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and has one.
    EXPECT_THROW(EncodeDate(2100, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 0, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(10000, 1, 1), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
}

TEST(EncodeTime, RoundTripsAndRefusesOutOfRange)
{
    int hour, minute, second, msec;
    DecodeTime(EncodeTime(23, 59, 59, 999), hour, minute, second, msec);
    // Packs the four fields into one decimal number, so that a single check covers them all;
    // 23:59:59.999 becomes 235959999, which still fits a 32-bit int.
    EXPECT_EQ(hour * 10000000 + minute * 100000 + second * 1000 + msec, 235959999);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    // Second 60 is refused, so a leap second can't be encoded.
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
}

TEST(DecodeDate, NegativeDatesCountTheTimeForward)
{
    int year, month, day, hour, minute, second, msec;
    // The whole part, -1, picks 29 December and the fraction 0.25 is then added as six hours.
    // Ordinary number-line reading would give 18:00 on 28 December instead.
    DecodeDate(-1.25, year, month, day);
    DecodeTime(-1.25, hour, minute, second, msec);
    EXPECT_EQ(day, 29);
    EXPECT_EQ(hour, 6);
    EXPECT_EQ(DateTimeToStr(-1.25), "12/29/1899 6:00:00 AM");
}

TEST(DecodeDate, RoundsToTheMillisecondIntoTheNextDay)
{
    // 1e-10 of a day is about 9 microseconds, so the time rounds up to 24:00 and must carry into
    // the date. Rounding only the time would print midnight of 30 December, a whole day too early.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", 1.0 - 1e-10), "1899-12-31 00:00:00.000");
}

TEST(DecodeDate, RefusesValuesThatAreNoDate)
{
    int year, month, day;
    // Converting NaN, an infinity or 1e300 to an integer is undefined in C++, so the range has to
    // be checked on the double. -1e9 would fit an integer, but lies far before day -693593, the
    // first of year 1.
    EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN(), year, month, day), EConvertError);
    EXPECT_THROW(DecodeDate(1e300, year, month, day), EConvertError);
    EXPECT_THROW(FormatDateTime("c", -1e9), EConvertError);
    EXPECT_THROW(DayOfWeek(std::numeric_limits<double>::infinity()), EConvertError);
}

TEST(Clock, DateHasNoTimeAndTimeNoDate)
{
    TDateTime today = Date();
    // A value equal to its own truncation has no fraction, hence no time of day.
    EXPECT_EQ(today, std::trunc(today));
    EXPECT_GT(today, EncodeDate(2020, 1, 1));
    TDateTime time = Time();
    EXPECT_GE(time, 0.0);
    EXPECT_LT(time, 1.0);
}

struct TFormatCase {
    const char* Format;
    const char* Text;
};

// Moment adds a whole day number and a day fraction. Its single-digit day, month, minute and
// second make padded and unpadded specifiers give different texts.
class FormatDateTimeCases : public testing::TestWithParam<TFormatCase> {
protected:
    // Tuesday, 5 March 2024, 14:07:09.045
    TDateTime Moment = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
};

TEST_P(FormatDateTimeCases, Text) { EXPECT_EQ(FormatDateTime(GetParam().Format, Moment), GetParam().Text); }

// An empty format means the same as "c". The letter m depends on what came before: in "hh:mm mm"
// the first mm follows the hour and gives minutes, 07, the second gives the month, 03. An am/pm
// mark also changes an hour that stands before it, so "hh ampm" gives 02, not 14, and the
// formatter has to look ahead. Quoted text is copied, an unclosed quote runs to the end, and an A
// that starts no such mark is plain text.
INSTANTIATE_TEST_SUITE_P(Specifiers, FormatDateTimeCases,
    testing::Values(TFormatCase {"", "3/5/2024 2:07:09 PM"}, TFormatCase {"c", "3/5/2024 2:07:09 PM"},
        TFormatCase {"d dd ddd dddd", "5 05 Tue Tuesday"}, TFormatCase {"ddddd", "3/5/2024"},
        TFormatCase {"dddddd", "Tuesday, March 5, 2024"}, TFormatCase {"m mm mmm mmmm", "3 03 Mar March"},
        TFormatCase {"MMMM D, YYYY", "March 5, 2024"}, TFormatCase {"yy yyyy", "24 2024"},
        TFormatCase {"h:n:s.z", "14:7:9.45"}, TFormatCase {"hh:nn:ss.zzz", "14:07:09.045"},
        TFormatCase {"hh:mm mm", "14:07 03"}, TFormatCase {"h:mm am/pm", "2:07 pm"},
        TFormatCase {"h:mm AM/PM", "2:07 PM"}, TFormatCase {"h:mm a/p", "2:07 p"},
        TFormatCase {"hh ampm", "02 PM"}, TFormatCase {"t|tt", "2:07 PM|2:07:09 PM"},
        TFormatCase {"yyyy/mm/dd", "2024/03/05"}, TFormatCase {"'hh' \"mm\" hh", "hh mm 14"},
        TFormatCase {"dd 'unclosed", "05 unclosed"}, TFormatCase {"x#!", "x#!"}, TFormatCase {"Ax", "Ax"}));

class DateTimeSettings : public TSettingsTest { };

TEST_F(DateTimeSettings, MidnightOmitsTheTime)
{
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "3/5/2024");
    // Hour 0 is shown as 12 on the twelve-hour clock.
    EXPECT_EQ(FormatDateTime("h:mm ampm", EncodeTime(0, 5, 0, 0)), "12:05 AM");
    TimeAMString = "vorm.";
    EXPECT_EQ(TimeToStr(EncodeTime(9, 5, 0, 0)), "9:05:00 vorm.");
}

TEST_F(DateTimeSettings, FormatsNamingThemselvesDoNotRecurseWithoutEnd)
{
    // "ddddd" stands for ShortDateFormat and "tt" for LongTimeFormat, so each setting now refers
    // to itself. The inner reference gives nothing, and "c" leaves just the blank it puts between
    // date and time.
    ShortDateFormat = "ddddd";
    LongTimeFormat = "tt";
    EXPECT_EQ(FormatDateTime("c", 45356.5), " ");
    EXPECT_EQ(FormatDateTime("ddddd", 45356), "");
}

TEST_F(DateTimeSettings, StrToDateReadsTheShortDateOrder)
{
    EXPECT_EQ(StrToDate("3/5/2024"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(" 12/31/1999 "), EncodeDate(1999, 12, 31));
    // The order of d, M and y in this setting decides which number is which: 3/5 was 5 March and
    // now becomes 3 May.
    ShortDateFormat = "d/M/yyyy";
    EXPECT_EQ(StrToDate("3/5/2024"), EncodeDate(2024, 5, 3));
    ShortDateFormat = "yyyy-mm-dd";
    // The separator has to change along with the format, since the text is split at DateSeparator
    // and not at the character used in ShortDateFormat.
    DateSeparator = '-';
    EXPECT_EQ(StrToDate("2024-03-05"), EncodeDate(2024, 3, 5));
}

TEST_F(DateTimeSettings, StrToDateWindowsTwoDigitYears)
{
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    // For a year such as 2005 this is 5, and the text has a single digit without a leading zero.
    // The current year must map to itself whatever the century window is, so the expectation moves
    // with the clock.
    int twoDigits = year % 100;
    int decoded;
    // Month and day are only needed as output arguments here and aren't checked.
    DecodeDate(StrToDate("1/1/" + std::to_string(twoDigits)), decoded, month, day);
    EXPECT_EQ(decoded, year);
}

class StrToDateRefuses : public testing::TestWithParam<const char*> { };

TEST_P(StrToDateRefuses, WithConvertError)
{
    EXPECT_THROW(StrToDate(GetParam()), EConvertError) << GetParam();
}

// The texts fail at different stages: "a/b/c" has no numbers, "3//2024" and "3/5/" have an empty
// field, "3-5-2024" has the wrong separator, and "2/30/2024" is well formed but names no real day.
INSTANTIATE_TEST_SUITE_P(Texts, StrToDateRefuses,
    testing::Values("", " ", "3", "2/30/2024", "13/1/2024", "3/5/2024/1", "3/5/", "/3/5", "a/b/c", "3-5-2024",
        "3/5/123456", "3//2024"));

} // namespace
