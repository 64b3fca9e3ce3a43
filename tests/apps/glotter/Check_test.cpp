// glotter check: coverage of the example file, for people and for CI.
#include <gtest/gtest.h>

#include "ToolRun.h"

// Runs the tool's check command on the example language file and compares its exit status, printed
// report and JSON. Each test makes its own TExamplesDir and passes the tool's arguments to
// dir.Run, which hands back Status, Out and Err; Json() gives the output as a document. The
// example gaps are fixed points here: French lacks one property and one string of the options
// form, so editing the examples changes the expected numbers.
TEST(GlotterCheck, CoverageOfTheExamples)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"check", "Examples.LAN", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TJson sections = run.Json()["sections"];
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]["name"], "TOptionsFormGlotter1");
    EXPECT_EQ(sections[0]["languages"], TJson::parse(R"([
        {"id": 1, "name": "German", "covered": 5, "missing": [], "missingStrings": []},
        {"id": 2, "name": "Swedish", "covered": 5, "missing": [], "missingStrings": []},
        {"id": 3, "name": "French", "covered": 4, "missing": ["ShowTipsBox.Hint"], "missingStrings": ["Saved"]}])"));
    // Without a form, a sub-property shows its object number.
    EXPECT_EQ(sections[1]["languages"][0]["covered"], 18);
}

TEST(GlotterCheck, FailMissingIsForCi)
{
    TExamplesDir dir;
    TToolRun failing = dir.Run({"check", "Examples.LAN", "--fail-missing"});
    EXPECT_EQ(failing.Status, 1);
    EXPECT_NE(failing.Out.find("  French (3): 4 of 5 covered\n    missing: ShowTipsBox.Hint\n"
                               "    missing strings: Saved\n"),
        std::string::npos)
        << failing.Out;
    // Slots and strings are added together: ShowTipsBox.Hint and Saved make 1 + 1 = 2.
    EXPECT_NE(failing.Err.find("2 translations are missing"), std::string::npos) << failing.Err;

    // Naming a section limits the check to it, so the French gaps of the options form no longer
    // cause a failure.
    TToolRun complete = dir.Run({"check", "Examples.LAN", "TMainFormGlotter1", "--fail-missing"});
    EXPECT_EQ(complete.Status, 0) << complete.Err;
    EXPECT_NE(complete.Out.find(
                  "TMainFormGlotter1: 18 translated slots\n  German (1): 18 of 18 covered, complete\n"),
        std::string::npos)
        << complete.Out;
}

TEST(GlotterCheck, LabelsOfLinesItemsAndSubProperties)
{
    TExamplesDir dir;
    // The only text given for the new language is item 2 of a list; the text file writes the index
    // as %2, the report as [2].
    WriteWholeFile(dir.File("Extra.txt"), "[TMainFormGlotter1.Klingon]\nCategoryList.Items%2=paq\n");
    ASSERT_EQ(dir.Run({"import", "Extra.txt", "TMainFormGlotter1", "Examples.LAN"}).Status, 0);
    auto languages = dir.Run({"check", "Examples.LAN", "TMainFormGlotter1", "--json"})
                         .Json()["sections"][0]["languages"];
    // Three languages are in the file already, so the import makes Klingon the fourth, at index 3.
    ASSERT_EQ(languages.size(), 4u);
    const auto& klingon = languages[3];
    EXPECT_EQ(klingon["covered"], 1);
    const auto& missing = klingon["missing"];
    EXPECT_NE(std::find(missing.begin(), missing.end(), "TitleLabel.Font[3]"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "StatusBar1.Panels[0]"), missing.end());
    // This slot is the one that was imported, so it alone accounts for the covered count of 1.
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "CategoryList.Items[2]"), missing.end());
    EXPECT_EQ(klingon["missingStrings"], TJson::parse(R"(["AppName", "Welcome", "Total"])"));
}

TEST(GlotterCheck, UnknownSection)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"check", "Examples.LAN", "TNoFormGlotter1"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Examples.LAN has no form section TNoFormGlotter1"), std::string::npos);
}
