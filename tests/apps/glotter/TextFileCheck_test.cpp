// import: what it drops of a text file is said, --strict refuses it, and text files
// of every kind (a byte-order mark, another encoding, a pipe, a device) are read.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include "support/FifoFeeder.h"

namespace {

// Passed to the commands as the section to import or export. The text files below spell the name
// out in their own headers, so a change here has to be made there too.
const std::string Section = "TOptionsFormGlotter1";

// The German texts of the options form in the language file, one "key=text" a line.
std::string GermanTexts(const TExamplesDir& Dir, const std::string& LanFile)
{
    // The file name - sends the export to standard output. A failure is only an EXPECT, because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    TToolRun run = Dir.Run({"export", LanFile, Section, "-", "--language", "German"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Out;
}

// Plain substring search: callers add the \r\n of the exported line where the text has to end
// there, or a longer text would match as well.
bool Holds(const std::string& Text, const std::string& Line) { return Text.find(Line) != std::string::npos; }

} // namespace

// One file holds every kind of line that import drops, and each must give exactly one warning with
// its line number while the good key still arrives.
TEST(GlotterImportWarnings, EachDroppedLineIsNamedAndTheRestImported)
{
    TExamplesDir dir;
    WriteWholeFile(dir.File("T.txt"),
        "; a comment is no key\n"
        "[TOptionsFormGlotter1.German]\n"
        "OKButton.Caption=Gut\n"
        "no equals here\n"
        "=empty key\n"
        "NoStop=1\n"
        "okbutton.CAPTION=again\n"
        "\n"
        "[TOptionsFormGlotter1.Swedish\n"
        "CancelButton.Caption=Avbryt\n"
        " [TOptionsFormGlotter1.French]\n"
        "[TOptionsFormGlotter1.German]\n"
        "CancelButton.Caption=Nein\n"
        "[toptionsformglotter1.Dutch]\n"
        "[TOtherFormGlotter1.German]\n"
        "not my business\n");
    TToolRun run = dir.Run({"import", "T.txt", Section, "Examples.LAN"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string warnings[] = {
        "T.txt:4: the line has no '=', so it holds no key",
        "T.txt:5: the key before '=' is empty",
        "T.txt:6: key NoStop names no component and property (it has no '.')",
        "T.txt:7: key okbutton.CAPTION appears again in its section; the one on line 3 is imported",
        "T.txt:9: the section line has no closing ']'; its lines are not imported",
        "T.txt:11: the section line does not begin at the start of the line; its lines are not imported",
        "T.txt:12: section [TOptionsFormGlotter1.German] appears again; only the one on line 2 is imported",
        "T.txt:14: section [toptionsformglotter1.Dutch] does not spell TOptionsFormGlotter1 exactly; its "
        "lines "
        "are not imported",
    };
    for (const std::string& warning : warnings)
        EXPECT_EQ(Occurrences(run.Err, "glotter: warning: " + warning + "\n"), 1) << run.Err;
    // With one line of output for each warning, equal counts show that nothing else was reported.
    EXPECT_EQ(Occurrences(run.Err, "\n"), static_cast<int>(std::size(warnings))) << run.Err;
    std::string german = GermanTexts(dir, "Examples.LAN");
    EXPECT_TRUE(Holds(german, "OKButton.Caption=Gut\r\n")) << german;
    EXPECT_FALSE(Holds(german, "CancelButton.Caption=Nein")) << german;

    TToolRun filtered = dir.Run({"import", "T.txt", Section, "Examples.LAN", "--language", "German"});
    EXPECT_EQ(filtered.Status, 0) << filtered.Err;
    EXPECT_EQ(filtered.Err.find("T.txt:9:"), std::string::npos) << "a language not asked for is no concern";
    EXPECT_NE(filtered.Err.find("T.txt:12:"), std::string::npos) << filtered.Err;
}

TEST(GlotterImportWarnings, StrictMakesAWarningAnErrorAndWritesNothing)
{
    TExamplesDir dir;
    std::string before = ReadWholeFile(dir.File("Examples.LAN"));
    // The valid key beside the stray line matters: under --strict it must not be imported either.
    WriteWholeFile(dir.File("T.txt"), "[TOptionsFormGlotter1.German]\nOKButton.Caption=Gut\nstray line\n");
    TToolRun run = dir.Run({"import", "T.txt", Section, "Examples.LAN", "--strict"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("glotter: warning: T.txt:3: the line has no '='"), std::string::npos) << run.Err;
    EXPECT_NE(
        run.Err.find("glotter: T.txt: 1 warning, so nothing is imported (--strict)\n"), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), before);
    // The same refusal with a target that does not exist yet: it must not be created, not even
    // empty.
    TToolRun created = dir.Run({"import", "T.txt", Section, "New.LAN", "--strict"});
    EXPECT_EQ(created.Status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("New.LAN")));

    // With nothing to warn about, --strict changes nothing and the import succeeds silently.
    TToolRun clean = dir.Run({"import", "Examples.txt", "TMainFormGlotter1", "Examples.LAN", "--strict"});
    EXPECT_EQ(clean.Status, 0) << clean.Err;
    EXPECT_EQ(clean.Err, "");
    WriteWholeFile(dir.File("Blank.txt"), "[TOptionsFormGlotter1.German ]\nOKButton.Caption=Gut\n");
    TToolRun blank = dir.Run({"import", "Blank.txt", Section, "Examples.LAN", "--strict"});
    EXPECT_EQ(blank.Status, 0) << blank.Err;
    EXPECT_EQ(blank.Err, "") << "a blank before ']' is trimmed by the reader as by the check";
}

TEST(GlotterImportWarnings, WithAFormKeysItDoesNotHaveAreWarnedAbout)
{
    TExamplesDir dir;
    TToolRun examples = dir.Run({"import", "Examples.txt", "TMainFormGlotter1", "Examples.LAN", "--form",
        "MainForm.dfm", "--strict"});
    EXPECT_EQ(examples.Status, 0) << examples.Err;
    EXPECT_EQ(examples.Err, "") << "the form, its components, sub-properties, user strings and settings bind";

    WriteWholeFile(dir.File("T.txt"),
        "[TOptionsFormGlotter1.German]\nTOptionsForm.Caption=Optionen\nNobody.Caption=x\n"
        "OKButton.Colour=x\nOKButton.Caption=Gut\nGlotter1.#Fresh=neu\nGlotter1.CurrencyString=EUR\n");
    std::string before = ReadWholeFile(dir.File("Examples.LAN"));
    // The keys a form does not know count as warnings for --strict too, so the language file stays
    // as it was.
    TToolRun strict
        = dir.Run({"import", "T.txt", Section, "Examples.LAN", "--form", "OptionsForm.dfm", "--strict"});
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), before);

    TToolRun run = dir.Run({"import", "T.txt", Section, "Examples.LAN", "--form", "OptionsForm.dfm"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err,
        "glotter: warning: T.txt:3: the form OptionsForm has no component Nobody\n"
        "glotter: warning: T.txt:4: OKButton (TButton) has no property Colour\n");

    // A form that does not hold the section at all is an error even without --strict, unlike a
    // single key that does not bind.
    TToolRun otherForm = dir.Run({"import", "T.txt", Section, "Examples.LAN", "--form", "MainForm.dfm"});
    EXPECT_EQ(otherForm.Status, 1);
    EXPECT_NE(
        otherForm.Err.find("MainForm.dfm has no TGlotter of section TOptionsFormGlotter1"), std::string::npos)
        << otherForm.Err;
}

