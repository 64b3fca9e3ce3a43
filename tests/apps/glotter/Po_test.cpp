// glotter po export|import|template, and what the three translators' formats
// share: exact round trips, skipped and refused texts, locale tags.
#include <gtest/gtest.h>

#include <filesystem>

#include "InterchangeFixture.h"
#include "apps/glotter/Interchange.h"

namespace {

// A fixed path, so the tests that call it need gettext installed there.
const char* const Msgfmt = "/usr/bin/msgfmt";

// Adds msgfmt to the shared fixture as an independent judge. Round trips alone would also succeed
// with files that nobody but this tool can read.
class GlotterPo : public InterchangeTest {
protected:
    void ExpectMsgfmtTakes(const std::string& Name) const
    {
        // --check-format makes msgfmt compare the directives of msgid and msgstr in entries that
        // carry a format flag. The compiled catalogue is thrown away, since only the status
        // counts.
        TToolRun checked = RunIn(Msgfmt, {"--check-format", "-o", "/dev/null", Name});
        EXPECT_EQ(checked.Status, 0) << Name << ": " << checked.Err << Read(Name);
    }
};

// Export then import of every language of the examples, in each format, changes
// nothing: the language file and the form file stay byte for byte.
TEST_F(GlotterPo, RoundTripOfTheExamplesIsExactInEveryFormat)
{
    struct TCase {
        const char* Format;
        const char* Extension;
    };
    // All three formats go through the same steps with both kinds of source, a language file and a
    // form.
    for (TCase format : {TCase {"po", ".po"}, TCase {"ts", ".ts"}, TCase {"xliff", ".xlf"}}) {
        for (const char* source : {"Examples.LAN", "AboutForm.dfm"}) {
            SCOPED_TRACE(std::string(format.Format) + " " + source);
            std::string before = Read(source);
            // The directory is named after format and source, such as "poExamples.LAN", so that
            // the exports of the six combinations do not mix.
            std::filesystem::path dir
                = std::filesystem::path(FDir.Path()) / (std::string(format.Format) + source);
            std::filesystem::create_directory(dir);
            TToolRun exported = Run({format.Format, "export", source, "--dir", dir.string(), "--json"});
            ASSERT_EQ(exported.Status, 0) << exported.Err;
            const TJson files = exported.Json()["files"];
            // Guards the loop below: with no file exported it would check nothing and still
            // succeed.
            ASSERT_GE(files.size(), 2u) << exported.Out;
            for (const auto& file : files) {
                std::string name = file["file"];
                std::string language = file["language"];
                // The slash makes this a test of the whole file name: it must be the language's
                // name and the extension, with nothing before it.
                EXPECT_TRUE(name.ends_with("/" + language + format.Extension)) << name;
                if (std::string(format.Format) == "po") ExpectMsgfmtTakes(name);
                TToolRun imported
                    = Run({format.Format, "import", name, source, "--language", language, "--json"});
                ASSERT_EQ(imported.Status, 0) << imported.Err;
                EXPECT_EQ(imported.Json()["applied"], 0);
                // Every exported message has to come back either as skipped or as unchanged. If 10
                // were exported and 3 skipped, 7 must be unchanged; a smaller sum would mean that
                // a message was lost on the way.
                EXPECT_EQ(imported.Json()["skipped"].size() + imported.Json()["unchanged"].get<size_t>(),
                    file["messages"].get<size_t>());
            }
            // Compared once after the imports of all languages, so a change made by any one of
            // them shows here.
            EXPECT_EQ(Read(source), before);
        }
    }
}

TEST_F(GlotterPo, MessagesCarryContextLabelCommentAndFormatFlag)
{
    TToolRun exported = Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "de.po"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Out, "Exported 9 slots of Deutsch (de) to de.po\n");
    std::string po = Read("de.po");
    // The pieces run over several lines on purpose: they pin down the order of comment, flag,
    // context and texts within an entry. ListBox1.Items[1] has an empty design text and a
    // translation all the same, so its msgid is empty while the msgctxt keeps it apart from the
    // header.
    for (const char* expected : {"\"Language: de\\n\"", "\"Content-Type: text/plain; charset=UTF-8\\n\"",
             "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"",
             "#. user string\nmsgctxt \"TNoteFormGlotter1|#Greeting\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n",
             "#. TNoteForm, short string property\nmsgctxt \"TNoteFormGlotter1|TNoteForm.Caption\"\n"
             "msgid \" lead and trail \"\nmsgstr \"Notizen\"\n",
             "msgctxt \"TNoteFormGlotter1|ListBox1.Items[1]\"\nmsgid \"\"\nmsgstr \"zwei\"\n",
             "#. TLabel, sub-property\nmsgctxt \"TNoteFormGlotter1|Label1.Font.Name\"\n",
             "#. TLabel, short string property\n#, c-format\nmsgctxt \"TNoteFormGlotter1|Label1.Caption\"\n"
             "msgid \"Size: %d\"\n",
             "#. TButton, string property\nmsgctxt \"TNoteFormGlotter1|SaveButton.Hint\"\n"})
        EXPECT_NE(po.find(expected), std::string::npos) << expected << "\n" << po;
    // Of the nine slots only Label1.Caption gets the flag.
    EXPECT_EQ(Occurrences(po, "c-format"), 1) << po;
    ExpectMsgfmtTakes("de.po");

