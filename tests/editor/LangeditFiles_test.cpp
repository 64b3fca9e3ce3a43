/*
 * Works the Language Editor through its Save, Load and Copy from buttons on a small form, with no
 * user present. A test queues answers, calls Edit with the work to do in the editor, and then
 * looks at the store, the files written and Seen, which gets a line for each further form that
 * opened. Answers are used in the order in which forms open, so the queue also states the expected
 * course of dialogs and messages. What belongs to the editor is read inside Edit, before the
 * editor closes.
 */
#include <gtest/gtest.h>

#include "support/StoreRecords.h"

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "editor/Copyfrom.h"
#include "editor/Langedit.h"
#include "editor/Load.h"
#include "editor/Save.h"
#include "engine/Glotter.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"
#include "support/TempDir.h"

namespace {

using TAnswer = std::function<void(TCustomForm*)>;

std::vector<AnsiString> ItemsOf(TStrings* Items)
{
    std::vector<AnsiString> items;
    for (int i = 0; i < Items->Count(); ++i)
        items.push_back(Items->Get(i));
    return items;
}

std::vector<AnsiString> SelectedOf(TListBox* List)
{
    std::vector<AnsiString> items;
    for (int i = 0; i < List->Items()->Count(); ++i)
        if (List->Selected(i)) items.push_back(List->Items()->Get(i));
    return items;
}

// Binary mode keeps the bytes as given, so line ends reach the file unchanged. An existing file is
// replaced.
void WriteFile(const AnsiString& Name, const AnsiString& Bytes)
{
    std::ofstream out(Name, std::ios::binary);
    out << Bytes;
}

// A form with two labels and a list, its store with Swedish and German texts,
// and the editor driven through the modal handler: the first modal form is the
// editor, which Act works on; every dialog or box it opens takes the next answer.
class EditorFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // With the settings section deleted there is no Language value, and the dialogs show the
        // English captions that the tests look for.
        WritePrivateProfileString(GlotterSettingsSection, nullptr, nullptr, GlotterSettingsFile);
        FForm = new TForm(nullptr);
        FForm->SetName("Form1");
        AddLabel("Label1", "Name");
        AddLabel("Label2", "City");
        auto* list = new TListBox(FForm);
        list->SetName("ListBox1");
        list->SetParent(FForm);
        list->Items()->Add("One");
        list->Items()->Add("Two");
        G = new TGlotter(FForm);
        G->SetName("Glotter1");
        G->SetParent(FForm);
        ASSERT_TRUE(G->AddLanguage("Swedish", nullptr));
        ASSERT_TRUE(G->AddLanguage("German", nullptr));
        G->UpdateList(false);
        AddText(G, "Swedish", "Label1", "Caption", "Namn");
        AddText(G, "Swedish", "Label2", "Caption", "Stad");
        // The last argument is the index of the list item: Ett translates One and Två translates
        // Two.
        AddText(G, "Swedish", "ListBox1", "Items", "Ett", 0);
        AddText(G, "Swedish", "ListBox1", "Items", "Två", 1);
        // German has one text only, which leaves Label2 and the list for the copy tests to fill.
        // It is also the last record in the store, and the import test that edits the last record
        // relies on that.
        AddText(G, "German", "Label1", "Caption", "Vorname");
    }
    void TearDown() override { delete FForm; }

    void AddLabel(const AnsiString& Name, const AnsiString& Caption)
    {
        auto* label = new TLabel(FForm);
        label->SetName(Name);
        label->SetParent(FForm);
        label->SetCaption(Caption);
    }

    static PLangText AddText(TGlotter* Store, const AnsiString& Language, const AnsiString& Component,
        const AnsiString& Prop, const AnsiString& Text, int ObjectNr = -1)
    {
        return AddLanguageText(Store, Language, Component, Prop, Text, ObjectNr);
    }

    // The text of a property in a language; "<none>" without an entry.
    static AnsiString TextOf(TGlotter* Store, const AnsiString& Language, const AnsiString& Component,
        const AnsiString& Prop = "Caption", int ObjectNr = -1)
    {
        // Records point to their language by number, so the name is looked up first. Should two
        // records match, the later one in the list is returned.
        const int id = Store->FindLanguage(Language, true);
        AnsiString text = "<none>";
        for (PLangText entry : *Store->Languages())
            if (entry->Kind != rkLanguage && entry->LanguageID == id && entry->ComponentName == Component
                && entry->PropName == Prop && entry->ObjectNr == ObjectNr)
                text = entry->Text;
        return text;
    }

    void Edit(const std::function<void(TLangEditorForm*)>& Act)
    {
        // Above zero while the outer editor is being worked on, so that an editor opened from
        // inside one of its dialogs is served from the answers like other forms.
        int depth = 0;
        TModalHandlerScope scope([&](TCustomForm* Form) {
            auto* editor = dynamic_cast<TLangEditorForm*>(Form);
            if (editor && depth == 0) {
                ++depth;
                Act(editor);
                --depth;
                // Act may have closed the editor itself; if not, it is cancelled here so that the
                // modal run ends.
                if (Form->ModalResult() == mrNone) CloseModal(Form, mrCancel);
                return;
            }
            AnsiString seen = Form->Caption();
            // A message box is recorded by its text and a dialog by its caption.
            if (auto* box = dynamic_cast<TMessageForm*>(Form)) seen = box->Message()->Caption();
            Seen.push_back(seen);
            ASSERT_FALSE(Answers.empty()) << "unexpected " << Form->ClassName() << ": " << seen;
            TAnswer answer = Answers.front();
            // The answer leaves the queue before it runs, because it can open another modal form
            // that takes the next one.
            Answers.pop_front();
            answer(Form);
        });
        G->Edit(nullptr);
        EXPECT_TRUE(Answers.empty()) << Answers.size() << " answers left over";
    }

    static TAnswer Pick(const AnsiString& FileName)
    {
        // The name is captured by value: the answer runs after the argument of Pick is gone.
        return [FileName](TCustomForm* Form) {
            auto* dialog = dynamic_cast<TFileDialogForm*>(Form);
            ASSERT_NE(dialog, nullptr) << Form->ClassName();
            EXPECT_EQ(Form->Caption(), "Select a language file");
            TypeText(dialog->FileNameEdit(), FileName);
            EXPECT_TRUE(dialog->AcceptName()) << FileName;
        };
    }
    static TAnswer Press(const AnsiString& Caption)
    {
        return [Caption](TCustomForm* Form) {
            TControl* button = FindControlByCaption(Form, Caption);
            ASSERT_NE(button, nullptr) << Caption;
            ClickControl(button);
        };
    }
    // Deselects the named items of a dialog's lists, as a control-click does, then
    // presses OK.
    template<class TDialog>
    static TAnswer Choose(std::vector<AnsiString> Off, std::vector<AnsiString> FormsOff)
    {
        return [Off, FormsOff](TCustomForm* Form) {
            auto* dialog = dynamic_cast<TDialog*>(Form);
            ASSERT_NE(dialog, nullptr) << Form->ClassName();
            // The lists open with everything selected, so only what is to be left out is named.
            for (const AnsiString& name : Off)
                dialog->LangList->SetSelected(dialog->LangList->Items()->IndexOf(name), false);
            for (const AnsiString& name : FormsOff)
                dialog->FormList->SetSelected(dialog->FormList->Items()->IndexOf(name), false);
            ClickControl(dialog->OKBtn);
        };
    }

    // A second form of the language file in the form list, switched to as the form
    // list's change handler does it: the selected item's store becomes current.
    TGlotter* AddOtherForm(TLangEditorForm* Editor, const AnsiString& Section)
    {
        // The editor frees the stores of its other forms; a store finds its
        // languages by ID only when it sits on a window.
        auto* other = new TGlotter(nullptr);
        other->SetParent(Editor);
        EXPECT_TRUE(other->AddLanguage("Swedish", nullptr));
        EXPECT_TRUE(other->AddLanguage("German", nullptr));
        // German is the third language after English and Swedish and so has ID 2; another result
        // would show that the lookup by ID does not work for this store.
        EXPECT_EQ(other->FindLanguage("German", true), 2);
        AddText(other, "Swedish", "Button1", "Caption", "Stäng");
        AddText(other, "German", "Button1", "Caption", "Schließen");
        Editor->FormList->Items()->AddObject(Section, other);
        // This takes the place of any handler the list had, so a change of form does nothing here
        // but switch the current store.
        Editor->FormList->OnChange = [Editor](TObject*) {
            Editor->FGlotter
                = static_cast<TGlotter*>(Editor->FormList->Items()->Objects(Editor->FormList->ItemIndex()));
        };
        return other;
    }

    TempDir Folder;
    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
    std::deque<TAnswer> Answers;
    std::vector<AnsiString> Seen;
};

