/*
 * Creates, destroys and describes windows, and carries messages to their procedures. Each window
 * is a shared record found by its handle in the manager's table; SendMessage looks it up, holds it
 * and calls its current procedure, and whatever the procedures pass on ends in DefWindowProc. That
 * default handler sends further messages itself, for instance size and move messages after a
 * position change. Handlers may create or destroy windows at nearly every step, so lists are
 * copied or scanned afresh and handles are looked up again after messages.
 */
#include "platform/windows/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowRecords.h"

// Index: creation and destruction, window longs and procedures, DefWindowProc,
// SendMessage, texts, test support. The tree and dialog items are in
// WindowTree.cpp; state, positions, activation and focus in WindowState.cpp.

using namespace WindowRecords;

namespace {

// Runs every step even when one throws, then rethrows the first failure, so a
// failing handler cannot leave a window half destroyed.
class TStepRunner {
public:
    template<typename Step> void Run(Step&& step)
    {
        try {
            step();
        } catch (...) {
            // Later failures are discarded; only the first reaches the caller.
            if (!FFailure) FFailure = std::current_exception();
        }
    }
    // Call it last, once all cleanup is done, since it may leave the function by an exception.
    void RethrowFailure()
    {
        if (FFailure) std::rethrow_exception(FFailure);
    }

private:
    std::exception_ptr FFailure;
};

TWindowPtr NewWindow(DWORD ExStyle, const AnsiString& ClassName, const AnsiString& WindowName, DWORD Style,
    int X, int Y, int Width, int Height, HWND Parent, int Id, WNDPROC Proc)
{
    auto window = std::make_shared<TWindow>();
    window->Handle = NewHandle();
    window->ClassName = ClassName;
    window->Text = WindowName;
    // The record starts hidden even when WS_VISIBLE was asked for, so that the later ShowWindow
    // sees a real change of visibility.
    window->Style = Style & ~WS_VISIBLE;
    window->ExStyle = ExStyle;
    window->Id = Id;
    window->X = X;
    window->Y = Y;
    window->Width = std::max(Width, 0);
    window->Height = std::max(Height, 0);
    if (Style & WS_CHILD)
        window->Parent = Parent;
    else
        window->Owner = RootOf(Parent);
    window->Procs.push_back({Proc ? Proc : MakeWndProc(DefWindowProc), 0});
    return window;
}

// A null Parent is accepted for a window without WS_CHILD, which then has no owner; a parent that
// is given must exist in either case.
bool ValidParent(DWORD Style, HWND Parent)
{
    if ((Style & WS_CHILD) && !Parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return false;
    }
    return !Parent || FindOrFail(Parent);
}

// The name and class pointers refer to the record's own strings, so the record must outlive the
// structure. Style is passed separately because the record's copy has lost WS_VISIBLE.
CREATESTRUCT DescribeCreation(const TWindow& Window, DWORD Style, HWND Parent, LPVOID Param)
{
    CREATESTRUCT create;
    create.lpCreateParams = Param;
    create.hMenu = reinterpret_cast<HMENU>(static_cast<LONG_PTR>(Window.Id));
    create.hwndParent = Parent;
    create.cx = Window.Width;
    create.cy = Window.Height;
    create.x = Window.X;
    create.y = Window.Y;
    create.style = static_cast<LONG>(Style);
    create.lpszName = Window.Text.c_str();
    create.lpszClass = Window.ClassName.c_str();
    create.dwExStyle = Window.ExStyle;
    return create;
}

// Sends WM_CREATE; a refusal (-1) or a failure destroys the window again.
bool SendCreate(HWND Wnd, CREATESTRUCT& Create)
{
    LRESULT answer = 0;
    try {
        answer = SendMessage(Wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&Create));
    } catch (...) {
        DestroyWindow(Wnd);
        throw;
    }
    if (answer == -1) DestroyWindow(Wnd);
    // Asking for the handle again also covers a procedure that destroyed its own window during
    // WM_CREATE without answering -1.
    return IsWindow(Wnd);
}

// Skips children whose destruction is already under way further up the call stack; returning them
// would keep the loop in DestroyWindow from ending.
HWND ChildNotYetDestroying(const TWindow& Window)
{
    for (HWND child : Window.Children) {
        if (!Find(child)->Destroying) return child;
    }
    return nullptr;
}

// Answers a copy, so the caller can destroy the windows while the manager's list changes.
std::vector<HWND> OwnedWindows(HWND Owner)
{
    std::vector<HWND> owned;
    for (HWND wnd : Manager().TopLevel) {
        if (Find(wnd)->Owner == Owner) owned.push_back(wnd);
    }
    return owned;
}

