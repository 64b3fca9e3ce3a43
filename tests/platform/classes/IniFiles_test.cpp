/*
 * Writes settings through TIniFile and reads them back, partly with a second object on the same
 * path, so that the values come from the file and not from memory. Sections and keys are found
 * without regard to case. Temporary folders keep most of the files apart; the one in the Windows
 * directory is removed by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/classes/IniFiles.h"
#include "platform/classes/Strings.h"
#include "support/StringsLines.h"
#include "support/TempDir.h"

TEST(IniFile, RoundTripThroughTheFile)
{
    TempDir dir;
    AnsiString path = dir.File("texts.ini");
    {
        TIniFile ini(path);
        ini.WriteString("TMainForm.Swedish", "Button1.Caption", "Avbryt");
        ini.WriteInteger("TMainForm.Swedish", "Count", -42);
        ini.WriteBool("Options", "Sound", true);
        ini.WriteString("Options", "Empty", "");
        // The file is read while the object is still open, so the changes must be written out
        // first.
        ini.UpdateFile();
        EXPECT_NE(ReadWholeFile(path).find("Button1.Caption=Avbryt"), std::string::npos);
    }
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("tmainform.swedish", "BUTTON1.caption", "x"), "Avbryt");
    EXPECT_EQ(ini.ReadString("TMainForm.Swedish", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadInteger("TMainForm.Swedish", "Count", 0), -42);
    EXPECT_TRUE(ini.ReadBool("Options", "Sound", false));
    EXPECT_FALSE(ini.ReadBool("Options", "Missing", false));

    TStringList list;
    list.Add("stale");
    // Listing replaces what the list held, so "stale" must be gone. Names come back in the case
    // and order in which they were written.
    ini.ReadSections(&list);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"TMainForm.Swedish", "Options"}));
    ini.ReadSection("TMainForm.Swedish", &list);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"Button1.Caption", "Count"}));
    ini.ReadSectionValues("Options", &list);
    // A Boolean is stored as 1, and an empty value still counts as a key.
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"Sound=1", "Empty="}));
}

TEST(IniFile, IntegersAcceptHexAndFallBackOnOtherText)
{
    TempDir dir;
    AnsiString path = dir.File("numbers.ini");
    WriteWholeFile(path, "[N]\nhex=0x1F\ndollar=$10\ntext=abc\nspaced =  7  \n");
    TIniFile ini(path);
    // Both prefixes mark hexadecimal: 0x1F is 31 and $10 is 16. Text that is no number gives the
    // default, and blanks around key and value are ignored.
    EXPECT_EQ(ini.ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("N", "dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("N", "text", -1), -1);
    EXPECT_EQ(ini.ReadInteger("N", "spaced", 0), 7);
}

TEST(IniFile, EraseDeleteAndExistence)
{
    TempDir dir;
    AnsiString path = dir.File("edit.ini");
    TIniFile ini(path);
    ini.WriteString("A", "one", "1");
    ini.WriteString("A", "two", "2");
    ini.WriteString("B", "three", "3");
    EXPECT_TRUE(ini.SectionExists("a"));
    EXPECT_TRUE(ini.ValueExists("A", "TWO"));
    EXPECT_FALSE(ini.ValueExists("A", "three"));

    ini.DeleteKey("A", "two");
    EXPECT_FALSE(ini.ValueExists("A", "two"));
    ini.EraseSection("B");
    EXPECT_FALSE(ini.SectionExists("B"));
    ini.UpdateFile();

    TStringList sections;
    // A fresh object reads the file, which shows that the erased section is gone there too.
    TIniFile(path).ReadSections(&sections);
    EXPECT_EQ(Lines(sections), (std::vector<AnsiString> {"A"}));

    EXPECT_THROW(ini.WriteString("A", "", "refused"), EIniFileException);
}

TEST(IniFile, BareFileNameLivesInTheWindowsDirectory)
{
    const char* windir = std::getenv("GLOTTER_WINDIR");
    ASSERT_NE(windir, nullptr);
    {
        // A name without a folder is placed in the Windows directory. There is no UpdateFile here,
        // so the value must reach the file when the object is destroyed at the end of the block.
        TIniFile ini("GLOTTER-CLASSES-TEST.INI");
        ini.WriteString("Section", "Key", "Value");
    }
    AnsiString path = AnsiString(windir) + "/GLOTTER-CLASSES-TEST.INI";
    EXPECT_NE(ReadWholeFile(path).find("Key=Value"), std::string::npos);
    std::remove(path.c_str());
}
