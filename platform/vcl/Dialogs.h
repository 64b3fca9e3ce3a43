#pragma once
// The common dialogs and the message and input boxes.
//
// Rules of the module:
// - Every dialog is one of the platform's own forms (FileDialogForm.h and its
//   siblings), whose controls carry the control IDs and the sibling order of the
//   classic common-dialog templates, so a program may address them by ID
//   (GetDlgItem) or by sibling (GetWindow) exactly as on the classic platform.
// - Execute builds the form and shows it modally; a modal handler (ModalHandler.h)
//   drives it headless. It answers true when the user confirmed, and only then are
//   the dialog's properties changed (the font dialog's Apply excepted). The find and replace dialogs are
//   modeless, as they are classically: Execute shows them and answers at once; they stay until the user
//   cancels or CloseDialog runs.
// - While a dialog is shown, Handle() is its window and every message of that
//   window reaches WndProc after the platform handled it. OnShow fires once the
//   window is shown, OnClose once it is gone.
// - Message boxes are forms too (MessageForm.h), whose buttons carry the classic
//   captions ("OK", "Cancel", "&Yes", "&No"...). Without a modal handler a box
//   writes its text to standard error and answers its default button.
//
// Sections: TCommonDialog, file dialogs, print dialogs, find and replace dialogs,
// font dialog, colour dialog, message and input boxes.
#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/vcl/Forms.h"

class TFont;
class TStrings;
class TStringList;

// --------------------------------------------------------------- TCommonDialog

class TCommonDialog : public TComponent {
    GLOTTER_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* AOwner);
    ~TCommonDialog() override;

    virtual bool Execute() = 0;

    // The shown dialog's window; nullptr while the dialog is not shown.
    HWND Handle() const;
    // The shown dialog's form; nullptr while the dialog is not shown.
    TCustomForm* Form() const { return FForm; }

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

    // Every message of the shown dialog's window, after the platform's handling.
    virtual void WndProc(TMessage& Message) { }
    // What the dialog's Help button does: shows HelpContext.
    void ShowHelp();

    void Notification(TComponent* AComponent, TOperation Operation) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    virtual void DoShow();
    virtual void DoClose();
    // Shows Form modally as this dialog's window and answers its modal result.
    // The form is the caller's; it is not freed here.
    TModalResult ShowDialogModal(TCustomForm* Form);
    // Shows Form without a modal loop; EndDialog takes it down again.
    void ShowDialogModeless(TCustomForm* Form);
    void EndDialog();

private:
    void Attach(TCustomForm* Form);
    void Detach();

    TCustomForm* FForm = nullptr;
    int FObserver = 0;
    bool FCtl3D = true;
    int FHelpContext = 0;
};

// ---------------------------------------------------------------- file dialogs

GLOTTER_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
    ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
    ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
    ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
GLOTTER_SET(TOpenOptions, TOpenOption)

// The file browser: "Look in" lists "/" and the mount points, the folder list the
// current folder's parent ("..") and sub-folders, the file list the files that
// match the chosen type of Filter. OK takes the typed name (or the chosen file),
// relative to the current folder: a folder is entered, a mask becomes the file
// list's filter, a file name is checked against the options (ofPathMustExist,
// ofFileMustExist, ofCreatePrompt, ofOverwritePrompt, ofNoReadOnlyReturn, with a
// message box where the classic dialog asks or complains) and then accepted.
// DefaultExt is appended to a name without extension that does not exist as
// typed. Without ofNoChangeDir the process's current directory becomes the
// chosen file's folder, as on the classic platform.
class TOpenDialog : public TCommonDialog {
    GLOTTER_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    bool Execute() override;

    const AnsiString& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const AnsiString& Value); // a leading "." is dropped
    const AnsiString& FileName() const { return FFileName; }
    void SetFileName(const AnsiString& Value) { FFileName = Value; }
    // Every chosen file with its full path; with ofAllowMultiSelect several.
    TStrings* Files() const;
    const AnsiString& Filter() const { return FFilter; }
    void SetFilter(const AnsiString& Value) { FFilter = Value; }
    // 1-based; a value out of the filter's range shows the first type.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    const AnsiString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const AnsiString& Value) { FInitialDir = Value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }
    // The window title; "" shows the classic "Open" or "Save As".
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& Value) { FTitle = Value; }

    virtual bool IsSaveDialog() const { return false; }
    // The title shown when Title is empty.
    virtual AnsiString DefaultTitle() const { return "Open"; }

    // Asked before a name is accepted; CanClose false keeps the dialog open.
    TCloseQueryEvent OnCanClose;
    TNotifyEvent OnFolderChange;
    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnTypeChange;

    // For the dialog form: the results of a confirmed dialog.
    void Accept(const std::vector<AnsiString>& Chosen, int ChosenFilterIndex, bool ReadOnlyChecked);

