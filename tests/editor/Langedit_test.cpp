/*
 * Tests the modal language editor that a TGlotter opens through Edit, working its controls and
 * then checking the stored languages, the settings file and the designer. The LangEditor fixture
 * builds a form with three languages, and its Edit helper installs a modal handler: the editor
 * form goes to the test's own function, while a box opened from there is noted in Seen and
 * answered from the front of the Answers queue. Answers must therefore be queued before the click
 * that opens the box, in the order the boxes appear. The UsedProps fixture skips the modal loop
 * and calls methods of an editor form it creates itself, to check the outline of used properties
 * and the values a property accepts.
 */
#include <gtest/gtest.h>

#include "support/StoreRecords.h"

#include <deque>
#include <functional>
#include <regex>
#include <set>

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/classes/Streams.h"
#include "platform/design/Design.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"
#include "platform/windows/WindowManager.h"
#include "support/CaptionWidth.h"
#include "support/TempDir.h"

namespace {

AnsiString Setting(const char* Key)
{
    return GetPrivateProfileString(GlotterSettingsSection, Key, "<none>", GlotterSettingsFile);
}

void WriteSettingForTest(const char* Key, const char* Value)
{
    WritePrivateProfileString(GlotterSettingsSection, Key, Value, GlotterSettingsFile);
}

// Copies the list out so that one EXPECT_EQ compares contents and order together.
std::vector<AnsiString> ItemsOf(TMComboBox* Combo)
{
    std::vector<AnsiString> items;
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        items.push_back(Combo->Items()->Get(i));
    return items;
}

// Text stays empty for a form that is neither a message box nor an input box, such as the file
// dialog or a second editor.
struct TSeenBox {
    AnsiString Title;
    AnsiString Text;
};

// Drives the editor as a user does: the first modal form is the editor, which
// Act works on; every box it opens is answered by the next queued answer.
class LangEditor : public testing::Test {
protected:
    void SetUp() override
    {
        // A null key removes the whole section. A Language or LastLanguageID left behind by an
        // earlier test would otherwise decide what the next editor opens with.
        WritePrivateProfileString(GlotterSettingsSection, nullptr, nullptr, GlotterSettingsFile);
        FForm = new TForm(nullptr);
        FForm->SetName("Form1");
        G = new TGlotter(FForm);
        G->SetName("Glotter1");
        G->SetParent(FForm);
        // English is already language 0 without being added here, so Deutsch becomes 1 and Svenska
        // 2. Later tests rely on these numbers in LastLanguageID, FindLanguage and
        // Languages()->Items(1).
        ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
        ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
        G->UpdateList(false);
    }
    // The form was passed as owner to the Glotter and to the controls the tests create, so
    // deleting it frees them as well.
    void TearDown() override { delete FForm; }

    using TAct = std::function<void(TLangEditorForm* Editor)>;

    // Runs one editor session on G. Act gets the open editor form and may click, choose and check
    // in it; Hidden names the languages to leave out of the list. The handler lives as long as the
    // scope object, that is until this method returns.
    void Edit(const TAct& Act, TStrings* Hidden = nullptr)
    {
        // Above zero while Act is running. An editor form that opens during that time, as
        // Ctrl+Alt+E causes, is then treated as a box and uses up a queued answer.
        int depth = 0;
        TModalHandlerScope scope([&](TCustomForm* Form) {
            auto* editor = dynamic_cast<TLangEditorForm*>(Form);
            if (editor && depth == 0) {
                ++depth;
                Act(editor);
                --depth;
                // Cancels the session when Act clicked neither OK nor Cancel, so most tests here
                // end with Cancel. A result that Act did set is kept.
                if (Form->ModalResult() == mrNone) CloseModal(Form, mrCancel);
                return;
            }
            TSeenBox seen;
            seen.Title = Form->Caption();
            if (auto* box = dynamic_cast<TMessageForm*>(Form)) seen.Text = box->Message()->Caption();
            if (auto* input = dynamic_cast<TInputQueryForm*>(Form)) seen.Text = input->Prompt()->Caption();
            // Recorded before the queue is checked, so a box nobody expected still shows up in
            // Seen and in the failure message.
            Seen.push_back(seen);
            // A failed ASSERT leaves just this lambda, not the test, so the code after G->Edit
            // still runs.
            ASSERT_FALSE(Answers.empty()) << "unexpected box " << seen.Title << ": " << seen.Text;
            // Taken out of the queue before it runs: pop_front destroys the stored function, and a
            // box opened by the answer has to find the next one at the front.
            auto answer = Answers.front();
            Answers.pop_front();
            answer(Form);
        });
        G->Edit(Hidden);
        // A leftover answer means that a box the test expected did not open.
        EXPECT_TRUE(Answers.empty()) << Answers.size() << " answers left over";
    }

    // Builds an answer for an input box: replace its text, then click OK. Text is captured by
    // value because the answer runs later, when the caller's argument is already gone.
    static std::function<void(TCustomForm*)> Type(const AnsiString& Text)
    {
        return [Text](TCustomForm* Form) {
            TEdit* edit = static_cast<TInputQueryForm*>(Form)->Edit();
            // Clears what the box may open with, so the result is the given text alone. Type("")
            // thus confirms an empty box.
            edit->SetText("");
            // A line break cannot be typed into the box; it can only arrive pasted.
            if (Text.find('\n') != AnsiString::npos)
                edit->SetText(Text);
            else
                TypeText(edit, Text);
            ClickControl(FindControlByCaption(Form, "OK"));
        };
    }
    // Builds an answer that clicks a button by its caption, written without the ampersand:
    // Press("Nein") finds the button whose window text is "&Nein".
    static std::function<void(TCustomForm*)> Press(const AnsiString& Caption)
    {
        return [Caption](TCustomForm* Form) {
            TControl* button = FindControlByCaption(Form, Caption);
            // Ends the answer with the caption in the message instead of passing a null button on
            // to ClickControl.
            ASSERT_NE(button, nullptr) << Caption;
            ClickControl(button);
        };
    }

