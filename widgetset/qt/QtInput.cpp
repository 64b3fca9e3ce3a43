/*
 * Turns the Qt events of the views' widgets into platform messages and calls. The event filter
 * sorts events by type, and each handler looks up the view of the watched widget, then works on
 * that view or its control. Keys and text become messages to one target window, while mouse and
 * wheel events are handed to the view itself. Program code can run during an activation or a focus
 * change and destroy the view, so handlers look it up again after such a step. Returning true ends
 * the event here; returning false lets Qt's own handling go on.
 */
#include "widgetset/qt/QtInput.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtControls.h"
#include "widgetset/qt/QtForms.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// Win32 virtual keys beyond those the platform names.
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_APPS = 0x5D;
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;
constexpr WORD VK_OEM_1 = 0xBA;
constexpr WORD VK_OEM_PLUS = 0xBB;
constexpr WORD VK_OEM_COMMA = 0xBC;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr WORD VK_OEM_PERIOD = 0xBE;
constexpr WORD VK_OEM_2 = 0xBF;
constexpr WORD VK_OEM_3 = 0xC0;
constexpr WORD VK_OEM_4 = 0xDB;
constexpr WORD VK_OEM_5 = 0xDC;
constexpr WORD VK_OEM_6 = 0xDD;
constexpr WORD VK_OEM_7 = 0xDE;

// One row of the key tables below, which VirtualKey searches from the top; the first match counts.
struct TKeyCode {
    int Key;
    WORD Code;
};

// Qt names a key by the symbol it gives, a virtual key by its place on the keyboard. Both symbols
// of a key therefore share a code: Shift with the semicolon key arrives as Key_Colon and still
// gives VK_OEM_1. Backtab is Shift+Tab, so it becomes VK_TAB and the Shift is told by the shift
// state alone.
constexpr TKeyCode KeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Shifted digits on a US keyboard, so that Shift+1 is still the key '1'.
constexpr TKeyCode ShiftedDigits[] = {
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// The code of a key on the numeric keypad; 0 sends VirtualKey on to its general tables. That is
// how a keypad arrow, which Qt reports as Key_Left, still becomes VK_LEFT.
WORD KeypadKey(int Key)
{
    // Keypad 5 gives 0x60 + 5 = 0x65, where the 5 of the main keyboard gives 0x35.
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return static_cast<WORD>(VK_NUMPAD0 + (Key - Qt::Key_0));
    switch (Key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        return 0;
    }
}

// A modifier pressed alone is not offered to the menu as a shortcut.
bool IsModifierKey(WORD Key) { return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU; }

// What the typed text gives as WM_CHAR bytes: printable characters and the
// control characters that keys type (Enter, Tab, Backspace, Escape).
AnsiString TypedBytes(const QString& Text)
{
    QString typed;
    for (QChar ch : Text) {
        ushort code = ch.unicode();
        // Drops the control characters that Ctrl with a letter yields, such as 0x01 for Ctrl+A,
        // and the 0x7F of the Delete key. Those keys act through their key-down message and must
        // not arrive as typed text too.
        if ((code < 0x20 && code != '\r' && code != '\t' && code != '\b' && code != 0x1B) || code == 0x7F)
            continue;
        typed += ch;
    }
    // A character may become more than one byte here; SendTyped then sends a message for each.
    return FromQtString(typed);
}

// The control that takes the keys typed into View's widget.
TWinControl* KeyTarget(TQtView* View)
{
    // The platform's focus counts only when it lies on the same form as the widget; otherwise a
    // key typed in one form would land in another.
    TCustomForm* form = GetParentForm(View->Control());
    TWinControl* focused = FindControl(GetFocus());
    if (focused && GetParentForm(focused) == form) return focused;
    // A control without a window of its own cannot receive messages, so the search climbs to the
    // nearest TWinControl, starting with the control itself. Without one the result is nullptr and
    // KeyInput drops the key.
    for (TControl* level = View->Control(); level; level = level->Parent()) {
        if (auto* windowed = dynamic_cast<TWinControl*>(level)) return windowed;
    }
    return nullptr;
}

// True when the form's main menu takes the key; KeyInput then sends neither the key-down nor its
// characters. A form without a menu takes nothing.
bool MenuShortCut(TWinControl* Target, WORD Key, TShiftState Shift)
{
    TCustomForm* form = GetParentForm(Target);
    return form && form->Menu() && !IsModifierKey(Key) && form->Menu()->IsShortCut(Key, Shift);
}

void SendTyped(HWND Window, const AnsiString& Bytes)
{
    for (char byte : Bytes) {
        // The handler of one character may close the window, so it is checked before each byte and
        // the rest is dropped once it is gone.
        if (!IsWindow(Window)) return;
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed: 0xE9
        // would arrive as a huge value instead of 233.
        SendMessage(Window, WM_CHAR, static_cast<unsigned char>(byte), 0);
    }
}

bool IsMouseEvent(QEvent::Type Type)
{
    return Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonRelease
        || Type == QEvent::MouseButtonDblClick || Type == QEvent::MouseMove;
}

// A click focuses the control of the widget that takes focus by clicking, as Qt
// would; Qt's own focusing does nothing in a window that is not active yet.
void FocusClicked(QWidget* Receiver)
{
    QWidget* taker = Receiver;
    // Climbs from the widget clicked to the first one that accepts focus by click, but not past
    // its top-level window. The loop can also end on a window that does not accept it, hence the
    // second test below.
    while (taker && !(taker->focusPolicy() & Qt::ClickFocus) && !taker->isWindow())
        taker = taker->parentWidget();
    if (!taker || !(taker->focusPolicy() & Qt::ClickFocus)) return;
    TQtView* view = ViewOfWidget(taker);
    auto* control = view ? dynamic_cast<TWinControl*>(view->Control()) : nullptr;
    // A control that has the focus already is left alone, so its focus events do not run again for
    // each click.
    if (!control || !control->HandleAllocated() || control->Focused() || !control->CanFocus()) return;
    TQtView::UserAction([control] { control->SetFocus(); });
}

// The view that takes keys for the widget, or nullptr when there is none or it leaves keys to Qt;
// the callers then return false.
TQtView* KeyView(QObject* Watched)
{
    TQtView* view = ViewOfWidget(Watched);
    return view && view->WantsKeys() ? view : nullptr;
}

} // namespace

