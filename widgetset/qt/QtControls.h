#pragma once
// Views: the Qt side of the platform's controls. TQtView is the view of one
// control; this file also holds the views of the generic control classes
// (windowed containers, controls that paint themselves, windowless controls) and
// the registry that picks a view class for a control class.
//
// Rules of the module:
// - A view keeps no state of its control. Update reads the control and writes the
//   widget; while it does, Mirroring() is true and the view ignores Qt's signals,
//   so that nothing mirrored comes back as input.
// - Input reaches a control only as a user causes it: the platform's mouse and
//   key messages, or its user actions (UserChooseItem, Click...) where Qt does the
//   hit testing. Every such action runs through UserAction, which reports an
//   exception instead of letting it cross Qt, and brings the views up to date.
// - A widget may outlive its view: Detach unhooks and hides it and lets Qt delete
//   it later, since Qt may be delivering an event to it at that moment. Anything
//   that calls into the platform may destroy views, so code after such a call
//   looks the view up again instead of using what it held.
// - Children sit in their parent's ClientWidget at the control's bounds;
//   windowless controls stack below their windowed siblings, each group in
//   sibling order, as a window system paints them.
//
// Sections: TQtView, generic views, registry, lookups.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/vcl/Controls.h"

class QMouseEvent;
class QWheelEvent;
class TQtPainter;

// ----------------------------------------------------------------------- TQtView

class TQtView {
public:
    explicit TQtView(TControl* AControl);
    virtual ~TQtView();
    TQtView(const TQtView&) = delete;
    TQtView& operator=(const TQtView&) = delete;

    TControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget; }
    // Where the control's children go.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // What takes Qt's focus while the control has the platform's.
    virtual QWidget* FocusWidget() const { return Widget(); }
    // The platform window of the control; nullptr for a windowless one.
    HWND Window() const;

    // Creates the widget in Parent (nullptr: a window of its own) and mirrors the control.
    void Attach(QWidget* Parent);
    // Lets go of the widget. NOTE: the control may be half destroyed already.
    virtual void Detach();
    void Update(TViewChange Change);

    // A mouse event for this view's widget or one of its parts; true when it was
    // used up. The default sends it to the control as a mouse message and keeps it
    // from Qt.
    virtual bool MouseInput(QMouseEvent* Event, QWidget* Receiver);
    virtual bool WheelInput(QWheelEvent* Event) { return false; }
    // False for views whose keys Qt handles itself.
    virtual bool WantsKeys() const { return true; }

    // Runs Action as a user's action on the platform; see the module rules.
    static void UserAction(const std::function<void()>& Action);

protected:
    virtual QWidget* CreateWidget(QWidget* Parent) = 0;
    virtual void UpdateAll();
    virtual void UpdateBounds();
    virtual void UpdateCaption() { }
    virtual void UpdateVisible();
    virtual void UpdateEnabled();
    virtual void UpdateFont();
    virtual void UpdateColor();
    virtual void UpdateHint();
    virtual void UpdateCursor();
    virtual void UpdateItems() { }
    virtual void UpdateState() { }
    virtual void UpdateStyle() { }
    virtual void Invalidate(bool Now);

    bool Mirroring() const { return FMirroring > 0; }
    // The context of connections that must end with the view.
    QObject* Context() const { return FContext.get(); }
    // Sends Event to the control as the matching mouse message, at the point in
    // Widget()'s coordinates.
    void SendMouse(QMouseEvent* Event, QWidget* Receiver);
    // Paints the control (a TCustomControl or TGraphicControl) with Painter.
    void PaintControl(TQtPainter& Painter);

private:
    friend class TQtMirrorScope;

    TControl* FControl;
    QPointer<QWidget> FWidget;
    std::unique_ptr<QObject> FContext;
    int FMirroring = 0;
};

// Marks a view as mirroring for the scope's lifetime.
class TQtMirrorScope {
public:
    explicit TQtMirrorScope(TQtView* View);
    ~TQtMirrorScope();
    TQtMirrorScope(const TQtMirrorScope&) = delete;
    TQtMirrorScope& operator=(const TQtMirrorScope&) = delete;

private:
    TQtView* FView;
};

// ---------------------------------------------------------------- generic views

// A widget that paints through a callback, which its view clears when it goes.
class TQtPaintedWidget : public QWidget {
public:
    explicit TQtPaintedWidget(QWidget* Parent);
    std::function<void(TQtPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// A windowed control that only holds others (TWinControl).
class TQtContainerView : public TQtView {
public:
    using TQtView::TQtView;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateColor() override;
};

// A control that paints itself (TCustomControl, TGraphicControl): the platform's
// Paint draws on the widget through a TQtPainter.
class TQtPaintedView : public TQtView {
public:
    using TQtView::TQtView;
    void Detach() override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
};

// ---------------------------------------------------------------------- registry

using TQtViewFactory = std::function<std::unique_ptr<TQtView>(TControl* Control)>;

// The view class of a control class and its descendants that have none of their own.
void RegisterQtView(TClass ControlClass, TQtViewFactory Factory);
template<class ControlClass, class ViewClass> void RegisterQtView()
{
    RegisterQtView(ControlClass::StaticClass(),
        [](TControl* Control) -> std::unique_ptr<TQtView> { return std::make_unique<ViewClass>(Control); });
}
// The view for Control, of the nearest registered class up its class chain.
std::unique_ptr<TQtView> MakeQtView(TControl* Control);

void RegisterQtControlsViews();

// ----------------------------------------------------------------------- lookups

// The view of a control; nullptr when it has none in the Qt widgetset.
TQtView* ViewOf(const TControl* Control);
// The view whose widget is Widget or holds it within the same window; nullptr for
// widgets of no view (menus, pop-up lists, the menu bar).
TQtView* ViewOfWidget(QObject* Widget);
// The control's widget; nullptr without a view. For tests and screenshots.
QWidget* ViewWidget(const TControl* Control);

// Puts the widgets of Parent's children in stacking order.
void RestackChildren(TWinControl* Parent);

// ------------------------------------------------------------------ coordination

// Brings Qt's active window, focus and menu bars in line with the platform's now,
// or soon (from Qt's event loop).
void SyncViewsWithPlatform();
void ScheduleViewSync();
// Qt is about to activate Window because it was shown or asked to; that
// activation is not the user's.
void ExpectActivation(QWidget* Window);
// An exception that a user's action raised: written to standard error, as there
// is nobody to hand it to.
void ReportException(const char* Where);

Qt::CursorShape QtCursorShape(int Cursor);
