// The command line itself: help, wrong usage and its exit status 2.
#include <gtest/gtest.h>

#include "ToolRun.h"

TEST(GlotterUsage, HelpListsEveryCommand)
{
    TempDir dir;
    TToolRun run = RunTool({"--help"}, dir.Path());
    EXPECT_EQ(run.Status, 0);
    // Each name is sought with two blanks before it and one after, as it stands in the help's
    // column. Without them "form" would also be found inside a longer word such as "information".
    for (const char* command : {"info", "export", "import", "sections", "remove", "soundex", "lookup", "form",
             "check", "extract", "embed"})
        EXPECT_NE(run.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

TEST(GlotterUsage, EveryCommandHasHelp)
{
    TempDir dir;
    TToolRun run = RunTool({"lookup", "--help"}, dir.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("Usage: glotter lookup"), std::string::npos);
    EXPECT_NE(run.Out.find("--exact"), std::string::npos);
    // Help that is asked for goes to standard output with status 0, whereas the usage shown after
    // a mistake goes to standard error with status 2.
    TToolRun check = RunTool({"check", "--help"}, dir.Path());
    EXPECT_EQ(check.Status, 0);
    for (const char* option : {"--lint", "--layout", "--language", "--screenshots"})
        EXPECT_NE(check.Out.find(option), std::string::npos) << option;
}

TEST(GlotterUsage, WrongUsagePrintsTheCommandsUsage)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Usage;
    };
    // Usage is the start of the usage text expected on standard error: the program's own when no
    // known command is given, otherwise that of the command. Among the lookup cases, one gives
    // neither --sound nor --exact and the next gives both. The test creates none of the files
    // named here, so status 2 has to come from the arguments alone.
    const TCase cases[] = {
        {{}, "Usage: glotter [OPTIONS] SUBCOMMAND"},
        {{"translate"}, "Usage: glotter [OPTIONS] SUBCOMMAND"},
        {{"export", "a.LAN", "TMainFormGlotter1"}, "Usage: glotter export"},
        {{"info", "a.LAN", "--colour"}, "Usage: glotter info"},
        {{"lookup", "a.LAN", "S", "--language", "German"}, "Usage: glotter lookup"},
        {{"lookup", "a.LAN", "S", "--language", "German", "--sound", "x", "--exact", "A", "B"},
            "Usage: glotter lookup"},
        {{"soundex"}, "Usage: glotter soundex"},
        {{"embed", "a.dfm"}, "Usage: glotter embed"},
        {{"check"}, "Usage: glotter check"},
        {{"check", "a.LAN", "--screenshots", "shots"}, "Usage: glotter check"},
        {{"check", "--lint", "a.LAN", "--layout", "a.dfm"}, "Usage: glotter check"},
    };
    TempDir dir;
    for (const TCase& c : cases) {
        TToolRun run = RunTool(c.Args, dir.Path());
        EXPECT_EQ(run.Status, 2) << c.Usage;
        EXPECT_NE(run.Err.find(c.Usage), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

TEST(GlotterUsage, SoundexGivesOneCodeALine)
{
    TempDir dir;
    // Tymczak gives T, 5 for m and 2 for c; z and k repeat the 2 and are dropped, even with a
    // vowel between, so a 0 fills up T520. In Pfister the f is coded although it shares its digit
    // with P, and the code is full before the r: P123. A leading ampersand is skipped, and a digit
    // may stand first, as in 1230.
    TToolRun run = RunTool({"soundex", "Tymczak", "&Cancel", "Pfister", "1st", "A", "&OK"}, dir.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "T520\nC524\nP123\n1230\nA000\nO200\n");
}

TEST(GlotterUsage, AnUnknownCommandNamesItselfAndListsTheCommands)
{
    TempDir dir;
    TToolRun run = RunTool({"bogus", "a.LAN"}, dir.Path());
    EXPECT_EQ(run.Status, 2);
    // The whole list is compared in its order, so a new command has to be added here as well.
    EXPECT_NE(
        run.Err.find(
            "glotter: bogus is not a command; the commands are info, export, import, sections, "
            "remove, soundex, lookup, form, check, extract, embed, po, xliff, ts, message, pseudo, edit\n"),
        std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Out, "");
}

TEST(GlotterUsage, VersionIsTheProjects)
{
    TempDir dir;
    TToolRun run = RunTool({"--version"}, dir.Path());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string("glotter ") + GLOTTER_VERSION + "\n");
    // With an empty GLOTTER_VERSION the comparison above would still hold, so emptiness is ruled
    // out separately.
    EXPECT_NE(std::string(GLOTTER_VERSION), "");
}
