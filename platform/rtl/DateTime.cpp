// Sections: the calendar (days <-> civil dates), encoding and decoding, the clock,
// FormatDateTime, StrToDate.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/FormatSettings.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr long MSecsPerDay = 86400000;
// Days from 1 January 1970 back to 30 December 1899.
constexpr long UnixDateDelta = 25569;
// Day numbers of 1 January of year 1 and, below, 1 January of year 10000.
constexpr double MinDateTime = -693593.0;
constexpr double MaxDateTime = 2958466.0;

struct TCivilDate {
    long Year;
    int Month;
    int Day;
};

// Days since 1 January 1970 of a proleptic Gregorian date.
long DaysFromCivil(long Year, int Month, int Day)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    Year -= Month <= 2;
    // Division truncates towards zero; subtracting 399 first makes it round down for negative
    // years, which keeps yearOfEra within 0..399.
    long era = (Year >= 0 ? Year : Year - 399) / 400;
    long yearOfEra = Year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0 for March, 31 for
    // April, 61 for May.
    long dayOfYear = (153L * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days separate 1 March of year 0 from 1 January 1970.
    // That date gives era 4 and dayOfEra 135080, hence 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, using the same 400-year eras and years that start in March.
TCivilDate CivilFromDays(long Days)
{
    Days += 719468;
    long era = (Days >= 0 ? Days : Days - 146096) / 146097;
    long dayOfEra = Days - era * 146097;
    // Removes the leap days before dividing by 365, so that the last day of a leap year does not
    // spill into the next. The last day of an era, 146096, becomes 146096 - 100 + 4 - 1 = 145999
    // and gives year 399.
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, April, and day 306 gives 1532 / 153 =
    // 10, January.
    long monthIndex = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February were counted with the previous year, so they get one added back.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

struct TSplitDateTime {
    long Day;
    long MSec;
};

// The day number and the milliseconds into that day, rounded to the millisecond.
TSplitDateTime SplitDateTime(TDateTime Value)
{
    // In a negative value the fraction still counts forward as time of day: -693593.75 is 18:00 on
    // 1 January of year 1. The lower bound therefore allows one day more. NaN and infinity are
    // refused before they reach the integer conversions.
    if (!std::isfinite(Value) || Value < MinDateTime - 1 || Value > MaxDateTime)
        throw EConvertError("Invalid date/time value");
    double whole = std::trunc(Value);
    long msec = std::lround(std::fabs(Value - whole) * MSecsPerDay);
    long day = static_cast<long>(whole);
    // Rounding can reach a full day. 1.9999999999 rounds to 86400000 ms and becomes day 2 at
    // midnight; a negative value carries to the next lower day.
    if (msec >= MSecsPerDay) {
        msec -= MSecsPerDay;
        day += Value < 0 ? -1 : 1;
    }
    return {day, msec};
}

// A date, with its day of the week, and a time of day, decoded once for formatting.
struct TDateTimeParts {
    long Year;
    int Month;
    int Day;
    int DayOfWeek;
    int Hour;
    int Minute;
    int Second;
    int MSec;
};

TDateTimeParts DecodeParts(TDateTime Value)
{
    TSplitDateTime split = SplitDateTime(Value);
    TCivilDate date = CivilFromDays(split.Day - UnixDateDelta);
    // Sunday is 1 and Saturday 7. Day 0, 30 December 1899, gives 6 + 1 = 7, a Saturday. The second
    // modulo is for negative days, whose first remainder can be negative: day -10 gives -4, then
    // 3, then 4, a Wednesday.
    int dayOfWeek = static_cast<int>(((split.Day + 6) % 7 + 7) % 7) + 1;
    int msec = static_cast<int>(split.MSec);
    // For example, 45296789 ms splits into 12, 34, 56 and 789.
    return {date.Year, date.Month, date.Day, dayOfWeek, msec / 3600000, msec / 60000 % 60, msec / 1000 % 60,
        msec % 1000};
}

char UpperAscii(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C; }

// Ignores the case of ASCII letters; a text that ends before the prefix does is no match.
bool StartsWithText(const AnsiString& S, std::size_t At, const char* Prefix)
{
    for (std::size_t i = 0; Prefix[i]; ++i) {
        if (At + i >= S.size() || UpperAscii(S[At + i]) != UpperAscii(Prefix[i])) return false;
    }
    return true;
}

// Pads with zeros but never cuts: 5 at width 3 gives "005", while 2024 at width 2 stays "2024".
AnsiString Padded(long Value, int Width)
{
    AnsiString text = std::to_string(Value);
    if (static_cast<int>(text.size()) < Width)
        text.insert(0, static_cast<std::size_t>(Width) - text.size(), '0');
    return text;
}

// Writes one format, expanding the specifiers that name other formats at most two
// levels deep, so that a format naming itself cannot recurse without end.
class TDateTimeWriter {
public:
    // Decoding happens here, so a value out of range throws before anything is written.
    explicit TDateTimeWriter(TDateTime Value)
        : FParts(DecodeParts(Value))
    {
    }

    // Output and the hour state build up in the object, so each writer is meant for one call, as
    // in FormatDateTime.
    AnsiString Write(const AnsiString& Format)
    {
        Append(Format.empty() ? AnsiString("c") : Format, 0);
        return FOut;
    }

private:
    // AppendAt returns the index after what it consumed, which is beyond i, so the loop ends.
    void Append(const AnsiString& Format, int Depth)
    {
        for (std::size_t i = 0; i < Format.size();)
            i = AppendAt(Format, i, Depth);
    }

    // The caller's format runs at depth 0, formats it names at 1, and those named in turn at 2.
    // Anything deeper is dropped without an error.
    void AppendNested(const AnsiString& Format, int Depth)
    {
        if (Depth < 2) Append(Format, Depth + 1);
    }

    std::size_t AppendAt(const AnsiString& Format, std::size_t I, int Depth)
    {
        char c = Format[I];
        if (c == '"' || c == '\'') return AppendQuoted(Format, I);
        if (c == '/' || c == ':') {
            FOut += c == '/' ? DateSeparator : TimeSeparator;
            return I + 1;
        }
        // Tested before runs are counted, since the am/pm markers are words and not repeated
        // letters.
        if (UpperAscii(c) == 'A') return AppendAmPm(Format, I);
        std::size_t count = RunLength(Format, I);
        switch (UpperAscii(c)) {
        case 'C':
            AppendNested(ShortDateFormat, Depth);
            // The time is left out at exactly midnight, to the millisecond.
            if (FParts.Hour != 0 || FParts.Minute != 0 || FParts.Second != 0 || FParts.MSec != 0) {
                FOut += ' ';
                AppendNested(LongTimeFormat, Depth);
            }
            // The nested time format may have set the flag; clearing it makes a later "m" mean the
            // month again. One letter is consumed, so "cc" writes the value twice.
            FAfterHour = false;
            return I + 1;
        case 'D':
            AppendDay(count, Depth);
            break;
        case 'M':
            AppendMonthOrMinute(count);
            break;
        case 'Y':
            // One or two letters give two digits, three or more give at least four: 2024 is "24"
            // for "yy" and "2024" for "yyy".
            FOut += count <= 2 ? Padded(FParts.Year % 100, 2) : Padded(FParts.Year, 4);
            break;
        case 'H':
            AppendHour(count, Format, I + count);
            // Returns directly because the common exit below would clear the flag that AppendHour
            // has just set.
            return I + count;
        case 'N':
            FOut += Padded(FParts.Minute, count == 1 ? 1 : 2);
            break;
        case 'S':
            FOut += Padded(FParts.Second, count == 1 ? 1 : 2);
            break;
        case 'Z':
            FOut += Padded(FParts.MSec, count == 1 ? 1 : 3);
            break;
        case 'T':
            AppendNested(count == 1 ? ShortTimeFormat : LongTimeFormat, Depth);
            break;
        default:
            FOut += c;
            return I + 1;
        }
        // A specifier other than the hour ends its influence: in "h:n m" the "m" is the month.
        FAfterHour = false;
        return I + count;
    }

    // Counts letters regardless of case, so "Dd" is one run of two.
    static std::size_t RunLength(const AnsiString& Format, std::size_t I)
    {
        std::size_t end = I + 1;
        while (end < Format.size() && UpperAscii(Format[end]) == UpperAscii(Format[I]))
            ++end;
        return end - I;
    }

    std::size_t AppendQuoted(const AnsiString& Format, std::size_t I)
    {
        std::size_t close = Format.find(Format[I], I + 1);
        // Without a closing quote the rest of the format is literal text.
        if (close == AnsiString::npos) {
            FOut.append(Format, I + 1, AnsiString::npos);
            return Format.size();
        }
        FOut.append(Format, I + 1, close - I - 1);
        return close + 1;
    }

    void AppendDay(std::size_t Count, int Depth)
    {
        switch (Count) {
        case 1:
        case 2:
            FOut += Padded(FParts.Day, static_cast<int>(Count));
            break;
        case 3:
            FOut += ShortDayNames[FParts.DayOfWeek];
            break;
        case 4:
            FOut += LongDayNames[FParts.DayOfWeek];
            break;
        // From five letters on the run names a whole format, which counts as one more nesting
        // level.
        case 5:
            AppendNested(ShortDateFormat, Depth);
            break;
        default:
            AppendNested(LongDateFormat, Depth);
            break;
        }
    }

    void AppendMonthOrMinute(std::size_t Count)
    {
        // After an hour, any run of "m" means minutes, even "mmm", which then writes two digits
        // and not a month name.
        if (FAfterHour)
            FOut += Padded(FParts.Minute, Count == 1 ? 1 : 2);
        else if (Count <= 2)
            FOut += Padded(FParts.Month, static_cast<int>(Count));
        else
            FOut += Count == 3 ? ShortMonthNames[FParts.Month] : LongMonthNames[FParts.Month];
    }

    void AppendHour(std::size_t Count, const AnsiString& Format, std::size_t Rest)
    {
        int hour = FParts.Hour;
        // An am/pm marker later in the same format string switches to the 12-hour clock: 0 becomes
        // 12 and 13 becomes 1. A marker in an enclosing format is not seen from a nested one.
        if (HasAmPmAfter(Format, Rest)) {
            hour %= 12;
            if (hour == 0) hour = 12;
        }
        FOut += Padded(hour, Count == 1 ? 1 : 2);
        FAfterHour = true;
    }

    static bool HasAmPmAfter(const AnsiString& Format, std::size_t I)
    {
        for (; I < Format.size(); ++I) {
            char c = Format[I];
            // Quoted text is skipped, so a marker inside quotes does not change the clock. The
            // loop's increment then steps over the closing quote.
            if (c == '"' || c == '\'') {
                std::size_t close = Format.find(c, I + 1);
                if (close == AnsiString::npos) return false;
                I = close;
            } else if (StartsWithText(Format, I, "am/pm") || StartsWithText(Format, I, "a/p")
                || StartsWithText(Format, I, "ampm")) {
                return true;
            }
        }
        return false;
    }

    std::size_t AppendAmPm(const AnsiString& Format, std::size_t I)
    {
        bool pm = FParts.Hour >= 12;
        FAfterHour = false;
        if (StartsWithText(Format, I, "am/pm")) {
            // The letters are copied from the format and so keep its case: at 15:00 "AM/PM" writes
            // "PM" and "am/pm" writes "pm".
            FOut.append(Format, pm ? I + 3 : I, 2);
            return I + 5;
        }
        if (StartsWithText(Format, I, "a/p")) {
            FOut += Format[pm ? I + 2 : I];
            return I + 3;
        }
        if (StartsWithText(Format, I, "ampm")) {
            // This form takes its text from the format settings instead.
            FOut += pm ? TimePMString : TimeAMString;
            return I + 4;
        }
        // An "a" that begins no marker is written as an ordinary character.
        FOut += Format[I];
        return I + 1;
    }

    TDateTimeParts FParts;
    // True after an hour until another specifier is written; decides whether "m" means minutes or
    // the month.
    bool FAfterHour = false;
    AnsiString FOut;
};

int CurrentYear()
{
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    return year;
}

// The order of day, month and year in ShortDateFormat, as letters "DMY".
AnsiString DateOrder()
{
    AnsiString order;
    for (char c : ShortDateFormat) {
        char upper = UpperAscii(c);
        if ((upper == 'D' || upper == 'M' || upper == 'Y') && order.find(upper) == AnsiString::npos)
            order += upper;
    }
    // "dd/mm/yyyy" gives "DMY". A format that lacks one of the three letters falls back to month,
    // day, year, so callers can rely on three distinct letters.
    return order.size() == 3 ? order : AnsiString("MDY");
}

// Accepts two or three unsigned numbers joined by DateSeparator, with spaces allowed only around
// the whole. Numbers may already hold entries when it returns false.
bool ReadDateNumbers(const AnsiString& S, std::vector<int>& Numbers)
{
    std::size_t i = S.find_first_not_of(' ');
    std::size_t end = S.find_last_not_of(' ');
    if (i == AnsiString::npos) return false;
    // The increment turns end from the last character's index into an exclusive bound.
    for (++end; i < end;) {
        std::size_t start = i;
        long value = 0;
        // At most five digits are read, which keeps value small. A sixth digit is then found where
        // a separator is expected and fails the text.
        for (; i < end && S[i] >= '0' && S[i] <= '9' && i - start < 5; ++i)
            value = value * 10 + (S[i] - '0');
        if (i == start || Numbers.size() == 3) return false;
        Numbers.push_back(static_cast<int>(value));
        if (i < end && S[i] != DateSeparator) return false;
        // A separator must be followed by another number, so "1/2/" is refused.
        if (i < end && ++i == end) return false;
    }
    return Numbers.size() >= 2;
}

// Moves a year below 100 into the range from 50 years back to 49 years ahead. If now is 2024, 73
// gives 2073 but 75 gives 1975; if now is 2060, 5 gives 2105.
int WindowedYear(int Year)
{
    if (Year >= 100) return Year;
    int now = CurrentYear();
    int year = now / 100 * 100 + Year;
    if (year < now - 50)
        year += 100;
    else if (year > now + 49)
        year -= 100;
    return year;
}

} // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInAMonth(int Year, int Month)
{
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month without days makes TryEncodeDate refuse every day, so it needs no month check of its
    // own.
    if (Month < 1 || Month > 12) return 0;
    return Days[Month - 1] + (Month == 2 && IsLeapYear(Year));
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime date;
    if (!TryEncodeDate(Year, Month, Day, date)) throw EConvertError("Invalid argument to date encode");
    return date;
}

// Date is written only on success. Years 1 to 9999 are accepted.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date)
{
    if (Year < 1 || Year > 9999 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
    Date = static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + UnixDateDelta);
    return true;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
    TDateTimeParts parts = DecodeParts(Date);
    Year = static_cast<int>(parts.Year);
    Month = parts.Month;
    Day = parts.Day;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime time;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, time)) throw EConvertError("Invalid argument to time encode");
    return time;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    // The 60000.0 makes the arithmetic floating point, so the division keeps its fraction: noon is
    // 43200000 / 86400000 = 0.5. The largest time, 23:59:59.999, stays below 1 and cannot spill
    // into the next day.
    Time = ((Hour * 60 + Min) * 60000.0 + Sec * 1000 + MSec) / MSecsPerDay;
    return true;
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
    TDateTimeParts parts = DecodeParts(Time);
    Hour = parts.Hour;
    Min = parts.Minute;
    Sec = parts.Second;
    MSec = parts.MSec;
}

