/*
 * Checks the printf-like Format function, whose arguments arrive as a list of TVarRec values that
 * remember their types. Each specifier takes the next argument, unless an index moves the
 * position, and star specifiers draw their numbers from the same list. A type that doesn't suit
 * its specifier raises EConvertError instead of being converted. Currency and separators come from
 * the global settings, so the test that changes those uses a fixture.
 */
#include "SettingsFixture.h"

#include <cstdint>

namespace {

TEST(Format, IntegerSpecifiers)
{
    // Precision sets the least number of digits, not counting the sign, so -5 with .3 gives -005.
    // Width then pads with blanks: 7 with 5.3 becomes 007 behind two blanks.
    EXPECT_EQ(Format("%d|%5d|%-5d|%.3d|%5.3d", {42, 42, 42, -5, 7}), "42|   42|42   |-005|  007");
    // An argument keeps the size of its type: -1 as int prints as the largest 32-bit number, as
    // int64 as the largest 64-bit one.
    EXPECT_EQ(Format("%u %u %x %X %.4x", {-1, std::int64_t(-1), 255, 3054, 10}),
        "4294967295 18446744073709551615 FF BEE 000A");
    // The smallest 64-bit number has no positive counterpart in its type, so printing it by
    // negating first would overflow. The unsigned maximum must not turn into -1.
    EXPECT_EQ(Format("%d %d", {INT64_MIN, UINT64_MAX}), "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(Format("%D", {3}), "3");
    enum TAlign { alNone, alTop, alBottom };
    EXPECT_EQ(Format("%d", {alBottom}), "2");
}

TEST(Format, FloatSpecifiers)
{
    // Halves round away from zero, 2.25 to 2.3 and 2.5 to 3, where C's printf would usually give
    // 2.2 and 2.
    EXPECT_EQ(Format("%f|%.1f|%.0f|%8.2f", {3.14159, 2.25, 2.5, -1.5}), "3.14|2.3|3|   -1.50");
    // For %e the precision counts all significant digits, not decimals: .3 gives 1.25. Without
    // one, 15 digits are used, and the exponent has at least three.
    EXPECT_EQ(Format("%e|%.3e", {1234.5, -0.000125}), "1.23450000000000E+003|-1.25E-004");
    EXPECT_EQ(Format("%g|%g|%.3g", {1e20, 0.5, 1234.5}), "1E20|0.5|1.23E3");
    EXPECT_EQ(Format("%n|%.0n", {1234567.5, 1234567.5}), "1,234,567.50|1,234,568");
    EXPECT_EQ(Format("%m|%.0m", {-12.5, 1234.5}), "($12.50)|$1,235");
}

TEST(Format, StringsAndPointers)
{
    AnsiString name = "Glotter";
    EXPECT_EQ(Format("%s|%8s|%-8s|%.3s", {name, "abc", "abc", "abcdef"}), "Glotter|     abc|abc     |abc");
    EXPECT_EQ(Format("%s%s", {'x', std::string_view("yz")}), "xyz");
    // Precision counts bytes but keeps characters whole: é takes two bytes, and the third would
    // split the euro sign, so only é is left.
    EXPECT_EQ(Format("%.3s", {"\xC3\xA9\xE2\x82\xAC"}), "\xC3\xA9");
    EXPECT_EQ(Format("%s", {static_cast<const char*>(nullptr)}), "");
    int value = 0;
    // Sixteen hex digits hold a 64-bit address, with leading zeros as in the null case below.
    EXPECT_EQ(Format("%p", {&value}).size(), 16u);
    EXPECT_EQ(Format("%p", {nullptr}), "0000000000000000");
    EXPECT_EQ(Format("100%% of %s", {"it"}), "100% of it");
    EXPECT_EQ(Format("no specifiers", {}), "no specifiers");
}

TEST(Format, IndexWidthAndPrecisionFromArguments)
{
    // An index also sets where counting goes on: after 0 the plain %s takes argument 1, which is b
    // again.
    EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b", "c"}), "b a b");
    EXPECT_EQ(Format("%2:s %s %0:s", {"a", "b", "c", "d"}), "c d a");
    // Stars take their arguments before the value, width first and then precision: 7, 1, 2.25
    // prints 2.3 in a field of seven.
    EXPECT_EQ(
        Format("%*d|%-*d|%.*f|%*.*f", {6, 1, 4, 2, 3, 3.14159, 7, 1, 2.25}), "     1|2   |3.142|    2.3");
    // A negative width from an argument means left alignment.
    EXPECT_EQ(Format("%*s|", {-4, "ab"}), "ab  |");
    // The index itself comes from argument 0. Its value 1 counts from the start of the whole list,
    // so it picks "x".
    EXPECT_EQ(Format("%*:s", {1, "x", "y"}), "x");
    // A large width must be honoured in full, so a fixed-size buffer would not do.
    EXPECT_EQ(Format("%12345s", {""}).size(), 12345u);
}

class FormatWithSettings : public TSettingsTest { };

TEST_F(FormatWithSettings, CurrencyAndNumbersFollowThem)
{
    CurrencyString = "DM";
    CurrencyFormat = 3;
    NegCurrFormat = 8;
    DecimalSeparator = ',';
    ThousandSeparator = '.';
    EXPECT_EQ(
        Format("%m|%m|%n|%.1f", {1234.5, -2.0, 1234567.0, 0.25}), "1.234,50 DM|-2,00 DM|1.234.567,00|0,3");
    CurrencyDecimals = 0;
    EXPECT_EQ(Format("%m", {2.5}), "3 DM");
}

// Args is a vector because a test parameter has to own its arguments; a braced list passed
// directly lives only as long as the call.
struct TBadFormat {
    const char* Fmt;
    std::vector<TVarRec> Args;
};

class FormatRefuses : public testing::TestWithParam<TBadFormat> { };

TEST_P(FormatRefuses, WithConvertError)
{
    EXPECT_THROW(Format(GetParam().Fmt, GetParam().Args), EConvertError) << GetParam().Fmt;
}

// Types are strict both ways: %d refuses 1.5 and "12", %f refuses the integer 1. Widths of eight
// digits and more are refused, whether written in the format or given by a star, and an index too
// long for 64 bits must be caught while it is read.
INSTANTIATE_TEST_SUITE_P(Cases, FormatRefuses,
    testing::Values(TBadFormat {"%d", {1.5}}, TBadFormat {"%d", {"12"}}, TBadFormat {"%x", {2.0}},
        TBadFormat {"%f", {1}}, TBadFormat {"%m", {"1"}}, TBadFormat {"%s", {42}}, TBadFormat {"%s", {1.0}},
        TBadFormat {"%p", {1}}, TBadFormat {"%d", {}}, TBadFormat {"%s %s", {"a"}},
        TBadFormat {"%3:s", {"a"}}, TBadFormat {"%", {1}}, TBadFormat {"abc %5", {1}}, TBadFormat {"%-", {1}},
        TBadFormat {"%.", {1}}, TBadFormat {"%y", {1}}, TBadFormat {"%*d", {"x", 1}},
        TBadFormat {"%.*f", {1.0, 1.0}}, TBadFormat {"%99999999d", {1}}, TBadFormat {"%*d", {100000000, 1}},
        TBadFormat {"%99999999999999999999:d", {1}}));

TEST(Format, MessagesNameTheFormat)
{
    // The two messages tell apart an argument of the wrong type and a missing one.
    try {
        Format("Couldn't add %d", {"Deutsch"});
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Format 'Couldn't add %d' invalid or incompatible with argument");
    }
    try {
        Format("%s and %s", {"one"});
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "No argument for format '%s and %s'");
    }
}

} // namespace
