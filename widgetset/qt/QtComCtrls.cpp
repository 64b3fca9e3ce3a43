/*
 * Shows a list view and a header control in Qt widgets that hold a copy of the control's data.
 * Updates run from control to widget, rewriting columns, rows and selection by index, so row or
 * section i in Qt is item i in the control. Mouse input runs the other way: a left press becomes
 * an index, is checked against the control's count and is passed to the control in UserAction. The
 * selection shown is then set from the control by UpdateState.
 */
#include "widgetset/qt/QtComCtrls.h"

#include <QMouseEvent>

#include "platform/classes/Strings.h"
#include "widgetset/qt/QtPainter.h"

Qt::Alignment QtAlignment(TAlignment Alignment)
{
    Qt::Alignment horizontal = Alignment == taRightJustify ? Qt::AlignRight
        : Alignment == taCenter                            ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

// -------------------------------------------------------------- TQtListViewView

QWidget* TQtListViewView::CreateWidget(QWidget* Parent)
{
    auto* tree = new QTreeWidget(Parent);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->header()->setSectionsMovable(false);
    // A stretched last section would take the spare width and override the column width that
    // MirrorColumns sets.
    tree->header()->setStretchLastSection(false);
    return tree;
}

bool TQtListViewView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    QTreeWidget* tree = Tree();
    bool left = Event->button() == Qt::LeftButton;
    TListView* view = ListView();
    if (Receiver == tree->header()->viewport() || Receiver == tree->header()) {
        if (left && Event->type() == QEvent::MouseButtonPress) {
            // The event may come from the header or its viewport, so the point goes through global
            // coordinates. Past the last section the index is -1, and a list without columns still
            // has one Qt column, which the count check rejects.
            int column = tree->header()->logicalIndexAt(
                tree->header()->mapFromGlobal(Event->globalPosition().toPoint()));
            if (column >= 0 && column < view->Columns()->Count())
                UserAction([=] { view->ClickColumn(column); });
        }
        return true;
    }
    // Receivers other than the header and the row area, such as a scroll bar, are reported as not
    // handled.
    if (Receiver != tree->viewport()) return false;
    // Moves carry no button in Event->button(), so they take this path too, as do other buttons
    // and double clicks. Left presses and releases go on below and do not reach SendMouse.
    if (!left || Event->type() == QEvent::MouseButtonDblClick) {
        SendMouse(Event, Receiver);
        return true;
    }
    if (Event->type() == QEvent::MouseButtonPress) {
        QModelIndex index = tree->indexAt(Event->position().toPoint());
        if (index.isValid() && index.row() < view->Items()->Count())
            UserAction([view, row = index.row()] { view->SelectItem(row); });
    }
    return true;
}

void TQtListViewView::UpdateItems()
{
    // The order matters: MirrorRows fills as many cells as the tree has columns, and UpdateState
    // can select only rows that exist.
    MirrorColumns();
    MirrorRows();
    UpdateState();
}

void TQtListViewView::MirrorColumns()
{
    TListView* view = ListView();
    QTreeWidget* tree = Tree();
    bool report = view->ViewStyle() == vsReport;
    // One column is the least, since column 0 carries the item captions even outside the report
    // style or when no columns are defined.
    int columns = report ? std::max(view->Columns()->Count(), 1) : 1;
    if (tree->columnCount() != columns) tree->setColumnCount(columns);
    tree->setHeaderHidden(!report || !view->ShowColumnHeaders());
    QTreeWidgetItem* header = tree->headerItem();
    for (int i = 0; i < columns; ++i) {
        if (!report || i >= view->Columns()->Count()) {
            header->setText(i, QString());
            continue;
        }
        TListColumn* column = view->Columns()->Items(i);
        header->setText(i, QtString(column->Caption()));
        header->setTextAlignment(i, QtAlignment(column->Alignment()));
        if (tree->header()->sectionSize(i) != column->Width())
            tree->header()->resizeSection(i, column->Width());
    }
}

