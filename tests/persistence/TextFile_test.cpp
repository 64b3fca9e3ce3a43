/*
 * Round trips between the texts of a form and a text file in which each section is a form prefix,
 * a stop and a language, and each key is a component, a stop and a property. Tests either fill a
 * fresh form and export it, or write a file by hand and import it, then look at the bytes or at
 * the entries in the list. A temporary directory per test holds the file, so no test sees
 * another's. The later tests cover sources that are no ordinary file, and a running form that
 * follows changes in its file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FileFixture.h"
#include "support/FifoFeeder.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

class TextFile : public testing::Test {
protected:
    TempDir Dir;
    AnsiString Path = Dir.File("LANG.TXT");

    // The directory passed here, with its closing slash, is what %EXEPATH% stands for, so
    // "%EXEPATH%LANG.TXT" and Path name the same file. Every call makes a separate form, which
    // lets a test import into one that has none of the exported texts.
    TTestForm Form() const { return MakeForm<TMainForm>(Dir.Path().string() + "/"); }

    // Counts duplicates, which a lookup of a single entry would hide. Only the language entries
    // themselves are passed over; an entry marked rkInvalid still counts, and the reimport test
    // for a missing component relies on that.
    static int Count(const TGlotter* Glotter, int LanguageID, const AnsiString& ComponentName,
        const AnsiString& PropName, int ObjectNr = -1)
    {
        int count = 0;
        for (PLangText entry : *Glotter->Languages()) {
            count += entry->Kind != rkLanguage && entry->LanguageID == LanguageID
                && entry->ComponentName == ComponentName && entry->PropName == PropName
                && entry->ObjectNr == ObjectNr;
        }
        return count;
    }
    static AnsiString TextOf(const TGlotter* Glotter, const AnsiString& Language,
        const AnsiString& ComponentName, const AnsiString& PropName, int ObjectNr = -1)
    {
        PLangText entry
            = FindText(Glotter, Glotter->FindLanguage(Language, true), ComponentName, PropName, ObjectNr);
        return entry == nullptr ? "<none>" : entry->Text;
    }
};

} // namespace

// An object number of -1 leaves the key bare, while item 3 of a list adds "%3" to it. English has
// a text too, but the filter keeps its section out.
TEST_F(TextFile, ExportWritesTheFilteredLanguagesOneKeyPerText)
{
    auto form = Form();
    form.AddUnboundText("English", "Button1", "Caption", "OK");
    form.AddUnboundText("Swedish", "Button1", "Caption", "Ja");
    form.AddUnboundText("Swedish", "ListBox1", "Items", "Tre", 3);
    TStringList filter;
    filter.Add("Swedish");
    EXPECT_TRUE(form.Glotter->Export(Path, "TMainFormGlotter1", &filter));
    EXPECT_EQ(
        ReadWholeFile(Path), "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\nListBox1.Items%3=Tre\r\n");
}

// A profile reader trims blanks around a value and strips one pair of enclosing quotes. Values
// that would suffer from this get an extra pair when written: " padded " and texts that begin and
// end with a quote. Label4 has quotes only inside and at its end, so it goes out as it is.
TEST_F(TextFile, ExportAndImportRoundTrip)
{
    auto form = Form();
    form.AddUnboundText("English", "Button1", "Caption", "OK");
    form.AddUnboundText("Swedish", "Button1", "Caption", "Ja");
    form.AddUnboundText("Swedish", "ListBox1", "Items", "Tre", 3);
    form.AddUnboundText("Swedish", "Glotter1", "#Greeting", "Hej &Name&");
    form.AddUnboundText("Swedish", "Button1", "Hint", " padded ");
    form.AddUnboundText("Swedish", "Label1", "Caption", "\"quoted\"");
    form.AddUnboundText("Swedish", "Label2", "Caption", "'single' and 'more'");
    form.AddUnboundText("Swedish", "Label3", "Caption", "");
    form.AddUnboundText("Swedish", "Label4", "Caption", "It's \"plain\"");
    ASSERT_TRUE(form.Glotter->Export("%EXEPATH%LANG.TXT", "TMainFormGlotter1", nullptr));
    AnsiString text = ReadWholeFile(Path);
    EXPECT_NE(text.find("[TMainFormGlotter1.English]\r\nButton1.Caption=OK\r\n"), AnsiString::npos);
    EXPECT_NE(text.find("\r\nButton1.Hint=\" padded \"\r\n"), AnsiString::npos);
    EXPECT_NE(text.find("\r\nLabel2.Caption=\"'single' and 'more'\"\r\n"), AnsiString::npos);
    EXPECT_NE(text.find("\r\nLabel4.Caption=It's \"plain\"\r\n"), AnsiString::npos);

    // This form starts without any of the texts, so whatever is found in it below came from the
    // file.
    auto copy = Form();
    ASSERT_TRUE(copy.Glotter->Import(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(LanguageList(copy.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    const std::tuple<AnsiString, AnsiString, int, AnsiString> cases[] = {
        {"Button1", "Caption", -1, "Ja"},
        {"ListBox1", "Items", 3, "Tre"},
        {"Glotter1", "#Greeting", -1, "Hej &Name&"},
        {"Button1", "Hint", -1, " padded "},
        {"Label1", "Caption", -1, "\"quoted\""},
        {"Label2", "Caption", -1, "'single' and 'more'"},
        {"Label3", "Caption", -1, ""},
        {"Label4", "Caption", -1, "It's \"plain\""},
    };
    for (const auto& [component, property, objectNr, value] : cases)
        EXPECT_EQ(TextOf(copy.Glotter, "Swedish", component, property, objectNr), value) << component;
}

// A value takes one line, so a line break inside it would start a false key. The export then
// answers false, yet Button1, added after the refused text, is still written.
TEST_F(TextFile, ATextWithALineBreakIsRefusedAndTheRestWritten)
{
    auto form = Form();
    form.AddUnboundText("Swedish", "Label1", "Caption", "Rad ett\r\nRad tv\xC3\xA5");
    form.AddUnboundText("Swedish", "Button1", "Caption", "Ja");
    EXPECT_FALSE(form.Glotter->Export(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(ReadWholeFile(Path), "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
}

// The language entry is put into the list by hand with ID 41, past the usual way of adding
// languages. The export raises instead of answering false, and the file must not exist afterwards,
// although English has a text that could have been written first.
TEST_F(TextFile, ALanguageWithoutASlotEndsTheExportBeforeAnythingIsWritten)
{
    auto form = Form();
    form.AddUnboundText("English", "Button1", "Caption", "OK");
    PLangText language = nullptr;
    form.Glotter->MakeNew(language);
    language->Kind = rkLanguage;
    language->LanguageID = 41;
    language->Text = "Klingon";
    form.Glotter->Languages()->Add(language);
    EXPECT_THROW(form.Glotter->Export(Path, "TMainFormGlotter1", nullptr), EStringListError);
    EXPECT_FALSE(std::filesystem::exists(Path));
}

// Swedish exists before the import and keeps ID 1, so Deutsch gets 2 although its section comes
// first in the file. The second import must replace what the first one added, hence the counts of
// one. A key without a stop names no property and is passed over.
TEST_F(TextFile, ImportCreatesUnknownLanguagesAndReplacesEqualEntries)
{
    WriteWholeFile(Path,
        "[TMainFormGlotter1.Deutsch]\r\nButton1.Caption=Jawohl\r\nNoStop=ignored\r\n"
        "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
    auto form = Form();
    form.AddUnboundText("Swedish", "Button1", "Caption", "old");
    ASSERT_TRUE(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr));
    ASSERT_TRUE(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr));

    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1", "Deutsch=2"}));
    EXPECT_EQ(form.Glotter->Languages()->Items(form.Glotter->FindLanguage("Deutsch", false))->Icon, nullptr);
    EXPECT_EQ(TextOf(form.Glotter, "Deutsch", "Button1", "Caption"), "Jawohl");
    EXPECT_EQ(Count(form.Glotter, 1, "Button1", "Caption"), 1);
    EXPECT_EQ(Count(form.Glotter, 2, "Button1", "Caption"), 1);
    EXPECT_EQ(TextOf(form.Glotter, "Swedish", "Button1", "Caption"), "Ja");
    for (PLangText entry : *form.Glotter->Languages())
        EXPECT_NE(entry->ComponentName, "NoStop");
}

// An entry for a component that the form lacks is kept with its text but marked rkInvalid. Each
// further import has to find that entry again despite its kind; otherwise three rounds would leave
// three entries for Label1.
TEST_F(TextFile, ReimportingTheTextOfAComponentTheFormLacksLeavesOneEntry)
{
    WriteWholeFile(Path, "[TMainFormGlotter1.Swedish]\r\nLabel1.Caption=Hej\r\nButton1.Caption=Ja\r\n");
    auto form = Form();
    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr));
    int swedish = form.Glotter->FindLanguage("Swedish", true);
    EXPECT_EQ(Count(form.Glotter, swedish, "Label1", "Caption"), 1);
    EXPECT_EQ(Count(form.Glotter, swedish, "Button1", "Caption"), 1);
    PLangText label = nullptr;
    for (PLangText entry : *form.Glotter->Languages())
        if (entry->ComponentName == "Label1") label = entry;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Kind, rkInvalid) << "the form has no Label1";
    EXPECT_EQ(label->Text, "Hej");
}

// A language that is filtered out is not even created: Deutsch takes ID 1, the first one free
// after English.
TEST_F(TextFile, ImportTakesOnlyTheFilteredLanguages)
{
    WriteWholeFile(Path,
        "[TMainFormGlotter1.Deutsch]\r\nButton1.Caption=Jawohl\r\n"
        "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
    auto form = Form();
    TStringList filter;
    filter.Add("Deutsch");
    ASSERT_TRUE(form.Glotter->Import(Path, "TMainFormGlotter1", &filter));
    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Deutsch=1"}));
}

// Only the first stop separates form from language, so "Swiss.German" stays whole. Two sections
// side by side on one line both count, but a section after other text, after a blank or inside a
// value does not. The last line has no line end and is still read; without a stop it shows up only
// in the list of all sections.
TEST_F(TextFile, ReadSectionsListsTheLanguagesOfOneFormOrEverySection)
{
    WriteWholeFile(Path,
        "[TMainFormGlotter1.Swedish]\nA.B=1\n[OtherForm.Swedish]\r\n[TMainFormGlotter1.Swiss.German]\r\n"
        "A.C=[TMainFormGlotter1.InAValue]\n[TMainFormGlotter1.One][TMainFormGlotter1.Two]\n"
        "[OtherForm.Kept]and[TMainFormGlotter1.Hidden]\n"
        " [TMainFormGlotter1.Indented]\n[NoStop]");
    auto form = Form();
    TStringList languages;
    ASSERT_TRUE(form.Glotter->ReadSections(Path, &languages, "TMainFormGlotter1"));
    EXPECT_EQ(languages.CommaText(), "Swedish,Swiss.German,One,Two")
        << "a section line of another form stays in the line buffer";
    TStringList sections;
    ASSERT_TRUE(form.Glotter->ReadSections(Path, &sections, ""));
    EXPECT_EQ(sections.CommaText(),
        "TMainFormGlotter1.Swedish,OtherForm.Swedish,TMainFormGlotter1.Swiss.German,TMainFormGlotter1.One,"
        "TMainFormGlotter1.Two,OtherForm.Kept,NoStop");
}

TEST_F(TextFile, AMissingFileIsReportedAndChangesNothing)
{
    TBoxRecorder boxes;
    auto form = Form();
    form.AddUnboundText("Swedish", "Button1", "Caption", "Ja");
    EXPECT_FALSE(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(boxes.Texts(), std::vector<AnsiString> {"TGlotter File error (" + Path + "): File not found"});
    EXPECT_EQ(TextOf(form.Glotter, "Swedish", "Button1", "Caption"), "Ja");
    // Three entries are the two languages, English and Swedish, and the one text.
    EXPECT_EQ(form.Glotter->Languages()->Count(), 3);
}

// Keys are taken in file order, so Button1 is stored before "%x" raises, and Label1 after it is
// never reached. The loop at the end looks for null entries, which an import broken off halfway
// must not leave in the list.
TEST_F(TextFile, AnObjectNumberThatIsNoNumberEndsTheImport)
{
    WriteWholeFile(Path,
        "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\nListBox1.Items%x=Tre\r\nLabel1.Caption="
        "Sen\r\n");
    auto form = Form();
    EXPECT_THROW(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr), EConvertError);
    EXPECT_EQ(TextOf(form.Glotter, "Swedish", "Button1", "Caption"), "Ja");
    EXPECT_EQ(TextOf(form.Glotter, "Swedish", "Label1", "Caption"), "<none>");
    for (PLangText entry : *form.Glotter->Languages())
        EXPECT_NE(entry, nullptr) << "no gap is left behind";
}

TEST_F(TextFile, ARunningFormReimportsItsTextFileOnlyWhenItChanged)
{
    WriteWholeFile(Path,
        "[TMainFormGlotter1.English]\r\nButton1.Caption=OK\r\n"
        "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
    auto form = Form();
    form.Glotter->SetLanguageFile(Path);
    ASSERT_EQ(form.Glotter->LanguageFile(), Path);
    ASSERT_TRUE(form.Glotter->Translate("Swedish", false));
    EXPECT_EQ(form.Button->Caption(), "Ja");
    ASSERT_TRUE(form.Glotter->Translate("English", false));
    EXPECT_EQ(form.Button->Caption(), "OK") << "the design language still holds the designed text";

    // Swedish is on screen while the file changes, so the import runs when the button shows "Ja".
    // That shown text must not be taken for the designed one, which the return to English would
    // reveal.
    ASSERT_TRUE(form.Glotter->Translate("Swedish", false));
    WriteWholeFile(Path,
        "[TMainFormGlotter1.English]\r\nButton1.Caption=OK\r\n"
        "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Javisst\r\n");
    ASSERT_TRUE(form.Glotter->Translate("English", false));
    EXPECT_EQ(form.Button->Caption(), "OK") << "reimported while Swedish was shown";
    ASSERT_TRUE(form.Glotter->Translate("Swedish", false));
    EXPECT_EQ(form.Button->Caption(), "Javisst");
}

// If the three bytes of the mark counted as text, the first line would not begin with a bracket
// and its section would be lost. The export afterwards adds its new key inside the existing
// section rather than starting a second one in front of the mark.
TEST_F(TextFile, AByteOrderMarkIsNoPartOfTheFirstSectionLine)
{
    WriteWholeFile(Path, "\xEF\xBB\xBF[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
    auto form = Form();
    TStringList languages;
    ASSERT_TRUE(form.Glotter->ReadSections(Path, &languages, "TMainFormGlotter1"));
    EXPECT_EQ(languages.CommaText(), "Swedish");
    ASSERT_TRUE(form.Glotter->Import(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(TextOf(form.Glotter, "Swedish", "Button1", "Caption"), "Ja");

    form.AddUnboundText("Swedish", "Label1", "Caption", "Tack");
    TStringList swedish;
    swedish.Add("Swedish");
    ASSERT_TRUE(form.Glotter->Export(Path, "TMainFormGlotter1", &swedish));
    EXPECT_EQ(ReadWholeFile(Path),
        "\xEF\xBB\xBF[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\nLabel1.Caption=Tack\r\n")
        << "the mark stays where it was and nothing goes before it";
}

// Such a device never reports an end, so only a limit on the size can stop the reading. Both calls
// answer false and show one box each, which gives two equal texts.
TEST_F(TextFile, AnEndlessDeviceIsReadUpToTheLimitOfAProfile)
{
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    TBoxRecorder boxes;
    auto form = Form();
    TStringList sections;
    EXPECT_FALSE(form.Glotter->ReadSections("/dev/zero", &sections, ""));
    EXPECT_FALSE(form.Glotter->Import("/dev/zero", "TMainFormGlotter1", nullptr));
    EXPECT_EQ(
        boxes.Texts(), std::vector<AnsiString>(2, "TGlotter File error (/dev/zero): Not enough memory"));
    EXPECT_EQ(sections.Count(), 0);
}

// A pipe has no size to ask for beforehand and cannot be rewound, so it must be read until its
// writer closes it. The last section ends without a line break and still has to be listed.
TEST_F(TextFile, APipeIsReadToItsEnd)
{
    TFifoFeeder pipe(
        Dir.File("texts.fifo"), "[TMainFormGlotter1.Swedish]\r\nA.B=1\r\n[TMainFormGlotter1.Deutsch]");
    auto form = Form();
    TStringList languages;
    EXPECT_TRUE(form.Glotter->ReadSections(pipe.Path(), &languages, "TMainFormGlotter1"));
    EXPECT_EQ(languages.CommaText(), "Swedish,Deutsch");
}
