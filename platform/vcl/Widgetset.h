#pragma once
// The widgetset: the backend that shows the platform's controls.
//
// Controls keep all their state themselves; a widgetset only mirrors it and feeds
// input back as the platform's messages and events. The interface is pure
// virtual, so a backend that misses a method does not compile. The front-end
// guards (a view exists, the control is not being destroyed) live in TControl,
// so a backend is called only when there is something to do:
// - CreateView once a control is shown in a window: a TWinControl when its window
//   handle is created, a TGraphicControl when its parent's view exists.
// - UpdateView after every property change of a control that has a view; the
//   change tells a backend what to read back from the control.
// - DestroyView before the control's window goes or the control dies. NOTE: it may
//   be called from the destructor of TControl, so a backend must use nothing of
//   the control but its TControl part there.
//
// The headless widgetset (HeadlessWidgetset.h) is installed by default.
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/windows/Windows.h"

class TControl;
class TCustomForm;
class TPopupMenu;
class TStrings;
struct THelpTopic;

// What changed in a control, for UpdateView.
enum TViewChange {
    vcAll, // anything; read back the whole state
    vcBounds,
    vcCaption,
    vcVisible,
    vcEnabled,
    vcFont,
    vcColor,
    vcHint,
    vcCursor,
    vcParent,
    vcOrder, // sibling order or tab order
    vcFocus,
    vcItems, // the items or lines of a list control
    vcState, // a control's own state: checked, selection, read-only...
    vcStyle, // a control's own style, such as a combo box's
    vcInvalidate, // paint again later
    vcRepaint, // paint again now
};

class TWidgetset {
public:
    virtual ~TWidgetset() = default;

    virtual AnsiString Name() const = 0;

    // Views of controls.
    virtual void CreateView(TControl* Control) = 0;
    virtual void UpdateView(TControl* Control, TViewChange Change) = 0;
    virtual void DestroyView(TControl* Control) = 0;
    void UpdateView(TControl* Control) { UpdateView(Control, vcAll); }

    // Delivers the input and the posted messages that wait now, without waiting.
    virtual void ProcessMessages() = 0;
    // Handles one message or input event, waiting for one if none waits; answers
    // false when there is nothing that could ever arrive (headless: nothing waits).
    virtual bool HandleMessage() = 0;
    // Runs until the application is terminated.
    virtual void RunEventLoop() = 0;
    // Runs the modal loop of a form that has been shown and activated, until its
    // ModalResult is set and the form agrees to close (TCustomForm::ModalLoopDone).
    // The loop sends the form's window WM_ENTERIDLE whenever it has nothing to do.
    virtual void RunModal(TCustomForm* Form) = 0;

    // Shows a pop-up menu at the screen point X, Y until the user chooses an item
    // (which the widgetset clicks) or dismisses it.
    virtual void ShowPopupMenu(TPopupMenu* Menu, int X, int Y) = 0;

    // The mouse cursor of the whole screen (a TCursor value).
    virtual void SetScreenCursor(int Cursor) = 0;
    // Fills Fonts with the names of the installed fonts, sorted, replacing its lines.
    virtual void GetFonts(TStrings* Fonts) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Shows a topic read from HelpFile (the file found, see HelpFile.h) in the help
    // window, a window of its own that stays open beside the program's forms and
    // shows the next topic asked for; false when there is no help window.
    virtual bool ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic) = 0;
    // Whether a user sits at the screen to answer a modal form when no modal
    // handler is installed.
    virtual bool Interactive() const { return false; }
};

// The widgetset in use; the headless one until another is installed.
TWidgetset* Widgetset();
// Installs a widgetset and answers the previous one; nullptr puts the headless
// widgetset back. Views of existing controls are not moved.
std::unique_ptr<TWidgetset> SetWidgetset(std::unique_ptr<TWidgetset> NewWidgetset);
// Counts the widgetsets installed, so that what was asked of an earlier one can be
// told from what the present one answers.
int WidgetsetGeneration();
