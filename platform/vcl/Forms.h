#pragma once
// Forms, the application and the screen: TScrollingWinControl, TCustomForm, TForm,
// TApplication (the global Application) and TScreen (the global Screen).
//
// Rules of the module:
// - A form is a top-level window. Showing it (Show, Visible, ShowModal) activates
//   it through the window manager, so WM_ACTIVATE pairs, each naming the other
//   window, reach the form that loses and the one that gains activation. On
//   activation the focus goes to ActiveControl, or to the form's window when it has
//   none; a form whose window gets the focus hands it on to ActiveControl.
// - ShowModal shows and activates the form, runs the widgetset's modal loop, hides
//   the form and activates again the window that was active before. The headless
//   loop asks the modal handler (ModalHandler.h) and answers mrCancel when the
//   handler set no ModalResult.
// - Every message of a form's window reaches the form's message observers after
//   the platform's own handling (AddMessageObserver): common dialogs watch the
//   windows of their dialog forms that way.
// - A form frees its components at the start of its own destructor, while its
//   control part and its window still exist; the window goes after them. OnDestroy
//   fires before the components go (see DoDestroy).
// - Form classes bound to form files: the class registers its handlers and its
//   fields (c.Handler, c.Field) and its constructor reads its file with
//   LoadFormText. A class that inherits another form class reads the ancestor's
//   file in the ancestor's constructor (passing Ancestor, so OnCreate waits) and
//   then its own:
//       TForm1(TComponent* AOwner, bool Ancestor = false) : TForm(AOwner)
//       { LoadFormText(this, Form1Text, Ancestor); }
//       TForm2(TComponent* AOwner) : TForm1(AOwner, true) { LoadFormText(this, Form2Text); }
//   A form file whose root class is not registered loads as an instance of TForm
//   whose ClassType is a class of the file's name deriving directly from TForm.
//
// Sections: vocabulary, TScrollingWinControl, TCustomForm, TForm, form files,
// TApplication, TScreen.
#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/Controls.h"

class TMainMenu;
class TIcon;
class TStrings;

// ------------------------------------------------------------------ vocabulary

GLOTTER_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
GLOTTER_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
GLOTTER_SET(TBorderIcons, TBorderIcon)
GLOTTER_ENUM(
    TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter)
GLOTTER_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)
GLOTTER_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

GLOTTER_EVENT(TCloseEvent, void(TObject* Sender, TCloseAction& Action))
GLOTTER_EVENT(TCloseQueryEvent, void(TObject* Sender, bool& CanClose))
// Same signature as TCloseQueryEvent.
using TIdleEvent = TCloseQueryEvent;
GLOTTER_EVENT(THelpEvent, bool(WORD Command, int Data, bool& CallHelp))
constexpr WORD HELP_CONTEXT = 0x0001; // the Command of HelpContext

// -------------------------------------------------------- TScrollingWinControl

class TScrollingWinControl : public TWinControl {
    GLOTTER_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* AOwner);

    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }

private:
    bool FAutoScroll = true;
};

// ------------------------------------------------------------------ TCustomForm

class TCustomForm : public TScrollingWinControl {
    GLOTTER_CLASS(TCustomForm, TScrollingWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    // The control that has, or gets on activation, the focus. Raises
    // EInvalidOperation for a control that is not on this form or cannot focus
    // while the form is shown.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value);
    const AnsiString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const AnsiString& Value) { FHelpFile = Value; }
    // Stored with the form; the platform always works at 96 pixels per inch.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    // Whether this form's window is the active window.
    bool Active() const;
    bool Modal() const { return FModal; }
    // Shows the form modally; raises EInvalidOperation for a form that is visible
    // or already modal.
    virtual int ShowModal();
    // Asks CloseQuery and OnClose, then hides (or frees, minimizes) the form; a
    // modal form gets ModalResult mrCancel and ends its loop instead; closing the
    // main form terminates the application.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages that wait now have been handled.
    void Release();
    // For modal loops: true when ModalResult is set and the form agrees to close
    // (CloseQuery and OnClose); a refusal clears ModalResult.
    bool ModalLoopDone();

