#include "platform/vcl/HeadlessWidgetset.h"

#include "platform/classes/Strings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HelpFile.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

// Sorted, as TScreen::Fonts promises; the classic names that form files use come
// first in spirit: "MS Sans Serif" is the default font of every control.
const char* const HeadlessFontNames[] = {
    "Arial",
    "Courier New",
    "DejaVu Sans",
    "DejaVu Sans Mono",
    "DejaVu Serif",
    "MS Sans Serif",
    "MS Serif",
    "Symbol",
    "System",
    "Times New Roman",
};
const int HeadlessFontCount = static_cast<int>(sizeof(HeadlessFontNames) / sizeof(HeadlessFontNames[0]));

namespace {

constexpr size_t MaxRecordedChanges = 256;

} // namespace

void THeadlessWidgetset::CreateView(TControl* Control) { FViews[Control] = THeadlessView(); }

void THeadlessWidgetset::UpdateView(TControl* Control, TViewChange Change)
{
    auto found = FViews.find(Control);
    if (found == FViews.end()) return;
    THeadlessView& view = found->second;
    ++view.Updates;
    if (Change == vcInvalidate || Change == vcRepaint) ++view.Invalidations;
    if (view.Changes.size() >= MaxRecordedChanges) view.Changes.erase(view.Changes.begin());
    view.Changes.push_back(Change);
}

void THeadlessWidgetset::DestroyView(TControl* Control) { FViews.erase(Control); }

const THeadlessView* THeadlessWidgetset::View(const TControl* Control) const
{
    auto found = FViews.find(Control);
    return found == FViews.end() ? nullptr : &found->second;
}

void THeadlessWidgetset::ProcessMessages() { ProcessPostedMessages(); }

bool THeadlessWidgetset::HandleMessage()
{
    MSG message;
    if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    DispatchMessage(&message);
    return true;
}

void THeadlessWidgetset::RunEventLoop()
{
    while (!Application->Terminated()) {
        if (HandleMessage()) continue;
        // Nothing waits and nothing else can arrive: a headless program has only
        // what it posted itself, and its idle handler's work.
        bool done = Application->Idle();
        if (done && !HasPostedMessages()) return;
    }
}

void THeadlessWidgetset::RunModal(TCustomForm* Form)
{
    ++FModalRuns;
    ProcessPostedMessages();
    HWND window = Form->Handle();
    SendMessage(window, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(window));
    // A copy: the handler may install handlers of its own for nested forms.
    if (TModalHandler handler = CurrentModalHandler()) handler(Form);
    ProcessPostedMessages();
    if (Form->ModalResult() == mrNone) Form->SetModalResult(mrCancel);
    // There is no one left to wait for, so a form that refuses to close is cancelled.
    if (!Form->ModalLoopDone()) Form->SetModalResult(mrCancel);
}

void THeadlessWidgetset::ShowPopupMenu(TPopupMenu* Menu, int X, int Y)
{
    FPopupMenu = Menu;
    ++FPopupMenus;
}

void THeadlessWidgetset::GetFonts(TStrings* Fonts)
{
    Fonts->BeginUpdate();
    Fonts->Clear();
    for (int index = 0; index < HeadlessFontCount; ++index)
        Fonts->Add(HeadlessFontNames[index]);
    Fonts->EndUpdate();
}

bool THeadlessWidgetset::ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic)
{
    FHelpFile = HelpFile;
    FHelpContext = Topic.Context;
    FHelpTitle = Topic.Title;
    ++FHelpTopics;
    return true;
}

THeadlessWidgetset* HeadlessWidgetset() { return dynamic_cast<THeadlessWidgetset*>(Widgetset()); }