    TToolRun toStandardOutput = Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "-"});
    ASSERT_EQ(toStandardOutput.Status, 0) << toStandardOutput.Err;
    // With "-" the catalogue alone goes to standard output. The summary line, which the first
    // export printed there, would break the comparison.
    EXPECT_EQ(toStandardOutput.Out, po);
}

// A translation whose directives differ from the source's carries no flag at all
// (not no-c-format), so that msgfmt --check-format still takes the file.
TEST_F(GlotterPo, FormatFlagOnlyWhereGettextAgrees)
{
    // The entry with the empty msgid is the PO header, which tells the charset of the file. The
    // entry after it translates a text with %d by one without any directive.
    Write("de.po",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"TNoteFormGlotter1|Label1.Caption\"\nmsgid \"Size: %d\"\nmsgstr \"Größe\"\n");
    ASSERT_EQ(Run({"po", "import", "de.po", "Note.dfm", "--language", "Deutsch"}).Status, 0);
    ASSERT_EQ(Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "out.po"}).Status, 0);
    std::string po = Read("out.po");
    EXPECT_NE(po.find("msgid \"Size: %d\"\nmsgstr \"Größe\""), std::string::npos) << po;
    // Also rules out "no-c-format", which contains the searched text.
    EXPECT_EQ(po.find("c-format"), std::string::npos) << po;
    ExpectMsgfmtTakes("out.po");
}

// The hard texts go in through PO and come out unchanged through every format,
// into a form that had other texts (one way) and into the same form (the other).
TEST_F(GlotterPo, HardTextsSurviveEveryFormatBothWays)
{
    std::string plain = Read("Note.dfm");
    ImportHardTexts();
    std::string hard = Read("Note.dfm");
    // If the import had changed nothing, the comparisons in the loop would hold without proving
    // anything.
    ASSERT_NE(hard, plain);
    TToolRun reference = Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "hard-out.po"});
    ASSERT_EQ(reference.Status, 0) << reference.Err;
    ExpectMsgfmtTakes("hard-out.po");
    // Each pass starts with the hard texts in Note.dfm and must end with them, since the next
    // format is exported from that state.
    for (const char* format : {"po", "ts", "xliff"}) {
        SCOPED_TRACE(format);
        std::string file = std::string("hard.") + format;
        ASSERT_EQ(Run({format, "export", "Note.dfm", "--language", "Deutsch", "-o", file}).Status, 0);
        // Back into the form that holds them: nothing changes.
        TToolRun same = Run({format, "import", file, "Note.dfm", "--language", "Deutsch", "--json"});
        ASSERT_EQ(same.Status, 0) << same.Err;
        EXPECT_EQ(same.Json()["applied"], 0) << same.Out;
        EXPECT_EQ(Read("Note.dfm"), hard);
        // Into the form with the plain texts: it gets the hard ones, exactly.
        Write("Note.dfm", plain);
        // The file was exported while the form held the hard texts, so they now have to come from
        // the file alone.
        TToolRun other = Run({format, "import", file, "Note.dfm", "--language", "Deutsch", "--json"});
        ASSERT_EQ(other.Status, 0) << other.Err;
        // Six slots differ between the two states of the form. The others hold the same text in
        // both and are not counted as applied.
        EXPECT_EQ(other.Json()["applied"], 6) << other.Out;
        EXPECT_EQ(Read("Note.dfm"), hard);
    }
}