    // Finds the control by its component name, which stays the same when the editor is translated,
    // unlike its caption.
    static void Click(TLangEditorForm* Editor, const char* Name)
    {
        ClickControl(FindControlByName(Editor, Name));
    }
    static AnsiString Selected(TLangEditorForm* Editor)
    {
        int item = Editor->LanguageListBox->ItemIndex();
        return item < 0 ? AnsiString("<none>") : Editor->LanguageListBox->Items()->Get(item);
    }
    // The language has to be in the list, so a hidden one cannot be chosen. A failed ASSERT leaves
    // this helper alone; the calling test goes on with the old selection.
    static void Choose(TLangEditorForm* Editor, const AnsiString& Language)
    {
        int item = Editor->LanguageListBox->Items()->IndexOf(Language);
        ASSERT_NE(item, -1) << Language;
        ChooseItem(Editor->LanguageListBox, item);
    }

    // ObjectNr stays -1 for a plain property. For Items it is the line, so 0 is shown as "Items
    // 0"; for Font it picks a part, so 3 is shown as "Font.Name". The returned entry is the one in
    // the store, which lets tests change or compare it directly.
    PLangText AddText(const AnsiString& Language, const AnsiString& Component, const AnsiString& Prop,
        const AnsiString& Text, int ObjectNr = -1)
    {
        return AddLanguageText(G, Language, Component, Prop, Text, ObjectNr);
    }

    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
    // Used from the front, one per box. Edit reports whatever is left when the session ends.
    std::deque<std::function<void(TCustomForm*)>> Answers;
    // Edit appends here without clearing, so a test that counts boxes over several sessions clears
    // it in between.
    std::vector<TSeenBox> Seen;
};

TEST_F(LangEditor, OpensOnTheDesignLanguageWithTheLanguageButtonsOfThatState)
{
    // Without this flag the test would pass with nothing checked if the editor did not open.
    bool shown = false;
    Edit([&](TLangEditorForm* editor) {
        shown = true;
        EXPECT_EQ(editor->Caption(), "Language Editor");
        EXPECT_EQ(editor->ClientWidth(), 491);
        EXPECT_EQ(editor->ClientHeight(), 351);
        EXPECT_EQ(
            ItemsOf(editor->LanguageListBox), (std::vector<AnsiString> {"English", "Deutsch", "Svenska"}));
        EXPECT_EQ(Selected(editor), "English");
        EXPECT_EQ(editor->FDesignLanguage, "English");
        EXPECT_TRUE(editor->LangAddBtn->Enabled());
        EXPECT_TRUE(editor->LangRenameBtn->Enabled());
        EXPECT_TRUE(editor->LangImageBrowse->Enabled());
        // The design language cannot be deleted, gets no added properties and cannot copy from
        // another language. Choosing Deutsch below turns these three buttons on.
        EXPECT_FALSE(editor->LangDeleteBtn->Enabled());
        EXPECT_FALSE(editor->PropAddBtn->Enabled());
        EXPECT_FALSE(editor->CopyFromBtn->Enabled());
        EXPECT_FALSE(editor->LangImageClear->Enabled());
        EXPECT_TRUE(editor->SaveBtn->Enabled());
        EXPECT_TRUE(editor->LoadBtn->Enabled());
        EXPECT_TRUE(editor->LookupText->Enabled());
        // The form on its own supplies one section, so there is nothing to choose and the list is
        // disabled.
        EXPECT_FALSE(editor->FormList->Enabled());
        EXPECT_EQ(ItemsOf(editor->FormList), (std::vector<AnsiString> {G->FormSectionName()}));
        EXPECT_FALSE(editor->Directional->Visible());

        Choose(editor, "Deutsch");
        EXPECT_TRUE(editor->LangDeleteBtn->Enabled());
        EXPECT_TRUE(editor->PropAddBtn->Enabled());
        EXPECT_TRUE(editor->CopyFromBtn->Enabled());
    });
    EXPECT_TRUE(shown);
}

TEST_F(LangEditor, AddingSelectsTheNewLanguageWithAnEmptyOutline)
{
    AddText("Deutsch", "Form1", "Caption", "Formular");
    Answers = {Type("Français")};
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        // One stored text makes two nodes: the component Form1 and its Caption below it.
        EXPECT_EQ(editor->PropList->ItemCount(), 2);
        Click(editor, "LangAddBtn");
        EXPECT_EQ(Selected(editor), "Français");
        EXPECT_EQ(editor->PropList->ItemCount(), 0);
        EXPECT_TRUE(editor->LangDeleteBtn->Enabled());
    });
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Title, "Add a new language");
    EXPECT_EQ(Seen[0].Text, "Language name:");
    // The session ended with Cancel, yet the language is there: adding works on the Glotter at
    // once and does not wait for OK.
    EXPECT_NE(G->FindLanguage("Français", false), -1);
    EXPECT_NE(G->Items()->IndexOf("Français"), -1);
}

TEST_F(LangEditor, RefusedNamesChangeNothing)
{
    TStringList hidden;
    hidden.Add("Svenska");
    // Four reasons to refuse: a name in the list, a name that is hidden but still taken, a closing
    // bracket and a line break. The exported text file has headers ending in a bracket, such as
    // ".Allemand]".
    const AnsiString refused[] = {"Deutsch", "Svenska", "Bad]Name", "Two\nLines"};
    for (const AnsiString& name : refused) {
        Seen.clear();
        // A refused name opens two boxes, the input box and then the message with the reason.
        Answers = {Type(name), Press("OK")};
        Edit([&](TLangEditorForm* editor) { Click(editor, "LangAddBtn"); }, &hidden);
        ASSERT_EQ(Seen.size(), 2u) << name;
        EXPECT_EQ(Seen[1].Text, "Couldn't add " + name);
    }
    EXPECT_EQ(G->Languages()->Count(), 3);
    // Cancel and an empty name do nothing.
    Answers = {Type("")};
    // One answer is queued, for the input box. A message box after the empty name would find the
    // queue empty and fail inside Edit.
    Edit([&](TLangEditorForm* editor) { Click(editor, "LangAddBtn"); });
    EXPECT_EQ(G->Languages()->Count(), 3);
}

