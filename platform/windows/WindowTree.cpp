/*
 * Answers questions about how windows are related and moves a window to another parent. Parent
 * links lead upwards and the ordered child lists downwards, so both have to change together, as
 * SetParent does; the order of a list is also the z-order that GetWindow steps through. The dialog
 * functions are thin layers over GetDlgItem, which finds a child by its Id.
 */
#include "platform/windows/WindowManager.h"

#include <algorithm>

#include "platform/windows/WindowRecords.h"

using namespace WindowRecords;

HWND GetParent(HWND Wnd)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return nullptr;
    if (window->Parent) return window->Parent;
    // An owner is reported as the parent only for a popup; other top-level windows give null even
    // when they have one.
    return (window->Style & WS_POPUP) ? window->Owner : nullptr;
}

HWND SetParent(HWND Child, HWND NewParent)
{
    TWindow* window = FindOrFail(Child);
    if (!window || (NewParent && !FindOrFail(NewParent))) return nullptr;
    // Moving a window into itself or its own descendant would close a loop, and walks up the
    // parents would not end.
    if (NewParent && IsDescendantOrSelf(NewParent, Child)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND previous = window->Parent;
    // A window about to become a child cannot stay active, so activation passes on while it is
    // still top-level.
    if (Manager().Active == Child && NewParent) ActivatePrevious(Child);
    // Siblings picks the list by Parent, so the window leaves the old list before Parent changes
    // and joins the new one after. It lands at the end, the bottom of the z-order.
    Unlink(Siblings(*window), Child);
    window->Parent = NewParent;
    Siblings(*window).push_back(Child);
    return previous;
}

HWND GetAncestor(HWND Wnd, UINT Flags)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return nullptr;
    switch (Flags) {
    case GA_PARENT:
        return window->Parent;
    case GA_ROOT:
        return RootOf(Wnd);
    case GA_ROOTOWNER: {
        HWND root = RootOf(Wnd);
        // A chain of owners cannot be longer than the number of windows, so this bound ends the
        // walk even if owners form a loop.
        for (std::size_t hop = Manager().Windows.size(); hop > 0; --hop) {
            TWindow* owner = Find(Find(root)->Owner);
            if (!owner) break;
            root = owner->Handle;
        }
        return root;
    }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

BOOL IsChild(HWND Parent, HWND Wnd)
{
    TWindow* window = Find(Wnd);
    return window && Parent && Wnd != Parent && IsDescendantOrSelf(Wnd, Parent) ? TRUE : FALSE;
}

namespace {

// In a list A, B, C a step of 1 from B reaches C; from C it gives index 3, past the end, and so
// null.
HWND Neighbour(const std::vector<HWND>& List, HWND Wnd, std::ptrdiff_t Step)
{
    auto position = std::find(List.begin(), List.end(), Wnd);
    std::ptrdiff_t index = (position - List.begin()) + Step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(List.size())) return nullptr;
    return List[static_cast<std::size_t>(index)];
}

} // namespace

HWND GetWindow(HWND Wnd, UINT Cmd)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return nullptr;
    // A registered window is in its own sibling list, so front() and back() have an element to
    // return.
    const std::vector<HWND>& siblings = Siblings(*window);
    switch (Cmd) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return Neighbour(siblings, Wnd, 1);
    case GW_HWNDPREV:
        return Neighbour(siblings, Wnd, -1);
    case GW_OWNER:
        return window->Owner;
    case GW_CHILD:
        return window->Children.empty() ? nullptr : window->Children.front();
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HWND GetTopWindow(HWND Wnd)
{
    if (!Wnd) return Manager().TopLevel.empty() ? nullptr : Manager().TopLevel.front();
    return GetWindow(Wnd, GW_CHILD);
}

namespace {

void CollectDescendants(const TWindow& Window, std::vector<HWND>& Into)
{
    // Depth first: each child comes before its own children, and both before the next sibling.
    for (HWND child : Window.Children) {
        Into.push_back(child);
        CollectDescendants(*Find(child), Into);
    }
}

BOOL VisitWindows(const std::vector<HWND>& Snapshot, const std::function<bool(HWND)>& EnumFunc)
{
    for (HWND wnd : Snapshot) {
        if (Find(wnd) && !EnumFunc(wnd)) break;
    }
    // TRUE is the answer even when EnumFunc stopped the walk.
    return TRUE;
}

} // namespace

BOOL EnumChildWindows(HWND Parent, const std::function<bool(HWND)>& EnumFunc)
{
    if (!Parent) return EnumWindows(EnumFunc);
    TWindow* window = FindOrFail(Parent);
    if (!window) return FALSE;
    // All handles are gathered before the first callback. A callback may therefore destroy windows
    // still to come; VisitWindows skips those.
    std::vector<HWND> descendants;
    CollectDescendants(*window, descendants);
    return VisitWindows(descendants, EnumFunc);
}

BOOL EnumChildWindows(HWND Parent, WNDENUMPROC EnumFunc, LPARAM lParam)
{
    if (!EnumFunc) return FALSE;
    return EnumChildWindows(Parent, [=](HWND wnd) { return EnumFunc(wnd, lParam) != FALSE; });
}

BOOL EnumWindows(const std::function<bool(HWND)>& EnumFunc)
{
    return VisitWindows(Manager().TopLevel, EnumFunc);
}

BOOL EnumWindows(WNDENUMPROC EnumFunc, LPARAM lParam)
{
    if (!EnumFunc) return FALSE;
    return EnumWindows([=](HWND wnd) { return EnumFunc(wnd, lParam) != FALSE; });
}

HWND GetDlgItem(HWND Dialog, int IDDlgItem)
{
    TWindow* dialog = FindOrFail(Dialog);
    if (!dialog) return nullptr;
    // Looks at direct children only, and the topmost one wins when an Id occurs twice.
    for (HWND child : dialog->Children) {
        if (Find(child)->Id == IDDlgItem) return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND Wnd)
{
    TWindow* window = FindOrFail(Wnd);
    // 0 can be a real Id as well as a failure.
    return window ? window->Id : 0;
}

BOOL SetDlgItemText(HWND Dialog, int IDDlgItem, const AnsiString& Text)
{
    HWND item = GetDlgItem(Dialog, IDDlgItem);
    return item ? SetWindowText(item, Text) : FALSE;
}

UINT GetDlgItemText(HWND Dialog, int IDDlgItem, LPSTR String, int MaxCount)
{
    // Emptied first, so a missing control leaves an empty string rather than the buffer's old
    // content.
    if (String && MaxCount > 0) String[0] = '\0';
    HWND item = GetDlgItem(Dialog, IDDlgItem);
    return item ? static_cast<UINT>(GetWindowText(item, String, MaxCount)) : 0;
}

AnsiString GetDlgItemText(HWND Dialog, int IDDlgItem)
{
    HWND item = GetDlgItem(Dialog, IDDlgItem);
    return item ? GetWindowText(item) : AnsiString();
}

LRESULT SendDlgItemMessage(HWND Dialog, int IDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(Dialog, IDDlgItem);
    return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}