// The keypad is tried first, since its digits and signs carry the same Qt key as those of the main
// keyboard and only the modifier tells them apart. Letters and digits need no table: Qt::Key_A and
// the virtual key are both 0x41. Function keys are consecutive in both, so F5 is VK_F1 + 4.
WORD VirtualKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers & Qt::KeypadModifier)
        if (WORD code = KeypadKey(Key)) return code;
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<WORD>(Key);
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (Key - Qt::Key_F1));
    for (const TKeyCode& entry : KeyCodes) {
        if (entry.Key == Key) return entry.Code;
    }
    for (const TKeyCode& entry : ShiftedDigits) {
        if (entry.Key == Key) return entry.Code;
    }
    // KeyInput sends no key message for 0, but the text typed still goes out as characters.
    return 0;
}

// Only Shift, Ctrl and Alt are carried over; other modifiers, such as Meta and the keypad flag,
// are left out.
TShiftState QtShiftState(Qt::KeyboardModifiers Modifiers)
{
    TShiftState shift;
    if (Modifiers & Qt::ShiftModifier) shift << ssShift;
    if (Modifiers & Qt::ControlModifier) shift << ssCtrl;
    if (Modifiers & Qt::AltModifier) shift << ssAlt;
    return shift;
}

bool TQtInputFilter::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyInput(Watched, static_cast<QKeyEvent*>(Event));
    case QEvent::InputMethod:
        return TextInput(Watched, static_cast<QInputMethodEvent*>(Event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return MouseInput(Watched, Event);
    case QEvent::Wheel:
        if (TQtView* view = ViewOfWidget(Watched)) return view->WheelInput(static_cast<QWheelEvent*>(Event));
        return false;
    case QEvent::FocusIn:
        // The result stays false so that Qt completes its own focus change as well.
        FocusInput(Watched, static_cast<QFocusEvent*>(Event));
        return false;
    case QEvent::ContextMenu:
        return ContextMenuInput(Watched, static_cast<QContextMenuEvent*>(Event));
    default:
        return false;
    }
}

bool TQtInputFilter::KeyInput(QObject* Watched, QKeyEvent* Event)
{
    TQtView* view = KeyView(Watched);
    if (!view) return false;
    bool press = Event->type() == QEvent::KeyPress;
    // Where Qt reports a held key as pairs of release and press, the repeated releases are
    // swallowed. The control sees repeated key-downs and a single key-up at the end.
    if (!press && Event->isAutoRepeat()) return true;
    if (press) {
        // Activating a form may run handlers that remove this view. The key is then spent, since
        // its target no longer exists.
        ActivateFormOf(view);
        if (!(view = KeyView(Watched))) return true;
    }
    TWinControl* target = KeyTarget(view);
    if (!target) return true;
    WORD key = VirtualKey(Event->key(), Event->modifiers());
    TShiftState shift = QtShiftState(Event->modifiers());
    // Ctrl+Alt is how AltGr arrives on Windows, and AltGr types characters, so that pair is
    // treated as an ordinary key. Alt alone makes a system key.
    bool system = shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
    AnsiString typed = press ? TypedBytes(Event->text()) : AnsiString();
    TQtView::UserAction([&] {
        TKeyboardShiftScope scope(shift);
        HWND window = target->Handle();
        if (!press) {
            if (key) SendMessage(window, system ? WM_SYSKEYUP : WM_KEYUP, key, 0);
            return;
        }
        // The menu comes before the key-down, so a shortcut works whatever control has the focus
        // and the control does not act on the same key too.
        if (key && MenuShortCut(target, key, shift)) return;
        // A key without a code skips the key-down and counts as not taken, so a letter such as é,
        // which is in no table, still arrives through its characters. A nonzero result means the
        // key was used up, and its text is held back.
        LRESULT taken = key ? SendMessage(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 0) : 0;
        if (!taken && !system) SendTyped(window, typed);
    });
    return true;
}

