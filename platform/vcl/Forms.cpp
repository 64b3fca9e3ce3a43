/*
 * Runs the life of a form: creation from form text or a resource, showing, focus, modal running,
 * closing and destruction. Changes of visibility go through VisibleChanged, which waits while the
 * form is loading; Loaded then shows the form. Window messages enter at WndProc, which sends
 * activation, focus, closing and dialog keys to their handlers and then passes the message to the
 * observers. Event handlers may free the form at several points, so code that continues after them
 * holds a copy of the shared FAlive flag and tests it before it touches a member. FActiveControl
 * is the control that should have the focus when the form is active, FFocusedControl the one whose
 * enter events have run.
 */
#include "platform/vcl/Forms.h"

#include <algorithm>

#include "platform/classes/FormLoader.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

GLOTTER_REGISTER_CLASS(TScrollingWinControl) { }

GLOTTER_REGISTER_CLASS(TCustomForm) { }

GLOTTER_REGISTER_CLASS(TForm)
{
    c.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
    c.Property("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).Default(true);
    c.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
        .Default(TBorderIcons {biSystemMenu, biMinimize, biMaximize});
    c.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
    PublishCaption(c);
    c.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
    c.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
    PublishColorProperties(c, clBtnFace, false);
    c.Property("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D).Default(true);
    PublishFontProperties(c);
    c.Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal);
    c.Property("HelpFile", &TForm::HelpFile, &TForm::SetHelpFile);
    c.Property("Icon", &TForm::Icon, &TForm::SetIcon);
    c.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
    c.Property("Menu", &TForm::Menu, &TForm::SetMenu);
    c.Property("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder).Default(false);
    c.Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
    c.Property("PopupMenu", &TForm::PopupMenu, &TForm::SetPopupMenu);
    c.Property("Position", &TForm::Position, &TForm::SetPosition).Default(poDesigned);
    c.Property("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true);
    PublishStateProperties(c);
    c.Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
    c.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
    c.Property("OnActivate", &TForm::OnActivate, &TForm::OnActivate);
    c.Property("OnClick", &TForm::OnClick, &TForm::OnClick);
    c.Property("OnClose", &TForm::OnClose, &TForm::OnClose);
    c.Property("OnCloseQuery", &TForm::OnCloseQuery, &TForm::OnCloseQuery);
    c.Property("OnCreate", &TForm::OnCreate, &TForm::OnCreate);
    c.Property("OnDblClick", &TForm::OnDblClick, &TForm::OnDblClick);
    c.Property("OnDeactivate", &TForm::OnDeactivate, &TForm::OnDeactivate);
    c.Property("OnDestroy", &TForm::OnDestroy, &TForm::OnDestroy);
    PublishDragEvents(c);
    c.Property("OnHide", &TForm::OnHide, &TForm::OnHide);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
    c.Property("OnPaint", &TForm::OnPaint, &TForm::OnPaint);
    c.Property("OnResize", &TForm::OnResize, &TForm::OnResize);
    c.Property("OnShow", &TForm::OnShow, &TForm::OnShow);
}

namespace {

// A form read from a file whose root class is not registered: a TForm that
// answers the class made for the file's class name.
class TDynamicForm : public TForm {
public:
    TDynamicForm(TComponent* AOwner, TClass DynamicClass)
        : TForm(AOwner)
        , FDynamicClass(DynamicClass)
    {
    }
    TClass ClassType() const override { return FDynamicClass; }

private:
    TClass FDynamicClass;
};

// The initializer of this constant runs during static initialization, which registers the factory
// without a call from elsewhere. Nothing reads the value itself.
[[maybe_unused]] const bool DynamicFormsRegistered = [] {
    RegisterDynamicRootClass(TForm::StaticClass(), [](TClass DynamicClass, TComponent* Owner) -> TComponent* {
        return new TDynamicForm(Owner, DynamicClass);
    });
    return true;
}();

const char* const CannotFocus = "Cannot focus a disabled or invisible window";

} // namespace

// -------------------------------------------------------- TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner)
{
}

// ------------------------------------------------------------------ TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner)
    : TScrollingWinControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle {csAcceptsControls});
    SetVisibleQuietly(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBoundsQuietly(0, 0, 320, 240);
    FIcon = std::make_unique<TIcon>();
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    // The order matters: OnDestroy runs while the owned components still exist, and the control
    // pointers are cleared once those components are gone. FAlive turns false last, which tells a
    // ShowModal, WndProc or NotifyObservers still on the stack that the form is gone.
    Destroying();
    DoDestroy();
    DestroyComponents();
    FActiveControl = nullptr;
    FFocusedControl = nullptr;
    Screen->RemoveForm(this);
    DestroyHandle();
    *FAlive = false;
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    RecreateFormWindow();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateFormWindow();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    RecreateFormWindow();
}

void TCustomForm::RecreateFormWindow()
{
    ViewChanged(vcStyle);
    // With no window yet there is nothing to rebuild, since CreateParams reads the new settings
    // when the window is made. During loading the rebuild is skipped, so a run of properties does
    // not cause one each.
    if (!HandleAllocated() || HasState(csLoading)) return;
    RecreateWnd();
    // SW_SHOWNA shows the new window without activating it, so a style change does not take the
    // activation from another window.
    if (Visible()) ShowWindow(Handle(), SW_SHOWNA);
}

void TCustomForm::SetPosition(TPosition Value)
{
    if (FPosition == Value) return;
    FPosition = Value;
    // A hidden form is not moved here; ShowWindowNow places it when it is shown.
    if (Visible() && !HasState(csLoading)) PlaceOnScreen();
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value) return;
    FWindowState = Value;
    ViewChanged(vcState);
    // For a hidden form the state is just stored, and ShowWindowNow turns it into the matching
    // show command later.
    if (HandleAllocated() && Visible()) {
        int command = Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE;
        ShowWindow(Handle(), command);
    }
}

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control) return;
    // Null clears the active control. Any other must lie on this form and not be the form itself.
    // Whether it can take the focus is not tested while loading, when the form is not yet shown.
    if (Control
        && (Control == this || GetParentForm(Control) != this
            || (!HasState(csLoading) && !Control->CanFocus())))
        throw EInvalidOperation(CannotFocus);
    FActiveControl = Control;
    if (HasState(csLoading)) return;
    // In an inactive form the control is just remembered, and HandleSetFocus passes the focus on
    // when the form's window receives it.
    if (Control && Active()) ::SetFocus(Control->Handle());
    if (Screen->ActiveForm() == this && Screen->OnActiveControlChange) Screen->OnActiveControlChange(Screen);
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    if (!Control->CanFocus()) throw EInvalidOperation(CannotFocus);
    SetActiveControl(Control);
    // SetActiveControl returns early when Control is already the active one, even if the focus is
    // elsewhere, so the focus is set here in that case.
    if (Active() && !Control->Focused()) ::SetFocus(Control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* Control)
{
    if (HasState(csDestroying)) return;
    // When the form itself takes the focus, FActiveControl keeps its value, so the control can get
    // the focus back later.
    if (Control != this && FActiveControl != Control) {
        FActiveControl = Control;
        if (Screen->ActiveForm() == this && Screen->OnActiveControlChange)
            Screen->OnActiveControlChange(Screen);
    }
    if (FFocusedControl == Control) return;
    TWinControl* previous = FFocusedControl;
    FFocusedControl = Control;
    // Exits from the control that had the focus up to the first parent holding the
    // new one, then enters from there down to the new one.
    for (TWinControl* level = previous; level && level != this && !level->ContainsControl(Control);
         level = level->Parent())
        level->DoExit();
    std::vector<TWinControl*> entering;
    for (TWinControl* level = Control;
         level && level != this && !(previous && level->ContainsControl(previous)); level = level->Parent())
        entering.push_back(level);
    // The list was gathered from the inside out, so it is walked backwards to enter the outer
    // parents first.
    for (auto level = entering.rbegin(); level != entering.rend(); ++level)
        (*level)->DoEnter();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing)
{
    bool hadFocus = FFocusedControl && Control->ContainsControl(FFocusedControl);
    // A control being removed hands its place to its parent without exit events.
    if (Removing && hadFocus) FFocusedControl = Control->Parent();
    if (FActiveControl && Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    // FActiveControl must be cleared before this. HandleSetFocus then finds no active control and
    // calls SetFocusedControl with the form, which runs the exit events.
    if (!Removing && hadFocus && Active() && !HasState(csDestroying)) ::SetFocus(Handle());
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value) return;
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    // The free notification makes the menu report its destruction, on which Notification clears
    // FMenu.
    if (Value) Value->FreeNotification(this);
    ViewChanged(vcAll);
}

