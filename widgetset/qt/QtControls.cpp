/*
 * Keeps a Qt widget in step with a control and turns Qt mouse input back into window messages.
 * MakeQtView picks the view class from the control's class chain, Attach creates the widget, tags
 * it with the view's address and copies every property, and Update later copies just what a change
 * names. Mouse events pass through MouseInput and SendMouse to UserAction, which catches
 * exceptions and then syncs the views. Detach removes the tag and leaves the widget to be deleted
 * later, after which Update does nothing.
 */
#include "widgetset/qt/QtControls.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QVariant>
#include <iostream>
#include <map>

#include "platform/graphics/Font.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtInput.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtTextMetrics.h"

namespace {

// The dynamic property that holds the view's address on its widget; Attach sets it, Detach clears
// it and ViewOfWidget reads it.
const char* const ViewProperty = "glotterView";

std::map<TClass, TQtViewFactory>& Factories()
{
    // Built on first use, so a registration works however early it runs.
    static std::map<TClass, TQtViewFactory> factories;
    return factories;
}

// The part before the bar is the tooltip: "Save|Writes the file" gives "Save". Without a bar the
// whole hint is used.
AnsiString ShortHint(const AnsiString& Hint) { return Hint.substr(0, Hint.find('|')); }

void SetPaletteColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color)
{
    // Setting a palette makes Qt restyle and repaint the widget, so nothing is done when all three
    // colour groups already match.
    QPalette palette = Widget->palette();
    if (palette.color(QPalette::Active, Role) == Color && palette.color(QPalette::Inactive, Role) == Color
        && palette.color(QPalette::Disabled, Role) == Color)
        return;
    palette.setColor(Role, Color);
    Widget->setPalette(palette);
}

// A text colour: the font's while the control is enabled, the system's grey text
// when it is not, as the classic controls draw it whatever the font's colour. Qt's
// own disabled text colour is nearly the button face, so such a caption vanished.
void SetTextColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color)
{
    QColor grey = QtColor(clGrayText);
    QPalette palette = Widget->palette();
    if (palette.color(QPalette::Active, Role) == Color && palette.color(QPalette::Inactive, Role) == Color
        && palette.color(QPalette::Disabled, Role) == grey)
        return;
    palette.setColor(QPalette::Active, Role, Color);
    palette.setColor(QPalette::Inactive, Role, Color);
    palette.setColor(QPalette::Disabled, Role, grey);
    Widget->setPalette(palette);
}

UINT MouseMessage(QEvent::Type Type, Qt::MouseButton Button)
{
    switch (Type) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return Button == Qt::RightButton ? WM_RBUTTONDOWN
            : Button == Qt::MiddleButton ? WM_MBUTTONDOWN
                                         : WM_LBUTTONDOWN;
    case QEvent::MouseButtonDblClick:
        return Button == Qt::RightButton ? WM_RBUTTONDBLCLK
            : Button == Qt::MiddleButton ? WM_MBUTTONDOWN
                                         : WM_LBUTTONDBLCLK;
    case QEvent::MouseButtonRelease:
        return Button == Qt::RightButton ? WM_RBUTTONUP
            : Button == Qt::MiddleButton ? WM_MBUTTONUP
                                         : WM_LBUTTONUP;
    default:
        // Zero tells SendMouse to drop the event.
        return 0;
    }
}

