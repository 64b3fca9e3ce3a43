#pragma once
// Dates and times as TDateTime: days since 30 December 1899, the fraction being the
// time of day. A date before that day is negative, and its fraction still counts
// forward from midnight (-1.25 is 29 December 1899, 06:00). Valid years are 1..9999;
// decoding a value outside them, or no number at all, raises EConvertError.
//
// FormatDateTime takes the classic specifiers, in any letter case:
//   c           ShortDateFormat, then LongTimeFormat unless the time is midnight
//   d dd        day (dd with a leading zero); ddd dddd: ShortDayNames, LongDayNames
//   ddddd       ShortDateFormat; dddddd: LongDateFormat
//   m mm        month, or minute right after an h or hh; mmm mmmm: month names
//   yy yyyy     two- or four-digit year
//   h hh n nn s ss    hour, minute, second; z zzz: milliseconds
//   t tt        ShortTimeFormat, LongTimeFormat
//   am/pm a/p   12-hour clock for the hours, shown in the case written
//   ampm        12-hour clock, showing TimeAMString or TimePMString
//   / :         DateSeparator, TimeSeparator;  '...' "...": literal text
// An empty format acts as "c".
#include "platform/rtl/Exceptions.h"

using TDateTime = double;

bool IsLeapYear(int Year);
int DaysInAMonth(int Year, int Month);

TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
// 1 is Sunday, 7 Saturday.
int DayOfWeek(TDateTime Date);

// The local date, time of day, and both.
TDateTime Date();
TDateTime Time();
TDateTime Now();

AnsiString FormatDateTime(const AnsiString& Format, TDateTime DateTime);
AnsiString DateToStr(TDateTime Date);
AnsiString TimeToStr(TDateTime Time);
AnsiString DateTimeToStr(TDateTime DateTime);

// Day, month and year (or two of them, in this year) as numbers separated by
// DateSeparator, in the order ShortDateFormat gives them. A two-digit year is taken
// within 50 years of this one. Bad text raises EConvertError "'x' is not a valid date".
TDateTime StrToDate(const AnsiString& S);
bool TryStrToDate(const AnsiString& S, TDateTime& Date);
