/*
 * Pins down the variant of Soundex behind Soundalike, which holds two texts to be alike when their
 * codes are equal. A code is the first character after any ampersands, kept as it is apart from
 * upper case, and three digits padded with zeros.
 */
#include <gtest/gtest.h>

#include "engine/Glotter.h"
#include "platform/rtl/CodePage.h"

TEST(Soundex, CodesOfTheExamples)
{
    // Two rules differ from common Soundex. The first letter does not suppress an equal digit
    // after it, so Pfister gives P123 and Bob B100. A digit equal to the one before is dropped
    // even across a vowel: in Tymczak the k repeats the 2 of cz, which leaves T520.
    const std::pair<const char*, const char*> cases[] = {
        {"&Cancel", "C524"},
        {"Cancel", "C524"},
        {"cancel", "C524"},
        {"Kancel", "K524"},
        {"Tymczak", "T520"},
        {"Pfister", "P123"},
        {"Robert", "R163"},
        {"Rupert", "R163"},
        {"A", "A000"},
        {"&OK", "O200"},
        {"1st", "1230"},
        {" ok", " 200"},
        {"Save the whole translation to a new language file", "S134"},
        {"Bob", "B100"},
        {"22", "2000"},
    };
    for (auto [text, code] : cases)
        EXPECT_EQ(TGlotter::Soundex(text), code) << text;
}

TEST(Soundex, TextsWithoutCharactersHaveTheEmptyCode)
{
    EXPECT_EQ(TGlotter::Soundex(""), "");
    EXPECT_EQ(TGlotter::Soundex("&&&"), "");
    EXPECT_TRUE(TGlotter::Soundalike("", "&"));
    EXPECT_FALSE(TGlotter::Soundalike("", "0"));
}

TEST(Soundex, KeepsAWholeFirstCharacter)
{
    // The first character is two bytes long only in UTF-8, so the expected codes depend on this
    // code page.
    ASSERT_EQ(GetSystemCodePage(), cpUTF8);
    // The expected literal is split because a hexadecimal escape would otherwise take in the
    // digits after it.
    EXPECT_EQ(TGlotter::Soundex("\xC3\x89mile"),
        "\xC3\x89"
        "540");
    EXPECT_EQ(TGlotter::Soundex("\xC3\xA9t\xC3\xA9"),
        "\xC3\xA9"
        "300");
}

TEST(Soundalike, ComparesTheCodes)
{
    EXPECT_TRUE(TGlotter::Soundalike("&Cancel", "Cancel"));
    EXPECT_TRUE(TGlotter::Soundalike("Robert", "Rupert"));
    EXPECT_FALSE(TGlotter::Soundalike("Cancel", "Kancel"));
    EXPECT_TRUE(TGlotter::Soundalike("ok", "OK"));
    EXPECT_FALSE(TGlotter::Soundalike("1st", "First"));
}
