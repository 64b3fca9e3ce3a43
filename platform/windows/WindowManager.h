#pragma once
// The emulated window manager: window handles and their records, window procedures
// and subclassing, synchronous messages, the window tree, texts and dialog items,
// enabled and visible state, positions, the active window and the focus.
//
// Rules of the module:
// - Everything runs on the user-interface thread; there are no locks.
// - A handle is never reused. A destroyed or unknown handle is simply invalid: the
//   functions fail as their Win32 namesakes do (0 or FALSE, last error
//   ERROR_INVALID_WINDOW_HANDLE), and messages to it are dropped.
// - A window record stays alive while a message to it is being handled, so a
//   procedure may destroy its own window.
// - The window's procedure chain is kept per window. SetWindowLong with GWL_WNDPROC
//   installs a procedure and answers the one it replaced; handing that value back
//   removes the procedure again, also when others were installed over it later.
//   Their CallWindowProc of a removed procedure then goes on to what it replaced,
//   so subclassers may let go in any order.
// - Messages are sent in the order Windows sends them: WM_ACTIVATE to the window
//   that loses activation, then to the one that gains it, each naming the other;
//   WM_KILLFOCUS, then WM_SETFOCUS; WM_DESTROY to a window before its children,
//   WM_NCDESTROY after them.
//
// Sections: creation, procedures and window longs, messages, tree and enumeration,
// texts and dialog items, state, positions, activation and focus, test support.
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/windows/WindowProcs.h"
#include "platform/windows/Windows.h"

// Creation. Parent is the parent of a WS_CHILD window and the owner of any other;
// Id is the control ID (GWL_ID). Proc 0 means DefWindowProc. WM_CREATE gets a
// CREATESTRUCT; a procedure answering -1 to it makes creation fail. WS_VISIBLE in
// Style shows the window with ShowWindow(SW_SHOW) after WM_CREATE.
HWND CreateWindowEx(DWORD ExStyle, const AnsiString& ClassName, const AnsiString& WindowName, DWORD Style,
    int X, int Y, int Width, int Height, HWND Parent, int Id, WNDPROC Proc, LPVOID Param);
HWND CreateWindow(const AnsiString& ClassName, const AnsiString& WindowName, DWORD Style,
    HWND Parent = nullptr, int Id = 0, WNDPROC Proc = 0, LPVOID Param = nullptr);
// Destroys the windows the window owns, deactivates it, sends WM_DESTROY, destroys
// its children, sends WM_NCDESTROY and invalidates the handle.
BOOL DestroyWindow(HWND Wnd);
BOOL IsWindow(HWND Wnd);
int GetClassName(HWND Wnd, LPSTR ClassName, int MaxCount);
AnsiString GetClassName(HWND Wnd);

// Procedures and window longs: GWL_WNDPROC, GWL_ID, GWL_STYLE, GWL_EXSTYLE,
// GWL_USERDATA and GWL_HWNDPARENT (the owner). SetWindowLong answers the previous
// value and leaves the last error alone on success.
LONG_PTR GetWindowLong(HWND Wnd, int Index);
LONG_PTR SetWindowLong(HWND Wnd, int Index, LONG_PTR NewLong);
LRESULT CallWindowProc(WNDPROC PrevWndFunc, HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Keeps the text, font and state of windows that do not keep them themselves:
// WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT, WM_GETFONT, WM_CLOSE
// (destroys), WM_ACTIVATE (focuses the window), WM_WINDOWPOSCHANGED (sends WM_SIZE
// and WM_MOVE) and WM_SYSCOMMAND (SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE).
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Answers WM_GETTEXT from Text: copies at most BufferSize - 1 bytes and a zero into
// the buffer that Buffer points to, never splitting a UTF-8 character.
LRESULT AnswerGetText(const AnsiString& Text, WPARAM BufferSize, LPARAM Buffer);

// Synchronous messages. HWND_BROADCAST sends to every top-level window.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Tree. Children and top-level windows are kept in sibling order: creation order,
// changed only by SetWindowPos and SetParent (which appends).
HWND GetParent(HWND Wnd);
HWND SetParent(HWND Child, HWND NewParent);
HWND GetAncestor(HWND Wnd, UINT Flags);
BOOL IsChild(HWND Parent, HWND Wnd);
HWND GetWindow(HWND Wnd, UINT Cmd);
HWND GetTopWindow(HWND Wnd);
// All descendants, depth first in sibling order, until the callback answers FALSE.
// A parent of 0 enumerates the top-level windows. Windows created during the
// enumeration are not visited; windows destroyed during it are skipped.
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC EnumFunc, LPARAM lParam);
BOOL EnumChildWindows(HWND Parent, const std::function<bool(HWND)>& EnumFunc);
BOOL EnumWindows(WNDENUMPROC EnumFunc, LPARAM lParam);
BOOL EnumWindows(const std::function<bool(HWND)>& EnumFunc);

// Texts, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH.
BOOL SetWindowText(HWND Wnd, const AnsiString& Text);
int GetWindowText(HWND Wnd, LPSTR String, int MaxCount);
AnsiString GetWindowText(HWND Wnd);
int GetWindowTextLength(HWND Wnd);

// Dialog items: direct children addressed by their control ID; with several of the
// same ID, the first in sibling order.
HWND GetDlgItem(HWND Dialog, int IDDlgItem);
int GetDlgCtrlID(HWND Wnd);
BOOL SetDlgItemText(HWND Dialog, int IDDlgItem, const AnsiString& Text);
UINT GetDlgItemText(HWND Dialog, int IDDlgItem, LPSTR String, int MaxCount);
AnsiString GetDlgItemText(HWND Dialog, int IDDlgItem);
LRESULT SendDlgItemMessage(HWND Dialog, int IDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// State. EnableWindow sends WM_ENABLE when the state changes and answers whether the
// window was disabled. ShowWindow sends WM_SHOWWINDOW when visibility changes, moves
// through SetWindowPos, activates a top-level window for the activating commands,
// and answers whether the window was visible. Hiding the active window activates
// the previously active one.
BOOL IsWindowEnabled(HWND Wnd);
BOOL EnableWindow(HWND Wnd, BOOL Enable);
BOOL IsWindowVisible(HWND Wnd);
BOOL ShowWindow(HWND Wnd, int CmdShow);
BOOL IsIconic(HWND Wnd);
BOOL IsZoomed(HWND Wnd);

// Positions, relative to the parent (top-level windows: to the screen); windows
// have no frame, so the client area is the whole window. SetWindowPos sends
// WM_WINDOWPOSCHANGING (whose WINDOWPOS a handler may change), applies it, activates
// a visible top-level window unless SWP_NOACTIVATE, and sends WM_WINDOWPOSCHANGED.
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags);
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
BOOL GetWindowRect(HWND Wnd, RECT* Rect);
BOOL GetClientRect(HWND Wnd, RECT* Rect);

// Activation of top-level windows (a child stands for its top-level window) and the
// keyboard focus. SetFocus activates the focused window's top-level window first.
// Destroying or hiding the active window activates the most recently active window
// that still exists and is visible and enabled, or none.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND Wnd);
HWND GetFocus();
HWND SetFocus(HWND Wnd);

// Test support: destroys every window and drops every posted message. Handles are
// still never reused.
void ResetWindowManager();