TEST_F(GlotterPo, SkippedEntriesAreListedWithTheirReasonAndTheRestApplied)
{
    // Five entries, one for each outcome: marked fuzzy, a msgid that no longer equals the design
    // text, an empty msgstr, a slot that the form does not have, and one that is applied.
    Write("de.po",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "#, fuzzy\nmsgctxt \"TNoteFormGlotter1|TNoteForm.Caption\"\nmsgid \" lead and trail \"\n"
        "msgstr \"Unsicher\"\n\n"
        "msgctxt \"TNoteFormGlotter1|SaveButton.Caption\"\nmsgid \"&Save\"\nmsgstr \"&Sichern\"\n\n"
        "msgctxt \"TNoteFormGlotter1|SaveButton.Hint\"\nmsgid \"Save &Name& now\"\nmsgstr \"\"\n\n"
        "msgctxt \"TNoteFormGlotter1|Gone1.Caption\"\nmsgid \"Gone\"\nmsgstr \"Weg\"\n\n"
        "msgctxt \"TNoteFormGlotter1|ListBox1.Items[0]\"\nmsgid \"one\"\nmsgstr \"Eins\"\n");
    TToolRun imported = Run({"po", "import", "de.po", "Note.dfm", "--language", "Deutsch", "--json"});
    // Skipped entries do not make the import fail, unlike the refused ones in the next test, which
    // give status 1.
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    TJson report = imported.Json();
    EXPECT_EQ(report["applied"], 1);
    // The skipped entries are expected in the order of the file, since arrays are compared element
    // by element.
    TJson expected = TJson::parse(R"([
        {"label": "TNoteFormGlotter1|TNoteForm.Caption", "reason": "fuzzy"},
        {"label": "TNoteFormGlotter1|SaveButton.Caption", "reason": "the design text changed since the export"},
        {"label": "TNoteFormGlotter1|SaveButton.Hint", "reason": "not translated"},
        {"label": "TNoteFormGlotter1|Gone1.Caption", "reason": "no such slot in Note.dfm"}])");
    EXPECT_EQ(report["skipped"], expected);

    TToolRun text = Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "after.po"});
    ASSERT_EQ(text.Status, 0);
    // The export shows what the form holds now: the new "Eins", and for the skipped slots their
    // former translations, which a fuzzy or outdated entry must not replace.
    std::string after = Read("after.po");
    EXPECT_NE(after.find("msgid \"one\"\nmsgstr \"Eins\""), std::string::npos) << after;
    EXPECT_NE(after.find("msgstr \"Notizen\""), std::string::npos) << after;
    EXPECT_NE(after.find("msgstr \"Speichern\""), std::string::npos) << after;

    TToolRun plain = Run({"po", "import", "de.po", "Note.dfm", "--language", "Deutsch"});
    EXPECT_NE(plain.Out.find("Skipped TNoteFormGlotter1|TNoteForm.Caption: fuzzy\n"), std::string::npos)
        << plain.Out;
}

TEST_F(GlotterPo, TextTheStoreCannotHoldIsRefusedAndTheRestApplied)
{
    // One byte more than the 255 that a short string property can hold.
    std::string longText(256, 'x');
    // The doubled backslash puts the PO escape \n into the file, so the text that is read has a
    // line break. A list item refuses it, while the user string #Greeting accepts it.
    Write("de.po",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"TNoteFormGlotter1|ListBox1.Items[0]\"\nmsgid \"one\"\nmsgstr \"ei\\nns\"\n\n"
        "msgctxt \"TNoteFormGlotter1|TNoteForm.Caption\"\nmsgid \" lead and trail \"\nmsgstr \""
            + longText
            + "\"\n\n"
              "msgctxt \"TNoteFormGlotter1|#Greeting\"\nmsgid \"Hello\"\nmsgstr \"Hallo\\nWelt\"\n");
    TToolRun imported = Run({"po", "import", "de.po", "Note.dfm", "--language", "Deutsch", "--json"});
    // A refused text gives status 1 even though the rest has been applied, so a failed import does
    // not mean an unchanged form here.
    EXPECT_EQ(imported.Status, 1);
    TJson report = imported.Json();
    EXPECT_EQ(report["applied"], 1);
    TJson expected = TJson::parse(R"([
        {"label": "TNoteFormGlotter1|ListBox1.Items[0]", "reason": "a list line or item holds no line break"},
        {"label": "TNoteFormGlotter1|TNoteForm.Caption",
         "reason": "a short string property holds at most 255 bytes, this text has 256"}])");
    EXPECT_EQ(report["refused"], expected);
    EXPECT_NE(imported.Err.find("glotter: refused TNoteFormGlotter1|ListBox1.Items[0]: a list line"),
        std::string::npos)
        << imported.Err;
    ASSERT_EQ(Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "after.po"}).Status, 0);
    std::string after = Read("after.po");
    // A text of several lines is written as an empty string followed by one string for each line.
    EXPECT_NE(after.find("msgstr \"\"\n\"Hallo\\n\"\n\"Welt\""), std::string::npos) << after;
    // The refused text has left the former translation in place.
    EXPECT_NE(after.find("msgstr \"eins\""), std::string::npos) << after;
}

