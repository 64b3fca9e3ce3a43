#pragma once
// The headless widgetset: the default backend. It shows nothing but keeps what a
// screen would show, so tests and tools can look: which controls have views, how
// often each was told of a change or asked to paint, the screen cursor, the help
// requests. Its fixed defaults:
// - the screen is 1024 x 768 pixels;
// - the fonts are the documented list HeadlessFontNames, sorted;
// - the event loop delivers posted messages and runs the application's idle
//   handler; it returns when the application is terminated or nothing is left
//   that could ever arrive;
// - the modal loop delivers posted messages, sends WM_ENTERIDLE to the form's
//   window, calls the innermost modal handler once, delivers the messages posted
//   meanwhile, and ends with the form's ModalResult, or mrCancel when none is set
//   (or the form refused to close).
#include <map>
#include <vector>

#include "platform/vcl/Widgetset.h"

// What the headless widgetset knows of one control's view.
struct THeadlessView {
    int Updates = 0; // UpdateView calls, all changes
    int Invalidations = 0; // vcInvalidate and vcRepaint
    std::vector<TViewChange> Changes; // in order, at most the last 256
};

class THeadlessWidgetset : public TWidgetset {
public:
    AnsiString Name() const override { return "headless"; }

    void CreateView(TControl* Control) override;
    void UpdateView(TControl* Control, TViewChange Change) override;
    void DestroyView(TControl* Control) override;
    using TWidgetset::UpdateView;

    void ProcessMessages() override;
    bool HandleMessage() override;
    void RunEventLoop() override;
    void RunModal(TCustomForm* Form) override;
    // Nobody chooses headless: the menu is only noted as shown.
    void ShowPopupMenu(TPopupMenu* Menu, int X, int Y) override;

    void SetScreenCursor(int Cursor) override { FScreenCursor = Cursor; }
    void GetFonts(TStrings* Fonts) override;
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    // Keeps the file, the context and the title of the topic.
    bool ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic) override;

    // Inspection.
    int ScreenCursor() const { return FScreenCursor; }
    const THeadlessView* View(const TControl* Control) const; // nullptr without a view
    int ViewCount() const { return static_cast<int>(FViews.size()); }
    int ModalRuns() const { return FModalRuns; }
    const TPopupMenu* LastPopupMenu() const { return FPopupMenu; } // for comparing only; it may be gone
    int PopupMenus() const { return FPopupMenus; }
    const AnsiString& HelpFileShown() const { return FHelpFile; }
    int HelpContextShown() const { return FHelpContext; }
    const AnsiString& HelpTitleShown() const { return FHelpTitle; }
    int HelpTopicsShown() const { return FHelpTopics; }

private:
    std::map<const TControl*, THeadlessView> FViews;
    int FScreenCursor = 0;
    int FModalRuns = 0;
    const TPopupMenu* FPopupMenu = nullptr;
    int FPopupMenus = 0;
    AnsiString FHelpFile;
    int FHelpContext = 0;
    AnsiString FHelpTitle;
    int FHelpTopics = 0;
};

// The font names the headless widgetset reports.
extern const char* const HeadlessFontNames[];
extern const int HeadlessFontCount;

// The installed widgetset when it is the headless one; nullptr otherwise.
THeadlessWidgetset* HeadlessWidgetset();
