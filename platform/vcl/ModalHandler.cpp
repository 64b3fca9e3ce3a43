/*
 * Keeps a stack of modal handlers and plays a user's input on controls. A scope pushes its handler
 * and pops it at its end, and the query functions look at the top of the stack. The input helpers
 * share one pattern: note the form's window, act on the control, then send the idle message if
 * that window still exists, since the action may have destroyed the form.
 */
#include "platform/vcl/ModalHandler.h"

#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/windows/WindowManager.h"

namespace {

// Built on first use, so a scope created during static initialisation finds it ready.
std::vector<TModalHandler>& Handlers()
{
    static std::vector<TModalHandler> handlers;
    return handlers;
}

AnsiString WithoutAccelerators(const AnsiString& Caption)
{
    AnsiString shown;
    shown.reserve(Caption.size());
    for (char ch : Caption) {
        if (ch != '&') shown += ch;
    }
    return shown;
}

// Tests a control before its children. Parent itself is not tested, and a null Parent finds
// nothing.
template<class Match> TControl* FindDepthFirst(TWinControl* Parent, const Match& matches)
{
    if (!Parent) return nullptr;
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* control = Parent->Controls(i);
        if (matches(control)) return control;
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            if (TControl* found = FindDepthFirst(windowed, matches)) return found;
    }
    return nullptr;
}

// The window of the form that holds Control, taken before an action that may
// free the form: afterwards the window tells whether the form still exists.
HWND FormWindow(TControl* Control)
{
    // HandleAllocated is asked first because reading Handle would create a window for a form that
    // has none.
    TCustomForm* form = GetParentForm(Control);
    return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

// A dialog's loop runs dry after every user action.
void EnterIdle(HWND Window)
{
    // The wParam 0 is MSGF_DIALOGBOX, and the lParam carries the dialog's window.
    if (Window && IsWindow(Window)) SendMessage(Window, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(Window));
}

void FocusForInput(TWinControl* Control)
{
    // A control that already has the focus is left alone, so no extra focus events arise.
    if (!Control->Focused() && Control->CanFocus()) Control->SetFocus();
}

// The character a key gives, as TranslateMessage makes it; 0 for none.
char CharacterOf(WORD Key, TShiftState Shift)
{
    switch (Key) {
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return '\t';
    case VK_BACK:
        return 8;
    case VK_SPACE:
        return ' ';
    }
    // Comes after the switch, so Ctrl or Alt suppresses letters and digits but not Enter, Escape,
    // Tab, Backspace or space.
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return 0;
    if (Key >= '0' && Key <= '9') return static_cast<char>(Key);
    // Virtual key codes of letters equal their upper case characters, so without Shift 65 becomes
    // 65 - 65 + 97, which is 'a'.
    if (Key >= 'A' && Key <= 'Z') return static_cast<char>(Shift.Contains(ssShift) ? Key : Key - 'A' + 'a');
    return 0;
}

} // namespace

TModalHandlerScope::TModalHandlerScope(TModalHandler Handler) { Handlers().push_back(std::move(Handler)); }

// Removes the last handler, whichever scope added it, so scopes must end in the reverse order of
// their creation, as local variables do.
TModalHandlerScope::~TModalHandlerScope() { Handlers().pop_back(); }

// The reference points into the stack and may dangle once a scope is added or removed. Copy the
// function before running code that may do so.
const TModalHandler& CurrentModalHandler()
{
    static const TModalHandler none;
    return Handlers().empty() ? none : Handlers().back();
}

// A scope holding an empty function hides the outer handlers and counts as none.
bool HasModalHandler() { return !Handlers().empty() && static_cast<bool>(Handlers().back()); }

TControl* FindControlByCaption(TWinControl* Parent, const AnsiString& Caption)
{
    AnsiString wanted = WithoutAccelerators(Caption);
    return FindDepthFirst(
        Parent, [&wanted](TControl* control) { return WithoutAccelerators(control->Caption()) == wanted; });
}

TControl* FindControlByName(TWinControl* Parent, const AnsiString& Name)
{
    return FindDepthFirst(Parent, [&Name](TControl* control) { return control->Name() == Name; });
}

void ClickControl(TControl* Control)
{
    if (!Control || !Control->Enabled() || !Control->Showing()) return;
    // The focus moves before the click, so the control being left can react first.
    if (auto* windowed = dynamic_cast<TWinControl*>(Control); windowed && windowed->TabStop())
        FocusForInput(windowed);
    HWND form = FormWindow(Control);
    Control->Click();
    EnterIdle(form);
}

void TypeText(TWinControl* Control, const AnsiString& Text)
{
    if (!Control) return;
    FocusForInput(Control);
    HWND form = FormWindow(Control);
    HWND window = Control->Handle();
    for (char ch : Text) {
        // A character may make a handler destroy the window, so this is checked before each one.
        if (!IsWindow(window)) break;
        // Without the cast a byte such as 0xE9 could be sign-extended instead of arriving as 233.
        SendMessage(window, WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
    EnterIdle(form);
}

void PressKey(TWinControl* Control, WORD Key, TShiftState Shift)
{
    if (!Control) return;
    FocusForInput(Control);
    // Has to stay alive until the last key message is sent, so that handlers see this shift state.
    TKeyboardShiftScope shift(Shift);
    HWND form = FormWindow(Control);
    HWND window = Control->Handle();
    // The form may go away with the key (Escape on a dialog that frees itself).
    LRESULT taken = SendMessage(window, WM_KEYDOWN, Key, 0);
    char ch = CharacterOf(Key, Shift);
    if (!taken && ch && IsWindow(window)) SendMessage(window, WM_CHAR, static_cast<unsigned char>(ch), 0);
    if (IsWindow(window)) SendMessage(window, WM_KEYUP, Key, 0);
    EnterIdle(form);
}

// Unlike the other input helpers, this one raises for a null control.
void ChooseItem(TControl* Control, int Index)
{
    if (!Control) throw EInvalidOperation("No control to choose an item of");
    HWND form = FormWindow(Control);
    if (!Control->UserChooseItem(Index))
        throw EInvalidOperation("Control " + Control->Name() + " has no items");
    EnterIdle(form);
}

void CloseModal(TCustomForm* Form, TModalResult Result)
{
    Form->SetModalResult(Result);
    EnterIdle(FormWindow(Form));
}