int DayOfWeek(TDateTime Date) { return DecodeParts(Date).DayOfWeek; }

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time()
{
    // The clock is read once, so the subtracted day belongs to the same instant even around
    // midnight.
    TDateTime now = Now();
    return now - std::trunc(now);
}

TDateTime Now()
{
    using namespace std::chrono;
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    // Taken from the same reading as the seconds, because std::tm holds no fraction.
    int msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // A leap second can appear as 60, which EncodeTime would refuse with an exception, so it is
    // held at 59.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        + EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
}

AnsiString FormatDateTime(const AnsiString& Format, TDateTime DateTime)
{
    return TDateTimeWriter(DateTime).Write(Format);
}

// Five "d" name ShortDateFormat, "tt" below names LongTimeFormat, and the empty format in
// DateTimeToStr stands for "c".
AnsiString DateToStr(TDateTime Date) { return FormatDateTime("ddddd", Date); }

AnsiString TimeToStr(TDateTime Time) { return FormatDateTime("tt", Time); }

AnsiString DateTimeToStr(TDateTime DateTime) { return FormatDateTime("", DateTime); }

TDateTime StrToDate(const AnsiString& S)
{
    TDateTime date;
    if (!TryStrToDate(S, date)) throw EConvertError("'" + S + "' is not a valid date");
    return date;
}

bool TryStrToDate(const AnsiString& S, TDateTime& Date)
{
    std::vector<int> numbers;
    if (!ReadDateNumbers(S, numbers)) return false;
    AnsiString order = DateOrder();
    // With two numbers the year is left out and the order closes up: "DMY" becomes "DM", so 3 and
    // 4 mean 3 April of the current year. DateOrder's result contains a 'Y' in every case, so find
    // succeeds.
    if (numbers.size() == 2) order.erase(order.find('Y'), 1);
    int day = 0, month = 0, year = CurrentYear();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (order[i] == 'D')
            day = numbers[i];
        else if (order[i] == 'M')
            month = numbers[i];
        else
            year = numbers[i];
    }
    // The default year has four digits and passes through the window unchanged. Impossible dates
    // such as 31 February are refused here, leaving Date untouched.
    return TryEncodeDate(WindowedYear(year), month, day, Date);
}
