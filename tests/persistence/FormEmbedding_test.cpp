/*
 * Checks how the text of a form file is searched for TGlotter objects and how their LanguagesData
 * block is read, replaced or inserted. TFormEmbedding parses the text and lists the glotters.
 * Splice then takes one of these entries with raw bytes and answers the whole text with the block
 * written as hexadecimal. ReadEmbeddedData and WriteEmbeddedData carry the same bytes into and out
 * of a live TGlotter, so several tests compare a full round trip byte for byte. Faults are told
 * apart by exception type: EDamagedLanguagesData for a component's block, EReadError for the rest
 * of the text.
 */
#include <gtest/gtest.h>

#include "persistence/FormEmbedding.h"
#include "platform/classes/FormWriter.h"
#include "platform/vcl/StdCtrls.h"
#include "support/GlotterFixture.h"

namespace {

// Takes numbers instead of a string literal, so that a zero byte stays in the result and does not
// end it.
AnsiString Bytes(std::initializer_list<int> Values)
{
    AnsiString bytes;
    for (int value : Values)
        bytes += static_cast<char>(value);
    return bytes;
}

// A TGlotter of no form, holding only what a block gives it.
class TLoneGlotter {
public:
    // FParent is declared before FGlotter and so exists when its address is passed as owner. The
    // raw pointer has no delete here, because the owning form frees its components.
    TLoneGlotter()
        : FGlotter(new TGlotter(&FParent))
    {
        FGlotter->SetParent(&FParent);
    }
    TGlotter* operator->() const { return FGlotter; }
    TGlotter& operator*() const { return *FGlotter; }

private:
    TForm FParent {nullptr};
    TGlotter* FGlotter;
};

class FormEmbedding : public TGlotterFixture {
protected:
    // The form written by the form writer, with a button and the texts of two languages.
    AnsiString WrittenForm()
    {
        auto* button = new TButton(FForm);
        button->SetName("Button1");
        button->SetParent(FForm);
        button->SetCaption("OK");
        G->AddLanguage("Deutsch", nullptr);
        AddText(1, "Button1", "Caption", "Gut");
        // The 90 characters make the block too long for one line of hexadecimal, which the first
        // test depends on.
        AddText(1, "Glotter1", "#Long", AnsiString(90, 'x'));
        G->SetDataDate(45658);
        return WriteComponentToText(FForm);
    }
};

} // namespace

TEST_F(FormEmbedding, AMissingBlockGoesWhereTheFormWriterPutsIt)
{
    const AnsiString written = WrittenForm();
    // Start and end enclose the whole lines of the block, from its indentation to the line end
    // after the brace. Should the block be absent, find gives npos and the sum wraps round to 1,
    // but the assertion below stops the test before either value is used.
    size_t start = written.find("    LanguagesData = {");
    size_t end = written.find("}\n", start) + 2;
    ASSERT_NE(start, AnsiString::npos) << written;
    ASSERT_NE(written.find("\n      ", start), AnsiString::npos) << "the block spans lines";
    const AnsiString without = written.substr(0, start) + written.substr(end);

    TFormEmbedding form(without);
    const TEmbeddedGlotter* glotter = form.FindGlotter("");
    ASSERT_NE(glotter, nullptr);
    EXPECT_FALSE(glotter->HasData);
    EXPECT_EQ(glotter->SectionName, G->FormSectionName()); // as the kit names the section
    // The inserted block must have the indentation, line breaks and place that the form writer
    // gave it, or the texts differ.
    EXPECT_EQ(form.Splice(*glotter, WriteEmbeddedData(*G)), written);
}

TEST_F(FormEmbedding, ReplacingTheBlockKeepsEveryOtherByte)
{
    // Line ends of Windows, a hand-made layout and a brace inside a string.
    const AnsiString head = "object F: TForm\r\n  Caption = '{x}'\r\n  object G: TGlotter\r\n"
                            "    Tag = 1\r\n     LanguagesData = ";
    const AnsiString tail = "\r\n  object B: TButton   end\r\n  end\r\nend\r\n";
    TFormEmbedding form(head + "{ 0102\r\n 03 }" + tail);
    const TEmbeddedGlotter* glotter = form.FindGlotter("G");
    ASSERT_NE(glotter, nullptr);
    // Blanks and the line break between the hexadecimal digits do not count as data.
    EXPECT_EQ(glotter->Data, Bytes({1, 2, 3}));
    AnsiString line;
    // A line holds 32 bytes, so of the 33 bytes the last one gets a line of its own. The data
    // lines stand two columns deeper than the property: 5 blanks before LanguagesData give 7
    // before the digits.
    for (int i = 0; i < 32; ++i)
        line += "5A";
    EXPECT_EQ(
        form.Splice(*glotter, AnsiString(33, 'Z')), head + "{\r\n       " + line + "\r\n       5A}" + tail);
}

