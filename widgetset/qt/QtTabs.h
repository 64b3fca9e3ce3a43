#pragma once
// The view of the tab set: a QTabBar with its tabs along the bottom edge, as the
// classic tab set draws them. A click on a tab chooses it as a user does
// (UserChooseItem, which OnChange may refuse); the bar then shows the platform's
// TabIndex again. An owner-drawn tab set paints itself (a painted view), so that
// OnDrawTab draws the tabs.
#include <QTabBar>

#include "platform/vcl/Tabs.h"
#include "widgetset/qt/QtControls.h"

class TQtTabSetView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateState() override;

private:
    TTabSet* TabSet() const { return static_cast<TTabSet*>(Control()); }
    QTabBar* Bar() const { return static_cast<QTabBar*>(Widget()); }
};

void RegisterQtTabsViews();
