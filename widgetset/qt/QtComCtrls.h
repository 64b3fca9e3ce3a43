#pragma once
// The views of the common controls: the list view (a QTreeWidget with a column
// header in the report style) and the header control (a QHeaderView). A click on
// an item or a section is chosen as a user does (SelectItem, ClickColumn,
// ClickSection); Qt neither selects nor resizes by itself. The status bar paints
// itself (a painted view).
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "platform/vcl/ComCtrls.h"
#include "widgetset/qt/QtControls.h"

class TQtListViewView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateState() override;
    void UpdateStyle() override { UpdateItems(); }

private:
    TListView* ListView() const { return static_cast<TListView*>(Control()); }
    QTreeWidget* Tree() const { return static_cast<QTreeWidget*>(Widget()); }
    void MirrorColumns();
    void MirrorRows();
};

class TQtHeaderControlView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateState() override { UpdateItems(); }
    void UpdateStyle() override { UpdateItems(); }

private:
    THeaderControl* HeaderControl() const { return static_cast<THeaderControl*>(Control()); }
    QHeaderView* Header() const { return static_cast<QHeaderView*>(Widget()); }
};

Qt::Alignment QtAlignment(TAlignment Alignment);

void RegisterQtComCtrlsViews();