private:
    AnsiString FDefaultExt;
    AnsiString FFileName;
    std::unique_ptr<TStringList> FFiles;
    AnsiString FFilter;
    int FFilterIndex = 1;
    AnsiString FInitialDir;
    TOpenOptions FOptions = {ofHideReadOnly};
    AnsiString FTitle;
};

class TSaveDialog : public TOpenDialog {
    GLOTTER_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

    bool IsSaveDialog() const override { return true; }
    AnsiString DefaultTitle() const override { return "Save As"; }
};

// --------------------------------------------------------------- print dialogs

GLOTTER_ENUM(TPrintRange, prAllPages, prSelection, prPageNums)
GLOTTER_ENUM(
    TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
GLOTTER_SET(TPrintDialogOptions, TPrintDialogOption)

// The printers are the system's (Printers.h). NOTE: without any printer the
// dialog still shows, so that its texts can be read and changed, but OK stays
// disabled unless "Print to file" is checked; Execute then answers false when
// the user cancels, which is all a user can do.
class TPrintDialog : public TCommonDialog {
    GLOTTER_CLASS(TPrintDialog, TCommonDialog)
public:
    explicit TPrintDialog(TComponent* AOwner);

    bool Execute() override;

    bool Collate() const { return FCollate; }
    void SetCollate(bool Value) { FCollate = Value; }
    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value; }
    int FromPage() const { return FFromPage; }
    void SetFromPage(int Value) { FFromPage = Value; }
    int ToPage() const { return FToPage; }
    void SetToPage(int Value) { FToPage = Value; }
    int MinPage() const { return FMinPage; }
    void SetMinPage(int Value) { FMinPage = Value; }
    int MaxPage() const { return FMaxPage; }
    void SetMaxPage(int Value) { FMaxPage = Value; }
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
    bool PrintToFile() const { return FPrintToFile; }
    void SetPrintToFile(bool Value) { FPrintToFile = Value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }

private:
    bool FCollate = false;
    int FCopies = 0;
    int FFromPage = 0;
    int FToPage = 0;
    int FMinPage = 0;
    int FMaxPage = 0;
    TPrintDialogOptions FOptions;
    bool FPrintToFile = false;
    TPrintRange FPrintRange = prAllPages;
};

// Chooses the printer, orientation and paper of PrinterSettings(). NOTE: without
// any printer OK stays disabled, so Execute answers false.
class TPrinterSetupDialog : public TCommonDialog {
    GLOTTER_CLASS(TPrinterSetupDialog, TCommonDialog)
public:
    using TCommonDialog::TCommonDialog;

    bool Execute() override;
};

// ------------------------------------------------------- find and replace dialogs

GLOTTER_ENUM(TFindOption, frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase,
    frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord, frShowHelp)
GLOTTER_SET(TFindOptions, TFindOption)

// Modeless: Execute shows the box (or brings the shown one to the front) and
// answers true. "Find Next" takes the text and the options and fires OnFind;
// Cancel closes the box.
class TFindDialog : public TCommonDialog {
    GLOTTER_CLASS(TFindDialog, TCommonDialog)
public:
    explicit TFindDialog(TComponent* AOwner);
    ~TFindDialog() override;

    bool Execute() override;
    void CloseDialog();

    const AnsiString& FindText() const { return FFindText; }
    void SetFindText(const AnsiString& Value);
    TFindOptions Options() const { return FOptions; }
    void SetOptions(TFindOptions Value) { FOptions = Value; }
    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }

    TNotifyEvent OnFind;

    // For the dialog form: the user's request, with the texts and options it shows.
    virtual bool IsReplaceDialog() const { return false; }
    void UserAction(
        TFindOption Action, const AnsiString& Text, const AnsiString& Replacement, TFindOptions Shown);

