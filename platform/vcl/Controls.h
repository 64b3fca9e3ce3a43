#pragma once
// Controls: TControl, TWinControl, TGraphicControl, TCustomControl and the shared
// vocabulary of controls (alignment, cursors, shift states, modal results, the
// mouse, key and drag events, the class library's own CM_ messages).
//
// Rules of the module:
// - A control keeps every property itself. Every change of a visual property is
//   reported to the widgetset (ViewChanged) and, when the value really changed,
//   invalidates the control; assigning the present value does nothing.
// - A TWinControl gets its window on demand (Handle()), a window of the emulated
//   window system whose procedure is bound to the control's MainWndProc, which
//   hands every message to the virtual WndProc. Messages the control does not
//   handle go on to the window's default procedure. Perform runs WndProc directly.
//   Once a parent has its window, its children get theirs when they are parented
//   (or, while being read from a form file, when they are Loaded).
// - Children are kept in sibling order, which is also the order of their windows.
//   TabOrder is a separate order among the TWinControl children.
// - Ownership and parenthood are independent: the owner frees, the parent only
//   holds. A control that dies leaves its parent; a TWinControl that dies detaches
//   the children still in it (they are not freed) and destroys its window.
// - A control is read from a form file into a parent only when that parent is a
//   TWinControl that accepts controls (csAcceptsControls); otherwise the reader
//   gets EReadError.
// - Keys: WM_KEYDOWN first offers Tab, Enter, Escape and the arrows to the form as
//   dialog keys (CM_DIALOGKEY: Tab moves the focus, Enter clicks the default
//   button, Escape the cancel button) unless the control wants them
//   (WM_GETDLGCODE); otherwise the form sees the key first when KeyPreview is on,
//   then the control's KeyDown and OnKeyDown. WM_CHAR and WM_KEYUP go the same way
//   to KeyPress and KeyUp. The shift state comes from KeyboardShiftState(), which
//   the widgetset (or PressKey) sets while it delivers a key. A control that edits
//   text inserts a typed character in its KeyPress override, after the inherited
//   one, when Key is still non-zero; one that uses arrows, Tab or Enter itself
//   answers WM_GETDLGCODE with DLGC_WANTARROWS, DLGC_WANTTAB or DLGC_WANTALLKEYS.
//   A default or cancel button takes Enter or Escape from CM_DIALOGKEY (which the
//   form broadcasts to its controls) by setting the message's Result to 1.
// - Focus: WM_SETFOCUS and WM_KILLFOCUS of the window manager drive OnEnter and
//   OnExit and the form's ActiveControl.
//
// Sections: vocabulary, TControl, TWinControl, TControlCanvas, TGraphicControl,
// TCustomControl, registration helpers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/vcl/Widgetset.h"
#include "platform/windows/Windows.h"

class TBitmap;
class TPopupMenu;
class TWinControl;
class TCustomForm;

// ------------------------------------------------------------------ vocabulary

GLOTTER_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
GLOTTER_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
GLOTTER_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
GLOTTER_SET(TShiftState, TShiftStateFlag)
GLOTTER_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)
GLOTTER_ENUM(TDragMode, dmManual, dmAutomatic)

// Border styles of forms; controls with a border (panels, edits) publish the
// first two under the type name TBorderStyle (BorderStyleTypeInfo).
GLOTTER_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
PTypeInfo BorderStyleTypeInfo();

// What a control class does by nature; not published.
GLOTTER_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csNoStdEvents)
GLOTTER_SET(TControlStyle, TControlStyleFlag)

// Captions and texts of controls are short strings.
GLOTTER_SHORTSTRING_TYPE(TCaption)

GLOTTER_INTEGER_TYPE(TCursor, int16_t)
constexpr TCursor crDefault = TCursor(0);
constexpr TCursor crNone = TCursor(-1);
constexpr TCursor crArrow = TCursor(-2);
constexpr TCursor crCross = TCursor(-3);
constexpr TCursor crIBeam = TCursor(-4);
constexpr TCursor crSizeNESW = TCursor(-6);
constexpr TCursor crSizeNS = TCursor(-7);
constexpr TCursor crSizeNWSE = TCursor(-8);
constexpr TCursor crSizeWE = TCursor(-9);
constexpr TCursor crUpArrow = TCursor(-10);
constexpr TCursor crHourGlass = TCursor(-11);
constexpr TCursor crDrag = TCursor(-12);
constexpr TCursor crNoDrop = TCursor(-13);
constexpr TCursor crHSplit = TCursor(-14);
constexpr TCursor crVSplit = TCursor(-15);
constexpr TCursor crMultiDrag = TCursor(-16);
constexpr TCursor crSQLWait = TCursor(-17);
constexpr TCursor crNo = TCursor(-18);
constexpr TCursor crAppStart = TCursor(-19);
constexpr TCursor crHelp = TCursor(-20);
constexpr TCursor crHandPoint = TCursor(-21);
constexpr TCursor crSize = TCursor(-22);
// The identifiers of the cursors, as form files write them: "crHourGlass" and back.
bool CursorToIdent(int Cursor, AnsiString& Ident);
bool IdentToCursor(const AnsiString& Ident, int& Cursor);

