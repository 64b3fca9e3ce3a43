#pragma once
// The Qt 6 widgetset: real windows, real input and real painting for the
// platform's controls. Programs include only this header; nothing of Qt shows
// through it.
//
// Rules of the module:
// - Installing it (InstallQtWidgetset) starts Qt's application object, unless the
//   program made one, installs text metrics measured by Qt and hands posted
//   messages to Qt's event loop, which delivers them, nested loops included.
// - Controls keep their state; every view mirrors its control at each change and
//   hands the user's input back as the platform's messages and events (see
//   QtControls.h and QtInput.h).
// - The event loop runs until the application is terminated, or until no window is
//   shown and nothing is posted, when nothing can arrive any more.
// - A modal form runs a nested loop until its ModalResult is set and it agrees to
//   close. With a modal handler installed, the handler answers the shown window
//   once, as headless. Without one, a user answers; on a platform without a user
//   (Qt's "offscreen" and "minimal") the form is cancelled at once, as headless.
// - Pop-up menus wait for the user's choice; without a user they are only counted.
// - Screen.Cursor is Qt's override cursor; the screen is Qt's primary screen;
//   Screen.Fonts lists Qt's font families and the classic names mapped to them.
// - Help topics show in the help window of QtHelp.h.
#include <memory>

#include "platform/graphics/Raster.h"
#include "platform/vcl/Widgetset.h"

class TQtHelpViewer;
class TQtInputFilter;
class TQtTextMetrics;
class TQtViewTable;
class TQtPump;

class TQtWidgetset : public TWidgetset {
public:
    // Argc and argv go to Qt's application object when this creates it; they must
    // outlive the widgetset.
    TQtWidgetset(int& Argc, char** Argv);
    ~TQtWidgetset() override;

    AnsiString Name() const override { return "qt"; }

    void CreateView(TControl* Control) override;
    void UpdateView(TControl* Control, TViewChange Change) override;
    void DestroyView(TControl* Control) override;
    using TWidgetset::UpdateView;

    void ProcessMessages() override;
    bool HandleMessage() override;
    void RunEventLoop() override;
    void RunModal(TCustomForm* Form) override;
    void ShowPopupMenu(TPopupMenu* Menu, int X, int Y) override;

    void SetScreenCursor(int Cursor) override;
    void GetFonts(TStrings* Fonts) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    bool ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic) override;
    // Whether a user answers modal forms and pop-up menus: by default unless Qt runs
    // on a platform without a screen ("offscreen", "minimal"). A program or test that
    // acts as the user through Qt's events says so here.
    bool Interactive() const override;
    void SetInteractive(bool Value) { FInteractive = Value ? 1 : 0; }

    // Inspection.
    int ViewCount() const;
    int ModalRuns() const { return FModalRuns; }
    int PopupMenus() const { return FPopupMenus; }
    const AnsiString& HelpFileShown() const { return FHelpFile; }
    int HelpContextShown() const { return FHelpContext; }
    TQtHelpViewer* HelpViewer() const { return FHelp.get(); }

    // Brings every view up to date now: pending posted messages, Qt's pending
    // events (layout, painting), active window, focus and menu bars.
    void Settle();
    // The control's view as it is drawn now, a form with its menu bar; an empty
    // image when the control has no view.
    TRasterImage Grab(TControl* Control);
    // Saves Grab(Control) as a PNG file; false when there is nothing to save or the
    // file cannot be written.
    bool SaveImage(TControl* Control, const AnsiString& FileName);
    // Grab(Control) with the pop-up windows now open (a combo box's list) drawn
    // over it where they are on the screen; the picture grows to hold them.
    TRasterImage GrabWithPopups(TControl* Control);
    // A pop-up menu drawn as it would show, without showing it (for pictures);
    // an empty image for a menu without items.
    TRasterImage GrabPopupMenu(TPopupMenu* Menu);
    // Saves an image as a PNG file; false when it cannot be written.
    static bool SaveImage(const TRasterImage& Image, const AnsiString& FileName);

private:
    void DeliverPosted();
    bool WaitForEvents();
    bool AnyWindowShown() const;
    void RunModalWithoutUser(TCustomForm* Form);

    std::unique_ptr<TQtViewTable> FViews;
    std::unique_ptr<TQtInputFilter> FInput;
    std::unique_ptr<TQtTextMetrics> FMetrics;
    std::unique_ptr<TQtPump> FPump;
    std::unique_ptr<TQtHelpViewer> FHelp;
    int FInteractive = -1; // -1: decided by the platform
    int FScreenCursor = 0;
    int FModalRuns = 0;
    int FPopupMenus = 0;
    AnsiString FHelpFile;
    int FHelpContext = 0;
};

// Installs the Qt widgetset (see TQtWidgetset's constructor) and answers it.
TQtWidgetset* InstallQtWidgetset(int& Argc, char** Argv);
// The installed widgetset when it is the Qt one; nullptr otherwise.
TQtWidgetset* QtWidgetset();
// A display to open windows on: $DISPLAY or $WAYLAND_DISPLAY, or a Qt platform
// named in $QT_QPA_PLATFORM (offscreen among them).
bool HasDisplay();