TEST_F(EditorFiles, SaveToATextFileExportsTheChosenFormsAndLanguagesAndReselectsTheForm)
{
    const AnsiString file = Folder.File("texts.txt");
    std::vector<AnsiString> listedForms, listedLanguages;
    Answers = {[&](TCustomForm* Form) {
                   auto* dialog = dynamic_cast<TSaveTo*>(Form);
                   ASSERT_NE(dialog, nullptr);
                   EXPECT_EQ(dialog->Caption(), "Save to");
                   // The selection is noted before Choose changes it, to show what the dialog
                   // offers by default.
                   listedForms = SelectedOf(dialog->FormList);
                   listedLanguages = SelectedOf(dialog->LangList);
                   Choose<TSaveTo>({"English"}, {})(Form);
               },
        Pick(file)};
    TGlotter* current = nullptr;
    Edit([&](TLangEditorForm* editor) {
        AddOtherForm(editor, "TForm2Glotter1");
        ClickControl(editor->SaveBtn);
        // Both forms are exported; afterwards the first item and its store must be the current
        // ones.
        current = editor->FGlotter;
        EXPECT_EQ(editor->FormList->ItemIndex(), 0);
    });
    EXPECT_EQ(current, G);
    EXPECT_EQ(listedForms, (std::vector<AnsiString> {G->FormSectionName(), "TForm2Glotter1"}));
    EXPECT_EQ(listedLanguages, (std::vector<AnsiString> {"English", "Swedish", "German"}));
    const AnsiString own = G->FormSectionName();
    // A text file is read back with the profile functions: a section is named form.language and a
    // key component.property.
    auto read = [&](const AnsiString& Section, const char* Key) {
        return GetPrivateProfileString(Section.c_str(), Key, "", file.c_str());
    };
    EXPECT_EQ(read(own + ".Swedish", "Label2.Caption"), "Stad");
    EXPECT_EQ(read(own + ".German", "Label1.Caption"), "Vorname");
    EXPECT_EQ(read("TForm2Glotter1.Swedish", "Button1.Caption"), "Stäng");
    EXPECT_EQ(read("TForm2Glotter1.German", "Button1.Caption"), "Schließen");
    TStringList sections;
    ASSERT_TRUE(G->ReadSections(file, &sections, ""));
    // Two forms times two languages; English was deselected and has no section.
    EXPECT_EQ(sections.Count(), 4) << ReadWholeFile(file);
    EXPECT_EQ(Seen.size(), 2u) << "no message after a text export";
}