TEST_F(LangEditor, BoxesCarryTheEditorsLanguageOnTheirButtonsAndTheDeletePromptsTitle)
{
    // Has to be written before Edit, as the editor takes its own language from the settings when
    // it opens.
    WriteSettingForTest("Language", "German");
    std::vector<AnsiString> buttons;
    AnsiString title;
    Answers = {[&](TCustomForm* Form) {
        // Read here because the box exists only while its answer runs. The window texts are
        // compared, which is what the user sees on the title bar and the buttons.
        title = GetWindowText(Form->Handle());
        for (TButton* button : static_cast<TMessageForm*>(Form)->Choices())
            buttons.push_back(GetWindowText(button->Handle()));
        Press("Nein")(Form);
    }};
    // Starts as true so that the check below fails if the click is not reached.
    bool translatingAfter = true;
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        Click(editor, "LangDeleteBtn");
        // The German title belongs to the delete prompt alone. MButtons1 has to be back to no
        // translation and an empty title, or the next box would carry "Löschen?" too.
        translatingAfter = editor->MButtons1->Translate() || !editor->MButtons1->Title().empty();
    });
    EXPECT_EQ(title, "Löschen?");
    EXPECT_EQ(buttons, (std::vector<AnsiString> {"&Ja", "&Nein"}));
    EXPECT_FALSE(translatingAfter);
    EXPECT_NE(G->FindLanguage("Deutsch", false), -1);
}

TEST_F(LangEditor, DeletingTheLastItemSelectsTheNewLastAndTheOnlyItemLeavesNoSelection)
{
    // With one text attached, the prompt for Svenska gets a second line about the properties lost
    // with it. Deutsch has none further down, and its prompt is the question alone.
    AddText("Svenska", "Form1", "Caption", "Formulär");
    Answers = {Press("Yes")};
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Svenska");
        Click(editor, "LangDeleteBtn");
        EXPECT_EQ(Selected(editor), "Deutsch");
    });
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Text,
        "Are you sure you want to delete Svenska\r\nYou will also permanently delete all attached "
        "properties");
    EXPECT_EQ(G->FindLanguage("Svenska", false), -1);

    // Only Deutsch listed: deleting it leaves nothing selected.
    TStringList hidden;
    // Hiding English leaves Deutsch as the single list item, while English stays in the store.
    hidden.Add("English");
    Seen.clear();
    Answers = {Press("No"), Press("Yes")};
    Edit(
        [&](TLangEditorForm* editor) {
            // No Choose is needed, since the one listed language is already selected. The first
            // answer, "No", leaves it in place; the second deletes it.
            Click(editor, "LangDeleteBtn");
            EXPECT_EQ(Selected(editor), "Deutsch");
            Click(editor, "LangDeleteBtn");
            EXPECT_EQ(Selected(editor), "<none>");
            EXPECT_TRUE(editor->LangAddBtn->Enabled());
            // These work on the selected language or its properties, so they are disabled when
            // nothing is selected. Adding and saving need no selection and stay available.
            for (const char* name : {"LangDeleteBtn", "LangRenameBtn", "LangImageBrowse", "LangImageClear",
                     "PropAddBtn", "CopyFromBtn", "ExpandAllBtn"})
                EXPECT_FALSE(FindControlByName(editor, name)->Enabled()) << name;
            EXPECT_TRUE(editor->SaveBtn->Enabled());
        },
        &hidden);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].Text, "Are you sure you want to delete Deutsch");
    EXPECT_EQ(G->FindLanguage("Deutsch", false), -1);
}

TEST_F(LangEditor, RenamingRefusesTakenNamesAndTakesCaseOnlyChanges)
{
    // The cases share one Glotter and run in order. The three refused ones need Svenska unchanged,
    // so the accepted rename has to come last.
    struct Case {
        const char* from;
        const char* to;
        const char* message; // empty: renamed
    } cases[] = {
        {"Svenska", "Deutsch", "Deutsch already exist"},
        {"Svenska", "Svenska", "Svenska already exist"},
        {"Svenska", "Sv]enska", "Couldn't rename Sv]enska"},
        {"Svenska", "svenska", ""},
    };
    for (const Case& c : cases) {
        Seen.clear();
        Answers = {Type(c.to)};
        // A successful rename shows no message, so a second answer is queued just for the refused
        // names.
        if (*c.message) Answers.push_back(Press("OK"));
        Edit([&](TLangEditorForm* editor) {
            Choose(editor, c.from);
            Click(editor, "LangRenameBtn");
        });
        ASSERT_GE(Seen.size(), 1u);
        EXPECT_EQ(Seen[0].Title, AnsiString("Rename language ") + c.from);
        if (*c.message) {
            ASSERT_EQ(Seen.size(), 2u);
            EXPECT_EQ(Seen[1].Text, c.message);
            EXPECT_NE(G->FindLanguage(c.from, false), -1);
        } else {
            // With false the search tells "Svenska" from "svenska", so the old spelling is no
            // longer found even though the two differ in case alone.
            EXPECT_EQ(G->FindLanguage(c.from, false), -1);
            // The renamed language keeps its ID 2. Texts refer to their language by this ID, so
            // they stay attached.
            EXPECT_EQ(G->FindLanguage(c.to, true), 2);
            EXPECT_EQ(Setting("LastLanguageID"), "2");
        }
    }
}

TEST_F(LangEditor, RenamingTheDesignLanguageKeepsDeleteDisabledForIt)
{
    Answers = {Type("British")};
    Edit([&](TLangEditorForm* editor) {
        Click(editor, "LangRenameBtn");
        // The editor holds the design language as a name, so renaming it has to update this field
        // as well.
        EXPECT_EQ(editor->FDesignLanguage, "British");
        Choose(editor, "British");
        EXPECT_FALSE(editor->LangDeleteBtn->Enabled());
    });
    // Still language 0, the place of the design language.
    EXPECT_EQ(G->FindLanguage("British", true), 0);
}

TEST_F(LangEditor, HiddenLanguagesAreLeftOutButStillTaken)
{
    TStringList hidden;
    hidden.Add("Deutsch");
    Answers = {Type("Deutsch"), Press("OK")};
    Edit(
        [&](TLangEditorForm* editor) {
            // Hidden filters the list alone. The name check when adding looks at the stored
            // languages, so "Deutsch" is refused although the user cannot see it.
            EXPECT_EQ(ItemsOf(editor->LanguageListBox), (std::vector<AnsiString> {"English", "Svenska"}));
            Click(editor, "LangAddBtn");
        },
        &hidden);
    EXPECT_EQ(Seen.back().Text, "Couldn't add Deutsch");
}

