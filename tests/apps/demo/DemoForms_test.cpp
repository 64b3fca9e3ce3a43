// The demo's forms and its language-file maker, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "apps/demo/LanguageFileMaker.h"
#include "apps/demo/MainForm.h"
#include "apps/demo/OptionsForm.h"
#include "controls/Mbuttons.h"
#include "engine/Glotter.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ModalHandler.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Steps up two levels from the test data folder: "/src/tests/data" gives
// "/src/apps/demo/data/Demo.ini". The fallback "tests/data" leaves a path relative to the working
// directory. A trailing slash in the variable would use up one of the two steps.
fs::path DemoSource()
{
    const char* data = std::getenv("GLOTTER_TEST_DATA");
    return fs::path(data ? data : "tests/data").parent_path().parent_path() / "apps/demo/data/Demo.ini";
}

// The forms live in the application, as the demo's do, and go with the fixture.
class DemoForms : public testing::Test {
protected:
    void SetUp() override
    {
        Main = new TMainForm(Application);
        Main->Show();
    }
    void TearDown() override
    {
        // Frees the main form and any other form a test has opened, so Main must not be used after
        // this. The format settings are globals that a language choice changes, so they are reset
        // for the next test.
        Application->FreeForms();
        ResetFormatSettings();
    }

    // A missing menu item ends only this helper, since ASSERT_NE returns from the function it
    // stands in; the calling test goes on in the old language.
    void ChooseInMenu(const AnsiString& Language)
    {
        TMenuItem* item = Main->LanguageMenu->Find(Language);
        ASSERT_NE(item, nullptr) << Language;
        item->Click();
        // Gives queued messages their turn before the caller checks the forms.
        Application->ProcessMessages();
    }

    TMainForm* Main = nullptr;
};

// The options window is opened once, before the first choice, so each round checks that an already
// open form changes. Only the main window's menu is used to choose.
TEST_F(DemoForms, OptionsWindowTakesColourAndFontOfTheLanguageChosenInTheMainWindow)
{
    struct TCase {
        const char* Language;
        TColor Panel;
        const char* FontName;
        TColor FontColour;
        TFontStyles Style;
    };
    // Neighbouring cases differ in every column, so a property left over from the language before
    // fails. The literal is split after \xA7 because "a" is a hex digit and would be read as part
    // of the escape.
    const TCase cases[] = {
        {"Deutsch", clYellow, "Times New Roman", clMaroon, {fsBold}},
        {"Svenska", clAqua, "Courier New", clBlue, {}},
        {"Fran\xC3\xA7"
         "ais",
            clSilver, "Times New Roman", clPurple, {fsItalic}},
        {"English", clWhite, "Arial", clNavy, {}},
    };
    TOptionsForm* options = Main->ShowOptions();
    for (const TCase& c : cases) {
        ChooseInMenu(c.Language);
        EXPECT_EQ(options->Glotter1->CurrentLanguage(), c.Language);
        EXPECT_EQ(options->SamplePanel->Color(), c.Panel) << c.Language;
        EXPECT_EQ(options->SampleLabel->Font()->Name(), c.FontName) << c.Language;
        EXPECT_EQ(options->SampleLabel->Font()->Color(), c.FontColour) << c.Language;
        EXPECT_EQ(options->SampleLabel->Font()->Style(), c.Style) << c.Language;
    }
}

// The opposite direction: the choice is made in the options window and read back from the main
// one.
TEST_F(DemoForms, MainWindowFollowsTheOptionsSelectorAndFormatsWithItsLocale)
{
    TOptionsForm* options = Main->ShowOptions();
    ChooseItem(options->Glotter1, options->Glotter1->Items()->IndexOf("Svenska"));
    Application->ProcessMessages();
    EXPECT_EQ(Main->Glotter1->CurrentLanguage(), "Svenska");
    EXPECT_EQ(Main->PriceValue->Caption(), "1 234,50 kr");
    // Both items are checked, as the mark has to move and not just be added.
    EXPECT_TRUE(Main->LanguageMenu->Find("Svenska")->Checked());
    EXPECT_FALSE(Main->LanguageMenu->Find("English")->Checked());
}

TEST_F(DemoForms, StatusBarCountsThePiecesOfTheChosenOrderInEachLanguagesPlural)
{
    struct TCase {
        const char* Language;
        const char* One;
        const char* Three;
    };
    // German has the same noun in both columns, so there only the number changes; the other
    // languages tell singular from plural, as "artikel" from "artiklar".
    const TCase cases[] = {{"Deutsch", "1 Artikel", "3 Artikel"}, {"Svenska", "1 artikel", "3 artiklar"},
        {"Fran\xC3\xA7"
         "ais",
            "1 article", "3 articles"},
        {"English", "1 item", "3 items"}};
    // Taken once and read after every change of language, so the panel object has to outlive those
    // changes.
    TStatusPanel* panel = Main->StatusBar1->Panels()->Items(2);
    EXPECT_EQ(panel->Text(), "1 item"); // the first order, one coffee machine
    for (const TCase& c : cases) {
        ChooseInMenu(c.Language);
        // The round before left the second order chosen, so the first must be chosen again for the
        // singular.
        Main->ListView1->SelectItem(0);
        EXPECT_EQ(panel->Text(), c.One) << c.Language;
        Main->ListView1->SelectItem(1); // three bags of beans
        EXPECT_EQ(panel->Text(), c.Three) << c.Language;
    }
    // No order is selected after this change: "3 items" has to become "3 Artikel" by the language
    // change alone.
    ChooseInMenu("Deutsch"); // the chosen order stays chosen
    EXPECT_EQ(panel->Text(), "3 Artikel");
}

