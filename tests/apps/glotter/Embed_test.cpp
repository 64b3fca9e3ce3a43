// extract and embed: the texts a form keeps in LanguagesData, to a text file and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolRun.h"

namespace {

// A form that has never held LanguagesData; its TGlotter sits inside a panel.
const char* const PanelNoteForm = "object NoteForm: TNoteForm\n"
                                  "  Caption = 'Notes'\n"
                                  "  object Panel1: TPanel\n"
                                  "    object SaveButton: TButton\n"
                                  "      Caption = '&Save'\n"
                                  "      Hint = 'Save the notes'\n"
                                  "    end\n"
                                  "    object Glotter1: TGlotter\n"
                                  "      Left = 8\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n";

// Three languages with four texts each: the caption of the form under its class name, two
// properties of a button, and a string whose key is marked with #. Français is not plain ASCII, so
// section names have to survive the round trip as well as texts.
const char* const NoteTexts = "[TNoteFormGlotter1.Deutsch]\n"
                              "TNoteForm.Caption=Notizen\n"
                              "SaveButton.Caption=&Speichern\n"
                              "SaveButton.Hint=Die Notizen speichern\n"
                              "Glotter1.#Saved=Gespeichert.\n"
                              "[TNoteFormGlotter1.Svenska]\n"
                              "TNoteForm.Caption=Anteckningar\n"
                              "SaveButton.Caption=&Spara\n"
                              "SaveButton.Hint=Spara anteckningarna\n"
                              "Glotter1.#Saved=Sparat.\n"
                              "[TNoteFormGlotter1.Français]\n"
                              "TNoteForm.Caption=Notes\n"
                              "SaveButton.Caption=&Enregistrer\n"
                              "SaveButton.Hint=Enregistrer les notes\n"
                              "Glotter1.#Saved=Enregistré.\n";

// Gives the tests one examples directory and lets them use bare file names: a file stored with
// Write is the one the tool finds under the same name in Run, and Read returns what the tool left
// there.
class GlotterEmbed : public testing::Test {
protected:
    std::string Read(const std::string& Name) const { return ReadWholeFile(FDir.File(Name)); }
    void Write(const std::string& Name, const std::string& Bytes) const
    {
        WriteWholeFile(FDir.File(Name), Bytes);
    }
    TToolRun Run(const std::vector<std::string>& Args) const { return FDir.Run(Args); }

    // The text before and after the LanguagesData block of the one TGlotter.
    static std::pair<std::string, std::string> AroundBlock(const std::string& Form)
    {
        // The block ends at the first closing brace after its start, since hexadecimal digits
        // contain none. If the start is missing, the second search begins at npos and finds
        // nothing either.
        size_t start = Form.find("LanguagesData = {");
        size_t end = Form.find('}', start);
        // Without a block the whole form counts as the part before it, so comparing two results
        // then compares the complete files.
        if (start == std::string::npos || end == std::string::npos) return {Form, ""};
        return {Form.substr(0, start), Form.substr(end + 1)};
    }

    TExamplesDir FDir;
};

} // namespace

