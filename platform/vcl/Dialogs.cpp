/*
 * Connects the dialog components to the forms that present them. An Execute builds its form and
 * passes it to TCommonDialog, which attaches to it, shows it and detaches again. Modal forms live
 * on Execute's stack and are gone when it returns; the find and replace form is allocated on the
 * heap and stays until EndDialog releases it. Accept and UserAction store what the user chose in
 * the component. FForm is the shared state: it is set exactly while a form is attached, and
 * Handle, EndDialog and the find dialog's setters depend on it.
 */
#include "platform/vcl/Dialogs.h"

#include <unistd.h>

#include "platform/classes/Strings.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ColorDialogForm.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/FindDialogForm.h"
#include "platform/vcl/FontDialogForm.h"
#include "platform/vcl/PrintDialogForms.h"
#include "platform/windows/WindowManager.h"

// --------------------------------------------------------------- TCommonDialog

TCommonDialog::TCommonDialog(TComponent* AOwner)
    : TComponent(AOwner)
{
}

// A form may outlive this component, and its observer and OnShow handler capture this, so they
// must be removed here. OnClose is not fired on this path.
TCommonDialog::~TCommonDialog() { Detach(); }

// HandleAllocated is asked first so that merely reading the handle does not create a window.
HWND TCommonDialog::Handle() const { return FForm && FForm->HandleAllocated() ? FForm->Handle() : nullptr; }

void TCommonDialog::ShowHelp()
{
    if (Application) Application->HelpContext(FHelpContext);
}

void TCommonDialog::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Covers a form destroyed while still attached. With FForm cleared, Detach and EndDialog do
    // nothing instead of touching the dead form.
    if (Operation == opRemove && AComponent == FForm) FForm = nullptr;
}

void TCommonDialog::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCommonDialog::DoClose()
{
    if (OnClose) OnClose(this);
}

// Takes over the form's OnShow, replacing any handler already there; Detach clears it rather than
// restoring one. The observer number is kept because removal needs it.
void TCommonDialog::Attach(TCustomForm* Form)
{
    FForm = Form;
    Form->FreeNotification(this);
    FObserver = Form->AddMessageObserver([this](TCustomForm*, TMessage& Message) { WndProc(Message); });
    Form->OnShow = [this](TObject*) { DoShow(); };
}

// May be called repeatedly: once FForm is null it returns at once. It neither hides nor frees the
// form.
void TCommonDialog::Detach()
{
    if (!FForm) return;
    FForm->RemoveMessageObserver(FObserver);
    FForm->OnShow = nullptr;
    FForm->RemoveFreeNotification(this);
    FForm = nullptr;
}

TModalResult TCommonDialog::ShowDialogModal(TCustomForm* Form)
{
    // Refuses a nested Execute, for example from an event handler of the open dialog, before
    // Attach could overwrite the hooks of the first form.
    if (FForm) throw EInvalidOperation("The dialog " + Name() + " is already shown");
    Attach(Form);
    TModalResult result = mrCancel;
    try {
        result = Form->ShowModal();
    } catch (...) {
        // The form is a local of the calling Execute and is destroyed as the exception passes, so
        // the hooks must go first. OnClose does not fire in this case.
        Detach();
        throw;
    }
    // Detaching before DoClose lets an OnClose handler see Form() as null and run Execute again.
    Detach();
    DoClose();
    return result;
}

// Does not check for a form already attached; the caller must test Form() first, as
// TFindDialog::Execute does.
void TCommonDialog::ShowDialogModeless(TCustomForm* Form)
{
    Attach(Form);
    Form->Show();
}

void TCommonDialog::EndDialog()
{
    // The pointer is saved because Detach clears FForm. Detaching first also keeps the messages
    // caused by hiding away from WndProc, and makes a second call return early, so OnClose fires
    // once per showing.
    TCustomForm* form = FForm;
    if (!form) return;
    Detach();
    form->Hide();
    // Release defers the destruction until the form's pending handlers are done, so a button of
    // the form itself may lead here.
    form->Release();
    DoClose();
}

GLOTTER_REGISTER_CLASS(TCommonDialog)
{
    c.Property("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
    c.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
    c.Property("OnClose", &TCommonDialog::OnClose, &TCommonDialog::OnClose);
    c.Property("OnShow", &TCommonDialog::OnShow, &TCommonDialog::OnShow);
}

// ---------------------------------------------------------------- file dialogs

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner)
    , FFiles(std::make_unique<TStringList>())
{
}

TOpenDialog::~TOpenDialog() = default;

