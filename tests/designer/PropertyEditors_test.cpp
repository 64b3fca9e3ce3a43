/*
 * Drives the property editors of a glotter as an object inspector would: it reads the value and
 * attributes of a row, lists its choices, sets a value and opens its dialog. The designer's count
 * of changes tells whether an editor changed the component; setting the language file directly on
 * the glotter does not raise it. The file dialog has a fixture of its own, which copies what the
 * dialog shows before closing it, so that a test can check this afterwards together with the
 * property.
 */
#include "DesignedGlotter.h"

#include "controls/Mcombbox.h"
#include "designer/GlotterPropertyEditors.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Tabs.h"
#include "support/StoreRecords.h"
#include "support/TempDir.h"

namespace {

using TGlotterProperties = DesignedGlotter;

// Makes a component owned by Owner, which then frees it. A menu or menu item is no control and
// gets an owner only; a control is also put on the form when Owner is a window.
template<class T> T* Add(TComponent* Owner, const AnsiString& Name)
{
    auto* component = new T(Owner);
    component->SetName(Name);
    if (auto* control = dynamic_cast<TControl*>(component))
        if (auto* form = dynamic_cast<TWinControl*>(Owner)) control->SetParent(form);
    return component;
}

TEST_F(TGlotterProperties, EachRowShowsItsValueWithItsAttributes)
{
    TempDir folder;
    const AnsiString file = folder.File("Texts.LAN");
    G->SetLanguageFile(file);
    ASSERT_EQ(G->LanguageFile(), file);
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    PropertyEditor("DefaultLanguage")->SetValue("Svenska");
    auto* group = Add<TRadioGroup>(FForm, "RadioGroup1");
    G->SetAdoptOn(group);
    // The stored About text must not show: the row keeps its fixed prompt whatever the property
    // holds.
    G->SetAbout("typed into the form file");

    struct TRow {
        const char* Prop;
        TPropertyAttributes Attributes;
        AnsiString Shown;
    };
    // The AdoptOn row takes its expected attributes from a plain TComponentProperty, so its editor
    // may differ from the stock one in the values it offers but not in its attributes.
    const TRow rows[] = {
        {"About", {paDialog, paReadOnly}, "(Dbl click here ...)"},
        {"Languages", {paDialog, paReadOnly}, "(Languages ...)"},
        {"LanguageFile", {paDialog}, file},
        {"DefaultLanguage", {paValueList, paReadOnly}, "Svenska"},
        {"AdoptOn", TComponentProperty(nullptr, G, GetPropInfo(G, "AdoptOn")).GetAttributes(), "RadioGroup1"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Prop);
        TPropertyEditorPtr editor = PropertyEditor(row.Prop);
        EXPECT_EQ(editor->GetName(), row.Prop);
        EXPECT_TRUE(editor->GetAttributes() == row.Attributes);
        EXPECT_EQ(editor->GetValue(), row.Shown);
    }
}

// The inspector refuses typing for read-only rows; what reaches SetValue anyway changes nothing.
TEST_F(TGlotterProperties, AboutAndLanguagesCannotBeTypedInto)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    for (const char* prop : {"About", "Languages"}) {
        SCOPED_TRACE(prop);
        TPropertyEditorPtr editor = PropertyEditor(prop);
        const AnsiString shown = editor->GetValue();
        editor->SetValue("Typed");
        EXPECT_EQ(editor->GetValue(), shown);
    }
    EXPECT_EQ(G->About(), "");
    // Two languages: English, which the store has besides those added, and Deutsch. Typed has not
    // become a third.
    EXPECT_EQ(G->Languages()->Count(), 2);
    EXPECT_EQ(FDesigner->ModifiedCount(), 0);
}