void TQtListViewView::MirrorRows()
{
    TListView* view = ListView();
    QTreeWidget* tree = Tree();
    TListItems* items = view->Items();
    // Surplus rows go from the end, so the remaining rows keep their index. takeTopLevelItem hands
    // over ownership, hence the delete.
    while (tree->topLevelItemCount() > items->Count())
        delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    for (int row = 0; row < items->Count(); ++row) {
        // An item constructed with the tree as parent appends itself, so a new one lands at index
        // row.
        QTreeWidgetItem* shown
            = row < tree->topLevelItemCount() ? tree->topLevelItem(row) : new QTreeWidgetItem(tree);
        TListItem* item = items->Item(row);
        if (shown->text(0) != QtString(item->Caption())) shown->setText(0, QtString(item->Caption()));
        for (int column = 1; column < tree->columnCount(); ++column) {
            TStrings* subItems = item->SubItems();
            // Column 0 is the caption, so column 1 shows sub item 0. With three columns and one
            // sub item, column 2 is set blank, which also clears old text.
            QString text = column - 1 < subItems->Count() ? QtString(subItems->Get(column - 1)) : QString();
            if (shown->text(column) != text) shown->setText(column, text);
            if (column < view->Columns()->Count())
                shown->setTextAlignment(column, QtAlignment(view->Columns()->Items(column)->Alignment()));
        }
        // Qt draws a check box as soon as the role holds a value, even Unchecked; an invalid
        // variant takes the box away.
        if (view->Checkboxes())
            shown->setCheckState(0, item->Checked() ? Qt::Checked : Qt::Unchecked);
        else
            shown->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TQtListViewView::UpdateState()
{
    TListView* view = ListView();
    QTreeWidget* tree = Tree();
    tree->setSelectionMode(
        view->MultiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A state change can arrive on its own, before the rows are mirrored. With five items and
    // three rows, only the first three are touched.
    int count = std::min(tree->topLevelItemCount(), view->Items()->Count());
    for (int row = 0; row < count; ++row) {
        bool selected = view->Items()->Item(row)->Selected();
        if (tree->topLevelItem(row)->isSelected() != selected) tree->topLevelItem(row)->setSelected(selected);
    }
    int index = view->ItemIndex();
    // NoUpdate moves the current row without changing the selection set above.
    if (index >= 0 && index < count)
        tree->selectionModel()->setCurrentIndex(
            tree->model()->index(index, 0), QItemSelectionModel::NoUpdate);
    tree->setFrameShape(view->BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

// --------------------------------------------------------- TQtHeaderControlView

QWidget* TQtHeaderControlView::CreateWidget(QWidget* Parent)
{
    auto* header = new QHeaderView(Qt::Horizontal, Parent);
    // A header view does not own its model; making it the model's parent deletes both together.
    header->setModel(new QStandardItemModel(header));
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    // Fixed stops the user dragging a section edge, while resizeSection still works from code.
    header->setSectionResizeMode(QHeaderView::Fixed);
    return header;
}

bool TQtHeaderControlView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    if (Event->button() == Qt::LeftButton) {
        if (Event->type() == QEvent::MouseButtonPress) {
            int section
                = Header()->logicalIndexAt(Header()->mapFromGlobal(Event->globalPosition().toPoint()));
            THeaderControl* control = HeaderControl();
            if (section >= 0 && section < control->Sections()->Count())
                UserAction([=] { control->ClickSection(section); });
        }
        return true;
    }
    SendMouse(Event, Receiver);
    return true;
}

void TQtHeaderControlView::UpdateItems()
{
    THeaderSections* sections = HeaderControl()->Sections();
    auto* model = static_cast<QStandardItemModel*>(Header()->model());
    // The model refuses header data for a section it does not have, so the count is set before the
    // texts.
    if (model->columnCount() != sections->Count()) model->setColumnCount(sections->Count());
    for (int i = 0; i < sections->Count(); ++i) {
        THeaderSection* section = sections->Items(i);
        model->setHeaderData(i, Qt::Horizontal, QtString(section->Text()), Qt::DisplayRole);
        model->setHeaderData(
            i, Qt::Horizontal, static_cast<int>(QtAlignment(section->Alignment())), Qt::TextAlignmentRole);
        if (Header()->sectionSize(i) != section->Width()) Header()->resizeSection(i, section->Width());
    }
}

void RegisterQtComCtrlsViews()
{
    RegisterQtView<TListView, TQtListViewView>();
    RegisterQtView<THeaderControl, TQtHeaderControlView>();
}
