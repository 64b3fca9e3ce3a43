/*
 * Follows a TGlotter from its creation to the loss of the components it translates: the language
 * it starts in, how entries are bound and unbound, which controls it adopts, its change handler,
 * filter and language file. Forms are built as text and loaded through a TForms, and the start
 * language is already applied when Load returns. Forms that are still open influence the language
 * of the next one, so the scope of each TForms matters. The fixture tests share one form, while
 * the others load their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "platform/classes/FormWriter.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"
#include "support/TempDir.h"

using namespace passfixture;

namespace {

// English has no row here. Its "OK" stands in the form text and is captured from there as the
// design text.
const std::vector<TText> ButtonTexts = {
    {1, "Button1", "Caption", -1, "Los"},
    {2, "Button1", "Caption", -1, "Kör"},
};

// The object name is the class name without its first letter, so TPassFileForm gives "object
// PassFileForm: TPassFileForm". GlotterObjectText goes in before the form's closing "end" and must
// therefore be a complete object block with an "end" of its own.
AnsiString SmallForm(const AnsiString& FormClass, const AnsiString& GlotterObjectText)
{
    return "object " + FormClass.substr(1) + ": " + FormClass + R"(
  object Button1: TButton
    Caption = 'OK'
  end
  object ListBox1: TListBox
  end
  object ListBox2: TListBox
  end
)" + GlotterObjectText
        + "end\n";
}

AnsiString Caption(TCustomForm* Form) { return Find<TButton>(Form, "Button1")->Caption(); }

TEST(LifecycleCreate, ANewComponentKnowsOnlyTheDesignLanguage)
{
    TForms forms;
    TCustomForm* form = forms.Load("object Empty: TPassEmptyForm\nend\n");
    // The form text holds no TGlotter, so this one has only what its constructor sets. The form
    // owns it and frees it.
    auto* glotter = new TGlotter(form);
    ASSERT_EQ(glotter->Languages()->Count(), 1);
    PLangText design = glotter->Languages()->Items(0);
    EXPECT_EQ(design->Kind, rkLanguage);
    EXPECT_EQ(design->LanguageID, 0);
    EXPECT_EQ(design->Text, "English");
    EXPECT_EQ(design->Icon, nullptr);
    EXPECT_EQ(glotter->DefaultLanguage(), "English");
    EXPECT_EQ(glotter->CurrentLanguage(), "English");
    EXPECT_EQ(glotter->OwnerForm(), form);
    EXPECT_EQ(glotter->LanguageFilter()->Count(), 0);
    EXPECT_EQ(glotter->AdoptOn(), nullptr);
}

TEST(LifecycleCreate, TheOwnerFormIsTheOwnerOrItsOwner)
{
    TForms forms;
    TCustomForm* form = forms.Load("object Empty: TPassEmptyForm\nend\n");
    // The search for the form goes two steps at most. From a glotter on gauge it is gauge, then
    // form; from one on inner it is inner, then gauge, neither of which is a form, so the result
    // is null although a form stands one step further up.
    auto* gauge = new TPassGauge(form);
    auto* inner = new TPassGauge(gauge);
    EXPECT_EQ((new TGlotter(gauge))->OwnerForm(), form);
    EXPECT_EQ((new TGlotter(inner))->OwnerForm(), nullptr);
}

TEST(LifecycleCreate, PublishesItsPropertiesInOrderWithoutDefaults)
{
    std::vector<AnsiString> names;
    // OwnProps is compared with ElementsAre, so adding, removing or reordering a published
    // property breaks this test.
    for (const auto& prop : TGlotter::StaticClass()->OwnProps) {
        names.push_back(prop->Name);
        EXPECT_EQ(prop->Default, TPropInfo::NoDefault) << prop->Name;
    }
    EXPECT_THAT(names,
        ::testing::ElementsAre("About", "AdoptOn", "DefaultLanguage", "DisableBrowseAtRunTime",
            "LanguageFilter", "LanguageFile", "Languages", "OnTranslate", "OnTranslated", "OnChange"));
    EXPECT_EQ(GetPropInfo(TGlotter::StaticClass(), "OnTranslated")->PropType->Name, "TTranslatedEvent");

    // Shows the effect of NoDefault on a stored form: even a plain False is written out.
    TForms forms;
    TCustomForm* form
        = forms.Load(SmallForm("TPassStoredForm", GlotterObject(ThreeLanguages, {}, "Svenska")));
    AnsiString text = WriteComponentToText(form);
    EXPECT_THAT(text, ::testing::HasSubstr("DefaultLanguage = 'Svenska'"));
    EXPECT_THAT(text, ::testing::HasSubstr("DisableBrowseAtRunTime = False"));
}

TEST(LifecycleStart, TheFirstFormStartsInTheDefaultLanguage)
{
    TForms forms;
    // No call to Translate follows. "Los" must be on the button as soon as the form is loaded.
    TCustomForm* form
        = forms.Load(SmallForm("TPassStartForm", GlotterObject(ThreeLanguages, ButtonTexts, "Deutsch")));
    TGlotter* glotter = GlotterOf(form);
    EXPECT_EQ(Caption(form), "Los");
    EXPECT_EQ(glotter->CurrentLanguage(), "Deutsch");
    ASSERT_NE(glotter->SelectedLanguage(), nullptr);
    EXPECT_EQ(glotter->SelectedLanguage()->Text, "Deutsch");
}

TEST(LifecycleStart, ADefaultLanguageThatIsNotListedSelectsTheFirstItem)
{
    TForms forms;
    // "Klingon" is not in the list, so the selection falls back to index 0 and the button keeps
    // its design text.
    TCustomForm* form
        = forms.Load(SmallForm("TPassStartForm", GlotterObject(ThreeLanguages, ButtonTexts, "Klingon")));
    TGlotter* glotter = GlotterOf(form);
    EXPECT_EQ(glotter->ItemIndex(), 0);
    EXPECT_EQ(glotter->CurrentLanguage(), "English");
    EXPECT_EQ(Caption(form), "OK");
}

TEST(LifecycleStart, AFormOpenedLaterStartsInTheLanguageOfTheOpenForms)
{
    TForms forms;
    // This form stays open in forms for the rest of the test and sets the language, Deutsch, that
    // the next two meet.
    forms.Load(SmallForm("TPassFirstForm", GlotterObject(ThreeLanguages, ButtonTexts, "Deutsch")));
    // Names no default language of its own, so "Los" can only come from the language of the open
    // form.
    TCustomForm* second
        = forms.Load(SmallForm("TPassSecondForm", GlotterObject(ThreeLanguages, ButtonTexts)));
    EXPECT_EQ(Caption(second), "Los");
    EXPECT_EQ(GlotterOf(second)->CurrentLanguage(), "Deutsch");

    // Deutsch is not among this form's languages. Its own default Svenska is not used instead; the
    // first item is selected, so the caption is "OK" and not "Kör".
    TCustomForm* third = forms.Load(SmallForm("TPassThirdForm",
        GlotterObject({{0, "English"}, {2, "Svenska"}}, {{2, "Button1", "Caption", -1, "Kör"}}, "Svenska")));
    EXPECT_EQ(GlotterOf(third)->ItemIndex(), 0);
    EXPECT_EQ(Caption(third), "OK");
}

// Gives each test a fresh form whose glotter has adopted ListBox2 and starts in the design
// language. Glotter and Button are bare pointers into that form, so a test that deletes the button
// must not use Button afterwards.
class LifecycleFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = Forms.Load(SmallForm(
            "TPassNotifyForm", GlotterObject(ThreeLanguages, ButtonTexts, "", "    AdoptOn = ListBox2\n")));
        Glotter = GlotterOf(Form);
        Button = Find<TButton>(Form, "Button1");
    }

    // Matches by component name and not by Instance, so entries are still found after their button
    // has been removed or freed. Language entries are left out by their kind.
    std::vector<PLangText> ButtonEntries() const
    {
        std::vector<PLangText> entries;
        for (PLangText entry : *Glotter->Languages())
            if (entry->Kind != rkLanguage && entry->ComponentName == "Button1") entries.push_back(entry);
        return entries;
    }

    TForms Forms;
    TCustomForm* Form = nullptr;
    TGlotter* Glotter = nullptr;
    TButton* Button = nullptr;
};

TEST_F(LifecycleFormTest, AComponentTakenOutAndPutBackIsUnboundAndBoundAgain)
{
    ASSERT_EQ(ButtonEntries().size(), 3u); // Deutsch, Svenska and the captured design text
    // Removing takes the button away from its owner without freeing it, so the pointer stays
    // usable below.
    Form->RemoveComponent(Button);
    for (PLangText entry : ButtonEntries()) {
        EXPECT_EQ(entry->Kind, rkInvalid);
        EXPECT_EQ(entry->Instance, nullptr);
        EXPECT_EQ(entry->PropInfo, nullptr);
    }
    // Translate still succeeds with unbound entries, but it no longer reaches the button, which
    // keeps "OK".
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Button->Caption(), "OK");

    // Putting the button back is enough to bind its entries again by name; no UpdateLanguages call
    // is needed. The form owns the button again from here on.
    Form->InsertComponent(Button);
    for (PLangText entry : ButtonEntries()) {
        EXPECT_EQ(entry->Kind, rkProperty);
        EXPECT_EQ(entry->Instance, Button);
    }
    EXPECT_TRUE(Glotter->Translate("Svenska", false));
    EXPECT_EQ(Button->Caption(), "Kör");
}

TEST_F(LifecycleFormTest, AFreedComponentLeavesItsTextsInvalidAndLaterPassesSkipThem)
{
    // Here the button is really destroyed. Its three texts stay in the list with a null Instance,
    // and a pass into either language must step over them instead of following a stale pointer.
    delete Button;
    std::vector<PLangText> entries = ButtonEntries();
    ASSERT_EQ(entries.size(), 3u);
    for (PLangText entry : entries) {
        EXPECT_EQ(entry->Kind, rkInvalid);
        EXPECT_EQ(entry->Instance, nullptr);
    }
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_TRUE(Glotter->Translate("English", false));
}

TEST_F(LifecycleFormTest, FreeingTheAdoptedControlClearsAdoptOn)
{
    ASSERT_EQ(Glotter->AdoptOn(), Find<TListBox>(Form, "ListBox2"));
    // The glotter must notice that the list box is freed, or AdoptOn would keep pointing at a
    // destroyed control.
    delete Find<TListBox>(Form, "ListBox2");
    EXPECT_EQ(Glotter->AdoptOn(), nullptr);
}

TEST_F(LifecycleFormTest, AButtonIsRefusedAsAdoptOnWithAMessage)
{
    TComponent* adopted = Glotter->AdoptOn();
    std::vector<bool> shown;
    {
        // Takes the place of a user at the message box and notes whether the box shows this exact
        // text. The result must be one true: one box, with the right message. The inner block ends
        // the handler before the remaining checks.
        TModalHandlerScope handler([&](TCustomForm* Box) {
            shown.push_back(
                FindControlByCaption(Box, "Error setting AdoptOn property, an illigal component") != nullptr);
        });
        Glotter->SetAdoptOn(Button);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre(true));
    // A refused control leaves the earlier choice in place, while null is accepted below and
    // clears it.
    EXPECT_EQ(Glotter->AdoptOn(), adopted);

    Glotter->SetAdoptOn(nullptr);
    EXPECT_EQ(Glotter->AdoptOn(), nullptr);
}

TEST_F(LifecycleFormTest, EveryKindOfSelectorIsAccepted)
{
    auto* mainMenu = new TMainMenu(Form);
    auto* popupMenu = new TPopupMenu(Form);
    auto* menuItem = new TMenuItem(Form);
    mainMenu->Items()->Add(menuItem);
    auto* tabSet = new TTabSet(Form);
    tabSet->SetParent(Form);
    auto* comboBox = new TComboBox(Form);
    comboBox->SetParent(Form);
    auto* radioGroup = new TRadioGroup(Form);
    radioGroup->SetParent(Form);
    int boxes = 0;
    TModalHandlerScope handler([&](TCustomForm*) { ++boxes; });
    // Each selector replaces the one before. A refusal would open a message box, so the handler's
    // count must still be 0 at the end.
    for (TComponent* selector : std::initializer_list<TComponent*> {
             tabSet, mainMenu, popupMenu, Find<TListBox>(Form, "ListBox1"), comboBox, radioGroup, menuItem}) {
        Glotter->SetAdoptOn(selector);
        EXPECT_EQ(Glotter->AdoptOn(), selector) << selector->ClassName();
    }
    EXPECT_EQ(boxes, 0);
}

TEST_F(LifecycleFormTest, TheApplicationsChangeHandlerIsCalledAndTheFormIsTranslated)
{
    int changes = 0;
    // The application's handler does not replace the glotter's own work: one selection calls it
    // once and also translates the form.
    Glotter->SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, Glotter);
        ++changes;
    });
    // SelectItem takes a position in Items(), not a language ID, so the position is looked up by
    // name.
    ASSERT_TRUE(Glotter->SelectItem(Glotter->Items()->IndexOf("Svenska")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Button->Caption(), "Kör");
}

TEST_F(LifecycleFormTest, TheLanguageFilterIsACopyAndRefillsTheList)
{
    TStringList filter;
    // The filter names languages to leave out and ignores case: "deutsch" removes "Deutsch" and
    // leaves the other two.
    filter.Add("deutsch");
    Glotter->SetLangFilter(&filter);
    // Clearing the caller's list must not change the glotter's filter, which has its own copy of
    // the lines.
    filter.Clear();
    EXPECT_EQ(Glotter->LanguageFilter()->Text(), "deutsch\n");
    EXPECT_EQ(Glotter->Items()->Text(), "English\nSvenska\n");

    // Null does not clear the filter; the one line set above is still there.
    Glotter->SetLangFilter(nullptr);
    EXPECT_EQ(Glotter->LanguageFilter()->Count(), 1);
}

// Gives neither languages nor texts, so whatever such a form shows in another language must come
// from the file.
AnsiString FileGlotter(const AnsiString& FileName, const AnsiString& DefaultLanguage)
{
    return "  object Glotter1: TGlotter\n    DefaultLanguage = '" + DefaultLanguage
        + "'\n    LanguageFile = '" + FileName + "'\n  end\n";
}

TEST(LifecycleLanguageFile, LoadedReadsTheFileAndARemovalWritesItWithTheRemovedTexts)
{
    // Runs the same steps for both file forms: SaveToFile writes the .LAN file and Export the .txt
    // file.
    for (const char* extension : {".LAN", ".txt"}) {
        TempDir folder;
        AnsiString fileName = folder.File(AnsiString("Texts") + extension);
        bool binary = AnsiString(extension) == ".LAN";
        {
            TForms forms;
            // Only writes the file. Its form is gone at the end of the block, so the next one
            // starts in its own default language and not in that of an open form.
            TGlotter* glotter = GlotterOf(
                forms.Load(SmallForm("TPassFileForm", GlotterObject(ThreeLanguages, ButtonTexts))));
            ASSERT_TRUE(binary ? glotter->SaveToFile(fileName, glotter->FormSectionName())
                               : glotter->Export(fileName, glotter->FormSectionName(), nullptr));
        }
        {
            TForms forms;
            TCustomForm* form = forms.Load(SmallForm("TPassFileForm", FileGlotter(fileName, "Deutsch")));
            EXPECT_EQ(Caption(form), "Los") << extension;
            // This text exists only in memory, and the test calls neither SaveToFile nor Export
            // after it. It must reach the file through the write that deleting the button sets
            // off.
            AddText(GlotterOf(form), {2, "ListBox1", "Hint", -1, "Lista"});
            delete Find<TButton>(form, "Button1");
        }
        TForms forms;
        // Reads the file a second time. "Kör" shows that the deleted button's texts were still
        // written, and "Lista" that the text added in memory was written too.
        TCustomForm* form = forms.Load(SmallForm("TPassFileForm", FileGlotter(fileName, "Svenska")));
        EXPECT_EQ(Caption(form), "Kör") << extension;
        EXPECT_EQ(Find<TListBox>(form, "ListBox1")->Hint(), "Lista") << extension;
    }
}

} // namespace
