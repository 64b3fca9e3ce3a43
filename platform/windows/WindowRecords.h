#pragma once
// The records behind the window manager's handles, shared by the files that
// implement WindowManager.h. Nothing outside those files includes this.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/windows/Windows.h"

namespace WindowRecords {

// One installed procedure and the value SetWindowLong answered when it was
// installed: the value its owner hands back to remove it, and passes on to.
struct TProcLink {
    WNDPROC Proc = 0;
    WNDPROC Replaced = 0;
};

struct TWindow {
    HWND Handle = nullptr;
    AnsiString ClassName;
    AnsiString Text;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int Id = 0;
    LONG_PTR UserData = 0;
    HFONT Font = nullptr;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND Parent = nullptr;
    HWND Owner = nullptr;
    std::vector<HWND> Children;
    std::vector<TProcLink> Procs;
    // Procedures removed from under others, mapped to what they had replaced.
    std::unordered_map<WNDPROC, WNDPROC> Bypassed;
    bool Destroying = false;

    WNDPROC CurrentProc() const { return Procs.back().Proc; }
    bool TopLevel() const { return Parent == nullptr; }
};

using TWindowPtr = std::shared_ptr<TWindow>;

struct TWindowManager {
    std::unordered_map<HWND, TWindowPtr> Windows;
    std::vector<HWND> TopLevel;
    std::vector<HWND> ActivationHistory;
    HWND Active = nullptr;
    HWND Focus = nullptr;
    // Set while SetFocus activates a window, so that WM_ACTIVATE does not focus it.
    int FocusActivating = 0;
    // Handle values start above HWND_BROADCAST and the other reserved values.
    std::uintptr_t NextHandle = 0x10000;
};

TWindowManager& Manager();
TWindow* Find(HWND Wnd);
// Find, setting ERROR_INVALID_WINDOW_HANDLE when there is no such window.
TWindow* FindOrFail(HWND Wnd);
// The list a window is kept in: its parent's children, or the top-level windows.
std::vector<HWND>& Siblings(const TWindow& Window);
void Unlink(std::vector<HWND>& List, HWND Wnd);
bool IsDescendantOrSelf(HWND Wnd, HWND Ancestor);
HWND RootOf(HWND Wnd);
inline HWND AsHandle(LONG_PTR Value) { return reinterpret_cast<HWND>(Value); }
inline LONG_PTR AsLong(HWND Wnd) { return reinterpret_cast<LONG_PTR>(Wnd); }

HWND NewHandle();
void Register(const TWindowPtr& Window);
// Forgets the window and every window still listed as its child.
void Unregister(HWND Wnd);

// SetWindowLong(GWL_WNDPROC): installs NewProc, or removes the procedure it was
// handed back by; answers the procedure that was current.
WNDPROC ReplaceProc(TWindow& Window, WNDPROC NewProc);
// Where CallWindowProc of Proc goes: past procedures removed from the chain.
WNDPROC ResolveBypass(const TWindow& Window, WNDPROC Proc);

// Gives activation to the most recent window that can take it, other than Leaving.
void ActivatePrevious(HWND Leaving);
// SetWindowPos; StateChanged reports a change of the minimized or maximized state
// as a change of size.
BOOL ChangeWindowPos(
    HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags, bool StateChanged);

} // namespace WindowRecords
