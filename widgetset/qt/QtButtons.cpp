/*
 * Puts an icon on a bitmap button's Qt widget and sets which side of the caption it takes.
 * UpdateStyle lets the base view do its styling first, then takes the control's own glyph or, when
 * that is empty, the standard icon for its kind. State changes run the same path, and registration
 * ties the view to TBitBtn.
 */
#include "widgetset/qt/QtButtons.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include "platform/graphics/Bitmap.h"
#include "widgetset/qt/QtPainter.h"

namespace {

// The first of the glyph's images, its transparent colour left out.
QIcon GlyphIcon(TBitmap* Glyph, int NumGlyphs)
{
    TRasterImage raster = Glyph->ToRaster();
    // The images lie side by side, so a 32 pixel wide bitmap with NumGlyphs 2 gives 16 per image.
    // The max keeps a count of 0 from dividing by zero.
    int width = raster.Width() / std::max(NumGlyphs, 1);
    if (width <= 0 || raster.Height() <= 0) return QIcon();
    return QIcon(QPixmap::fromImage(QtImage(raster).copy(0, 0, width, raster.Height())));
}

} // namespace

QIcon BitBtnKindIcon(TBitBtnKind Kind)
{
    QStyle::StandardPixmap pixmap;
    switch (Kind) {
    case bkOK:
        pixmap = QStyle::SP_DialogOkButton;
        break;
    case bkCancel:
        pixmap = QStyle::SP_DialogCancelButton;
        break;
    case bkHelp:
        pixmap = QStyle::SP_DialogHelpButton;
        break;
    case bkYes:
        pixmap = QStyle::SP_DialogYesButton;
        break;
    case bkNo:
        pixmap = QStyle::SP_DialogNoButton;
        break;
    case bkClose:
        pixmap = QStyle::SP_DialogCloseButton;
        break;
    case bkAbort:
        pixmap = QStyle::SP_BrowserStop;
        break;
    case bkRetry:
        pixmap = QStyle::SP_BrowserReload;
        break;
    case bkIgnore:
        pixmap = QStyle::SP_DialogDiscardButton;
        break;
    case bkAll:
        pixmap = QStyle::SP_DialogApplyButton;
        break;
    default:
        return QIcon();
    }
    return QApplication::style()->standardIcon(pixmap);
}

void TQtBitBtnView::UpdateStyle()
{
    TQtButtonView::UpdateStyle();
    auto* button = static_cast<TBitBtn*>(Control());
    QIcon icon = button->Glyph()->Empty() ? BitBtnKindIcon(button->Kind())
                                          : GlyphIcon(button->Glyph(), button->NumGlyphs());
    Button()->setIcon(icon);
    // Qt draws the icon at the leading edge, so a right-to-left direction moves it to the right of
    // the caption.
    Button()->setLayoutDirection(button->Layout() == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void RegisterQtButtonsViews() { RegisterQtView<TBitBtn, TQtBitBtnView>(); }
