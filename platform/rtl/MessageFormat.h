#pragma once
// Messages in ICU's MessageFormat syntax, formatted under a locale given as a BCP 47
// tag, so that plural and select messages follow each language's CLDR rules:
//
//   {count, plural, one {# file} other {# files}}    {who, select, she {…} other {…}}
//
// A message comes from data (a translation), so nothing here raises on a bad one:
// FormatMessagePattern answers false and hands the pattern back unchanged.
#include <concepts>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/rtl/Exceptions.h"

// A value handed to a message: a number or a text.
class TMessageValue {
public:
    template<std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TMessageValue(T Value)
        : TMessageValue(static_cast<double>(Value))
    {
    }
    TMessageValue(double Value)
        : FIsNumber(true)
        , FNumber(Value)
    {
    }
    TMessageValue(const char* Value)
        : FText(Value)
    {
    }
    TMessageValue(const AnsiString& Value)
        : FText(Value)
    {
    }

    bool IsNumber() const { return FIsNumber; }
    double Number() const { return FNumber; }
    const AnsiString& Text() const { return FText; }

private:
    bool FIsNumber = false;
    double FNumber = 0;
    AnsiString FText;
};

struct TMessageArgument {
    AnsiString Name;
    TMessageValue Value;
};
using TMessageArguments = std::vector<TMessageArgument>;

// Formats Pattern with Arguments under the locale LocaleTag (empty: the root
// locale) into Result. False, with Result = Pattern, when the pattern does not
// parse, names an argument that Arguments lacks, or gets a value of the wrong kind.
bool FormatMessagePattern(const AnsiString& Pattern, const AnsiString& LocaleTag,
    const TMessageArguments& Arguments, AnsiString& Result);

// One plural or selectordinal argument of a message, with the keywords its
// variants are chosen by (explicit values such as =0 not counted).
struct TPluralArgument {
    AnsiString Name;
    bool Ordinal = false;
    std::set<AnsiString> Keywords;
};

// What a message is made of, for checking a translation against its original.
struct TMessageShape {
    bool Valid = false;
    AnsiString Error; // why it does not parse
    std::set<AnsiString> Arguments;
    std::vector<TPluralArgument> Plurals;
};

TMessageShape AnalyseMessage(const AnsiString& Pattern);

// The plural categories ("one", "few", "other"…) that the locale's cardinal or
// ordinal rules use; {"other"} for an unknown locale.
std::set<AnsiString> PluralCategories(const AnsiString& LocaleTag, bool Ordinal);