void TCustomForm::SetIcon(TIcon* Value)
{
    if (Value != FIcon.get()) FIcon->Assign(Value);
}

bool TCustomForm::Active() const
{
    // HandleAllocated comes first so that merely asking does not create a window.
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

int TCustomForm::ShowModal()
{
    // The form must be hidden at the start because SetVisible below is what shows it and runs
    // OnShow.
    if (Visible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    HWND previous = GetActiveWindow();
    FModal = true;
    FModalResult = mrNone;
    // This copy outlives the form, so the flag can still be read after a handler has freed it.
    std::shared_ptr<bool> alive = FAlive;
    try {
        SetVisible(true);
        Widgetset()->RunModal(this);
    } catch (...) {
        if (*alive) {
            FModal = false;
            SetVisible(false);
        }
        throw;
    }
    // NOTE: a form freed while it was modal cannot answer; it counts as cancelled.
    if (!*alive) return mrCancel;
    FModal = false;
    TModalResult result = FModalResult;
    SetVisible(false);
    // The window that was active before may have been closed or hidden meanwhile, so it is
    // reactivated only if it still exists, is visible and is not active already.
    if (previous && IsWindow(previous) && IsWindowVisible(previous) && GetActiveWindow() != previous)
        SetActiveWindow(previous);
    return result;
}

void TCustomForm::Close()
{
    // A modal form just gets a result here. ModalLoopDone then asks CloseQuery and runs OnClose,
    // so they are not run twice for one close.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    // An MDI child is minimized rather than hidden, or stays as it is without a minimize icon.
    // OnClose receives this action and may change it.
    if (FFormStyle == fsMDIChild) action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application, whichever action other than caNone was chosen.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    default:
        break;
    }
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Release()
{
    // Deletion is posted as CM_RELEASE, so an event handler of this form can call Release and
    // still return into a living object. The flag keeps a second call from posting a second
    // deletion.
    if (FReleasing) return;
    FReleasing = true;
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

// True when the form has a result and neither CloseQuery nor OnClose refuses it. If mrOk is set
// but OnCloseQuery clears canClose, the result returns to mrNone and the form stays open.
bool TCustomForm::ModalLoopDone()
{
    if (FModalResult == mrNone) return false;
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    if (action == caFree) Release();
    return true;
}

void TCustomForm::DoCreate()
{
    // The flag is set before the handler runs, so OnCreate fires once even if loading is asked for
    // again from inside it.
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy()
{
    if (FDestroyed) return;
    FDestroyed = true;
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

int TCustomForm::AddMessageObserver(TMessageObserver Observer)
{
    int id = FNextObserverId++;
    FObservers.push_back({id, std::move(Observer)});
    return id;
}

void TCustomForm::RemoveMessageObserver(int Id)
{
    std::erase_if(FObservers, [Id](const TObserverEntry& entry) { return entry.Id == Id; });
}

void TCustomForm::NotifyObservers(TMessage& Message)
{
    if (FObservers.empty()) return;
    std::shared_ptr<bool> alive = FAlive;
    // Walks a copy, since an observer may add or remove entries. One removed meanwhile is skipped,
    // one added waits for the next message, and the loop stops if the form was freed.
    for (const TObserverEntry& entry : std::vector<TObserverEntry>(FObservers)) {
        if (!*alive) return;
        bool stillObserving = std::any_of(FObservers.begin(), FObservers.end(),
            [&entry](const TObserverEntry& current) { return current.Id == entry.Id; });
        if (stillObserving) entry.Observer(this, Message);
    }
}

void TCustomForm::WndProc(TMessage& Message)
{
    std::shared_ptr<bool> alive = FAlive;
    switch (Message.Msg) {
    case WM_ACTIVATE:
        HandleActivate(Message);
        break;
    case WM_SETFOCUS:
        HandleSetFocus(Message);
        break;
    case WM_CLOSE:
        // The platform's Close decides; the window is not simply destroyed.
        Close();
        Message.Result = 0;
        break;
    case CM_DIALOGKEY:
        HandleDialogKey(Message);
        break;
    case CM_RELEASE:
        delete this;
        // Returns at once, because after the deletion no member may be touched, not even to notify
        // the observers.
        return;
    case WM_SIZE:
        TScrollingWinControl::WndProc(Message);
        if (*alive && OnResize && !HasState(csDestroying)) OnResize(this);
        break;
    default:
        TScrollingWinControl::WndProc(Message);
        break;
    }
    if (*alive) NotifyObservers(Message);
}

void TCustomForm::HandleActivate(TMessage& Message)
{
    // The low word holds the activation state; the high word tells whether the window is minimized
    // and must not count here.
    bool activating = LOWORD(Message.WParam) != WA_INACTIVE;
    if (!HasState(csDestroying)) {
        if (activating) {
            // Set before Activate, so an OnActivate handler already finds this form as the active
            // one.
            Screen->SetActiveForm(this);
            Activate();
        } else {
            Deactivate();
        }
    }
    DefaultHandler(Message);
}

void TCustomForm::HandleSetFocus(TMessage& Message)
{
    DefaultHandler(Message);
    if (HasState(csDestroying)) return;
    // The focus goes on to the active control. If there is none, or it cannot take the focus, the
    // form itself counts as focused.
    if (FActiveControl && FActiveControl->CanFocus())
        ::SetFocus(FActiveControl->Handle());
    else
        SetFocusedControl(this);
}

void TCustomForm::HandleDialogKey(TMessage& Message)
{
    WORD key = static_cast<WORD>(Message.WParam);
    TShiftState shift = KeyboardShiftState();
    if (shift.Contains(ssAlt) || shift.Contains(ssCtrl)) {
        Broadcast(Message);
        return;
    }
    switch (key) {
    case VK_TAB:
        // Tab moves forward and Shift+Tab back, visiting controls that are tab stops.
        SelectNext(FActiveControl, !shift.Contains(ssShift), true);
        Message.Result = 1;
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (FActiveControl && FActiveControl->Parent()) {
            // Arrow keys stay among the siblings in the active control's parent and ignore tab
            // stops, which suits a group of radio buttons. With no active control the key is
            // broadcast like the others.
            FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
            Message.Result = 1;
            return;
        }
        break;
    }
    Broadcast(Message);
}

void TCustomForm::VisibleChanged()
{
    ViewChanged(vcVisible);
    // A form read as visible is not shown half loaded; Loaded shows it when reading is done.
    if (HasState(csDestroying) || HasState(csLoading)) return;
    if (Visible())
        ShowWindowNow();
    else
        HideWindowNow();
}

void TCustomForm::ShowWindowNow()
{
    ChooseFirstActiveControl();
    PlaceOnScreen();
    // OnShow runs before the window appears, so a handler can still prepare the contents. The
    // window state is read afterwards, so a change made there counts.
    DoShow();
    int command = FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
        : FWindowState == wsMinimized         ? SW_SHOWMINIMIZED
                                              : SW_SHOW;
    ShowWindow(Handle(), command);
}

void TCustomForm::HideWindowNow()
{
    DoHide();
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

void TCustomForm::PlaceOnScreen()
{
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter) return;
    // Other positions keep the stored bounds. On a 1024 by 768 screen a 320 by 240 form goes to
    // left 352, top 264.
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::ChooseFirstActiveControl()
{
    // Sets the field directly, so no focus moves and no event fires before the window is shown. It
    // stays null if no control qualifies.
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TScrollingWinControl::CreateParams(Params);
    // The inherited parameters describe a child control, while a form is a top-level window
    // without a parent. For such a window Win32 takes the control ID argument as a menu handle,
    // hence the 0.
    Params.Style &= ~(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS);
    Params.WndParent = nullptr;
    Params.ID = 0;
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        Params.Style |= WS_SYSMENU;
        // The boxes need the system menu, so they are set inside this branch. A bsSizeable form
        // with all three icons gets both, a bsDialog form just the system menu.
        bool boxes
            = FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin;
        if (boxes && FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
        if (boxes && FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (FFormStyle == fsMDIChild) Params.ExStyle |= WS_EX_MDICHILD;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TScrollingWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Drops pointers to a component that is being destroyed, so that later focus or menu code does
    // not follow them.
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
    if (FMenu && AComponent == static_cast<TComponent*>(FMenu)) FMenu = nullptr;
}

void TCustomForm::Loaded()
{
    TScrollingWinControl::Loaded();
    if (Visible()) ShowWindowNow();
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    if (Root == this) {
        // Owned components without a parent, such as menus, are reported here by the root form;
        // the inherited method reports the child controls.
        for (int i = 0; i < ComponentCount(); ++i) {
            if (!Components(i)->HasParent()) Proc(Components(i));
        }
    }
    TScrollingWinControl::GetChildren(Proc, Root);
}

// ------------------------------------------------------------------------ TForm

TForm::TForm(TComponent* AOwner)
    : TCustomForm(AOwner)
{
}

// -------------------------------------------------------------------- form files

void LoadFormText(TCustomForm* Form, const AnsiString& Text, bool Ancestor)
{
    ReadRootInto(Form, Text);
    // With Ancestor true a descendant's text is still to come, so OnCreate waits for the last
    // load, when the whole form is there.
    if (!Ancestor) Form->DoCreate();
}

namespace {

TFormTextOverride* FormTextOverride = nullptr;

} // namespace

TFormTextOverride::TFormTextOverride(const AnsiString& ClassName, const AnsiString& Text)
    : FClassName(ClassName)
    , FText(Text)
    , FPrevious(FormTextOverride)
{
    // Overrides form a chain: the newest is in force, and its destructor brings back the one
    // before. They must therefore be destroyed in reverse order of creation.
    FormTextOverride = this;
}

TFormTextOverride::~TFormTextOverride() { FormTextOverride = FPrevious; }

void LoadFormResource(TCustomForm* Form, const AnsiString& ResourceName, bool Ancestor)
{
    TFormTextOverride* override = FormTextOverride;
    // Just the newest override is looked at, and it serves one form whose class name matches
    // regardless of case. It is marked used before loading, so a second form of that class created
    // during the load reads its own resource.
    if (!Ancestor && override && !override->FUsed && SameText(Form->ClassName(), override->FClassName)) {
        override->FUsed = true;
        LoadFormText(Form, override->FText);
        return;
    }
    ReadRootFromResource(Form, ResourceName);
    if (!Ancestor) Form->DoCreate();
}

TCustomForm* CreateFormFromText(const AnsiString& Text, TComponent* Owner)
{
    TComponent* root = ReadForm(Text, Owner);
    auto* form = dynamic_cast<TCustomForm*>(root);
    if (!form) {
        // The class name is copied first, because the message needs it after root is deleted.
        AnsiString className = root->ClassName();
        delete root;
        throw EReadError("Class " + className + " of the form file is not a form");
    }
    form->DoCreate();
    return form;
}