protected:
    virtual void Find();
    virtual void Replace() { }
    virtual void TakeReplaceText(const AnsiString& Value) { }

private:
    AnsiString FFindText;
    TFindOptions FOptions = {frDown};
    int FLeft = -1;
    int FTop = -1;
};

// "Replace" and "Replace All" fire OnReplace with frReplace or frReplaceAll set.
class TReplaceDialog : public TFindDialog {
    GLOTTER_CLASS(TReplaceDialog, TFindDialog)
public:
    using TFindDialog::TFindDialog;

    const AnsiString& ReplaceText() const { return FReplaceText; }
    void SetReplaceText(const AnsiString& Value);
    bool IsReplaceDialog() const override { return true; }

    TNotifyEvent OnReplace;

protected:
    void Replace() override;
    void TakeReplaceText(const AnsiString& Value) override { FReplaceText = Value; }

private:
    AnsiString FReplaceText;
};

// ------------------------------------------------------------------ font dialog

GLOTTER_ENUM(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)
GLOTTER_ENUM(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist,
    fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
    fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton)
GLOTTER_SET(TFontDialogOptions, TFontDialogOption)
GLOTTER_EVENT(TFDApplyEvent, void(TObject* Sender, HWND Wnd))

// Chooses among Screen->Fonts(). With fdLimitSize the sizes offered and accepted
// lie within MinFontSize and MaxFontSize; fdEffects shows strike-out, underline
// and colour; fdApplyButton shows Apply, which fires OnApply with the chosen font
// already in Font.
class TFontDialog : public TCommonDialog {
    GLOTTER_CLASS(TFontDialog, TCommonDialog)
public:
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;

    bool Execute() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice Value) { FDevice = Value; }
    int MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int Value) { FMinFontSize = Value; }
    int MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int Value) { FMaxFontSize = Value; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

    TFDApplyEvent OnApply;

    // For the dialog form: Apply was pressed.
    void Apply(HWND Wnd);

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogDevice FDevice = fdScreen;
    int FMinFontSize = 0;
    int FMaxFontSize = 0;
    TFontDialogOptions FOptions = {fdEffects};
};

// ---------------------------------------------------------------- colour dialog

GLOTTER_ENUM(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
GLOTTER_SET(TColorDialogOptions, TColorDialogOption)

// The 48 basic colours, 16 custom colours and, when fully open, the definition
// of a colour by hue, saturation and luminosity (0 to 240) or red, green and blue.
// CustomColors holds lines "ColorA=hex" to "ColorP=hex", each the hexadecimal
// value of a TColor ($BBGGRR); other lines are ignored, and OK writes all sixteen
// back.
class TColorDialog : public TCommonDialog {
    GLOTTER_CLASS(TColorDialog, TCommonDialog)
public:
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    bool Execute() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TStrings* CustomColors() const;
    void SetCustomColors(TStrings* Value);
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions;
};

// ------------------------------------------------------- message and input boxes

GLOTTER_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
GLOTTER_ENUM(
    TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp)
GLOTTER_SET(TMsgDlgButtons, TMsgDlgBtn)

inline const TMsgDlgButtons mbYesNoCancel = {mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel = {mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore = {mbAbort, mbRetry, mbIgnore};

// A message form: title "Warning", "Error", "Information", "Confirm" (mtCustom:
// the application's title), the message, and one button per element of Buttons
// in the order of TMsgDlgBtn, named "Yes", "No", "OK"... and captioned "&Yes",
// "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All",
// "Yes to &All", "&Help". OK (or else Yes) is the default button, Cancel (or else
// No, or else OK) the cancel button. The caller owns the form.
TForm* CreateMessageDialog(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the message form modally and answers the modal result of the pressed
// button; Help shows HelpCtx. Without a modal handler: the default button's.
TModalResult MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// The same at a screen position (a negative coordinate centres on that axis).
TModalResult MessageDlgPos(
    const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);
// An OK box titled with the application's title.
void ShowMessage(const AnsiString& Msg);
// Asks for one line of text; true and the new Value when the user confirms.
bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value);
// The confirmed text, or Default.
AnsiString InputBox(const AnsiString& ACaption, const AnsiString& APrompt, const AnsiString& ADefault);
