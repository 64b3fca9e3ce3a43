/*
 * Turns the mouse and key messages of a form in design mode into selecting, moving, resizing,
 * adding and deleting its components. Messages for the form's controls enter through IsDesignMsg
 * and those for the surface's own handles and icons through AdornmentMessage; both meet in
 * MouseMessage, which works in the form's client coordinates. A left press sets FSelection and
 * fills FDrag, moves derive new bounds from what FDrag recorded, and the release reports the
 * change once. FWatch owns the handles, icons and context menu, and passes on the news of a freed
 * component so that the selection, drag and icons let go of it. ShowComponents has to run after
 * the form is filled, because components already there get their icons from it.
 */
#include "apps/designer/DesignSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace {

// The 16-bit cast restores the sign: a low word of 0xFFFE is -2, not 65534. Negative values occur
// when a drag leaves the control to the left or above.
int MessageX(LPARAM Value) { return static_cast<int16_t>(LOWORD(static_cast<std::uintptr_t>(Value))); }
int MessageY(LPARAM Value) { return static_cast<int16_t>(HIWORD(static_cast<std::uintptr_t>(Value))); }

// Relies on the consecutive numbering of the button and move messages. The wheel lies outside the
// range; the middle button lies inside, so it is swallowed without doing anything.
bool IsMouseMessage(UINT Msg) { return Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONUP; }

// A class name without its T: TOpenDialog -> "OpenDialog".
AnsiString ClassLabel(const AnsiString& ClassName)
{
    return ClassName.size() > 1 && ClassName[0] == 'T' ? ClassName.substr(1) : ClassName;
}

// What an icon shows of its class: the capitals, TMOpenDialog -> "MOD".
AnsiString IconLabel(const AnsiString& ClassName)
{
    AnsiString label;
    // At most three capitals fit: TMyOpenFileDialog gives "MOF".
    for (char ch : ClassLabel(ClassName))
        if (ch >= 'A' && ch <= 'Z' && label.size() < 3) label += ch;
    // A name without capitals after its T falls back to its first three letters: Ttimer gives
    // "tim".
    return label.empty() ? ClassLabel(ClassName).substr(0, 3) : label;
}

} // namespace

// The surface's own controls on the form: they hand their mouse to the surface.
// Graphic controls, so that they take no place in the form's tab order.
class TSurfaceAdornment : public TGraphicControl {
public:
    // Two kinds share this class. A frame handle has Handle 0 to 7 and no Represents; an icon has
    // Handle -1 and the component it stands for.
    TSurfaceAdornment(TComponent* AOwner, TDesignSurface* Surface, TComponent* Represents, int Handle)
        : TGraphicControl(AOwner)
        , FSurface(Surface)
        , FRepresents(Represents)
        , FHandle(Handle)
    {
    }

    TComponent* Represents() const { return FRepresents; }
    int Handle() const { return FHandle; }
    void SetSelected(bool Value)
    {
        // PlaceFrame calls this for each icon on every step of a drag, so an unchanged state must
        // not cause a repaint.
        if (Value == FSelected) return;
        FSelected = Value;
        Invalidate();
    }

    void WndProc(TMessage& Message) override
    {
        // The surface gets the message first and consumes mouse messages; painting and the rest go
        // on to the base class.
        if (FSurface->AdornmentMessage(this, Message)) return;
        TGraphicControl::WndProc(Message);
    }

    void Paint() override
    {
        TCanvas* canvas = Canvas();
        TRect all = Rect(0, 0, Width(), Height());
        // Handles leave here, before FRepresents is used, because theirs is null.
        if (FHandle >= 0) {
            canvas->Brush()->SetColor(clBlack);
            canvas->FillRect(all);
            return;
        }
        canvas->Brush()->SetColor(FSelected ? clHighlight : clBtnFace);
        canvas->FillRect(all);
        canvas->Brush()->SetColor(clBlack);
        canvas->FrameRect(all);
        canvas->Font()->SetColor(FSelected ? clHighlightText : clBtnText);
        AnsiString label = IconLabel(FRepresents->ClassName());
        // A clear brush keeps the text from painting its own background over the fill.
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(
            (Width() - canvas->TextWidth(label)) / 2, (Height() - canvas->TextHeight(label)) / 2, label);
    }

private:
    TDesignSurface* FSurface;
    TComponent* FRepresents;
    int FHandle;
    bool FSelected = false;
};

