/*
 * Checks the text layer of form files without creating components: ParseForm turns text into a
 * tree of objects and properties, and PrintForm turns such a tree back into text. Class and
 * property names are free here, because nothing is looked up. One sample with many kinds of values
 * serves both the parsing test and the printing test, and the remaining tests build their own
 * small trees or damaged texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/classes/FormPrinter.h"
#include "platform/classes/FormSyntax.h"

namespace {

const char* const sample = R"(object Form1: TForm1
  Left = -12
  Color = $00FF00FF
  Ratio = 1.5E10
  Caption = 'It''s'#13#10'two lines' +
    ' and more'
  Font.Style = [fsBold, fsItalic]
  Anchors = []
  PopupMenu = Form2.Popup1
  Items.Strings = (
    'a'
    'b' + 'c'
    #200)
  Columns = <
    item
      Width = 5
    end
    item
    end>
  Empty = <>
  Data = {
    0A0b FF
    00}
  inherited Panel1: TPanel [2]
    object TTimer
    end
  end
end
)";

} // namespace

TEST(FormSyntax, ParsesEveryKindOfValueWithItsPosition)
{
    TFormObject root = ParseForm(sample);
    EXPECT_EQ(root.Name, "Form1");
    EXPECT_EQ(root.ClassName, "TForm1");
    // Properties keep the order of the text, so the indexes below follow the sample from Left at 0
    // to Data at 10.
    ASSERT_EQ(root.Properties.size(), 11u);
    const auto& p = root.Properties;

    EXPECT_EQ(p[0].Value.Kind, fvInteger);
    EXPECT_EQ(p[0].Value.Integer, -12);
    EXPECT_EQ(p[1].Value.Integer, 0x00FF00FF);
    EXPECT_TRUE(p[1].Value.Hex);
    EXPECT_EQ(p[2].Value.Kind, fvFloat);
    EXPECT_DOUBLE_EQ(p[2].Value.Float, 1.5e10);
    EXPECT_EQ(p[3].Value.Kind, fvString);
    // Quoted pieces, character codes and parts joined by '+' become one string. The doubled quote
    // stands for a single one, and #13#10 gives the line break.
    EXPECT_EQ(p[3].Value.Text, "It's\r\ntwo lines and more");
    EXPECT_EQ(p[4].Name, "Font.Style");
    EXPECT_THAT(p[4].Value.Elements, testing::ElementsAre("fsBold", "fsItalic"));
    EXPECT_EQ(p[5].Value.Kind, fvSet);
    EXPECT_TRUE(p[5].Value.Elements.empty());
    EXPECT_EQ(p[6].Value.Kind, fvIdent);
    EXPECT_EQ(p[6].Value.Text, "Form2.Popup1");

    ASSERT_EQ(p[7].Value.Items.size(), 3u);
    EXPECT_EQ(p[7].Value.Items[1].Text, "bc");
    // The code 200 becomes the single byte C8 and is not turned into UTF-8.
    EXPECT_EQ(p[7].Value.Items[2].Text, "\xC8");
    ASSERT_EQ(p[8].Value.CollectionItems.size(), 2u);
    EXPECT_EQ(p[8].Value.CollectionItems[0].Properties[0].Name, "Width");
    EXPECT_TRUE(p[8].Value.CollectionItems[1].Properties.empty());
    EXPECT_EQ(p[9].Value.Kind, fvCollection);
    EXPECT_EQ(p[10].Name, "Data");
    // Spaces, line breaks and the case of the digits do not matter between the braces. The length
    // is given because the last byte is zero and would be lost from a plain C string.
    EXPECT_EQ(p[10].Value.Text, AnsiString("\x0A\x0B\xFF\x00", 4));
    EXPECT_EQ(p[10].Position.Line, 21);
    EXPECT_EQ(p[10].Position.Column, 3);

    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Kind, okInherited);
    ASSERT_EQ(root.Children[0].Children.size(), 1u);
    // With only one word after "object", that word is the class and the name stays empty.
    EXPECT_EQ(root.Children[0].Children[0].Name, "");
    EXPECT_EQ(root.Children[0].Children[0].ClassName, "TTimer");
}

TEST(FormSyntax, PrintedTreeParsesBackToTheSameText)
{
    TFormObject root = ParseForm(sample);
    AnsiString printed = PrintForm(root);
    // The printed text is not the sample itself, since joined strings and split data are laid out
    // anew. Printing must therefore settle after one pass: parsing its result and printing again
    // changes nothing.
    EXPECT_EQ(PrintForm(ParseForm(printed)), printed);
    EXPECT_THAT(printed, testing::HasSubstr("  Caption = 'It''s'#13#10'two lines and more'\n"));
    EXPECT_THAT(printed, testing::HasSubstr("  Data = {\n    0A0BFF00}\n"));
    EXPECT_THAT(printed, testing::HasSubstr("  Empty = <>\n"));
    EXPECT_THAT(printed, testing::HasSubstr("  Items.Strings = (\n    'a'\n    'bc'\n    '\xC8')\n"));
}

TEST(FormSyntax, LongStringsAndBinaryDataAreWrapped)
{
    TFormObject root;
    root.Name = "F";
    root.ClassName = "TF";
    TFormProperty hint;
    hint.Name = "Hint";
    hint.Value.Kind = fvString;
    // 63 ASCII bytes then a two-byte character that must not be cut in half.
    hint.Value.Text = AnsiString(63, 'x') + "\xC3\xA4" + "tail";
    TFormProperty data;
    data.Name = "Data";
    data.Value.Kind = fvBinary;
    data.Value.Text = AnsiString(33, '\x01');
    root.Properties = {hint, data};

    AnsiString printed = PrintForm(root);
    // A piece holds at most 64 bytes. The two-byte character would end at byte 65, so the break
    // comes after 63 and the character moves whole to the next piece.
    EXPECT_THAT(
        printed, testing::HasSubstr("  Hint =\n    '" + AnsiString(63, 'x') + "' +\n    '\xC3\xA4tail'\n"));
    AnsiString fullLine;
    for (int i = 0; i < 32; ++i)
        fullLine += "01";
    // Each line of data holds 32 bytes, or 64 digits, so the 33rd byte stands alone on the second
    // line.
    EXPECT_THAT(printed, testing::HasSubstr("  Data = {\n    " + fullLine + "\n    01}\n"));
    TFormObject back = ParseForm(printed);
    EXPECT_EQ(back.Properties[0].Value.Text, hint.Value.Text);
    EXPECT_EQ(back.Properties[1].Value.Text, data.Value.Text);
}

TEST(FormSyntax, FloatsAreWrittenWithoutTheLocale)
{
    EXPECT_EQ(FormFloatText(1.5), "1.5");
    // A whole number keeps its ".0", which sets it apart from an integer when the text is parsed
    // again.
    EXPECT_EQ(FormFloatText(2), "2.0");
    EXPECT_EQ(FormFloatText(-1.5e10), "-1.5E10");
    EXPECT_EQ(FormFloatText(1.25e-7), "1.25E-7");
}

TEST(FormSyntax, DamagedTextRaisesReadErrorWithLineAndColumn)
{
    // Strings and binary data left open are reported where they begin, as in column 10 for the
    // brace of "  Data = { 0A0B". A missing "end" or ')' is reported where the text stops.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"object A: TA\n  Caption = 'abc\nend\n", "Line 2, column 13: Unterminated string"},
        {"object A: TA\n  Left = 1\n", "Line 3, column 1: 'end' expected but end of file found"},
        {"object A: TA\n  Data = { 0A0 }\nend\n", "Line 2, column 10: Odd number of hexadecimal digits"},
        {"object A: TA\n  Data = { 0G }\nend\n", "Line 2, column 13: Invalid hexadecimal digit 'G'"},
        {"object A: TA\n  Data = { 0A0B\n", "Line 2, column 10: Unterminated binary data"},
        {"object A: TA\n  Left = 99999999999999999999\nend\n",
            "Line 2, column 10: Integer 99999999999999999999 is out of range"},
        {"object A: TA\n  Left 5\nend\n", "Line 2, column 8: '=' expected but number found"},
        {"object A: TA\n  Set = [a,]\nend\n", "Line 2, column 12: Set element expected"},
        {"object A: TA\n  L = ( 'a'\nend\n", "Line 4, column 1: ')' expected but end of file found"},
        {"object A: TA\n  C = < Width = 1 >\nend\n", "Line 2, column 9: 'item' or '>' expected"},
        {"object A: TA\n  S = 'a' + 5\nend\n", "Line 2, column 13: String expected but number found"},
        {"object A: TA\n  S = #\nend\n", "Line 2, column 7: Invalid character code"},
        {"object A: TA\n  S = 1.5.3\nend\n", "Line 2, column 7: Invalid number"},
        {"object A: TA\nend\nobject B: TB\nend\n", "Line 3, column 1: Text after the end of the form"},
        {"", "Line 1, column 1: 'object' expected but end of file found"},
        {"object A: TA\n  X = ?\nend\n", "Line 2, column 7: Invalid character '?'"},
    };
    for (const Case& test : cases) {
        try {
            ParseForm(test.text);
            ADD_FAILURE() << "no error for: " << test.text;
        } catch (const EReadError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(test.message)) << test.text;
        }
    }
}

TEST(FormSyntax, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    // Objects and lists nest through separate kinds of syntax, so each is tried with 100000
    // levels.
    AnsiString deep;
    for (int i = 0; i < 100000; ++i)
        deep += "object A: TA\n";
    EXPECT_THROW(ParseForm(deep), EReadError);
    AnsiString lists = "object A: TA\n  L = " + AnsiString(100000, '(');
    EXPECT_THROW(ParseForm(lists), EReadError);
}
