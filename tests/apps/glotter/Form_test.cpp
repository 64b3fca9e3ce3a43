// glotter form: the example forms at run time, after start-up and after each translation.
#include <gtest/gtest.h>

#include "ToolRun.h"

TEST(GlotterForm, StatesOfTheMainForm)
{
    TExamplesDir dir;
    // Each --translate that names a known language adds one state after the start-up state, so two
    // of them give three states.
    TToolRun run
        = dir.Run({"form", "MainForm.dfm", "--translate", "German", "--translate", "Swedish", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    auto form = run.Json();
    EXPECT_EQ(form["form"], "MainForm");
    EXPECT_EQ(form["glotter"], "Glotter1");
    const auto& states = form["states"];
    ASSERT_EQ(states.size(), 3u);

    EXPECT_EQ(states[0]["language"], "English");
    // Null marks the start-up state, where no translation was asked for; the later states hold
    // true or false.
    EXPECT_TRUE(states[0]["translated"].is_null());
    const auto& english = states[0]["values"];
    // CategoryList would sort before TMainForm, so this holds only while the JSON keeps the order
    // in which the tool wrote the values. The form's own properties go under its class name, not
    // its object name.
    EXPECT_EQ(english.begin().key(), "TMainForm.Caption");
    EXPECT_EQ(english["TitleLabel.Font.Name"], "Arial");
    EXPECT_EQ(english["CategoryList.Items[1]"], "Travel");
    EXPECT_EQ(english["StatusBar1.Panels[0]"], "Ready");
    EXPECT_EQ(states[0]["strings"]["Welcome"], "Welcome to Expense notes!");

    EXPECT_EQ(states[1]["language"], "German");
    EXPECT_EQ(states[1]["translated"], true);
    EXPECT_EQ(states[1]["values"]["CategoryList.Items[1]"], "Reisen");
    EXPECT_EQ(states[1]["values"]["Glotter1.CurrencyString"], "€");
    EXPECT_EQ(states[1]["values"]["Glotter1.ShortDateFormat"], "dd.MM.yyyy");
    EXPECT_EQ(states[1]["strings"]["Welcome"], "Willkommen im Ausgabenheft!");

    EXPECT_EQ(states[2]["values"]["TitleLabel.Font.Name"], "DejaVu Sans");
    EXPECT_EQ(states[2]["values"]["Glotter1.ThousandSeparator"], " ");
    // A translation changes values but neither adds nor drops any, so every state can be compared
    // with the first key by key.
    EXPECT_EQ(states[2]["values"].size(), english.size());
}

TEST(GlotterForm, MissingTextFallsBackToTheDesignLanguage)
{
    TExamplesDir dir;
    TToolRun run
        = dir.Run({"form", "OptionsForm.dfm", "--translate", "German", "--translate", "French", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // State 0 is the start-up and state 1 German, so 2 is French. German comes first on purpose: a
    // text that French lacks must go back to the English one, not stay as the German translation
    // left it.
    const TJson french = run.Json()["states"][2];
    EXPECT_EQ(french["values"]["ShowTipsBox.Caption"], "Afficher les &astuces au démarrage");
    EXPECT_EQ(french["values"]["ShowTipsBox.Hint"], "Show a tip each time the program starts");
    EXPECT_EQ(french["strings"]["Saved"], "Your options are saved.");
}

TEST(GlotterForm, PlainTextShowsEveryState)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"form", "AboutForm.dfm", "--translate", "Swedish"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Form AboutForm (TAboutForm), Glotter1, section TAboutFormGlotter1\n"),
        std::string::npos);
    // The heading and the first value are searched for as one string, which ties the caption to
    // its state. Separate searches would also pass if the captions stood under the wrong headings.
    EXPECT_NE(
        run.Out.find("Start-up: English\n  TAboutForm.Caption = About Expense notes\n"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Translate: Swedish, translated\n  TAboutForm.Caption = Om Utgiftsboken\n"),
        std::string::npos)
        << run.Out;
}

// Two cases that look alike but end differently. English is already the current language, so it
// gets a state with translated false and is no error. Dutch is unknown, so it gets no state, and
// it alone makes the status 1 and valid false.
TEST(GlotterForm, UnknownOrCurrentLanguage)
{
    TExamplesDir dir;
    TToolRun run
        = dir.Run({"form", "AboutForm.dfm", "--translate", "English", "--translate", "Dutch", "--json"});
    EXPECT_EQ(run.Status, 1);
    const TJson states = run.Json()["states"];
    // The start-up state and the one for English.
    ASSERT_EQ(states.size(), 2u) << "an unknown language has no state";
    EXPECT_EQ(states[1]["translated"], false);
    EXPECT_EQ(states[1]["language"], "English");
    EXPECT_EQ(Occurrences(run.Err, "AboutForm.dfm has no language Dutch"), 1) << run.Err;
    EXPECT_EQ(run.Json()["valid"], false);
}

TEST(GlotterForm, ExeDirNamesTheFolderOfTheLanguageFile)
{
    TExamplesDir dir;
    std::filesystem::create_directory(dir.File("forms"));
    // Only the form moves. Examples.LAN stays in the folder above, where --exe-dir "." finds it
    // and the default does not.
    std::filesystem::rename(dir.File("MainForm.dfm"), dir.File("forms/MainForm.dfm"));

    TToolRun found
        = dir.Run({"form", "forms/MainForm.dfm", "--exe-dir", ".", "--translate", "German", "--json"});
    ASSERT_EQ(found.Status, 0) << found.Err;
    EXPECT_EQ(found.Json()["states"][1]["values"]["TMainForm.Caption"], "Ausgabenheft");

    // By default %EXEPATH% is the form's folder, which holds no language file.
    TToolRun alone = dir.Run({"form", "forms/MainForm.dfm", "--json"});
    // Without a --translate, a language file that is not there costs only a warning: the status
    // stays 0 and the start-up state has no values.
    EXPECT_EQ(alone.Status, 0) << alone.Err;
    EXPECT_EQ(alone.Json()["states"][0]["values"], TJson::object());
    EXPECT_NE(alone.Err.find("glotter: warning: forms/MainForm.dfm: the language file that Glotter1 names"),
        std::string::npos)
        << alone.Err;
    // Loading the form must not create the language file it failed to find.
    EXPECT_FALSE(std::filesystem::exists(dir.File("forms/Examples.LAN")));
}

TEST(GlotterForm, SaveToWritesTheEmbeddedTextsAsASection)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"form", "AboutForm.dfm", "--save-to", "Examples.LAN"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Both the run and its JSON are temporaries here, so the sections are copied out with auto; a
    // reference into them could dangle.
    auto sections = dir.Run({"info", "Examples.LAN", "--json"}).Json()["sections"];
    // Examples.LAN starts with three sections, counting the language list, and the form's section
    // makes four.
    ASSERT_EQ(sections.size(), 4u);
    // The new section goes in directly after the language list, ahead of the sections that were
    // there before.
    EXPECT_EQ(sections[1]["name"], "TAboutFormGlotter1");
    // The keys are language ids, 0 for English to 3 for French, and each language has four texts.
    EXPECT_EQ(sections[1]["byLanguage"], TJson::parse(R"({"0": 4, "1": 4, "2": 4, "3": 4})"));
    // The main form's section now lies behind the inserted one, so this lookup shows that it can
    // still be reached and read after the move.
    TToolRun lookup = dir.Run({"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "French",
        "--exact", "NoteLabel", "Caption"});
    EXPECT_EQ(lookup.Out, "Un exemple du kit Glotter\n");
}

// Each file fails at a different stage: not found, a string left open, no form at all, a form
// without a TGlotter, and a root object that is a plain button. Each message must appear once in
// the error output and once in the JSON, which is written even though the command fails.
TEST(GlotterForm, BadFormFiles)
{
    TExamplesDir dir;
    WriteWholeFile(dir.File("Broken.dfm"), "object Broken: TBrokenForm\n  Caption = 'Unfinished\n");
    WriteWholeFile(dir.File("NoGlotter.dfm"), "object Plain: TPlainForm\n  Caption = 'Plain'\nend\n");
    WriteWholeFile(dir.File("Button.dfm"), "object Button1: TButton\nend\n");
    struct TCase {
        std::string File;
        std::string Message;
    };
    const TCase cases[] = {
        {"Missing.dfm", "TGlotter File error (Missing.dfm): File not found"},
        {"Broken.dfm", "Broken.dfm cannot be loaded: Line "},
        {"Examples.LAN", "Examples.LAN cannot be loaded"},
        {"NoGlotter.dfm", "NoGlotter.dfm has no TGlotter"},
        {"Button.dfm", "Button.dfm cannot be loaded"},
    };
    for (const TCase& c : cases) {
        TToolRun run = dir.Run({"form", c.File, "--json"});
        EXPECT_EQ(run.Status, 1) << c.File;
        EXPECT_EQ(Occurrences(run.Err, c.Message), 1) << run.Err;
        EXPECT_EQ(run.Json()["valid"], false) << c.File;
        EXPECT_EQ(Occurrences(run.Json()["error"].get<std::string>(), c.Message), 1) << run.Out;
    }
}

TEST(GlotterForm, ADamagedLanguageFileFailsTheLoadAndStaysAsItIs)
{
    TExamplesDir dir;
    const std::string whole = ReadWholeFile(dir.File("Examples.LAN"));
    // Keeps the offsets 1400 and 3700 below inside the file; indexing past the end of the string
    // would be undefined.
    ASSERT_GT(whole.size(), 4000u);
    std::vector<std::string> damaged;
    for (size_t length : {1800, 2600, 3500, 4400})
        damaged.push_back(whole.substr(0, length));
    // Flipped bits in the main form's section, which begins after the first 1,267 bytes;
    // the second one once made the failed load rewrite the file with part of its texts.
    for (size_t at : {1400, 3700}) {
        damaged.push_back(whole);
        // XOR with 0x80 inverts the top bit, so the byte is sure to differ while the length of the
        // file stays the same.
        damaged.back()[at] = static_cast<char>(damaged.back()[at] ^ 0x80);
    }
    for (const std::string& bytes : damaged) {
        WriteWholeFile(dir.File("Examples.LAN"), bytes);
        TToolRun run = dir.Run({"form", "MainForm.dfm"});
        // Whether the load notices the damage depends on where it lies, so both statuses will do.
        // Any other status means that the tool ended in some unplanned way.
        EXPECT_TRUE(run.Status == 0 || run.Status == 1) << run.Status << " " << run.Err;
        // Compared with the damaged bytes, not with the whole file: a load may neither repair nor
        // shorten what it could not read.
        EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), bytes) << run.Err;
    }
}

