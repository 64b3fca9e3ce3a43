/*
 * Checks message patterns in ICU syntax, with plural and select variants, along with the lookup of
 * language tags from language names. A pattern, a locale and named arguments go in, and the result
 * is either the formatted text or, on failure, the pattern itself. The plural tables show that the
 * locale, not the pattern, decides which variant a number takes. No fixture is used here, so the
 * one test that changes the global code page sets UTF-8 again itself.
 */
#include <gtest/gtest.h>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/LanguageTag.h"
#include "platform/rtl/MessageFormat.h"

namespace {

// Records a failure to format but still returns the text, so the caller's comparison runs as well
// and shows what came out.
AnsiString Formatted(const AnsiString& Pattern, const AnsiString& Locale, const TMessageArguments& Arguments)
{
    AnsiString result;
    EXPECT_TRUE(FormatMessagePattern(Pattern, Locale, Arguments, result)) << Pattern;
    return result;
}

struct TPluralCase {
    const char* Locale;
    const char* Pattern;
    int Count;
    const char* Expected;
};

// Each # is replaced by the number, written in the style of the locale.
const char* const EnglishFiles = "{n, plural, one {# file} other {# files}}";
const char* const GermanFiles = "{n, plural, one {# Datei} other {# Dateien}}";
// Polish uses few for whole numbers ending in 2 to 4, except 12 to 14, and many for the other
// whole numbers apart from 1. That is why 22 takes pliki but 12 takes plików; other is left for
// fractions.
const char* const PolishFiles = "{n, plural, one {# plik} few {# pliki} many {# plików} other {# pliku}}";
// Japanese has one form: a "one" variant is never chosen.
const char* const JapaneseFiles = "{n, plural, one {ファイル1個} other {#個のファイル}}";

// The row with 1000 also shows German digit grouping inside a plural, and the row with 0 that
// English treats zero as other.
const TPluralCase PluralCases[] = {
    {"en", EnglishFiles, 1, "1 file"},
    {"en", EnglishFiles, 0, "0 files"},
    {"en", EnglishFiles, 3, "3 files"},
    {"de", GermanFiles, 1, "1 Datei"},
    {"de", GermanFiles, 2, "2 Dateien"},
    {"de", GermanFiles, 1000, "1.000 Dateien"},
    {"pl", PolishFiles, 1, "1 plik"},
    {"pl", PolishFiles, 2, "2 pliki"},
    {"pl", PolishFiles, 5, "5 plików"},
    {"pl", PolishFiles, 12, "12 plików"},
    {"pl", PolishFiles, 22, "22 pliki"},
    {"ja", JapaneseFiles, 1, "1個のファイル"},
    {"ja", JapaneseFiles, 7, "7個のファイル"},
};

} // namespace

TEST(MessageFormat, PluralsFollowEachLocalesRules)
{
    for (const TPluralCase& c : PluralCases)
        EXPECT_EQ(Formatted(c.Pattern, c.Locale, {{"n", c.Count}}), c.Expected) << c.Locale << " " << c.Count;
}

TEST(MessageFormat, SelectsByTextAndInsertsTextsAndNumbers)
{
    // The value of who is compared with the variant names as text; anything but "she" would take
    // other.
    const char* pattern = "{who, select, she {Sie hat} other {Er hat}} {n, number} Dateien in {folder}.";
    EXPECT_EQ(Formatted(pattern, "de", {{"who", "she"}, {"n", 1234.5}, {"folder", "Fotos"}}),
        "Sie hat 1.234,5 Dateien in Fotos.");
    // Numbered placeholders are ordinary names: the arguments are keyed by "0" and "1", not by
    // position.
    EXPECT_EQ(Formatted("{0} of {1}", "en", {{"0", 2}, {"1", "three"}}), "2 of three");
    EXPECT_EQ(
        Formatted("{n, plural, one {# file} other {# files}}", "en", {{"n", std::size_t(1)}}), "1 file");
    // Without braces a text is itself, also with a lone apostrophe.
    EXPECT_EQ(Formatted("Aujourd'hui", "fr", {}), "Aujourd'hui");
}

TEST(MessageFormat, BadMessagesComeBackUnformatted)
{
    struct TBad {
        const char* Pattern;
        TMessageArguments Arguments;
    };
    const TBad bad[] = {
        {"{n, plural, one {# file} other {# files}", {{"n", 1}}}, // unbalanced braces
        {"Hello {name}", {{"other", "x"}}}, // unknown argument
        {"{who, select, she {she} other {he}}", {{"who", 3}}}, // number where text expected
        {"{n, plural, one {# file} other {# files}}", {{"n", "many"}}}, // text where number expected
        {"{n, plural, one {# file}}", {{"n", 1}}}, // no "other" variant
    };
    for (const TBad& b : bad) {
        // Starts with a text that differs from every pattern, to prove that a failed call
        // overwrites the result with the pattern.
        AnsiString result = "unchanged?";
        EXPECT_FALSE(FormatMessagePattern(b.Pattern, "en", b.Arguments, result)) << b.Pattern;
        EXPECT_EQ(result, b.Pattern);
    }
}

