/*
 * Pins down how byte strings are compared, case-mapped, converted, cut and replaced under two
 * system code pages. The suites outside the Windows1252 fixture expect bytes to be read as UTF-8,
 * while that fixture switches the global code page before each test body, so there one byte is one
 * character. Non-ASCII input is written mostly as hex escapes, so that the exact bytes under test
 * stay visible. Parameterised suites hold one expectation per struct and run the same body for
 * each row.
 */
#include "SettingsFixture.h"

namespace {

// Same is the expected answer for both the comparison and the equality of the fold keys.
struct TTextPair {
    const char* Left;
    const char* Right;
    bool Same;
};

class AnsiSameTextUtf8 : public testing::TestWithParam<TTextPair> { };

TEST_P(AnsiSameTextUtf8, FoldsUnicodeCase)
{
    EXPECT_EQ(AnsiSameText(GetParam().Left, GetParam().Right), GetParam().Same)
        << GetParam().Left << " / " << GetParam().Right;
    // The fold key agrees with the comparison, so it can index texts found ignoring case.
    EXPECT_EQ(AnsiFoldCase(GetParam().Left) == AnsiFoldCase(GetParam().Right), GetParam().Same)
        << GetParam().Left << " / " << GetParam().Right;
}

// Literals are split after an escape where the next letter is a hex digit: "\x9F" followed
// directly by "e" would be read as one longer escape. Straße equals STRASSE although the byte
// lengths differ, so lengths can't be used to rule out a match early.
INSTANTIATE_TEST_SUITE_P(Pairs, AnsiSameTextUtf8,
    testing::Values(TTextPair {"\xC3\x84", "\xC3\xA4", true}, // Ä ä
        TTextPair {"\xC3\x96lfeld", "\xC3\xB6LFELD", true}, // Ölfeld
        TTextPair {"Stra\xC3\x9F"
                   "e",
            "STRASSE", true}, // Straße
        TTextPair {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86", true}, // ΣΟΦ σοφ
        TTextPair {"\xE2\x84\xAA", "k", true}, // the Kelvin sign folds to an ASCII letter
        TTextPair {"abc", "ABD", false}, TTextPair {"\xC3\x89", "E", false}, TTextPair {"ab", "abc", false},
        TTextPair {"\xFF", "\xFE", false}, // invalid bytes stay distinct
        TTextPair {"", "", true}));

TEST(AnsiCompareText, OrdersByFoldedCodePoints)
{
    EXPECT_LT(AnsiCompareText("a", "B"), 0);
    EXPECT_GT(AnsiCompareText("b", "A"), 0);
    EXPECT_GT(AnsiCompareText("abc", "AB"), 0);
    // U+007A sorts before U+00E4: the order is by code point, not that of a dictionary, which
    // would put ä near a.
    EXPECT_LT(AnsiCompareText("z", "\xC3\xA4"), 0);
    // Both sides fold to äpfel, then the shorter text ends first and so sorts lower.
    EXPECT_LT(AnsiCompareText("\xC3\x84pfel", "\xC3\xA4pfelmus"), 0);
    // Folding turns ß into ss, so both sides become grüss.
    EXPECT_EQ(AnsiCompareText("Gr\xC3\x9C\xC3\x9F", "gr\xC3\xBCss"), 0);
    // The Str variants keep case: "A" is 0x41 and sorts before "a", 0x61.
    EXPECT_LT(AnsiCompareStr("A", "a"), 0);
    EXPECT_FALSE(AnsiSameStr("a", "A"));
}

TEST(AnsiUpperCase, MapsEachCharacter)
{
    // Upper-casing maps one character to one, so ß stays as it is here, although folding for a
    // comparison expands it to ss.
    EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F"
                            "e \xC3\xA4\xC3\xB6\xC3\xBC \xCF\x83"),
        "STRA\xC3\x9F"
        "E \xC3\x84\xC3\x96\xC3\x9C \xCE\xA3");
    EXPECT_EQ(AnsiLowerCase("\xC3\x84RGER"), "\xC3\xA4rger");
    // 0xFF can't occur in UTF-8, and the last 0xC3 lacks its second byte. Both must be copied
    // unchanged while the letters around them are still mapped.
    EXPECT_EQ(AnsiUpperCase("a\xFF"
                            "b\xC3"),
        "A\xFF"
        "B\xC3");
}

class Windows1252 : public TSettingsTest {
protected:
    void SetUp() override { SetSystemCodePage(cpWindows1252); }
};

