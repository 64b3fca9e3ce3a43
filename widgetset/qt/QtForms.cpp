/*
 * Mirrors a form into a Qt window with an optional menu bar above a client widget, and carries the
 * user's resizing, moving, closing and activating back to the platform. Qt's events enter through
 * the window class, which passes them to its view; the view drops what already matches the form
 * and runs the rest through UserAction. In the other direction the Update methods write the form
 * to the window, while SyncFormsWithPlatform brings over menus, active window and focus. Both
 * directions share one list of expected activations, which tells a requested activation from the
 * user's.
 */
#include "widgetset/qt/QtForms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QPixmap>
#include <vector>

#include "platform/graphics/Icon.h"
#include "platform/vcl/Menus.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtMenus.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtTextMetrics.h"

// The window of a form view: a menu bar over the client area.
class TQtFormWindow : public QWidget {
public:
    TQtFormWindow(TQtFormView* View, QWidget* Parent)
        : QWidget(Parent)
        , Client(new QWidget(this))
        , FView(View)
    {
        // Without this Qt would not paint the palette colour that UpdateColor sets on the client
        // area.
        Client->setAutoFillBackground(true);
    }

    // The window can outlive its view. Once forgotten, it still lays itself out and refuses to
    // close, but reports nothing.
    void Forget() { FView = nullptr; }
    QMenuBar* EnsureMenuBar()
    {
        if (!Bar) {
            Bar = new QMenuBar(this);
            // A native bar could sit outside the window, and then the height added for it would be
            // wrong.
            Bar->setNativeMenuBar(false);
        }
        return Bar;
    }
    // Tests isHidden, not isVisible: a bar already shown inside a window that is not yet on screen
    // must count, or the bounds computed before the first show would miss it.
    int BarHeight() const { return Bar && !Bar->isHidden() ? Bar->sizeHint().height() : 0; }
    void Layout()
    {
        int bar = BarHeight();
        if (Bar && !Bar->isHidden()) Bar->setGeometry(0, 0, width(), bar);
        // With a bar 20 high, a 400x320 window gives a client area of 400x300 at (0, 20). The
        // height stops at 0 when the window is shorter than the bar.
        Client->setGeometry(0, bar, width(), std::max(height() - bar, 0));
    }

    QWidget* Client;
    QPointer<QMenuBar> Bar;

protected:
    bool event(QEvent* Event) override
    {
        // The call may end the view, so FView is not used after it; the window itself is still
        // there for Qt's own handling.
        if (Event->type() == QEvent::WindowActivate && FView) FView->QtActivated();
        return QWidget::event(Event);
    }
    void resizeEvent(QResizeEvent* Event) override
    {
        Layout();
        // Spontaneous events come from the window system. Resizes made by the program need the
        // layout too, but must not return as the user's.
        if (Event->spontaneous() && FView) FView->UserResized();
    }
    void moveEvent(QMoveEvent* Event) override
    {
        if (Event->spontaneous() && FView && isWindow()) FView->UserMoved();
    }
    // NOTE: the views never close a window (they hide it), so a close is the user's.
    void closeEvent(QCloseEvent* Event) override
    {
        // Ignoring the event keeps the window open until the form itself decides to hide.
        Event->ignore();
        if (FView) FView->UserClosed();
    }

private:
    TQtFormView* FView;
};