TEST_F(EditorFiles, SaveToALanguageFileWritesOnlyTheCurrentForm)
{
    const AnsiString file = Folder.File("texts.lan");
    // The own form is deselected and only TForm2Glotter1 stays selected, yet the file gets the
    // current form: a language file takes one form, whatever the list says. The list still needs a
    // selection, or the save would stop before the file dialog.
    Answers = {Choose<TSaveTo>({}, {G->FormSectionName()}), Pick(file), Press("OK")};
    Edit([&](TLangEditorForm* editor) {
        AddOtherForm(editor, "TForm2Glotter1");
        ClickControl(editor->SaveBtn);
    });
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[2],
        "The languages data of this form, was successfully saved in file " + file + " as heading "
            + G->FormSectionName());
    ASSERT_TRUE(TGlotter::IsLanguageFile(file));
    const AnsiString bytes = ReadWholeFile(file);
    EXPECT_NE(bytes.find(G->FormSectionName()), AnsiString::npos);
    EXPECT_EQ(bytes.find("TForm2Glotter1"), AnsiString::npos);
    // A new store on a form of its own reads the file back, so the texts can only come from the
    // file. It gets a parent because its languages are found by ID.
    TForm host(nullptr);
    auto* reader = new TGlotter(&host);
    reader->SetParent(&host);
    ASSERT_TRUE(reader->LoadFromFile(file, G->FormSectionName()));
    EXPECT_EQ(TextOf(reader, "Swedish", "Label1"), "Namn");
}

TEST_F(EditorFiles, NothingHappensWithoutAChoiceInTheSaveDialog)
{
    // Cancel, no language and no form each end the save. The form list has a single entry here, so
    // leaving it out leaves none.
    const std::vector<TAnswer> choices = {
        Press("Cancel"),
        Choose<TSaveTo>({"English", "Swedish", "German"}, {}),
        Choose<TSaveTo>({}, {G->FormSectionName()}),
    };
    for (const TAnswer& choice : choices) {
        Seen.clear();
        Answers = {choice};
        Edit([&](TLangEditorForm* editor) { ClickControl(editor->SaveBtn); });
        EXPECT_EQ(Seen.size(), 1u) << "the file dialog must not open";
    }
}

