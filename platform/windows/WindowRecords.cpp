#include "platform/windows/WindowRecords.h"

#include <algorithm>

#include "platform/windows/SystemMenu.h"

namespace WindowRecords {

namespace {

// Bounds the walk through removed procedures; chains are short, cycles are a bug.
constexpr int MaxBypassHops = 256;

bool InChain(const TWindow& Window, WNDPROC Proc)
{
    return std::any_of(Window.Procs.begin(), Window.Procs.end(),
        [Proc](const TProcLink& link) { return link.Proc == Proc; });
}

// The link that a hand-back of Value removes: the topmost link that replaced Value.
// The first link is the window's own procedure and is never removed.
std::size_t FindRestoredLink(const TWindow& Window, WNDPROC Value)
{
    for (std::size_t index = Window.Procs.size() - 1; index > 0; --index) {
        if (Window.Procs[index].Replaced == Value) return index;
    }
    return 0;
}

} // namespace

// Never destroyed, so that windows destroyed during static destruction still work.
TWindowManager& Manager()
{
    static TWindowManager& manager = *new TWindowManager;
    return manager;
}

TWindow* Find(HWND Wnd)
{
    TWindowManager& manager = Manager();
    auto found = manager.Windows.find(Wnd);
    return found == manager.Windows.end() ? nullptr : found->second.get();
}

TWindow* FindOrFail(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

std::vector<HWND>& Siblings(const TWindow& Window)
{
    if (Window.TopLevel()) return Manager().TopLevel;
    return Find(Window.Parent)->Children;
}

void Unlink(std::vector<HWND>& List, HWND Wnd) { std::erase(List, Wnd); }

bool IsDescendantOrSelf(HWND Wnd, HWND Ancestor)
{
    for (TWindow* window = Find(Wnd); window; window = Find(window->Parent)) {
        if (window->Handle == Ancestor) return true;
    }
    return false;
}

HWND RootOf(HWND Wnd)
{
    TWindow* window = Find(Wnd);
    while (window && !window->TopLevel())
        window = Find(window->Parent);
    return window ? window->Handle : nullptr;
}

HWND NewHandle() { return reinterpret_cast<HWND>(Manager().NextHandle++); }

void Register(const TWindowPtr& Window)
{
    TWindowManager& manager = Manager();
    manager.Windows.emplace(Window->Handle, Window);
    Siblings(*Window).push_back(Window->Handle);
}

// Children still listed here are being destroyed further up the stack; they go
// with their parent, so no registered window ever has an unregistered parent.
void Unregister(HWND Wnd)
{
    TWindowManager& manager = Manager();
    TWindow* window = Find(Wnd);
    if (!window) return;
    for (HWND child : std::vector<HWND>(window->Children))
        Unregister(child);
    window->Children.clear();
    Unlink(Siblings(*window), Wnd);
    Unlink(manager.ActivationHistory, Wnd);
    if (manager.Active == Wnd) manager.Active = nullptr;
    if (manager.Focus == Wnd) manager.Focus = nullptr;
    ForgetSystemMenu(Wnd);
    manager.Windows.erase(Wnd);
}

WNDPROC ReplaceProc(TWindow& Window, WNDPROC NewProc)
{
    WNDPROC previous = Window.CurrentProc();
    if (NewProc == previous) return previous;
    std::size_t restored = FindRestoredLink(Window, NewProc);
    if (restored == 0) {
        Window.Bypassed.erase(NewProc);
        Window.Procs.push_back({NewProc, previous});
        return previous;
    }
    if (restored + 1 < Window.Procs.size()) Window.Bypassed[Window.Procs[restored].Proc] = NewProc;
    Window.Procs.erase(Window.Procs.begin() + static_cast<std::ptrdiff_t>(restored));
    return previous;
}

WNDPROC ResolveBypass(const TWindow& Window, WNDPROC Proc)
{
    for (int hop = 0; hop < MaxBypassHops && !InChain(Window, Proc); ++hop) {
        auto found = Window.Bypassed.find(Proc);
        if (found == Window.Bypassed.end()) break;
        Proc = found->second;
    }
    return Proc;
}

} // namespace WindowRecords