    // Fires OnCreate; called once the form file is read (LoadFormText).
    void DoCreate();
    // Fires OnDestroy once. NOTE: the form's destructor calls it, after the
    // destructors of derived form classes ran; a form class whose OnDestroy
    // handler uses its own members calls it first thing in its destructor.
    void DoDestroy();

    // Makes Control the active control and, when the form is active, gives it the
    // focus; raises EInvalidOperation when Control cannot take the focus.
    void FocusControl(TWinControl* Control);
    // Focus bookkeeping, driven by the controls' WM_SETFOCUS: fires OnExit up from
    // the control that had the focus and OnEnter down to the one that gets it.
    void SetFocusedControl(TWinControl* Control);
    TWinControl* FocusedControl() const { return FFocusedControl; }
    // A control is hidden, disabled or removed: it no longer is the active one.
    void DefocusControl(TWinControl* Control, bool Removing);
    // Observers of every message of the form's window, called after the
    // platform's handling, in the order they were added.
    using TMessageObserver = std::function<void(TCustomForm* Form, TMessage& Message)>;
    int AddMessageObserver(TMessageObserver Observer);
    void RemoveMessageObserver(int Id);

    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    void VisibleChanged() override;

private:
    void HandleActivate(TMessage& Message);
    void HandleSetFocus(TMessage& Message);
    void HandleDialogKey(TMessage& Message);
    void ShowWindowNow();
    void HideWindowNow();
    void PlaceOnScreen();
    void ChooseFirstActiveControl();
    void NotifyObservers(TMessage& Message);
    void RecreateFormWindow();

    TFormStyle FFormStyle = fsNormal;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FKeyPreview = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    TMainMenu* FMenu = nullptr;
    std::unique_ptr<TIcon> FIcon;
    AnsiString FHelpFile;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    bool FModal = false;
    bool FCreated = false;
    bool FDestroyed = false;
    bool FPlaced = false;
    bool FReleasing = false;
    struct TObserverEntry {
        int Id;
        TMessageObserver Observer;
    };
    std::vector<TObserverEntry> FObservers;
    int FNextObserverId = 1;
    // Lets a message handler see whether the form outlived the message.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// ------------------------------------------------------------------------ TForm

// The form class of form files; publishes the form's properties.
class TForm : public TCustomForm {
    GLOTTER_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner);
};

// -------------------------------------------------------------------- form files

// Reads the form file Text into Form, which must be of the file's root class or
// of one it inherits: creates the components, binds the handlers, fills the
// registered fields and, unless Ancestor, fires OnCreate. Raises EReadError for a
// bad file; the components read so far are freed.
void LoadFormText(TCustomForm* Form, const AnsiString& Text, bool Ancestor = false);
// The same with a form file embedded as a resource of that name.
void LoadFormResource(TCustomForm* Form, const AnsiString& ResourceName, bool Ancestor = false);
// Creates the form a form file describes, of its registered class or, when the
// class is not registered, as a TForm of a dynamic class of that name.
TCustomForm* CreateFormFromText(const AnsiString& Text, TComponent* Owner);

// While it lives, the first form of class ClassName that reads its own form
// resource (LoadFormResource, not as an ancestor) reads Text instead: a tool
// shows the form file of one of the program's own form classes as that class
// makes it, without reading the file into a form that already holds its
// components. One at a time.
class TFormTextOverride {
public:
    TFormTextOverride(const AnsiString& ClassName, const AnsiString& Text);
    ~TFormTextOverride();
    TFormTextOverride(const TFormTextOverride&) = delete;
    TFormTextOverride& operator=(const TFormTextOverride&) = delete;

    // A form read Text.
    bool Used() const { return FUsed; }

private:
    friend void LoadFormResource(TCustomForm* Form, const AnsiString& ResourceName, bool Ancestor);
    AnsiString FClassName;
    AnsiString FText;
    TFormTextOverride* FPrevious;
    bool FUsed = false;
};