// Modal results are plain integers; properties of them carry the type name
// TModalResult (ModalResultTypeInfo).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
PTypeInfo ModalResultTypeInfo();

GLOTTER_EVENT(TMouseEvent, void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y))
GLOTTER_EVENT(TMouseMoveEvent, void(TObject* Sender, TShiftState Shift, int X, int Y))
GLOTTER_EVENT(TKeyEvent, void(TObject* Sender, WORD& Key, TShiftState Shift))
GLOTTER_EVENT(TKeyPressEvent, void(TObject* Sender, char& Key))
GLOTTER_EVENT(TDragDropEvent, void(TObject* Sender, TObject* Source, int X, int Y))
GLOTTER_EVENT(
    TDragOverEvent, void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept))
GLOTTER_EVENT(TEndDragEvent, void(TObject* Sender, TObject* Target, int X, int Y))
PTypeInfo EndDragEventTypeInfo();

// The keyboard's shift state while a key or mouse message is delivered.
TShiftState KeyboardShiftState();
void SetKeyboardShiftState(TShiftState Shift);
// Scoped form of SetKeyboardShiftState; puts the previous state back.
class TKeyboardShiftScope {
public:
    explicit TKeyboardShiftScope(TShiftState Shift);
    ~TKeyboardShiftScope();
    TKeyboardShiftScope(const TKeyboardShiftScope&) = delete;
    TKeyboardShiftScope& operator=(const TKeyboardShiftScope&) = delete;

private:
    TShiftState FSaved;
};

// The class library's own messages to controls.
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5; // WParam: the key; Result 1 when taken
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
// Notifications reflected back to the control that sent them.
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// --------------------------------------------------------------------- TControl

class TControl : public TComponent {
    GLOTTER_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Windows have no frame, so the client area is the whole control.
    int ClientWidth() const { return FWidth; }
    int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& Value)
    {
        SetBounds(Value.Left, Value.Top, Value.Width(), Value.Height());
    }
    void SetClientWidth(int Value) { SetWidth(Value); }
    void SetClientHeight(int Value) { SetHeight(Value); }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    // Visible itself and in every parent up to a form that is shown.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // Caption and Text are one storage; a class publishes the one its classic
    // namesake publishes. Overriders of GetText/SetText keep them the same.
    AnsiString Caption() const { return GetText(); }
    void SetCaption(const AnsiString& Value) { SetText(Value); }
    AnsiString Text() const { return GetText(); }
    virtual AnsiString GetText() const { return FText; }
    virtual void SetText(const AnsiString& Value);

    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    bool IsShowHintStored() const { return !FParentShowHint; }

    // The control's own font, owned; SetFont copies Value's attributes.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    // True: the font follows the parent's. Changing Font clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool IsFontStored() const { return !FParentFont; }
    bool IsColorStored() const { return !FParentColor; }

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // User actions and notifications.
    virtual void Click();
    virtual void DblClick();
    // Chooses item Index as a user would (list controls override it, firing their
    // change events); false for a control without items.
    virtual bool UserChooseItem(int Index) { return false; }
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DoEndDrag(TObject* Target, int X, int Y);

    // Messages.
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
    virtual void WndProc(TMessage& Message);

    // Painting and order.
    void Invalidate();
    void Repaint();
    virtual void Update();
    void BringToFront();
    void SendToBack();

    // The widgetset's view of this control.
    bool HasView() const { return FHasView; }
    void ViewChanged(TViewChange Change);

    // Component tree.
    void Loaded() override;
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // Raises EReadError when Value cannot hold controls.
    void SetParentComponent(TComponent* Value) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;

