/*
 * Drives the demo's windows through their languages, saves a PNG of each and collects the texts of
 * the demo's own forms in a table. The main, options and about windows stay open for the whole
 * run, so one choice of language has to reach all three. Modal windows are handled by callbacks
 * that are installed before the call that opens them, take the picture and close the window so
 * that the call can return. Failures during the shooting are reported and remembered, and the run
 * goes on; the exit code tells of them at the end.
 */
#include "apps/demo/Screenshots.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "apps/demo/AboutBox.h"
#include "apps/demo/DemoLanguages.h"
#include "apps/demo/FormTexts.h"
#include "apps/demo/MainForm.h"
#include "apps/demo/OptionsForm.h"
#include "controls/Mcombbox.h"
#include "editor/Copyfrom.h"
#include "editor/Langedit.h"
#include "editor/Load.h"
#include "editor/Save.h"
#include "engine/Glotter.h"
#include "picker/Addprop.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/TempFiles.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// Holds the forms, the table and the failure flag for one run. ShowIn needs the forms made by the
// constructor, and the editor, dialog and picker pictures are all reached from the main window.
class TScreenshotRun {
public:
    TScreenshotRun(const AnsiString& Folder, std::ostream& Errors);
    ~TScreenshotRun();

    void ShowIn(size_t Language);
    void ShootLanguageEditor();
    void ShootEditorDialogs();
    void ShootPropertyPicker();
    void ShootSwedishValues(TLangEditorForm* Editor, const AnsiString& Language);
    void Print(std::ostream& Out) const { FTable.Print(Out); }
    bool Failed() const { return FFailed; }

private:
    void Choose(size_t Language);
    void ChooseInOptions(const AnsiString& Language);
    void ChooseInMenu(const AnsiString& Language);
    void CheckFollowed(const AnsiString& Language);
    void Shoot(TCustomForm* Form, const AnsiString& Name, size_t Language);
    void ShootQuitQuestion(size_t Language);
    void ShootInOwnLanguages(TCustomForm* Dialog, TGlotter* Own, const AnsiString& Name,
        const std::function<void()>& AfterTranslate = nullptr);
    void ShootFromEditor(
        const std::function<void(TLangEditorForm*)>& Open, const std::vector<TModalHandler>& Answers);
    // Reports a problem without raising, so the remaining pictures are still tried.
    void Fail(const AnsiString& Message);

    TQtWidgetset* FQt;
    AnsiString FFolder;
    // Only a reference, so the stream must outlive the run.
    std::ostream& FErrors;
    TTextTable FTable;
    // The constructor fills these two plain pointers and the destructor deletes them; nothing else
    // in the class replaces them.
    TMainForm* FMain = nullptr;
    TOptionsForm* FOptions = nullptr;
    std::unique_ptr<TAboutBox> FAbout;
    bool FFailed = false;
};

// The order is that of DemoLanguages, so a language's index is also its column in the table.
std::vector<AnsiString> LanguageNames()
{
    std::vector<AnsiString> names;
    for (const TDemoLanguage& language : DemoLanguages())
        names.push_back(language.Name);
    return names;
}

TScreenshotRun::TScreenshotRun(const AnsiString& Folder, std::ostream& Errors)
    : FQt(QtWidgetset())
    , FFolder(Folder)
    , FErrors(Errors)
    , FTable(LanguageNames())
{
    // Checked before any form is made, because the destructor does not run for an object whose
    // constructor raises.
    if (!FQt) throw Exception("The screenshots need the Qt widgetset");
    std::filesystem::create_directories(FFolder);
    Application->CreateForm(FMain);
    FMain->Show();
    // The options window comes from the main window, so that one must exist first. The about box
    // is made here and shown without being modal, so it can stay open beside the others.
    FOptions = FMain->ShowOptions();
    FAbout = std::make_unique<TAboutBox>(Application);
    FAbout->Show();
}

