#pragma once
// The view of TBitBtn: a push button with its glyph, the first image of Glyph or,
// without one, the standard icon of its Kind. TSpeedButton paints itself (a
// painted view).
#include "platform/vcl/Buttons.h"
#include "widgetset/qt/QtStdCtrls.h"

class TQtBitBtnView : public TQtButtonView {
public:
    using TQtButtonView::TQtButtonView;

protected:
    void UpdateStyle() override;
    void UpdateState() override { UpdateStyle(); }
};

// The icon Qt's style shows for a kind; empty for bkCustom.
QIcon BitBtnKindIcon(TBitBtnKind Kind);

void RegisterQtButtonsViews();