TEST_F(FormEmbedding, InsertionFollowsTheLayoutAroundIt)
{
    // The cases fix where a new block goes: after the last property and before the first child
    // object or the end. It takes the indentation of the properties, tabs included. Without a
    // property it stands two blanks deeper than its object, here 2 + 2 = 4. Where the end shares
    // the object's line, the block breaks that line and the end moves to a new one with the
    // object's indentation.
    struct TCase {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"object F: TForm\n  object G: TGlotter\n    Tag = 1\n  end\nend\n",
            "object F: TForm\n  object G: TGlotter\n    Tag = 1\n    LanguagesData = {\n      01}\n  "
            "end\nend\n"},
        {"object F: TForm\n  object G: TGlotter\n  end\nend\n",
            "object F: TForm\n  object G: TGlotter\n    LanguagesData = {\n      01}\n  end\nend\n"},
        {"object F: TForm\n\tobject G: TGlotter\n\t\tItems.Strings = (\n\t\t\t'a')\n\t\tobject C: "
         "TButton\n\t\tend\n\tend\nend\n",
            "object F: TForm\n\tobject G: TGlotter\n\t\tItems.Strings = (\n\t\t\t'a')\n\t\tLanguagesData = "
            "{\n\t\t  01}\n"
            "\t\tobject C: TButton\n\t\tend\n\tend\nend\n"},
        {"object F: TForm\n  object G: TGlotter Tag = 1 end\nend\n",
            "object F: TForm\n  object G: TGlotter Tag = 1 \n    LanguagesData = {\n      01}\n  end\nend\n"},
    };
    for (const TCase& c : cases) {
        TFormEmbedding form(c.Text);
        ASSERT_EQ(form.Glotters().size(), 1u) << c.Text;
        EXPECT_EQ(form.Splice(form.Glotters()[0], Bytes({1})), c.Expected) << c.Text;
    }
}

TEST_F(FormEmbedding, FindsEveryTGlotterAndWhatItNames)
{
    TFormEmbedding form("object Main: TMainForm\n  object Panel1: TPanel\n    object First: TGlotter\n"
                        "      LanguageFile = '%EXEPATH%App.LAN'\n    end\n  end\n"
                        "  object Second: TGlotter\n  end\n  object Third: TButton\n  end\nend\n");
    ASSERT_EQ(form.Glotters().size(), 2u);
    EXPECT_EQ(form.FormClassName(), "TMainForm");
    // An empty name answers the first TGlotter in the text, even one nested in a panel. Other
    // names must match in case, and a component of another class is not found.
    EXPECT_EQ(form.FindGlotter("")->Name, "First");
    EXPECT_EQ(form.FindGlotter("")->LanguageFile, "%EXEPATH%App.LAN");
    EXPECT_EQ(form.FindGlotter("Second")->SectionName, "TMainFormSecond");
    EXPECT_EQ(form.FindGlotter("Third"), nullptr);
    EXPECT_EQ(form.FindGlotter("second"), nullptr);
}

TEST_F(FormEmbedding, DamagedBlocksAreNamedAfterTheirComponent)
{
    const AnsiString head = "object F: TForm\n  object B: TImage\n    Picture.Data = {00}\n  end\n"
                            "  object G: TGlotter\n";
    struct TCase {
        const char* Glotter;
        const char* Why;
    } cases[] = {
        {"    LanguagesData = {\n      01 0G}\n",
            "Line 7, column 11: Invalid hexadecimal digit 'G' in binary data"},
        {"    LanguagesData = {010}\n", "Odd number of hexadecimal digits"},
        {"    LanguagesData = {01}\n    LanguagesData = {01}\n", "the block stands twice"},
        {"    LanguagesData = 'text'\n", "it holds no binary data"},
    };
    for (const TCase& c : cases) {
        try {
            TFormEmbedding form(head + c.Glotter + "  end\nend\n");
            ADD_FAILURE() << c.Glotter;
        } catch (const EDamagedLanguagesData& e) {
            EXPECT_EQ(e.ComponentName(), "G");
            EXPECT_NE(e.Message().find(c.Why), AnsiString::npos) << e.Message();
        }
    }
}