void LetGoOfActivationAndFocus(HWND Wnd)
{
    TWindowManager& manager = Manager();
    if (manager.Active == Wnd) ActivatePrevious(Wnd);
    // The focus may sit in any descendant, so the whole subtree is tested; a focus elsewhere is
    // left alone.
    if (manager.Focus && IsDescendantOrSelf(manager.Focus, Wnd)) SetFocus(nullptr);
}

} // namespace

HWND CreateWindowEx(DWORD ExStyle, const AnsiString& ClassName, const AnsiString& WindowName, DWORD Style,
    int X, int Y, int Width, int Height, HWND Parent, int Id, WNDPROC Proc, LPVOID Param)
{
    if (!ValidParent(Style, Parent)) return nullptr;
    TWindowPtr window
        = NewWindow(ExStyle, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Id, Proc);
    // Registration comes before WM_CREATE because SendMessage finds a window only through the
    // manager's table.
    Register(window);
    HWND wnd = window->Handle;
    CREATESTRUCT create = DescribeCreation(*window, Style, Parent, Param);
    if (!SendCreate(wnd, create)) return nullptr;
    if (Style & WS_VISIBLE) ShowWindow(wnd, SW_SHOW);
    return wnd;
}

HWND CreateWindow(const AnsiString& ClassName, const AnsiString& WindowName, DWORD Style, HWND Parent, int Id,
    WNDPROC Proc, LPVOID Param)
{
    return CreateWindowEx(0, ClassName, WindowName, Style, 0, 0, 0, 0, Parent, Id, Proc, Param);
}

BOOL DestroyWindow(HWND Wnd)
{
    TWindowManager& manager = Manager();
    auto found = manager.Windows.find(Wnd);
    if (found == manager.Windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // This reference keeps the record, and with it the child list read below, alive until the
    // function ends, whatever the handlers do.
    TWindowPtr window = found->second;
    // A handler that destroys the window again while this runs gets TRUE and starts no second
    // round of messages.
    if (window->Destroying) return TRUE;
    window->Destroying = true;
    TStepRunner steps;
    for (HWND owned : OwnedWindows(Wnd))
        steps.Run([owned] { DestroyWindow(owned); });
    steps.Run([Wnd] { LetGoOfActivationAndFocus(Wnd); });
    steps.Run([Wnd] { SendMessage(Wnd, WM_DESTROY, 0, 0); });
    // The list is searched afresh each time because a handler may add or remove children; the
    // Destroying mark guarantees progress.
    while (HWND child = ChildNotYetDestroying(*window))
        steps.Run([child] { DestroyWindow(child); });
    steps.Run([Wnd] { SendMessage(Wnd, WM_NCDESTROY, 0, 0); });
    // The handle stays valid through WM_NCDESTROY, and it is removed even when a step threw,
    // because the failure is raised only afterwards.
    Unregister(Wnd);
    steps.RethrowFailure();
    return TRUE;
}

BOOL IsWindow(HWND Wnd) { return Find(Wnd) ? TRUE : FALSE; }

int GetClassName(HWND Wnd, LPSTR ClassName, int MaxCount)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return 0;
    // A negative MaxCount becomes 0, for which nothing is written and 0 is answered; cast
    // unchanged, it would look like a huge buffer.
    return static_cast<int>(AnswerGetText(
        window->ClassName, static_cast<WPARAM>(std::max(MaxCount, 0)), reinterpret_cast<LPARAM>(ClassName)));
}

AnsiString GetClassName(HWND Wnd)
{
    TWindow* window = FindOrFail(Wnd);
    return window ? window->ClassName : AnsiString();
}

// A 0 can be a genuine value as well as a failure; only the last error tells them apart, and
// GWL_HINSTANCE answers 0 without setting it.
LONG_PTR GetWindowLong(HWND Wnd, int Index)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return 0;
    switch (Index) {
    case GWL_WNDPROC:
        return window->CurrentProc();
    case GWL_ID:
        return window->Id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->Style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->ExStyle);
    case GWL_USERDATA:
        return window->UserData;
    case GWL_HWNDPARENT:
        return AsLong(window->Parent ? window->Parent : window->Owner);
    case GWL_HINSTANCE:
        return 0;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