protected:
    // Hooks that run after the matching property changed.
    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    virtual void BoundsChanged();
    // The parent changed its font or colour; controls following it copy it.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    // Messages without a handler; a TWinControl passes them to its window.
    virtual void DefaultHandler(TMessage& Message);

    // The view lifecycle, driven by TWinControl.
    void CreateViewNow();
    void DestroyViewNow();
    virtual void CreateViews();
    virtual void DestroyViews();

    // Apply a value without the hooks, for constructors and alignment.
    void SetBoundsQuietly(int ALeft, int ATop, int AWidth, int AHeight);
    void SetVisibleQuietly(bool Value) { FVisible = Value; }

private:
    friend class TWinControl;

    bool HandleMouseMessage(TMessage& Message);
    bool HandleControlMessage(TMessage& Message);
    bool DesignerTakes(TMessage& Message);
    void FontChangedBySelf(TObject* Sender);
    void SetParentQuietly(TWinControl* AParent) { FParent = AParent; }

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    AnsiString FText;
    AnsiString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FApplyingParentFont = false;
    TColor FColor = clWindow;
    bool FParentColor = false;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    int FHelpContext = 0;
    TControlStyle FControlStyle;
    bool FHasView = false;
    bool FMouseDown = false;
};

// The form that holds Control, through its parents; nullptr when none does.
TCustomForm* GetParentForm(TControl* Control);

// A control under design (csDesigning) offers its mouse and key messages to its
// form's designer first; the hook answers true when the designer took the
// message. The design-time interface installs it; without one, a control under
// design swallows its mouse messages and handles its keys as ever.
using TDesignMessageHook = bool (*)(TControl* Sender, TMessage& Message);
void SetDesignMessageHook(TDesignMessageHook Hook);

// ------------------------------------------------------------------ TWinControl

// What a control's window is created with.
struct TCreateParams {
    AnsiString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    int ID = 0; // the control ID, GWL_ID
    void* Param = nullptr;
    AnsiString WinClassName;
};

class TWinControl : public TControl {
    GLOTTER_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // Children in sibling order.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const; // raises EListError out of range
    bool ContainsControl(TControl* Control) const; // a descendant or itself
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    // Sends Message to every child's WndProc until one sets a non-zero Result.
    void Broadcast(TMessage& Message);

    // The window, created on demand (raises EOutOfResources when it cannot be).
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    void DestroyHandle();
    // Destroys and creates the window again with the present CreateParams.
    void RecreateWnd();
    virtual void CreateParams(TCreateParams& Params);

    // The control ID, used as the window's ID so that GetDlgItem finds it.
    int CtlID() const { return FCtlID; }
    void SetCtlID(int Value);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Position among the parent's TWinControl children in tab order; -1 without parent.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // The TWinControl descendants in tab order (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) control that can take the focus, from CurControl
    // (nullptr: from the start); nullptr when there is none.
    TWinControl* FindNextControl(
        TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    virtual void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const;
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }

    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);

    void WndProc(TMessage& Message) override;
    // The procedure the window calls; hands the message to WndProc.
    void MainWndProc(TMessage& Message);
    void Update() override;
    void Loaded() override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;
    // Lays out the aligned children within the client area.
    void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Creates the window itself from Params (CreateWindowEx).
    virtual void CreateWindowHandle(const TCreateParams& Params);
    void DefaultHandler(TMessage& Message) override;
    void CreateViews() override;
    void DestroyViews() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void TextChanged() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void ColorChanged() override;

    // Key handling, in the order WM_KEYDOWN runs it; true when the key was used up.
    bool DoKeyDown(WORD& Key, TShiftState Shift);
    bool DoKeyPress(char& Key);
    bool DoKeyUp(WORD& Key, TShiftState Shift);
    virtual void DoEnter();
    virtual void DoExit();
    // Places the aligned children; AControl is the one that caused it, or nullptr.
    virtual void AlignControls(TControl* AControl);

private:
    friend class TControl;
    friend class TCustomForm;

    void HandleKeyMessage(TMessage& Message);
    bool OfferDialogKey(WORD Key);
    void HandleTextMessage(TMessage& Message);
    void HandleFocusMessage(TMessage& Message);
    void CreateChildHandles();
    void ApplyWindowPosition();
    void ForgetHandle();
    void FixupTabList();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    HWND FHandle = nullptr;
    WNDPROC FObjectInstance = 0;
    WNDPROC FDefWndProc = 0;
    int FCtlID = 0;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FSyncingWindow = false;
    int FAligning = 0;
    int FPendingTabOrder = -1; // read from a form file, applied once loaded
};

