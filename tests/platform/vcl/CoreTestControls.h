#pragma once
// Small controls for the tests of controls and forms: a push button, an edit and
// a panel, with just the behaviour of their classic namesakes that the core
// needs (ModalResult, default and cancel buttons, typing, holding controls), and
// a form that records the messages of its window.
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

class TCoreButton : public TWinControl {
    GLOTTER_CLASS(TCoreButton, TWinControl)
public:
    explicit TCoreButton(TComponent* AOwner);
    void Click() override;
    void WndProc(TMessage& Message) override;

    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;
};

class TCoreEdit : public TWinControl {
    GLOTTER_CLASS(TCoreEdit, TWinControl)
public:
    explicit TCoreEdit(TComponent* AOwner);
    void KeyPress(char& Key) override;
    void WndProc(TMessage& Message) override;
};

class TCorePanel : public TWinControl {
    GLOTTER_CLASS(TCorePanel, TWinControl)
public:
    explicit TCorePanel(TComponent* AOwner);
};

// A form that keeps a line for every WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS and
// WM_ENTERIDLE of its window, naming the other window by the form's Name.
class TRecordingForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& Message) override;

    std::vector<std::string> Log;
};

// The Name of the form whose window Wnd is, "none" for 0, "?" for others.
std::string WindowName(HWND Wnd);