namespace {

template<typename T> LONG_PTR Exchange(T& Field, T Value)
{
    T previous = Field;
    Field = Value;
    return static_cast<LONG_PTR>(previous);
}

LONG_PTR SetOwner(TWindow& Window, LONG_PTR NewOwner)
{
    HWND owner = AsHandle(NewOwner);
    if (owner && !FindOrFail(owner)) return 0;
    // Refuses the window itself and any of its descendants, since their root is this window and it
    // would come to own itself.
    if (owner && RootOf(owner) == Window.Handle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HWND previous = Window.Owner;
    // For a child window the owner is left unchanged, though the call still answers the stored
    // one.
    if (Window.TopLevel()) Window.Owner = RootOf(owner);
    return AsLong(previous);
}

} // namespace

LONG_PTR SetWindowLong(HWND Wnd, int Index, LONG_PTR NewLong)
{
    TWindow* window = FindOrFail(Wnd);
    if (!window) return 0;
    switch (Index) {
    case GWL_WNDPROC:
        if (NewLong == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return ReplaceProc(*window, NewLong);
    case GWL_ID:
        return Exchange(window->Id, static_cast<int>(NewLong));
    case GWL_STYLE:
        // Only the stored bits change; no message is sent and ShowWindow is not involved.
        return Exchange(window->Style, static_cast<DWORD>(NewLong));
    case GWL_EXSTYLE:
        return Exchange(window->ExStyle, static_cast<DWORD>(NewLong));
    case GWL_USERDATA:
        return Exchange(window->UserData, NewLong);
    case GWL_HWNDPARENT:
        return SetOwner(*window, NewLong);
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LRESULT CallWindowProc(WNDPROC PrevWndFunc, HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A subclasser may still hold a procedure that has since been removed; this finds the one to
    // run in its place. Without a record the given procedure is called as it is.
    if (TWindow* window = Find(Wnd)) PrevWndFunc = ResolveBypass(*window, PrevWndFunc);
    return InvokeWindowProc(PrevWndFunc, Wnd, Msg, wParam, lParam);
}

namespace {

LRESULT DefaultActivate(HWND Wnd, WPARAM wParam)
{
    TWindowManager& manager = Manager();
    // Does nothing on deactivation, for a minimized window (high word not 0), or while
    // FocusActivating is set.
    if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0 || manager.FocusActivating) return 0;
    // A focus already inside the window stays where it is, so activation does not pull it from a
    // child control.
    if (!manager.Focus || !IsDescendantOrSelf(manager.Focus, Wnd)) SetFocus(Wnd);
    return 0;
}

LRESULT DefaultPositionChanged(HWND Wnd, LPARAM lParam)
{
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!position) return 0;
    if (!(position->flags & SWP_NOSIZE)) {
        // Minimized is tested first and wins if both states hold.
        WPARAM kind = IsIconic(Wnd) ? SIZE_MINIMIZED : IsZoomed(Wnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        // Each dimension travels in 16 bits: a width of 70000 arrives as 4464, and below an x of
        // -5 arrives as 0xFFFB, which the receiver must read as signed.
        SendMessage(
            Wnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(position->cx), static_cast<WORD>(position->cy)));
    }
    if (!(position->flags & SWP_NOMOVE))
        SendMessage(
            Wnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(position->x), static_cast<WORD>(position->y)));
    return 0;
}

LRESULT DefaultSysCommand(HWND Wnd, WPARAM wParam)
{
    // Windows uses the low four bits of the command internally, so they are masked off: 0xF063 is
    // still SC_CLOSE (0xF060).
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        SendMessage(Wnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(Wnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(Wnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(Wnd, SW_RESTORE);
        break;
    }
    return 0;
}

// The length of the UTF-8 sequence that Lead starts; 0 when Lead starts none.
std::size_t SequenceLength(unsigned char Lead)
{
    // 0xC0, 0xC1 and bytes above 0xF4 cannot start well-formed UTF-8, and continuation bytes start
    // nothing, so all of them give 0.
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80; }

// The length of a prefix of Text no longer than Limit that does not end inside a
// well-formed UTF-8 sequence. Bytes that are not UTF-8 are cut where they fall.
std::size_t CharacterSafeLength(const AnsiString& Text, std::size_t Limit)
{
    if (Limit >= Text.size()) return Text.size();
    std::size_t lead = Limit;
    // Steps back from the first byte left out to the lead byte of its character, at most three
    // bytes, as a sequence has no more than three continuation bytes.
    while (lead > 0 && Limit - lead < 3 && IsContinuation(Text[lead]))
        --lead;
    std::size_t length = SequenceLength(static_cast<unsigned char>(Text[lead]));
    // The cut stands when no sequence starts at lead, when it ends by Limit, or when Text ends
    // before it is complete.
    if (length == 0 || lead + length <= Limit || lead + length > Text.size()) return Limit;
    for (std::size_t index = lead + 1; index < lead + length; ++index) {
        if (!IsContinuation(Text[index])) return Limit;
    }
    // The sequence straddles the cut and is dropped whole. For the bytes 61 E2 82 AC and Limit 3,
    // lead goes from 3 to 1, the sequence would end at 4, and the answer is 1.
    return lead;
}

} // namespace

LRESULT AnswerGetText(const AnsiString& Text, WPARAM BufferSize, LPARAM Buffer)
{
    char* buffer = reinterpret_cast<char*>(Buffer);
    // Size 0 must be caught here, because the subtraction below would wrap to a huge limit. With
    // size 4, "abcdef" gives "abc", a zero and the answer 3.
    if (!buffer || BufferSize == 0) return 0;
    std::size_t length = CharacterSafeLength(Text, static_cast<std::size_t>(BufferSize - 1));
    std::memcpy(buffer, Text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    TWindow* window = Find(Wnd);
    if (!window) return 0;
    switch (Msg) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        window->Text = text ? text : "";
        return TRUE;
    }
    case WM_GETTEXT:
        return AnswerGetText(window->Text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // Counts bytes, not characters, and leaves out the closing zero.
        return static_cast<LRESULT>(window->Text.size());
    case WM_SETFONT:
        // Only the handle is stored; the font is neither copied nor freed here.
        window->Font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->Font);
    case WM_CLOSE:
        // A procedure that wants to keep its window open must handle WM_CLOSE without passing it
        // on to here.
        DestroyWindow(Wnd);
        return 0;
    case WM_ACTIVATE:
        return DefaultActivate(Wnd, wParam);
    case WM_WINDOWPOSCHANGED:
        return DefaultPositionChanged(Wnd, lParam);
    case WM_SYSCOMMAND:
        return DefaultSysCommand(Wnd, wParam);
    case WM_NCCREATE:
        return TRUE;
    }
    return 0;
}

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Wnd == HWND_BROADCAST) {
        EnumWindows([=](HWND target) {
            SendMessage(target, Msg, wParam, lParam);
            // Always continues, so no answer from one window keeps the message from the rest; the
            // answers are dropped.
            return true;
        });
        return 0;
    }
    TWindowManager& manager = Manager();
    auto found = manager.Windows.find(Wnd);
    if (found == manager.Windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Holds the record until the procedure returns, even if the procedure destroys the window and
    // its table entry goes.
    TWindowPtr keepAlive = found->second;
    return InvokeWindowProc(keepAlive->CurrentProc(), Wnd, Msg, wParam, lParam);
}

BOOL SetWindowText(HWND Wnd, const AnsiString& Text)
{
    if (!FindOrFail(Wnd)) return FALSE;
    // Reports what the window's procedure answered, so a procedure that swallows WM_SETTEXT and
    // answers 0 makes this FALSE.
    return SendMessage(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str())) ? TRUE : FALSE;
}