// Owns the adornments and hears of components that go away.
class TSurfaceWatch : public TComponent {
public:
    explicit TSurfaceWatch(TDesignSurface* Surface)
        : TComponent(nullptr)
        , FSurface(Surface)
    {
    }
    ~TSurfaceWatch() override { FSurface = nullptr; }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // The watch also hears of its own adornments being removed. They are not designed
        // components, so they are filtered out by their owner.
        if (Operation == opRemove && FSurface && AComponent->Owner() != this) FSurface->Forget(AComponent);
    }

private:
    TDesignSurface* FSurface;
};

TDesignSurface::TDesignSurface(TCustomForm* AForm)
    : TFormDesigner(AForm)
    , FWatch(std::make_unique<TSurfaceWatch>(this))
    , FSelection(AForm)
{
    // The eight handles are made once and reused. They start hidden and without a parent;
    // PlaceFrame gives them one when a control is selected.
    for (int i = 0; i < 8; ++i) {
        auto* handle = new TSurfaceAdornment(FWatch.get(), this, nullptr, i);
        handle->SetVisible(false);
        handle->SetBounds(0, 0, HandleSize, HandleSize);
        FHandles.push_back(handle);
    }
}

TDesignSurface::~TDesignSurface()
{
    FMenuEditor.reset();
    // The adornments leave the form before the watch frees them.
    FHandles.clear();
    FIcons.clear();
    // This frees the handles, the icons and the context menu, which the watch owns. The vectors
    // above held plain pointers, and clearing them destroyed nothing.
    FWatch.reset();
}

// ------------------------------------------------------------------ selection

void TDesignSurface::Select(TComponent* Component)
{
    // Null stands for the form itself, so "nothing selected" and "form selected" are one state.
    if (!Component) Component = Form();
    // NOTE: the watch keeps hearing of a component once selected; an icon
    // relies on the same notification.
    FSelection = Component;
    if (FSelection != Form()) FSelection->FreeNotification(FWatch.get());
    PlaceFrame();
    // Fires even when the same component is selected again. The frame is already in place when the
    // handler runs.
    if (OnSelectionChanged) OnSelectionChanged();
}

TControl* TDesignSurface::GrabHandle(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FHandles.size()) ? FHandles[Index] : nullptr;
}

// One handle can answer for the frame because PlaceFrame shows or hides the eight together.
bool TDesignSurface::FrameShown() const { return !FHandles.empty() && FHandles.front()->Visible(); }

TControl* TDesignSurface::IconOf(const TComponent* Component) const
{
    for (TSurfaceAdornment* icon : FIcons)
        if (icon->Represents() == Component) return icon;
    return nullptr;
}

void TDesignSurface::ShowComponents()
{
    if (!Form()) return;
    for (int i = 0; i < Form()->ComponentCount(); ++i) {
        TComponent* component = Form()->Components(i);
        // The IconOf check makes repeated calls harmless. Adornments never turn up in this loop,
        // since the watch owns them and not the form.
        if (ShowsAsIcon(component) && !IconOf(component)) AddIcon(component);
    }
    PlaceFrame();
}

void TDesignSurface::Refresh()
{
    if (!Form()) return;
    // The stale ones are collected first because RemoveIconOf erases from FIcons, which would
    // break a loop running over it.
    std::vector<const TComponent*> stale;
    for (TSurfaceAdornment* icon : FIcons)
        if (!ShowsAsIcon(icon->Represents())) stale.push_back(icon->Represents());
    for (const TComponent* component : stale)
        RemoveIconOf(component);
    ShowComponents();
    // Positions may have been changed without going through ApplyBounds, so old icons are moved to
    // where their components now say they are.
    for (TSurfaceAdornment* icon : FIcons) {
        TPoint place = DesignPosition(icon->Represents());
        icon->SetBounds(place.X, place.Y, IconSize, IconSize);
    }
    PlaceFrame();
}

bool TDesignSurface::ShowsAsIcon(const TComponent* Component)
{
    // A control with Visible off is represented by an icon, as otherwise there would be nothing to
    // click. Of the other components, those that report a parent get no icon.
    if (auto* control = dynamic_cast<const TControl*>(Component)) return !control->Visible();
    return !Component->HasParent();
}

