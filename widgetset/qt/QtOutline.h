#pragma once
// The view of the outline: a QTreeWidget with one item per node, expanded as the
// nodes are and with the selected node current. A click on an item selects its
// node as a user does (SelectItem), a click on its branch sign expands or
// collapses it, a double click is the platform's (WM_LBUTTONDBLCLK); keys are the
// platform's.
#include <QTreeWidget>
#include <utility>
#include <vector>

#include "platform/vcl/Outline.h"
#include "widgetset/qt/QtControls.h"

class TQtOutlineView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateState() override;
    void UpdateStyle() override;

private:
    TCustomOutline* Outline() const { return static_cast<TCustomOutline*>(Control()); }
    QTreeWidget* Tree() const { return static_cast<QTreeWidget*>(Widget()); }
    void Rebuild();

    std::vector<std::pair<int, QString>> FShape; // level and text of each node shown
    std::vector<QTreeWidgetItem*> FItems; // FItems[i - 1] shows node i
};

void RegisterQtOutlineViews();