TEST_F(EditorFiles, AnExistingFileThatIsNoLanguageFileIsOverwrittenOnlyOnYes)
{
    const AnsiString file = Folder.File("notes.lan");
    const AnsiString before = "some notes";
    struct TCase {
        const char* Answer;
        bool Overwritten;
    };
    for (const TCase& c : {TCase {"No", false}, TCase {"Cancel", false}, TCase {"Yes", true}}) {
        WriteFile(file, before);
        Seen.clear();
        std::vector<AnsiString> buttons;
        Answers = {Choose<TSaveTo>({}, {}), Pick(file), [&](TCustomForm* Form) {
                       for (TButton* button : static_cast<TMessageForm*>(Form)->Choices())
                           buttons.push_back(button->Caption());
                       Press(c.Answer)(Form);
                   }};
        // After Yes the save goes through and ends with a message that has to be closed as well.
        if (c.Overwritten) Answers.push_back(Press("OK"));
        Edit([&](TLangEditorForm* editor) { ClickControl(editor->SaveBtn); });
        ASSERT_GE(Seen.size(), 3u) << c.Answer;
        EXPECT_EQ(Seen[2], file + " is not a language file, do you want to overwrite it ?");
        EXPECT_EQ(buttons, (std::vector<AnsiString> {"&Yes", "&No", "&Cancel"}));
        EXPECT_EQ(TGlotter::IsLanguageFile(file), c.Overwritten) << c.Answer;
        if (!c.Overwritten) {
            EXPECT_EQ(ReadWholeFile(file), before) << c.Answer;
        }
    }
}

// Root writes whatever the mode bits say, so the refusals shown are the kit's own:
// a file whose owner marked it read-only, and a folder that does not exist.
TEST_F(EditorFiles, ASaveThatCannotWriteReportsItAndKeepsTheOldFile)
{
    const AnsiString readOnly = Folder.File("locked.lan");
    // A real language file, so the question about overwriting does not come up and the save
    // reaches the write.
    G->SaveToFile(readOnly, "Other");
    const AnsiString before = ReadWholeFile(readOnly);
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // Two messages follow the file dialog: the first names the file, the second says that saving
    // failed.
    Answers = {Choose<TSaveTo>({}, {}), Pick(readOnly), Press("OK"), Press("OK")};
    Edit([&](TLangEditorForm* editor) { ClickControl(editor->SaveBtn); });
    ASSERT_EQ(Seen.size(), 4u);
    EXPECT_NE(Seen[2].find(readOnly), AnsiString::npos) << Seen[2];
    EXPECT_EQ(Seen[3], "Could not save to file " + readOnly);
    EXPECT_EQ(ReadWholeFile(readOnly), before);
    chmod(readOnly.c_str(), 0644);

    // The text export into a folder that is not there gives one message only, and the folder is
    // not created on the way.
    const AnsiString missing = Folder.File("gone/texts.txt");
    Seen.clear();
    Answers = {Choose<TSaveTo>({}, {}), Pick(missing), Press("OK")};
    Edit([&](TLangEditorForm* editor) { ClickControl(editor->SaveBtn); });
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[2], "Could not save to file " + missing);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() / "gone"));
}

// The dialogs read no setting of their own: like every form with texts they open
// in the language the other open forms show, here the editor's, when they have it.
TEST_F(EditorFiles, TheSaveDialogFollowsTheEditorsLanguageWhenItHasIt)
{
    // The save dialog has English and Swedish texts. Swedish it can follow; for Dutch it stays in
    // English, its default.
    for (auto [language, caption] :
        {std::pair<const char*, const char*> {"Swedish", "Spara till"}, {"Dutch", "Save to"}}) {
        WritePrivateProfileString(GlotterSettingsSection, "Language", language, GlotterSettingsFile);
        Answers = {[](TCustomForm* Form) { ClickControl(static_cast<TSaveTo*>(Form)->CancelBtn); }};
        Seen.clear();
        Edit([&](TLangEditorForm* editor) { ClickControl(editor->SaveBtn); });
        ASSERT_EQ(Seen.size(), 1u) << "Cancel opens no file dialog";
        EXPECT_EQ(Seen[0], caption) << language;
    }
}

