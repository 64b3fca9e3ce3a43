#pragma once
// Modal handlers: what answers a modal form when nobody sits at the screen.
//
// A test or a tool installs a handler for a scope; the headless widgetset calls
// the innermost one once for every form shown modally (also for forms shown from
// inside a handler, such as a message box opened by a button click). The handler
// drives the form with the helpers below, as a user would, and the modal loop ends
// with the form's ModalResult, or mrCancel when the handler set none. Without a
// handler a modal form answers mrCancel at once.
//
// The helpers act through the controls' messages and events, so everything that
// listens (key preview, OnChange, subclassed windows) sees what a user causes.
// After each action the form's window gets WM_ENTERIDLE, as a dialog does when its
// loop runs dry.
#include <functional>

#include "platform/vcl/Controls.h"

class TCustomForm;

using TModalHandler = std::function<void(TCustomForm* Form)>;

// Installs Handler for its lifetime; scopes nest, and the innermost one answers.
class TModalHandlerScope {
public:
    explicit TModalHandlerScope(TModalHandler Handler);
    ~TModalHandlerScope();
    TModalHandlerScope(const TModalHandlerScope&) = delete;
    TModalHandlerScope& operator=(const TModalHandlerScope&) = delete;
};

// The innermost installed handler; an empty function when none is installed.
const TModalHandler& CurrentModalHandler();
bool HasModalHandler();

// Finding controls. Captions are compared as shown, with every "&" removed, so
// "OK" finds a button captioned "&OK". Depth first in sibling order; nullptr when
// there is none.
TControl* FindControlByCaption(TWinControl* Parent, const AnsiString& Caption);
TControl* FindControlByName(TWinControl* Parent, const AnsiString& Name);
// Finds by name and checks the class; nullptr when absent or of another class.
template<class T> T* FindNamedControl(TWinControl* Parent, const AnsiString& Name)
{
    return dynamic_cast<T*>(FindControlByName(Parent, Name));
}

// Clicks a control as the mouse does: nothing when it is disabled or hidden; a
// button's Click sets its form's ModalResult from the button's ModalResult.
void ClickControl(TControl* Control);
// Focuses the control and types Text into it, one WM_CHAR a byte, so that edits
// apply MaxLength, ReadOnly and their OnChange.
void TypeText(TWinControl* Control, const AnsiString& Text);
// Sends WM_KEYDOWN, the WM_CHAR the key gives (Enter, Escape, Tab, Backspace,
// space, letters and digits) unless the key was taken as a dialog key, and
// WM_KEYUP to the focused control, with Shift as the keyboard state; Control is
// focused first. The form sees the keys first when its KeyPreview is on.
void PressKey(TWinControl* Control, WORD Key, TShiftState Shift = {});
// Chooses the item at Index of a list control (combo box, list box, radio group,
// tab set) as a user does, through TControl::UserChooseItem; raises
// EInvalidOperation for a control without items.
void ChooseItem(TControl* Control, int Index);
// Ends the modal loop of Form with Result, as a button with that ModalResult does.
void CloseModal(TCustomForm* Form, TModalResult Result);
