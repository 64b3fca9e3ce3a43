#pragma once
// The view of the grids (TDrawGrid, TStringGrid, TDBGrid): the grid paints itself
// through a TCanvas over QPainter, so owner-drawn cells (OnDrawCell) and column
// titles are drawn as the platform lays them out; mouse and keys are the
// platform's. The mouse wheel scrolls the rows by three. A grid with a single
// border gets the sunken frame that a window system draws around such a window.
#include "platform/vcl/Grids.h"
#include "widgetset/qt/QtControls.h"

class TQtGridView : public TQtPaintedView {
public:
    using TQtPaintedView::TQtPaintedView;
    bool WheelInput(QWheelEvent* Event) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;

private:
    void PaintFrame(TQtPainter& Painter);
};

void RegisterQtGridsViews();
