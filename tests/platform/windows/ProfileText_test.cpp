/*
 * Pins down how TProfileText parses and edits INI text in memory, with no file involved. Lookups
 * ignore case and stop at the first match, while edits touch as few lines as they can, so
 * comments, odd lines and line ends survive. Most tests write through the object and compare the
 * complete text afterwards, because a lookup alone would not show damage to neighbouring lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/windows/ProfileText.h"

namespace {

// Shared by the reading and writing tests. Each line is a case of its own, and the expected
// results depend on their order: the later "name" and "[general]" are hidden by the earlier ones.
const std::string OddFile = "; leading comment\n"
                            "stray=before any section\n"
                            "[General]\n"
                            "Name = Value  \n"
                            "Quoted=\"  padded  \"\n"
                            "Single='x'\n"
                            "Mismatched=\"x'\n"
                            "Empty=\n"
                            "NoEquals line\n"
                            ";Commented=1\n"
                            " Indented = yes\n"
                            "name=duplicate\n"
                            "  = no key\n"
                            "\n"
                            "[general]\n"
                            "Later=hidden\n"
                            "[ Other ] trailing text\r\n"
                            "Key=crlf\r\n"
                            "[Last]\n"
                            "Final=no newline";

} // namespace

TEST(ProfileText, ReadsOddLinesAsWindowsDoes)
{
    TProfileText text(OddFile);
    struct TCase {
        const char* Section;
        const char* Key;
        std::optional<std::string> Value;
    };
    // Names are trimmed and compared without case. A matching pair of quotes is removed but the
    // blanks inside it stay, while a mismatched pair is kept as text. A null result means no such
    // key, unlike "Empty", whose value is an empty string.
    const TCase cases[] = {
        {"General", "Name", "Value"},
        {"GENERAL", "nAmE", "Value"},
        {" General ", " Name ", "Value"},
        {"General", "Quoted", "  padded  "},
        {"General", "Single", "x"},
        {"General", "Mismatched", "\"x'"},
        {"General", "Empty", ""},
        {"General", "NoEquals line", std::nullopt},
        {"General", ";Commented", std::nullopt},
        {"General", "Indented", "yes"},
        {"General", "Later", std::nullopt},
        {"General", "", std::nullopt},
        {"", "stray", std::nullopt},
        {"Other", "Key", "crlf"},
        {"Last", "Final", "no newline"},
        {"Missing", "Name", std::nullopt},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(text.ReadString(test.Section, test.Key), test.Value) << test.Section << "/" << test.Key;
    EXPECT_EQ(text.ReadSections(), (std::vector<std::string> {"General", "Other", "Last"}));
    // Duplicates, comments, lines without an equals sign and lines with an empty key are left out,
    // and so are the keys of the second "[general]".
    EXPECT_EQ(text.ReadSection("general"),
        (std::vector<std::string> {"Name", "Quoted", "Single", "Mismatched", "Empty", "Indented"}));
    EXPECT_TRUE(text.ReadSection("Missing").empty());
    // Reading must not tidy the text.
    EXPECT_EQ(text.Text(), OddFile);
}

TEST(ProfileText, WritingChangesOnlyTheLinesWritten)
{
    TProfileText text(OddFile);
    text.WriteString("GENERAL", "NAME", "new");
    text.WriteString("general", "Added", "1");
    std::string expected = OddFile;
    // The 14 characters are the whole old line with its two trailing blanks. The key keeps the
    // file's spelling although the call said "NAME".
    expected.replace(expected.find("Name = Value  "), 14, "Name=new");
    // The offset of 11 is the length of that line with its line end. A new key goes after the
    // section's last line that is not blank, so the empty line stays as a separator.
    expected.replace(expected.find("  = no key\n") + 11, 0, "Added=1\n");
    EXPECT_EQ(text.Text(), expected);
    EXPECT_EQ(text.ReadString("General", "name"), "new") << "the first of duplicate keys is the one replaced";
}

TEST(ProfileText, AddsKeysAndSectionsDeletesAndErases)
{
    TProfileText text("[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    text.WriteString("A", "z", "3");
    EXPECT_EQ(text.Text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2");
    // The last line had no line end, so it must gain one before the new key can follow it.
    text.WriteString("b", "w", "4");
    EXPECT_EQ(text.Text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n");
    // A new section is set off by an empty line, and the blanks around the value are stored as
    // given.
    text.WriteString("C", "k", " v ");
    EXPECT_EQ(text.Text(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n\r\n[C]\r\nk= v \r\n");
    text.DeleteKey("a", "X");
    // The section goes together with the empty line after it, so no double gap remains between A
    // and C.
    text.EraseSection("B");
    EXPECT_EQ(text.Text(), "[A]\r\nz=3\r\n\r\n[C]\r\nk= v \r\n");
    // An erased section that is written again comes last and not at its old place.
    text.WriteString("B", "y", "again");
    EXPECT_EQ(text.ReadString("B", "y"), "again");
    EXPECT_EQ(text.ReadSections(), (std::vector<std::string> {"A", "C", "B"}));
}

TEST(ProfileText, LineEndsOfNewLines)
{
    struct TCase {
        const char* Before;
        const char* After;
    };
    // New lines follow the line ends already in use, and the default is CRLF when there are none.
    // In the mixed text the first line's CRLF wins over the LF at the end.
    const TCase cases[] = {
        {"", "[S]\r\nk=v\r\n"},
        {"[S]\nold=1\n", "[S]\nold=1\nk=v\n"},
        {"[S]\nold=1", "[S]\nold=1\nk=v\n"},
        {"[T]\r\nold=1\n", "[T]\r\nold=1\n\r\n[S]\r\nk=v\r\n"},
        {"; only a comment", "; only a comment\r\n\r\n[S]\r\nk=v\r\n"},
    };
    for (const TCase& test : cases) {
        TProfileText text(test.Before);
        text.WriteString("S", "k", "v");
        EXPECT_EQ(text.Text(), test.After) << test.Before;
    }
}

// Lookups find just the first of several equal names. If deleting removed only that one, the
// hidden x=2 or the second section would come into view and the name would seem to survive.
TEST(ProfileText, DeletingRemovesEveryDuplicate)
{
    TProfileText keys("[A]\nx=1\nX=2\ny=3\n");
    keys.DeleteKey("A", "x");
    EXPECT_EQ(keys.Text(), "[A]\ny=3\n");
    EXPECT_EQ(keys.ReadString("A", "x"), std::nullopt);

    TProfileText sections("[A]\nx=1\n[a]\ny=2\n[B]\nz=3\n");
    sections.EraseSection("A");
    EXPECT_EQ(sections.Text(), "[B]\nz=3\n");
    EXPECT_FALSE(sections.SectionExists("a"));
}

TEST(ProfileText, RewritesAndReaddedNamesKeepTheText)
{
    TProfileText text("[Keep]\nOld=file\n");
    // Two thousand rewrites of a value over 200 characters long push far more text through the
    // object than it finally holds.
    const std::string padding(200, 'v');
    for (int i = 0; i < 2000; ++i)
        text.WriteString("Churn", "Key", padding + std::to_string(i));
    text.WriteString("keep", "OLD", "written");
    text.DeleteKey("Churn", "key");
    // The deleted key returns in the new spelling "kEY", while the section, which was never
    // removed, keeps "Churn".
    text.WriteString("CHURN", "kEY", "back");
    text.EraseSection("keep");
    text.WriteString("KEEP", "Again", "1");
    // The key must land in the earlier section, before the empty line that precedes [KEEP].
    text.WriteString("Churn", "Second", "2");
    EXPECT_EQ(text.Text(), "[Churn]\nkEY=back\nSecond=2\n\n[KEEP]\nAgain=1\n");
    EXPECT_EQ(text.ReadString("keep", "again"), "1");
    EXPECT_EQ(text.ReadString("Keep", "Old"), std::nullopt);
    EXPECT_EQ(text.ReadSections(), (std::vector<std::string> {"Churn", "KEEP"}));
}

TEST(ProfileText, ForEachKeyGivesEachKeyOnceWithItsValue)
{
    TProfileText text("[S]\nb = \"two\" \nA=1\n;c=3\nB=dup\nnone\n[s]\nhidden=1\n");
    std::vector<std::string> seen;
    text.ForEachKey("S", [&seen](std::string_view Key, std::string_view Value) {
        seen.push_back(std::string(Key) + "=" + std::string(Value));
    });
    // The comment, the line without an equals sign, the duplicate B and the second section are
    // skipped; order and spelling are the file's own.
    EXPECT_EQ(seen, (std::vector<std::string> {"b=two", "A=1"}));
}

// If the three mark bytes counted as text, the first line would not start with a bracket and
// [Main] would not be found.
TEST(ProfileText, AByteOrderMarkIsNoPartOfTheFirstLineAndIsKept)
{
    TProfileText text("\xEF\xBB\xBF[Main]\r\nKey=1\r\n");
    EXPECT_EQ(text.ReadSections(), (std::vector<std::string> {"Main"}));
    EXPECT_EQ(text.ReadString("Main", "Key"), std::optional<std::string>("1"));
    text.WriteString("Main", "Other", "2");
    EXPECT_EQ(text.Text(), "\xEF\xBB\xBF[Main]\r\nKey=1\r\nOther=2\r\n");
    // A text of nothing but the mark counts as empty: CRLF is used and no empty line precedes the
    // section.
    TProfileText onlyMark("\xEF\xBB\xBF");
    onlyMark.WriteString("S", "K", "v");
    EXPECT_EQ(onlyMark.Text(), "\xEF\xBB\xBF[S]\r\nK=v\r\n");
}