class EditorImport : public EditorFiles {
protected:
    void SetUp() override
    {
        // The store must exist first: its section name goes into the text file.
        EditorFiles::SetUp();
        const AnsiString own = G->FormSectionName();
        // Three sections for three cases: a language the store has, a language it lacks and a form
        // that is not in the editor.
        WriteFile(TextFile,
            "[" + own + ".Swedish]\r\nLabel2.Caption=Ort\r\n[" + own + ".French]\r\nLabel1.Caption=Nom\r\n"
                + "[TOtherFormGlotter1.Swedish]\r\nButton1.Caption=Stäng\r\n");
    }
    const AnsiString TextFile = Folder.File("import.txt");
};

TEST_F(EditorImport, ATextImportCreatesALanguageAndSkipsAnUnknownForm)
{
    TLoadFrom* seenDialog = nullptr;
    std::vector<AnsiString> forms, languages, invalid, created;
    AnsiString caption;
    Answers = {Pick(TextFile), [&](TCustomForm* Form) {
                   auto* dialog = dynamic_cast<TLoadFrom*>(Form);
                   ASSERT_NE(dialog, nullptr);
                   seenDialog = dialog;
                   caption = dialog->Caption();
                   forms = SelectedOf(dialog->FormList);
                   languages = SelectedOf(dialog->LangList);
                   invalid = ItemsOf(dialog->InvalidFormList->Items());
                   created = ItemsOf(dialog->CreateLangList->Items());
                   ClickControl(dialog->OKBtn);
               }};
    // Both start as true, so false can only have come from the editor.
    bool loadingAfter = true, modifiedAfter = true;
    Edit([&](TLangEditorForm* editor) {
        ClickControl(editor->LoadBtn);
        loadingAfter = editor->FLoading;
        modifiedAfter = editor->FModified;
    });
    ASSERT_NE(seenDialog, nullptr);
    EXPECT_EQ(caption, "Load from " + TextFile);
    EXPECT_EQ(forms, (std::vector<AnsiString> {G->FormSectionName()}));
    // The names come from the file: German, which the file has not, is missing, and French is
    // listed although the store lacks it.
    EXPECT_EQ(languages, (std::vector<AnsiString> {"Swedish", "French"}));
    EXPECT_EQ(invalid, (std::vector<AnsiString> {"TOtherFormGlotter1"}));
    EXPECT_EQ(created, (std::vector<AnsiString> {"French"}));
    EXPECT_EQ(TextOf(G, "French", "Label1"), "Nom");
    EXPECT_EQ(TextOf(G, "Swedish", "Label2"), "Ort");
    // Button1 belongs to the section of the unknown form; its text must not land in the current
    // store.
    EXPECT_EQ(TextOf(G, "Swedish", "Button1"), "<none>");
    EXPECT_FALSE(loadingAfter);
    // Without a language file the texts stay in the store, and nothing is written.
    EXPECT_FALSE(modifiedAfter);
    EXPECT_EQ(G->LanguageFile(), "");
    EXPECT_EQ(Seen.size(), 2u);
}

TEST_F(EditorImport, DeselectedLanguagesAndFormsAreLeftOut)
{
    Answers = {Pick(TextFile), Choose<TLoadFrom>({"Swedish"}, {})};
    Edit([&](TLangEditorForm* editor) { ClickControl(editor->LoadBtn); });
    EXPECT_EQ(TextOf(G, "Swedish", "Label2"), "Stad");
    EXPECT_EQ(TextOf(G, "French", "Label1"), "Nom");

    // The second import has the languages selected but no form, so the Swedish Ort does not come
    // in this time either.
    Answers = {Pick(TextFile), Choose<TLoadFrom>({}, {G->FormSectionName()})};
    Edit([&](TLangEditorForm* editor) { ClickControl(editor->LoadBtn); });
    EXPECT_EQ(TextOf(G, "Swedish", "Label2"), "Stad");
}

TEST_F(EditorImport, ALanguageFileReplacesTheTextsOfTheCurrentForm)
{
    const AnsiString file = Folder.File("saved.lan");
    ASSERT_TRUE(G->SaveToFile(file, G->FormSectionName()));
    // The last record is the German text of Label1. It is changed after saving, so Vorname can
    // come back only from the file.
    G->Languages()->Items(G->Languages()->Count() - 1)->Text = "Nachname";
    Answers = {Pick(file)};
    bool refreshing = false;
    Edit([&](TLangEditorForm* editor) {
        ClickControl(editor->LoadBtn);
        refreshing = G->RefreshAfterLoad();
    });
    EXPECT_EQ(TextOf(G, "German", "Label1"), "Vorname");
    EXPECT_TRUE(refreshing);
    // Only the file dialog opened: a language file is loaded without the dialog for choosing forms
    // and languages.
    EXPECT_EQ(Seen.size(), 1u);
}

