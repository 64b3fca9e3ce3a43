/*
 * Creates the save, load and copy-from dialogs without running them modally and checks their
 * initial state, the languages they carry and that their captions fit in each of those languages.
 * Each dialog has its own Glotter1: a test collects the languages from that store, translates the
 * dialog to each in turn and measures the controls. A dialog stays in the language translated
 * last, and some checks after the loops rely on that.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "editor/Copyfrom.h"
#include "editor/Langedit.h"
#include "editor/Load.h"
#include "editor/Save.h"
#include "engine/Glotter.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"
#include "support/CaptionWidth.h"

namespace {

std::vector<AnsiString> LanguagesOf(TGlotter* Glotter)
{
    std::vector<AnsiString> names;
    for (PLangText entry : *Glotter->Languages())
        if (entry->Kind == rkLanguage) names.push_back(entry->Text);
    return names;
}

// The room a caption has: a button's face, a check box or radio button beside its
// mark, a label up to the right edge of its parent.
void ExpectCaptionsFit(TCustomForm* Form, const AnsiString& Language)
{
    // Accelerators are kept by capital letter, so &a on one control and &A on another count as the
    // same key.
    std::map<char, AnsiString> accelerators;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Form->Components(i));
        if (!control || !control->Visible()) continue;
        const AnsiString caption = control->Caption();
        const size_t amp = caption.find('&');
        if (amp != AnsiString::npos && amp + 1 < caption.size()) {
            // The cast to unsigned char comes first because toupper is undefined for the negative
            // values that a char above 127 can have.
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
            EXPECT_EQ(accelerators.count(key), 0u)
                << Language << ": " << caption << " and " << accelerators[key] << " share &" << key;
            accelerators[key] = caption;
        }
        int room = -1;
        if (dynamic_cast<TButton*>(control)) room = 8;
        if (dynamic_cast<TCheckBox*>(control) || dynamic_cast<TRadioButton*>(control)) room = 20;
        if (room >= 0) {
            EXPECT_LE(TextWidth(control, caption) + room, control->Width()) << Language << ": " << caption;
        }
        if (dynamic_cast<TLabel*>(control) || dynamic_cast<TGroupBox*>(control)) {
            // A label at 16 with a text 200 wide needs a parent with a client width of at least 16
            // + 200 + 12 = 228.
            EXPECT_LE(control->Left() + TextWidth(control, caption) + 12, control->Parent()->ClientWidth())
                << Language << ": " << caption;
        }
    }
}

class EditorDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // A null key deletes the whole section, so the Language value one test writes does not
        // reach the next.
        WritePrivateProfileString(GlotterSettingsSection, nullptr, nullptr, GlotterSettingsFile);
    }
};

TEST_F(EditorDialogs, SaveAndLoadShowTheirDefaultLanguageAndFitInEachOfTheirOwn)
{
    // The settings say Swedish, yet both dialogs must open with English captions: created on their
    // own, they do not follow the setting.
    WritePrivateProfileString(GlotterSettingsSection, "Language", "Swedish", GlotterSettingsFile);
    TSaveTo save(nullptr);
    TLoadFrom load(nullptr);
    EXPECT_EQ(save.Caption(), "Save to");
    EXPECT_EQ(save.ClientWidth(), 485);
    EXPECT_EQ(save.ClientHeight(), 277);
    EXPECT_EQ(load.Caption(), "Load from %s");
    EXPECT_EQ(load.ClientHeight(), 354);
    EXPECT_TRUE(save.FormList->MultiSelect() && save.LangList->MultiSelect());
    EXPECT_FALSE(load.InvalidFormList->Enabled() || load.CreateLangList->Enabled());
    EXPECT_EQ(load.CreateLangList->Color(), clBtnFace);
    for (TCustomForm* form : {static_cast<TCustomForm*>(&save), static_cast<TCustomForm*>(&load)}) {
        TGlotter* own = form == &save ? save.Glotter1 : load.Glotter1;
        ASSERT_EQ(LanguagesOf(own), (std::vector<AnsiString> {"English", "Swedish"}));
        for (const AnsiString& language : LanguagesOf(own)) {
            own->Translate(language, false);
            ExpectCaptionsFit(form, language);
        }
    }
    // Swedish came last in the loop, so both dialogs are still in it.
    EXPECT_EQ(save.Caption(), "Spara till");
    EXPECT_EQ(load.Label3->Caption(), "Formulär som inte finns i det här sammanhanget:");
}

TEST_F(EditorDialogs, CopyFromSpeaksSixLanguagesAndEachFits)
{
    TCopyFromForm dialog(nullptr);
    EXPECT_EQ(dialog.ClientWidth(), 431);
    EXPECT_EQ(dialog.ClientHeight(), 214);
    EXPECT_TRUE(dialog.KeyPreview());
    EXPECT_EQ(dialog.ActiveControl(), static_cast<TWinControl*>(dialog.OKBtn));
    EXPECT_EQ(dialog.LanguageList->Style(), csDropDownList);
    EXPECT_TRUE(dialog.Design->Checked());
    EXPECT_FALSE(dialog.Overwrite->Enabled() || dialog.ExternalProp->Enabled());
    ASSERT_EQ(LanguagesOf(dialog.Glotter1),
        (std::vector<AnsiString> {"English", "Swedish", "Dutch", "Indonesian", "Danish", "German"}));
    // The English caption is kept to see, after the translations, that going back to English
    // restores it.
    const AnsiString overwrite = dialog.Overwrite->Caption();
    std::set<AnsiString> captions;
    for (const AnsiString& language : LanguagesOf(dialog.Glotter1)) {
        dialog.Glotter1->Translate(language, false);
        captions.insert(dialog.Caption());
        ExpectCaptionsFit(&dialog, language);
        // The longest language name the kit's own data uses goes into the check box.
        EXPECT_LE(TextWidth(dialog.Overwrite, Format(dialog.Overwrite->Caption(), {"Indonesian"})) + 20,
            dialog.Overwrite->Width())
            << language;
        EXPECT_LE(TextWidth(dialog.LanguageList, dialog.LanguageList->Items()->Get(0)) + 24,
            dialog.LanguageList->Width())
            << language;
        // The number is stored as a message of the dialog, so every language has to give the same
        // one.
        EXPECT_EQ(dialog.Glotter1->GetString("HelpContextNr"), "270");
    }
    EXPECT_EQ(captions.size(), 6u) << "each language has its own caption";
    // German was translated last. The list entry is a text of the dialog as well and changes with
    // it.
    EXPECT_EQ(dialog.LanguageList->Items()->Get(0), "Keine (nur Werte aktualisieren)");
    dialog.Glotter1->Translate("English", false);
    EXPECT_EQ(dialog.Overwrite->Caption(), overwrite);
}

TEST_F(EditorDialogs, CopyFromOpensInTheLanguageOfTheEditorSettings)
{
    // In contrast to the save and load dialogs, this one takes its opening language from the
    // settings.
    WritePrivateProfileString(GlotterSettingsSection, "Language", "Danish", GlotterSettingsFile);
    TCopyFromForm dialog(nullptr);
    EXPECT_EQ(dialog.Caption(), "Kopiér fra");
    EXPECT_EQ(dialog.CancelBtn->Caption(), "&Annuller");
}

} // namespace
