#pragma once
// Input from Qt to the platform: the application-wide event filter that hands the
// user's keys, mouse, focus and context-menu requests to the views, and the
// translation of Qt's keys into virtual-key codes.
//
// Rules of the module:
// - Keys go to the control that has the platform's focus (when that is on the
//   widget's form; otherwise to the widget's own control) as WM_KEYDOWN, one
//   WM_CHAR per byte of the typed text unless the key was taken as a dialog key,
//   and WM_KEYUP; with Alt (and no Ctrl) held as WM_SYSKEYDOWN and WM_SYSKEYUP
//   without characters. The keyboard's shift state is set meanwhile. The form's
//   main menu sees each key first as a possible shortcut. Qt sees none of them,
//   so editing, Tab and Enter are the platform's.
// - A mouse press or a key in a form that is not the active one activates it first.
// - Focus that the user gives a widget with the mouse or a mnemonic goes to its
//   control through SetFocus; focus that Qt moves by itself is not the user's.
// - A context-menu request pops up the PopupMenu of the control or of its nearest
//   parent that has one, when the menu's AutoPopup is on.
#include <QEvent>
#include <QObject>
#include <QPointF>

#include "platform/vcl/Controls.h"

class QKeyEvent;
class QInputMethodEvent;
class QContextMenuEvent;
class QFocusEvent;
class TQtView;

// The virtual-key code of a Qt key; 0 for a key without one.
WORD VirtualKey(int Key, Qt::KeyboardModifiers Modifiers);
TShiftState QtShiftState(Qt::KeyboardModifiers Modifiers);

class TQtInputFilter : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool KeyInput(QObject* Watched, QKeyEvent* Event);
    bool TextInput(QObject* Watched, QInputMethodEvent* Event);
    bool MouseInput(QObject* Watched, QEvent* Event);
    void FocusInput(QObject* Watched, QFocusEvent* Event);
    bool ContextMenuInput(QObject* Watched, QContextMenuEvent* Event);

    // The last mouse event handled; Qt hands an event that a widget ignored on to
    // its parent, which must not see it a second time.
    QEvent::Type FLastType = QEvent::None;
    quint64 FLastTimestamp = 0;
    QPointF FLastPosition;
};