TEST(GlotterForm, AnUnknownLanguageIsReportedByName)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"form", "MainForm.dfm", "--translate", "German", "--translate", "Klingon"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(
        run.Err.find("MainForm.dfm has no language Klingon (its languages are English, German, Swedish, "
                     "French)"),
        std::string::npos)
        << run.Err;
    // Klingon gets no block of its own, but the German one before it is still printed although the
    // run fails.
    EXPECT_EQ(Occurrences(run.Out, "Translate: "), 1) << run.Out;
    EXPECT_NE(run.Out.find("Translate: German, translated\n"), std::string::npos) << run.Out;
}

TEST(GlotterForm, AMissingLanguageFileIsTheCauseReported)
{
    TExamplesDir dir;
    std::filesystem::create_directory(dir.File("Empty"));
    TToolRun run = dir.Run({"form", "MainForm.dfm", "--exe-dir", "Empty", "--translate", "German"});
    EXPECT_EQ(run.Status, 1);
    // The message gives the path after expansion. lexically_normal works on the text alone, so it
    // also suits a file that does not exist.
    std::string expanded = std::filesystem::path(dir.File("Empty/Examples.LAN")).lexically_normal().string();
    EXPECT_NE(run.Err.find("the language file that Glotter1 names, " + expanded), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("does not exist"), std::string::npos) << run.Err;
    // Without the file German is unknown as well, but that is only a consequence, and reporting it
    // would hide the real cause.
    EXPECT_EQ(run.Err.find("has no language German"), std::string::npos) << run.Err;
}