void TDesignSurface::AddIcon(TComponent* Component)
{
    // Owned by the watch, not the form, so that the icon is not counted among the form's
    // components. The -1 marks it as an icon.
    auto* icon = new TSurfaceAdornment(FWatch.get(), this, Component, -1);
    TPoint place = DesignPosition(Component);
    icon->SetBounds(place.X, place.Y, IconSize, IconSize);
    icon->SetParent(Form());
    // Needed even if the component is never selected: its removal must take the icon away too.
    Component->FreeNotification(FWatch.get());
    FIcons.push_back(icon);
}

void TDesignSurface::RemoveIconOf(const TComponent* Component)
{
    auto found = std::find_if(FIcons.begin(), FIcons.end(),
        [Component](TSurfaceAdornment* icon) { return icon->Represents() == Component; });
    if (found == FIcons.end()) return;
    TSurfaceAdornment* icon = *found;
    // The entry goes before the icon is freed, so nothing that runs during the deletion can find
    // it in the list.
    FIcons.erase(found);
    delete icon;
}

void TDesignSurface::Forget(TComponent* Component)
{
    // The component is being destroyed, so here it is only compared by address. A drag still aimed
    // at it is abandoned, or the next mouse move would write to freed memory.
    if (FDrag.Target == Component) FDrag = TDrag();
    RemoveIconOf(Component);
    if (Component == FSelection) {
        // Must be replaced before PlaceFrame, which casts FSelection and reads its bounds.
        FSelection = Form();
        PlaceFrame();
        if (OnSelectionChanged) OnSelectionChanged();
    }
}

// The frame's handles sit in the selected control's parent, around its bounds.
void TDesignSurface::PlaceFrame()
{
    auto* control = dynamic_cast<TControl*>(FSelection);
    for (TSurfaceAdornment* icon : FIcons)
        icon->SetSelected(icon->Represents() == FSelection);
    // The form and components shown as icons get no frame; a selected icon is marked by its
    // highlight instead.
    bool framed = control && control != Form() && !ShowsAsIcon(control) && control->Parent();
    if (!framed) {
        for (TSurfaceAdornment* handle : FHandles)
            handle->SetVisible(false);
        return;
    }
    const TRect r = control->BoundsRect();
    // For a control at (10, 20) of size 80 x 40, xs is 10, 50, 90 and ys is 20, 40, 60. Handle 3
    // has column 2 and row 1, so it is centred on (90, 40), the middle of the right edge.
    const int xs[] = {r.Left, (r.Left + r.Right) / 2, r.Right};
    const int ys[] = {r.Top, (r.Top + r.Bottom) / 2, r.Bottom};
    // Column and row of each handle, clockwise from the top-left corner.
    const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 8; ++i) {
        TSurfaceAdornment* handle = FHandles[i];
        // Set on every call because the selection may have moved to another container. Sharing the
        // control's parent lets its bounds be used without conversion.
        handle->SetParent(control->Parent());
        handle->SetBounds(
            xs[at[i][0]] - HandleSize / 2, ys[at[i][1]] - HandleSize / 2, HandleSize, HandleSize);
        handle->SetVisible(true);
        handle->BringToFront();
    }
}

// ------------------------------------------------------------------ geometry

int TDesignSurface::Snap(int Value)
{
    // Rounds to the nearest grid line, halves upwards. With a grid of 8, 11 gives 8 and 12 gives
    // 16. floor rather than integer division keeps this even below zero: -5 gives -8, where
    // truncation would give 0.
    return static_cast<int>(std::floor((Value + GridSize / 2.0) / GridSize)) * GridSize;
}

TPoint TDesignSurface::DesignPosition(const TComponent* Component)
{
    if (auto* control = dynamic_cast<const TControl*>(Component))
        return Point(control->Left(), control->Top());
    // A component that is not a control keeps its place in DesignInfo: X in the low 16 bits, Y in
    // the high 16, both signed.
    int32_t info = Component->DesignInfo();
    return Point(static_cast<int16_t>(info & 0xFFFF), static_cast<int16_t>((info >> 16) & 0xFFFF));
}

