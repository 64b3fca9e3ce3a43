// glotter info, and what every command does with a file that is missing, damaged
// or no language file at all.
#include <gtest/gtest.h>

#include "ToolRun.h"

namespace {

// Its length matters as much as its words: the first section starts one byte plus these 30
// characters into the file, at 31.
const std::string Banner = "TGlotter v 1.00 Languages file";

// Start and End are byte positions in the file, and End is the position just after the section,
// where the next one starts.
struct TSection {
    std::string Name;
    int64_t Start;
    int64_t End;
};

// Asks the tool itself for the positions, so the file named must still be intact. Index 0 is the
// language list, and the form sections follow in file order.
std::vector<TSection> SectionsOf(const TExamplesDir& Dir, const std::string& File)
{
    TJson info = Dir.Run({"info", File, "--json"}).Json();
    std::vector<TSection> sections;
    for (const auto& section : info["sections"])
        sections.push_back({section["name"], section["start"], section["end"]});
    return sections;
}

// Overwrites four bytes in place, lowest byte first: 1267 is 0x4F3 and becomes F3 04 00 00. The
// bytes from At to At + 3 must exist already. The cast to unsigned makes the shifts well defined
// for negative values too.
void PutLong(std::string& Bytes, size_t At, int32_t Value)
{
    for (int i = 0; i < 4; ++i)
        Bytes[At + static_cast<size_t>(i)]
            = static_cast<char>((static_cast<uint32_t>(Value) >> (8 * i)) & 0xFF);
}

} // namespace

TEST(GlotterInfo, DescribesTheExampleFile)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"info", "Examples.LAN", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    auto info = run.Json();
    EXPECT_EQ(info["file"], "Examples.LAN");
    EXPECT_EQ(info["valid"], true);
    EXPECT_EQ(info["dataDate"], 45658);
    EXPECT_EQ(info["languages"], TJson::parse(R"([
        {"id": 0, "name": "English", "icon": false}, {"id": 1, "name": "German", "icon": false},
        {"id": 2, "name": "Swedish", "icon": false}, {"id": 3, "name": "French", "icon": false}])"));

    const auto& sections = info["sections"];
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0]["name"], "Languages:");
    // The language list holds no form texts, so the key is left out rather than set to 0.
    EXPECT_FALSE(sections[0].contains("texts"));
    EXPECT_EQ(sections[0]["start"], 1 + Banner.size());
    EXPECT_EQ(sections[1]["name"], "TOptionsFormGlotter1");
    EXPECT_EQ(sections[2]["name"], "TMainFormGlotter1");
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        EXPECT_EQ(sections[i]["end"], sections[i + 1]["start"]);
    // The end marker follows the last section.
    EXPECT_EQ(sections[2]["end"], ReadWholeFile(dir.File("Examples.LAN")).size() - 2);
    // French lacks a hint and a user string of the options form.
    EXPECT_EQ(sections[1]["byLanguage"], TJson::parse(R"({"0": 6, "1": 6, "2": 6, "3": 4})"));
    // The sum over the languages: 6 + 6 + 6 + 4 = 22.
    EXPECT_EQ(sections[1]["texts"], 22);
}

TEST(GlotterInfo, PlainTextNamesLanguagesAndSections)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"info", "Examples.LAN"});
    EXPECT_EQ(run.Status, 0);
    // The stamp counts days from 30 December 1899, which makes 45658 the first day of 2025.
    EXPECT_NE(run.Out.find("Date stamp: 45658 (2025-01-01)"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("  3  French\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("  TOptionsFormGlotter1  start "), std::string::npos) << run.Out;
}

TEST(GlotterInfo, MissingFileIsAFileErrorShownOnce)
{
    TExamplesDir dir;
    for (const char* command : {"info", "check", "remove", "export"}) {
        std::vector<std::string> args {command, "Nowhere.LAN"};
        // remove and export also need a section, and export an output file as well. Without them
        // the run would fail on its arguments and never get to the missing file.
        if (std::string(command) != "info" && std::string(command) != "check")
            args.push_back("TMainFormGlotter1");
        if (std::string(command) == "export") args.push_back("out.txt");
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_EQ(Occurrences(run.Err, "TGlotter File error (Nowhere.LAN): File not found"), 1) << run.Err;
        // A single line break means a single message, so the error is not reported again at a
        // higher level.
        EXPECT_EQ(Occurrences(run.Err, "\n"), 1) << run.Err;
        EXPECT_EQ(run.Out, "") << command;
    }
    // export has to read its source before it creates the output, or a failed run would leave an
    // empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
}

TEST(GlotterInfo, AFolderGivenAsAFileHasOneMessageEverywhere)
{
    TExamplesDir dir;
    std::filesystem::create_directory(dir.File("Folder"));
    // The folder stands in every role a file can have: as the input, as the output of export, and
    // as the source and the target of import.
    const std::vector<std::string> commands[] = {
        {"info", "Folder"},
        {"check", "Folder"},
        {"remove", "Folder", "TMainFormGlotter1"},
        {"lookup", "Folder", "TMainFormGlotter1", "--language", "German", "--sound", "x"},
        {"export", "Folder", "TMainFormGlotter1", "out.txt"},
        {"export", "Examples.LAN", "TMainFormGlotter1", "Folder"},
        {"import", "Folder", "TMainFormGlotter1", "Examples.LAN"},
        {"import", "Examples.txt", "TMainFormGlotter1", "Folder"},
        {"sections", "Folder"},
        {"form", "Folder"},
    };
    for (const std::vector<std::string>& args : commands) {
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        // Compares the whole error output, so a second message or different wording in one command
        // fails here.
        EXPECT_EQ(run.Err, "glotter: Folder is a directory\n") << args[0];
    }
}

TEST(GlotterInfo, FileWithoutBannerIsNoLanguageFile)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"info", "MainForm.dfm", "--json"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Json()["valid"], false);
    // Scripts can go through the sections without a check first, because a failed info gives an
    // empty array and not a missing key.
    EXPECT_EQ(run.Json()["sections"], TJson::array());
    EXPECT_NE(run.Err.find("MainForm.dfm is not a language file"), std::string::npos) << run.Err;

    // The first list spells out its type because the compiler cannot deduce one from bare braces.
    // The import has the form file as its target, so it is the command that could overwrite it.
    for (std::vector<std::string> args : {std::vector<std::string> {"check", "MainForm.dfm"},
             {"export", "MainForm.dfm", "TMainFormGlotter1", "out.txt"},
             {"import", "Examples.txt", "TMainFormGlotter1", "MainForm.dfm"}}) {
        std::string before = ReadWholeFile(dir.File("MainForm.dfm"));
        TToolRun other = dir.Run(args);
        EXPECT_EQ(other.Status, 1) << args[0];
        EXPECT_NE(other.Err.find("is not a language file"), std::string::npos) << other.Err;
        EXPECT_EQ(ReadWholeFile(dir.File("MainForm.dfm")), before) << args[0];
    }
}