// ----------------------------------------------------------------- TApplication

class TApplication : public TComponent {
    GLOTTER_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Creates a form owned by the application; the first one becomes MainForm.
    template<class T> void CreateForm(T*& Reference)
    {
        Reference = new T(this);
        FormCreated(Reference);
    }
    TCustomForm* MainForm() const { return FMainForm; }
    // Frees the forms the application owns, last made first: the application
    // object lives on, and its forms must go before the widgetset that shows them.
    void FreeForms();
    void SetMainForm(TCustomForm* Form);

    // The running program's file name, from /proc/self/exe.
    const AnsiString& ExeName() const { return FExeName; }
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& Value) { FTitle = Value; }
    const AnsiString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const AnsiString& Value) { FHelpFile = Value; }
    // Shows help topic Context of the active form's HelpFile, or of the
    // application's, in the widgetset's help window; OnHelp may answer instead.
    // A file that cannot be found or read, or lacks the topic, is told in a
    // message box and answers false. Bare names are looked up as FindHelpFile
    // (HelpFile.h) says, from ExeName.
    bool HelpContext(int Context);
    // The last help request, for tests and tools: file and context.
    const AnsiString& LastHelpFile() const { return FLastHelpFile; }
    int LastHelpContext() const { return FLastHelpContext; }

    // Delivers the messages that wait now (posted messages and input).
    void ProcessMessages();
    // Handles one message, or runs OnIdle when none waits.
    void HandleMessage();
    // Shows MainForm and runs the event loop until Terminate. Once it returns,
    // Terminated is cleared again, so that a program (or a test) may run again.
    void Run();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Runs OnIdle; true when the handler says it is done.
    bool Idle();

    // A message box of the platform: answers IDOK, IDCANCEL, IDYES, IDNO...
    int MessageBox(const AnsiString& Text, const AnsiString& Caption = "", UINT Flags = MB_OK);

    void Notification(TComponent* AComponent, TOperation Operation) override;

    TIdleEvent OnIdle;
    THelpEvent OnHelp;

private:
    void FormCreated(TCustomForm* Form);
    bool ShowHelpTopic(const AnsiString& File, int Context);
    bool HelpFailed(const AnsiString& Message);

    TCustomForm* FMainForm = nullptr;
    AnsiString FExeName;
    AnsiString FTitle;
    AnsiString FHelpFile;
    AnsiString FLastHelpFile;
    int FLastHelpContext = 0;
    bool FTerminated = false;
};

// Created at start-up and never freed.
extern TApplication* Application;

// The message box behind Application->MessageBox. The dialogs module installs one
// built from the platform's own forms; without it, the box writes its caption and
// text to standard error and answers its default button.
using TMessageBoxFunction = std::function<int(const AnsiString& Text, const AnsiString& Caption, UINT Flags)>;
void SetMessageBoxFunction(TMessageBoxFunction Function);
// The button a box of these MB_ flags answers when nobody presses one.
int DefaultMessageBoxButton(UINT Flags);

// ---------------------------------------------------------------------- TScreen

class TScreen : public TComponent {
    GLOTTER_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    // The cursor of the whole screen; crDefault lets each control show its own.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    // The installed fonts, from the widgetset in use, sorted.
    TStrings* Fonts();
    // The forms that exist, most recently activated first.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const; // raises EListError out of range
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const;
    int PixelsPerInch() const { return 96; }
    int Width() const;
    int Height() const;

    // Bookkeeping by the forms.
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void SetActiveForm(TCustomForm* Form);

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

private:
    TCursor FCursor = crDefault;
    std::unique_ptr<TStrings> FFonts;
    int FFontsGeneration = 0;
    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
};

// Created at start-up and never freed.
extern TScreen* Screen;

// Shows crHourGlass (or Cursor) on the screen for its lifetime and puts the
// previous cursor back, also when an exception leaves the scope.
class TScreenCursorScope {
public:
    explicit TScreenCursorScope(TCursor Cursor = crHourGlass);
    ~TScreenCursorScope();
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;

private:
    TCursor FSaved;
};