TEST_F(DemoForms, QuitQuestionAsksWithTranslatedButtonsAndKeepsTheWindowOnNo)
{
    ChooseInMenu("Deutsch");
    AnsiString question;
    // Must be in place before the button is clicked, as the question is answered from inside that
    // click.
    TModalHandlerScope answer([&](TCustomForm* Box) {
        question = Box->Caption();
        EXPECT_EQ(FindControlByCaption(Box, "Yes"), nullptr);
        ClickControl(FindControlByCaption(Box, "Nein"));
    });
    // The button is found by its German caption, so the language has to be chosen first.
    ClickControl(FindControlByCaption(Main, "Beenden"));
    // The text starts empty, so this also proves that the handler ran.
    EXPECT_EQ(question, "Bitte best\xC3\xA4tigen");
    EXPECT_TRUE(Main->Visible());
    EXPECT_FALSE(Main->MButtons1->Translate());
}

// No language is chosen here, so the button still has its English caption. The question is called
// directly and only its answer is checked.
TEST_F(DemoForms, QuitQuestionAnswersYes)
{
    TModalHandlerScope answer([](TCustomForm* Box) { ClickControl(FindControlByCaption(Box, "Yes")); });
    EXPECT_TRUE(Main->ConfirmQuit());
}

TEST(DemoCurrency, PatternPlacesTheCurrencyAsCurrencyFormatSays)
{
    struct TCase {
        Byte Format;
        Byte Decimals;
        const char* Text;
    };
    // Formats 0 and 1 put the currency before and after the number, 2 and 3 do the same with a
    // space between. With no decimals 1234.5 is rounded up to 1,235.
    const TCase cases[]
        = {{0, 2, "kr1,234.50"}, {1, 2, "1,234.50kr"}, {2, 0, "kr 1,235"}, {3, 1, "1,234.5 kr"}};
    // CurrencyPattern takes no arguments and works from these globals, so all three are set before
    // each call.
    for (const TCase& c : cases) {
        CurrencyString = "kr";
        CurrencyFormat = c.Format;
        CurrencyDecimals = c.Decimals;
        EXPECT_EQ(FormatCurr(CurrencyPattern(), 1234.5), c.Text) << int(c.Format);
    }
    // This test has no fixture to put the globals back.
    ResetFormatSettings();
}

class LanguageFileMaker : public testing::Test {
protected:
    TempDir Folder;
};

TEST_F(LanguageFileMaker, MakesAFileThatEveryFormLoads)
{
    AnsiString target = Folder.File("Demo.LAN");
    MakeLanguageFile(DemoSource().string(), target);
    ASSERT_TRUE(TGlotter::IsLanguageFile(target));
    // Held by a unique_ptr, because this fixture has no TearDown that frees the application's
    // forms.
    auto options = std::make_unique<TOptionsForm>(Application);
    ASSERT_TRUE(options->Glotter1->LoadFromFile(target, options->Glotter1->FormSectionName()));
    EXPECT_EQ(options->Glotter1->FindLanguage("Svenska", true), 2);
    EXPECT_FALSE(ReadWholeFile(target).empty());
}

// Each case adds one wrong piece to the real source and expects a message that names it.
TEST_F(LanguageFileMaker, RefusesASourceThatDoesNotFitTheForms)
{
    const AnsiString source = ReadWholeFile(DemoSource().string());
    const AnsiString section = "[TAboutBoxGlotter1.Deutsch]\n";
    // Without the section, find would give npos, and adding the header's 28 characters would wrap
    // round to 27, a wrong but valid place to insert.
    ASSERT_NE(source.find(section), std::string::npos);
    struct TCase {
        const char* Change;
        AnsiString Section;
        AnsiString Line;
        const char* Message;
    };
    // The third case adds a caption to the German section only, so the complaint is about Svenska,
    // which then has no counterpart.
    const TCase cases[] = {
        {"a component the form lacks", section, "NoSuchLabel.Caption=x\n", "has no NoSuchLabel.Caption"},
        {"a language the demo lacks", "", "[TAboutBoxGlotter1.Dansk]\nTitleLabel.Caption=x\n",
            "unknown language Dansk"},
        {"a missing translation", section, "OKButton.Caption=OK\n", "Svenska lacks OKButton.Caption"},
    };
    for (const TCase& c : cases) {
        // Starts from the unchanged source each time, so the cases don't add up although they
        // share one file name.
        AnsiString text = source;
        // The line goes directly below its section header, or to the end of the text when the case
        // brings a header of its own.
        text.insert(c.Section.empty() ? text.size() : text.find(c.Section) + c.Section.size(), c.Line);
        AnsiString file = Folder.File("Broken.ini");
        WriteWholeFile(file, text);
        try {
            MakeLanguageFile(file, Folder.File("Broken.LAN"));
            // Reached only when nothing was thrown; it records the failure and lets the other
            // cases run.
            ADD_FAILURE() << c.Change << " was accepted";
        } catch (const Exception& error) {
            EXPECT_NE(error.Message().find(c.Message), std::string::npos)
                << c.Change << ": " << error.Message();
        }
    }
}

} // namespace