TEST_F(GlotterPo, MalformedFilesApplyNothingAndSayWhere)
{
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Expected;
    };
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    // A valid entry that would change the form. Since it stands before the fault in three of the
    // cases, an import that applied entries while still reading would be caught by the comparison
    // with before.
    const std::string good
        = "msgctxt \"TNoteFormGlotter1|ListBox1.Items[0]\"\nmsgid \"one\"\nmsgstr \"Eins\"\n\n";
    const TCase cases[] = {
        {"unterminated string",
            header + good + "msgctxt \"TNoteFormGlotter1|#Greeting\"\nmsgid \"Hello\nmsgstr \"x\"\n",
            "bad.po:10: end-of-line within string"},
        {"msgstr[1] without msgid_plural", header + good + "msgid \"Hello\"\nmsgstr[1] \"x\"\n", "bad.po:9:"},
        {"invalid charset",
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KLINGON-8\\n\"\n\n" + good, "KLINGON-8"},
        {"bytes that are no UTF-8",
            header + good + "msgctxt \"TNoteFormGlotter1|#Greeting\"\nmsgid \"Hello\"\nmsgstr \"\xff\"\n",
            "bad.po:10:9: invalid multibyte sequence"},
    };
    std::string before = Read("Note.dfm");
    for (const TCase& bad : cases) {
        SCOPED_TRACE(bad.Name);
        Write("bad.po", bad.Text);
        TToolRun imported = Run({"po", "import", "bad.po", "Note.dfm", "--language", "Deutsch"});
        EXPECT_EQ(imported.Status, 1);
        EXPECT_NE(imported.Err.find(bad.Expected), std::string::npos) << imported.Err;
        // No report may appear, as nothing was applied.
        EXPECT_EQ(imported.Out, "");
        EXPECT_EQ(Read("Note.dfm"), before);
    }
}

// A file far beyond any translation is refused by its size, before it is read.
TEST_F(GlotterPo, HugeFileIsRefusedBeforeItIsRead)
{
    for (const char* format : {"po", "ts", "xliff"}) {
        std::string name = std::string("huge.") + format;
        Write(name, "");
        // Lengthens the empty file to 100 MiB, 104857600 bytes, without the test writing them
        // itself. That is above the limit of 64 MiB that the message names.
        std::filesystem::resize_file(FDir.File(name), 100u << 20);
        TToolRun imported = Run({format, "import", name, "Note.dfm", "--language", "Deutsch"});
        EXPECT_EQ(imported.Status, 1) << format;
        EXPECT_NE(imported.Err.find(name + " is too large: 104857600 bytes, at most 64 MiB are read"),
            std::string::npos)
            << imported.Err;
    }
}

TEST_F(GlotterPo, TemplateHoldsTheDesignTextsOnly)
{
    TToolRun made = Run({"po", "template", "Note.dfm", "-o", "note.pot"});
    ASSERT_EQ(made.Status, 0) << made.Err;
    EXPECT_EQ(made.Out, "Exported 9 slots (template) to note.pot\n");
    std::string pot = Read("note.pot");
    // Nine slots and the header: the header's msgstr also begins with an empty string, its fields
    // following on lines of their own.
    EXPECT_EQ(Occurrences(pot, "msgstr \"\"\n"), 10) << pot;
    EXPECT_EQ(pot.find("Hallo"), std::string::npos);
    // A template belongs to no language, so there is no plural rule that it could state.
    EXPECT_EQ(pot.find("Plural-Forms"), std::string::npos);
    ExpectMsgfmtTakes("note.pot");
}