TScreenshotRun::~TScreenshotRun()
{
    // The forms go in the reverse order of their making.
    FAbout.reset();
    delete FOptions;
    delete FMain;
}

void TScreenshotRun::ShowIn(size_t Language)
{
    Choose(Language);
    // The windows settle before they are compared and photographed, since the choice has just
    // changed them.
    FQt->Settle();
    CheckFollowed(DemoLanguages()[Language].Name);
    Shoot(FMain, "MainForm", Language);
    Shoot(FOptions, "OptionsForm", Language);
    Shoot(FAbout.get(), "AboutBox", Language);
    // The question comes last because it activates the main window and opens a box over it.
    ShootQuitQuestion(Language);
}

// Every other language is chosen in the options window, so that both ways of
// choosing, and both directions of following, are shown.
void TScreenshotRun::Choose(size_t Language)
{
    const AnsiString& name = DemoLanguages()[Language].Name;
    // Languages 1 and 3, Deutsch and Français, are chosen in the options window; 0 and 2, English
    // and Svenska, in the menu.
    if (Language % 2 == 1)
        ChooseInOptions(name);
    else
        ChooseInMenu(name);
}

void TScreenshotRun::ChooseInOptions(const AnsiString& Language)
{
    TGlotter* selector = FOptions->Glotter1;
    int index = selector->Items()->IndexOf(Language);
    // A missing entry leaves the language as it was, so CheckFollowed will usually report the
    // windows too.
    if (index < 0)
        Fail("The options window does not list " + Language);
    else
        ChooseItem(selector, index);
}

void TScreenshotRun::ChooseInMenu(const AnsiString& Language)
{
    TMenuItem* item = FMain->LanguageMenu->Find(Language);
    if (!item)
        Fail("The Language menu does not list " + Language);
    else
        item->Click();
}

void TScreenshotRun::CheckFollowed(const AnsiString& Language)
{
    // Each window that did not follow gets its own message, which shows where the chain broke.
    for (TGlotter* glotter : {FMain->Glotter1, FOptions->Glotter1, FAbout->Glotter1}) {
        if (glotter->CurrentLanguage() != Language)
            Fail(glotter->Owner()->Name() + " shows " + glotter->CurrentLanguage() + " instead of "
                + Language);
    }
}

void TScreenshotRun::Shoot(TCustomForm* Form, const AnsiString& Name, size_t Language)
{
    // For Deutsch in the folder "shots" the main window becomes "shots/MainForm-de.png".
    AnsiString file = FFolder + "/" + Name + "-" + DemoLanguages()[Language].Code + ".png";
    if (!FQt->SaveImage(Form, file)) Fail("Cannot write " + file);
    // The texts are recorded even if the picture could not be written. The given name replaces the
    // form's own, so a message box has the same slots in each language.
    FTable.Add(static_cast<int>(Language), ShownTexts(Form, Name));
}

void TScreenshotRun::ShootQuitQuestion(size_t Language)
{
    // MButtons1 takes over the window that the main window hands the activation to.
    SetActiveWindow(FMain->Handle());
    // Set by the callback below; if it is still false after the call, no box came up.
    bool shown = false;
    // Must be in place before ConfirmQuit, which does not return until the box is closed.
    TModalHandlerScope answer([&](TCustomForm* Box) {
        shown = true;
        Shoot(Box, "QuitQuestion", Language);
        // The answer is No and only ends the box; ConfirmQuit does not close anything itself.
        CloseModal(Box, mrNo);
    });
    FMain->ConfirmQuit();
    if (!shown) Fail("The quit question was not shown");
}

