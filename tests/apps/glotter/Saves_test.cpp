// What the commands that write files do when the file must not or cannot be
// written: a damaged or read-only language file, a read-only text file, a missing
// folder, a full disk. Each refuses with the message that names the user's file and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

void MakeReadOnly(const std::string& Name)
{
    fs::permissions(Name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The names in Dir that the examples folder did not hold at the start.
std::vector<std::string> NewFiles(const TExamplesDir& Dir, const std::vector<std::string>& Expected)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(Dir.Path())) {
        std::string name = item.path().filename().string();
        bool example = name == "Examples.LAN" || name == "Examples.txt" || name == "MainForm.dfm"
            || name == "OptionsForm.dfm" || name == "AboutForm.dfm";
        if (!example && std::find(Expected.begin(), Expected.end(), name) == Expected.end())
            names.push_back(name);
    }
    return names;
}

// Runs the tool with a file-size limit of 512 bytes and the signal of the limit
// ignored, as on a disk that is full.
TToolRun RunOnFullDisk(const TExamplesDir& Dir, const std::vector<std::string>& Args)
{
    std::vector<std::string> shellArgs {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", GLOTTER_TOOL};
    shellArgs.insert(shellArgs.end(), Args.begin(), Args.end());
    return RunProgram("/bin/sh", shellArgs, Dir.Path());
}

} // namespace

TEST(GlotterSaves, ImportRefusesAFileThatInfoCallsDamagedWithTheSameMessage)
{
    TExamplesDir dir;
    std::string bytes = ReadWholeFile(dir.File("Examples.LAN"));
    // The last section's texts go on where they should end: their records now run
    // off the end of the file, while every section header is still in order.
    bytes[bytes.size() - 4] = '\x01';
    WriteWholeFile(dir.File("Examples.LAN"), bytes);

    TToolRun info = dir.Run({"info", "Examples.LAN"});
    EXPECT_EQ(info.Status, 1);
    EXPECT_NE(
        info.Err.find("Examples.LAN is damaged (section TMainFormGlotter1 is cut off)"), std::string::npos)
        << info.Err;
    for (std::vector<std::string> args :
        {std::vector<std::string> {"import", "Examples.txt", "TOptionsFormGlotter1", "Examples.LAN"},
            {"remove", "Examples.LAN", "TOptionsFormGlotter1"}}) {
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        EXPECT_EQ(run.Err, info.Err) << args[0];
        EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), bytes) << args[0];
    }
    EXPECT_EQ(NewFiles(dir, {}), std::vector<std::string> {});
}

TEST(GlotterSaves, AReadOnlyLanguageFileIsRefusedAndKept)
{
    TExamplesDir dir;
    std::string bytes = ReadWholeFile(dir.File("Examples.LAN"));
    MakeReadOnly(dir.File("Examples.LAN"));
    for (std::vector<std::string> args :
        {std::vector<std::string> {"import", "Examples.txt", "TMainFormGlotter1", "Examples.LAN"},
            {"remove", "Examples.LAN", "TOptionsFormGlotter1"}}) {
        TToolRun run = dir.Run(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        EXPECT_EQ(run.Err, "glotter: TGlotter File error (Examples.LAN): Access denied\n") << args[0];
        EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), bytes) << args[0];
    }
    EXPECT_EQ(NewFiles(dir, {}), std::vector<std::string> {});
}

TEST(GlotterSaves, ASaveLeavesNoCompanionFileAndAFailedOneNamesTheLanguageFile)
{
    TExamplesDir dir;
    TToolRun created = dir.Run({"import", "Examples.txt", "TMainFormGlotter1", "New.LAN"});
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(NewFiles(dir, {"New.LAN"}), std::vector<std::string> {});

    TToolRun missing = dir.Run({"import", "Examples.txt", "TMainFormGlotter1", "missing/New.LAN"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "glotter: TGlotter File error (missing/New.LAN): Path not found\n");
}

TEST(GlotterSaves, AFullDiskIsReportedForTheUsersFileAndLeavesNoTemporaryFile)
{
    TExamplesDir dir;
    std::string bytes = ReadWholeFile(dir.File("Examples.LAN"));
    TToolRun imported = RunOnFullDisk(dir, {"import", "Examples.txt", "TMainFormGlotter1", "Examples.LAN"});
    EXPECT_EQ(imported.Status, 1);
    EXPECT_EQ(imported.Err, "glotter: TGlotter File error (Examples.LAN): Disk full\n");
    EXPECT_EQ(ReadWholeFile(dir.File("Examples.LAN")), bytes);

    TToolRun exported = RunOnFullDisk(dir, {"export", "Examples.LAN", "TMainFormGlotter1", "out.txt"});
    EXPECT_EQ(exported.Status, 1);
    EXPECT_EQ(exported.Err, "glotter: TGlotter File error (out.txt): Disk full\n");
    EXPECT_FALSE(fs::exists(dir.File("out.txt")));
    EXPECT_EQ(NewFiles(dir, {}), std::vector<std::string> {});
}

TEST(GlotterSaves, ExportOntoAReadOnlyTextFileIsRefusedAndKeepsIt)
{
    TExamplesDir dir;
    WriteWholeFile(dir.File("out.txt"), "[Kept.German]\nA.B=C\n");
    MakeReadOnly(dir.File("out.txt"));
    TToolRun run = dir.Run({"export", "Examples.LAN", "TMainFormGlotter1", "out.txt"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "glotter: TGlotter File error (out.txt): Access denied\n");
    EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), "[Kept.German]\nA.B=C\n");
    EXPECT_EQ(NewFiles(dir, {"out.txt"}), std::vector<std::string> {});
}