// The control whose window Wnd is; nullptr for windows of no control.
TWinControl* FindControl(HWND Wnd);

// --------------------------------------------------------------- TControlCanvas

// The canvas of a control. While a widgetset paints the control it draws on the
// painter the widgetset lends; at any other time on a bitmap of the control's
// size that the canvas keeps itself, so that painting works headless and a test
// can read the pixels (Surface).
class TControlCanvas : public TCanvas {
    GLOTTER_CLASS(TControlCanvas, TCanvas)
public:
    explicit TControlCanvas(TControl* AControl = nullptr);
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value) { FControl = Value; }
    // Lends a painter for the time of a paint; nullptr goes back to the surface.
    void LendPainter(TPainter* Painter);
    // Readies the canvas to draw: the lent painter, a painter set directly with
    // SetPainter, or else the surface at the size of the control.
    void Prepare();
    // The bitmap drawn on while no painter is lent; nullptr before the first Prepare.
    TBitmap* Surface() const { return FSurface.get(); }

private:
    TControl* FControl;
    TPainter* FLent = nullptr;
    std::unique_ptr<TBitmap> FSurface;
};

// -------------------------------------------------------------- TGraphicControl

// A control without a window, painted by its parent.
class TGraphicControl : public TControl {
    GLOTTER_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    // Prepared to draw (TControlCanvas::Prepare), with the control's font.
    TCanvas* Canvas() const;
    TControlCanvas* ControlCanvas() const { return FCanvas.get(); }
    // Paints the control with Painter (nullptr: on the canvas's own surface); for
    // widgetsets and tests.
    void PaintTo(TPainter* Painter);
    virtual void Paint() { }

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// --------------------------------------------------------------- TCustomControl

// A windowed control that paints itself.
class TCustomControl : public TWinControl {
    GLOTTER_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const;
    TControlCanvas* ControlCanvas() const { return FCanvas.get(); }
    void PaintTo(TPainter* Painter);
    virtual void Paint() { }

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// ------------------------------------------------------- registration helpers
//
// One-line publishing of the inherited members that concrete control classes
// publish, used inside GLOTTER_REGISTER_CLASS bodies:
//     PublishMouseEvents(c);

template<class C> void PublishMouseEvents(TClassBuilder<C>& c)
{
    c.Property("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
    c.Property("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
    c.Property("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
}

template<class C> void PublishDragEvents(TClassBuilder<C>& c)
{
    c.Property("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop);
    c.Property("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver);
    c.Property("OnEndDrag", &TControl::OnEndDrag, &TControl::OnEndDrag).Type(EndDragEventTypeInfo());
}

template<class C> void PublishKeyEvents(TClassBuilder<C>& c)
{
    c.Property("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
    c.Property("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
    c.Property("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
}

template<class C> void PublishFocusEvents(TClassBuilder<C>& c)
{
    c.Property("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
    c.Property("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
}

template<class C> void PublishCaption(TClassBuilder<C>& c)
{
    c.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(TypeInfoOf<TCaption>());
}

template<class C> void PublishText(TClassBuilder<C>& c)
{
    c.Property("Text", &TControl::Text, &TControl::SetText).Type(TypeInfoOf<TCaption>());
}

// DragCursor, DragMode, Enabled, ParentShowHint, ShowHint and Visible, which most
// classic controls publish (Hint is published by TControl itself).
template<class C> void PublishStateProperties(TClassBuilder<C>& c)
{
    c.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
    c.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}

// Font and ParentFont; Font is stored only when it does not follow the parent.
template<class C> void PublishFontProperties(TClassBuilder<C>& c)
{
    c.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    c.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}

// Color with the class's default and ParentColor with its default.
template<class C>
void PublishColorProperties(TClassBuilder<C>& c, TColor ColorDefault, bool ParentColorDefault)
{
    c.Property("Color", &TControl::Color, &TControl::SetColor)
        .Default(ColorDefault)
        .Stored(&TControl::IsColorStored);
    c.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(ParentColorDefault);
}

// PopupMenu; the .cpp that uses it includes platform/vcl/Menus.h.
template<class C> void PublishPopupMenu(TClassBuilder<C>& c)
{
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}

template<class C> void PublishTabProperties(TClassBuilder<C>& c, bool TabStopDefault)
{
    c.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    c.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(TabStopDefault);
}