void TDesignSurface::SetDesignPosition(TComponent* Component, int X, int Y)
{
    if (auto* control = dynamic_cast<TControl*>(Component)) {
        control->SetBounds(X, Y, control->Width(), control->Height());
        return;
    }
    // Going through uint16_t stops the sign of X from spilling into Y. X = -2 and Y = 3 pack to
    // 0x0003FFFE; a sign-extended X would set the upper half to ones and lose Y.
    auto low = static_cast<uint16_t>(static_cast<int16_t>(X));
    auto high = static_cast<uint16_t>(static_cast<int16_t>(Y));
    Component->SetDesignInfo(static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | low));
}

TRect TDesignSurface::BoundsOf(const TComponent* Component) const
{
    // A hidden control falls through to the icon size, so a drag works with the rectangle seen on
    // screen and not with the control's own size.
    if (auto* control = dynamic_cast<const TControl*>(Component); control && !ShowsAsIcon(control))
        return control->BoundsRect();
    TPoint place = DesignPosition(Component);
    return Bounds(place.X, place.Y, IconSize, IconSize);
}

void TDesignSurface::ApplyBounds(TComponent* Component, const TRect& Bounds)
{
    if (auto* control = dynamic_cast<TControl*>(Component); control && !ShowsAsIcon(control)) {
        control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    } else {
        // Counterpart of BoundsOf: for anything shown as an icon only the position is taken. The
        // icon's size in Bounds must not end up as the size of a hidden control.
        SetDesignPosition(Component, Bounds.Left, Bounds.Top);
        if (TControl* icon = IconOf(Component)) icon->SetBounds(Bounds.Left, Bounds.Top, IconSize, IconSize);
    }
    PlaceFrame();
}

TRect TDesignSurface::ResizedBounds(const TRect& Original, int Handle, int DX, int DY) const
{
    TRect r = Original;
    // Handles are numbered clockwise from the top-left corner, so a corner moves two edges: 0 is
    // both left and top.
    const bool left = Handle == 0 || Handle == 6 || Handle == 7;
    const bool right = Handle >= 2 && Handle <= 4;
    const bool top = Handle <= 2;
    const bool bottom = Handle >= 4 && Handle <= 6;
    // The dragged edge snaps and stops one grid step short of the opposite edge, which stays put,
    // so the rectangle cannot turn inside out. With a grid of 8, edges 16 and 56, handle 3 and DX
    // = -50, Snap(6) is 8, but the limit 16 + 8 makes the right edge 24.
    if (left) r.Left = std::min(Snap(Original.Left + DX), Original.Right - GridSize);
    if (right) r.Right = std::max(Snap(Original.Right + DX), Original.Left + GridSize);
    if (top) r.Top = std::min(Snap(Original.Top + DY), Original.Bottom - GridSize);
    if (bottom) r.Bottom = std::max(Snap(Original.Bottom + DY), Original.Top + GridSize);
    return r;
}

// A control's client origin in the form's client coordinates.
TPoint TDesignSurface::FormOrigin(const TControl* Control) const
{
    TPoint origin;
    // The form's own position is left out, so the form gives (0, 0). A button at (5, 6) in a panel
    // at (20, 30) gives (25, 36).
    for (const TControl* current = Control; current && current != Form(); current = current->Parent()) {
        origin.X += current->Left();
        origin.Y += current->Top();
    }
    return origin;
}

TPoint TDesignSurface::FormPointOf(TControl* Sender, int X, int Y) const
{
    // Drags need coordinates that stay still: the sender itself moves under the pointer, so points
    // relative to it would shift with each step.
    TPoint origin = FormOrigin(Sender);
    return Point(origin.X + X, origin.Y + Y);
}

// The component of the form that a message of Sender is about: Sender itself or
// the nearest parent that the form owns (parts of a control belong to it).
TComponent* TDesignSurface::DesignedComponentOf(TControl* Sender) const
{
    TControl* current = Sender;
    while (current && current != Form() && current->Owner() != Form())
        current = current->Parent();
    // If no control up the chain belongs to the form, the message counts as one for the form.
    return current ? static_cast<TComponent*>(current) : Form();
}

// ------------------------------------------------------------------ messages