// Defined here because converting TStringList to its base TStrings needs the complete class, which
// the header only forward-declares.
TStrings* TOpenDialog::Files() const { return FFiles.get(); }

// Drops a single leading dot, so ".txt" is stored as "txt" and ".tar.gz" as "tar.gz". Accept
// relies on this, as it compares with an extension whose dot is removed.
void TOpenDialog::SetDefaultExt(const AnsiString& Value)
{
    FDefaultExt = !Value.empty() && Value[0] == '.' ? Value.substr(1) : Value;
}

bool TOpenDialog::Execute()
{
    TFileDialogForm form(nullptr, this);
    return ShowDialogModal(&form) == mrOk;
}

// An empty Chosen leaves the previous results untouched. Otherwise FileName becomes the first
// chosen file, and the two result flags are set or cleared each time so that no value from an
// earlier run remains.
void TOpenDialog::Accept(const std::vector<AnsiString>& Chosen, int ChosenFilterIndex, bool ReadOnlyChecked)
{
    if (Chosen.empty()) return;
    FFiles->Clear();
    for (const AnsiString& file : Chosen)
        FFiles->Add(file);
    FFileName = Chosen.front();
    FFilterIndex = ChosenFilterIndex;
    if (ReadOnlyChecked)
        FOptions << ofReadOnly;
    else
        FOptions >> ofReadOnly;
    AnsiString extension = ExtractFileExt(FFileName);
    if (!extension.empty()) extension.erase(0, 1);
    // With DefaultExt "txt", "a.TXT" counts as equal because case is ignored, while "a" and
    // "a.doc" set the flag. An empty DefaultExt clears it. Only the first chosen file is compared.
    if (!FDefaultExt.empty() && !SameText(extension, FDefaultExt))
        FOptions << ofExtensionDifferent;
    else
        FOptions >> ofExtensionDifferent;
    if (!FOptions.Contains(ofNoChangeDir)) {
        // The classic dialog makes the chosen folder the current one; a folder
        // that cannot be entered simply leaves it as it was.
        [[maybe_unused]] int ignored = ::chdir(ExtractFileDir(FFileName).c_str());
    }
}

GLOTTER_REGISTER_CLASS(TOpenDialog)
{
    c.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    c.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    c.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    c.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
    c.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    c.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .Default(TOpenOptions {ofHideReadOnly});
    c.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
    c.Property("OnCanClose", &TOpenDialog::OnCanClose, &TOpenDialog::OnCanClose);
    c.Property("OnFolderChange", &TOpenDialog::OnFolderChange, &TOpenDialog::OnFolderChange);
    c.Property("OnSelectionChange", &TOpenDialog::OnSelectionChange, &TOpenDialog::OnSelectionChange);
    c.Property("OnTypeChange", &TOpenDialog::OnTypeChange, &TOpenDialog::OnTypeChange);
}

// Execute is inherited; the overridden IsSaveDialog and DefaultTitle are what tell a save dialog
// from an open dialog.
GLOTTER_REGISTER_CLASS(TSaveDialog) { }

// --------------------------------------------------------------- print dialogs

TPrintDialog::TPrintDialog(TComponent* AOwner)
    : TCommonDialog(AOwner)
{
}

bool TPrintDialog::Execute()
{
    TPrintDialogForm form(nullptr, this);
    return ShowDialogModal(&form) == mrOk;
}

GLOTTER_REGISTER_CLASS(TPrintDialog)
{
    // The setters behind these properties store what they are given. Nothing here orders FromPage
    // and ToPage or holds them between MinPage and MaxPage.
    c.Property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate).Default(false);
    c.Property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(0);
    c.Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
    c.Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
    c.Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
    c.Property("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions).Default(TPrintDialogOptions {});
    c.Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile).Default(false);
    c.Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange).Default(prAllPages);
    c.Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
}

bool TPrinterSetupDialog::Execute()
{
    TPrinterSetupDialogForm form(nullptr, this);
    return ShowDialogModal(&form) == mrOk;
}

GLOTTER_REGISTER_CLASS(TPrinterSetupDialog) { }

// ------------------------------------------------------- find and replace dialogs

TFindDialog::TFindDialog(TComponent* AOwner)
    : TCommonDialog(AOwner)
{
}

TFindDialog::~TFindDialog() = default;

// True means that the box is on screen, not that anything was found; a second call only activates
// the existing window.
bool TFindDialog::Execute()
{
    if (Form()) {
        SetActiveWindow(Handle());
        return true;
    }
    // The form must survive this call, hence the heap. This component is its owner as well as its
    // dialog, so the form does not depend on EndDialog alone to be freed.
    ShowDialogModeless(new TFindDialogForm(this, this));
    return true;
}

