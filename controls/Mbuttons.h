#pragma once
// TMButtons: re-captions the buttons (and optionally the title) of message boxes,
// input boxes and other small windows whose texts a program cannot set directly.
//
// Rules of the module:
// - While Translate is on, the owner form's window is watched. When it is
//   deactivated in favour of another window, that window is taken over; each time
//   it is activated, its first enabled child control showing the text before "|"
//   of a Captions entry (compared with every "&" removed) gets the text after it.
// - At most one window is taken over at a time, from its first activation until
//   its destruction; the next window can be taken over once it is gone.
// - Every window gets its own procedure back: the watched one when watching ends
//   or it is destroyed, the taken-over one when it is destroyed or this component
//   is, whichever comes first.
#include <memory>

#include "platform/classes/Component.h"
#include "platform/windows/WindowProcs.h"

class TStrings;
class TStringList;

class TMButtons : public TComponent {
    GLOTTER_CLASS(TMButtons, TComponent)
public:
    explicit TMButtons(TComponent* AOwner);
    ~TMButtons() override;

    // Entries "text to look for|new text"; by default "OK|&OK", "Cancel|&Cancel",
    // "Yes|&Yes" and "No|&No".
    TStrings* Captions() const;
    void SetCaptions(TStrings* Value);
    // The title for a taken-over window; empty leaves its title alone.
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& Value);

    bool Translate() const { return FTranslate; }
    // Starts or stops watching the owner's window; does nothing while designing.
    void SetTranslate(bool Value);

    // The first enabled descendant of Window whose text without "&" is Text; 0 when none.
    static HWND GetSubCtrl(HWND Window, const AnsiString& Text);
    // One step of GetSubCtrl; Data points to the search. FALSE stops the enumeration.
    static BOOL EnumChildProc(HWND Window, LPARAM Data);

    // The procedures that replace those of the watched and the taken-over window.
    void OwnerWndProc(TMessage& Message);
    void SubWndProc(TMessage& Message);

private:
    static constexpr WNDPROC NoSubWindow = -1;

    HWND WatchedWindow() const;
    void StopWatching();
    void TakeOver(HWND Window);
    void ReleaseSubWindow();
    void Recaption();
    void ReportFailure(const AnsiString& What) const;

    std::unique_ptr<TStringList> FCaptions;
    AnsiString FTitle;
    bool FTranslate = false;
    HWND FWindow = nullptr;
    WNDPROC FOldOwnerProc = 0;
    HWND FSubWindow = nullptr;
    // NoSubWindow while no window is taken over; 0 after a failed take-over.
    WNDPROC FOldSubProc = NoSubWindow;
    WNDPROC FOwnerInstance = 0;
    WNDPROC FSubInstance = 0;
    // Lets a procedure see whether the component outlived the message it passed on.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// Puts TMButtons on the palette page "Multi Lingual".
void RegisterMbuttons();
