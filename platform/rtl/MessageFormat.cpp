/*
 * Checks and formats ICU messages, and lists the plural categories of a locale. Text comes in the
 * system code page, goes to ICU as Unicode and is converted back on the way out. AnalyseMessage
 * parses a pattern and has Describe collect its arguments and plurals; FormatMessagePattern runs
 * that analysis first, refuses a pattern that is invalid or lacks an argument, and only then lets
 * ICU format it. Both formatting and PluralCategories find their locale through LocaleOf.
 */
#include "platform/rtl/MessageFormat.h"

#include <unicode/locid.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <cmath>
#include <memory>

#include "platform/rtl/CodePage.h"

namespace {

icu::UnicodeString ToUnicode(const AnsiString& S) { return icu::UnicodeString::fromUTF8(AnsiToUtf8(S)); }

AnsiString FromUnicode(const icu::UnicodeString& S)
{
    std::string utf8;
    S.toUTF8String(utf8);
    return Utf8ToAnsi(utf8);
}

// An empty or unusable tag falls back on the root locale, so a bad tag alone does not make a
// message fail.
icu::Locale LocaleOf(const AnsiString& Tag)
{
    if (Tag.empty()) return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(Tag, status);
    return U_SUCCESS(status) && !locale.isBogus() ? locale : icu::Locale::getRoot();
}

icu::Formattable ToFormattable(const TMessageValue& Value)
{
    if (!Value.IsNumber()) return icu::Formattable(ToUnicode(Value.Text()));
    // The bound below lies under 2^53, up to which a double holds every whole number exactly, and
    // it keeps infinities away from the cast. NaN fails the first test, as it equals nothing. So
    // 3.0 goes as the integer 3, and 2.5 stays a double.
    double number = Value.Number();
    // A whole number goes as an integer, so that no fraction digits show.
    if (std::trunc(number) == number && std::fabs(number) < 9.0e15)
        return icu::Formattable(static_cast<int64_t>(number));
    return icu::Formattable(number);
}

bool Given(const TMessageArguments& Arguments, const AnsiString& Name)
{
    for (const TMessageArgument& argument : Arguments)
        if (argument.Name == Name) return true;
    return false;
}

// The selectors of the plural or selectordinal argument that starts at part Start.
TPluralArgument PluralAt(const icu::MessagePattern& Pattern, int32_t Start)
{
    TPluralArgument plural;
    plural.Ordinal = Pattern.getPart(Start).getArgType() == UMSGPAT_ARG_TYPE_SELECTORDINAL;
    // The part right after the start holds the argument's name or number; the selectors come
    // later.
    plural.Name = FromUnicode(Pattern.getSubstring(Pattern.getPart(Start + 1)));
    int32_t limit = Pattern.getLimitPartIndex(Start);
    for (int32_t i = Start + 2; i < limit; ++i) {
        const icu::MessagePattern::Part& part = Pattern.getPart(i);
        if (part.getType() == UMSGPAT_PART_TYPE_MSG_START) {
            i = Pattern.getLimitPartIndex(i); // a variant's own arguments are not this one's
            continue;
        }
        if (part.getType() != UMSGPAT_PART_TYPE_ARG_SELECTOR) continue;
        AnsiString selector = FromUnicode(Pattern.getSubstring(part));
        // Explicit values are left out: "{n, plural, =0 {none} one {# file} other {# files}}"
        // gives "one" and "other".
        if (!selector.empty() && selector[0] != '=') plural.Keywords.insert(selector);
    }
    return plural;
}

void Describe(const icu::MessagePattern& Pattern, TMessageShape& Shape)
{
    // The part list is flat, so this walk also reaches arguments nested inside variants. A name
    // used twice is held once in Arguments, while each plural argument gets its own entry in
    // Plurals.
    for (int32_t i = 0; i < Pattern.countParts(); ++i) {
        const icu::MessagePattern::Part& part = Pattern.getPart(i);
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME || part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER)
            Shape.Arguments.insert(FromUnicode(Pattern.getSubstring(part)));
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_START
            && (part.getArgType() == UMSGPAT_ARG_TYPE_PLURAL
                || part.getArgType() == UMSGPAT_ARG_TYPE_SELECTORDINAL))
            Shape.Plurals.push_back(PluralAt(Pattern, i));
    }
}

