/*
 * Changes and reports a window's enabled, shown, minimized and maximized state, its place and
 * size, and which window is active and which has the focus. ShowWindow, SetWindowPos and
 * MoveWindow all end in ChangeWindowPos, which lets the window's handler adjust the request,
 * applies it to the record and then settles activation. Activation and focus drive each other:
 * SetFocus first activates the root window, and SetActiveWindow drops a focus left outside the
 * active window. SendMessage can run handlers that destroy windows, which is why handles are
 * looked up again after it.
 */
#include "platform/windows/WindowManager.h"

#include <algorithm>

#include "platform/windows/WindowRecords.h"

// Index: enabled and visible state, showing, positions, activation, focus.

using namespace WindowRecords;

BOOL IsWindowEnabled(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    return window && !(window->Style & WS_DISABLED) ? TRUE : FALSE;
}

// Answers whether the window was disabled before the call, not whether the call worked; an unknown
// handle gives FALSE too.
BOOL EnableWindow(HWND Wnd, BOOL Enable)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return FALSE;
    bool wasDisabled = window->Style & WS_DISABLED;
    // Equality here means the window is already in the state asked for, so no WM_ENABLE goes out.
    // Past this line the XOR is sure to flip the bit the right way.
    if (wasDisabled == !Enable) return wasDisabled ? TRUE : FALSE;
    window->Style ^= WS_DISABLED;
    SendMessage(Wnd, WM_ENABLE, Enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    if (!window) return FALSE;
    // Walks up to the top-level window: a child with WS_VISIBLE inside a hidden parent still
    // counts as invisible.
    for (; window; window = Find(window->Parent)) {
        if (!(window->Style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}

BOOL IsIconic(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    return window && (window->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    return window && (window->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}

namespace {

// Unchanged keeps the WS_MINIMIZE and WS_MAXIMIZE bits, so a maximized window that is hidden comes
// back maximized with SW_SHOW.
enum class TShowState { Unchanged, Normal, Minimized, Maximized };

struct TShowCommand {
    bool Show;
    bool Activate;
    TShowState State;
};

TShowCommand DecodeShowCommand(int CmdShow)
{
    switch (CmdShow) {
    case SW_HIDE:
        return {false, false, TShowState::Unchanged};
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        return {true, true, TShowState::Normal};
    case SW_SHOWMINIMIZED:
        return {true, true, TShowState::Minimized};
    case SW_SHOWMAXIMIZED:
        return {true, true, TShowState::Maximized};
    case SW_SHOWNOACTIVATE:
        return {true, false, TShowState::Normal};
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return {true, false, TShowState::Minimized};
    case SW_SHOWNA:
        return {true, false, TShowState::Unchanged};
    // SW_SHOW lands here, and so does a value with no case of its own.
    default:
        return {true, true, TShowState::Unchanged};
    }
}

// Minimized and Maximized each clear the other's bit, so the two are not left set together. A
// visible maximized style 0x11000000 becomes 0x30000000 when minimized.
DWORD StateStyle(DWORD Style, TShowState State)
{
    switch (State) {
    case TShowState::Unchanged:
        return Style;
    case TShowState::Normal:
        return Style & ~(WS_MINIMIZE | WS_MAXIMIZE);
    case TShowState::Minimized:
        return (Style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    case TShowState::Maximized:
        return (Style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    }
    return Style;
}

} // namespace

BOOL ShowWindow(HWND Wnd, int CmdShow)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return FALSE;
    TShowCommand command = DecodeShowCommand(CmdShow);
    bool wasVisible = window->Style & WS_VISIBLE;
    DWORD newStyle = StateStyle(window->Style, command.State);
    bool stateChanged = newStyle != window->Style;
    // Only a top-level window that is not yet active needs activating; a child is shown without
    // it.
    bool activate = command.Activate && window->TopLevel() && Manager().Active != Wnd;
    // Nothing would change, so no message is sent.
    if (wasVisible == command.Show && !stateChanged && !activate) return wasVisible ? TRUE : FALSE;
    if (wasVisible != command.Show) SendMessage(Wnd, WM_SHOWWINDOW, command.Show ? TRUE : FALSE, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window or changed its style, so both the
    // pointer and the new style are worked out afresh.
    window = Find(Wnd);
    if (!window) return wasVisible ? TRUE : FALSE;
    window->Style = StateStyle(window->Style, command.State);
    // After a state change SWP_NOSIZE is left off even though the size passed is the current one;
    // with it the change would not reach the handlers as a change of size.
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | (stateChanged ? 0 : SWP_NOSIZE)
        | (command.Show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | (activate ? 0 : SWP_NOACTIVATE);
    ChangeWindowPos(Wnd, nullptr, window->X, window->Y, window->Width, window->Height, flags, stateChanged);
    return wasVisible ? TRUE : FALSE;
}

namespace {

// Moves the window within its sibling list, whose front is the top of the z-order. With siblings
// A, B, C, placing A after C first gives B, C and then B, C, A. An InsertAfter that is not a
// sibling leaves the order alone.
void ApplyZOrder(TWindow& Window, HWND InsertAfter)
{
    std::vector<HWND>& siblings = Siblings(Window);
    bool toFront = InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST;
    if (!toFront && InsertAfter != HWND_BOTTOM
        && std::find(siblings.begin(), siblings.end(), InsertAfter) == siblings.end())
        return;
    // Placing a window after itself changes nothing, and it must stop here: once unlinked below,
    // the handle could not be found as its own insertion point.
    if (InsertAfter == Window.Handle) return;
    Unlink(siblings, Window.Handle);
    if (toFront)
        siblings.insert(siblings.begin(), Window.Handle);
    else if (InsertAfter == HWND_BOTTOM)
        siblings.push_back(Window.Handle);
    else
        siblings.insert(std::find(siblings.begin(), siblings.end(), InsertAfter) + 1, Window.Handle);
}

void ApplyPosition(TWindow& Window, const WINDOWPOS& Position)
{
    if (!(Position.flags & SWP_NOMOVE)) {
        Window.X = Position.x;
        Window.Y = Position.y;
    }
    if (!(Position.flags & SWP_NOSIZE)) {
        Window.Width = Position.cx;
        Window.Height = Position.cy;
    }
    if (!(Position.flags & SWP_NOZORDER)) ApplyZOrder(Window, Position.hwndInsertAfter);
    if (Position.flags & SWP_SHOWWINDOW) Window.Style |= WS_VISIBLE;
    if (Position.flags & SWP_HIDEWINDOW) Window.Style &= ~WS_VISIBLE;
}

// Must run after ApplyPosition, since it reads the new WS_VISIBLE bit: a hidden window gives
// activation up, a visible one takes it unless SWP_NOACTIVATE is set.
void UpdateActivation(HWND Wnd, UINT Flags)
{
    TWindow* window = Find(Wnd);
    if (!window || !window->TopLevel()) return;
    if (!(window->Style & WS_VISIBLE)) {
        if (Manager().Active == Wnd) ActivatePrevious(Wnd);
    } else if (!(Flags & SWP_NOACTIVATE)) {
        SetActiveWindow(Wnd);
    }
}

// Like Windows, reports an unchanged place or size as SWP_NOMOVE or SWP_NOSIZE, so
// WM_SIZE follows only a real change, or a change of the minimized or maximized state.
void MarkUnchanged(const TWindow& Window, WINDOWPOS& Position, bool StateChanged)
{
    if (Position.x == Window.X && Position.y == Window.Y) Position.flags |= SWP_NOMOVE;
    if (!StateChanged && Position.cx == Window.Width && Position.cy == Window.Height)
        Position.flags |= SWP_NOSIZE;
}

} // namespace

BOOL WindowRecords::ChangeWindowPos(
    HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags, bool StateChanged)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return FALSE;
    WINDOWPOS position {Wnd, InsertAfter, X, Y, Width, Height, Flags};
    // Coordinates the flags tell us to ignore are replaced by the current ones, so the handlers
    // read the real place and size.
    if (Flags & SWP_NOMOVE) {
        position.x = window->X;
        position.y = window->Y;
    }
    if (Flags & SWP_NOSIZE) {
        position.cx = window->Width;
        position.cy = window->Height;
    }
    SendMessage(Wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    // The handler may have rewritten position through the pointer, or destroyed the window.
    window = Find(Wnd);
    if (!window) return FALSE;
    // Clamped after the handler has run, so a negative size from either the caller or the handler
    // ends up as 0.
    position.cx = std::max(position.cx, 0);
    position.cy = std::max(position.cy, 0);
    MarkUnchanged(*window, position, StateChanged);
    ApplyPosition(*window, position);
    UpdateActivation(Wnd, position.flags);
    // Activation sends messages too, so the window can be gone by now.
    if (!IsWindow(Wnd)) return FALSE;
    SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return TRUE;
}

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags)
{
    return ChangeWindowPos(Wnd, InsertAfter, X, Y, Width, Height, Flags, false);
}

BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint)
{
    return SetWindowPos(
        Wnd, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND Wnd, RECT* Rect)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window || !Rect) return FALSE;
    LONG left = 0;
    LONG top = 0;
    // Positions are relative to the parent, so the offsets add up: a child at 10, 20 in a
    // top-level window at 100, 50 has its corner at 110, 70.
    for (TWindow* level = window; level; level = Find(level->Parent)) {
        left += level->X;
        top += level->Y;
    }
    *Rect = {left, top, left + window->Width, top + window->Height};
    return TRUE;
}

// No border or caption is subtracted: the client area is as large as the window itself.
BOOL GetClientRect(HWND Wnd, RECT* Rect)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window || !Rect) return FALSE;
    *Rect = {0, 0, window->Width, window->Height};
    return TRUE;
}

namespace {

bool CanBeActivatedAgain(HWND Wnd, HWND Leaving)
{
    TWindow* window = Find(Wnd);
    return window && Wnd != Leaving && !window->Destroying && window->TopLevel()
        && (window->Style & WS_VISIBLE) && !(window->Style & WS_DISABLED);
}

} // namespace

void WindowRecords::ActivatePrevious(HWND Leaving)
{
    const std::vector<HWND>& history = Manager().ActivationHistory;
    // Runs from the newest entry back. SetActiveWindow edits this same list, so the loop has to
    // return right after calling it.
    for (auto candidate = history.rbegin(); candidate != history.rend(); ++candidate) {
        if (CanBeActivatedAgain(*candidate, Leaving)) {
            SetActiveWindow(*candidate);
            return;
        }
    }
    SetActiveWindow(nullptr);
}

namespace {

// The high word tells whether the window is minimized: WA_ACTIVE for a minimized window gives
// 0x10001.
WPARAM ActivateParam(WORD State, HWND Wnd) { return MAKEWPARAM(State, IsIconic(Wnd) ? 1 : 0); }

void RememberActivation(HWND Wnd)
{
    std::vector<HWND>& history = Manager().ActivationHistory;
    // Removing the old entry first keeps one entry per window, with the latest activation at the
    // end.
    Unlink(history, Wnd);
    history.push_back(Wnd);
}

// Keeps the focus inside the active window when the activated window did not take it.
void DropFocusOutsideActive()
{
    TWindowManager& manager = Manager();
    // While FocusActivating is nonzero, SetFocus is about to move the focus itself, and dropping
    // it here would send an extra WM_KILLFOCUS.
    if (manager.FocusActivating || !manager.Focus) return;
    if (!manager.Active || !IsDescendantOrSelf(manager.Focus, manager.Active)) SetFocus(nullptr);
}

} // namespace

HWND GetActiveWindow() { return Manager().Active; }

HWND SetActiveWindow(HWND Wnd)
{
    TWindowManager& manager = Manager();
    if (Wnd && !FindOrFail(Wnd)) return nullptr;
    // A child stands for its top-level ancestor; null stays null and deactivates.
    Wnd = RootOf(Wnd);
    HWND previous = manager.Active;
    if (Wnd == previous) return previous;
    // Recorded before any message goes out, so handlers see the new active window and a nested
    // call for the same window returns at once.
    manager.Active = Wnd;
    if (Wnd) RememberActivation(Wnd);
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_ACTIVATE, ActivateParam(WA_INACTIVE, previous), AsLong(Wnd));
    // The WA_INACTIVE handler may have activated another window or destroyed this one; then
    // WA_ACTIVE would be untrue.
    if (Wnd && manager.Active == Wnd && IsWindow(Wnd))
        SendMessage(Wnd, WM_ACTIVATE, ActivateParam(WA_ACTIVE, Wnd), AsLong(previous));
    DropFocusOutsideActive();
    return previous;
}

HWND GetFocus() { return Manager().Focus; }

namespace {

// Raises the counter for the length of a scope, even when a handler throws. A copy would lower it
// twice, hence the deleted copy operations.
struct TFocusActivation {
    TFocusActivation() { ++Manager().FocusActivating; }
    ~TFocusActivation() { --Manager().FocusActivating; }
    TFocusActivation(const TFocusActivation&) = delete;
    TFocusActivation& operator=(const TFocusActivation&) = delete;
};

void ActivateForFocus(HWND Wnd)
{
    HWND root = RootOf(Wnd);
    if (root == Manager().Active) return;
    TFocusActivation activating;
    SetActiveWindow(root);
}

} // namespace

HWND SetFocus(HWND Wnd)
{
    TWindowManager& manager = Manager();
    if (Wnd && !FindOrFail(Wnd)) return nullptr;
    HWND previous = manager.Focus;
    if (Wnd == previous) return previous;
    if (Wnd) {
        ActivateForFocus(Wnd);
        if (!IsWindow(Wnd)) return previous;
    }
    // Read again, because the handlers run by the activation may have moved the focus, possibly to
    // Wnd already.
    HWND losing = manager.Focus;
    if (losing == Wnd) return previous;
    // WM_KILLFOCUS goes out while the old window is still recorded as focused; WM_SETFOCUS follows
    // once the new one is.
    if (losing) SendMessage(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
    if (Wnd && !IsWindow(Wnd)) return previous;
    manager.Focus = Wnd;
    if (Wnd) SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    return previous;
}
