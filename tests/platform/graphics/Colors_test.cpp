/*
 * Checks the conversions between colour numbers, their identifiers, their text forms and the RGB
 * values of system colours. Plain colours hold red in the lowest byte; system colours have the
 * sign bit set and an index in the low bits. The same identifier table serves the direct lookups,
 * the enumeration and the lookups by type information, so the tests compare these paths with one
 * another.
 */
#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

TEST(Colors, IdentifiersBothWays)
{
    struct Case {
        const char* ident;
        int value;
    } cases[] = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clNavy", 0x800000},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clBlue", 0xFF0000},
        {"clWhite", 0xFFFFFF},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
        {"clScrollBar", INT32_MIN},
        {"clWindow", INT32_MIN | 5},
        {"clWindowText", INT32_MIN | 8},
        {"clBtnFace", INT32_MIN | 15},
        {"cl3DDkShadow", INT32_MIN | 21},
        {"clInfoBk", INT32_MIN | 24},
    };
    for (const Case& test : cases) {
        AnsiString ident;
        EXPECT_TRUE(ColorToIdent(test.value, ident)) << test.ident;
        EXPECT_EQ(ident, test.ident);
        int value = 0;
        EXPECT_TRUE(IdentToColor(test.ident, value)) << test.ident;
        EXPECT_EQ(value, test.value) << test.ident;
    }

    int value = 0;
    // Case does not matter, but the name has to match exactly otherwise: the trailing blank below
    // is refused.
    EXPECT_TRUE(IdentToColor("CLBTNFACE", value));
    EXPECT_EQ(value, clBtnFace);
    EXPECT_FALSE(IdentToColor("clLtGray", value)) << "an alias has no identifier of its own";
    EXPECT_FALSE(IdentToColor("clBtnFace ", value));
    EXPECT_FALSE(IdentToColor("", value));
    // A failed lookup must leave the output as it was.
    AnsiString ident = "unchanged";
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_EQ(ident, "unchanged");
    // 25 is one past clInfoBk, the highest system index in the list.
    EXPECT_FALSE(ColorToIdent(INT32_MIN | 25, ident));
}

TEST(Colors, StringsAndNumbers)
{
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    // Both names stand for one value, and the way back gives the name from the table.
    EXPECT_EQ(ColorToString(clLtGray), "clSilver");
    EXPECT_EQ(ColorToString(TColor(0xFF8040)), "$00FF8040");
    EXPECT_EQ(ColorToString(TColor(INT32_MIN | 0x40)), "$80000040");

    EXPECT_EQ(StringToColor("clWindow"), clWindow);
    EXPECT_EQ(StringToColor("clred"), clRed);
    EXPECT_EQ(StringToColor("$00FF8040"), TColor(0xFF8040));
    // Decimal text is accepted too: 255 is 0x0000FF, and -2147483633 is INT32_MIN + 15.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
    EXPECT_THROW(StringToColor("clPink"), EConvertError);
    EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(Colors, ValuesComeInTableOrder)
{
    std::vector<AnsiString> names;
    GetColorValues([&](const AnsiString& name) { names.push_back(name); });
    // 16 plain colours, 25 system colours and the two special values. A system colour sits at 16
    // plus its index, so clBtnFace, index 15, is at 31. The assertion stops the test before a
    // short list is indexed out of range.
    ASSERT_EQ(names.size(), 43u);
    EXPECT_EQ(names[0], "clBlack");
    EXPECT_EQ(names[15], "clWhite");
    EXPECT_EQ(names[16], "clScrollBar");
    EXPECT_EQ(names[31], "clBtnFace");
    EXPECT_EQ(names[40], "clInfoBk");
    EXPECT_EQ(names[41], "clNone");
    EXPECT_EQ(names[42], "clDefault");
    // The round trip would fail if two listed names shared a value.
    for (const AnsiString& name : names) {
        int value = 0;
        AnsiString back;
        ASSERT_TRUE(IdentToColor(name, value));
        ASSERT_TRUE(ColorToIdent(value, back));
        EXPECT_EQ(back, name);
    }
}

TEST(Colors, SystemColorsMapToTheLightScheme)
{
    EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xC0C0C0));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clHighlight), clNavy);
    EXPECT_EQ(ColorToRGB(clInfoBk), TColor(0xE1FFFF));
    // A system index without an entry becomes black.
    EXPECT_EQ(ColorToRGB(TColor(INT32_MIN | 99)), clBlack);
    EXPECT_EQ(ColorToRGB(TColor(0x123456)), TColor(0x123456));
    // clNone has no sign bit, so it passes through like a plain colour.
    EXPECT_EQ(ColorToRGB(clNone), clNone);
}

TEST(Colors, FormFilesKnowTheIdentifiers)
{
    int value = 0;
    // These lookups find the converters through the type information of TColor, whose kind is just
    // an integer.
    EXPECT_TRUE(FindIdentToInt(TypeInfoOf<TColor>(), "clBtnFace", value));
    EXPECT_EQ(value, clBtnFace);
    AnsiString ident;
    EXPECT_TRUE(FindIntToIdent(TypeInfoOf<TColor>(), clWindow, ident));
    EXPECT_EQ(ident, "clWindow");
    EXPECT_EQ(TypeInfoOf<TColor>()->Kind, tkInteger);
    EXPECT_EQ(TypeInfoOf<TColor>()->Name, "TColor");
}