TEST_F(GlotterPo, LocaleTagsComeFromTheUserThenTheDefaults)
{
    // The option maps a language name to a tag and wins over the default, which is de for Deutsch.
    ASSERT_EQ(
        Run({"po", "export", "Note.dfm", "--language", "Deutsch", "--locale", "Deutsch=de-CH", "-o", "ch.po"})
            .Status,
        0);
    EXPECT_NE(Read("ch.po").find("\"Language: de-CH\\n\""), std::string::npos);

    // A tag without a known plural rule is no error. The export succeeds, writes the English rule
    // and says so on standard error.
    TToolRun unknownTag = Run(
        {"po", "export", "Note.dfm", "--language", "Deutsch", "--locale", "Deutsch=gsw", "-o", "gsw.po"});
    ASSERT_EQ(unknownTag.Status, 0) << unknownTag.Err;
    EXPECT_EQ(
        unknownTag.Err, "glotter: no plural rule is known for gsw: Plural-Forms holds the English rule\n");
    EXPECT_NE(Read("gsw.po").find("\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\""), std::string::npos);

    // Embedding adds a language under a name for which no default tag exists. Unlike the unknown
    // plural rule this stops the export, since the file's Language field would have no value.
    Write("Klingon.txt", "[TNoteFormGlotter1.Klingon]\nTNoteForm.Caption=Qapla\n");
    ASSERT_EQ(Run({"embed", "Note.dfm", "Klingon.txt"}).Status, 0);
    TToolRun unknownName = Run({"po", "export", "Note.dfm", "--language", "Klingon", "-o", "tlh.po"});
    EXPECT_EQ(unknownName.Status, 1);
    EXPECT_EQ(unknownName.Err,
        "glotter: no locale tag is known for the language Klingon: give --locale Klingon=TAG\n");
    // The failure must come before the output is created, so that no empty or partial file is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(FDir.File("tlh.po")));
}

TEST_F(GlotterPo, ImportOfANewLanguageAddsIt)
{
    // Svenska is not yet among the form's languages; a single entry is enough to add it, and the
    // other slots stay untranslated.
    Write("sv.po",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"TNoteFormGlotter1|ListBox1.Items[2]\"\nmsgid \"three\"\nmsgstr \"tre\"\n");
    TToolRun imported = Run({"po", "import", "sv.po", "Note.dfm", "--language", "Svenska"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    TToolRun exported = Run({"po", "export", "Note.dfm", "--language", "Svenska", "-o", "out.po", "--json"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Json()["files"][0]["translated"], 1);
    EXPECT_NE(Read("out.po").find("msgid \"three\"\nmsgstr \"tre\""), std::string::npos);
    // The import writes translations only, so the language that holds the design texts is refused
    // as a target.
    EXPECT_EQ(Run({"po", "import", "sv.po", "Note.dfm", "--language", "English"}).Err,
        "glotter: English is the design language\n");
    std::string before = Read("Note.dfm");
    // Writing the export over its own source would destroy the form, so the command must refuse
    // before it opens the output; the comparison below confirms that the file is untouched.
    EXPECT_EQ(Run({"po", "export", "Note.dfm", "--language", "Svenska", "-o", "Note.dfm"}).Err,
        "glotter: Note.dfm is the source itself\n");
    EXPECT_EQ(Read("Note.dfm"), before);
}

} // namespace

namespace {

TEST(InterchangeFormatDirectives, AreTheKitsFormatDirectives)
{
    struct TCase {
        const char* Text;
        bool Directive;
    };
    // The accepted texts cover an index before a colon, flags with width and precision, and stars
    // in their place. "100% sure" must not count, though C's printf would read "% s" as a
    // directive with a space flag. "50%" ends after the sign, "%%" is an escaped percent sign, and
    // "%.q" has a letter that names no conversion.
    for (TCase c : {TCase {"Version %s", true}, TCase {"%0:s of %1:d", true}, TCase {"%-10.2f", true},
             TCase {"%*.*x", true}, TCase {"100% sure", false}, TCase {"50%", false}, TCase {"%%", false},
             TCase {"%.q", false}, TCase {"", false}}) {
        // A new message for each text with nothing but DesignText set, so the answer can depend on
        // that field alone.
        TSlotMessage message;
        message.DesignText = c.Text;
        EXPECT_EQ(message.HasFormatDirectives(), c.Directive) << c.Text;
    }
}

} // namespace
