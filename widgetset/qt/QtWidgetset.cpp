/*
 * Connects the platform's controls, messages and modal forms to Qt. Control changes reach the
 * views through CreateView, UpdateView and DestroyView, while posted messages come back through
 * TQtPump or are taken straight from the queue by HandleMessage. RunEventLoop and RunModal are
 * both built on HandleMessage and block in WaitForEvents only when there is nothing left to do.
 * The free functions at the end work through file-level pointers to the newest widgetset, which
 * its constructor sets and its destructor clears. Message handlers may free a form at many points,
 * so the modal code rechecks that the form is alive after such calls.
 */
#include "widgetset/qt/QtWidgetset.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <cstdlib>
#include <map>

#include "platform/classes/Strings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtButtons.h"
#include "widgetset/qt/QtComCtrls.h"
#include "widgetset/qt/QtControls.h"
#include "widgetset/qt/QtForms.h"
#include "widgetset/qt/QtGrids.h"
#include "widgetset/qt/QtHelp.h"
#include "widgetset/qt/QtInput.h"
#include "widgetset/qt/QtMenus.h"
#include "widgetset/qt/QtOutline.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtStdCtrls.h"
#include "widgetset/qt/QtTabs.h"
#include "widgetset/qt/QtTextMetrics.h"

// Owns the views, keyed by the address of their control. ViewOf searches the table of the newest
// widgetset.
class TQtViewTable {
public:
    std::map<const TControl*, std::unique_ptr<TQtView>> Views;
};

