/*
 * Builds the control tree and keeps three things in step: the fields of a control, its widgetset
 * view and, for windowed controls, its window. Setters store a value and call a Changed method,
 * which reports through ViewChanged and, in TWinControl, also updates the window and the children.
 * Messages travel the other way, from the object instance through MainWndProc and WndProc to the
 * event methods, and what is left ends in DefaultHandler. FSyncingWindow is shared by both
 * directions so that a change is not mirrored back to its source. Windows are made from the parent
 * down, and controls still loading are passed over until their Loaded runs. Canvases draw with a
 * painter lent for one PaintTo call, or else on a bitmap of their own.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/windows/WindowManager.h"

GLOTTER_REGISTER_CLASS(TControl)
{
    c.Property("Left", &TControl::Left, &TControl::SetLeft);
    c.Property("Top", &TControl::Top, &TControl::SetTop);
    c.Property("Width", &TControl::Width, &TControl::SetWidth);
    c.Property("Height", &TControl::Height, &TControl::SetHeight);
    c.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
    c.Property("Hint", &TControl::Hint, &TControl::SetHint);
    c.Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
}

GLOTTER_REGISTER_CLASS(TWinControl)
{
    c.Property("CtlID", &TWinControl::CtlID, &TWinControl::SetCtlID).Default(0);
}

GLOTTER_REGISTER_CLASS(TGraphicControl) { }

GLOTTER_REGISTER_CLASS(TCustomControl) { }

GLOTTER_REGISTER_CLASS(TControlCanvas) { }

// ------------------------------------------------------------------ vocabulary

PTypeInfo ModalResultTypeInfo()
{
    // Built on the first call and kept, so later calls return the same value.
    static PTypeInfo info = typinfo_detail::MakeOrdinal(
        "TModalResult", tkInteger, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return info;
}

PTypeInfo EndDragEventTypeInfo()
{
    return TypeInfoOf<TEndDragEvent>();
}

PTypeInfo BorderStyleTypeInfo()
{
    static PTypeInfo info = typinfo_detail::MakeEnumeration("TBorderStyle", "bsNone, bsSingle");
    return info;
}

namespace {

struct TCursorName {
    int Cursor;
    const char* Ident;
};

// Serves both directions, CursorToIdent and IdentToCursor. A cursor number that is not listed here
// has no name, and the lookup reports false.
constexpr TCursorName CursorNames[] = {
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSize, "crSize"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
};

// Compares without regard to ASCII case, so 'crarrow' equals 'crArrow'. Bytes outside a to z are
// compared as they are, which keeps the result independent of the locale.
bool SameAscii(const AnsiString& a, const char* b)
{
    size_t length = std::char_traits<char>::length(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        auto fold = [](char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The constant exists for the sake of its initialiser: the name functions are registered during
// static initialisation, with no explicit call.
[[maybe_unused]] const bool CursorIdentsRegistered = [] {
    RegisterIntegerConsts(TypeInfoOf<TCursor>(), IdentToCursor, CursorToIdent);
    return true;
}();

// One state for the whole process. It is a local static so that it is constructed by its first
// use, even when that happens during static initialisation.
TShiftState& CurrentShiftState()
{
    static TShiftState state;
    return state;
}

// CreateWnd adds an entry once the window exists and ForgetHandle takes it out, so FindControl
// finds a control only while it has a window. The map does not own the controls.
std::unordered_map<HWND, TWinControl*>& ControlsByWindow()
{
    static std::unordered_map<HWND, TWinControl*> controls;
    return controls;
}

// The key flags of a mouse message tell about Shift, Ctrl and the buttons but not about Alt, so
// Alt comes from the stored keyboard state. MK_SHIFT with MK_LBUTTON, for example, gives ssShift
// and ssLeft.
TShiftState MouseShiftState(WPARAM Keys)
{
    TShiftState shift;
    if (Keys & MK_SHIFT) shift << ssShift;
    if (Keys & MK_CONTROL) shift << ssCtrl;
    if (Keys & MK_LBUTTON) shift << ssLeft;
    if (Keys & MK_RBUTTON) shift << ssRight;
    if (Keys & MK_MBUTTON) shift << ssMiddle;
    if (KeyboardShiftState().Contains(ssAlt)) shift << ssAlt;
    return shift;
}

// The coordinates are signed 16-bit halves. Without the cast to int16_t a point 5 pixels left of
// the control (0xFFFB) would read as 65531 instead of -5, and the test for a click would no longer
// see it as negative.
int MouseX(LPARAM Value) { return static_cast<int16_t>(LOWORD(static_cast<std::uintptr_t>(Value))); }
int MouseY(LPARAM Value) { return static_cast<int16_t>(HIWORD(static_cast<std::uintptr_t>(Value))); }

} // namespace

bool CursorToIdent(int Cursor, AnsiString& Ident)
{
    for (const TCursorName& name : CursorNames) {
        if (name.Cursor == Cursor) {
            Ident = name.Ident;
            return true;
        }
    }
    return false;
}

// Cursor is written only when a name matches; on false the caller's value is unchanged.
bool IdentToCursor(const AnsiString& Ident, int& Cursor)
{
    for (const TCursorName& name : CursorNames) {
        if (SameAscii(Ident, name.Ident)) {
            Cursor = name.Cursor;
            return true;
        }
    }
    return false;
}

TShiftState KeyboardShiftState() { return CurrentShiftState(); }

void SetKeyboardShiftState(TShiftState Shift) { CurrentShiftState() = Shift; }

// Remembers the state it replaces, so nested scopes give back the outer one in turn, also when an
// exception leaves the scope.
TKeyboardShiftScope::TKeyboardShiftScope(TShiftState Shift)
    : FSaved(KeyboardShiftState())
{
    SetKeyboardShiftState(Shift);
}

TKeyboardShiftScope::~TKeyboardShiftScope() { SetKeyboardShiftState(FSaved); }

// --------------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner)
    , FControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks})
{
    // Every change of the font object arrives here, whether it comes from SetFont or from code
    // that edits Font() directly. That is how an own change of the font ends ParentFont.
    FFont = std::make_unique<TFont>();
    FFont->OnChange = [this](TObject* Sender) { FontChangedBySelf(Sender); };
}

// The order matters: csDestroying is set first, so that ViewChanged sends nothing more and
// RemoveControl skips its own teardown. The view goes while the parent is still known, and the
// parent then drops its pointer to this control.
TControl::~TControl()
{
    Destroying();
    if (FHasView) DestroyViewNow();
    if (FParent) FParent->RemoveControl(this);
}

// A null parent takes the control out of the tree. Both checks come before any change, so a
// refused call leaves the old parent in place; the second one prevents a cycle, in which the loops
// that climb through Parent would never end.
void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); AParent && self && self->ContainsControl(AParent))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    // Leaving the old parent destroys the window or view of this control; InsertControl makes a
    // new one when the new parent already has its own.
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }

void TControl::SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }

void TControl::SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }

void TControl::SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes become 0 before the comparison, so setting a width of -5 on a control that is
    // 0 wide counts as no change and triggers nothing.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    SetBoundsQuietly(ALeft, ATop, AWidth, AHeight);
    BoundsChanged();
}

// Stores the bounds without telling the view, the window or the parent; SetBounds adds that step
// through BoundsChanged.
void TControl::SetBoundsQuietly(int ALeft, int ATop, int AWidth, int AHeight)
{
    FLeft = ALeft;
    FTop = ATop;
    FWidth = std::max(AWidth, 0);
    FHeight = std::max(AHeight, 0);
}

void TControl::BoundsChanged()
{
    ViewChanged(vcBounds);
    Invalidate();
    // An aligned control that was moved or resized affects its siblings, so the parent lays them
    // out again. When the parent's own layout made the change, its FAligning counter turns this
    // call into nothing.
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value) return;
    FAlign = Value;
    ViewChanged(vcBounds);
    // Unlike in BoundsChanged, alNone is not excepted: a control that gives up its alignment frees
    // space that its siblings must take.
    if (FParent) FParent->Realign();
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::Show()
{
    SetVisible(true);
    BringToFront();
}

void TControl::Hide() { SetVisible(false); }

// True when this control and all its ancestors are visible. A control with Visible set inside a
// hidden panel is therefore not showing.
bool TControl::Showing() const
{
    for (const TControl* level = this; level; level = level->FParent) {
        if (!level->FVisible) return false;
    }
    return true;
}

void TControl::VisibleChanged()
{
    ViewChanged(vcVisible);
    Invalidate();
    // Hidden controls take no part in the layout, so hiding or showing an aligned one changes the
    // room left for the others.
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    EnabledChanged();
}

void TControl::EnabledChanged()
{
    ViewChanged(vcEnabled);
    Invalidate();
}

void TControl::SetText(const AnsiString& Value)
{
    if (FText == Value) return;
    FText = Value;
    TextChanged();
}

void TControl::TextChanged()
{
    ViewChanged(vcCaption);
    Invalidate();
}

void TControl::SetHint(const AnsiString& Value)
{
    if (FHint == Value) return;
    FHint = Value;
    ViewChanged(vcHint);
}

void TControl::SetShowHint(bool Value)
{
    if (FShowHint == Value) return;
    FShowHint = Value;
    // A value set here ends the tie to the parent. Callers that copy the parent's value must set
    // the flag again afterwards, as SetParentShowHint does.
    FParentShowHint = false;
    ViewChanged(vcHint);
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        TMessage message {CM_PARENTSHOWHINTCHANGED, 0, 0, 0};
        // Children that follow the parent take the new value by calling SetShowHint themselves,
        // which carries the change further down the tree.
        for (int i = 0; i < self->ControlCount(); ++i)
            self->Controls(i)->WndProc(message);
    }
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent) {
        SetShowHint(FParent->ShowHint());
        // SetShowHint clears the flag when the value differs, so it is restored here.
        FParentShowHint = true;
    }
}

// The control keeps its own font object and takes over the contents of Value; the caller keeps
// Value. Null and the control's own font are ignored.
void TControl::SetFont(TFont* Value)
{
    if (Value && Value != FFont.get()) FFont->Assign(Value);
}

void TControl::FontChangedBySelf(TObject* Sender)
{
    // Only a change that did not come from the parent breaks the tie. ParentFontChanged raises
    // FApplyingParentFont while it copies, since the copy fires this same handler.
    if (!FApplyingParentFont) FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    ViewChanged(vcFont);
    Invalidate();
}

// Switching off keeps the present font; switching on takes the parent's at once.
void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value) ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent) return;
    FApplyingParentFont = true;
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        // The flag must fall on failure too. If it stayed up, later changes of the font would
        // wrongly leave FParentFont set.
        FApplyingParentFont = false;
        throw;
    }
    FApplyingParentFont = false;
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    FParentColor = false;
    ColorChanged();
}

void TControl::ColorChanged()
{
    ViewChanged(vcColor);
    Invalidate();
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // Equal colours end the cascade here, so the subtree below is not told again.
    if (!FParentColor || !FParent || FColor == FParent->Color()) return;
    // The field is written directly because SetColor would clear FParentColor and cut the tie that
    // is being followed.
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (FPopupMenu == Value) return;
    // The menu is not owned. The free notification lets Notification clear the pointer when the
    // menu is destroyed first, and the old menu's notification is withdrawn so that it no longer
    // concerns this control.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value) return;
    FCursor = Value;
    ViewChanged(vcCursor);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Without a handler the drop is refused. With one, Accept starts as true and the handler has
    // to clear it to refuse.
    Accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

// Calls WndProc directly, with no window involved, so it also works for controls without a handle.
// The answer is 0 unless something on the way sets another result.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage message {Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

namespace {

TDesignMessageHook DesignMessageHook = nullptr;

bool IsMouseOrKeyMessage(UINT Msg)
{
    // Two runs of consecutive message numbers. WM_CHAR lies inside the second one, between
    // WM_KEYDOWN and WM_SYSKEYUP.
    return (Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONUP) || (Msg >= WM_KEYDOWN && Msg <= WM_SYSKEYUP);
}

} // namespace

void SetDesignMessageHook(TDesignMessageHook Hook) { DesignMessageHook = Hook; }

bool TControl::DesignerTakes(TMessage& Message)
{
    // The hook is asked last, so it sees only mouse and key messages of controls being designed.
    // When it returns true the message goes no further.
    return DesignMessageHook && HasState(csDesigning) && IsMouseOrKeyMessage(Message.Msg)
        && DesignMessageHook(this, Message);
}

// Each stage that returns true ends the path. HandleMouseMessage calls DefaultHandler itself, so
// the default handling does not run twice for a mouse message.
void TControl::WndProc(TMessage& Message)
{
    if (DesignerTakes(Message)) return;
    if (HandleMouseMessage(Message) || HandleControlMessage(Message)) return;
    DefaultHandler(Message);
}

bool TControl::HandleMouseMessage(TMessage& Message)
{
    if (Message.Msg < WM_MOUSEMOVE || Message.Msg > WM_MBUTTONUP) return false;
    // Disabled controls and controls being designed swallow the message: true is returned without
    // an event and without the default handling.
    if (!FEnabled || HasState(csDesigning)) return true;
    TShiftState shift = MouseShiftState(Message.WParam);
    int x = MouseX(Message.LParam);
    int y = MouseY(Message.LParam);
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
        FMouseDown = true;
        MouseDown(mbLeft, shift, x, y);
        break;
    case WM_LBUTTONUP: {
        // A click needs a press that began on this control and a release inside it. At a width of
        // 75, x = 74 still clicks and x = 75 does not. The flag is cleared before the handlers
        // run, and OnMouseUp comes before OnClick.
        bool clicked = FMouseDown && x >= 0 && y >= 0 && x < FWidth && y < FHeight;
        FMouseDown = false;
        MouseUp(mbLeft, shift, x, y);
        if (clicked && FControlStyle.Contains(csClickEvents)) Click();
        break;
    }
    // FMouseDown is not set here, so the release that ends a double click fires OnMouseUp but no
    // second OnClick. The press is reported with ssDouble even when the style has no
    // csDoubleClicks.
    case WM_LBUTTONDBLCLK:
        if (FControlStyle.Contains(csDoubleClicks)) DblClick();
        MouseDown(mbLeft, shift << ssDouble, x, y);
        break;
    case WM_RBUTTONDOWN:
    // A right double click is treated as one more press.
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, shift, x, y);
        break;
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, x, y);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, shift, x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    }
    DefaultHandler(Message);
    return true;
}

bool TControl::HandleControlMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        // A null text counts as empty. DefaultHandler is not called for this message; a windowed
        // control passes the text to its default procedure in TextChanged.
        SetText(text ? text : "");
        Message.Result = TRUE;
        return true;
    }
    case WM_GETTEXT:
        Message.Result = AnswerGetText(GetText(), Message.WParam, Message.LParam);
        return true;
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(GetText().size());
        return true;
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return true;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return true;
    case CM_PARENTSHOWHINTCHANGED:
        if (FParentShowHint && FParent) {
            SetShowHint(FParent->ShowHint());
            // As in SetParentShowHint, following the parent must survive the call to SetShowHint.
            FParentShowHint = true;
        }
        return true;
    }
    return false;
}

void TControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

void TControl::Invalidate() { ViewChanged(vcInvalidate); }

void TControl::Repaint() { ViewChanged(vcRepaint); }

void TControl::Update() { ViewChanged(vcRepaint); }

void TControl::BringToFront()
{
    // The last entry of FControls is the frontmost one. Only this order changes; the tab order is
    // kept in FTabList and stays as it is.
    if (FParent) {
        auto& siblings = FParent->FControls;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        siblings.push_back(this);
        ViewChanged(vcOrder);
    }
    // The window has a stacking order of its own and is moved as well. A control with a parent
    // must not be activated by this, while one without a parent may be.
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->HandleAllocated())
        SetWindowPos(
            self->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (FParent ? SWP_NOACTIVATE : 0));
}

void TControl::SendToBack()
{
    // The counterpart of BringToFront: the first entry is the one furthest back. The window is not
    // activated here in either case.
    if (FParent) {
        auto& siblings = FParent->FControls;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        siblings.insert(siblings.begin(), this);
        ViewChanged(vcOrder);
    }
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->HandleAllocated())
        SetWindowPos(self->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::ViewChanged(TViewChange Change)
{
    // Changes go to the widgetset through this gate only. Without a view, or during destruction,
    // they are dropped, so setters can be called at any stage.
    if (FHasView && !HasState(csDestroying)) Widgetset()->UpdateView(this, Change);
}

void TControl::CreateViewNow()
{
    if (!FHasView) {
        Widgetset()->CreateView(this);
        // Set after CreateView, so that a failure leaves the control without a view and a change
        // made during the creation is not sent to a half-made one.
        FHasView = true;
    }
    // Runs even when the view was already there, which gives views to children that have none yet.
    CreateViews();
}

void TControl::DestroyViewNow()
{
    // The views inside go first. The flag then falls before DestroyView, so that nothing is sent
    // to the view while it is being destroyed.
    DestroyViews();
    if (FHasView) {
        FHasView = false;
        Widgetset()->DestroyView(this);
    }
}

void TControl::CreateViews() { }

void TControl::DestroyViews() { }

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value)
{
    auto* parent = dynamic_cast<TWinControl*>(Value);
    // The loader may place a control only in a windowed control whose style accepts controls. A
    // null Value passes and removes the parent.
    if (Value && (!parent || !parent->ControlStyle().Contains(csAcceptsControls)))
        throw EReadError("Control '" + Name() + "' of class " + ClassName() + " cannot be placed in '"
            + Value->Name() + "' of class " + Value->ClassName());
    SetParent(parent);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Without this the pointer would outlive a menu that is freed before the control.
    if (Operation == opRemove && FPopupMenu && AComponent == static_cast<TComponent*>(FPopupMenu))
        FPopupMenu = nullptr;
}

// Climbs to the topmost control and returns null when that is not a form. For a form without a
// parent the result is the form itself, which is why callers compare it with this before they ask
// the form for something.
TCustomForm* GetParentForm(TControl* Control)
{
    if (!Control) return nullptr;
    TControl* top = Control;
    while (top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(top);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // InsertControl and CreateViews pass over a control that is still loading, so its view is made
    // up for here. Windowed controls do this in their own Loaded, through the handle.
    if (FParent && FParent->HasView() && !FHasView && !dynamic_cast<TWinControl*>(this)) CreateViewNow();
}

// ------------------------------------------------------------------ TWinControl

namespace {

// Marks a change that comes from the window (or goes to it), so that it is not
// mirrored back.
class TWindowSync {
public:
    // The previous value is saved rather than assumed false, so an inner scope that ends does not
    // lift the guard of an outer one.
    explicit TWindowSync(bool& Flag)
        : FFlag(Flag)
        , FSaved(Flag)
    {
        Flag = true;
    }
    ~TWindowSync() { FFlag = FSaved; }
    TWindowSync(const TWindowSync&) = delete;
    TWindowSync& operator=(const TWindowSync&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner)
{
    // This is the window procedure handed to CreateWindowEx. It leads the window's messages to
    // this object and must exist as long as the window does.
    FObjectInstance = MakeObjectInstance([this](TMessage& Message) { MainWndProc(Message); });
    FDefWndProc = MakeWndProc(&DefWindowProc);
}

TWinControl::~TWinControl()
{
    Destroying();
    // The form lets go of the focus first, while the control is still in the tree and its form can
    // be found.
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, true);
    DestroyHandle();
    // Children are detached, not freed; their lifetime is not the parent's business.
    // SetParentQuietly is used because SetParent would call RemoveControl and change FControls
    // during the loop.
    for (TControl* child : FControls) {
        child->DestroyViewNow();
        child->SetParentQuietly(nullptr);
    }
    FControls.clear();
    FTabList.clear();
    // Last, because DestroyHandle still sends messages through it.
    FreeObjectInstance(FObjectInstance);
}

TControl* TWinControl::Controls(int Index) const
{
    if (Index < 0 || Index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FControls[static_cast<size_t>(Index)];
}

// A control contains itself, and null is contained nowhere. SetParent relies on this to find
// cycles.
bool TWinControl::ContainsControl(TControl* Control) const
{
    for (TControl* level = Control; level; level = level->Parent()) {
        if (level == this) return true;
    }
    return false;
}

void TWinControl::InsertControl(TControl* Control)
{
    // The parent is set before the calls below, since each of them reads the font, colour or hint
    // setting through FParent.
    Control->SetParentQuietly(this);
    FControls.push_back(Control);
    if (auto* windowed = dynamic_cast<TWinControl*>(Control)) FTabList.push_back(windowed);
    Control->ParentFontChanged();
    Control->ParentColorChanged();
    TMessage showHint {CM_PARENTSHOWHINTCHANGED, 0, 0, 0};
    Control->WndProc(showHint);
    ViewChanged(vcOrder);
    // Something is created at once only if this parent already has a window. A control still
    // loading is left out, as its properties are not complete; its Loaded catches up.
    if (HandleAllocated() && !Control->HasState(csLoading)) {
        if (auto* windowed = dynamic_cast<TWinControl*>(Control))
            windowed->HandleNeeded();
        else if (HasView())
            Control->CreateViewNow();
    }
    if (Control->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* Control)
{
    auto found = std::find(FControls.begin(), FControls.end(), Control);
    if (found == FControls.end()) return;
    // A control in destruction has removed its window and view itself. Any other one loses the
    // focus first and then its window or view, while it is still in the list.
    if (!Control->HasState(csDestroying)) {
        auto* windowed = dynamic_cast<TWinControl*>(Control);
        if (TCustomForm* form = GetParentForm(this); form && windowed) form->DefocusControl(windowed, true);
        if (windowed)
            windowed->DestroyHandle();
        else
            Control->DestroyViewNow();
    }
    // Searched again because the teardown above can run other code that changes the list and would
    // make the earlier iterator invalid.
    FControls.erase(std::find(FControls.begin(), FControls.end(), Control));
    // Compared by address and not by a cast of Control: when ~TControl calls this, the TWinControl
    // part is already gone and dynamic_cast would give null.
    FTabList.erase(std::remove_if(FTabList.begin(), FTabList.end(),
                       [Control](TWinControl* entry) { return static_cast<TControl*>(entry) == Control; }),
        FTabList.end());
    Control->SetParentQuietly(nullptr);
    ViewChanged(vcOrder);
    if (Control->Align() != alNone) Realign();
}

void TWinControl::Broadcast(TMessage& Message)
{
    // The size is read on each turn because a child may change the list while it handles the
    // message. The first child that answers with a non-zero result ends the round.
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

// The parent comes first because a child window needs the parent's handle. Creating the parent's
// window also creates those of its children, so this control may have a handle once that call
// returns; CreateHandle therefore checks again.
void TWinControl::HandleNeeded()
{
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    if (!FHandle) CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params = TCreateParams();
    Params.Caption = GetText();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (Visible()) Params.Style |= WS_VISIBLE;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    // Handle() creates the parent's window when there is none yet. Without a parent this stays
    // null, and CreateWnd refuses a child window.
    Params.WndParent = Parent() ? Parent()->Handle() : nullptr;
    Params.ID = FCtlID;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    // The window is shown once it is ours, so that showing it is handled in full.
    bool show = params.Style & WS_VISIBLE;
    params.Style &= ~WS_VISIBLE;
    CreateWindowHandle(params);
    if (!FHandle) throw EOutOfResources("Error creating window of '" + Name() + "'");
    ControlsByWindow()[FHandle] = this;
    // Sent straight to the default procedure. Through WndProc it would be taken for a font set
    // from outside and assigned back to Font.
    CallWindowProc(FDefWndProc, FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    // The own view comes first, then the child windows, and showing the window is the last step.
    // FHandle is tested again there because creating the children runs code that can destroy this
    // window.
    CreateViewNow();
    CreateChildHandles();
    if (show && FHandle) ShowWindow(FHandle, SW_SHOWNA);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    FHandle = CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style, Params.X,
        Params.Y, Params.Width, Params.Height, Params.WndParent, Params.ID, FObjectInstance, Params.Param);
}

void TWinControl::CreateChildHandles()
{
    for (size_t i = 0; i < FControls.size() && FHandle; ++i) {
        auto* windowed = dynamic_cast<TWinControl*>(FControls[i]);
        if (windowed && !windowed->HasState(csLoading)) windowed->HandleNeeded();
    }
}

void TWinControl::CreateViews()
{
    // Only children without a window get their views here. A windowed child makes its own in
    // CreateWnd, after its window exists.
    for (TControl* child : FControls) {
        if (!dynamic_cast<TWinControl*>(child) && !child->HasState(csLoading)) child->CreateViewNow();
    }
}

void TWinControl::DestroyViews()
{
    for (TControl* child : FControls) {
        if (!dynamic_cast<TWinControl*>(child)) child->DestroyViewNow();
    }
}

void TWinControl::DestroyHandle()
{
    if (FHandle) DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    DestroyWindow(FHandle);
    // WM_NCDESTROY normally clears the handle during DestroyWindow; this covers the case in which
    // that message did not reach WndProc.
    if (FHandle) ForgetHandle();
}

void TWinControl::ForgetHandle()
{
    // The view goes while FHandle is still valid, and the map entry is found by the handle, so the
    // field is cleared last.
    DestroyViewNow();
    ControlsByWindow().erase(FHandle);
    FHandle = nullptr;
}

void TWinControl::RecreateWnd()
{
    if (!FHandle) return;
    // Must be read before the window goes, since the focus is lost with it. It is given back only
    // if the control can still take it.
    bool focused = Focused();
    DestroyHandle();
    HandleNeeded();
    if (focused && CanFocus()) ::SetFocus(FHandle);
}

void TWinControl::SetCtlID(int Value)
{
    if (FCtlID == Value) return;
    FCtlID = Value;
    if (FHandle) SetWindowLong(FHandle, GWL_ID, Value);
}

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value) return;
    FTabStop = Value;
    if (FHandle) {
        LONG_PTR style = GetWindowLong(FHandle, GWL_STYLE);
        SetWindowLong(FHandle, GWL_STYLE, Value ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
    }
    ViewChanged(vcOrder);
}

int TWinControl::TabOrder() const
{
    // A value read while loading has priority until the parent's FixupTabList puts it into effect.
    // Without a pending value and a parent the answer is -1.
    if (FPendingTabOrder >= 0) return FPendingTabOrder;
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    // While loading, later siblings may be missing and a position would not mean much yet, so the
    // number is only noted.
    if (HasState(csLoading)) {
        FPendingTabOrder = Value;
        return;
    }
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    int current = TabOrder();
    int target = std::clamp(Value, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == target) return;
    // The target counts in the final list. Moving A to 2 in A, B, C first leaves B, C, and
    // inserting at 2 then gives B, C, A.
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, this);
    ViewChanged(vcOrder);
}

void TWinControl::FixupTabList()
{
    // A child read without a TabOrder keeps its place.
    std::vector<std::pair<int, TWinControl*>> keyed;
    for (size_t i = 0; i < FTabList.size(); ++i) {
        TWinControl* child = FTabList[i];
        keyed.emplace_back(
            child->FPendingTabOrder >= 0 ? child->FPendingTabOrder : static_cast<int>(i), child);
    }
    // With A asking for 2, B for nothing at index 1 and C for 0, the keys are 2, 1, 0 and the
    // result is C, B, A. The stable sort keeps the list order where two children ask for the same
    // number.
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) {
        FTabList[i] = keyed[i].second;
        // From now on TabOrder answers from the list again.
        FTabList[i]->FPendingTabOrder = -1;
    }
}

// Each control comes directly before the controls inside it, so the list follows the nesting,
// level within level.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* child : FTabList) {
        List.push_back(child);
        child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(
    TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), CurControl);
    // When CurControl is not in the list, the start is chosen so that the first step wraps to the
    // proper end: forwards from the last entry to index 0, backwards from 0 to the last entry.
    int start = found != list.end() ? static_cast<int>(found - list.begin()) : (GoForward ? count - 1 : 0);
    int index = start;
    do {
        // Adding count keeps the backward step from going negative: with three entries, going back
        // from 0 gives (0 + 3 - 1) % 3 = 2. The circle ends at the start, so the starting entry is
        // tried last.
        index = GoForward ? (index + 1) % count : (index + count - 1) % count;
        TWinControl* candidate = list[static_cast<size_t>(index)];
        if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop())
            && (!CheckParent || candidate->Parent() == this))
            return candidate;
    } while (index != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // With CheckTabStop the search covers nested controls too; without it only direct children of
    // this control qualify.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        next->SetFocus();
}

void TWinControl::SetFocus()
{
    // The form is asked to move the focus. Only the form itself, or a control without a form, sets
    // the focus on its own window.
    TCustomForm* form = GetParentForm(this);
    if (form && form != this) {
        form->FocusControl(this);
        return;
    }
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

// Every level from this control up to the form must be visible and enabled; the state of the form
// itself is not looked at. A control without a form cannot take the focus.
bool TWinControl::CanFocus() const
{
    TCustomForm* form = GetParentForm(const_cast<TWinControl*>(this));
    if (!form) return false;
    for (const TControl* level = this; level && level != form; level = level->Parent()) {
        if (!level->Visible() || !level->Enabled()) return false;
    }
    return true;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

bool TWinControl::DoKeyDown(WORD& Key, TShiftState Shift)
{
    TCustomForm* form = GetParentForm(this);
    // A form with KeyPreview gets the key first. A handler uses a key up by setting it to 0, and
    // then the control's own handler does not see it. The key is passed by reference, so a changed
    // key continues in its new form.
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(Key, Shift))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) KeyDown(Key, Shift);
    return Key == 0;
}

bool TWinControl::DoKeyPress(char& Key)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(Key))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) KeyPress(Key);
    return Key == 0;
}

bool TWinControl::DoKeyUp(WORD& Key, TShiftState Shift)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyUp(Key, Shift))
        return true;
    if (!ControlStyle().Contains(csNoStdEvents)) KeyUp(Key, Shift);
    return Key == 0;
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::MainWndProc(TMessage& Message) { WndProc(Message); }

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Keys do not reach TControl::WndProc, so the designer is asked here.
        if (DesignerTakes(Message)) return;
        HandleKeyMessage(Message);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        HandleFocusMessage(Message);
        return;
    case WM_ENABLE:
        // The window was enabled or disabled from outside. The guard lets SetEnabled update the
        // field and the view without EnabledChanged calling EnableWindow again; the message still
        // goes on to the default handling.
        if (!FSyncingWindow) {
            TWindowSync sync(FSyncingWindow);
            SetEnabled(Message.WParam != 0);
        }
        break;
    case WM_SETFONT:
        if (!FSyncingWindow) {
            TWindowSync sync(FSyncingWindow);
            if (const TFont* font = TFont::FromHandle(reinterpret_cast<HFONT>(Message.WParam)))
                Font()->Assign(const_cast<TFont*>(font));
        }
        break;
    case WM_WINDOWPOSCHANGED:
        // The message also follows the control's own ApplyWindowPosition, which holds the guard,
        // so only moves made from elsewhere are taken over into the bounds.
        if (const auto* position = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
            position && !FSyncingWindow) {
            TWindowSync sync(FSyncingWindow);
            SetBounds(position->x, position->y, position->cx, position->cy);
        }
        break;
    case WM_NCDESTROY:
        // The default handling needs the handle, so it is forgotten only afterwards. The message
        // ends here because there is no window left to pass it to.
        DefaultHandler(Message);
        ForgetHandle();
        return;
    case CM_DIALOGKEY:
        Broadcast(Message);
        return;
    }
    TControl::WndProc(Message);
}

void TWinControl::HandleKeyMessage(TMessage& Message)
{
    TShiftState shift = KeyboardShiftState();
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(Message.WParam);
        // NOTE: a dialog key may close or free the form; nothing of this control is
        // touched once it was taken.
        if (OfferDialogKey(key)) {
            Message.Result = 1;
            return;
        }
        if (DoKeyDown(key, shift)) return;
        // A handler may have replaced the key, so the new value is what the default procedure
        // gets.
        Message.WParam = key;
        break;
    }
    case WM_CHAR: {
        char ch = static_cast<char>(Message.WParam);
        if (DoKeyPress(ch)) return;
        // Going through unsigned char avoids sign extension where char is signed: 0xE4 becomes 228
        // and not a huge number.
        Message.WParam = static_cast<unsigned char>(ch);
        break;
    }
    default: {
        WORD key = static_cast<WORD>(Message.WParam);
        if (DoKeyUp(key, shift)) return;
        Message.WParam = key;
        break;
    }
    }
    DefaultHandler(Message);
}

bool TWinControl::OfferDialogKey(WORD Key)
{
    // While designing, no key serves the dialog.
    if (HasState(csDesigning)) return false;
    LRESULT mask = 0;
    switch (Key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        return false;
    }
    // The control may keep the key for itself, either by answering CM_WANTSPECIALKEY or through
    // its dialog code. If it reports DLGC_WANTTAB, for example, Tab is not offered to the form and
    // arrives in OnKeyDown.
    if (Perform(CM_WANTSPECIALKEY, Key, 0) != 0 || (Perform(WM_GETDLGCODE, 0, 0) & mask) != 0) return false;
    TCustomForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGKEY, Key, 0) != 0;
}

void TWinControl::HandleFocusMessage(TMessage& Message)
{
    DefaultHandler(Message);
    // Only gaining the focus is reported to the form; for a loss the default handling is all that
    // happens here.
    if (Message.Msg != WM_SETFOCUS || HasState(csDestroying)) return;
    if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    if (FHandle)
        Message.Result = CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
    else
        TControl::DefaultHandler(Message);
}

void TWinControl::VisibleChanged()
{
    TControl::VisibleChanged();
    // The form moves the focus away before the window is hidden.
    if (!Visible())
        if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
    if (FHandle && !FSyncingWindow) {
        // The guard marks the change as our own, so messages that the call causes are not taken
        // back into the fields.
        TWindowSync sync(FSyncingWindow);
        ShowWindow(FHandle, Visible() ? SW_SHOWNA : SW_HIDE);
    }
}

void TWinControl::EnabledChanged()
{
    TControl::EnabledChanged();
    if (!Enabled())
        if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, false);
    if (FHandle && !FSyncingWindow) {
        TWindowSync sync(FSyncingWindow);
        EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
    }
}

void TWinControl::TextChanged()
{
    TControl::TextChanged();
    if (FHandle) {
        // Kept in a local so that the characters stay valid during the call. No guard is needed,
        // as the text goes to the default procedure and not back through WndProc to SetText.
        AnsiString text = GetText();
        CallWindowProc(FDefWndProc, FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void TWinControl::BoundsChanged()
{
    TControl::BoundsChanged();
    // Skipped when the new bounds came from the window, which already has them. The children are
    // aligned in either case because the room for them may have changed.
    if (FHandle && !FSyncingWindow) ApplyWindowPosition();
    Realign();
}

void TWinControl::ApplyWindowPosition()
{
    TWindowSync sync(FSyncingWindow);
    SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    if (FHandle && !FSyncingWindow)
        CallWindowProc(FDefWndProc, FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    // Each child with ParentFont copies the font, and its own FontChanged takes the change one
    // level further. Children with a font of their own stay as they are.
    for (size_t i = 0; i < FControls.size(); ++i)
        FControls[i]->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (size_t i = 0; i < FControls.size(); ++i)
        FControls[i]->ParentColorChanged();
}

void TWinControl::Update() { ViewChanged(vcRepaint); }

void TWinControl::Loaded()
{
    TControl::Loaded();
    // By now the children have been read and their noted tab positions can be put in order.
    FixupTabList();
    // The parent left this control out when it created its child windows, because it was still
    // loading.
    if (!FHandle && Parent() && Parent()->HandleAllocated()) HandleNeeded();
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    for (TControl* child : FControls) {
        // Only children owned by Root are reported; a child with another owner is passed over.
        if (child->Owner() == Root) Proc(child);
    }
}

void TWinControl::Realign()
{
    // SetBounds on a child calls back into Realign through BoundsChanged. The counter turns those
    // calls away, which would otherwise recurse within one layout.
    if (FAligning > 0 || HasState(csDestroying)) return;
    ++FAligning;
    try {
        AlignControls(nullptr);
    } catch (...) {
        --FAligning;
        throw;
    }
    --FAligning;
}

void TWinControl::AlignControls(TControl* AControl)
{
    // These four edges enclose the space that is still free, and each placed child cuts its part
    // off. In a client area of 300 x 200, a top child 30 high and a bottom one 20 high leave y
    // from 30 to 180; a left child 50 wide is then 150 high, and alClient gets 250 x 150 at (50,
    // 30).
    int left = 0;
    int top = 0;
    int right = ClientWidth();
    int bottom = ClientHeight();
    auto place = [&](TAlign align) {
        // A separate list, so that the order of FControls, which is also the stacking order, is
        // not disturbed by the sort.
        std::vector<TControl*> group;
        for (TControl* child : FControls) {
            if (child->Align() == align && child->Visible()) group.push_back(child);
        }
        // The child nearest to its edge is placed first; alBottom and alRight therefore compare
        // the far edges. Equal positions keep the order of FControls.
        std::stable_sort(group.begin(), group.end(), [align](const TControl* a, const TControl* b) {
            switch (align) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->Left() + a->Width() > b->Left() + b->Width();
            default:
                return false;
            }
        });
        for (TControl* child : group) {
            switch (align) {
            case alTop:
                child->SetBounds(left, top, right - left, child->Height());
                // The height is read back after SetBounds, so the next child starts where this one
                // really ends.
                top += child->Height();
                break;
            case alBottom:
                child->SetBounds(left, bottom - child->Height(), right - left, child->Height());
                bottom -= child->Height();
                break;
            case alLeft:
                child->SetBounds(left, top, child->Width(), bottom - top);
                left += child->Width();
                break;
            case alRight:
                child->SetBounds(right - child->Width(), top, child->Width(), bottom - top);
                right -= child->Width();
                break;
            default:
                child->SetBounds(left, top, right - left, bottom - top);
                break;
            }
        }
    };
    // The order decides who gets the corners: top and bottom span the full width, left and right
    // fit between them, and alClient takes the rest.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
        place(align);
}

TWinControl* FindControl(HWND Wnd)
{
    auto found = ControlsByWindow().find(Wnd);
    return found == ControlsByWindow().end() ? nullptr : found->second;
}

// --------------------------------------------------------------- TControlCanvas

TControlCanvas::TControlCanvas(TControl* AControl)
    : FControl(AControl)
{
}

TControlCanvas::~TControlCanvas() = default;

// Null ends the loan. The canvas then has no painter until Prepare attaches the surface again.
void TControlCanvas::LendPainter(TPainter* Painter)
{
    FLent = Painter;
    SetPainter(Painter);
}

void TControlCanvas::Prepare()
{
    if (FLent) {
        SetPainter(FLent);
        return;
    }
    // A painter that someone set directly stays until it is taken away again.
    if (Painter() && !(FSurface && Painter() == FSurface->Canvas()->Painter())) return;
    // Outside a loan the canvas draws on a bitmap as large as the control, limited to
    // TBitmap::MaxSide. It is resized only when the size differs, and its painter is fetched after
    // that.
    int width = FControl ? std::min(FControl->Width(), TBitmap::MaxSide) : 0;
    int height = FControl ? std::min(FControl->Height(), TBitmap::MaxSide) : 0;
    if (!FSurface) FSurface = std::make_unique<TBitmap>();
    if (FSurface->Width() != width || FSurface->Height() != height) FSurface->SetSize(width, height);
    SetPainter(FSurface->Canvas()->Painter());
}

namespace {

// Paints with the lent painter and gives the canvas back to its surface, also when
// painting fails.
template<class Control> void PaintControlWith(Control& control, TControlCanvas& canvas, TPainter* Painter)
{
    canvas.LendPainter(Painter);
    try {
        // Called for its side effect: Prepare attaches the lent painter before Paint draws.
        control.Canvas();
        control.Paint();
    } catch (...) {
        canvas.LendPainter(nullptr);
        throw;
    }
    canvas.LendPainter(nullptr);
}

} // namespace

// -------------------------------------------------------------- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner)
    , FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const
{
    // Prepared on each access, so the surface follows the present size of the control and drawing
    // works outside Paint too.
    FCanvas->Prepare();
    return FCanvas.get();
}

void TGraphicControl::PaintTo(TPainter* Painter)
{
    // Set before each painting, so a font that an earlier Paint left on the canvas does not carry
    // over.
    FCanvas->SetFont(Font());
    PaintControlWith(*this, *FCanvas, Painter);
}

// --------------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner)
    , FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const
{
    FCanvas->Prepare();
    return FCanvas.get();
}

void TCustomControl::PaintTo(TPainter* Painter)
{
    // As in TGraphicControl, painting starts with the control's own font.
    FCanvas->SetFont(Font());
    PaintControlWith(*this, *FCanvas, Painter);
}
