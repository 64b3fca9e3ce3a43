/*
 * Mirrors an outline in a tree widget and turns clicks on the tree into changes of the outline. An
 * update compares the levels and texts of the nodes with those last shown, rebuilds the tree only
 * if they differ, and then applies expansion and selection. Mouse input changes the outline and
 * not the tree, whose state is set from the outline. Nodes are numbered from 1 and the item list
 * from 0, which accounts for the shifts by one.
 */
#include "widgetset/qt/QtOutline.h"

#include <QMouseEvent>

#include "widgetset/qt/QtPainter.h"

QWidget* TQtOutlineView::CreateWidget(QWidget* Parent)
{
    auto* tree = new QTreeWidget(Parent);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // Double clicks go to the platform, so the tree must not expand a node by itself as well.
    tree->setExpandsOnDoubleClick(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}

bool TQtOutlineView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    QTreeWidget* tree = Tree();
    // Other parts of the widget, such as its scroll bars, stay with Qt.
    if (Receiver != tree->viewport()) return false;
    // A move reports no button, so moves go this way along with right and middle clicks.
    if (Event->button() != Qt::LeftButton || Event->type() == QEvent::MouseButtonDblClick) {
        SendMouse(Event, Receiver);
        return true;
    }
    // Left releases are swallowed, so the tree does not act on half a click.
    if (Event->type() != QEvent::MouseButtonPress) return true;
    QPoint point = Event->position().toPoint();
    QTreeWidgetItem* item = tree->itemAt(point);
    auto found = std::find(FItems.begin(), FItems.end(), item);
    if (!item || found == FItems.end()) return true;
    int index = static_cast<int>(found - FItems.begin()) + 1;
    TCustomOutline* outline = Outline();
    QRect rect = tree->visualItemRect(item);
    // The branch sign lies in the strip one indentation wide left of the item. With an indentation
    // of 20 and an item starting at 40, x from 20 to 39 is on the sign; x = 10 is not and selects
    // the node.
    bool onBranch = point.x() < rect.left() && point.x() >= rect.left() - tree->indentation();
    if (onBranch && item->childCount() > 0) {
        UserAction([=] {
            TOutlineNode* node = outline->Items(index);
            node->SetExpanded(!node->Expanded());
        });
    } else {
        UserAction([=] { outline->SelectItem(index); });
    }
    return true;
}

void TQtOutlineView::UpdateItems()
{
    TCustomOutline* outline = Outline();
    std::vector<std::pair<int, QString>> shape;
    shape.reserve(static_cast<size_t>(outline->ItemCount()));
    for (int i = 1; i <= outline->ItemCount(); ++i) {
        TOutlineNode* node = outline->Items(i);
        shape.emplace_back(node->Level(), QtString(node->Text()));
    }
    // Rebuilding would lose the scroll position, so a mere change of selection or expansion leaves
    // the items in place.
    if (shape != FShape) {
        FShape = std::move(shape);
        Rebuild();
    }
    UpdateState();
}

void TQtOutlineView::Rebuild()
{
    QTreeWidget* tree = Tree();
    // clear() deletes the items, so the pointers to them must go as well.
    tree->clear();
    FItems.clear();
    std::vector<QTreeWidgetItem*> lastAtLevel;
    for (const auto& [level, text] : FShape) {
        size_t depth = static_cast<size_t>(std::max(level, 1));
        // The parent is the last item one level up. A node that skips a level, such as 3 directly
        // after 1, finds none and is put at the top of the tree.
        QTreeWidgetItem* parent
            = depth > 1 && depth - 1 <= lastAtLevel.size() ? lastAtLevel[depth - 2] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, text);
        // Shrinking forgets deeper items of the previous branch, so a later node cannot be
        // attached to them.
        lastAtLevel.resize(depth);
        lastAtLevel[depth - 1] = item;
        FItems.push_back(item);
    }
}

void TQtOutlineView::UpdateState()
{
    TCustomOutline* outline = Outline();
    // The state may be updated while node count and items differ; only nodes that have an item are
    // touched.
    int count = std::min(outline->ItemCount(), static_cast<int>(FItems.size()));
    for (int i = 1; i <= count; ++i) {
        bool expanded = outline->Items(i)->Expanded();
        if (FItems[static_cast<size_t>(i - 1)]->isExpanded() != expanded)
            FItems[static_cast<size_t>(i - 1)]->setExpanded(expanded);
    }
    int selected = outline->SelectedItem();
    // A selection outside 1 to count leaves the tree without a current item.
    QTreeWidgetItem* current
        = selected >= 1 && selected <= count ? FItems[static_cast<size_t>(selected - 1)] : nullptr;
    if (Tree()->currentItem() != current) Tree()->setCurrentItem(current);
    if (current) Tree()->scrollToItem(current);
}

void TQtOutlineView::UpdateStyle()
{
    TOutlineStyle style = Outline()->OutlineStyle();
    Tree()->setRootIsDecorated(style != osText && style != osPictureText);
    Tree()->setFrameShape(Outline()->BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void RegisterQtOutlineViews() { RegisterQtView<TCustomOutline, TQtOutlineView>(); }