TEST_F(GlotterEmbed, RoundTripOfThreeLanguages)
{
    Write("Note.dfm", PanelNoteForm);
    Write("Note.txt", NoteTexts);
    TToolRun embedded = Run({"embed", "Note.dfm", "Note.txt"});
    ASSERT_EQ(embedded.Status, 0) << embedded.Err;
    // The languages are listed in the order of their sections in Note.txt, not alphabetically.
    EXPECT_EQ(embedded.Out,
        "Embedded TNoteFormGlotter1 (Deutsch, Svenska, Français) into Note.dfm\n"
        "New languages: Deutsch, Svenska, Français\n");
    // The block went in after the component's last property, laid out as the writer does.
    std::string form = Read("Note.dfm");
    // This constructor takes the first n characters, here everything up to the end of Glotter1.
    // The search cannot stop at the end of SaveButton, because another object follows there.
    std::string head(PanelNoteForm, std::string(PanelNoteForm).find("    end\n  end\nend\n"));
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // property is indented by six spaces and its data by eight.
    ASSERT_EQ(form.rfind(head + "      LanguagesData = {\n        ", 0), 0u) << form;
    EXPECT_TRUE(form.ends_with("}\n    end\n  end\nend\n")) << form;
    // The first data line begins right behind the brace: with the brace at position p, the line
    // break has to be at p + 1.
    EXPECT_EQ(form.find("\n        ", form.find('{')) - form.find('{'), 1u);
    // Only data lines are indented by eight spaces or more, so the search visits just these.
    for (size_t line = form.find("\n        "); line != std::string::npos;
         line = form.find("\n        ", line + 1)) {
        // The 9 skips the line break and the eight spaces. With the break at 100, the digits start
        // at 109; an end at 173 gives 173 - 100 - 9 = 64, the longest line allowed, which is 32
        // bytes.
        size_t end = form.find_first_of("\n}", line + 9);
        EXPECT_LE(end - line - 9, 64u);
    }

    TToolRun shown = Run({"form", "Note.dfm", "--translate", "Svenska", "--translate", "Français", "--json"});
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    const TJson states = shown.Json()["states"];
    // The states follow the order of the --translate options, with one state ahead of them at
    // index 0: Svenska is at 1 and Français at 2.
    EXPECT_EQ(states[1]["values"]["SaveButton.Hint"], "Spara anteckningarna");
    EXPECT_EQ(states[2]["values"]["SaveButton.Caption"], "&Enregistrer");
    EXPECT_EQ(states[2]["strings"]["Saved"], "Enregistré.");

    TToolRun extracted = Run({"extract", "Note.dfm", "Back.txt", "--language", "Svenska"});
    ASSERT_EQ(extracted.Status, 0) << extracted.Err;
    EXPECT_EQ(extracted.Out, "Extracted TNoteFormGlotter1 (Svenska) from Note.dfm to Back.txt\n");
    // The extracted file has Windows line ends although Note.txt was written with plain ones, and
    // it holds the section of the chosen language only.
    EXPECT_EQ(Read("Back.txt"),
        "[TNoteFormGlotter1.Svenska]\r\nTNoteForm.Caption=Anteckningar\r\nSaveButton.Caption=&Spara\r\n"
        "SaveButton.Hint=Spara anteckningarna\r\nGlotter1.#Saved=Sparat.\r\n");

    // The texts came back unchanged, so the form file does not change either.
    ASSERT_EQ(Run({"extract", "Note.dfm", "All.txt"}).Status, 0);
    // All.txt differs from Note.txt in its line ends, yet its texts give the same block. The
    // command reports no change and lists no new languages.
    TToolRun again = Run({"embed", "Note.dfm", "All.txt"});
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(
        again.Out, "Embedded TNoteFormGlotter1 (Deutsch, Svenska, Français) into Note.dfm (no change)\n");
    EXPECT_EQ(Read("Note.dfm"), form);
}

