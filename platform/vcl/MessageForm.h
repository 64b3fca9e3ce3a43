#pragma once
// The forms of message and input boxes, and the message box behind
// Application->MessageBox.
//
// A message box is a TMessageForm: the text in a static of control ID 65535, an
// icon static of ID 20 when the flags ask for an icon (the standard information,
// warning, error or question icon, left of the text), and one button per answer,
// whose control ID is the answer (IDOK, IDCANCEL, IDYES...) and whose caption is
// the classic one: "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No".
// The box is shown modally like any form, so it is activated through the window
// manager and a modal handler answers it. Without a handler it writes its caption
// and text to standard error and answers its default button (MB_DEFBUTTON1..3).
// A box closed without a choice answers IDCANCEL when it has a Cancel button,
// IDOK for MB_OK, and otherwise its default button.
#include <vector>

#include "platform/vcl/DialogForms.h"
#include "platform/vcl/MessageIcons.h"

class TMessageForm : public TDialogForm {
    GLOTTER_CLASS(TMessageForm, TDialogForm)
public:
    explicit TMessageForm(TComponent* AOwner);

    // Sets the text, and shows the icon static with that icon unless it is icNone.
    void SetMessage(const AnsiString& Text, TMessageIcon Icon);
    // The same with the information icon when Icon is true.
    void SetMessage(const AnsiString& Text, bool Icon) { SetMessage(Text, Icon ? icInformation : icNone); }
    // Appends a button; its control ID is Id and its ModalResult is Result.
    TButton* AddChoice(int Id, const AnsiString& Name, const AnsiString& Caption, TModalResult Result);
    // Places the text and the buttons; call once all buttons are added.
    void Arrange();

    TDialogText* Message() const { return FMessage; }
    TDialogText* Icon() const { return FIcon; }
    TMessageIcon IconKind() const { return FIconKind; }
    const std::vector<TButton*>& Choices() const { return FChoices; }

private:
    TDialogText* FMessage = nullptr;
    TDialogIcon* FIcon = nullptr;
    TMessageIcon FIconKind = icNone;
    std::vector<TButton*> FChoices;
};

// The form of InputQuery and InputBox: a prompt, an edit and OK and Cancel.
class TInputQueryForm : public TDialogForm {
    GLOTTER_CLASS(TInputQueryForm, TDialogForm)
public:
    explicit TInputQueryForm(TComponent* AOwner);

    void Setup(const AnsiString& Caption, const AnsiString& Prompt, const AnsiString& Value);

    TDialogText* Prompt() const { return FPrompt; }
    TEdit* Edit() const { return FEdit; }

private:
    TDialogText* FPrompt;
    TEdit* FEdit;
    TButton* FOK;
    TButton* FCancel;
};

// Writes "Caption: Text" to standard error, for boxes nobody can answer.
void ReportUnansweredBox(const AnsiString& Caption, const AnsiString& Text);

// The icon that the MB_ICON flags of a message box ask for.
TMessageIcon MessageBoxIcon(UINT Flags);

// The message box of MB_ flags, as described above; answers IDOK, IDCANCEL...
// It is installed as Application->MessageBox's box at start-up.
int ShowPlatformMessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags);
