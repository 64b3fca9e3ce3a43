// export, import, sections, remove and lookup on the examples.
#include <gtest/gtest.h>

#include "ToolRun.h"

namespace {

// The bytes of a section of a language file after its marker and its end position,
// which moves with the section; found through info.
std::string SectionBytes(const TExamplesDir& Dir, const std::string& File, const std::string& Name)
{
    // Asks the tool itself for the positions, so the helper needs to know nothing of the file's
    // layout but the six bytes it skips.
    TJson info = Dir.Run({"info", File, "--json"}).Json();
    for (const auto& section : info["sections"])
        if (section["name"] == Name) {
            size_t start = section["start"], end = section["end"];
            // With start 100 and end 180 this takes 74 bytes from position 106, up to and
            // including 179.
            return ReadWholeFile(Dir.File(File)).substr(start + 6, end - start - 6);
        }
    // ADD_FAILURE records the failure without stopping, so the caller goes on with an empty text.
    // Two empty texts compare equal, but the test has failed by then.
    ADD_FAILURE() << "no section " << Name << " in " << File;
    return {};
}

// Splits a text into lines without their line ends. A line break at the very end adds no empty
// line, while an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    // Text files are written with the line ends of Windows profiles.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

} // namespace

TEST(GlotterFiles, TranslatorsRoundTrip)
{
    TExamplesDir dir;
    // Taken before the import, to show later that the section of the other form kept its bytes.
    std::string mainSection = SectionBytes(dir, "Examples.LAN", "TMainFormGlotter1");
    TToolRun exported
        = dir.Run({"export", "Examples.LAN", "TOptionsFormGlotter1", "French.txt", "--language", "French"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Err, "");
    std::string text = ReadWholeFile(dir.File("French.txt"));
    // The export has lines only for the texts that exist: the header and the four covered slots.
    // The missing hint and string do not appear as empty entries.
    EXPECT_EQ(Lines(text),
        (std::vector<std::string> {"[TOptionsFormGlotter1.French]", "TOptionsForm.Caption=Options",
            "ShowTipsBox.Caption=Afficher les &astuces au démarrage",
            "RoundBox.Caption=&Arrondir les montants à l'unité", "CancelButton.Caption=Annuler"}));

    // Adds exactly the two texts that check reports as missing. The new lines end in a plain line
    // feed and the exported ones in the Windows pair, so the import has to accept both in one
    // file.
    WriteWholeFile(dir.File("French.txt"),
        text
            + "\r\nShowTipsBox.Hint=Afficher une astuce à chaque démarrage\nGlotter1.#Saved=Options "
              "enregistrées.\n");
    TToolRun imported = dir.Run({"import", "French.txt", "TOptionsFormGlotter1", "Examples.LAN"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    // French is known to the file already, so no line about new languages follows.
    EXPECT_EQ(imported.Out, "Imported TOptionsFormGlotter1 (French) into Examples.LAN\n");

    TToolRun check = dir.Run({"check", "Examples.LAN", "--fail-missing"});
    EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary bytes of both
    // sections.
    EXPECT_TRUE(SectionBytes(dir, "Examples.LAN", "TMainFormGlotter1") == mainSection);
    // Lookup searches the forms other than the one named, so asking for the main form finds the
    // hint just imported for the options form.
    TToolRun lookup = dir.Run({"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "French",
        "--exact", "ShowTipsBox", "Hint"});
    EXPECT_EQ(lookup.Out, "Afficher une astuce à chaque démarrage\n");
}

TEST(GlotterFiles, ExportWithoutLanguagesWritesThemAll)
{
    TExamplesDir dir;
    ASSERT_EQ(dir.Run({"export", "Examples.LAN", "TMainFormGlotter1", "Main.txt"}).Status, 0);
    TToolRun sections = dir.Run({"sections", "Main.txt"});
    EXPECT_EQ(sections.Status, 0);
    std::vector<std::string> names = Lines(sections.Out);
    // Sorted first, so the test does not depend on the order in which the sections are written.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
        (std::vector<std::string> {"TMainFormGlotter1.English", "TMainFormGlotter1.French",
            "TMainFormGlotter1.German", "TMainFormGlotter1.Swedish"}));
    std::string text = ReadWholeFile(dir.File("Main.txt"));
    std::vector<std::string> lines = Lines(text);
    // One line for each special form of key or value: an item of a list, a numbered part of a
    // font, a string with an ampersand, and a value that is a single space and therefore stands in
    // quotes.
    for (const char* line : {"CategoryList.Items%2=Böcker", "TitleLabel.Font%3=DejaVu Sans",
             "Glotter1.#Welcome=Willkommen im &AppName&!", "Glotter1.ThousandSeparator=\" \""})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(GlotterFiles, ExportOfWhatIsNotThereFails)
{
    TExamplesDir dir;
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
    };
    const TCase cases[] = {
        {{"export", "Examples.LAN", "TNoFormGlotter1", "out.txt"},
            "Examples.LAN has no section TNoFormGlotter1"},
        {{"export", "Examples.LAN", "TMainFormGlotter1", "out.txt", "--language", "Klingon"},
            "Examples.LAN has no language Klingon"},
        {{"export", "Examples.LAN", "Languages:", "out.txt"}, "holds the languages"},
    };
    for (const TCase& c : cases) {
        TToolRun run = dir.Run(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Message;
        // The messages are searched for as parts of the error output, since some of them are only
        // fragments.
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    // All the cases share this target, so one check after the loop covers them.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
}

TEST(GlotterFiles, ImportAddsTheLanguagesTheFileDoesNotKnow)
{
    TExamplesDir dir;
    // German lies between the two unknown languages, so the result shows that known and new ones
    // are told apart by name and not by place.
    WriteWholeFile(dir.File("New.txt"),
        "[TOptionsFormGlotter1.Klingon]\nOKButton.Caption=luq\n"
        "[TOptionsFormGlotter1.German]\nOKButton.Caption=Gut\n"
        "[TOptionsFormGlotter1.Esperanto]\nOKButton.Caption=Bone\n");
    // Filtered.LAN does not exist yet. The command creates it, and even German counts as new
    // there, while the filter keeps the other two sections out.
    TToolRun filtered
        = dir.Run({"import", "New.txt", "TOptionsFormGlotter1", "Filtered.LAN", "--language", "German"});
    ASSERT_EQ(filtered.Status, 0) << filtered.Err;
    EXPECT_EQ(filtered.Out,
        "Imported TOptionsFormGlotter1 (German) into Filtered.LAN (new file)\n"
        "New languages: German\n");

    TToolRun run = dir.Run({"import", "New.txt", "TOptionsFormGlotter1", "Examples.LAN"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // New languages are reported in the order of the text file; German is not among them because
    // Examples.LAN has it.
    EXPECT_NE(run.Out.find("New languages: Klingon, Esperanto\n"), std::string::npos) << run.Out;
    auto languages = dir.Run({"info", "Examples.LAN", "--json"}).Json()["languages"];
    // English, German, Swedish and French have the numbers 0 to 3, so the two new languages
    // continue with 4 and 5.
    ASSERT_EQ(languages.size(), 6u);
    EXPECT_EQ(languages[4], TJson::parse(R"({"id": 4, "name": "Klingon", "icon": false})"));
    EXPECT_EQ(languages[5]["name"], "Esperanto");
    TToolRun lookup = dir.Run({"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "German",
        "--exact", "OKButton", "Caption"});
    EXPECT_EQ(lookup.Out, "Gut\n");
}

TEST(GlotterFiles, ImportOfWhatIsNotThereChangesNothing)
{
    TExamplesDir dir;
    std::string before = ReadWholeFile(dir.File("Examples.LAN"));
    // The key has a letter after the percent sign, where an index number belongs.
    WriteWholeFile(dir.File("Bad.txt"), "[TOptionsFormGlotter1.German]\nOKButton.Caption%x=Gut\n");
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
    };
    const TCase cases[] = {
        {{"import", "Missing.txt", "TOptionsFormGlotter1", "Examples.LAN"}, "File not found"},
        {{"import", "Examples.txt", "TNoFormGlotter1", "Examples.LAN"},
            "Examples.txt has no section of TNoFormGlotter1"},
        {{"import", "Examples.txt", "TMainFormGlotter1", "Examples.LAN", "--language", "Dutch"},
            "no section TMainFormGlotter1.Dutch"},
        {{"import", "Bad.txt", "TOptionsFormGlotter1", "Examples.LAN"},
            "Bad.txt holds a key that is not understood"},
    };
    for (const TCase& c : cases) {
        TToolRun run = dir.Run(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Message;
        // Counted rather than just found, so a message that is printed twice fails as well.
        EXPECT_EQ(Occurrences(run.Err, c.Message), 1) << run.Err;
        // Compared after each case, so a failure names the command that touched the file.
        EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), before) << c.Message;
    }
}

TEST(GlotterFiles, SectionsOfOneForm)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"sections", "Examples.txt", "--form", "TAboutFormGlotter1"});
    EXPECT_EQ(run.Status, 0);
    // With --form, only the language part of the section names is printed, in the order of the
    // file and without the prefix.
    EXPECT_EQ(run.Out, "English\nGerman\nSwedish\nFrench\n");
    EXPECT_EQ(dir.Run({"sections", "Missing.txt"}).Status, 1);

    TToolRun none = dir.Run({"sections", "Examples.txt", "--form", "Nope"});
    // A form without sections is a failure with empty standard output, not a successful empty
    // list.
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_NE(none.Err.find("Examples.txt has no section of Nope"), std::string::npos) << none.Err;
}

TEST(GlotterFiles, NothingSoundsAlikeIsAFailure)
{
    TExamplesDir dir;
    TToolRun run = dir.Run(
        {"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "German", "--sound", "Xylophon"});
    // Finding nothing ends with status 1 and prints nothing on standard output, so a caller can
    // tell it from a hit by the status alone.
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("no other form of Examples.LAN has a German text that sounds like Xylophon"),
        std::string::npos)
        << run.Err;
}

TEST(GlotterFiles, ADashExportsToStandardOutput)
{
    TExamplesDir dir;
    // The same export into a file serves as the reference for the one to standard output.
    ASSERT_EQ(
        dir.Run({"export", "Examples.LAN", "TOptionsFormGlotter1", "French.txt", "--language", "French"})
            .Status,
        0);
    TToolRun run = dir.Run({"export", "Examples.LAN", "TOptionsFormGlotter1", "-", "--language", "French"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Equality with the file shows that no notice is mixed into the exported text, and the check
    // below that none goes to the error output either.
    EXPECT_EQ(run.Out, ReadWholeFile(dir.File("French.txt")));
    EXPECT_EQ(run.Err, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
}

TEST(GlotterFiles, RemoveKeepsTheOtherSections)
{
    TExamplesDir dir;
    std::string mainSection = SectionBytes(dir, "Examples.LAN", "TMainFormGlotter1");
    TToolRun run = dir.Run({"remove", "Examples.LAN", "TOptionsFormGlotter1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    auto info = dir.Run({"info", "Examples.LAN", "--json"}).Json();
    ASSERT_EQ(info["sections"].size(), 2u);
    EXPECT_EQ(info["sections"][1]["name"], "TMainFormGlotter1");
    // Removing a form leaves the list of languages as it was, even though that form used them.
    EXPECT_EQ(info["languages"].size(), 4u);
    // The removal may move this section within the file. Its stored end position then changes,
    // which is why SectionBytes leaves that field out.
    EXPECT_TRUE(SectionBytes(dir, "Examples.LAN", "TMainFormGlotter1") == mainSection);

    // A second removal finds nothing and fails; it is not passed over as already done.
    TToolRun again = dir.Run({"remove", "Examples.LAN", "TOptionsFormGlotter1"});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("has no section TOptionsFormGlotter1"), std::string::npos);
}

TEST(GlotterFiles, LookupFindsTextsOfOtherFormsOnly)
{
    TExamplesDir dir;
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Out;
    };
    // The cases come in pairs that put the same question for two forms. Abbrechen is found from
    // the main form but not from the options form, whose own text it is; with CloseButton it is
    // the other way round. A form is never offered its own texts.
    const TCase cases[] = {
        {{"TMainFormGlotter1", "--language", "German", "--sound", "Abrechen"}, 0, "Abbrechen\n"},
        {{"TOptionsFormGlotter1", "--language", "German", "--sound", "Abrechen"}, 1, ""},
        {{"TOptionsFormGlotter1", "--language", "Swedish", "--exact", "CloseButton", "Caption"}, 0,
            "&Stäng\n"},
        {{"TMainFormGlotter1", "--language", "Swedish", "--exact", "CloseButton", "Caption"}, 1, ""},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args {"lookup", "Examples.LAN"};
        // Each case holds only what follows the command and the file, so its arguments are
        // appended to that common start.
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, c.Status) << c.Args[0] << " " << c.Args.back();
        EXPECT_EQ(run.Out, c.Out);
    }
    // An unknown language also gives status 1, so only the message separates it from a search
    // without a hit.
    TToolRun unknown
        = dir.Run({"lookup", "Examples.LAN", "TMainFormGlotter1", "--language", "Dutch", "--sound", "x"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_NE(unknown.Err.find("Examples.LAN has no language Dutch"), std::string::npos);
}