TEST_F(TGlotterProperties, DefaultLanguageOffersTheLanguagesInStoreOrderAndNothingElse)
{
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    // Texts are mixed in between the languages, under Svenska, under language 0 and under Deutsch,
    // so the list is right only if it picks out the language entries.
    AddLanguageText(G, "Svenska", "Label1", "Caption", "Namn");
    AddLanguageText(G, "Svenska", "Glotter1", "#Greeting", "Hej");
    AddStoreText(G, 0, "Label1", "Caption", "Name");
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    AddLanguageText(G, "Deutsch", "Label1", "Caption", "Vorname");
    // A message whose name and text both contain a language's name; Deutsch must still be offered
    // only once.
    AddLanguageText(G, "Deutsch", "Glotter1", "#Deutsch", "Deutsch");
    EXPECT_EQ(ValuesOf("DefaultLanguage"), (std::vector<AnsiString> {"English", "Svenska", "Deutsch"}));

    PropertyEditor("DefaultLanguage")->SetValue("Deutsch");
    EXPECT_EQ(G->DefaultLanguage(), "Deutsch");
    EXPECT_EQ(FDesigner->ModifiedCount(), 1);
}

TEST_F(TGlotterProperties, AdoptOnOffersWhatCanServeAsTheSelectorInComponentOrder)
{
    struct TCase {
        const char* Name;
        std::function<void(TForm*)> Build;
        std::vector<AnsiString> Offered;
    };
    // The expected names leave out memos, buttons, edits and the TMComboBox, though a plain
    // TComboBox is offered. The menu item is owned by the form, so it counts as a component of its
    // own next to its menu.
    const TCase cases[] = {
        {"menu, memo and radio group",
            [](TForm* Form) {
                auto* menu = Add<TMainMenu>(Form, "MainMenu1");
                auto* item = Add<TMenuItem>(Form, "File1");
                menu->Items()->Add(item);
                Add<TMemo>(Form, "Memo1");
                Add<TRadioGroup>(Form, "RadioGroup1");
            },
            {"MainMenu1", "File1", "RadioGroup1"}},
        {"every kind among others",
            [](TForm* Form) {
                Add<TButton>(Form, "Button1");
                Add<TTabSet>(Form, "TabSet1");
                Add<TEdit>(Form, "Edit1");
                Add<TPopupMenu>(Form, "PopupMenu1");
                Add<TMComboBox>(Form, "MComboBox1");
                Add<TListBox>(Form, "ListBox1");
                Add<TComboBox>(Form, "ComboBox1");
            },
            {"TabSet1", "PopupMenu1", "ListBox1", "ComboBox1"}},
        {"nothing to adopt", [](TForm* Form) { Add<TMemo>(Form, "Memo1"); }, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs an empty form, so the fixture is torn down and built again by hand. This
        // order keeps the calls paired: the framework made the first SetUp and makes the last
        // TearDown.
        TearDown();
        SetUp();
        c.Build(FForm);
        const std::vector<AnsiString> offered = ValuesOf("AdoptOn");
        EXPECT_EQ(offered, c.Offered);
        // Every name offered is one that the property takes.
        for (const AnsiString& name : offered) {
            PropertyEditor("AdoptOn")->SetValue(name);
            ASSERT_NE(G->AdoptOn(), nullptr) << name;
            EXPECT_EQ(G->AdoptOn()->Name(), name);
            EXPECT_EQ(PropertyEditor("AdoptOn")->GetValue(), name);
        }
        PropertyEditor("AdoptOn")->SetValue("");
        EXPECT_EQ(G->AdoptOn(), nullptr);
    }
}

// ------------------------------------------------------------ LanguageFile dialog

class LanguageFileDialog : public DesignedGlotter {
protected:
    struct TSeenDialog {
        AnsiString Title;
        std::vector<AnsiString> Types;
        AnsiString Folder;
        AnsiString Name;
    };

    // Opens the dialog of the LanguageFile row, types Typed into it and presses Enter;
    // Cancel when Typed is empty.
    TSeenDialog Choose(const AnsiString& Typed)
    {
        TSeenDialog seen;
        Answering({[&](TCustomForm* Form) {
            auto* dialog = dynamic_cast<TFileDialogForm*>(Form);
            ASSERT_NE(dialog, nullptr) << Form->ClassName();
            seen.Title = Form->Caption();
            for (int i = 0; i < dialog->TypeCombo()->Items()->Count(); ++i)
                seen.Types.push_back(dialog->TypeCombo()->Items()->Get(i));
            seen.Folder = ExcludeTrailingPathDelimiter(dialog->Folder());
            seen.Name = dialog->FileNameEdit()->Text();
            if (Typed.empty()) {
                ClickControl(FindControlByCaption(Form, "Cancel"));
                return;
            }
            // The edit can open with the current file's name in it; emptying it first leaves Typed
            // alone in the edit.
            dialog->FileNameEdit()->SetText("");
            TypeText(dialog->FileNameEdit(), Typed);
            PressKey(dialog->FileNameEdit(), VK_RETURN);
            // A name that the dialog refuses would not give mrOk, and a test that expects no
            // change would then pass for the wrong reason.
            EXPECT_EQ(Form->ModalResult(), mrOk) << Typed;
        }},
            [&] { PropertyEditor("LanguageFile")->Edit(); });
        return seen;
    }

    TempDir Folder;
};

TEST_F(LanguageFileDialog, IsTheEditorsOpenDialogStartingAtTheCurrentFile)
{
    const AnsiString file = Folder.File("Texts.LAN");
    G->SetLanguageFile(file);
    ASSERT_EQ(G->LanguageFile(), file);
    const TSeenDialog seen = Choose("");
    EXPECT_EQ(seen.Title, "Select a language file");
    EXPECT_EQ(seen.Types, (std::vector<AnsiString> {"Text files (*.TXT)", "Language files (*.LAN)"}));
    EXPECT_EQ(seen.Folder, Folder.Path().string());
    EXPECT_EQ(seen.Name, "Texts.LAN");
    EXPECT_EQ(G->LanguageFile(), file);
    EXPECT_EQ(FDesigner->ModifiedCount(), 0);
}

// A name with the project macro starts the dialog where the macro points.
TEST_F(LanguageFileDialog, ExpandsTheProjectMacroOfTheCurrentName)
{
    FDesigner->SetProjectDirectory(Folder.Path().string());
    const AnsiString file = Folder.File("Shared.LAN");
    ASSERT_TRUE(G->SaveToFile(file, G->FormSectionName()));
    G->SetLanguageFile(file);
    // The stored name has the macro in place of the project folder and its delimiter. The name is
    // compared in capitals, so the case in which it is kept does not matter.
    ASSERT_EQ(UpperCase(G->LanguageFile()), "%EXEPATH%SHARED.LAN");
    const TSeenDialog seen = Choose("");
    EXPECT_EQ(seen.Folder, Folder.Path().string());
    EXPECT_EQ(seen.Name, "Shared.LAN");
}

TEST_F(LanguageFileDialog, SetsTheChosenNameUnlessOnlyItsCaseDiffers)
{
    struct TCase {
        const char* Current;
        const char* Typed;
        const char* Expected; // the file now named; nullptr: unchanged
    };
    // Typed without an extension, Other becomes Other.LAN. The SPRÅK row needs a comparison that
    // folds Å as well as the ASCII letters, while Sprak with a plain a is a different name and is
    // set.
    const TCase cases[] = {
        {"Texts.LAN", "Other.LAN", "Other.LAN"},
        {"Texts.LAN", "Other", "Other.LAN"},
        {"Texts.LAN", "Texts.LAN", nullptr},
        {"Texts.LAN", "texts.lan", nullptr},
        {"Språk.LAN", "SPRÅK.LAN", nullptr},
        {"Språk.LAN", "Sprak.LAN", "Sprak.LAN"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Current) + " <- " + c.Typed);
        TearDown();
        SetUp();
        const AnsiString current = Folder.File(c.Current);
        G->SetLanguageFile(current);
        ASSERT_EQ(G->LanguageFile(), current);
        Choose(c.Typed);
        // A name that differs only in case leaves the stored spelling: typing texts.lan over
        // Texts.LAN keeps Texts.LAN and counts no change.
        EXPECT_EQ(G->LanguageFile(), c.Expected ? Folder.File(c.Expected) : current);
        EXPECT_EQ(FDesigner->ModifiedCount(), c.Expected ? 1 : 0);
    }
}

} // namespace