bool TDesignSurface::IsDesignMsg(TControl* Sender, TMessage& Message)
{
    if (!Form()) return false;
    if (IsMouseMessage(Message.Msg)) return MouseMessage(DesignedComponentOf(Sender), Sender, Message, -1);
    if (Message.Msg >= WM_KEYDOWN && Message.Msg <= WM_SYSKEYUP) return KeyMessage(Message);
    return false;
}

bool TDesignSurface::AdornmentMessage(TSurfaceAdornment* Adornment, TMessage& Message)
{
    if (!IsMouseMessage(Message.Msg)) return false;
    // A handle acts for whatever is selected at the moment, an icon for its own component.
    TComponent* target = Adornment->Handle() >= 0 ? FSelection : Adornment->Represents();
    return MouseMessage(target, Adornment, Message, Adornment->Handle());
}

bool TDesignSurface::MouseMessage(TComponent* Target, TControl* Sender, TMessage& Message, int Handle)
{
    const TPoint point = FormPointOf(Sender, MessageX(Message.LParam), MessageY(Message.LParam));
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        MouseDown(Target, Sender, point, Handle);
        break;
    case WM_MOUSEMOVE:
        MouseMove(point);
        break;
    case WM_LBUTTONUP:
        MouseUp();
        break;
    case WM_LBUTTONDBLCLK:
        // Ends any drag first, so that mouse moves arriving while or after the editor runs cannot
        // shift the component.
        FDrag = TDrag();
        EditComponent(Target);
        break;
    case WM_RBUTTONDOWN:
        if (Handle < 0) Select(Target);
        break;
    case WM_RBUTTONUP:
        // Uses the selection because the right press before it has already selected what was
        // clicked. A press on a handle leaves the selection alone.
        ShowContextMenu(FSelection, point);
        break;
    }
    // Mouse messages count as handled even when nothing was done, so a designed button is not
    // clicked as a live one would be.
    Message.Result = 0;
    return true;
}

void TDesignSurface::MouseDown(TComponent* Target, TControl* Sender, TPoint FormPoint, int Handle)
{
    // With a class waiting to be placed, a click adds a component instead of selecting. Handles
    // are exempt and still resize.
    if (FPendingClass && Handle < 0) {
        // The icon of a non-visual component is not the component's control, so the search for a
        // parent starts from the icon itself.
        DropPending(dynamic_cast<TControl*>(Target) ? static_cast<TControl*>(Target) : Sender, FormPoint);
        return;
    }
    if (Handle < 0) Select(Target);
    if (!FSelection || FSelection == Form()) return;
    FDrag.Kind = Handle >= 0 ? TDragKind::Resize : TDragKind::Move;
    FDrag.Target = FSelection;
    FDrag.Handle = Handle;
    FDrag.Start = FormPoint;
    // Start and Original stay fixed for the whole drag; MouseMove measures from them, so rounding
    // to the grid does not add up from step to step.
    FDrag.Original = BoundsOf(FSelection);
    FDrag.Moved = false;
}

void TDesignSurface::MouseMove(TPoint FormPoint)
{
    if (FDrag.Kind == TDragKind::None || !FDrag.Target) return;
    const int dx = FormPoint.X - FDrag.Start.X;
    const int dy = FormPoint.Y - FDrag.Start.Y;
    TRect bounds = FDrag.Original;
    if (FDrag.Kind == TDragKind::Move) {
        // With a grid of 8 and an original Left of 16, a pull of 3 still gives 16 and a pull of 4
        // gives 24. The size is kept as it was, even off the grid.
        const int left = Snap(bounds.Left + dx);
        const int top = Snap(bounds.Top + dy);
        bounds = Bounds(left, top, bounds.Width(), bounds.Height());
    } else {
        bounds = ResizedBounds(bounds, FDrag.Handle, dx, dy);
    }
    // While the result equals the present bounds nothing is applied and Moved is not set, so a
    // press and release without a change does not mark the form as modified.
    if (bounds == BoundsOf(FDrag.Target)) return;
    ApplyBounds(FDrag.Target, bounds);
    FDrag.Moved = true;
}

void TDesignSurface::MouseUp()
{
    // Read before the reset wipes it. The drag is over before the handlers run, and a whole drag
    // is reported as one change.
    const bool moved = FDrag.Moved;
    FDrag = TDrag();
    if (moved) BoundsChanged();
}