// ICU calls a missing closing brace a syntax error; the count says which it is.
bool BracesBalance(const AnsiString& Pattern)
{
    int depth = 0;
    for (char c : Pattern) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        // A final depth of zero is not enough: "}{" adds up to 0 but closes before it opens.
        if (depth < 0) return false;
    }
    return depth == 0;
}

AnsiString ParseErrorText(const UParseError& Error, UErrorCode Status)
{
    // ICU counts positions from 0, the message shown counts from 1.
    AnsiString where = Error.offset >= 0 ? " at character " + std::to_string(Error.offset + 1) : "";
    switch (Status) {
    case U_UNMATCHED_BRACES:
        return "unbalanced braces" + where;
    case U_PATTERN_SYNTAX_ERROR:
        return "syntax error" + where;
    case U_DEFAULT_KEYWORD_MISSING:
        return "a plural or select argument without an \"other\" variant";
    case U_DUPLICATE_KEYWORD:
        return "a variant given twice" + where;
    default:
        return AnsiString(u_errorName(Status)) + where;
    }
}

} // namespace

TMessageShape AnalyseMessage(const AnsiString& Pattern)
{
    TMessageShape shape;
    UErrorCode status = U_ZERO_ERROR;
    UParseError error {};
    icu::MessagePattern pattern(ToUnicode(Pattern), &error, status);
    if (U_FAILURE(status)) {
        if (status == U_PATTERN_SYNTAX_ERROR && !BracesBalance(Pattern)) status = U_UNMATCHED_BRACES;
        shape.Error = ParseErrorText(error, status);
        return shape;
    }
    Describe(pattern, shape);
    // ICU falls back on "other" for a number whose category has no variant, so a plural without it
    // is refused. On this exit Arguments and Plurals are filled although Valid is false; after a
    // parse failure they are empty.
    for (const TPluralArgument& plural : shape.Plurals)
        if (plural.Keywords.count("other") == 0) {
            shape.Error = ParseErrorText(error, U_DEFAULT_KEYWORD_MISSING);
            return shape;
        }
    shape.Valid = true;
    return shape;
}

bool FormatMessagePattern(const AnsiString& Pattern, const AnsiString& LocaleTag,
    const TMessageArguments& Arguments, AnsiString& Result)
{
    Result = Pattern;
    try {
        TMessageShape shape = AnalyseMessage(Pattern);
        if (!shape.Valid) return false;
        // ICU would print a missing argument as its name in braces and report success, so this has
        // to be caught before formatting. Arguments that the pattern does not use are accepted.
        for (const AnsiString& name : shape.Arguments)
            if (!Given(Arguments, name)) return false;
        UErrorCode status = U_ZERO_ERROR;
        UParseError error {};
        icu::MessageFormat format(ToUnicode(Pattern), LocaleOf(LocaleTag), error, status);
        if (U_FAILURE(status)) return false;
        std::vector<icu::UnicodeString> names;
        std::vector<icu::Formattable> values;
        for (const TMessageArgument& argument : Arguments) {
            names.push_back(ToUnicode(argument.Name));
            values.push_back(ToFormattable(argument.Value));
        }
        icu::UnicodeString formatted;
        // names and values are parallel: entry i of one belongs to entry i of the other. A value
        // of the wrong kind, such as a text for a plural argument, shows up as a failed status.
        format.format(names.data(), values.data(), static_cast<int32_t>(values.size()), formatted, status);
        if (U_FAILURE(status)) return false;
        Result = FromUnicode(formatted);
        return true;
    } catch (const std::exception&) {
        Result = Pattern;
        return false;
    }
}

std::set<AnsiString> PluralCategories(const AnsiString& LocaleTag, bool Ordinal)
{
    std::set<AnsiString> categories;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(
        LocaleOf(LocaleTag), Ordinal ? UPLURAL_TYPE_ORDINAL : UPLURAL_TYPE_CARDINAL, status));
    if (U_SUCCESS(status) && rules) {
        // The caller owns the enumeration, but the enumeration owns the strings snext returns, so
        // each keyword is copied before the next step. A null keyword marks the end.
        std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
        while (U_SUCCESS(status) && keywords) {
            const icu::UnicodeString* keyword = keywords->snext(status);
            if (!keyword) break;
            categories.insert(FromUnicode(*keyword));
        }
    }
    // Covers a failure to get rules or keywords, so the result holds at least one category.
    if (categories.empty()) categories.insert("other");
    return categories;
}