TEST(MessageFormat, AnalysisNamesArgumentsAndPluralKeywords)
{
    // The pattern hides an argument, place, inside a plural variant, so the analysis has to
    // descend into variants. The exact match =0 is no plural keyword and must not appear among
    // them.
    TMessageShape shape
        = AnalyseMessage("{n, plural, =0 {none} one {# in {place}} other {#}} {rank, selectordinal, two {nd} "
                         "other {th}}");
    ASSERT_TRUE(shape.Valid) << shape.Error;
    EXPECT_EQ(shape.Arguments, (std::set<AnsiString> {"n", "place", "rank"}));
    // Stops the test here if the count is wrong, because the checks below index both entries.
    ASSERT_EQ(shape.Plurals.size(), 2u);
    EXPECT_EQ(shape.Plurals[0].Name, "n");
    EXPECT_FALSE(shape.Plurals[0].Ordinal);
    EXPECT_EQ(shape.Plurals[0].Keywords, (std::set<AnsiString> {"one", "other"}));
    EXPECT_TRUE(shape.Plurals[1].Ordinal);
    EXPECT_EQ(shape.Plurals[1].Keywords, (std::set<AnsiString> {"two", "other"}));

    // One closing brace is missing at the end.
    TMessageShape broken = AnalyseMessage("{n, plural, one {x} other {y}");
    EXPECT_FALSE(broken.Valid);
    EXPECT_NE(broken.Error.find("unbalanced braces"), AnsiString::npos) << broken.Error;
}

TEST(MessageFormat, LocalesNeedTheirPluralCategories)
{
    using TSet = std::set<AnsiString>;
    // The second argument asks for ordinal categories. English needs only two for counting, but
    // four for 1st, 2nd, 3rd and 4th.
    EXPECT_EQ(PluralCategories("en", false), (TSet {"one", "other"}));
    EXPECT_EQ(PluralCategories("de", false), (TSet {"one", "other"}));
    EXPECT_EQ(PluralCategories("pl", false), (TSet {"one", "few", "many", "other"}));
    EXPECT_EQ(PluralCategories("ja", false), (TSet {"other"}));
    EXPECT_EQ(PluralCategories("en", true), (TSet {"one", "two", "few", "other"}));
    // With no locale, only the category that each message must have remains.
    EXPECT_EQ(PluralCategories("", false), (TSet {"other"}));
}

TEST(LanguageTag, NamesInEnglishOrInTheLanguageGiveItsTag)
{
    struct TCase {
        const char* Name;
        const char* Tag;
    };
    // Case is ignored beyond ASCII too, as with Français and français. A language may be given by
    // its English or its own name, and an unknown or empty name gives an empty tag.
    const TCase cases[] = {{"English", "en"}, {"Deutsch", "de"}, {"german", "de"}, {"SVENSKA", "sv"},
        {"Français", "fr"}, {"français", "fr"}, {"Polski", "pl"}, {"Japanese", "ja"}, {"日本語", "ja"},
        {"Indonesian", "id"}, {"Hungarian", "hu"}, {"Magyar", "hu"}, {"Klingonish", ""}, {"", ""}};
    for (const TCase& c : cases)
        EXPECT_EQ(LanguageTag(c.Name), c.Tag) << c.Name;
}

TEST(MessageFormat, TextsStayInTheSystemCodePage)
{
    // The code page is global, so everything that depends on it runs first and is stored, and the
    // checks wait until UTF-8 is set again.
    SetSystemCodePage(cpWindows1252);
    AnsiString result;
    bool formatted = FormatMessagePattern("{n, plural, one {# Datei} other {# Dateien}} f\xFCr {who}", "de",
        {{"n", 2}, {"who", "J\xFCrgen"}}, result);
    AnsiString tag = LanguageTag("Fran\xE7"
                                 "ais");
    AnsiString turkish = LanguageTag("T\xFCrk\xE7"
                                     "e"); // ICU's name, not the table's
    // Without this, later tests in the same process would read their UTF-8 literals as
    // Windows-1252.
    SetSystemCodePage(cpUTF8);
    EXPECT_TRUE(formatted);
    // Pattern and argument both came in as Windows-1252, and ü must come back as the single byte
    // 0xFC, not as UTF-8.
    EXPECT_EQ(result, "2 Dateien f\xFCr J\xFCrgen");
    EXPECT_EQ(tag, "fr");
    EXPECT_EQ(turkish, "tr");
    // Names remembered from the earlier lookup must not stay tied to the old code page.
    EXPECT_EQ(LanguageTag("Türkçe"), "tr"); // in UTF-8 again after Windows-1252
}
