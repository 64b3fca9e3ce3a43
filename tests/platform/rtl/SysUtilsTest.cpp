/*
 * Pins down the edge cases of the number, string and file name routines. Number parsing, Copy and
 * the file name splitters run from tables, where each row is a test of its own and a new case
 * needs only a new row. The other tests call the routines directly. Non-ASCII input is written as
 * UTF-8 byte escapes, so the expected results don't depend on the encoding of the source.
 */
#include "platform/rtl/SysUtils.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct TIntCase {
    const char* Text;
    int Value;
};

class StrToIntAccepts : public testing::TestWithParam<TIntCase> { };

TEST_P(StrToIntAccepts, Value) { EXPECT_EQ(StrToInt(GetParam().Text), GetParam().Value) << GetParam().Text; }

// Leading blanks, a sign and the prefixes $, 0x and x are accepted. Hex digits may fill all 32
// bits and are then read as a signed value, so $FFFFFFFF gives -1, while a decimal number must lie
// within INT_MIN to INT_MAX.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
    testing::Values(TIntCase {"0", 0}, TIntCase {"123", 123}, TIntCase {"-45", -45}, TIntCase {"+7", 7},
        TIntCase {"   12", 12}, TIntCase {"007", 7}, TIntCase {"$FF", 255}, TIntCase {"$ff", 255},
        TIntCase {"0x1f", 31}, TIntCase {"x10", 16}, TIntCase {"-$10", -16}, TIntCase {"$FFFFFFFF", -1},
        TIntCase {"$7FFFFFFF", INT_MAX}, TIntCase {"2147483647", INT_MAX},
        TIntCase {"-2147483648", INT_MIN}));

class StrToIntRefuses : public testing::TestWithParam<const char*> { };

TEST_P(StrToIntRefuses, WithConvertError)
{
    EXPECT_THROW(StrToInt(GetParam()), EConvertError) << GetParam();
    // The same text must also lead to the default, so both functions agree on what is a number.
    EXPECT_EQ(StrToIntDef(GetParam(), -99), -99);
}

// Blanks are allowed only in front, and a tab doesn't count as one. The numeric limits are missed
// by one: 2147483648 is INT_MAX + 1, and $100000000 needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRefuses,
    testing::Values("", " ", "12 ", "\t12", "1.5", "abc", "12abc", "2147483648", "-2147483649", "$", "0x",
        "-", "$100000000", "--1", "- 1", "1e3", "$FG", "99999999999999999999999"));

TEST(StrToInt, MessageQuotesTheText)
{
    try {
        StrToInt("12a");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST(StrToInt64, UsesAllSixtyFourBits)
{
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    // The digits that StrToInt reads as -1 stay positive here, because bit 31 is no longer the
    // sign.
    EXPECT_EQ(StrToInt64("$FFFFFFFF"), 4294967295LL);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_THROW(StrToInt64("$10000000000000000"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

TEST(IntToStr, DecimalAndHex)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234), "-1234");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum: shorter numbers are padded with zeros, longer ones are
    // never cut.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    // A negative number is written as its 64-bit pattern, hence sixteen digits.
    EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFFFFFFFFFF");
}

TEST(Strings, AsciiCaseLeavesOtherBytes)
{
    EXPECT_EQ(UpperCase("abc \xC3\xA4z"), "ABC \xC3\xA4Z");
    EXPECT_EQ(LowerCase("ABC \xC3\x84Z"), "abc \xC3\x84z");
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    // These are the UTF-8 forms of a capital and a small a with diaeresis. Only ASCII letters are
    // folded, so they count as different.
    EXPECT_FALSE(SameText("\xC3\x84", "\xC3\xA4"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_LT(CompareStr("B", "a"), 0);
    // Bytes must compare as unsigned: 0xC3 is 195 and above 'z' (122), but as a signed char it
    // would be negative and sort first.
    EXPECT_GT(CompareStr("\xC3\xA4", "z"), 0);
}

TEST(Strings, TrimRemovesBlanksAndControlsOnly)
{
    EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
    // Bytes from 0x80 up must not be taken for control characters, which a signed comparison with
    // the blank would do.
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim(" \t "), "");
}

struct TCopyCase {
    int Index;
    int Count;
    const char* Result;
};

class CopyClamps : public testing::TestWithParam<TCopyCase> { };

TEST_P(CopyClamps, ToTheText)
{
    EXPECT_EQ(Copy("abcdef", GetParam().Index, GetParam().Count), GetParam().Result);
}

// Index counts from 1, and a smaller one is moved to 1 without shortening Count: {-5, 2} gives
// "ab". The INT_MAX rows make sure that adding Index and Count doesn't overflow.
INSTANTIATE_TEST_SUITE_P(Ranges, CopyClamps,
    testing::Values(TCopyCase {1, 3, "abc"}, TCopyCase {3, 2, "cd"}, TCopyCase {5, 10, "ef"},
        TCopyCase {0, 3, "abc"}, TCopyCase {-5, 2, "ab"}, TCopyCase {7, 1, ""}, TCopyCase {2, 0, ""},
        TCopyCase {2, -1, ""}, TCopyCase {INT_MAX, INT_MAX, ""}, TCopyCase {2, INT_MAX, "bcdef"}));

TEST(Strings, PosAndQuotedStr)
{
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // Searching for an empty text gives 0, the same answer as not found.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
}

struct TFileNameCase {
    const char* Name;
    const char* Path;
    const char* Dir;
    const char* File;
    const char* Ext;
};

class FileNameParts : public testing::TestWithParam<TFileNameCase> { };

TEST_P(FileNameParts, Split)
{
    const TFileNameCase& c = GetParam();
    EXPECT_EQ(ExtractFilePath(c.Name), c.Path);
    EXPECT_EQ(ExtractFileDir(c.Name), c.Dir);
    EXPECT_EQ(ExtractFileName(c.Name), c.File);
    EXPECT_EQ(ExtractFileExt(c.Name), c.Ext);
}

// Both slash and backslash end a directory. Dir is Path without its last delimiter, except for the
// root, which stays "/". The extension starts at the last dot of the file name alone, so
// "dir.d/file" has none and ".hidden" is all extension.
INSTANTIATE_TEST_SUITE_P(Names, FileNameParts,
    testing::Values(TFileNameCase {"/usr/lib/x.tar.gz", "/usr/lib/", "/usr/lib", "x.tar.gz", ".gz"},
        TFileNameCase {"name", "", "", "name", ""}, TFileNameCase {"/name", "/", "/", "name", ""},
        TFileNameCase {"C:\\Apps\\demo.lan", "C:\\Apps\\", "C:\\Apps", "demo.lan", ".lan"},
        TFileNameCase {"dir.d/file", "dir.d/", "dir.d", "file", ""},
        TFileNameCase {"dir/.hidden", "dir/", "dir", ".hidden", ".hidden"},
        TFileNameCase {"dir/", "dir/", "dir", "", ""}));

TEST(FileNames, ChangeExtensionAndTrailingDelimiter)
{
    // The dot in the directory must survive; only one after the last delimiter starts an
    // extension.
    EXPECT_EQ(ChangeFileExt("/a.b/demo.dfm", ".lan"), "/a.b/demo.lan");
    EXPECT_EQ(ChangeFileExt("/a.b/demo", ".lan"), "/a.b/demo.lan");
    EXPECT_EQ(ChangeFileExt("demo.dfm", ""), "demo");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
}

} // namespace