void TDesignSurface::DropPending(TControl* Clicked, TPoint FormPoint)
{
    TClass pending = FPendingClass;
    // Cleared before anything can fail, so one choice places at most one component.
    FPendingClass = nullptr;
    TWinControl* parent = Form();
    // Walks outwards to the nearest container that accepts controls and is the form or owned by
    // it. A click on a button in a panel thus drops into the panel; if none qualifies, the form
    // takes it.
    for (TControl* current = Clicked; current; current = current->Parent()) {
        auto* container = dynamic_cast<TWinControl*>(current);
        bool designed = current == Form() || current->Owner() == Form();
        if (container && designed && container->ControlStyle().Contains(csAcceptsControls)) {
            parent = container;
            break;
        }
    }
    // The drop point becomes relative to the new parent: (60, 70) on the form is (40, 40) in a
    // panel at (20, 30).
    TPoint origin = FormOrigin(parent);
    AddComponent(pending, parent, FormPoint.X - origin.X, FormPoint.Y - origin.Y);
}

bool TDesignSurface::KeyMessage(TMessage& Message)
{
    // Key releases and characters are swallowed too, so that typing does not reach the designed
    // controls.
    if (Message.Msg != WM_KEYDOWN) return true;
    const TShiftState shift = KeyboardShiftState();
    // Arrows move by a grid step, or by one pixel with Ctrl; Shift changes the size instead of the
    // position.
    const int step = shift.Contains(ssCtrl) ? 1 : GridSize;
    const bool resize = shift.Contains(ssShift);
    switch (static_cast<WORD>(Message.WParam)) {
    case VK_DELETE:
        DeleteSelection();
        break;
    case VK_LEFT:
        Nudge(-step, 0, resize);
        break;
    case VK_RIGHT:
        Nudge(step, 0, resize);
        break;
    case VK_UP:
        Nudge(0, -step, resize);
        break;
    case VK_DOWN:
        Nudge(0, step, resize);
        break;
    case VK_ESCAPE:
        // Escape also drops a class waiting to be placed, so the next click selects again.
        FPendingClass = nullptr;
        Select(Form());
        break;
    }
    Message.Result = 0;
    return true;
}

void TDesignSurface::BoundsChanged()
{
    Modified();
    if (OnBoundsChanged) OnBoundsChanged();
}

// ------------------------------------------------------------------ editing

AnsiString TDesignSurface::UniqueName(TClass ComponentClass) const
{
    const AnsiString base = ClassLabel(ComponentClass->Name);
    for (int n = 1;; ++n) {
        AnsiString name = base + std::to_string(n);
        // The form's own name is compared separately, since FindComponent searches only what the
        // form owns. With Button1 taken, a TButton becomes Button2.
        if (!Form() || (!Form()->FindComponent(name) && !SameText(Form()->Name(), name))) return name;
    }
}

TComponent* TDesignSurface::AddComponent(TClass ComponentClass, TWinControl* Parent, int X, int Y)
{
    if (!Form()) throw EInvalidOperation("No form is open");
    // A class without a creating function cannot be instantiated here and is refused before
    // anything is built.
    if (!ComponentClass || !ComponentClass->CreateComponent)
        throw EInvalidOperation(
            "Class " + AnsiString(ComponentClass ? ComponentClass->Name : "") + " cannot be added");
    const AnsiString name = UniqueName(ComponentClass);
    TComponent* component = ComponentClass->CreateComponent(Form());
    try {
        component->SetName(name);
        if (auto* control = dynamic_cast<TControl*>(component)) {
            if (control->ControlStyle().Contains(csSetCaption)) control->SetText(name);
            control->SetBounds(Snap(X), Snap(Y), control->Width(), control->Height());
            control->SetParent(Parent ? Parent : Form());
        } else {
            SetDesignPosition(component, Snap(X), Snap(Y));
        }
    } catch (...) {
        // The form already owns the half-made component, so it must be deleted or it would stay in
        // the design.
        delete component;
        throw;
    }
    if (ShowsAsIcon(component)) AddIcon(component);
    Select(component);
    Modified();
    return component;
}