WPARAM MouseKeys(const QMouseEvent* Event)
{
    // buttons() gives the buttons still held after the event, so a release does not count the
    // button just let go, as in the Windows messages.
    WPARAM keys = 0;
    if (Event->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (Event->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (Event->buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (Event->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (Event->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

} // namespace

// ----------------------------------------------------------------------- TQtView

TQtView::TQtView(TControl* AControl)
    : FControl(AControl)
    , FContext(std::make_unique<QObject>())
{
}

TQtView::~TQtView() = default;

HWND TQtView::Window() const
{
    auto* windowed = dynamic_cast<TWinControl*>(FControl);
    // Null means there is no window to send to, either because the control is not windowed or
    // because its handle is not allocated yet. SendMouse then calls Perform instead.
    return windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
}

void TQtView::Attach(QWidget* Parent)
{
    TQtMirrorScope mirroring(this);
    FWidget = CreateWidget(Parent);
    FWidget->setProperty(ViewProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    // Without tracking, Qt reports moves only while a button is held.
    FWidget->setMouseTracking(true);
    UpdateAll();
}

void TQtView::Detach()
{
    // Destroying the context object cuts connections bound to it, and this happens even when no
    // widget was ever attached.
    FContext.reset();
    if (!FWidget) return;
    // An invalid variant removes the property, so events still reaching the old widget no longer
    // lead to this view.
    FWidget->setProperty(ViewProperty, QVariant());
    FWidget->hide();
    // Deletion waits for the event loop, because Detach may be running inside one of this widget's
    // own event handlers.
    FWidget->deleteLater();
    FWidget = nullptr;
}

void TQtView::Update(TViewChange Change)
{
    // Changes before Attach can be dropped, since Attach copies the full state anyway.
    if (!FWidget) return;
    TQtMirrorScope mirroring(this);
    switch (Change) {
    case vcAll:
        UpdateAll();
        break;
    case vcBounds:
    case vcParent:
        UpdateBounds();
        break;
    case vcCaption:
        UpdateCaption();
        break;
    case vcVisible:
        UpdateVisible();
        break;
    case vcEnabled:
        UpdateEnabled();
        break;
    case vcFont:
        UpdateFont();
        break;
    case vcColor:
        UpdateColor();
        break;
    case vcHint:
        UpdateHint();
        break;
    case vcCursor:
        UpdateCursor();
        break;
    case vcOrder:
        // The control's place among its siblings and the order of its own children may both have
        // changed.
        RestackChildren(FControl->Parent());
        if (auto* windowed = dynamic_cast<TWinControl*>(FControl)) RestackChildren(windowed);
        break;
    case vcFocus:
        ScheduleViewSync();
        break;
    case vcItems:
        UpdateItems();
        break;
    case vcState:
        UpdateState();
        break;
    case vcStyle:
        UpdateStyle();
        break;
    case vcInvalidate:
    case vcRepaint:
        Invalidate(Change == vcRepaint);
        break;
    }
}

void TQtView::UpdateAll()
{
    // Visibility comes last in this sequence so that the widget does not appear half set up. Items
    // come before state because a view such as the list needs its rows before it can select them.
    UpdateFont();
    UpdateColor();
    UpdateStyle();
    UpdateItems();
    UpdateCaption();
    UpdateState();
    UpdateBounds();
    UpdateEnabled();
    UpdateHint();
    UpdateCursor();
    UpdateVisible();
}

void TQtView::UpdateBounds()
{
    QRect bounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
    if (FWidget->geometry() != bounds) FWidget->setGeometry(bounds);
}

void TQtView::UpdateVisible() { FWidget->setVisible(FControl->Visible()); }

void TQtView::UpdateEnabled() { FWidget->setEnabled(FControl->Enabled()); }

void TQtView::UpdateFont()
{
    const TFontData& font = FControl->Font()->Data();
    FWidget->setFont(QtFont(font));
    QColor color = QtColor(font.Color);
    // Qt widgets take their text colour from different roles, for instance ButtonText on buttons
    // and Text in edits, so all three are set.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        SetTextColor(FWidget, role, color);
}

void TQtView::UpdateColor() { SetPaletteColor(FWidget, QPalette::Base, QtColor(FControl->Color())); }

void TQtView::UpdateHint()
{
    FWidget->setToolTip(FControl->ShowHint() ? QtString(ShortHint(FControl->Hint())) : QString());
}

void TQtView::UpdateCursor()
{
    // An unset cursor lets the widget inherit its parent's, which setting an arrow would block.
    if (FControl->Cursor() == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(QtCursorShape(FControl->Cursor()));
}

void TQtView::Invalidate(bool Now)
{
    // repaint draws before it returns, while update queues a paint that Qt merges with others. A
    // hidden widget takes the queued path.
    if (Now && FWidget->isVisible())
        FWidget->repaint();
    else
        FWidget->update();
}

bool TQtView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    SendMouse(Event, Receiver);
    return true;
}

void TQtView::SendMouse(QMouseEvent* Event, QWidget* Receiver)
{
    UINT message = MouseMessage(Event->type(), Event->button());
    if (!message) return;
    // The receiver may be an inner widget such as a viewport, so the point is taken from global
    // coordinates into those of the client widget.
    QPoint point = ClientWidget()->mapFromGlobal(Event->globalPosition().toPoint());
    // Coordinates can be negative when the mouse is dragged past the left or top edge. An x of -3
    // is stored as the word 65533, which reads back as -3 when taken as signed 16 bits.
    LPARAM position = MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(point.x())),
        static_cast<WORD>(static_cast<int16_t>(point.y())));
    WPARAM keys = MouseKeys(Event);
    TShiftState shift = QtShiftState(Event->modifiers());
    HWND window = Window();
    TControl* control = FControl;
    // The lambda holds copies of plain values, not the Qt event. The shift scope lasts as long as
    // the message is being handled.
    UserAction([=] {
        TKeyboardShiftScope scope(shift);
        if (window)
            SendMessage(window, message, keys, position);
        else
            control->Perform(message, keys, position);
    });
}

void TQtView::PaintControl(TQtPainter& Painter)
{
    if (auto* custom = dynamic_cast<TCustomControl*>(FControl))
        custom->PaintTo(&Painter);
    else if (auto* graphic = dynamic_cast<TGraphicControl*>(FControl))
        graphic->PaintTo(&Painter);
}

void TQtView::UserAction(const std::function<void()>& Action)
{
    // Exceptions must not travel up through Qt's event loop, so they end here as a report. The
    // sync below runs after a failure too, since the action may have changed controls before it
    // threw.
    try {
        Action();
    } catch (const std::exception& error) {
        ReportException(error.what());
    } catch (...) {
        ReportException("unknown exception");
    }
    SyncViewsWithPlatform();
}

// A count, not a flag, so that when one scope opens inside another, the view counts as mirroring
// until the outermost ends. The destructor lowers it even if an update throws.
TQtMirrorScope::TQtMirrorScope(TQtView* View)
    : FView(View)
{
    ++FView->FMirroring;
}

TQtMirrorScope::~TQtMirrorScope() { --FView->FMirroring; }

// ---------------------------------------------------------------- generic views

TQtPaintedWidget::TQtPaintedWidget(QWidget* Parent)
    : QWidget(Parent)
{
}

void TQtPaintedWidget::paintEvent(QPaintEvent* Event)
{
    // Empty before a handler is set and again after the view detaches; the widget then paints
    // nothing.
    if (!OnPaint) return;
    QPainter painter(this);
    TQtPainter platformPainter(painter);
    try {
        OnPaint(platformPainter);
    } catch (const std::exception& error) {
        ReportException(error.what());
    }
}

QWidget* TQtContainerView::CreateWidget(QWidget* Parent) { return new QWidget(Parent); }

void TQtContainerView::UpdateColor()
{
    SetPaletteColor(Widget(), QPalette::Window, QtColor(Control()->Color()));
    // A plain child widget does not fill its background by itself, so the Window colour would not
    // show without this.
    Widget()->setAutoFillBackground(true);
}

QWidget* TQtPaintedView::CreateWidget(QWidget* Parent)
{
    auto* widget = new TQtPaintedWidget(Parent);
    widget->OnPaint = [this](TQtPainter& Painter) { PaintControl(Painter); };
    return widget;
}

void TQtPaintedView::Detach()
{
    // The handler captures the view, but the widget lives on until its deferred deletion. It is
    // cleared before the base call, which sets Widget() to null.
    if (auto* widget = dynamic_cast<TQtPaintedWidget*>(Widget())) widget->OnPaint = nullptr;
    TQtView::Detach();
}

// ---------------------------------------------------------------------- registry

void RegisterQtView(TClass ControlClass, TQtViewFactory Factory)
{
    // Registering a class again replaces its earlier factory.
    Factories()[ControlClass] = std::move(Factory);
}

std::unique_ptr<TQtView> MakeQtView(TControl* Control)
{
    // The search starts at the control's own class and climbs, so the nearest registered ancestor
    // wins whatever the order of registration. A class derived from TListView with no entry of its
    // own gets the list view's factory.
    for (TClass level = Control->ClassType(); level; level = level->Parent) {
        auto found = Factories().find(level);
        if (found != Factories().end()) return found->second(Control);
    }
    return std::make_unique<TQtPaintedView>(Control);
}

void RegisterQtControlsViews()
{
    // These broad classes catch controls without a view of their own.
    RegisterQtView<TWinControl, TQtContainerView>();
    RegisterQtView<TCustomControl, TQtPaintedView>();
    RegisterQtView<TGraphicControl, TQtPaintedView>();
}

// ----------------------------------------------------------------------- lookups

TQtView* ViewOfWidget(QObject* Object)
{
    // Events often reach an inner widget, so the search climbs to the nearest tagged one: a tree's
    // viewport leads to the tree's view. It stops at a menu bar or window after checking its tag,
    // so a popup does not resolve to the view of its owner.
    for (QObject* level = Object; level; level = level->parent()) {
        auto* widget = qobject_cast<QWidget*>(level);
        if (!widget) return nullptr;
        QVariant view = widget->property(ViewProperty);
        if (view.isValid()) return reinterpret_cast<TQtView*>(view.value<quintptr>());
        if (qobject_cast<QMenuBar*>(widget) || widget->isWindow()) return nullptr;
    }
    return nullptr;
}

QWidget* ViewWidget(const TControl* Control)
{
    TQtView* view = ViewOf(Control);
    return view ? view->Widget() : nullptr;
}

void RestackChildren(TWinControl* Parent)
{
    if (!Parent) return;
    // Each raise puts a widget on top, so the last one raised ends highest. Non-windowed controls
    // go first and stay beneath windowed ones: children button, label, panel are raised as label,
    // button, panel.
    for (bool windowed : {false, true}) {
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            TControl* child = Parent->Controls(i);
            if ((dynamic_cast<TWinControl*>(child) != nullptr) != windowed) continue;
            if (QWidget* widget = ViewWidget(child)) widget->raise();
        }
    }
}

void ReportException(const char* Where) { std::cerr << "Exception: " << Where << std::endl; }

Qt::CursorShape QtCursorShape(int Cursor)
{
    switch (Cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSize:
        return Qt::SizeAllCursor;
    // Values without a case, crDefault among them, show the arrow.
    default:
        return Qt::ArrowCursor;
    }
}
