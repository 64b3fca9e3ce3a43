// --json: one document for scripts from every command that has it, also when the
// command fails.
#include <gtest/gtest.h>

#include "ToolRun.h"

TEST(GlotterJson, AFailureIsADocumentThatSaysWhatIsWrong)
{
    TExamplesDir dir;
    // The first 600 bytes hold the whole language list but end inside the options section, which
    // is why the message names that section.
    WriteWholeFile(dir.File("Bad.LAN"), ReadWholeFile(dir.File("Examples.LAN")).substr(0, 600));
    struct TCase {
        std::vector<std::string> Args;
        // 1 when the command itself fails, 2 when its arguments are wrong.
        int Status;
        std::string Error;
    };
    const TCase cases[] = {
        {{"info", "Bad.LAN"}, 1, "Bad.LAN is damaged (section TOptionsFormGlotter1 is cut off)"},
        {{"check", "Nowhere.LAN"}, 1, "TGlotter File error (Nowhere.LAN): File not found"},
        {{"check", "Examples.LAN", "--fail-missing"}, 1, "2 translations are missing"},
        {{"form", "Nowhere.dfm"}, 1, "TGlotter File error (Nowhere.dfm): File not found"},
        {{"sections", "Nowhere.txt"}, 1, "TGlotter File error (Nowhere.txt): File not found"},
        {{"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "Dutch", "--sound", "x"}, 1,
            "Examples.LAN has no language Dutch"},
        {{"info", "Examples.LAN", "--colour"}, 2, "The following argument was not expected: --colour"},
    };
    for (const TCase& c : cases) {
        // A copy, because the case is const and --json still has to be added.
        std::vector<std::string> args = c.Args;
        args.push_back("--json");
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, c.Status) << c.Error;
        TJson document = run.Json();
        EXPECT_EQ(document["valid"], false) << c.Error;
        // Matches the whole text, which comes without the "glotter: " that starts the line in the
        // error output.
        EXPECT_EQ(document["error"], c.Error) << run.Out;
    }
}

TEST(GlotterJson, SoundexSectionsAndLookup)
{
    TExamplesDir dir;
    TToolRun soundex = dir.Run({"soundex", "Tymczak", "&OK", "--json"});
    ASSERT_EQ(soundex.Status, 0) << soundex.Err;
    // American Soundex gives T522 for Tymczak, so a standard routine cannot simply take the place
    // of the tool's own. In "&OK" the accelerator mark is skipped, K gives 2 and zeros fill the
    // code up to O200.
    EXPECT_EQ(soundex.Json(), TJson::parse(R"({"valid": true, "codes": [
        {"text": "Tymczak", "code": "T520"}, {"text": "&OK", "code": "O200"}]})"));

    TToolRun sections = dir.Run({"sections", "Examples.txt", "--form", "TAboutFormGlotter1", "--json"});
    ASSERT_EQ(sections.Status, 0) << sections.Err;
    EXPECT_EQ(sections.Json(), TJson::parse(R"({"valid": true, "file": "Examples.txt",
        "form": "TAboutFormGlotter1", "sections": ["English", "German", "Swedish", "French"]})"));

    TToolRun sound = dir.Run({"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "German",
        "--sound", "Abrechen", "--json"});
    ASSERT_EQ(sound.Status, 0) << sound.Err;
    // The misspelt word still finds the text because a doubled b counts once, so both words have
    // the code A162.
    EXPECT_EQ(sound.Json()["texts"], TJson::parse(R"(["Abbrechen"])"));
    EXPECT_EQ(sound.Json()["sound"], "Abrechen");

    TToolRun exact = dir.Run({"lookup", "Examples.LAN", "TOptionsFormGlotter1", "--language", "Swedish",
        "--exact", "CloseButton", "Caption", "--json"});
    ASSERT_EQ(exact.Status, 0) << exact.Err;
    EXPECT_EQ(exact.Json()["valid"], true);
    // The arguments are repeated in the answer under the name of the option used, exact here and
    // sound above, so a script can tell which kind of lookup it reads.
    EXPECT_EQ(exact.Json()["exact"], TJson::parse(R"({"component": "CloseButton", "property": "Caption"})"));
    EXPECT_EQ(exact.Json()["texts"], TJson::parse(R"(["&Stäng"])"));
}

TEST(GlotterJson, CheckGivesTheTranslatedSlotsOfEachSection)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"check", "Examples.LAN", "--json"});
    // The file lacks two French texts, but that changes the status only with --fail-missing.
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TJson document = run.Json();
    EXPECT_EQ(document["valid"], true);
    // One entry per form; the language list, which info counts as a third section, has no slots to
    // translate.
    ASSERT_EQ(document["sections"].size(), 2u);
    EXPECT_EQ(document["sections"][0]["slots"], 5);
    EXPECT_EQ(document["sections"][1]["slots"], 18);
}