namespace {

// The controls inside Container, deepest first, that the form owns.
void CollectInside(TWinControl* Container, const TComponent* Root, std::vector<TControl*>& Into)
{
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* child = Container->Controls(i);
        // Recursing before adding puts children ahead of their container, so DeleteSelection never
        // frees a container before the listed controls inside it.
        if (auto* inner = dynamic_cast<TWinControl*>(child)) CollectInside(inner, Root, Into);
        // Parts that belong to a compound control are left to their own owner. The frame's
        // handles, owned by the watch, are skipped by the same test.
        if (child->Owner() == Root) Into.push_back(child);
    }
}

// The items of a menu, deepest first, that the form owns.
void CollectItems(TMenuItem* Parent, const TComponent* Root, std::vector<TComponent*>& Into)
{
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        CollectItems(item, Root, Into);
        if (item->Owner() == Root) Into.push_back(item);
    }
}

} // namespace

void TDesignSurface::DeleteSelection()
{
    TComponent* doomed = FSelection;
    if (!doomed || doomed == Form()) return;
    // What lives inside the component goes with it; the form would keep it
    // otherwise, with no parent to be written under.
    std::vector<TComponent*> inside;
    if (auto* container = dynamic_cast<TWinControl*>(doomed)) {
        std::vector<TControl*> controls;
        CollectInside(container, Form(), controls);
        inside.assign(controls.begin(), controls.end());
    }
    if (auto* menu = dynamic_cast<TMenu*>(doomed)) CollectItems(menu->Items(), Form(), inside);
    // The selection moves away before anything is freed, so handlers called here still find the
    // doomed component intact.
    Select(Form());
    for (TComponent* component : inside)
        delete component;
    delete doomed;
    Modified();
}

void TDesignSurface::Nudge(int DX, int DY, bool Resize)
{
    if (!FSelection || FSelection == Form()) return;
    TRect bounds = BoundsOf(FSelection);
    bool icon = !dynamic_cast<TControl*>(FSelection) || ShowsAsIcon(FSelection);
    if (Resize && !icon) {
        // At least one pixel remains: a width of 3 reduced by 8 ends as 1, not -5.
        bounds.Right = std::max(bounds.Left + 1, bounds.Right + DX);
        bounds.Bottom = std::max(bounds.Top + 1, bounds.Bottom + DY);
    } else {
        // Keyboard steps are not snapped, so Ctrl with an arrow can reach places between the grid
        // lines.
        bounds = Bounds(bounds.Left + DX, bounds.Top + DY, bounds.Width(), bounds.Height());
    }
    ApplyBounds(FSelection, bounds);
    BoundsChanged();
}

TPopupMenu* TDesignSurface::BuildContextMenu(TComponent* Component)
{
    // The old menu must go before FMenuEditor is replaced, because its items hold a plain pointer
    // to that editor.
    delete FContextMenu;
    FContextMenu = new TPopupMenu(FWatch.get());
    // The editor is kept in a member since a click on an item comes after this method has
    // returned. Without an editor the menu stays empty and ShowContextMenu shows nothing.
    FMenuEditor = Component ? GetComponentEditor(Component, this) : nullptr;
    if (!FMenuEditor) return FContextMenu;
    for (int i = 0; i < FMenuEditor->GetVerbCount(); ++i) {
        auto* item = new TMenuItem(FContextMenu);
        item->SetCaption(FMenuEditor->GetVerb(i));
        TComponentEditor* editor = FMenuEditor.get();
        item->OnClick = [this, editor, i](TObject*) {
            editor->ExecuteVerb(i);
            if (OnBoundsChanged) OnBoundsChanged();
        };
        FContextMenu->Items()->Add(item);
    }
    return FContextMenu;
}

void TDesignSurface::ShowContextMenu(TComponent* Target, TPoint FormPoint)
{
    TPopupMenu* menu = BuildContextMenu(Target);
    if (menu->Items()->Count() == 0) return;
    const int x = Form()->Left() + FormPoint.X;
    const int y = Form()->Top() + FormPoint.Y;
    menu->Popup(x, y);
    // Popup only records the request; the widgetset shows the menu.
    Widgetset()->ShowPopupMenu(menu, x, y);
}

void TDesignSurface::EditComponent(TComponent* Component)
{
    if (!Component) return;
    TComponentEditorPtr editor = GetComponentEditor(Component, this);
    editor->Edit();
    // Reported whether or not the editor changed anything; the surface does not check.
    if (OnBoundsChanged) OnBoundsChanged();
}