// The Language Editor opened on the main window, once in each of its own
// languages. The editor is translated directly, so that the run leaves the
// developer's editor settings alone.
void TScreenshotRun::ShootLanguageEditor()
{
    // The languages are known only to an open editor, so a first opening just lists them and a
    // second loop opens it once for each.
    std::vector<AnsiString> languages;
    bool shown = false;
    TModalHandlerScope list([&](TCustomForm* Form) {
        if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
            shown = true;
            for (PLangText entry : *editor->Glotter1->Languages())
                if (entry->Kind == rkLanguage) languages.push_back(entry->Text);
        }
        // Whatever form appears is closed, the editor or another, or the modal call would never
        // return.
        CloseModal(Form, mrCancel);
    });
    FMain->Glotter1->Edit(nullptr);
    if (!shown) Fail("The Language Editor was not shown");
    // Each round gets a newly opened editor, so nothing chosen in the last round shows in this
    // one. If the editor never appeared, the list is empty and the loop does nothing.
    for (const AnsiString& language : languages) {
        TModalHandlerScope shoot([&](TCustomForm* Form) {
            if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
                editor->Glotter1->Translate(language, false);
                FQt->Settle();
                AnsiString file = FFolder + "/LangEditorForm-" + language + ".png";
                if (!FQt->SaveImage(editor, file)) Fail("Cannot write " + file);
                // Comes after the plain picture, because it selects a language in the editor and
                // so changes what is shown.
                ShootSwedishValues(editor, language);
            }
            CloseModal(Form, mrCancel);
        });
        FMain->Glotter1->Edit(nullptr);
    }
}

// A dialog in each language of its own texts, as Name-<language>.png.
void TScreenshotRun::ShootInOwnLanguages(
    TCustomForm* Dialog, TGlotter* Own, const AnsiString& Name, const std::function<void()>& AfterTranslate)
{
    // The names are copied first, so the loop below does not walk the store while Translate works
    // with it.
    std::vector<AnsiString> languages;
    for (PLangText entry : *Own->Languages())
        if (entry->Kind == rkLanguage) languages.push_back(entry->Text);
    for (const AnsiString& language : languages) {
        Own->Translate(language, false);
        // Gives the caller a chance to fill in captions that the translation has just reset,
        // before the picture is taken.
        if (AfterTranslate) AfterTranslate();
        FQt->Settle();
        AnsiString file = FFolder + "/" + Name + "-" + language + ".png";
        if (!FQt->SaveImage(Dialog, file)) Fail("Cannot write " + file);
    }
}

// Opens the Language Editor on the main window, lets Open press one of its
// buttons, and answers the forms that follow one by one.
void TScreenshotRun::ShootFromEditor(
    const std::function<void(TLangEditorForm*)>& Open, const std::vector<TModalHandler>& Answers)
{
    // The number of answers used so far. The callback is entered again while Open is still
    // running, since the pressed button opens its dialog modally, so both variables are shared by
    // the nested calls.
    size_t next = 0;
    bool inEditor = false;
    TModalHandlerScope answer([&](TCustomForm* Form) {
        auto* editor = dynamic_cast<TLangEditorForm*>(Form);
        if (editor && !inEditor) {
            // Set before Open, so that a form appearing during it is treated as an answer's and
            // not as the first editor.
            inEditor = true;
            Open(editor);
        } else if (next < Answers.size()) {
            // The count moves on before the answer runs, so a form opened by that answer gets the
            // next one. An answer has to end its form itself, as the return skips the CloseModal
            // below.
            Answers[next++](Form);
            return;
        }
        CloseModal(Form, mrCancel);
    });
    FMain->Glotter1->Edit(nullptr);
    // Answers left over mean that an expected dialog never opened.
    if (next != Answers.size()) Fail("The Language Editor did not open the dialog to shoot");
}

