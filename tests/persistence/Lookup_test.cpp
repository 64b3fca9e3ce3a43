/*
 * Checks GetExternalStrings, which looks in a language file for texts that belong to forms other
 * than the one asking. SetUp saves three forms into one file, and Main then asks in one of two
 * modes: by sound, adding matches to a list, or by exact component and property, replacing the
 * text passed in. The last two tests point Main at no file and at a file that does not exist,
 * which give different results.
 */
#include <gtest/gtest.h>

#include "FileFixture.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

// A language file with the sections of TMainForm (the form under test), TOtherForm
// and TThirdForm, in that order; Swedish has ID 1 everywhere.
class Lookup : public testing::Test {
protected:
    void SetUp() override
    {
        // The forms are saved in reverse, because each save puts its section right after the
        // languages; the last one saved, Main, ends up first.
        auto third = MakeForm<TThirdForm>(Base());
        third.AddUnboundText("Swedish", "Button1", "Caption", "Tredje");
        third.AddUnboundText("Swedish", "Label1", "Caption", "Avbryt");
        third.AddUnboundText("Swedish", "Label2", "Caption", "Abort");
        third.AddUnboundText("Swedish", "Label3", "Caption", "St\xC3\xA4ng");
        ASSERT_TRUE(third.Glotter->SaveToFile(Path, third.Glotter->FormSectionName()));

        auto other = MakeForm<TOtherForm>(Base());
        other.AddUnboundText("English", "Button1", "Caption", "Avbryt");
        other.AddUnboundText("Swedish", "Button1", "Caption", "Avbryt");
        // The Hint has the same text as the Caption, so it would show up as one more Avbryt if
        // sound mode looked at hints.
        other.AddUnboundText("Swedish", "Button1", "Hint", "Avbryt");
        other.AddUnboundText("Swedish", "Edit1", "Text", "Avbrytt");
        ASSERT_TRUE(other.Glotter->SaveToFile(Path, other.Glotter->FormSectionName()));

        Main.AddUnboundText("Swedish", "Button1", "Caption", "Avbryt");
        ASSERT_TRUE(Main.Glotter->SaveToFile(Path, Main.Glotter->FormSectionName()));
        Main.Glotter->SetLanguageFile(Path);
        ASSERT_FALSE(Main.Glotter->LanguageFile().empty());
    }

    AnsiString Base() const { return Dir.Path().string() + "/"; }

    // Dir must stay the first member: the initialisers of Path and Main use it, and members are
    // built in the order of declaration.
    TempDir Dir;
    AnsiString Path = Dir.File("LANG.LAN");
    TTestForm Main = MakeForm<TMainForm>(Base());
};

} // namespace

TEST_F(Lookup, SoundModeListsCaptionsAndTextsOfTheOtherFormsInFileOrder)
{
    TStringList list;
    list.Add("kept");
    AnsiString text = "&Avbryt";
    Main.Glotter->GetExternalStrings(1, "", "", text, true, &list);
    // Avbryt, Avbrytt and Abort share the code A163, while Tredje and Stäng start with other
    // letters. Main's own Avbryt is left out, and so is the English one, which has ID 0.
    EXPECT_EQ(list.CommaText(), "kept,Avbryt,Avbrytt,Avbryt,Abort");
    EXPECT_EQ(text, "&Avbryt");

    TStringList english;
    Main.Glotter->GetExternalStrings(0, "", "", text, true, &english);
    EXPECT_EQ(english.CommaText(), "Avbryt");
}

TEST_F(Lookup, ExactModeTakesTheFirstTextOfAnotherForm)
{
    AnsiString text = "preset";
    Main.Glotter->GetExternalStrings(1, "Button1", "Caption", text, false, nullptr);
    // TThirdForm has Tredje for the same component and property, but its section comes later.
    EXPECT_EQ(text, "Avbryt");
    Main.Glotter->GetExternalStrings(1, "Label3", "Caption", text, false, nullptr);
    EXPECT_EQ(text, "St\xC3\xA4ng");
    Main.Glotter->GetExternalStrings(1, "Nothing", "Caption", text, false, nullptr);
    // A search without a match clears the text instead of leaving the earlier result in place.
    EXPECT_EQ(text, "");
    text = "preset";
    Main.Glotter->GetExternalStrings(2, "Button1", "Caption", text, false, nullptr);
    EXPECT_EQ(text, "");
}

TEST_F(Lookup, WithoutALanguageFileNothingChanges)
{
    Main.Glotter->SetLanguageFile("");
    TStringList list;
    list.Add("kept");
    AnsiString text = "Avbryt";
    Main.Glotter->GetExternalStrings(1, "", "", text, true, &list);
    EXPECT_EQ(list.CommaText(), "kept");
    Main.Glotter->GetExternalStrings(1, "Button1", "Caption", text, false, nullptr);
    // With no file set the text is not even cleared, unlike after a search that finds nothing.
    EXPECT_EQ(text, "Avbryt");
}

TEST_F(Lookup, AMissingFileFindsNothingQuietly)
{
    TBoxRecorder boxes;
    Main.Glotter->SetLanguageFile(Dir.File("NONE.LAN"));
    ASSERT_EQ(Main.Glotter->LanguageFile(), Dir.File("NONE.LAN"));
    AnsiString text = "preset";
    Main.Glotter->GetExternalStrings(1, "Button1", "Caption", text, false, nullptr);
    // A file name that is set but cannot be found counts as a search without a match, so preset is
    // cleared.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(boxes.Boxes().empty());
}