TEST_F(LangEditor, SettingsAreWrittenOnOkAndCancelAndReadByTheNextEditor)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Svenska");
        Click(editor, "OKBtn");
    });
    // Svenska is saved by its number, 2, and the unchecked lookup box as 0.
    EXPECT_EQ(Setting("LastLanguageID"), "2");
    EXPECT_EQ(Setting("LastLookupState"), "0");

    // Changed between two sessions, because the editor reads its settings when it opens. The saved
    // 2 then selects Svenska, and this 1 checks the lookup box.
    WriteSettingForTest("LastLookupState", "1");
    Edit([&](TLangEditorForm* editor) {
        EXPECT_EQ(Selected(editor), "Svenska");
        EXPECT_TRUE(editor->LookupText->Checked());
        Choose(editor, "Deutsch");
        Click(editor, "CancelBtn");
        EXPECT_EQ(editor->ModalResult(), mrCancel);
    });
    // Cancel writes the settings too: 1 is Deutsch, chosen just before it.
    EXPECT_EQ(Setting("LastLanguageID"), "1");
    EXPECT_EQ(Setting("LastLookupState"), "1");

    // A damaged settings file gives the defaults.
    WriteSettingForTest("LastLanguageID", "two");
    WriteSettingForTest("LastLookupState", "yes");
    Edit([&](TLangEditorForm* editor) {
        // Text that is not a number reads as -1, meaning no remembered language, and the selection
        // falls back to the design language.
        EXPECT_EQ(editor->FLastLanguageID, -1);
        EXPECT_FALSE(editor->LookupText->Checked());
        EXPECT_EQ(Selected(editor), "English");
    });
}

TEST_F(LangEditor, CtrlAltEOpensASecondEditorOnTheEditorsOwnTexts)
{
    std::vector<AnsiString> inner;
    // The second editor opens while Act is still running, so it arrives here as a box and not as
    // another session for Act.
    Answers = {[&](TCustomForm* Form) {
        auto* second = dynamic_cast<TLangEditorForm*>(Form);
        ASSERT_NE(second, nullptr);
        inner = ItemsOf(second->LanguageListBox);
        CloseModal(Form, mrCancel);
    }};
    Edit([&](TLangEditorForm* editor) {
        // Ctrl+E without Alt must open nothing. If it did, the answer would be used up here and
        // inner would already be filled.
        PressKey(editor->LanguageListBox, 'E', {ssCtrl});
        EXPECT_TRUE(inner.empty());
        // Shift held down as well does not stop the shortcut.
        PressKey(editor->LanguageListBox, 'E', {ssCtrl, ssAlt, ssShift});
    });
    // These are the languages of the editor's own interface, kept in its Glotter1, and not
    // English, Deutsch and Svenska from G.
    EXPECT_EQ(inner,
        (std::vector<AnsiString> {"English", "Swedish", "Dutch", "Indonesian", "Danish", "German",
            "System (DBCS)", "System (R->L)"}));
}

TEST_F(LangEditor, TheRightToLeftLanguageChecksDirectionalAndIsKeptForTheNextEditor)
{
    Edit([&](TLangEditorForm* editor) {
        // Glotter1 sits on the editor form and is the drop-down for the editor's interface
        // language. The languages being edited are in LanguageListBox.
        int item = editor->Glotter1->Items()->IndexOf("System (R->L)");
        ASSERT_NE(item, -1);
        ChooseItem(editor->Glotter1, item);
        EXPECT_TRUE(editor->Directional->Checked());
        EXPECT_EQ(editor->LanguageListBox->Font()->Name(), "System");
        EXPECT_EQ(editor->EditDropDown->Font()->Name(), "System");
    });
    // The interface language is saved by name, whereas LastLanguageID holds a number.
    EXPECT_EQ(Setting("Language"), "System (R->L)");
    Edit([&](TLangEditorForm* editor) {
        EXPECT_TRUE(editor->Directional->Checked());
        int item = editor->Glotter1->Items()->IndexOf("German");
        ChooseItem(editor->Glotter1, item);
        // Choosing a left-to-right language has to undo both effects: the check mark and the
        // "System" font, which becomes Arial again.
        EXPECT_FALSE(editor->Directional->Checked());
        EXPECT_EQ(editor->LangAddBtn->Caption(), "Hinzu&fügen");
        EXPECT_EQ(editor->LanguageListBox->Font()->Name(), "Arial");
    });
}

TEST_F(LangEditor, HelpShowsTheEditorsTopicAndKeepsTheApplicationsHelpFile)
{
    // Stands for a help file of the application itself. Clicking Help must show GLOTTER.HLP and
    // then put this name back.
    Application->SetHelpFile("demo.hlp");
    Edit([&](TLangEditorForm* editor) { Click(editor, "HelpBtn"); });
    EXPECT_EQ(Application->LastHelpFile(), "GLOTTER.HLP");
    EXPECT_EQ(Application->LastHelpContext(), 210);
    EXPECT_EQ(Application->HelpFile(), "demo.hlp");
    // Application is shared by the tests, so the name is cleared again.
    Application->SetHelpFile("");
}

