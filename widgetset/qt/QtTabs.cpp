/*
 * Shows a tab set as a QTabBar along the bottom edge and passes clicks to the control as choices.
 * The control decides which tab is current: a left press goes to UserChooseItem and the state is
 * mirrored again afterwards, whatever came of it. Owner-drawn tab sets get a painted view instead,
 * chosen when the view is created.
 */
#include "widgetset/qt/QtTabs.h"

#include <QMouseEvent>

#include "platform/classes/Strings.h"
#include "widgetset/qt/QtPainter.h"

QWidget* TQtTabSetView::CreateWidget(QWidget* Parent)
{
    auto* bar = new QTabBar(Parent);
    bar->setShape(QTabBar::TriangularSouth);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    return bar;
}

bool TQtTabSetView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    if (Event->button() == Qt::LeftButton && Event->type() == QEvent::MouseButtonPress) {
        int index = Bar()->tabAt(Bar()->mapFromGlobal(Event->globalPosition().toPoint()));
        TTabSet* tabs = TabSet();
        if (index >= 0) UserAction([=] { tabs->UserChooseItem(index); });
        // The choice may run handlers that remove or replace this view, so it is looked up again
        // from the control.
        if (TQtView* view = ViewOf(tabs)) view->Update(vcState);
        return true;
    }
    if (Event->button() == Qt::LeftButton) return true;
    SendMouse(Event, Receiver);
    return true;
}

void TQtTabSetView::UpdateItems()
{
    TStrings* tabs = TabSet()->Tabs();
    QTabBar* bar = Bar();
    // Surplus tabs go from the end and the rest are renamed in place, so the bar is not rebuilt.
    while (bar->count() > tabs->Count())
        bar->removeTab(bar->count() - 1);
    for (int i = 0; i < tabs->Count(); ++i) {
        QString text = QtString(tabs->Get(i));
        if (i < bar->count()) {
            if (bar->tabText(i) != text) bar->setTabText(i, text);
        } else {
            bar->addTab(text);
        }
    }
    UpdateState();
}

void TQtTabSetView::UpdateState()
{
    int index = TabSet()->TabIndex();
    if (index < Bar()->count() && Bar()->currentIndex() != index) Bar()->setCurrentIndex(index);
}

void RegisterQtTabsViews()
{
    RegisterQtView(TTabSet::StaticClass(), [](TControl* Control) -> std::unique_ptr<TQtView> {
        if (static_cast<TTabSet*>(Control)->Style() == tsOwnerDraw)
            return std::make_unique<TQtPaintedView>(Control);
        return std::make_unique<TQtTabSetView>(Control);
    });
}