TEST_F(Windows1252, FoldsItsOwnLetters)
{
    EXPECT_TRUE(AnsiSameText("\xC4", "\xE4")); // Ä ä
    EXPECT_TRUE(AnsiSameText("\x8A", "\x9A")); // Š š
    // The right side is ä in UTF-8, but in this code page it is the two characters Ã and ¤.
    EXPECT_FALSE(AnsiSameText("\xC4", "\xC3\xA4"));
    // Case partners have no fixed distance here: 0xE4 goes to 0xC4, but 0xFF to 0x9F and 0x9C to
    // 0x8C.
    EXPECT_EQ(AnsiUpperCase("\xE4\xFF\x9C"), "\xC4\x9F\x8C"); // äÿœ -> ÄŸŒ
    EXPECT_EQ(AnsiLowerCase("\xC4\x8A"), "\xE4\x9A");
    // The upper-case forms of µ and ß are not in the code page.
    EXPECT_EQ(AnsiUpperCase("\xB5\xDF"), "\xB5\xDF");
}

TEST_F(Windows1252, ConvertsToAndFromUtf8)
{
    EXPECT_EQ(AnsiToUtf8("\x80 \xE4"), "\xE2\x82\xAC \xC3\xA4");
    // The Chinese character has no place in Windows-1252, so its three bytes become a single
    // question mark.
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC \xC3\xA4 \xE4\xB8\xAD"), "\x80 \xE4 ?");
}

// In a single-byte code page a cut can't split a character, so exactly two bytes remain, even
// though they would be a broken pair in UTF-8.
TEST_F(Windows1252, TruncatesPlainBytes) { EXPECT_EQ(Utf8Truncate("a\xC3\xA9", 2), "a\xC3"); }

// MaxBytes counts bytes, not characters; zero and negative limits both give an empty text.
struct TTruncateCase {
    const char* Text;
    int MaxBytes;
    const char* Result;
};

class Utf8TruncateKeepsCharacters : public testing::TestWithParam<TTruncateCase> { };

TEST_P(Utf8TruncateKeepsCharacters, Whole)
{
    EXPECT_EQ(Utf8Truncate(GetParam().Text, GetParam().MaxBytes), GetParam().Result);
}

// The emoji after x takes bytes 1 to 4, so a limit of 4 falls inside it and the cut moves back to
// 1, while 5 keeps it whole. Six continuation bytes have no lead byte to move back to, so there
// the cut stays at the limit of 3.
INSTANTIATE_TEST_SUITE_P(Cuts, Utf8TruncateKeepsCharacters,
    testing::Values(TTruncateCase {"abc", 5, "abc"}, TTruncateCase {"abc", 2, "ab"},
        TTruncateCase {"abc", 0, ""}, TTruncateCase {"abc", -1, ""}, TTruncateCase {"a\xC3\xA9", 2, "a"},
        TTruncateCase {"a\xC3\xA9", 3, "a\xC3\xA9"},
        TTruncateCase {"\xE2\x82\xAC"
                       "uro",
            2, ""},
        TTruncateCase {"\xE2\x82\xAC"
                       "uro",
            3, "\xE2\x82\xAC"},
        TTruncateCase {"x\xF0\x9F\x98\x80y", 4, "x"},
        TTruncateCase {"x\xF0\x9F\x98\x80y", 5, "x\xF0\x9F\x98\x80"},
        TTruncateCase {"\x80\x80\x80\x80\x80\x80", 3, "\x80\x80\x80"}));

struct TReplaceCase {
    const char* Text;
    const char* Old;
    const char* New;
    bool All;
    bool IgnoreCase;
    const char* Result;
};

class StringReplaceCases : public testing::TestWithParam<TReplaceCase> { };

TEST_P(StringReplaceCases, Result)
{
    const TReplaceCase& c = GetParam();
    // Without flags, only the first match is replaced and case matters.
    TReplaceFlags flags;
    if (c.All && c.IgnoreCase)
        flags = {rfReplaceAll, rfIgnoreCase};
    else if (c.All)
        flags = {rfReplaceAll};
    else if (c.IgnoreCase)
        flags = {rfIgnoreCase};
    EXPECT_EQ(StringReplace(c.Text, c.Old, c.New, flags), c.Result);
}

// The search goes on behind each match: in "aaa" the first "aa" becomes "b" and the lone "a"
// stays, giving "ba". An empty search text changes nothing; it would otherwise match at every
// position.
INSTANTIATE_TEST_SUITE_P(Cases, StringReplaceCases,
    testing::Values(TReplaceCase {"aXbXc", "X", "-", false, false, "a-bXc"},
        TReplaceCase {"aXbXc", "X", "-", true, false, "a-b-c"},
        TReplaceCase {"aXbXc", "x", "-", true, false, "aXbXc"},
        TReplaceCase {"aXbxc", "x", "--", true, true, "a--b--c"},
        TReplaceCase {"aaa", "aa", "b", true, false, "ba"}, TReplaceCase {"abc", "", "x", true, false, "abc"},
        TReplaceCase {
            "\xC3\x84pfel und \xC3\xA4pfel", "\xC3\xA4PFEL", "Birnen", true, true, "Birnen und Birnen"},
        TReplaceCase {"x\xC3\x84", "\xC3\xA4", "y", false, true, "xy"}));

} // namespace
