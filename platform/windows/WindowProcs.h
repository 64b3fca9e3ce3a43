#pragma once
// The registry of window procedures. A WNDPROC value names a registered callable;
// values are never reused, so a stale value can be told from a live one. Calling a
// value that was freed, or that was never registered, does nothing and gives 0.
#include <functional>

#include "platform/windows/Windows.h"

using TWindowProcedure = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TWndMethod = std::function<void(TMessage&)>;

// The value of a plain function; the same function always gives the same value.
WNDPROC MakeWndProc(TWindowProcedure Procedure);

// A new procedure that hands every message to Method as a TMessage and answers
// its Result. It lives until FreeObjectInstance.
WNDPROC MakeObjectInstance(TWndMethod Method);
void FreeObjectInstance(WNDPROC Instance);

// Calls the procedure itself. CallWindowProc (WindowManager.h) is what a subclassing
// procedure uses to pass a message on; it also follows procedures removed from the
// window's chain.
LRESULT InvokeWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam);
