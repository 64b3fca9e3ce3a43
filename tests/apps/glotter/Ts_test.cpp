// glotter ts export|import: Qt Linguist's TS files, checked by Qt's own lrelease.
#include <gtest/gtest.h>

#include "InterchangeFixture.h"

namespace {

// An absolute path, so PATH plays no part: where Qt 6 keeps lrelease elsewhere, the export test
// below fails at its compile step.
const char* const Lrelease = "/usr/lib/qt6/bin/lrelease";

class GlotterTs : public InterchangeTest { };

// Both languages cover the same nine source texts. Deutsch translates them all; Svenska translates
// only the caption, so lrelease must count 1 finished and 8 ignored, which add up to nine again.
TEST_F(GlotterTs, ExportedFileIsWhatLinguistReadsAndLreleaseCompiles)
{
    ImportHardTexts();
    Write("Klingon.txt", "[TNoteFormGlotter1.Svenska]\nTNoteForm.Caption=Anteckningar\n");
    ASSERT_EQ(Run({"embed", "Note.dfm", "Klingon.txt"}).Status, 0);
    struct TCase {
        const char* Language;
        const char* Said;
    };
    for (TCase language : {TCase {"Deutsch", "Generated 9 translation(s) (9 finished and 0 unfinished)\n"},
             TCase {"Svenska",
                 "Generated 1 translation(s) (1 finished and 0 unfinished)\n"
                 "    Ignored 8 untranslated source text(s)\n"}}) {
        std::string file = std::string(language.Language) + ".ts";
        ASSERT_EQ(Run({"ts", "export", "Note.dfm", "--language", language.Language, "-o", file}).Status, 0);
        // The exit status alone would not show that lrelease took the messages as finished, so the
        // count it prints is compared too.
        TToolRun compiled = RunIn(Lrelease, {file, "-qm", std::string(language.Language) + ".qm"});
        EXPECT_EQ(compiled.Status, 0) << compiled.Err << Read(file);
        EXPECT_NE(compiled.Out.find(language.Said), std::string::npos) << compiled.Out;
    }
    std::string ts = Read("Svenska.ts");
    EXPECT_TRUE(ts.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                               "<TS version=\"2.1\" language=\"sv\" sourcelanguage=\"en\">\n"
                               "  <context>\n    <name>TNoteFormGlotter1</name>\n"))
        << ts;
    // The blanks around the source text must survive as they are, since an importer matches on the
    // exact text.
    EXPECT_NE(ts.find("<source> lead and trail </source>\n      <comment>TNoteForm.Caption</comment>\n"
                      "      <extracomment>TNoteForm, short string property</extracomment>\n"
                      "      <translation>Anteckningar</translation>"),
        std::string::npos)
        << ts;
    // These eight empty translations are the ones lrelease reported as ignored for Svenska.
    EXPECT_EQ(Occurrences(ts, "<translation type=\"unfinished\" />"), 8) << ts;
    std::string german = Read("Deutsch.ts");
    // The carriage return has to be written as a character reference, because an XML parser turns
    // a literal CR LF into a lone LF and the text would come back changed. Quotes need no escape
    // in element content.
    EXPECT_NE(
        german.find("<translation>Hallo&#13;\n&amp;Name&amp; \"Welt\"</translation>"), std::string::npos)
        << german;
}

TEST_F(GlotterTs, UnfinishedAndObsoleteMessagesAreNotApplied)
{
    // Four messages, of which only the greeting may be applied. Two of the others name
    // ListBox1.Items[2], one obsolete and one plural, so the same label must turn up twice in the
    // skipped list, each time with its own reason.
    Write("de.ts",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
        "<context><name>TNoteFormGlotter1</name>\n"
        "<message><source>one</source><comment>ListBox1.Items[0]</comment>"
        "<translation type=\"unfinished\">Eins</translation></message>\n"
        "<message><source>three</source><comment>ListBox1.Items[2]</comment>"
        "<translation type=\"obsolete\">Drei</translation></message>\n"
        "<message><source>Hello</source><comment>#Greeting</comment>"
        "<translation>Guten Tag<byte value=\"x7\"/></translation></message>\n"
        "<message numerus=\"yes\"><source>three</source><comment>ListBox1.Items[2]</comment>"
        "<translation><numerusform>Drei</numerusform></translation></message>\n"
        "</context></TS>\n");
    TToolRun imported = Run({"ts", "import", "de.ts", "Note.dfm", "--language", "Deutsch", "--json"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Json()["applied"], 1);
    EXPECT_EQ(imported.Json()["skipped"], TJson::parse(R"([
        {"label": "TNoteFormGlotter1|ListBox1.Items[0]", "reason": "unfinished"},
        {"label": "TNoteFormGlotter1|ListBox1.Items[2]", "reason": "obsolete"},
        {"label": "TNoteFormGlotter1|ListBox1.Items[2]", "reason": "a plural message, which no slot holds"}])"));
    // The JSON report only counts, so the stored text is read back through two exports. The byte
    // element x7 is the control character 7: PO spells it \a, while TS needs the byte element
    // again, as XML 1.0 cannot hold that character even as a reference.
    ASSERT_EQ(Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "de.po"}).Status, 0);
    EXPECT_NE(Read("de.po").find("msgstr \"Guten Tag\\a\""), std::string::npos) << Read("de.po");
    ASSERT_EQ(Run({"ts", "export", "Note.dfm", "--language", "Deutsch", "-o", "out.ts"}).Status, 0);
    EXPECT_NE(
        Read("out.ts").find("<translation>Guten Tag<byte value=\"x7\" /></translation>"), std::string::npos)
        << Read("out.ts");
}

} // namespace