TEST_F(EditorImport, ALanguageFileLoadsIntoTheSelectedFormAndTheEditedFormComesBack)
{
    const AnsiString file = Folder.File("forms.lan");
    {
        // The host and its store are gone at the end of this block; only the file carries Avsluta
        // on to the load.
        TForm host(nullptr);
        auto* store = new TGlotter(&host);
        store->SetParent(&host);
        ASSERT_TRUE(store->AddLanguage("Swedish", nullptr));
        AddText(store, "Swedish", "Button1", "Caption", "Avsluta");
        ASSERT_TRUE(store->SaveToFile(file, "TForm2Glotter1"));
    }
    Answers = {Pick(file)};
    TGlotter* other = nullptr;
    AnsiString loaded;
    TGlotter* currentAfter = nullptr;
    Edit([&](TLangEditorForm* editor) {
        other = AddOtherForm(editor, "TForm2Glotter1");
        // The choice runs the change handler, which makes the other store current before Load is
        // clicked.
        ChooseItem(editor->FormList, 1);
        ASSERT_EQ(editor->FGlotter, other);
        ClickControl(editor->LoadBtn);
        // Read here because this store does not outlive the editor.
        loaded = TextOf(other, "Swedish", "Button1");
        currentAfter = editor->FGlotter;
        EXPECT_EQ(editor->FormList->ItemIndex(), 0);
    });
    EXPECT_EQ(loaded, "Avsluta");
    EXPECT_EQ(currentAfter, G);
    EXPECT_EQ(TextOf(G, "German", "Label1"), "Vorname") << "the edited form keeps its texts";
}

TEST_F(EditorImport, AFileWithoutTheBannerIsAnInvalidLanguageFile)
{
    const AnsiString file = Folder.File("plain.lan");
    WriteFile(file, "not a language file at all");
    Answers = {Pick(file), Press("OK")};
    Edit([&](TLangEditorForm* editor) { ClickControl(editor->LoadBtn); });
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[1], "Invalid language file: " + file);
    EXPECT_EQ(ReadWholeFile(file), "not a language file at all");
}

// Copying into German, the language selected in the editor.
class EditorCopy : public EditorFiles {
protected:
    void SetUp() override
    {
        EditorFiles::SetUp();
        // A message is kept as a property of the glotter with a # before its name. The two
        // languages have different words, so a German message replaced by the English one can be
        // told.
        AddText(G, "English", "Glotter1", "#Greeting", "Hello");
        AddText(G, "German", "Glotter1", "#Greeting", "Hallo");
    }

    // Opens the copy-from dialog on German; Answer drives it.
    void CopyIntoGerman(const TAnswer& Answer, int* OutlineItems = nullptr)
    {
        Answers = {Answer};
        Edit([&](TLangEditorForm* editor) {
            // The language selected here is the target; the copy button works on it.
            ChooseItem(editor->LanguageListBox, editor->LanguageListBox->Items()->IndexOf("German"));
            ClickControl(editor->CopyFromBtn);
            if (OutlineItems) *OutlineItems = editor->PropList->ItemCount();
        });
    }

    static TAnswer CopyWith(const AnsiString& Source, const AnsiString& ValueSource, bool Overwrite)
    {
        return [=](TCustomForm* Form) {
            auto* dialog = dynamic_cast<TCopyFromForm*>(Form);
            ASSERT_NE(dialog, nullptr) << Form->ClassName();
            const int item = dialog->LanguageList->Items()->IndexOf(Source);
            ASSERT_NE(item, -1) << Source;
            // The source is chosen first because it decides which of the other controls are
            // enabled.
            ChooseItem(dialog->LanguageList, item);
            // A click toggles the box, so it is made only when the state is not the wanted one.
            // With the update-only entry the box is checked and disabled, and passing false
            // changes nothing: Label1 is still replaced.
            if (dialog->Overwrite->Checked() != Overwrite) ClickControl(dialog->Overwrite);
            ClickControl(FindControlByName(dialog, ValueSource));
            ClickControl(dialog->OKBtn);
        };
    }

    std::vector<AnsiString> GermanTexts() const
    {
        return {TextOf(G, "German", "Label1"), TextOf(G, "German", "Label2"),
            TextOf(G, "German", "ListBox1", "Items", 0), TextOf(G, "German", "ListBox1", "Items", 1)};
    }
};

