#pragma once
// The process-wide formatting variables of the run-time library, with English (US)
// defaults. They are plain variables that anyone may write (a translation sets them
// for the language it shows); every formatting routine reads them when it runs.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <array>

// Names numbered from 1, as the classic month and day arrays are; an index outside
// 1..Count raises ERangeError.
template<int Count> class TNameArray {
public:
    TNameArray() = default;
    explicit TNameArray(const std::array<AnsiString, Count>& Names)
        : FNames(Names)
    {
    }

    AnsiString& operator[](int Index) { return FNames[Slot(Index)]; }
    const AnsiString& operator[](int Index) const { return FNames[Slot(Index)]; }
    static constexpr int Low() { return 1; }
    static constexpr int High() { return Count; }

private:
    static std::size_t Slot(int Index)
    {
        if (Index < 1 || Index > Count) throw ERangeError("Range check error");
        return static_cast<std::size_t>(Index - 1);
    }

    std::array<AnsiString, Count> FNames;
};

using TMonthNameArray = TNameArray<12>;
using TWeekNameArray = TNameArray<7>;

extern AnsiString CurrencyString;
// 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
extern Byte CurrencyFormat;
// 0 "($1)" to 15 "(1 $)", the sixteen negative currency formats of Windows.
extern Byte NegCurrFormat;
extern char ThousandSeparator;
extern char DecimalSeparator;
extern Byte CurrencyDecimals;
extern char DateSeparator;
extern AnsiString ShortDateFormat;
extern AnsiString LongDateFormat;
extern char TimeSeparator;
extern AnsiString TimeAMString;
extern AnsiString TimePMString;
extern AnsiString ShortTimeFormat;
extern AnsiString LongTimeFormat;
extern TMonthNameArray ShortMonthNames;
extern TMonthNameArray LongMonthNames;
// Sunday is day 1.
extern TWeekNameArray ShortDayNames;
extern TWeekNameArray LongDayNames;

// Puts every variable back to its English default.
void ResetFormatSettings();
