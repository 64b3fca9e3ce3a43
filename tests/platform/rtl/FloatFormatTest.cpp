/*
 * Checks the conversion of floating point numbers and currency amounts to text and back. The
 * tables cover the default settings, where the decimal separator is a dot; the fixtures derived
 * from TSettingsTest change the global separators and currency formats that these functions read
 * when called. Expected texts are exact, down to rounding, dropped minus signs and the number of
 * exponent digits. Currency values are rounded to four decimals before a format is applied, which
 * sets them apart from plain numbers.
 */
#include "SettingsFixture.h"

#include <cmath>
#include <limits>

namespace {

struct TFloatText {
    double Value;
    const char* Text;
};

class FloatToStrShortest : public testing::TestWithParam<TFloatText> { };

TEST_P(FloatToStrShortest, Text) { EXPECT_EQ(FloatToStr(GetParam().Value), GetParam().Text); }

// Texts carry at most 15 significant digits, so 0.1 + 0.2, stored as 0.30000000000000004, prints
// as 0.3. Plain notation covers 0.0001 up to 1e14 in these rows; 1E15 and 1E-5 already use an
// exponent. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Values, FloatToStrShortest,
    testing::Values(TFloatText {0, "0"}, TFloatText {-0.0, "0"}, TFloatText {1, "1"},
        TFloatText {-2.5, "-2.5"}, TFloatText {0.1, "0.1"}, TFloatText {0.1 + 0.2, "0.3"},
        TFloatText {1.0 / 3, "0.333333333333333"}, TFloatText {2.0 / 3, "0.666666666666667"},
        TFloatText {1e20, "1E20"}, TFloatText {1.5e-7, "1.5E-7"}, TFloatText {1e14, "100000000000000"},
        TFloatText {1e15, "1E15"}, TFloatText {0.0001, "0.0001"}, TFloatText {0.00001, "1E-5"},
        TFloatText {123456789012345678.0, "1.23456789012346E17"}, TFloatText {-1.25e-300, "-1.25E-300"},
        TFloatText {std::numeric_limits<double>::infinity(), "INF"},
        TFloatText {-std::numeric_limits<double>::infinity(), "-INF"},
        TFloatText {std::numeric_limits<double>::quiet_NaN(), "NAN"}));

class FloatText : public TSettingsTest { };

TEST_F(FloatText, FollowsDecimalSeparator)
{
    DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(2.5e-9), "2,5E-9");
    EXPECT_DOUBLE_EQ(StrToFloat("2,25"), 2.25);
    // The dot isn't accepted as a second choice once the separator is a comma.
    EXPECT_THROW(StrToFloat("2.25"), EConvertError);
}

struct TFloatParse {
    const char* Text;
    double Value;
};

class StrToFloatAccepts : public testing::TestWithParam<TFloatParse> { };

TEST_P(StrToFloatAccepts, Value) { EXPECT_DOUBLE_EQ(StrToFloat(GetParam().Text), GetParam().Value); }

// Blanks around the number are allowed, and digits may be missing on one side of the point.
// "1e-400" is too small for a double and quietly becomes 0, whereas a value that is too large is
// an error.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatAccepts,
    testing::Values(TFloatParse {"0", 0}, TFloatParse {"1.5", 1.5}, TFloatParse {"-1.5", -1.5},
        TFloatParse {"+2", 2}, TFloatParse {"  3.25  ", 3.25}, TFloatParse {".5", 0.5}, TFloatParse {"5.", 5},
        TFloatParse {"1E3", 1000}, TFloatParse {"1.5e-3", 0.0015}, TFloatParse {"2e+2", 200},
        TFloatParse {"1e-400", 0}, TFloatParse {"0.1", 0.1}));

class StrToFloatRefuses : public testing::TestWithParam<const char*> { };

TEST_P(StrToFloatRefuses, WithConvertError)
{
    EXPECT_THROW(StrToFloat(GetParam()), EConvertError) << GetParam();
    // Starts from a value that no row could produce, to show that a failed try leaves the caller's
    // variable alone.
    double value = 7;
    EXPECT_FALSE(TryStrToFloat(GetParam(), value));
    EXPECT_EQ(value, 7);
}