// The kit's own dialogs are form classes of the tool that read their embedded form
// file when made; the file given is read in its place, and only once.
TEST(GlotterForm, AFormFileOfTheKitsOwnDialogsIsShownAsGiven)
{
    TempDir dir;
    std::string text = ReadWholeFile(std::string(GLOTTER_DIALOGS) + "/CopyFromForm.dfm");
    const std::string caption = "Caption = 'Copy from dialog'";
    // Has to stop the test here, since replace throws when given npos as its position.
    ASSERT_NE(text.find(caption), std::string::npos);
    text.replace(text.find(caption), caption.size(), "Caption = 'Copy from here'");
    WriteWholeFile(dir.File("CopyFromForm.dfm"), text);
    // Runs in a bare folder that holds nothing but the edited form, so no language file can supply
    // the texts.
    TToolRun run = RunTool({"form", "CopyFromForm.dfm", "--translate", "German"}, dir.Path().string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The edited caption can come only from the file given; the dialog's embedded copy would show
    // "Copy from dialog".
    EXPECT_NE(
        run.Out.find("Start-up: English\n  TCopyFromForm.Caption = Copy from here\n"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Translate: German, translated\n  TCopyFromForm.Caption = Kopieren aus\n"),
        std::string::npos)
        << run.Out;
}