TEST(GlotterInfo, CutOffFileIsDamagedAndNeverReplaced)
{
    TExamplesDir dir;
    std::vector<TSection> sections = SectionsOf(dir, "Examples.LAN");
    std::string bytes = ReadWholeFile(dir.File("Examples.LAN"));
    // Cut in the middle of the texts of the main form.
    std::string cut = bytes.substr(0, static_cast<size_t>(sections[2].Start + 100));
    // Written under a new name, which keeps Examples.LAN whole beside it.
    WriteWholeFile(dir.File("Cut.LAN"), cut);

    TToolRun info = dir.Run({"info", "Cut.LAN", "--json"});
    EXPECT_EQ(info.Status, 1);
    EXPECT_NE(info.Err.find("Cut.LAN is damaged"), std::string::npos) << info.Err;
    // The sections before the cut are still listed, which shows how far the file could be read.
    EXPECT_EQ(info.Json()["sections"][1]["name"], "TOptionsFormGlotter1");

    TToolRun exported = dir.Run({"export", "Cut.LAN", "TMainFormGlotter1", "out.txt"});
    EXPECT_EQ(exported.Status, 1);
    EXPECT_NE(exported.Err.find("damaged"), std::string::npos) << exported.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));

    // The options section is complete and only the main form's is cut, yet both imports are
    // refused. Writing either one would mean rebuilding the file from what could be read and
    // losing the rest.
    for (const char* section : {"TMainFormGlotter1", "TOptionsFormGlotter1"}) {
        TToolRun imported = dir.Run({"import", "Examples.txt", section, "Cut.LAN"});
        EXPECT_EQ(imported.Status, 1) << section;
        EXPECT_EQ(ReadWholeFile(dir.File("Cut.LAN")), cut) << section;
    }
    EXPECT_EQ(dir.Run({"check", "Cut.LAN"}).Status, 1);
}

TEST(GlotterInfo, SectionPointingBackAtItselfEndsTheWalk)
{
    TExamplesDir dir;
    // The positions must be read before the bytes are changed, as they say where to patch.
    std::vector<TSection> sections = SectionsOf(dir, "Examples.LAN");
    std::string bytes = ReadWholeFile(dir.File("Examples.LAN"));
    // The options section's end position, after its 2-byte marker, names its own marker.
    PutLong(bytes, static_cast<size_t>(sections[1].Start + 2), static_cast<int32_t>(sections[1].Start));
    WriteWholeFile(dir.File("Loop.LAN"), bytes);

    TToolRun info = dir.Run({"info", "Loop.LAN", "--json"});
    EXPECT_EQ(info.Status, 1);
    // Only the language list remains: the section that points back is named in the error but not
    // listed, and the walk stops there instead of reading it again without end.
    EXPECT_EQ(info.Json()["sections"].size(), 1u);
    EXPECT_NE(info.Err.find("section TOptionsFormGlotter1 points back"), std::string::npos) << info.Err;

    TToolRun check = dir.Run({"check", "Loop.LAN", "--json"});
    EXPECT_EQ(check.Status, 1);
    // Empty and not one entry as for info, because check leaves out the language list.
    EXPECT_EQ(check.Json()["sections"], TJson::array());

    // The section to import is not the one patched, but it lies behind it and cannot be reached,
    // so the file has to stay as it is.
    TToolRun imported = dir.Run({"import", "Examples.txt", "TMainFormGlotter1", "Loop.LAN"});
    EXPECT_EQ(imported.Status, 1);
    EXPECT_EQ(ReadWholeFile(dir.File("Loop.LAN")), bytes);
}
