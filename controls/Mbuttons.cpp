/*
 * Puts translated texts on message boxes by subclassing two windows in turn. Switching Translate
 * on routes the owner form's messages through OwnerWndProc, which waits for a deactivation and
 * hands the window named in it to TakeOver. That window's messages then pass through SubWndProc,
 * and its WM_ACTIVATE makes Recaption apply FTitle and FCaptions. FOldSubProc carries the state
 * between the steps: while it differs from NoSubWindow, no other window is taken over.
 */
#include "controls/Mbuttons.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/WindowManager.h"

namespace {

// The most of a new title or caption that is set.
constexpr int MaxCaptionBytes = 255;
// A control's text is read into a buffer of 255 bytes: 254 characters and the zero.
constexpr int ReadBufferSize = 255;

// Recaption splits an entry at its first "|": "OK|&OK" looks for a control reading "OK" and gives
// it "&OK", which adds the access key.
const char* const DefaultCaptions[] = {"OK|&OK", "Cancel|&Cancel", "Yes|&Yes", "No|&No"};

struct TChildSearch {
    AnsiString Text;
    HWND Found = nullptr;
};

// Every "&" goes, so "&&" counts as nothing too.
AnsiString WithoutAmpersands(AnsiString Text)
{
    Text.erase(std::remove(Text.begin(), Text.end(), '&'), Text.end());
    return Text;
}

} // namespace

TMButtons::TMButtons(TComponent* AOwner)
    : TComponent(AOwner)
    , FCaptions(std::make_unique<TStringList>())
{
    for (const char* entry : DefaultCaptions)
        FCaptions->Add(entry);
    FWindow = WatchedWindow();
    FOwnerInstance = MakeObjectInstance([this](TMessage& Message) { OwnerWndProc(Message); });
    FSubInstance = MakeObjectInstance([this](TMessage& Message) { SubWndProc(Message); });
}

// The order matters. Clearing the flag first tells a procedure still on the call stack to leave
// the component alone. Both windows must have their own procedures back before the instances are
// freed, or their next message would jump into freed memory.
TMButtons::~TMButtons()
{
    *FAlive = false;
    if (FTranslate) StopWatching();
    ReleaseSubWindow();
    FreeObjectInstance(FOwnerInstance);
    FreeObjectInstance(FSubInstance);
}

TStrings* TMButtons::Captions() const { return FCaptions.get(); }

void TMButtons::SetCaptions(TStrings* Value)
{
    // The entries are copied into the component's own list, so the pointer from Captions stays
    // valid. Null and the list itself are ignored.
    if (Value && Value != FCaptions.get()) FCaptions->Assign(Value);
}

void TMButtons::SetTitle(const AnsiString& Value)
{
    if (Value != FTitle) FTitle = Value;
}

void TMButtons::SetTranslate(bool Value)
{
    if (Value == FTranslate || HasState(csDesigning)) return;
    if (!Value) {
        StopWatching();
        return;
    }
    // A form that changed its border or style has a new window by now.
    if (!IsWindow(FWindow)) FWindow = WatchedWindow();
    FTranslate = true;
    // SetWindowLong returns 0 on failure; clearing the error first keeps a stale code out of the
    // report.
    SetLastError(0);
    FOldOwnerProc = SetWindowLong(FWindow, GWL_WNDPROC, FOwnerInstance);
    if (FOldOwnerProc == 0) {
        FTranslate = false;
        ReportFailure(Name() + " Owner Subclassing Error; ");
    }
}

HWND TMButtons::WatchedWindow() const
{
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!form) return nullptr;
    TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
    // WM_ACTIVATE goes to top-level windows, which an MDI child is not, so the main form is
    // watched in its place.
    if (form->FormStyle() == fsMDIChild && !HasState(csDesigning) && mainForm) return mainForm->Handle();
    return form->Handle();
}

// Call this only while FTranslate is true; otherwise FOldOwnerProc is 0 and would be written as
// the window's procedure. A window already taken over stays so.
void TMButtons::StopWatching()
{
    FTranslate = false;
    SetWindowLong(FWindow, GWL_WNDPROC, FOldOwnerProc);
    FOldOwnerProc = 0;
}

