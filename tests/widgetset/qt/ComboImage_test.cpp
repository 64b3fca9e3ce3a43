// The kit's icon combo box on screen: its selection field and its drop-down list
// are drawn by its own DrawItem through a TCanvas over QPainter, so the icon and
// the text sit where its layout puts them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "QtFixture.h"
#include "controls/Mcombbox.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Icon.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtTextMetrics.h"

namespace {

const char* const EmptyFormText = R"(object ComboForm: TForm
  Left = 30
  Top = 30
  Caption = 'Icons'
  ClientHeight = 120
  ClientWidth = 240
end
)";

const TRgba Red {255, 0, 0, 255};
const TRgba Green {0, 160, 0, 255};

bool IsColour(QColor Pixel, TRgba Wanted)
{
    return std::abs(Pixel.red() - Wanted.R) < 40 && std::abs(Pixel.green() - Wanted.G) < 40
        && std::abs(Pixel.blue() - Wanted.B) < 40;
}

// Pixels of ink (text) in a rectangle: those unlike the item's background, which
// the pixel at Background shows.
int InkPixels(const QImage& Image, const QRect& Area, QPoint Background)
{
    QRgb background = Image.pixel(Background);
    int ink = 0;
    for (int x = std::max(Area.left(), 0); x <= std::min(Area.right(), Image.width() - 1); ++x)
        for (int y = std::max(Area.top(), 0); y <= std::min(Area.bottom(), Image.height() - 1); ++y)
            if (std::abs(qGray(Image.pixel(x, y)) - qGray(background)) > 60) ++ink;
    return ink;
}

// The columns between the icon and the text of a row.
QRect Gap(const QRect& Icon, const QRect& Text, const QRect& Row)
{
    int left = Icon.left() < Text.left() ? Icon.right() + 2 : Text.right() + 2;
    int right = Icon.left() < Text.left() ? Text.left() - 2 : Icon.left() - 2;
    return QRect(QPoint(left, Row.top()), QPoint(right, Row.bottom()));
}

class ComboImageTest : public QtFixture {
protected:
    TMComboBox* MakeCombo(TOwnAlign Align)
    {
        TCustomForm* form = MakeForm(EmptyFormText);
        auto* combo = new TMComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 200, 0);
        combo->SetItemHeight(20);
        combo->SetShowIcons(true);
        combo->SetResizeIcon(true);
        combo->SetAlignIcon(Align);
        combo->SetAlignText(Align);
        combo->Items()->Add("English");
        combo->Items()->Add("Deutsch");
        TIcon red;
        red.SetRaster(TRasterImage(32, 32, Red));
        TIcon green;
        green.SetRaster(TRasterImage(32, 32, Green));
        combo->AttachIcon(0, &red);
        combo->AttachIcon(1, &green);
        combo->SetItemIndex(0);
        combo->SetVisible(true);
        form->Show();
        Settle();
        return combo;
    }
};

// The item's layout for an icon resized to the row: the icon a square of the
// row's height one pixel in from the margin, the text TextMargin beyond it.
struct TItemLayout {
    QRect Icon;
    QRect Text;
};

TItemLayout Layout(TMComboBox* Combo, const QRect& Row, const AnsiString& Text)
{
    int height = Row.height();
    int width = QFontMetrics(QtFont(Combo->Font()->Data())).horizontalAdvance(QtString(Text));
    int inner = Row.left() + 1;
    if (Combo->AlignIcon() == oaLeft) {
        QRect icon(inner + Combo->IconMargin(), Row.top(), height, height);
        return {icon, QRect(icon.left() + height + Combo->TextMargin() - 1, Row.top(), width, height)};
    }
    int right = Row.left() + Row.width() - 1 - Combo->IconMargin();
    QRect icon(right - height + 1, Row.top(), height - 1, height);
    return {icon, QRect(icon.left() - width - Combo->TextMargin(), Row.top(), width, height)};
}

} // namespace

TEST_F(ComboImageTest, TheFieldAndTheListShowIconAndTextWhereTheLayoutPutsThem)
{
    for (TOwnAlign align : {oaLeft, oaRight}) {
        SCOPED_TRACE(align == oaLeft ? "left" : "right");
        TMComboBox* combo = MakeCombo(align);
        auto* widget = WidgetOf<QComboBox>(combo);
        ASSERT_NE(widget, nullptr);

        QStyleOptionComboBox option;
        option.initFrom(widget);
        option.frame = true;
        QRect field = widget->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget);
        QImage closed = widget->grab().toImage();
        TItemLayout shown = Layout(combo, field, "English");
        QRect gap = Gap(shown.Icon, shown.Text, field);
        EXPECT_TRUE(IsColour(closed.pixelColor(shown.Icon.center()), Red));
        EXPECT_GT(InkPixels(closed, shown.Text, gap.center()), 10);
        EXPECT_EQ(InkPixels(closed, gap, gap.center()), 0);

        widget->showPopup();
        Settle();
        QAbstractItemView* list = widget->view();
        QRect row = list->visualRect(list->model()->index(1, 0));
        EXPECT_EQ(row.height(), combo->ItemHeight());
        QImage dropped = list->viewport()->grab().toImage();
        TItemLayout item = Layout(combo, row, "Deutsch");
        EXPECT_TRUE(IsColour(dropped.pixelColor(item.Icon.center()), Green));
        QRect itemGap = Gap(item.Icon, item.Text, row);
        EXPECT_GT(InkPixels(dropped, item.Text, itemGap.center()), 10);
        EXPECT_EQ(InkPixels(dropped, itemGap, itemGap.center()), 0);
        widget->hidePopup();
        FreeForms();
    }
}