int GetWindowText(HWND Wnd, LPSTR String, int MaxCount)
{
    if (!FindOrFail(Wnd) || !String || MaxCount <= 0) return 0;
    // Leaves an empty string when the procedure ignores WM_GETTEXT and writes nothing.
    String[0] = '\0';
    LRESULT copied
        = SendMessage(Wnd, WM_GETTEXT, static_cast<WPARAM>(MaxCount), reinterpret_cast<LPARAM>(String));
    // The answer comes from an arbitrary procedure, so it is forced into the buffer before it is
    // used as an index: with MaxCount 10, an answer of 25 becomes 9.
    copied = std::clamp<LRESULT>(copied, 0, MaxCount - 1);
    String[copied] = '\0';
    return static_cast<int>(copied);
}

AnsiString GetWindowText(HWND Wnd)
{
    int length = GetWindowTextLength(Wnd);
    if (length <= 0) return AnsiString();
    // One extra byte makes room for the closing zero; the resize below drops it, along with any
    // excess when the text turns out shorter than announced.
    AnsiString text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(Wnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

int GetWindowTextLength(HWND Wnd)
{
    if (!FindOrFail(Wnd)) return 0;
    LRESULT length = SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0);
    // The upper bound is one below the largest int so that GetWindowText can add 1 for the zero
    // without overflow.
    return static_cast<int>(std::clamp<LRESULT>(length, 0, std::numeric_limits<int>::max() - 1));
}

void ResetWindowManager()
{
    TWindowManager& manager = Manager();
    // Loops over a copy because destruction changes the list. A window already destroyed along
    // with its owner merely fails the lookup.
    for (HWND wnd : std::vector<HWND>(manager.TopLevel))
        DestroyWindow(wnd);
    // Takes out what is still listed, such as windows that handlers created during the first pass,
    // without calling DestroyWindow and so without giving handlers another turn.
    for (HWND wnd : std::vector<HWND>(manager.TopLevel))
        Unregister(wnd);
    manager.ActivationHistory.clear();
    manager.Active = nullptr;
    manager.Focus = nullptr;
    ClearPostedMessages();
}