// The editor's save-to, load-from and copy-from dialogs, each in its own languages.
// The text file offered for loading names a form the editor does not know and a
// language the store lacks, so that every list of that dialog shows something.
void TScreenshotRun::ShootEditorDialogs()
{
    // One answer is enough here: the button leads straight to the save-to dialog.
    ShootFromEditor([](TLangEditorForm* Editor) { ClickControl(Editor->SaveBtn); }, {[&](TCustomForm* Form) {
        auto* dialog = static_cast<TSaveTo*>(Form);
        ShootInOwnLanguages(dialog, dialog->Glotter1, "SaveTo");
        CloseModal(Form, mrCancel);
    }});

    const std::filesystem::path texts = GetTempFileName(GetTempPath(), "GLT");
    // Without the file neither this dialog nor the copy-from dialog after it is shot.
    if (texts.empty()) {
        Fail("Cannot make a temporary text file");
        return;
    }
    {
        // The block closes the stream, so the whole text is on disk before the dialog reads it.
        // Binary mode keeps the line ends as written.
        std::ofstream out(texts, std::ios::binary);
        const AnsiString own = FMain->Glotter1->FormSectionName();
        // The first section is one the store knows, the second has a new language, Suomi, and the
        // third an unknown form.
        out << "[" << own << ".Svenska]\r\nButton1.Caption=OK\r\n[" << own
            << ".Suomi]\r\nButton1.Caption=OK\r\n"
            << "[TReportFormGlotter1.Svenska]\r\nLabel1.Caption=Rapport\r\n";
    }
    // Two forms follow the button: the file dialog, which is given the temporary file, and then
    // the load-from dialog.
    ShootFromEditor([](TLangEditorForm* Editor) { ClickControl(Editor->LoadBtn); },
        {[&](TCustomForm* Form) {
             auto* dialog = static_cast<TFileDialogForm*>(Form);
             TypeText(dialog->FileNameEdit(), texts.string());
             if (!dialog->AcceptName()) Fail("The file dialog refused " + texts.string());
         },
            [&](TCustomForm* Form) {
                auto* dialog = static_cast<TLoadFrom*>(Form);
                // Proves that the file had its effect; with either list empty the picture would
                // not show what it is for.
                if (dialog->InvalidFormList->Items()->Count() == 0
                    || dialog->CreateLangList->Items()->Count() == 0)
                    Fail("The load-from dialog lists no unknown form or no new language");
                // The caption is a format with a place for the file name. Each translation brings
                // the bare format back, so it is filled in anew every time.
                ShootInOwnLanguages(dialog, dialog->Glotter1, "LoadFrom",
                    [&] { dialog->SetCaption(Format(dialog->Caption(), {texts.string()})); });
                CloseModal(Form, mrCancel);
            }});
    // Removed only now, as the dialogs were still using it.
    std::filesystem::remove(texts);

    ShootFromEditor(
        [](TLangEditorForm* Editor) {
            // A language must be chosen before the button is pressed; the second entry serves.
            ChooseItem(Editor->LanguageListBox, 1);
            ClickControl(Editor->CopyFromBtn);
        },
        {[&](TCustomForm* Form) {
            auto* dialog = static_cast<TCopyFromForm*>(Form);
            // With another language as the source every choice of the dialog is enabled.
            TStrings* sources = dialog->LanguageList->Items();
            // The search starts at the second entry and stops at the first one that is not the
            // target, so the source differs from the language copied into.
            for (int i = 1; i < sources->Count(); ++i)
                if (sources->Get(i) != dialog->FTargetLanguage) {
                    ChooseItem(dialog->LanguageList, i);
                    break;
                }
            // The check box names the target language in the same way: the format is filled in
            // after each translation.
            ShootInOwnLanguages(dialog, dialog->Glotter1, "CopyFromForm", [&] {
                dialog->Overwrite->SetCaption(
                    Format(dialog->Overwrite->Caption(), {dialog->FTargetLanguage}));
            });
            CloseModal(Form, mrCancel);
        }});
}

