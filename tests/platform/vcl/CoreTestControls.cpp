/*
 * Supplies the behaviour and the published properties of the small test controls. A dialog key
 * that reaches a button becomes a Click, which passes the button's ModalResult to the form, and a
 * typed character reaches the edit's text through KeyPress. The recording form logs a message
 * first and then hands it on, so its window behaves as a plain form's would.
 */
#include "CoreTestControls.h"

GLOTTER_REGISTER_CLASS(TCoreButton)
{
    PublishCaption(c);
    // The defaults given here have to agree with the initial values of the members, since a
    // property at its default is left out when a form is written.
    c.Property("Cancel", &TCoreButton::Cancel, &TCoreButton::Cancel).Default(false);
    c.Property("Default", &TCoreButton::Default, &TCoreButton::Default).Default(false);
    c.Property("ModalResult", &TCoreButton::ModalResult, &TCoreButton::ModalResult)
        .Type(ModalResultTypeInfo())
        .Default(0);
    PublishTabProperties(c, true);
    PublishStateProperties(c);
    c.Property("OnClick", &TCoreButton::OnClick, &TCoreButton::OnClick);
    PublishFocusEvents(c);
}

GLOTTER_REGISTER_CLASS(TCoreEdit)
{
    PublishText(c);
    PublishTabProperties(c, true);
    PublishStateProperties(c);
    PublishKeyEvents(c);
    PublishFocusEvents(c);
}

GLOTTER_REGISTER_CLASS(TCorePanel)
{
    c.Property("Align", &TCorePanel::Align, &TCorePanel::SetAlign).Default(alNone);
    PublishCaption(c);
    PublishStateProperties(c);
}

TCoreButton::TCoreButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TCoreButton::Click()
{
    // The form gets the result before the base class runs OnClick, so a handler can still change
    // it.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TCoreButton::WndProc(TMessage& Message)
{
    if (Message.Msg == CM_DIALOGKEY
        && ((Message.WParam == VK_RETURN && Default) || (Message.WParam == VK_ESCAPE && Cancel))) {
        // A button that cannot take the focus is not clicked, but the key still counts as handled.
        if (CanFocus()) Click();
        Message.Result = 1;
        return;
    }
    TWinControl::WndProc(Message);
}

TCoreEdit::TCoreEdit(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

void TCoreEdit::KeyPress(char& Key)
{
    TWinControl::KeyPress(Key);
    // The base class goes first, as Key is passed by reference and may come back changed. Control
    // characters such as Backspace (8) add nothing.
    if (Key >= ' ') SetText(Text() + Key);
}

void TCoreEdit::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    TWinControl::WndProc(Message);
}

TCorePanel::TCorePanel(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle {csAcceptsControls});
    SetBounds(0, 0, 185, 41);
}

std::string WindowName(HWND Wnd)
{
    if (!Wnd) return "none";
    auto* form = dynamic_cast<TCustomForm*>(FindControl(Wnd));
    return form ? form->Name() : std::string("?");
}

void TRecordingForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ACTIVATE:
        // The high word of WParam tells whether the window is minimised, so only the low word may
        // be compared.
        Log.push_back(std::string(LOWORD(Message.WParam) == WA_INACTIVE ? "deactivate, " : "activate, ")
            + WindowName(reinterpret_cast<HWND>(Message.LParam)));
        break;
    case WM_SETFOCUS:
        Log.push_back("setfocus");
        break;
    case WM_KILLFOCUS:
        Log.push_back("killfocus");
        break;
    case WM_ENTERIDLE:
        Log.push_back("idle");
        break;
    }
    TForm::WndProc(Message);
}
