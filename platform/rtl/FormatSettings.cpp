/*
 * Holds the formatting variables and fills them with English (US) values during static
 * initialisation, when the initialiser of DefaultsSet calls ResetFormatSettings. The order of
 * definition matters: the default names and the variables stand above DefaultsSet, since objects
 * in one translation unit are constructed from top to bottom and the reset assigns to strings that
 * must exist by then. Nothing here locks, so writes must be kept apart from reads in other
 * threads.
 */
#include "platform/rtl/FormatSettings.h"

namespace {

const std::array<AnsiString, 12> DefaultShortMonthNames
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<AnsiString, 12> DefaultLongMonthNames = {"January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December"};
const std::array<AnsiString, 7> DefaultShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<AnsiString, 7> DefaultLongDayNames
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

AnsiString CurrencyString;
Byte CurrencyFormat;
Byte NegCurrFormat;
char ThousandSeparator;
char DecimalSeparator;
Byte CurrencyDecimals;
char DateSeparator;
AnsiString ShortDateFormat;
AnsiString LongDateFormat;
char TimeSeparator;
AnsiString TimeAMString;
AnsiString TimePMString;
AnsiString ShortTimeFormat;
AnsiString LongTimeFormat;
TMonthNameArray ShortMonthNames;
TMonthNameArray LongMonthNames;
TWeekNameArray ShortDayNames;
TWeekNameArray LongDayNames;

void ResetFormatSettings()
{
    CurrencyString = "$";
    CurrencyFormat = 0;
    NegCurrFormat = 0;
    ThousandSeparator = ',';
    DecimalSeparator = '.';
    CurrencyDecimals = 2;
    DateSeparator = '/';
    ShortDateFormat = "M/d/yyyy";
    LongDateFormat = "dddd, MMMM d, yyyy";
    TimeSeparator = ':';
    TimeAMString = "AM";
    TimePMString = "PM";
    ShortTimeFormat = "h:mm AMPM";
    LongTimeFormat = "h:mm:ss AMPM";
    // Replaces the whole array, so single names changed earlier are lost too. Entry 0 of the
    // defaults becomes name 1: ShortMonthNames[1] is "Jan".
    ShortMonthNames = TMonthNameArray(DefaultShortMonthNames);
    LongMonthNames = TMonthNameArray(DefaultLongMonthNames);
    ShortDayNames = TWeekNameArray(DefaultShortDayNames);
    LongDayNames = TWeekNameArray(DefaultLongDayNames);
}

namespace {

// Runs after the variables above are constructed, as they come first in this file.
const bool DefaultsSet = (ResetFormatSettings(), true);

} // namespace