namespace {

struct TExpectedActivation {
    QPointer<QWidget> Window;
    qint64 Deadline;
};

// NOTE: a request that Qt never fulfils must not swallow the user's next
// activation of that window forever, so expectations expire.
constexpr qint64 ExpectationLifetime = 1000;

std::vector<TExpectedActivation>& Expected()
{
    static std::vector<TExpectedActivation> expected;
    return expected;
}

void PruneExpected()
{
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    // An entry also goes when its window is deleted, as the QPointer is then null. One made at
    // 5000 has the deadline 6000: it still counts at 6000 and is gone at 6001.
    std::erase_if(Expected(),
        [now](const TExpectedActivation& entry) { return !entry.Window || entry.Deadline < now; });
}

// Uses up one entry per activation, so a second activation of the same window counts as the user's
// unless it was expected too.
bool TakeExpected(QWidget* Window)
{
    PruneExpected();
    auto found = std::find_if(Expected().begin(), Expected().end(),
        [Window](const TExpectedActivation& entry) { return entry.Window == Window; });
    if (found == Expected().end()) return false;
    Expected().erase(found);
    return true;
}

bool IsExpected(QWidget* Window)
{
    PruneExpected();
    return std::any_of(Expected().begin(), Expected().end(),
        [Window](const TExpectedActivation& entry) { return entry.Window == Window; });
}

TQtView* ViewOfWindow(HWND Window) { return Window ? ViewOf(FindControl(Window)) : nullptr; }

void SyncActiveWindow()
{
    TQtView* view = ViewOfWindow(GetActiveWindow());
    if (!view || !view->Widget()) return;
    QWidget* window = view->Widget()->window();
    // A pending expectation means that the activation was already requested, so repeated syncs do
    // not ask again.
    if (!window->isVisible() || QApplication::activeWindow() == window || IsExpected(window)) return;
    // Must come before the request, since Qt may deliver the activation during the call.
    ExpectActivation(window);
    window->activateWindow();
    window->raise();
}

void SyncFocus()
{
    TQtView* view = ViewOfWindow(GetFocus());
    QWidget* target = view ? view->FocusWidget() : nullptr;
    if (!target || !target->isVisible()) return;
    // Asks the window for its own focus widget, which it remembers even while it is inactive.
    QWidget* current = target->window()->focusWidget();
    // Focus on a widget inside the target is left there, so a part of a composite widget does not
    // lose it at each sync.
    if (current && (current == target || target->isAncestorOf(current))) return;
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace

void ExpectActivation(QWidget* Window)
{
    Expected().push_back({Window, QDateTime::currentMSecsSinceEpoch() + ExpectationLifetime});
}

// ------------------------------------------------------------------ TQtFormView

TQtFormView::TQtFormView(TControl* AControl)
    : TQtView(AControl)
{
}

QWidget* TQtFormView::CreateWidget(QWidget* Parent)
{
    FWindow = new TQtFormWindow(this, Parent);
    FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    return FWindow;
}

QWidget* TQtFormView::ClientWidget() const { return FWindow ? FWindow->Client : Widget(); }

QMenuBar* TQtFormView::MenuBar() const { return FWindow ? FWindow->Bar.data() : nullptr; }

void TQtFormView::Detach()
{
    // Cuts the link before the inherited Detach hides the window, so that events from then on do
    // not reach this view.
    if (FWindow) FWindow->Forget();
    FWindow = nullptr;
    TQtView::Detach();
}

bool TQtFormView::TopLevel() const { return FWindow && FWindow->isWindow(); }

int TQtFormView::MenuHeight() const { return FWindow ? FWindow->BarHeight() : 0; }

void TQtFormView::UpdateAll()
{
    // Flags come first because changing them can hide the window, and the menu goes in before the
    // inherited pass so that the bar's height is known to it.
    ApplyWindowFlags();
    SyncMenu();
    ApplyIcon();
    TQtView::UpdateAll();
}

void TQtFormView::UpdateBounds()
{
    TCustomForm* form = Form();
    // A 400x300 form with a bar 20 high gets a 400x320 window.
    QSize size(form->Width(), form->Height() + MenuHeight());
    bool sizeable = form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin;
    if (TopLevel() && !sizeable)
        FWindow->setFixedSize(size);
    else {
        // Lifts the limits that an earlier setFixedSize may have left, or a form that becomes
        // sizeable would stay locked.
        FWindow->setMinimumSize(0, 0);
        FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (FWindow->size() != size) FWindow->resize(size);
    // Needed even if the size stayed the same, since the bar may have come or gone and no resize
    // event follows.
    FWindow->Layout();
    QPoint position(form->Left(), form->Top());
    if (FWindow->pos() != position) FWindow->move(position);
}

void TQtFormView::UpdateCaption() { FWindow->setWindowTitle(QtString(Form()->Caption())); }

void TQtFormView::UpdateVisible()
{
    bool visible = Form()->Visible();
    if (!TopLevel()) {
        FWindow->setVisible(visible);
        return;
    }
    // Showing a window again would record an expectation that no activation may answer.
    if (visible == FWindow->isVisible()) return;
    if (visible)
        ShowWindow();
    else
        FWindow->hide();
}

void TQtFormView::ShowWindow()
{
    // Qt applies a change of modality when a window is shown, so this precedes the show calls.
    FWindow->setWindowModality(Form()->Modal() ? Qt::ApplicationModal : Qt::NonModal);
    ExpectActivation(FWindow);
    switch (Form()->WindowState()) {
    case wsMinimized:
        FWindow->showMinimized();
        break;
    case wsMaximized:
        FWindow->showMaximized();
        break;
    default:
        FWindow->show();
        break;
    }
    ScheduleViewSync();
}

// Set on the client area rather than the window, so the menu bar keeps its own font; the colour is
// handled likewise.
void TQtFormView::UpdateFont() { FWindow->Client->setFont(QtFont(Form()->Font()->Data())); }

void TQtFormView::UpdateColor()
{
    QPalette palette = FWindow->Client->palette();
    palette.setColor(QPalette::Window, QtColor(Form()->Color()));
    FWindow->Client->setPalette(palette);
}

void TQtFormView::UpdateState()
{
    // A hidden window needs nothing here, as ShowWindow reads the state when it appears.
    if (!TopLevel() || !FWindow->isVisible()) return;
    switch (Form()->WindowState()) {
    case wsMinimized:
        FWindow->showMinimized();
        break;
    case wsMaximized:
        FWindow->showMaximized();
        break;
    default:
        FWindow->showNormal();
        break;
    }
}

void TQtFormView::UpdateStyle()
{
    // Changing the flags of a visible window would make Qt hide it.
    if (!FWindow->isVisible()) ApplyWindowFlags();
    ApplyIcon();
}

void TQtFormView::Invalidate(bool Now)
{
    if (Now && FWindow->isVisible())
        FWindow->Client->repaint();
    else
        FWindow->Client->update();
}

void TQtFormView::ApplyWindowFlags()
{
    if (!TopLevel()) return;
    TCustomForm* form = Form();
    TFormBorderStyle border = form->BorderStyle();
    Qt::WindowFlags flags = border == bsDialog                ? Qt::Dialog
        : (border == bsToolWindow || border == bsSizeToolWin) ? Qt::Tool
                                                              : Qt::Window;
    // Turns off Qt's default title bar hints, so each wanted button must be named below. A
    // bsSizeable form with biSystemMenu and biMinimize gets close and minimize but no maximize; a
    // bsDialog form gets close alone.
    flags |= Qt::CustomizeWindowHint;
    if (border == bsNone)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::WindowTitleHint;
    TBorderIcons icons = form->BorderIcons();
    bool boxes = border == bsSingle || border == bsSizeable;
    if (border != bsNone && icons.Contains(biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (boxes && icons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (boxes && icons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (form->FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (FWindow->windowFlags() != flags) FWindow->setWindowFlags(flags);
}

void TQtFormView::ApplyIcon()
{
    if (!TopLevel()) return;
    TIcon* icon = Form()->Icon();
    FWindow->setWindowIcon(
        icon && !icon->Empty() ? QIcon(QPixmap::fromImage(QtImage(icon->ToRaster()))) : QIcon());
}

void TQtFormView::SyncMenu()
{
    if (!FWindow) return;
    TMainMenu* menu = Form()->Menu();
    std::string signature = menu ? QtMenuBarSignature(menu) : std::string();
    // This runs for the forms at each sync, so an unchanged menu must cost little and leave the
    // bar alone.
    if (signature == FMenuSignature) return;
    FMenuSignature = signature;
    // Keeps the size change made by UpdateBounds from being read as the user's.
    TQtMirrorScope mirroring(this);
    if (signature.empty()) {
        // The bar is kept for reuse; hidden, it adds no height.
        if (FWindow->Bar) FWindow->Bar->hide();
    } else {
        QMenuBar* bar = FWindow->EnsureMenuBar();
        FillQtMenuBar(bar, menu);
        bar->show();
    }
    UpdateBounds();
}

void TQtFormView::UserResized()
{
    if (Mirroring() || !TopLevel()) return;
    TCustomForm* form = Form();
    int width = FWindow->width();
    // Reverses UpdateBounds: a window 320 high with a bar of 20 gives a form height of 300.
    int height = std::max(FWindow->height() - MenuHeight(), 0);
    if (width == form->Width() && height == form->Height()) return;
    UserAction([=] { form->SetBounds(form->Left(), form->Top(), width, height); });
}

void TQtFormView::UserMoved()
{
    if (Mirroring() || !TopLevel()) return;
    TCustomForm* form = Form();
    QPoint position = FWindow->pos();
    if (position.x() == form->Left() && position.y() == form->Top()) return;
    UserAction([=] { form->SetBounds(position.x(), position.y(), form->Width(), form->Height()); });
}

void TQtFormView::UserClosed()
{
    HWND window = Window();
    // The form may be destroyed while it handles the message, so the action holds the handle, not
    // the view.
    if (window) UserAction([=] { SendMessage(window, WM_CLOSE, 0, 0); });
}

void TQtFormView::QtActivated()
{
    // Takes the expectation before the other tests, so that it is spent even when the platform
    // already agrees.
    if (!FWindow || TakeExpected(FWindow)) return;
    HWND window = Window();
    // A disabled form, such as one behind a modal form, must not become active through Qt.
    if (!window || GetActiveWindow() == window || !Form()->Visible() || !IsWindowEnabled(window)) return;
    UserAction([=] { SetActiveWindow(window); });
}

// ----------------------------------------------------------------------- helpers

TQtFormView* FormViewOf(TQtView* View)
{
    if (!View) return nullptr;
    // The cast also yields nullptr when the form has no view or one of another class.
    return dynamic_cast<TQtFormView*>(ViewOf(GetParentForm(View->Control())));
}

void ActivateFormOf(TQtView* View)
{
    TQtFormView* form = FormViewOf(View);
    HWND window = form ? form->Window() : nullptr;
    if (!window || GetActiveWindow() == window || !IsWindowVisible(window)) return;
    TQtView::UserAction([=] { SetActiveWindow(window); });
}

void SyncFormsWithPlatform()
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (auto* view = dynamic_cast<TQtFormView*>(ViewOf(Screen->Forms(i)))) view->SyncMenu();
    }
    SyncActiveWindow();
    SyncFocus();
}

void RegisterQtFormsViews() { RegisterQtView<TCustomForm, TQtFormView>(); }