// The C library's strtod takes "0x10", "inf", "nan" and a leading tab, so a parser built on it has
// to reject them itself. An exponent mark without digits, as in "1e+", fails the whole text and
// isn't read as 1.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatRefuses,
    testing::Values("", "  ", ".", "-", "e5", "1e", "1e+", "1,5", "1.2.3", "1 2", "abc", "0x10", "inf", "nan",
        "1e400", "--1", "1.5x", "\t1"));

TEST(StrToFloat, MessageQuotesTheText)
{
    try {
        StrToFloat("1,5");
        // Reached only if the call returns normally; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
    }
}

// Precision is the number of significant digits. Digits means decimals for ffFixed, ffNumber and
// ffCurrency, but the least number of exponent digits for ffGeneral and ffExponent: 1234567 with 4
// and 2 gives 1.235E06.
struct TFloatFormatCase {
    double Value;
    TFloatFormat Format;
    int Precision;
    int Digits;
    const char* Text;
};

class FloatToStrFCases : public testing::TestWithParam<TFloatFormatCase> { };

TEST_P(FloatToStrFCases, Text)
{
    const TFloatFormatCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), c.Text);
}

// Precision applies before the decimals: 1234.5678 with 4 and 2 is first rounded to 1235 and then
// printed as 1235.00. 1e20 needs more than 15 digits before the point, so ffFixed falls back to an
// exponent. Halves round away from zero, 0.125 to 0.13 and -0.125 to -0.13. The sign is settled
// after rounding, so -0.001 prints as 0.00, and -999.999 carries into a new thousands group.
INSTANTIATE_TEST_SUITE_P(Formats, FloatToStrFCases,
    testing::Values(TFloatFormatCase {1234.5678, ffGeneral, 6, 0, "1234.57"},
        TFloatFormatCase {1234567.0, ffGeneral, 4, 0, "1.235E6"},
        TFloatFormatCase {1234567.0, ffGeneral, 4, 2, "1.235E06"},
        TFloatFormatCase {1234.5, ffExponent, 4, 2, "1.235E+03"},
        TFloatFormatCase {-0.00012, ffExponent, 3, 0, "-1.20E-4"},
        TFloatFormatCase {0, ffExponent, 3, 2, "0.00E+00"},
        TFloatFormatCase {1234.5678, ffFixed, 15, 2, "1234.57"},
        TFloatFormatCase {0.125, ffFixed, 15, 2, "0.13"}, TFloatFormatCase {-0.125, ffFixed, 15, 2, "-0.13"},
        TFloatFormatCase {-0.001, ffFixed, 15, 2, "0.00"},
        TFloatFormatCase {1234.5678, ffFixed, 4, 2, "1235.00"},
        TFloatFormatCase {1e20, ffFixed, 15, 2, "1E20"},
        TFloatFormatCase {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        TFloatFormatCase {-999.999, ffNumber, 15, 2, "-1,000.00"},
        TFloatFormatCase {123, ffNumber, 15, 0, "123"},
        TFloatFormatCase {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        TFloatFormatCase {-1234.5, ffCurrency, 15, 0, "($1,235)"}));

struct TFormatFloatCase {
    const char* Format;
    double Value;
    const char* Text;
};

class FormatFloatCases : public testing::TestWithParam<TFormatFloatCase> { };

TEST_P(FormatFloatCases, Text)
{
    EXPECT_EQ(FormatFloat(GetParam().Format, GetParam().Value), GetParam().Text) << GetParam().Format;
}

// Up to three sections, split by semicolons, serve positive, negative and zero values. The choice
// depends on the rounded value: 0.01 under "0.0" becomes 0.0 and so takes the third section,
// "nil". The negative section prints the number without a minus, giving (2.5), while an empty one
// falls back to the first section with the minus. With an exponent, the zeros before the point fix
// the number of leading digits: "00.0e+0" turns 1234.5 into 12.3e+2. Too few placeholders never
// cut integer digits, so "00" prints 12345 in full.
INSTANTIATE_TEST_SUITE_P(Formats, FormatFloatCases,
    testing::Values(TFormatFloatCase {"#,##0.00", 1234.567, "1,234.57"},
        TFormatFloatCase {"#,##0.00", -1234567.891, "-1,234,567.89"}, TFormatFloatCase {"0.00", 0.5, "0.50"},
        TFormatFloatCase {"#.##", 0.5, ".5"}, TFormatFloatCase {"#.##", 0, ""},
        TFormatFloatCase {"0.##", 2, "2"}, TFormatFloatCase {"000", 7, "007"},
        TFormatFloatCase {"0", 1234.5, "1235"}, TFormatFloatCase {"0", -0.4, "0"},
        TFormatFloatCase {"00", 12345, "12345"}, TFormatFloatCase {"#,##0", 1e10, "10,000,000,000"},
        TFormatFloatCase {"0.00E+00", 1234.5, "1.23E+03"}, TFormatFloatCase {"0.###E-0", 0.00125, "1.25E-3"},
        TFormatFloatCase {"0.0E-00", 1234.5, "1.2E03"}, TFormatFloatCase {"00.0e+0", 1234.5, "12.3e+2"},
        TFormatFloatCase {"'Total: '0.0' kg'", 2.25, "Total: 2.3 kg"}, TFormatFloatCase {"\"#\"0", 5, "#5"},
        TFormatFloatCase {"0.0;(0.0)", -2.5, "(2.5)"}, TFormatFloatCase {"0.0;(0.0);'nil'", 0.01, "nil"},
        TFormatFloatCase {"0.0;;'nil'", -2.5, "-2.5"}, TFormatFloatCase {"0.0;(0.0);'nil'", -0.01, "nil"},
        TFormatFloatCase {"", 2.5, "2.5"}, TFormatFloatCase {";x", 2.5, "2.5"},
        TFormatFloatCase {"0.0", std::numeric_limits<double>::infinity(), "INF"},
        TFormatFloatCase {"'unclosed 0", 1, "unclosed 0"}));

class CurrencyText : public TSettingsTest { };

TEST_F(CurrencyText, KeepsFourDecimals)
{
    EXPECT_EQ(CurrToStr(1.5), "1.5");
    // The fifth decimal, 5, is rounded up into the fourth.
    EXPECT_EQ(CurrToStr(0.12345), "0.1235");
    EXPECT_EQ(CurrToStr(-1234567.0), "-1234567");
    // Two roundings happen here: 0.12345 becomes 0.1235 as a currency amount, and the format then
    // makes it 0.124. Rounding once to three decimals would give 0.123.
    EXPECT_EQ(FormatCurr("0.000", 0.12345), "0.124");
    EXPECT_EQ(FormatCurr("#,##0.00", 1234.5), "1,234.50");
    EXPECT_EQ(FormatCurr("", 2.5), "2.5");
    EXPECT_DOUBLE_EQ(StrToCurr("1.23456"), 1.2346);
}

TEST_F(CurrencyText, FollowsTheFourPositiveFormats)
{
    // The position in the array is the value of CurrencyFormat: the symbol before or after the
    // amount, without and then with a blank.
    const char* expected[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
    for (int format = 0; format < 4; ++format) {
        CurrencyFormat = static_cast<Byte>(format);
        EXPECT_EQ(CurrToStrF(1.5, ffCurrency, 2), expected[format]) << format;
    }
}

TEST_F(CurrencyText, FollowsTheSixteenNegativeFormats)
{
    // Indexed by NegCurrFormat. Formats 0, 4, 14 and 15 use parentheses, the others place a minus
    // sign before, inside or after the amount and symbol.
    const char* expected[] = {"($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$", "1.50-$",
        "1.50$-", "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    for (int format = 0; format < 16; ++format) {
        NegCurrFormat = static_cast<Byte>(format);
        EXPECT_EQ(CurrToStrF(-1.5, ffCurrency, 2), expected[format]) << format;
    }
}

TEST_F(CurrencyText, OutOfRangeFormatsFallBackToTheFirst)
{
    // The settings are single bytes and can hold values up to 255, well past the last formats, 3
    // and 15. Such a value acts like 0, which for a negative amount means parentheses.
    CurrencyFormat = 44;
    NegCurrFormat = 200;
    EXPECT_EQ(CurrToStrF(2, ffCurrency, 0), "$2");
    EXPECT_EQ(CurrToStrF(-2, ffCurrency, 0), "($2)");
}

} // namespace
