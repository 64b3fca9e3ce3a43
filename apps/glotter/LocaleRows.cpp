/*
 * Classifies a property name by exact match in one table or by prefix in a table of numbered
 * names, then checks a value against the limits of the kind found. The limit check starts from
 * that classification, so a name that neither table knows passes without a fault. A prefix alone
 * makes a name lrName; its number is judged only in the limit check.
 */
#include "apps/glotter/LocaleRows.h"

#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TRow {
    const char* Name;
    TLocaleRowKind Kind;
};
constexpr TRow Rows[] = {{"CurrencyString", lrSymbol}, {"CurrencyFormat", lrByte}, {"NegCurrFormat", lrByte},
    {"ThousandSeparator", lrCharacter}, {"DecimalSeparator", lrCharacter}, {"CurrencyDecimals", lrByte},
    {"DateSeparator", lrCharacter}, {"ShortDateFormat", lrFormat}, {"LongDateFormat", lrFormat},
    {"TimeSeparator", lrCharacter}, {"TimeAMString", lrString}, {"TimePMString", lrString},
    {"ShortTimeFormat", lrFormat}, {"LongTimeFormat", lrFormat}, {"UpdateWindowsINI", lrFlag},
    {"SystemMenuRestore", lrMenu}, {"SystemMenuMove", lrMenu}, {"SystemMenuSize", lrMenu},
    {"SystemMenuMinimize", lrMenu}, {"SystemMenuMaximize", lrMenu}, {"SystemMenuClose", lrMenu},
    {"SystemMenuTaskList", lrMenu}, {"SystemMenuNextWindow", lrMenu}};

// The name arrays, with the number of digits after the name and the highest number.
struct TNameRow {
    const char* Name;
    int Digits;
    int Last;
};
constexpr TNameRow NameRows[] = {
    {"ShortMonthNames", 2, 12}, {"LongMonthNames", 2, 12}, {"ShortDayNames", 1, 7}, {"LongDayNames", 1, 7}};

const TNameRow* NameRowOf(const AnsiString& PropName)
{
    // No name in the table is a prefix of another, so the order of the rows does not matter.
    for (const TNameRow& row : NameRows)
        if (PropName.compare(0, std::strlen(row.Name), row.Name) == 0) return &row;
    return nullptr;
}

int CharacterCount(const AnsiString& Text)
{
    int count = 0;
    char32_t code = 0;
    // The step is the length of the character just decoded, so a character of several bytes counts
    // once.
    for (size_t i = 0; i < Text.size(); i += DecodeAnsiChar(Text, i, code))
        ++count;
    return count;
}

} // namespace

TLocaleRowKind LocaleRowKind(const AnsiString& PropName)
{
    for (const TRow& row : Rows)
        if (PropName == row.Name) return row.Kind;
    return NameRowOf(PropName) ? lrName : lrNone;
}

bool IsLocaleText(TLocaleRowKind Kind) { return Kind == lrName || Kind == lrMenu || Kind == lrString; }

AnsiString LocaleLimitFault(const AnsiString& PropName, const AnsiString& Text)
{
    switch (LocaleRowKind(PropName)) {
    case lrByte: {
        int value = 0;
        if (!TryStrToInt(Text, value)) return "\"" + Text + "\" is no number";
        // The message shows what the low eight bits leave: 300 gives 44, and -1 gives 255.
        if (value < 0 || value > 255)
            return Text + " is not from 0 to 255 (only its low eight bits, " + std::to_string(value & 0xFF)
                + ", are used)";
        return "";
    }
    case lrCharacter:
        if (Text.empty()) return "a separator must not be empty";
        if (CharacterCount(Text) > 1) return "a separator is one character; only the first is used";
        return "";
    case lrName: {
        // Never null here, because LocaleRowKind answers lrName only when NameRowOf found a row.
        const TNameRow* row = NameRowOf(PropName);
        AnsiString number = PropName.substr(std::strlen(row->Name), static_cast<size_t>(row->Digits));
        int n = 0;
        // The length test refuses anything after the digits: LongDayNames12 yields the number 1,
        // but 12 + 1 is not its length of 14.
        if (!TryStrToInt(number, n) || n < 1 || n > row->Last
            || std::strlen(row->Name) + number.size() != PropName.size())
            return PropName + " names no element: the numbers go from 1 to " + std::to_string(row->Last);
        return "";
    }
    default:
        return "";
    }
}