TEST_F(LangEditor, AnIconFileGivesTheLanguageItsIconAndClearTakesItAway)
{
    TempDir folder;
    const AnsiString iconFile = folder.File("flag.ico");
    {
        // The inner block ends the stream's life before the editor opens the file, so the icon is
        // completely written and the file is closed.
        TIcon icon;
        TRasterImage raster(16, 16);
        icon.SetRaster(raster);
        TFileStream out(iconFile, fmCreate);
        icon.SaveToStream(&out);
    }
    const AnsiString textFile = folder.File("notes.txt");
    {
        TFileStream out(textFile, fmCreate);
        out.Write("no icon", 7);
    }
    // Answers the file dialog. The dialog accepts both names, so the text file is turned down
    // later, when the editor looks for an icon in it.
    auto pick = [](const AnsiString& Name) {
        return [Name](TCustomForm* Form) {
            auto* dialog = static_cast<TFileDialogForm*>(Form);
            EXPECT_EQ(Form->Caption(), "Select a file with an icon for Deutsch");
            TypeText(dialog->FileNameEdit(), Name);
            EXPECT_TRUE(dialog->AcceptName()) << Name;
        };
    };
    Answers = {pick(textFile), pick(iconFile)};
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        Click(editor, "LangImageBrowse");
        // The text file leaves Deutsch, entry 1, without an icon and opens no message. A message
        // box would take the second answer, which is meant for the next file dialog.
        EXPECT_EQ(G->Languages()->Items(1)->Icon, nullptr);
        EXPECT_FALSE(editor->LangImageClear->Enabled());
        Click(editor, "LangImageBrowse");
        EXPECT_EQ(editor->MOpenDialog1->FileName(), iconFile);
        ASSERT_NE(G->Languages()->Items(1)->Icon, nullptr);
        EXPECT_EQ(G->Languages()->Items(1)->Icon->Width(), 16);
        // The icon has to arrive in two places, the stored language and the list item, and
        // clearing has to take it from both.
        EXPECT_NE(editor->LanguageListBox->GetIcon(1), nullptr);
        EXPECT_TRUE(editor->LangImageClear->Enabled());
        Click(editor, "LangImageClear");
        EXPECT_EQ(editor->LanguageListBox->GetIcon(1), nullptr);
    });
    EXPECT_EQ(G->Languages()->Items(1)->Icon, nullptr);
}

TEST_F(LangEditor, AtRunTimeTheEditorSeesTheFirstLanguageAndTheFormGoesBackAfterwards)
{
    auto* label = new TLabel(FForm);
    label->SetName("Label1");
    label->SetParent(FForm);
    label->SetCaption("Name");
    AddText("Deutsch", "Label1", "Caption", "Vorname");
    G->UpdateLanguages();
    G->UpdateDesignProperties();
    // The form now shows German. Edit has to switch it to the first language for the session and
    // return to Deutsch afterwards.
    ASSERT_TRUE(G->Translate("Deutsch", false));
    ASSERT_EQ(label->Caption(), "Vorname");
    AnsiString seen;
    // Read during the session, the time when the form shows its first-language caption.
    Edit([&](TLangEditorForm*) { seen = label->Caption(); });
    EXPECT_EQ(seen, "Name");
    EXPECT_EQ(label->Caption(), "Vorname");
    ASSERT_NE(G->SelectedLanguage(), nullptr);
    EXPECT_EQ(G->SelectedLanguage()->Text, "Deutsch");

    // An error inside the editor ends it, and the form still goes back.
    const int forms = Screen->FormCount();
    {
        // Throws from inside the modal call. G->Edit is called directly because the fixture's
        // helper would install its own handler.
        TModalHandlerScope scope([&](TCustomForm*) { throw Exception("Disk on fire"); });
        EXPECT_THROW(G->Edit(nullptr), Exception);
    }
    EXPECT_EQ(label->Caption(), "Vorname");
    // A wait cursor set during the session must not survive the exception either.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(Screen->FormCount(), forms);
}

TEST_F(LangEditor, OkAtDesignTimeTellsTheDesignerAndWritesTheLanguageFile)
{
    TempDir folder;
    const AnsiString textFile = folder.File("Texts.txt");
    AddText("Deutsch", "Glotter1", "#Greeting", "Hallo");
    // Exports first so that the language file exists with known contents. That text is the
    // baseline for showing that Cancel leaves the file alone.
    ASSERT_TRUE(G->Export(textFile, G->FormSectionName(), nullptr));
    const std::string written = ReadWholeFile(textFile);
    ASSERT_NE(written.find("Hallo"), std::string::npos);
    G->SetLanguageFile(textFile);
    // Both the design state and a designer on the form have to be in place before Edit, so that OK
    // has someone to tell.
    FForm->SetDesigning(true);
    TFormDesigner designer(FForm);
    Answers = {Type("Français")};
    Edit([&](TLangEditorForm* editor) {
        Click(editor, "LangAddBtn");
        Click(editor, "CancelBtn");
    });
    // Cancel neither notifies the designer nor writes the file, although Français has already been
    // added to the Glotter. The next session still lists it.
    EXPECT_EQ(designer.ModifiedCount(), 0);
    EXPECT_EQ(ReadWholeFile(textFile), written);

    Answers = {Type("Allemand")};
    Edit([&](TLangEditorForm* editor) {
        EXPECT_NE(editor->LanguageListBox->Items()->IndexOf("Français"), -1);
        Choose(editor, "Deutsch");
        Click(editor, "LangRenameBtn");
        Click(editor, "OKBtn");
    });
    // OK reports exactly one change for the session, and the file now has a section for the new
    // name.
    EXPECT_EQ(designer.ModifiedCount(), 1);
    EXPECT_NE(ReadWholeFile(textFile).find(".Allemand]"), std::string::npos);
}

TEST_F(LangEditor, TheAboutBoxNamesTheComponentAndItsVersion)
{
    Answers = {Press("OK")};
    // ShowAbout opens its box without an editor session, so the test installs a handler of its
    // own.
    TModalHandlerScope scope([&](TCustomForm* Form) {
        Seen.push_back({Form->Caption(), static_cast<TMessageForm*>(Form)->Message()->Caption()});
        Press("OK")(Form);
    });
    G->ShowAbout();
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Title, "Information");
    // Compares the first line alone; the lines after it may change without breaking the test.
    EXPECT_EQ(Seen[0].Text.substr(0, Seen[0].Text.find('\n')), "Glotter version 1.3");
    Answers.clear();
}

// ----------------------------------------------------------------- own texts

