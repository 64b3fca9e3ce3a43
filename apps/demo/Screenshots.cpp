#include "apps/demo/Screenshots.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "apps/demo/AboutBox.h"
#include "apps/demo/DemoLanguages.h"
#include "apps/demo/FormTexts.h"
#include "apps/demo/MainForm.h"
#include "apps/demo/OptionsForm.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

class TScreenshotRun {
public:
    TScreenshotRun(const AnsiString& Folder, std::ostream& Errors);
    ~TScreenshotRun();

    void ShowIn(size_t Language);
    void ShootLanguageEditor();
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
    void Fail(const AnsiString& Message);

    TQtWidgetset* FQt;
    AnsiString FFolder;
    std::ostream& FErrors;
    TTextTable FTable;
    TMainForm* FMain = nullptr;
    TOptionsForm* FOptions = nullptr;
    std::unique_ptr<TAboutBox> FAbout;
    bool FFailed = false;
};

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
    if (!FQt) throw Exception("The screenshots need the Qt widgetset");
    std::filesystem::create_directories(FFolder);
    Application->CreateForm(FMain);
    FMain->Show();
    FOptions = FMain->ShowOptions();
    FAbout = std::make_unique<TAboutBox>(Application);
    FAbout->Show();
}

TScreenshotRun::~TScreenshotRun()
{
    FAbout.reset();
    delete FOptions;
    delete FMain;
}

void TScreenshotRun::ShowIn(size_t Language)
{
    Choose(Language);
    FQt->Settle();
    CheckFollowed(DemoLanguages()[Language].Name);
    Shoot(FMain, "MainForm", Language);
    Shoot(FOptions, "OptionsForm", Language);
    Shoot(FAbout.get(), "AboutBox", Language);
    ShootQuitQuestion(Language);
}

// Every other language is chosen in the options window, so that both ways of
// choosing, and both directions of following, are shown.
void TScreenshotRun::Choose(size_t Language)
{
    const AnsiString& name = DemoLanguages()[Language].Name;
    if (Language % 2 == 1)
        ChooseInOptions(name);
    else
        ChooseInMenu(name);
}

void TScreenshotRun::ChooseInOptions(const AnsiString& Language)
{
    TGlotter* selector = FOptions->Glotter1;
    int index = selector->Items()->IndexOf(Language);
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
    for (TGlotter* glotter : {FMain->Glotter1, FOptions->Glotter1, FAbout->Glotter1}) {
        if (glotter->CurrentLanguage() != Language)
            Fail(glotter->Owner()->Name() + " shows " + glotter->CurrentLanguage() + " instead of "
                + Language);
    }
}

void TScreenshotRun::Shoot(TCustomForm* Form, const AnsiString& Name, size_t Language)
{
    AnsiString file = FFolder + "/" + Name + "-" + DemoLanguages()[Language].Code + ".png";
    if (!FQt->SaveImage(Form, file)) Fail("Cannot write " + file);
    FTable.Add(static_cast<int>(Language), ShownTexts(Form, Name));
}

void TScreenshotRun::ShootQuitQuestion(size_t Language)
{
    // MButtons1 takes over the window that the main window hands the activation to.
    SetActiveWindow(FMain->Handle());
    bool shown = false;
    TModalHandlerScope answer([&](TCustomForm* Box) {
        shown = true;
        Shoot(Box, "QuitQuestion", Language);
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
    std::vector<AnsiString> languages;
    bool shown = false;
    TModalHandlerScope list([&](TCustomForm* Form) {
        if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
            shown = true;
            for (PLangText entry : *editor->Glotter1->Languages())
                if (entry->Kind == rkLanguage) languages.push_back(entry->Text);
        }
        CloseModal(Form, mrCancel);
    });
    FMain->Glotter1->Edit(nullptr);
    if (!shown) Fail("The Language Editor was not shown");
    for (const AnsiString& language : languages) {
        TModalHandlerScope shoot([&](TCustomForm* Form) {
            if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
                editor->Glotter1->Translate(language, false);
                FQt->Settle();
                AnsiString file = FFolder + "/LangEditorForm-" + language + ".png";
                if (!FQt->SaveImage(editor, file)) Fail("Cannot write " + file);
                ShootSwedishValues(editor, language);
            }
            CloseModal(Form, mrCancel);
        });
        FMain->Glotter1->Edit(nullptr);
    }
}

// The editor on a Swedish text, the other languages' texts in the value grid.
void TScreenshotRun::ShootSwedishValues(TLangEditorForm* Editor, const AnsiString& Language)
{
    const int item = Editor->LanguageListBox->Items()->IndexOf("Svenska");
    if (item == -1) return Fail("The Language Editor lists no Svenska");
    ChooseItem(Editor->LanguageListBox, item);
    if (Editor->GridValues->RowCount() < 2) Fail("The value grid of a Swedish text is not filled");
    FQt->Settle();
    AnsiString file = FFolder + "/LangEditorForm-values-" + Language + ".png";
    if (!FQt->SaveImage(Editor, file)) Fail("Cannot write " + file);
}

void TScreenshotRun::Fail(const AnsiString& Message)
{
    FErrors << "glotter-demo: " << Message << "\n";
    FFailed = true;
}

} // namespace

int RunScreenshots(const AnsiString& Folder, std::ostream& Out, std::ostream& Errors)
{
    TScreenshotRun run(Folder, Errors);
    for (size_t language = 0; language < DemoLanguages().size(); ++language)
        run.ShowIn(language);
    run.ShootLanguageEditor();
    run.Print(Out);
    return run.Failed() ? 1 : 0;
}