// Text from an input method or a compose sequence. Only the committed part is sent; an event that
// merely updates the composition sends nothing but is still kept from Qt.
bool TQtInputFilter::TextInput(QObject* Watched, QInputMethodEvent* Event)
{
    TQtView* view = KeyView(Watched);
    if (!view) return false;
    TWinControl* target = KeyTarget(view);
    AnsiString typed = TypedBytes(Event->commitString());
    if (target && !typed.empty()) TQtView::UserAction([&] { SendTyped(target->Handle(), typed); });
    return true;
}

bool TQtInputFilter::MouseInput(QObject* Watched, QEvent* Event)
{
    auto* mouse = static_cast<QMouseEvent*>(Event);
    auto* receiver = qobject_cast<QWidget*>(Watched);
    TQtView* view = receiver ? ViewOfWidget(receiver) : nullptr;
    if (!view || !IsMouseEvent(Event->type())) return false;
    // All three must agree for a repeat: a press and a release at the same spot differ in type,
    // and two moves differ in time or position.
    if (Event->type() == FLastType && mouse->timestamp() == FLastTimestamp
        && mouse->globalPosition() == FLastPosition)
        return false;
    FLastType = Event->type();
    FLastTimestamp = mouse->timestamp();
    FLastPosition = mouse->globalPosition();
    // Only a press activates and focuses. The second press of a double click comes as its own
    // event type, after the first press has done this work.
    if (Event->type() == QEvent::MouseButtonPress) {
        ActivateFormOf(view);
        if (!(view = ViewOfWidget(receiver))) return true;
        // Focus moves before the view gets the press, so the control's mouse handlers find it
        // focused. Handlers run by the focus change may remove the view, hence the lookup after
        // it.
        FocusClicked(receiver);
        if (!(view = ViewOfWidget(receiver))) return true;
    }
    return view->MouseInput(mouse, receiver);
}

void TQtInputFilter::FocusInput(QObject* Watched, QFocusEvent* Event)
{
    // Other reasons, such as Tab or a window becoming active, are Qt's own moves and must not
    // change the platform's focus.
    if (Event->reason() != Qt::MouseFocusReason && Event->reason() != Qt::ShortcutFocusReason) return;
    TQtView* view = ViewOfWidget(Watched);
    auto* control = view ? dynamic_cast<TWinControl*>(view->Control()) : nullptr;
    // After a click FocusClicked has usually moved the focus already, and the work ends here.
    if (!control || !control->HandleAllocated() || control->Focused() || !control->CanFocus()) return;
    ActivateFormOf(view);
    view = ViewOfWidget(Watched);
    // Everything is tested again because activation can run program code. The pointer comparison
    // comes before the calls on the control, so a control that no longer belongs to the view is
    // not touched.
    if (!view || view->Control() != control || control->Focused() || !control->CanFocus()) return;
    TQtView::UserAction([control] { control->SetFocus(); });
}

bool TQtInputFilter::ContextMenuInput(QObject* Watched, QContextMenuEvent* Event)
{
    TQtView* view = ViewOfWidget(Watched);
    if (!view) return false;
    // A form under design has its designer's menu, from the mouse messages.
    if (view->Control()->HasState(csDesigning)) return true;
    TControl* owner = view->Control();
    // The nearest menu decides: if its AutoPopup is off, no menu further up is tried.
    while (owner && !owner->PopupMenu())
        owner = owner->Parent();
    TPopupMenu* menu = owner ? owner->PopupMenu() : nullptr;
    if (!menu || !menu->AutoPopup()) return true;
    QPoint point = Event->globalPos();
    // The pop-up component is the control clicked, not the owner of the menu. For a label on a
    // panel that has the menu, it is the label.
    TControl* control = view->Control();
    TQtView::UserAction([=] {
        menu->SetPopupComponent(control);
        TQtWidgetset* widgetset = QtWidgetset();
        int shown = widgetset ? widgetset->PopupMenus() : 0;
        menu->Popup(point.x(), point.y());
        // NOTE: Popup records the request; the menu is shown here unless Popup
        // showed it through the widgetset itself.
        if (widgetset && widgetset->PopupMenus() == shown)
            widgetset->ShowPopupMenu(menu, point.x(), point.y());
    });
    return true;
}