namespace {

// The widgetset made last; a Qt widgetset made before it (being replaced by it)
// leaves the process-wide hooks to it.
TQtWidgetset* Newest = nullptr;
// These two point into the newest widgetset without owning anything. While they are null, ViewOf
// finds nothing, and syncing or scheduling a sync does nothing.
TQtViewTable* InstalledViews = nullptr;
TQtPump* InstalledPump = nullptr;

const QEvent::Type DeliverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type SyncEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Knows whether a component still exists.
class TFreeWatch : public TComponent {
public:
    explicit TFreeWatch(TComponent* Watched)
        : TComponent(nullptr)
        , FWatched(Watched)
    {
        // Asks the watched component to report its own destruction, which arrives in Notification
        // and clears FWatched.
        FWatched->FreeNotification(this);
    }
    ~TFreeWatch() override
    {
        // A watch that ends first must withdraw its request, or the component would later notify a
        // destroyed object.
        if (FWatched) FWatched->RemoveFreeNotification(this);
    }
    bool Alive() const { return FWatched != nullptr; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
    }

private:
    TComponent* FWatched;
};

void StartApplication(int& Argc, char** Argv)
{
    // An application object made by the program is left alone, so it also keeps its own style and
    // font.
    if (QApplication::instance()) return;
    // NOTE: never freed: Qt's application object cannot be made a second time in a
    // process, and a program (or a test) may install the widgetset again.
    new QApplication(Argc, Argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

void EnterIdle(HWND Window)
{
    // The form may have been freed since its handle was taken, so the handle is checked before
    // use.
    if (Window && IsWindow(Window)) SendMessage(Window, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(Window));
}

} // namespace

// Hands posted messages and view syncs to Qt's event loop, whichever loop runs.
class TQtPump : public QObject {
public:
    void PostDelivery() { Post(DeliverEvent, FDeliveryPending); }
    void PostSync() { Post(SyncEvent, FSyncPending); }

protected:
    bool event(QEvent* Event) override
    {
        if (Event->type() == DeliverEvent) {
            // The flag is cleared before the messages run. A handler may post more or enter a
            // nested modal loop, and those posts need a fresh event to be delivered.
            FDeliveryPending = false;
            TQtView::UserAction([] { ProcessPostedMessages(); });
            return true;
        }
        if (Event->type() == SyncEvent) {
            FSyncPending = false;
            SyncViewsWithPlatform();
            return true;
        }
        return QObject::event(Event);
    }

private:
    void Post(QEvent::Type Type, bool& Pending)
    {
        // At most one event of each kind is pending: ten posts before the loop runs lead to one
        // delivery, which the flag's reset then allows to be asked for again.
        if (Pending) return;
        Pending = true;
        QCoreApplication::postEvent(this, new QEvent(Type));
    }

    bool FDeliveryPending = false;
    bool FSyncPending = false;
};

// ------------------------------------------------------------------ TQtWidgetset

TQtWidgetset::TQtWidgetset(int& Argc, char** Argv)
{
    StartApplication(Argc, Argv);
    // RunEventLoop decides when the program ends, so Qt must not quit by itself when the last
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterQtControlsViews();
    RegisterQtFormsViews();
    RegisterQtStdCtrlsViews();
    RegisterQtButtonsViews();
    RegisterQtOutlineViews();
    RegisterQtTabsViews();
    RegisterQtGridsViews();
    RegisterQtComCtrlsViews();
    // InstallQtWidgetset runs this constructor before handing the object to SetWidgetset, so a
    // previous Qt widgetset can still exist here. Taking over Newest now tells its destructor to
    // leave the hooks alone.
    Newest = this;
    FViews = std::make_unique<TQtViewTable>();
    InstalledViews = FViews.get();
    FInput = std::make_unique<TQtInputFilter>();
    qApp->installEventFilter(FInput.get());
    FMetrics = std::make_unique<TQtTextMetrics>();
    SetTextMetrics(FMetrics.get());
    FPump = std::make_unique<TQtPump>();
    FHelp = std::make_unique<TQtHelpViewer>();
    TQtPump* pump = FPump.get();
    InstalledPump = pump;
    SetMessagePostedHandler([pump] { pump->PostDelivery(); });
    // Syncs once more just before the loop sleeps. The pump is the context object, so the
    // connection ends with it.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, pump,
        [] { SyncViewsWithPlatform(); });
}

TQtWidgetset::~TQtWidgetset()
{
    qApp->removeEventFilter(FInput.get());
    // Every view is detached while the table is still complete, and only then are the views
    // destroyed.
    for (auto& entry : FViews->Views)
        entry.second->Detach();
    FViews->Views.clear();
    // Carries out pending deferred deletions of widgets now instead of leaving them to a later
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (FScreenCursor != crDefault) QApplication::restoreOverrideCursor();
    // A newer widgetset already owns the hooks, and clearing them here would cut it off. Otherwise
    // they must be cleared before the members they point to are destroyed.
    if (Newest != this) return;
    Newest = nullptr;
    SetMessagePostedHandler({});
    SetTextMetrics(nullptr);
    InstalledViews = nullptr;
    InstalledPump = nullptr;
}

void TQtWidgetset::CreateView(TControl* Control)
{
    TQtView* parent = ViewOf(Control->Parent());
    // A child whose parent has no view gets none either, and a control without a parent gets one
    // only if it is a form.
    if (Control->Parent() && !parent) return;
    if (!Control->Parent() && !dynamic_cast<TCustomForm*>(Control)) return;
    std::unique_ptr<TQtView> view = MakeQtView(Control);
    TQtView* created = view.get();
    // The view enters the table before Attach, so ViewOf already finds it while its widget is
    // being set up.
    FViews->Views[Control] = std::move(view);
    created->Attach(parent ? parent->ClientWidget() : nullptr);
    RestackChildren(Control->Parent());
    ScheduleViewSync();
}

void TQtWidgetset::UpdateView(TControl* Control, TViewChange Change)
{
    auto found = FViews->Views.find(Control);
    if (found == FViews->Views.end()) return;
    found->second->Update(Change);
    // The other kinds of change end with the view's own Update and need no pass over the forms.
    if (Change == vcAll || Change == vcVisible || Change == vcEnabled || Change == vcFocus)
        ScheduleViewSync();
}

void TQtWidgetset::DestroyView(TControl* Control)
{
    auto found = FViews->Views.find(Control);
    if (found == FViews->Views.end()) return;
    // The view leaves the table first, so ViewOf no longer returns it during Detach, while this
    // local pointer keeps it alive until the function ends.
    std::unique_ptr<TQtView> view = std::move(found->second);
    FViews->Views.erase(found);
    view->Detach();
    ScheduleViewSync();
}

int TQtWidgetset::ViewCount() const { return static_cast<int>(FViews->Views.size()); }

void TQtWidgetset::DeliverPosted()
{
    TQtView::UserAction([] { ProcessPostedMessages(); });
}

void TQtWidgetset::ProcessMessages()
{
    DeliverPosted();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Handling Qt's events may have posted new messages, which are delivered before returning.
    DeliverPosted();
}

bool TQtWidgetset::HandleMessage()
{
    MSG message;
    // Posted messages go ahead of Qt's events, one per call, so that the loops can check for
    // termination or a modal result between two messages.
    if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TQtView::UserAction([&] { DispatchMessage(&message); });
        return true;
    }
    bool handled = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    SyncViewsWithPlatform();
    return handled;
}

