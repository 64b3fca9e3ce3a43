/*
 * Paints a grid with its frame and turns the mouse wheel into row scrolling. The paint callback
 * draws the control first and the frame over it, so cells cannot cover the border.
 */
#include "widgetset/qt/QtGrids.h"

#include <QWheelEvent>

#include "widgetset/qt/QtPainter.h"

namespace {

constexpr int WheelRows = 3;

} // namespace

QWidget* TQtGridView::CreateWidget(QWidget* Parent)
{
    auto* widget = static_cast<TQtPaintedWidget*>(TQtPaintedView::CreateWidget(Parent));
    widget->OnPaint = [this](TQtPainter& Painter) {
        PaintControl(Painter);
        PaintFrame(Painter);
    };
    return widget;
}

void TQtGridView::PaintFrame(TQtPainter& Painter)
{
    auto* grid = static_cast<TCustomGrid*>(Control());
    if (grid->BorderStyle() != bsSingle) return;
    int width = grid->Width();
    int height = grid->Height();
    Painter.FillRect(Rect(0, 0, width, 1), clBtnShadow);
    Painter.FillRect(Rect(0, 0, 1, height), clBtnShadow);
    Painter.FillRect(Rect(0, height - 1, width, height), clBtnHighlight);
    Painter.FillRect(Rect(width - 1, 0, width, height), clBtnHighlight);
}

bool TQtGridView::WheelInput(QWheelEvent* Event)
{
    int steps = Event->angleDelta().y() / 120;
    // Deltas under one notch of 120 scroll nothing but are still used up.
    if (steps == 0) return true;
    auto* grid = static_cast<TCustomGrid*>(Control());
    // With 1 fixed row, 50 rows and 10 visible, last is 40: a notch down moves row 5 to 8, and 39
    // to 40. The max keeps clamp's range valid when all rows fit.
    int last = std::max(grid->FixedRows(), grid->RowCount() - grid->VisibleRowCount());
    int top = std::clamp(grid->TopRow() - steps * WheelRows, grid->FixedRows(), last);
    if (top != grid->TopRow()) UserAction([=] { grid->SetTopRow(top); });
    return true;
}

void RegisterQtGridsViews() { RegisterQtView<TCustomGrid, TQtGridView>(); }