TEST_F(FormEmbedding, OtherFaultsStayTheReadersOwn)
{
    // A bad block of another class, a text that ends inside the braces and a property without a
    // value are not reported as a damaged LanguagesData.
    const char* texts[] = {
        "object F: TForm\n  object B: TImage\n    Picture.Data = {0X}\n  end\nend\n",
        "object F: TForm\n  object G: TGlotter\n    LanguagesData = {01\n",
        "object F: TForm\n  object G: TGlotter\n    Tag = \n  end\nend\n",
    };
    for (const char* text : texts) {
        try {
            TFormEmbedding form(text);
            ADD_FAILURE() << text;
        } catch (const EDamagedLanguagesData& e) {
            ADD_FAILURE() << text << e.Message();
        } catch (const EReadError& e) {
            // With position 0, rfind can match only at the very start, so this checks for a
            // prefix.
            EXPECT_EQ(e.Message().rfind("Line ", 0), 0u) << e.Message();
        }
    }
}

TEST_F(FormEmbedding, ReadingABlockRefusesWhatARewriteWouldLose)
{
    G->AddLanguage("Deutsch", nullptr);
    AddText(1, "Button1", "Caption", "Gut");
    const AnsiString sound = WriteEmbeddedData(*G);
    struct TCase {
        AnsiString Data;
        const char* Why;
    } cases[] = {
        {sound.substr(0, sound.size() - 3), "a record runs beyond the end of the data"},
        {sound.substr(0, 4) + Bytes({0xFF, 0xFF, 0xFF, 0, 0}), "a record runs beyond the end of the data"},
        {sound + "zz", "2 bytes follow the end of the texts"},
        {"", "the block is empty"},
    };
    for (const TCase& c : cases) {
        TEmbeddedGlotter embedded;
        embedded.Name = "Glotter1";
        embedded.HasData = true;
        embedded.Data = c.Data;
        // A new store for each case keeps what a broken read left behind out of the next one.
        TLoneGlotter store;
        try {
            ReadEmbeddedData(*store, embedded);
            ADD_FAILURE() << c.Why;
        } catch (const EDamagedLanguagesData& e) {
            EXPECT_EQ(e.Message(), AnsiString("LanguagesData of Glotter1: ") + c.Why);
        }
    }
    // The uncut data must still be accepted, and writing the store again must give the same bytes.
    // Otherwise the refusals above would prove little.
    TEmbeddedGlotter embedded;
    embedded.HasData = true;
    embedded.Data = sound;
    TLoneGlotter store;
    ReadEmbeddedData(*store, embedded);
    EXPECT_EQ(store->FindLanguage("Deutsch", true), 1);
    EXPECT_EQ(WriteEmbeddedData(*store), sound);
}

TEST_F(FormEmbedding, TextOrderPutsKnownTextsBackInTheirPlaces)
{
    G->AddLanguage("Deutsch", nullptr);
    AddText(1, "A", "Caption", "a");
    AddText(1, "B", "Caption", "b");
    const AnsiString before = WriteEmbeddedData(*G);
    // Has to be taken before the list changes, as Restore goes by the order seen here.
    TTextOrder order(*G);
    // What Import does with a text that the store already holds: delete, append.
    PLangText first = List().Items(2);
    // Delete only takes the pointer out of the list, and the same record is added again at the
    // end. C is unknown to the saved order and therefore stays behind the known texts.
    List().Delete(2);
    List().Add(first);
    AddText(1, "C", "Caption", "c");
    order.Restore(*G);
    std::vector<AnsiString> keys;
    for (PLangText p : List())
        if (p->Kind == rkProperty) keys.push_back(TextKey(*p));
    EXPECT_EQ(keys, (std::vector<AnsiString> {"1ACaption-1", "1BCaption-1", "1CCaption-1"}));
}

TEST(FormFileSniff, TellsFormFilesFromLanguageFiles)
{
    // Leading white space and the case of the keyword do not matter, but the keyword must be a
    // whole word with something after it. The language file banner starts with its length byte,
    // 30, and is refused.
    EXPECT_TRUE(LooksLikeFormFile("object Form1: TForm1\n"));
    EXPECT_TRUE(LooksLikeFormFile("\r\n  INHERITED Form1: TForm1\r\n"));
    EXPECT_TRUE(LooksLikeFormFile("inline Frame1: TFrame1 "));
    EXPECT_FALSE(LooksLikeFormFile("\x1ETGlotter v 1.00 Languages file"));
    EXPECT_FALSE(LooksLikeFormFile("objects"));
    EXPECT_FALSE(LooksLikeFormFile("object"));
    EXPECT_EQ(FormClassNameOf("TNotRegisteredForm"), "TNotRegisteredForm");
}