bool TQtWidgetset::WaitForEvents()
{
    // Blocks until something arrives. Callers must first make sure that no result or posted
    // message is waiting, since neither check is made here.
    bool handled = QAbstractEventDispatcher::instance()->processEvents(
        QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    SyncViewsWithPlatform();
    return handled;
}

bool TQtWidgetset::AnyWindowShown() const
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows that belong to no view do not count and so cannot keep RunEventLoop going.
        if (window->isVisible() && ViewOfWidget(window)) return true;
    }
    return false;
}

void TQtWidgetset::RunEventLoop()
{
    while (!Application->Terminated()) {
        // Widgets let go outside any event are deleted here, where no event is
        // being delivered to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (HandleMessage()) continue;
        bool done = Application->Idle();
        if (Application->Terminated()) break;
        // Idle work that is unfinished, or that posted messages, earns another round instead of a
        // wait.
        if (!done || HasPostedMessages()) continue;
        if (!AnyWindowShown()) return;
        WaitForEvents();
    }
}

void TQtWidgetset::RunModal(TCustomForm* Form)
{
    ++FModalRuns;
    // The watch is set up before anything that can run handlers, since any of them may free the
    // form.
    TFreeWatch watch(Form);
    HWND window = Form->Handle();
    Settle();
    if (!watch.Alive()) return;
    EnterIdle(window);
    if (TModalHandler handler = CurrentModalHandler()) {
        if (watch.Alive()) handler(Form);
        // The handler has had its one turn. The rest settles the form's result, or does nothing if
        // the handler freed the form.
        RunModalWithoutUser(watch.Alive() ? Form : nullptr);
        return;
    }
    if (!Interactive()) {
        RunModalWithoutUser(Form);
        return;
    }
    while (watch.Alive()) {
        // Termination counts as a cancel, but a result already chosen is kept.
        if (Application->Terminated() && Form->ModalResult() == mrNone) Form->SetModalResult(mrCancel);
        if (Form->ModalResult() != mrNone) {
            if (Form->ModalLoopDone()) return;
            // The form refused to close, yet the application is ending, so the loop leaves with a
            // cancel instead of asking again.
            if (Application->Terminated()) {
                Form->SetModalResult(mrCancel);
                return;
            }
        }
        // After each handled message the loop starts over, so a new result or a freed form is
        // noticed before any wait.
        if (!watch.Alive() || HandleMessage()) continue;
        EnterIdle(window);
        // The idle message may itself have freed the form or set a result; waiting then could
        // block with nothing left to wake the loop.
        if (watch.Alive() && Form->ModalResult() == mrNone) WaitForEvents();
    }
}

void TQtWidgetset::RunModalWithoutUser(TCustomForm* Form)
{
    if (!Form) return;
    TFreeWatch watch(Form);
    Settle();
    if (!watch.Alive()) return;
    // Cancels only when no answer was given, so a result set by the modal handler survives.
    if (Form->ModalResult() == mrNone) Form->SetModalResult(mrCancel);
    // Nobody is left to wait for, so a form that refuses to close is cancelled.
    if (!Form->ModalLoopDone() && watch.Alive()) Form->SetModalResult(mrCancel);
}

void TQtWidgetset::ShowPopupMenu(TPopupMenu* Menu, int X, int Y)
{
    ++FPopupMenus;
    if (Interactive()) ExecQtPopupMenu(Menu, X, Y);
}

void TQtWidgetset::SetScreenCursor(int Cursor)
{
    if (Cursor == FScreenCursor) return;
    // Qt keeps override cursors on a stack, and this holds at most one entry there. Going from
    // default to an hourglass pushes it, going on to a cross replaces it, and returning to default
    // pops it. Pushing twice would leave a stale cursor after the single restore.
    if (Cursor == crDefault)
        QApplication::restoreOverrideCursor();
    else if (FScreenCursor == crDefault)
        QApplication::setOverrideCursor(QCursor(QtCursorShape(Cursor)));
    else
        QApplication::changeOverrideCursor(QCursor(QtCursorShape(Cursor)));
    FScreenCursor = Cursor;
}

void TQtWidgetset::GetFonts(TStrings* Fonts)
{
    Fonts->BeginUpdate();
    Fonts->Clear();
    for (const QString& name : QtFontNames())
        Fonts->Add(FromQtString(name));
    Fonts->EndUpdate();
}

int TQtWidgetset::ScreenWidth()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size is reported as 1024 by 768.
    return screen ? screen->geometry().width() : 1024;
}