TEST_F(GlotterEmbed, OnlyTheBlockOfThatComponentChanges)
{
    const std::string before = Read("AboutForm.dfm");
    // Only one French text is given, while the form already holds others. The check of
    // ProductLabel.Caption below shows that embedding merges into the existing texts and does not
    // replace the language.
    Write(
        "French.txt", "[TAboutFormGlotter1.French]\nNoteLabel.Caption=Un exemple du kit Glotter, corrigé\n");
    TToolRun run = Run({"embed", "AboutForm.dfm", "French.txt", "--glotter", "Glotter1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string after = Read("AboutForm.dfm");
    EXPECT_NE(after, before);
    // Together with the check above, this places the whole change inside the block. If the block
    // were missing from both files, AroundBlock would return the complete, differing texts and
    // this would fail.
    EXPECT_EQ(AroundBlock(after), AroundBlock(before));

    TToolRun shown = Run({"form", "AboutForm.dfm", "--translate", "French", "--json"});
    EXPECT_EQ(shown.Json()["states"][1]["values"]["NoteLabel.Caption"], "Un exemple du kit Glotter, corrigé");
    EXPECT_EQ(shown.Json()["states"][1]["values"]["ProductLabel.Caption"], "Carnet de dépenses 1.0");
}

TEST_F(GlotterEmbed, WindowsLineEndsStay)
{
    std::string form;
    // Turns each line break of the literal into a carriage return and line feed and copies the
    // other characters one by one.
    for (char ch : std::string(PanelNoteForm))
        form += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    Write("Note.dfm", form);
    Write("Note.txt", NoteTexts);
    ASSERT_EQ(Run({"embed", "Note.dfm", "Note.txt", "--language", "Deutsch"}).Status, 0);
    const std::string after = Read("Note.dfm");
    // Each Windows line end also counts as one plain line feed, so the counts agree only if no
    // line feed stands alone.
    EXPECT_EQ(Occurrences(after, "\n"), Occurrences(after, "\r\n"));
    // AroundBlock cuts directly before the word LanguagesData, so the six spaces of its
    // indentation belong to the front part.
    EXPECT_EQ(AroundBlock(after).first, form.substr(0, form.find("    end\r\n  end")) + "      ");
    EXPECT_TRUE(after.ends_with("}\r\n    end\r\n  end\r\nend\r\n"));
    TToolRun info = Run({"info", "Note.dfm", "--json"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    // Only Deutsch was let in from the three sections of Note.txt; the list has one more entry
    // beside it.
    EXPECT_EQ(info.Json()["glotters"][0]["languages"].size(), 2u);
}

TEST_F(GlotterEmbed, Refusals)
{
    Write("Broken.dfm", "object F: TForm\n  Caption = 'x\nend\n");
    Write("Plain.dfm", "object F: TForm\n  object B: TButton\n  end\nend\n");
    // Holds German alone, so that asking for Swedish fails on the text file, while Dansk below
    // fails on the form.
    Write("Texts.txt", "[TAboutFormGlotter1.German]\nNoteLabel.Caption=x\n");
    // Args[1] has to be the form file in each case, because the loop reads it before and after the
    // run.
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"embed", "Broken.dfm", "Texts.txt"},
            "glotter: Broken.dfm is no form file: Line 2, column 13: Unterminated string\n"},
        {{"extract", "Plain.dfm", "Out.txt"}, "glotter: Plain.dfm has no TGlotter\n"},
        {{"embed", "AboutForm.dfm", "Texts.txt", "--glotter", "OKButton"},
            "glotter: AboutForm.dfm has no TGlotter named OKButton\n"},
        {{"embed", "MainForm.dfm", "Texts.txt"},
            "glotter: Glotter1 of MainForm.dfm keeps its texts in the language file %EXEPATH%Examples.LAN: "
            "use "
            "export and import on that file\n"},
        {{"extract", "OptionsForm.dfm", "Out.txt"},
            "glotter: Glotter1 of OptionsForm.dfm keeps its texts in the language file "
            "%EXEPATH%Examples.LAN: use "
            "export and import on that file\n"},
        {{"embed", "AboutForm.dfm", "Texts.txt", "--language", "Swedish"},
            "glotter: Texts.txt has no section TAboutFormGlotter1.Swedish\n"},
        {{"extract", "AboutForm.dfm", "Out.txt", "--language", "Dansk"},
            "glotter: Glotter1 of AboutForm.dfm has no language Dansk\n"},
        {{"embed", "AboutForm.dfm", "AboutForm.dfm"}, "glotter: AboutForm.dfm is the form file itself\n"},
    };
    for (const TCase& c : cases) {
        const std::string form = Read(c.Args[1]);
        TToolRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Message;
        // The whole error output is compared, so an additional line or a second message fails too.
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_EQ(Read(c.Args[1]), form) << c.Message;
    }
    // Several cases name Out.txt as their target; one look after the loop shows that none of them
    // created it.
    EXPECT_FALSE(std::filesystem::exists(FDir.File("Out.txt")));
}

TEST_F(GlotterEmbed, DamagedBlocksAreRefusedAndTheFileStays)
{
    const std::string about = Read("AboutForm.dfm");
    // The last digits of the block together with its closing brace. They have to stand on one line
    // of the file for the search to find them.
    const std::string tail = "6F6EFFFF0000}";
    ASSERT_NE(about.find(tail), std::string::npos);
    // Exchanges the end of the block for Tail, which has to bring its own closing brace; the rest
    // of the form stays as it is.
    auto damaged = [&](const std::string& Tail) {
        return about.substr(0, about.find(tail)) + Tail + about.substr(about.find(tail) + tail.size());
    };
    // The name of the first language, English, made a long string longer than the block.
    const std::string english = "07456E676C697368";
    std::string huge = about;
    // Stops here if the digits are not found, since replace would throw on npos.
    ASSERT_NE(huge.find(english), std::string::npos);
    huge.replace(huge.find(english), english.size(), "FFFFFFFF7F456E676C697368");
    // The valid end has 12 digits, or 6 bytes. With 11 digits the total becomes odd; with 6 digits
    // three bytes are lost and a record runs past the end; with 16 digits there are 8 bytes, so 2
    // are left over. That last form is the only one with KitReadsIt set.
    struct TCase {
        std::string Form;
        std::string Why;
        bool KitReadsIt = false; // the form reader takes it, so the form command shows it
    } cases[] = {
        {damaged("6F6EFFFFX000}"), "Line 63, column 15: Invalid hexadecimal digit 'X' in binary data"},
        {damaged("6F6EFFFF000}"), "Odd number of hexadecimal digits in binary data"},
        {damaged("6F6EFF}"), "a record runs beyond the end of the data"},
        {huge, "a record runs beyond the end of the data"},
        {damaged("6F6EFFFF00000000}"), "2 bytes follow the end of the texts", true},
    };
    // Serves as the source for embed and as the target for extract, so its unchanged content below
    // shows that neither command wrote to it.
    Write("Texts.txt", "[TAboutFormGlotter1.German]\nNoteLabel.Caption=x\n");
    for (const TCase& c : cases) {
        Write("Damaged.dfm", c.Form);
        for (const char* command : {"embed", "extract", "info", "check", "form"}) {
            // The std::string makes this a comparison of characters; two const char pointers would
            // be compared by address.
            if (c.KitReadsIt && command == std::string("form")) continue;
            std::vector<std::string> args {command, "Damaged.dfm"};
            // These two take a text file as well; the other commands get the form file alone.
            if (command == std::string("embed") || command == std::string("extract"))
                args.push_back("Texts.txt");
            TToolRun run = Run(args);
            EXPECT_EQ(run.Status, 1) << command << " " << c.Why;
            EXPECT_NE(run.Err.find("glotter: Damaged.dfm is damaged (LanguagesData of Glotter1: "),
                std::string::npos)
                << command << ": " << run.Err;
            // The reason is searched for separately from the beginning of the message, so all five
            // commands are held to the same start and the same cause.
            EXPECT_NE(run.Err.find(c.Why), std::string::npos) << command << ": " << run.Err;
        }
        // Checked once for each form, after all the commands have run on it.
        EXPECT_EQ(Read("Damaged.dfm"), c.Form);
        EXPECT_EQ(Read("Texts.txt"), "[TAboutFormGlotter1.German]\nNoteLabel.Caption=x\n");
    }
}

TEST_F(GlotterEmbed, InfoAndCheckReadTheEmbeddedTexts)
{
    TToolRun info = Run({"info", "AboutForm.dfm", "--json"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    const TJson document = info.Json();
    EXPECT_EQ(document["form"], "AboutForm");
    EXPECT_EQ(document["class"], "TAboutForm");
    const TJson glotter = document["glotters"][0];
    EXPECT_EQ(glotter["section"], "TAboutFormGlotter1");
    EXPECT_EQ(glotter["dataDate"], 45658);
    EXPECT_EQ(glotter["languages"][3]["name"], "French");
    // Four languages with four texts each: three property slots and one string, as the check of
    // Dansk below counts them.
    EXPECT_EQ(glotter["texts"], 16);
    EXPECT_EQ(glotter["byLanguage"]["2"], 4);

    // A second TGlotter whose texts live in a language file is named with it.
    std::string two = Read("AboutForm.dfm");
    // The last end in the file closes the form itself, so inserting before it makes Glotter2 a
    // direct child of the form.
    two.insert(two.rfind("end\n"), "  object Glotter2: TGlotter\n    LanguageFile = 'App.LAN'\n  end\n");
    Write("Two.dfm", two);
    TToolRun linked = Run({"info", "Two.dfm"});
    EXPECT_EQ(linked.Status, 0) << linked.Err;
    // The expected text runs from the last line of the first component into the report on the
    // second, which fixes their order and shows that nothing is printed between them.
    EXPECT_NE(linked.Out.find(
                  "  Texts: 16 (0: 4, 1: 4, 2: 4, 3: 4)\nTGlotter Glotter2, section TAboutFormGlotter2\n"
                  "  Language file: App.LAN (the texts are there)\n"),
        std::string::npos)
        << linked.Out;

    // One text for a new language leaves the other two slots and the string Version open, hence 1
    // of 3 covered. The complete languages stay complete.
    Write("Dansk.txt", "[TAboutFormGlotter1.Dansk]\nNoteLabel.Caption=Et eksempel\n");
    ASSERT_EQ(Run({"embed", "AboutForm.dfm", "Dansk.txt"}).Status, 0);
    TToolRun check = Run({"check", "AboutForm.dfm", "TAboutFormGlotter1", "--fail-missing"});
    EXPECT_EQ(check.Status, 1);
    EXPECT_NE(
        check.Out.find("  Dansk (4): 1 of 3 covered\n    missing: TAboutForm.Caption, ProductLabel.Caption\n"
                       "    missing strings: Version\n"),
        std::string::npos)
        << check.Out;
    EXPECT_NE(check.Out.find("  French (3): 3 of 3 covered, complete\n"), std::string::npos) << check.Out;
    EXPECT_EQ(Run({"check", "AboutForm.dfm", "TOtherGlotter1"}).Err,
        "glotter: AboutForm.dfm has no form section TOtherGlotter1\n");
    // The help of each command that reads a form file has to mention the embedded texts.
    for (const char* command : {"info", "check", "form"}) {
        TToolRun help = Run({command, "--help"});
        EXPECT_NE(help.Out.find("LanguagesData"), std::string::npos) << command;
    }
}

TEST_F(GlotterEmbed, ADashExtractsToStandardOutput)
{
    Write("Note.dfm", PanelNoteForm);
    Write("Note.txt", NoteTexts);
    ASSERT_EQ(Run({"embed", "Note.dfm", "Note.txt"}).Status, 0);
    TToolRun run = Run({"extract", "Note.dfm", "-", "--language", "Svenska"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The output is exactly what the round trip above found in Back.txt, without the Extracted
    // line that would spoil it as a text file.
    EXPECT_EQ(run.Out,
        "[TNoteFormGlotter1.Svenska]\r\nTNoteForm.Caption=Anteckningar\r\nSaveButton.Caption=&Spara\r\n"
        "SaveButton.Hint=Spara anteckningarna\r\nGlotter1.#Saved=Sparat.\r\n");
    // The dash must not be taken as a file name.
    EXPECT_FALSE(std::filesystem::exists(FDir.File("-")));
}