// One row: what is chosen in the dialog, and the German texts and outline size expected after it.
struct TCopyCase {
    const char* Source;
    const char* ValueSource;
    bool Overwrite;
    std::vector<AnsiString> German; // Label1, Label2, the two list items
    int OutlineItems;
};

// GoogleTest finds this by its name and signature and prints a row with it, in place of the raw
// bytes of the struct.
void PrintTo(const TCopyCase& Case, std::ostream* Out)
{
    *Out << Case.Source << ", " << Case.ValueSource << (Case.Overwrite ? ", overwriting" : "");
}

class EditorCopyCases : public EditorCopy, public testing::WithParamInterface<TCopyCase> { };

TEST_P(EditorCopyCases, FillsTheTargetFromTheChosenSource)
{
    const TCopyCase& c = GetParam();
    int outline = 0;
    CopyIntoGerman(CopyWith(c.Source, c.ValueSource, c.Overwrite), &outline);
    EXPECT_EQ(GermanTexts(), c.German);
    EXPECT_EQ(outline, c.OutlineItems) << "the outline is rebuilt after OK";
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// The first entry of the source list, in English as the settings are cleared. It adds no texts and
// only refreshes those that the target has.
const char* const None = "None (only update values)";

// German starts with Vorname alone. Filling from Swedish adds Label2 and both list items; without
// overwriting Vorname stays, with it Label1 becomes Name or Namn. The update-only row turns
// Vorname into Name and adds nothing. The outline counts add up as one line for a component and
// one for each text: Label1 2, Label2 2, ListBox1 3 and Glotter1 2 make 9, while Label1 and
// Glotter1 alone make 4.
INSTANTIATE_TEST_SUITE_P(SwedishIntoGerman, EditorCopyCases,
    testing::Values(TCopyCase {"Swedish", "Design", false, {"Vorname", "City", "One", "Two"}, 9},
        TCopyCase {"Swedish", "Design", true, {"Name", "City", "One", "Two"}, 9},
        TCopyCase {"Swedish", "Selected", false, {"Vorname", "Stad", "Ett", "Två"}, 9},
        TCopyCase {"Swedish", "Selected", true, {"Namn", "Stad", "Ett", "Två"}, 9},
        TCopyCase {None, "Design", false, {"Name", "<none>", "<none>", "<none>"}, 4}));

TEST_F(EditorCopy, UpdatingOnlyGivesMessagesTheirDesignLanguageText)
{
    CopyIntoGerman(CopyWith(None, "Design", true));
    EXPECT_EQ(TextOf(G, "German", "Glotter1", "#Greeting"), "Hello");
}

TEST_F(EditorCopy, TheDialogOffersTheSourcesThatMakeSenseAndCancelChangesNothing)
{
    std::vector<AnsiString> offered;
    AnsiString caption, overwriteCaption;
    // Each flag starts as the opposite of what is expected, so an answer that did not run fails
    // the test.
    bool externalEnabled = true, overwriteForced = false, selectedEnabled = true, enabledForSwedish = false;
    CopyIntoGerman([&](TCustomForm* Form) {
        auto* dialog = static_cast<TCopyFromForm*>(Form);
        caption = dialog->Caption();
        offered = ItemsOf(dialog->LanguageList->Items());
        overwriteCaption = dialog->Overwrite->Caption();
        externalEnabled = dialog->ExternalProp->Enabled();
        overwriteForced = dialog->Overwrite->Checked() && !dialog->Overwrite->Enabled();
        selectedEnabled = dialog->Selected->Enabled();
        ChooseItem(dialog->LanguageList, 1);
        enabledForSwedish = dialog->Overwrite->Enabled() && dialog->Selected->Enabled();
        // Selected is checked and then disabled by going back to entry 0, which must not move the
        // check to another choice.
        ClickControl(dialog->Selected);
        ChooseItem(dialog->LanguageList, 0);
        EXPECT_FALSE(dialog->Selected->Enabled());
        EXPECT_TRUE(dialog->Selected->Checked()) << "a disabled choice keeps its check";
        ClickControl(dialog->CancelBtn);
    });
    EXPECT_EQ(caption, "Copy from dialog");
    // English, the design language, and German, the target, are not offered.
    EXPECT_EQ(offered, (std::vector<AnsiString> {None, "Swedish"}));
    EXPECT_EQ(overwriteCaption, "Overwrite existing properties in German");
    EXPECT_FALSE(externalEnabled);
    EXPECT_TRUE(overwriteForced);
    EXPECT_FALSE(selectedEnabled);
    EXPECT_TRUE(enabledForSwedish);
    EXPECT_EQ(GermanTexts(), (std::vector<AnsiString> {"Vorname", "<none>", "<none>", "<none>"}));
    EXPECT_EQ(TextOf(G, "German", "Glotter1", "#Greeting"), "Hallo");
}

TEST_F(EditorCopy, OtherFormsOfTheLanguageFileGiveTextsOfComponentsWithTheSameName)
{
    const AnsiString file = Folder.File("forms.lan");
    TForm other(nullptr);
    other.SetName("Form2");
    auto* store = new TGlotter(&other);
    store->SetName("Glotter2");
    store->SetParent(&other);
    ASSERT_TRUE(store->AddLanguage("Swedish", nullptr));
    ASSERT_TRUE(store->AddLanguage("German", nullptr));
    AddText(store, "German", "Label2", "Caption", "Ort");
    // Both forms are saved in one file under their own headings; naming that file in G makes the
    // other form's texts reachable.
    ASSERT_TRUE(store->SaveToFile(file, store->FormSectionName()));
    ASSERT_TRUE(G->SaveToFile(file, G->FormSectionName()));
    G->SetLanguageFile(file);

    std::vector<AnsiString> offered;
    bool externalEnabled = false;
    CopyIntoGerman([&](TCustomForm* Form) {
        auto* dialog = static_cast<TCopyFromForm*>(Form);
        offered = ItemsOf(dialog->LanguageList->Items());
        externalEnabled = dialog->ExternalProp->Enabled();
        CopyWith("Swedish", "ExternalProp", true)(Form);
    });
    // With another form in the language file, the target language is offered as a source as well.
    EXPECT_EQ(offered, (std::vector<AnsiString> {None, "Swedish", "German"}));
    EXPECT_TRUE(externalEnabled);
    // Label2 takes Ort from Form2. The other three have no namesake there and get the design text.
    EXPECT_EQ(GermanTexts(), (std::vector<AnsiString> {"Name", "Ort", "One", "Two"}));
}

TEST_F(EditorCopy, HelpAndTheEditorKeyWorkOnTheDialogsOwnTexts)
{
    Application->SetHelpFile("demo.hlp");
    std::vector<AnsiString> ownLanguages;
    Answers
        = {[&](TCustomForm* Form) {
               auto* dialog = static_cast<TCopyFromForm*>(Form);
               ChooseItem(dialog->LanguageList, 1);
               ClickControl(dialog->HelpBtn);
               // One answer is left in the queue for the nested editor, so only one of these two
               // presses may open it; a second would find no answer.
               PressKey(dialog->LanguageList, 'E', {ssCtrl});
               PressKey(dialog->LanguageList, 'E', {ssCtrl, ssAlt});
               // Coming back from the nested editor keeps the choices.
               EXPECT_EQ(ItemsOf(dialog->LanguageList->Items()), (std::vector<AnsiString> {None, "Swedish"}));
               EXPECT_EQ(dialog->LanguageList->ItemIndex(), 1);
               ClickControl(dialog->CancelBtn);
           },
            [&](TCustomForm* Form) {
                // The nested editor works on the dialog's own store, which shows in its languages:
                // the six of the dialog and not the three of the form.
                auto* own = dynamic_cast<TLangEditorForm*>(Form);
                ASSERT_NE(own, nullptr) << Form->ClassName();
                for (int i = 0; i < own->LanguageListBox->Items()->Count(); ++i)
                    ownLanguages.push_back(own->LanguageListBox->Items()->Get(i));
                CloseModal(Form, mrCancel);
            }};
    Edit([&](TLangEditorForm* editor) {
        ChooseItem(editor->LanguageListBox, editor->LanguageListBox->Items()->IndexOf("German"));
        ClickControl(editor->CopyFromBtn);
    });
    EXPECT_EQ(Application->LastHelpFile(), "GLOTTER.HLP");
    EXPECT_EQ(Application->LastHelpContext(), 270);
    EXPECT_EQ(Application->HelpFile(), "demo.hlp");
    // The help file is a setting of the whole application and would otherwise carry over to later
    // tests.
    Application->SetHelpFile("");
    EXPECT_EQ(ownLanguages,
        (std::vector<AnsiString> {"English", "Swedish", "Dutch", "Indonesian", "Danish", "German"}));
}

} // namespace