int TQtWidgetset::ScreenHeight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

bool TQtWidgetset::ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic)
{
    FHelpFile = HelpFile;
    FHelpContext = Topic.Context;
    FHelp->Show(HelpFile, Topic);
    return true;
}

bool TQtWidgetset::Interactive() const
{
    // A value given to SetInteractive overrides the platform: after SetInteractive(true) even an
    // "offscreen" run waits for a user.
    if (FInteractive >= 0) return FInteractive == 1;
    QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void TQtWidgetset::Settle()
{
    // Delivering messages can post more, so up to three rounds run, ending early once the queue is
    // empty. The limit keeps handlers that post forever from hanging the caller.
    for (int round = 0; round < 3; ++round) {
        DeliverPosted();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        SyncViewsWithPlatform();
        if (!HasPostedMessages()) break;
    }
    // Handles what the last sync left pending in Qt, such as layout and painting.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TRasterImage TQtWidgetset::Grab(TControl* Control)
{
    // Settling comes before the view is looked up, because handlers it runs may create or destroy
    // views.
    Settle();
    QWidget* widget = ViewWidget(Control);
    if (!widget) return TRasterImage();
    return FromQtImage(widget->grab().toImage());
}

bool TQtWidgetset::SaveImage(TControl* Control, const AnsiString& FileName)
{
    Settle();
    QWidget* widget = ViewWidget(Control);
    if (!widget) return false;
    return widget->grab().toImage().save(QtString(FileName), "PNG");
}

TRasterImage TQtWidgetset::GrabWithPopups(TControl* Control)
{
    Settle();
    QWidget* widget = ViewWidget(Control);
    if (!widget) return TRasterImage();
    struct TPiece {
        QPoint At;
        QPixmap Picture;
    };
    // Positions are in screen coordinates: the control's corner is mapped because it may be a
    // child, while top-level pop-ups already report theirs that way. The control comes first so
    // that pop-ups are painted over it.
    std::vector<TPiece> pieces {{widget->mapToGlobal(QPoint(0, 0)), widget->grab()}};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Popup) pieces.push_back({top->pos(), top->grab()});
    QRect area;
    // The area is the smallest rectangle around all pieces. A 200 by 50 control at (100, 100) and
    // a 200 by 120 list at (80, 150) give 220 by 170 from (80, 100), so the control is drawn at
    // (20, 0) and the list at (0, 50).
    for (const TPiece& piece : pieces)
        area = area.united(QRect(piece.At, piece.Picture.size()));
    QImage image(area.size(), QImage::Format_ARGB32);
    // Corners that no piece covers stay transparent; a new QImage starts with undefined pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const TPiece& piece : pieces)
        painter.drawPixmap(piece.At - area.topLeft(), piece.Picture);
    painter.end();
    return FromQtImage(image);
}

TRasterImage TQtWidgetset::GrabPopupMenu(TPopupMenu* Menu)
{
    Settle();
    return Menu ? FromQtImage(GrabQtPopupMenu(Menu)) : TRasterImage();
}

bool TQtWidgetset::SaveImage(const TRasterImage& Image, const AnsiString& FileName)
{
    return !Image.Empty() && QtImage(Image).save(QtString(FileName), "PNG");
}

TQtWidgetset* InstallQtWidgetset(int& Argc, char** Argv)
{
    auto widgetset = std::make_unique<TQtWidgetset>(Argc, Argv);
    // The plain pointer is taken before ownership moves to SetWidgetset, so the caller must not
    // delete it.
    TQtWidgetset* installed = widgetset.get();
    SetWidgetset(std::move(widgetset));
    return installed;
}

TQtWidgetset* QtWidgetset() { return dynamic_cast<TQtWidgetset*>(Widgetset()); }

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty does not count, and one with a value is enough. Nothing
        // is opened to test it.
        if (value && *value) return true;
    }
    return false;
}

// ------------------------------------------------------------ view coordination

TQtView* ViewOf(const TControl* Control)
{
    if (!InstalledViews || !Control) return nullptr;
    auto found = InstalledViews->Views.find(Control);
    return found == InstalledViews->Views.end() ? nullptr : found->second.get();
}

void SyncViewsWithPlatform()
{
    if (InstalledViews) SyncFormsWithPlatform();
}

void ScheduleViewSync()
{
    // The sync runs later from the event loop, so a burst of view changes costs one pass.
    if (InstalledPump) InstalledPump->PostSync();
}