void TMButtons::OwnerWndProc(TMessage& Message)
{
    // The local copy keeps the flag readable even if the passed-on message destroys the component
    // and its FAlive member.
    std::shared_ptr<bool> alive = FAlive;
    Message.Result = CallWindowProc(FOldOwnerProc, FWindow, Message.Msg, Message.WParam, Message.LParam);
    // The passed-on message may also have switched Translate off, and the old procedure is then
    // already back.
    if (!*alive || !FTranslate) return;
    if (Message.Msg == WM_DESTROY)
        StopWatching();
    else if (Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) == WA_INACTIVE
        && FOldSubProc == NoSubWindow)
        TakeOver(reinterpret_cast<HWND>(Message.LParam));
}

// NOTE: a deactivation in favour of no window of the program (0) takes nothing over.
void TMButtons::TakeOver(HWND Window)
{
    if (!Window) return;
    FSubWindow = Window;
    SetLastError(0);
    FOldSubProc = SetWindowLong(FSubWindow, GWL_WNDPROC, FSubInstance);
    if (FOldSubProc == 0) ReportFailure(ClassName() + " Subclassing Created Sub Window Error; ");
}

void TMButtons::ReleaseSubWindow()
{
    if (FOldSubProc == NoSubWindow) return;
    // After a failed take-over the value is 0 and there is no procedure to put back.
    if (FOldSubProc != 0) SetWindowLong(FSubWindow, GWL_WNDPROC, FOldSubProc);
    FOldSubProc = NoSubWindow;
}

void TMButtons::SubWndProc(TMessage& Message)
{
    std::shared_ptr<bool> alive = FAlive;
    // The window handles its activation first, so Recaption works on what that handling leaves
    // behind.
    Message.Result = CallWindowProc(FOldSubProc, FSubWindow, Message.Msg, Message.WParam, Message.LParam);
    if (!*alive) return;
    if (Message.Msg == WM_DESTROY)
        ReleaseSubWindow();
    else if (Message.Msg == WM_ACTIVATE)
        Recaption();
}

void TMButtons::Recaption()
{
    if (!FTitle.empty()) SetWindowText(FSubWindow, Utf8Truncate(FTitle, MaxCaptionBytes));
    for (int index = 0; index < FCaptions->Count(); ++index) {
        AnsiString entry = FCaptions->Strings(index);
        size_t bar = entry.find('|');
        // An entry without "|" gets an empty match, so its whole text goes to the first enabled
        // child that shows no text.
        AnsiString match = bar == AnsiString::npos ? AnsiString() : entry.substr(0, bar);
        AnsiString caption = bar == AnsiString::npos ? entry : entry.substr(bar + 1);
        // Entries run in order and see earlier changes: "OK|Yes" followed by "Yes|Ja" can turn an
        // OK button into "Ja".
        if (HWND control = GetSubCtrl(FSubWindow, match))
            SetWindowText(control, Utf8Truncate(caption, MaxCaptionBytes));
    }
}

HWND TMButtons::GetSubCtrl(HWND Window, const AnsiString& Text)
{
    TChildSearch search {Text};
    // The enumeration finishes before the call returns, so a pointer to the local search is
    // enough.
    EnumChildWindows(Window, &TMButtons::EnumChildProc, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

BOOL TMButtons::EnumChildProc(HWND Window, LPARAM Data)
{
    auto* search = reinterpret_cast<TChildSearch*>(Data);
    if (!IsWindowEnabled(Window)) return TRUE;
    char buffer[ReadBufferSize] = {};
    GetWindowText(Window, buffer, sizeof buffer);
    // Ampersands are removed from the control's text but not from the text sought, so a match part
    // containing "&" finds nothing.
    if (WithoutAmpersands(buffer) != search->Text) return TRUE;
    search->Found = Window;
    return FALSE;
}

void TMButtons::ReportFailure(const AnsiString& What) const
{
    // The code is read before ShowMessage, whose own window calls could replace it.
    AnsiString code = IntToStr(static_cast<int64_t>(GetLastError()));
    ShowMessage(What + code);
}

GLOTTER_REGISTER_CLASS(TMButtons)
{
    c.Property("Captions", &TMButtons::Captions, &TMButtons::SetCaptions);
    c.Property("Title", &TMButtons::Title, &TMButtons::SetTitle);
}

void RegisterMbuttons() { RegisterComponents("Multi Lingual", {TMButtons::StaticClass()}); }