TEST(GlotterImportWarnings, AFileInAnotherEncodingIsWarnedAboutOnce)
{
    TExamplesDir dir;
    // The literals are split after \xDF and \xFC because a hex escape takes in every hex digit
    // that follows, and the e and c of the next letters would be read as part of it.
    WriteWholeFile(dir.File("Latin1.txt"),
        "[TOptionsFormGlotter1.German]\nOKButton.Caption=Gut\nCancelButton.Caption=Schlie\xDF"
        "en\nRoundBox.Caption=R\xFC"
        "ckgabe\n");
    TToolRun run = dir.Run({"import", "Latin1.txt", Section, "Examples.LAN"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err,
        "glotter: warning: Latin1.txt:3: bytes that are not UTF-8 (a file in another encoding, such as "
        "Latin-1?); they are imported as they are\n");
    // Taken after the first import has changed the file, so the comparison covers the strict run
    // alone.
    std::string before = ReadWholeFile(dir.File("Examples.LAN"));
    EXPECT_EQ(dir.Run({"import", "Latin1.txt", Section, "Examples.LAN", "--strict"}).Status, 1);
    EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), before);
}

TEST(GlotterImportWarnings, AByteOrderMarkIsSkipped)
{
    TExamplesDir dir;
    // The mark stands directly before the first section line. Were it taken as text, that line
    // would no longer begin with [ and its section would be lost.
    WriteWholeFile(
        dir.File("Bom.txt"), "\xEF\xBB\xBF[TOptionsFormGlotter1.German]\r\nOKButton.Caption=Gut\r\n");
    TToolRun sections = dir.Run({"sections", "Bom.txt"});
    EXPECT_EQ(sections.Status, 0) << sections.Err;
    EXPECT_EQ(sections.Out, "TOptionsFormGlotter1.German\n");
    // Under --strict a success also shows that the mark caused no warning.
    TToolRun run = dir.Run({"import", "Bom.txt", Section, "Examples.LAN", "--strict"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(Holds(GermanTexts(dir, "Examples.LAN"), "OKButton.Caption=Gut\r\n"));
}

TEST(GlotterImportWarnings, APipeIsImportedAndAnEndlessDeviceRefused)
{
    TExamplesDir dir;
    {
        // The feeder has to exist before the tool starts, as it supplies the other end of the
        // pipe, and it goes away with this block before the result is checked.
        TFifoFeeder pipe(
            dir.File("texts.fifo"), "[TOptionsFormGlotter1.German]\nOKButton.Caption=Aus der Leitung\n");
        TToolRun run = dir.Run({"import", "texts.fifo", Section, "Examples.LAN"});
        ASSERT_EQ(run.Status, 0) << run.Err;
    }
    EXPECT_TRUE(Holds(GermanTexts(dir, "Examples.LAN"), "OKButton.Caption=Aus der Leitung\r\n"));

    // The pipe has been checked by this point; only the device part is skipped where the system
    // lacks it.
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    std::string before = ReadWholeFile(dir.File("Examples.LAN"));
    // The first element names its type so that the loop can deduce the list's element type; the
    // plain braces after it are then converted to the same.
    for (std::vector<std::string> args :
        {std::vector<std::string> {"import", "/dev/zero", Section, "Examples.LAN"},
            {"sections", "/dev/zero"}}) {
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        // The device never reaches an end of file, so the reader has to give up by itself; both
        // commands must do so with the same message.
        EXPECT_EQ(run.Err, "glotter: TGlotter File error (/dev/zero): Not enough memory\n") << args[0];
    }
    EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), before);
}