// The picker as the editor's Browse button opens it for the main window, with a
// few properties chosen and both trees expanded.
void TScreenshotRun::ShootPropertyPicker()
{
    // These languages are listed by hand, unlike those of the other dialogs, which are read from
    // their stores.
    for (const char* language : {"English", "Swedish", "Dutch", "Indonesian", "Danish", "German"}) {
        bool shown = false;
        TModalHandlerScope shoot([&](TCustomForm* Form) {
            // The callback runs twice, one call inside the other: the editor's branch presses the
            // button, the picker's branch does the work and closes the picker, and then the editor
            // is closed in turn.
            if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
                if (editor->LanguageListBox->Items()->Count() > 1) ChooseItem(editor->LanguageListBox, 1);
                ClickControl(editor->PropAddBtn);
            } else if (auto* picker = dynamic_cast<TAddPropertiesForm*>(Form)) {
                shown = true;
                picker->Glotter1->Translate(language, false);
                // Appended after Translate, which would otherwise overwrite it.
                picker->SetCaption(picker->Caption() + picker->FLanguageName);
                // The first round takes a property from the first branch of the tree, the second
                // from the last branch, provided the tree still has items.
                for (int chosen = 0; chosen < 2 && picker->SrcList->ItemCount() > 0; ++chosen) {
                    // The index is looked up anew in each round, because including a property can
                    // change the list.
                    const int top = picker->SrcList->Items(0)
                                        ->Child(chosen == 0 ? 0 : picker->SrcList->Items(0)->ChildCount() - 1)
                                        ->Index();
                    picker->SrcList->SetSelectedItem(picker->SrcList->GetFirstChild(top));
                    ClickControl(picker->IncludeBtn);
                }
                // Expanded after the choices have been made, so that both trees show their final
                // contents.
                ClickControl(picker->ExpandBtn);
                // A property with a value shows it above the tree.
                const int caption = picker->SrcList->GetTextItem("Caption");
                // Only a positive index is selected, so a failed search leaves the selection
                // alone.
                if (caption > 0) picker->SrcList->SelectItem(caption);
                FQt->Settle();
                AnsiString file = FFolder + "/AddPropertiesForm-" + language + ".png";
                if (!FQt->SaveImage(picker, file)) Fail("Cannot write " + file);
            }
            CloseModal(Form, mrCancel);
        });
        FMain->Glotter1->Edit(nullptr);
        // Tested in each round, so the message names the language in which the picker failed to
        // open.
        if (!shown) Fail(AnsiString("The property picker was not shown in ") + language);
    }
}

// The editor on a Swedish text, the other languages' texts in the value grid.
void TScreenshotRun::ShootSwedishValues(TLangEditorForm* Editor, const AnsiString& Language)
{
    const int item = Editor->LanguageListBox->Items()->IndexOf("Svenska");
    // Without the language there is nothing to select, so no picture is taken.
    if (item == -1) return Fail("The Language Editor lists no Svenska");
    ChooseItem(Editor->LanguageListBox, item);
    // A grid with fewer than two rows counts as unfilled. That is reported, but the picture is
    // still saved and can show what went wrong.
    if (Editor->GridValues->RowCount() < 2) Fail("The value grid of a Swedish text is not filled");
    FQt->Settle();
    AnsiString file = FFolder + "/LangEditorForm-values-" + Language + ".png";
    if (!FQt->SaveImage(Editor, file)) Fail("Cannot write " + file);
}

void TScreenshotRun::Fail(const AnsiString& Message)
{
    FErrors << "glotter-demo: " << Message << "\n";
    // Never reset, so one failure anywhere decides the exit code.
    FFailed = true;
}

} // namespace

int RunScreenshots(const AnsiString& Folder, std::ostream& Out, std::ostream& Errors)
{
    // An exception from the constructor, such as for a missing widgetset, passes on to the caller
    // instead of becoming an exit code.
    TScreenshotRun run(Folder, Errors);
    for (size_t language = 0; language < DemoLanguages().size(); ++language)
        run.ShowIn(language);
    run.ShootLanguageEditor();
    run.ShootEditorDialogs();
    run.ShootPropertyPicker();
    // The table is printed once all languages are in, since its column widths depend on every
    // text. It is printed after failures too.
    run.Print(Out);
    return run.Failed() ? 1 : 0;
}