std::vector<AnsiString> Placeholders(const AnsiString& Text)
{
    // Keeps the order of appearance, so a translation that swaps or drops a placeholder compares
    // unequal. "%s in &Name&" gives "%s" and "&Name&".
    std::vector<AnsiString> found;
    // An accelerator such as the one in "&Ja" does not match, because the pattern asks for a
    // second ampersand after the letters. Being static, the pattern is compiled once.
    static const std::regex pattern("%s|&[A-Za-z_]+&");
    for (std::sregex_iterator it(Text.begin(), Text.end(), pattern), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

TEST_F(LangEditor, EveryLanguageHasEveryTextWithTheEnglishPlaceholdersAndUniqueAccelerators)
{
    Edit([&](TLangEditorForm* editor) {
        TGlotter* own = editor->Glotter1;
        std::vector<PLangText> english;
        // Collects the user strings stored for language 0, which serve as the list of texts the
        // other languages must have.
        for (PLangText entry : *own->Languages())
            if (entry->Kind == rkProperty && entry->LanguageID == 0 && entry->IsUserString())
                english.push_back(entry);
        // Guards against an empty or shortened list, with which the loops below would pass without
        // checking much.
        EXPECT_GE(english.size(), 29u);
        for (const char* language : {"Swedish", "Dutch", "Indonesian", "Danish", "German"}) {
            const int id = own->FindLanguage(language, true);
            ASSERT_NE(id, -1) << language;
            // Holds the slots this language fills. SlotKey leaves the language out, so the key of
            // a translated text equals that of its English source.
            std::set<AnsiString> keys;
            for (PLangText entry : *own->Languages()) {
                if (entry->Kind != rkProperty || entry->LanguageID != id) continue;
                keys.insert(SlotKey(*entry));
                EXPECT_FALSE(entry->Text.empty()) << language << " " << SlotKey(*entry);
            }
            for (PLangText source : english) {
                EXPECT_TRUE(keys.count(SlotKey(*source))) << language << " lacks " << source->PropName;
                own->Translate(language, false);
                // User strings carry a leading "#" in PropName, which the lookup wants without:
                // "#Hello" is asked for as "Hello". The lookup answers in the current language,
                // hence the Translate before it.
                AnsiString translated = own->GetPlainString(AnsiString(source->PropName).substr(1));
                EXPECT_EQ(Placeholders(translated), Placeholders(source->Text))
                    << language << " " << source->PropName;
            }
            // Every caption of the form is translated, and no accelerator serves two controls.
            own->Translate(language, false);
            // Declared inside the loop, since two languages may use the same letter.
            std::set<char> accelerators;
            for (int i = 0; i < editor->ComponentCount(); ++i) {
                auto* control = dynamic_cast<TControl*>(editor->Components(i));
                // Components that are not controls, hidden controls and labels take no part in the
                // check.
                if (!control || !control->Visible() || dynamic_cast<TLabel*>(control)) continue;
                AnsiString caption = control->Caption();
                size_t amp = caption.find('&');
                // Skips captions without an ampersand and those ending in one, where no letter
                // follows.
                if (amp == AnsiString::npos || amp + 1 >= caption.size()) continue;
                // Lower case makes "&A" and "&a" clash; "Hinzu&fügen" gives 'f'. The cast to
                // unsigned char is needed because tolower is undefined for negative values, which
                // letters like "ü" can have in a plain char.
                char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
                // insert reports false in second when the letter is already taken by another
                // control.
                EXPECT_TRUE(accelerators.insert(key).second) << language << ": " << caption;
            }
            // The form's caption differs from English in each of these languages, which shows that
            // Translate reached the form itself.
            EXPECT_NE(editor->Caption(), "Language Editor") << language;
        }
    });
}

// The room a caption has: a button's face, a check box beside its box, a label up
// to the control it names or the edge of its panel.
TEST_F(LangEditor, NoCaptionIsWiderThanItsControlInAnyLanguage)
{
    Edit([&](TLangEditorForm* editor) {
        // Pairs a label with the x position its text must not pass: the left edge of the control
        // beside it, or the panel's width where nothing follows.
        const std::pair<TLabel*, int> labels[]
            = {{editor->Label4, editor->FormList->Left()}, {editor->Label1, editor->LanguageListBox->Left()},
                {editor->Label3, editor->LangImageBrowse->Left()}, {editor->Label2, editor->Label6->Left()},
                {editor->Label6, editor->PropertiesWindow->Width()},
                {editor->Label5, editor->PropertiesWindow->Width()}};
        // Goes through the whole drop-down, so English and the two System entries are measured
        // too, with the font each of them sets.
        for (int item = 0; item < editor->Glotter1->Items()->Count(); ++item) {
            const AnsiString language = editor->Glotter1->Items()->Get(item);
            editor->Glotter1->Translate(language, false);
            for (int i = 0; i < editor->ComponentCount(); ++i) {
                TControl* control = dynamic_cast<TControl*>(editor->Components(i));
                if (!control || !control->Visible()) continue;
                // A button's caption has its face; a check box's the room beside its box.
                int room = dynamic_cast<TButton*>(control) ? 8 : dynamic_cast<TCheckBox*>(control) ? 20 : -1;
                // A room of -1 marks a control that is neither a button nor a check box. The
                // labels are measured by their own loop below.
                if (room < 0) continue;
                // A button 75 pixels wide may hold a caption of up to 67, a check box of that
                // width up to 55.
                EXPECT_LE(TextWidth(control, control->Caption()) + room, control->Width())
                    << language << ": " << control->Caption();
            }
            for (auto [label, limit] : labels)
                EXPECT_LE(label->Left() + TextWidth(label, label->Caption()) + 4, limit)
                    << language << ": " << label->Caption();
            // The texts that change the expand button's caption fit it too.
            for (const char* key : {"ExpandAllBtn_Expand", "ExpandAllBtn_Collapse"})
                EXPECT_LE(TextWidth(editor->ExpandAllBtn, editor->Glotter1->GetString(key)) + 8,
                    editor->ExpandAllBtn->Width())
                    << language << ": " << key;
            // The language names are shown in the drop-down itself, so each has to fit its width
            // with 22 pixels to spare. This is repeated per language because the font may change.
            for (int name = 0; name < editor->Glotter1->Items()->Count(); ++name)
                EXPECT_LE(TextWidth(editor->Glotter1, editor->Glotter1->Items()->Get(name)) + 22,
                    editor->Glotter1->Width());
        }
    });
}

// --------------------------------------------------------- used-property analysis

class UsedProps : public LangEditor {
protected:
    void SetUp() override
    {
        LangEditor::SetUp();
        Editor = new TLangEditorForm(Application);
        // Set by hand because the form is created directly and not through G->Edit.
        Editor->FGlotter = G;
        List = new TListBox(FForm);
        List->SetName("List1");
        List->SetParent(FForm);
        List->Items()->Add("one");
        List->Items()->Add("two");
        List->Items()->Add("three");
        Label = new TLabel(FForm);
        Label->SetName("Label1");
        Label->SetParent(FForm);
    }
    void TearDown() override
    {
        // The editor goes first, as it points to G, which the base TearDown frees together with
        // the form.
        delete Editor;
        LangEditor::TearDown();
    }
    // Ties the stored texts to the components on the form, so it has to follow the AddText calls
    // and the creation of the controls they name. A text whose component does not exist, like
    // Gone1, becomes rkInvalid.
    void Bind() { G->UpdateLanguages(); }
    TLangEditorForm* Editor = nullptr;
    TListBox* List = nullptr;
    TLabel* Label = nullptr;
};

TEST_F(UsedProps, TheDesignLanguageListsOnlyUserStringsAndOthersListEverything)
{
    AddText("English", "Glotter1", "#Hello", "Hello");
    AddText("English", "Label1", "Caption", "Name");
    AddText("Deutsch", "Label1", "Caption", "Name");
    AddText("Deutsch", "List1", "Items", "eins", 0);
    AddText("Deutsch", "List1", "Items", "zwei", 1);
    AddText("Deutsch", "Label1", "Font", "Arial", 3);
    AddText("Deutsch", "Glotter1", "#Hello", "Hallo");
    PLangText gone = AddText("Deutsch", "Gone1", "Caption", "weg");
    gone->Kind = rkInvalid;
    Bind();

    TCustomOutline* outline = Editor->PropList;
    ASSERT_TRUE(Editor->AddUsedProp(outline, "English", false));
    // Label1's English caption is left out: for the design language the outline lists nothing but
    // the Glotter's own strings.
    EXPECT_EQ(outline->Lines()->Text(), "Glotter1\n\t#Hello\n");
    // Refills the same outline, so the English nodes have to go first. The Font text was added
    // after the list items but still lands under the existing Label1 node.
    ASSERT_TRUE(Editor->AddUsedProp(outline, "Deutsch", false));
    EXPECT_EQ(outline->Lines()->Text(),
        "Label1\n\tCaption\n\tFont.Name\nList1\n\tItems 0\n\tItems 1\nGlotter1\n\t#Hello\n"
        "???? Gone1\n\tCaption\n");
    // Reference mode: the nodes hold the store's own entries.
    EXPECT_EQ(outline->Items(outline->GetTextItem("???? Gone1"))->Data(), gone);
    // An unknown language returns false and leaves the outline empty, not with the Deutsch nodes
    // from before.
    EXPECT_FALSE(Editor->AddUsedProp(outline, "Français", false));
    EXPECT_EQ(outline->ItemCount(), 0);
}

TEST_F(UsedProps, CopyModeGivesEveryNodeItsOwnCopyAndRefillingReleasesThem)
{
    PLangText caption = AddText("Deutsch", "Label1", "Caption", "Name");
    AddText("Deutsch", "Label1", "Hint", "Hinweis");
    Bind();
    // The store counts languages and texts together. Taking the number here shows later that the
    // copies were not added to it.
    const int count = G->Languages()->Count();
    TOutline outlineControl(nullptr);
    TCustomOutline* outline = &outlineControl;
    ASSERT_TRUE(Editor->AddUsedProp(outline, "Deutsch", true));
    ASSERT_EQ(outline->ItemCount(), 3);
    // Three different pointers for three nodes: the heading Label1 has a copy of its own besides
    // Caption and Hint. Outline nodes are numbered from 1.
    std::set<void*> data;
    for (int i = 1; i <= 3; ++i) {
        void* p = outline->Items(i)->Data();
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p, caption);
        data.insert(p);
    }
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(static_cast<PLangText>(outline->Items(2)->Data())->Text, "Name");
    // Filling again in copy mode replaces the copies of the first call, which the outline nodes
    // were holding.
    ASSERT_TRUE(Editor->AddUsedProp(outline, "Deutsch", true));
    EXPECT_EQ(G->Languages()->Count(), count);
    // Frees the copies but leaves the nodes standing with null Data, so no node keeps a pointer to
    // a freed entry.
    Editor->DisposeList(outline);
    for (int i = 1; i <= outline->ItemCount(); ++i)
        EXPECT_EQ(outline->Items(i)->Data(), nullptr);
}

TEST_F(UsedProps, DoListContainStartsAtTheFirstNodeOfTheHeadAndMissesWhatFollowsAnother)
{
    TOutline outlineControl(nullptr);
    TCustomOutline* outline = &outlineControl;
    // An empty outline gives -1, the same result as a name that is not found.
    EXPECT_EQ(Editor->DoListContain(outline, "Label1"), -1);
    AddText("Deutsch", "Label1", "Caption", "Name");
    AddText("Deutsch", "Caption", "Hint", "Hinweis");
    auto* named = new TLabel(FForm);
    named->SetName("Caption");
    named->SetParent(FForm);
    Bind();
    ASSERT_TRUE(Editor->AddUsedProp(outline, "Deutsch", false));
    // The component "Caption" comes after Label1's property "Caption", so the search
    // starts at that property, misses, and the component gets a top node of its own.
    EXPECT_EQ(outline->Lines()->Text(), "Label1\n\tCaption\nCaption\n\tHint\n");
    // Node numbers follow the lines: Label1 is 1, its Caption 2, the component Caption 3 and its
    // Hint 4. A path joins component and property with a backslash.
    EXPECT_EQ(Editor->DoListContain(outline, "Label1"), 1);
    EXPECT_EQ(Editor->DoListContain(outline, "Label1\\Caption"), 2);
    // Node 3 would fit, but the search takes the first node with the text "Caption", which is the
    // property at 2, and does not go on from there. The path to Hint fails for the same reason.
    EXPECT_EQ(Editor->DoListContain(outline, "Caption"), -1);
    EXPECT_EQ(Editor->DoListContain(outline, "Caption\\Hint"), -1);
    EXPECT_EQ(Editor->DoListContain(outline, "Nothing"), -1);
}

TEST_F(UsedProps, CanChangePropFollowsTheKindAndTheLocaleLimits)
{
    PLangText caption = AddText("Deutsch", "Label1", "Caption", "x");
    PLangText hint = AddText("Deutsch", "Label1", "Hint", "x");
    PLangText tag = AddText("Deutsch", "Label1", "Tag", "0");
    PLangText color = AddText("Deutsch", "Label1", "Color", "clRed");
    PLangText layout = AddText("Deutsch", "Label1", "Layout", "tlTop");
    PLangText item = AddText("Deutsch", "List1", "Items", "x", 2);
    PLangText beyond = AddText("Deutsch", "List1", "Items", "x", 5);
    PLangText fontName = AddText("Deutsch", "Label1", "Font", "Arial", 3);
    PLangText fontSize = AddText("Deutsch", "Label1", "Font", "8", 5);
    PLangText gone = AddText("Deutsch", "Gone1", "Caption", "x");
    // Holds the locale settings, a user string and an unknown name, all stored under Glotter1 and
    // told apart by name alone.
    std::map<AnsiString, PLangText> globs;
    for (const char* name :
        {"CurrencyString", "CurrencyFormat", "NegCurrFormat", "ThousandSeparator", "DecimalSeparator",
            "CurrencyDecimals", "DateSeparator", "ShortDateFormat", "LongDateFormat", "TimeSeparator",
            "TimeAMString", "TimePMString", "ShortTimeFormat", "LongTimeFormat", "ShortMonthNames3",
            "LongMonthNames12", "ShortDayNames1", "LongDayNames7", "SystemMenu2", "#Key", "Unknown"})
        globs[name] = AddText("Deutsch", "Glotter1", name, "");
    Bind();
    // Checks the three situations the cases depend on: a bound property, a text without a
    // component, and a locale name that has an Instance but no PropInfo because it is not a
    // property of Glotter1.
    ASSERT_NE(caption->PropInfo, nullptr);
    ASSERT_EQ(gone->Kind, rkInvalid);
    ASSERT_EQ(globs["CurrencyString"]->PropInfo, nullptr);
    ASSERT_NE(globs["CurrencyString"]->Instance, nullptr);

    // Sits one past the limit for Caption, which takes 255 characters. Hint, the system menu text
    // and "#Key" accept the longer one.
    const AnsiString long256(256, 'a');
    const AnsiString long255(255, 'a');
    // Most limits are tested in pairs around the edge: CurrencyString takes 7 characters and
    // refuses 8, CurrencyFormat takes 255 and refuses 256. Tag stops at 2147483646. Color takes a
    // name or a number, Layout a name alone. Lengths count bytes, so "Mär", four bytes in UTF-8,
    // is refused where "Mrz" passes.
    struct Case {
        PLangText entry;
        AnsiString value;
        bool accepted;
    } cases[] = {
        {caption, long255, true},
        {caption, long256, false},
        {hint, long256, true},
        {tag, "-5", true},
        {tag, "2147483646", true},
        {tag, "2147483647", false},
        {tag, "abc", false},
        {color, "clRed", true},
        {color, "255", true},
        {color, "reddish", false},
        {layout, "tlCenter", true},
        {layout, "1", false},
        {layout, "tlNowhere", false},
        {item, "drei", true},
        {beyond, "sechs", false},
        {fontName, "Courier New", true},
        {fontSize, "12", true},
        {fontSize, "big", false},
        {gone, "anything", true},
        {globs["CurrencyString"], "1234567", true},
        {globs["CurrencyString"], "12345678", false},
        {globs["CurrencyFormat"], "255", true},
        {globs["CurrencyFormat"], "256", false},
        {globs["NegCurrFormat"], "15", true},
        {globs["NegCurrFormat"], "x", false},
        {globs["ThousandSeparator"], ".", true},
        {globs["ThousandSeparator"], "..", false},
        {globs["DecimalSeparator"], ",", true},
        {globs["DecimalSeparator"], ",,", false},
        {globs["CurrencyDecimals"], "2", true},
        {globs["CurrencyDecimals"], "-1", true},
        {globs["CurrencyDecimals"], "256", false},
        {globs["CurrencyDecimals"], "two", false},
        {globs["DateSeparator"], "/", true},
        {globs["DateSeparator"], "//", false},
        {globs["ShortDateFormat"], AnsiString(15, 'd'), true},
        {globs["ShortDateFormat"], AnsiString(16, 'd'), false},
        {globs["LongDateFormat"], AnsiString(31, 'd'), true},
        {globs["LongDateFormat"], AnsiString(32, 'd'), false},
        {globs["TimeSeparator"], ":", true},
        {globs["TimeSeparator"], "::", false},
        {globs["TimeAMString"], "vormitt", true},
        {globs["TimeAMString"], "vormitta", false},
        {globs["TimePMString"], "nachmit", true},
        {globs["TimePMString"], "nachmitt", false},
        {globs["ShortTimeFormat"], AnsiString(15, 'h'), true},
        {globs["ShortTimeFormat"], AnsiString(16, 'h'), false},
        {globs["LongTimeFormat"], AnsiString(31, 'h'), true},
        {globs["LongTimeFormat"], AnsiString(32, 'h'), false},
        {globs["ShortMonthNames3"], "Mär", false},
        {globs["ShortMonthNames3"], "Mrz", true},
        {globs["LongMonthNames12"], AnsiString(15, 'm'), true},
        {globs["LongMonthNames12"], AnsiString(16, 'm'), false},
        {globs["ShortDayNames1"], "So", true},
        {globs["ShortDayNames1"], "Son", false},
        {globs["LongDayNames7"], AnsiString(15, 'd'), true},
        {globs["LongDayNames7"], AnsiString(16, 'd'), false},
        {globs["SystemMenu2"], long256, true},
        {globs["#Key"], long256, true},
        {globs["Unknown"], "x", false},
    };
    // The message names component, property, index and value, since the table entries have no
    // names of their own.
    for (Case& c : cases)
        EXPECT_EQ(Editor->CanChangeProp(c.entry, c.value), c.accepted)
            << c.entry->ComponentName << "." << c.entry->PropName << " " << c.entry->ObjectNr << " = "
            << c.value;
}

} // namespace