void TFindDialog::CloseDialog() { EndDialog(); }

void TFindDialog::SetFindText(const AnsiString& Value)
{
    FFindText = Value;
    // With no box shown the cast yields null and just the field changes; an open box also shows
    // the new text at once.
    if (auto* form = dynamic_cast<TFindDialogForm*>(Form())) form->FindEdit()->SetText(Value);
}

void TFindDialog::UserAction(
    TFindOption Action, const AnsiString& Text, const AnsiString& Replacement, TFindOptions Shown)
{
    // These flags are replaced by what the box reports; others, such as frHideUpDown, stay as the
    // program set them. From {frDown, frMatchCase, frFindNext, frHideUpDown}, with Shown {frDown}
    // and Action frReplace, the result is {frDown, frReplace, frHideUpDown}.
    const TFindOptions asked = {frFindNext, frReplace, frReplaceAll, frDown, frMatchCase, frWholeWord};
    FFindText = Text;
    TakeReplaceText(Replacement);
    FOptions = FOptions - asked + Shown;
    FOptions << Action;
    // Texts and options are stored by now, so the handlers read the current request. Both replace
    // actions go to Replace, which does nothing in a plain find dialog.
    if (Action == frFindNext)
        Find();
    else
        Replace();
}

void TFindDialog::Find()
{
    if (OnFind) OnFind(this);
}

GLOTTER_REGISTER_CLASS(TFindDialog)
{
    c.Property("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText);
    c.Property("Options", &TFindDialog::Options, &TFindDialog::SetOptions).Default(TFindOptions {frDown});
    c.Property("OnFind", &TFindDialog::OnFind, &TFindDialog::OnFind);
}

void TReplaceDialog::SetReplaceText(const AnsiString& Value)
{
    FReplaceText = Value;
    // The second test covers a box without a replacement edit. TakeReplaceText, by contrast,
    // stores what the user typed without writing it back to the edit.
    if (auto* form = dynamic_cast<TFindDialogForm*>(Form()); form && form->ReplaceEdit())
        form->ReplaceEdit()->SetText(Value);
}

void TReplaceDialog::Replace()
{
    if (OnReplace) OnReplace(this);
}

GLOTTER_REGISTER_CLASS(TReplaceDialog)
{
    c.Property("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);
    c.Property("OnReplace", &TReplaceDialog::OnReplace, &TReplaceDialog::OnReplace);
}

// ------------------------------------------------------------------ font dialog

TFontDialog::TFontDialog(TComponent* AOwner)
    : TCommonDialog(AOwner)
    , FFont(std::make_unique<TFont>())
{
}

TFontDialog::~TFontDialog() = default;

void TFontDialog::SetFont(TFont* Value)
{
    // Copies the settings into the dialog's own font, so Value remains the caller's and Font()
    // keeps returning the same object. Null and the dialog's own font are ignored.
    if (Value && Value != FFont.get()) FFont->Assign(Value);
}

bool TFontDialog::Execute()
{
    TFontDialogForm form(nullptr, this);
    return ShowDialogModal(&form) == mrOk;
}

void TFontDialog::Apply(HWND Wnd)
{
    if (OnApply) OnApply(this, Wnd);
}

GLOTTER_REGISTER_CLASS(TFontDialog)
{
    c.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    c.Property("Device", &TFontDialog::Device, &TFontDialog::SetDevice).Default(fdScreen);
    c.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
    c.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
    c.Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions)
        .Default(TFontDialogOptions {fdEffects});
    c.Property("OnApply", &TFontDialog::OnApply, &TFontDialog::OnApply);
}

// ---------------------------------------------------------------- colour dialog

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner)
    , FCustomColors(std::make_unique<TStringList>())
{
}

TColorDialog::~TColorDialog() = default;

TStrings* TColorDialog::CustomColors() const { return FCustomColors.get(); }

void TColorDialog::SetCustomColors(TStrings* Value)
{
    // The lines are copied into the dialog's own list, so the caller keeps Value. Passing null
    // leaves the colours as they are rather than clearing them.
    if (Value && Value != FCustomColors.get()) FCustomColors->Assign(Value);
}

bool TColorDialog::Execute()
{
    TColorDialogForm form(nullptr, this);
    return ShowDialogModal(&form) == mrOk;
}

GLOTTER_REGISTER_CLASS(TColorDialog)
{
    c.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor).Default(clBlack);
    c.Property("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
    c.Property("Options", &TColorDialog::Options, &TColorDialog::SetOptions).Default(TColorDialogOptions {});
}
