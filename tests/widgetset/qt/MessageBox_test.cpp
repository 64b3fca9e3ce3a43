// The message box as it shows on screen: its icon painted, its text on the box's
// colour with room to every side.
#include <QImage>

#include "QtFixture.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "widgetset/qt/QtPainter.h"

namespace {

class MessageBoxOnScreen : public QtFixture { };

struct TShownBox {
    QImage Image;
    QRect Icon;
    QRect Text;
    QColor Ground;
};

// Shows Text in a confirmation box and grabs its client area as the user sees it.
TShownBox ShowBox(const AnsiString& Text)
{
    TShownBox shown;
    TModalHandlerScope grab([&](TCustomForm* Form) {
        auto* box = dynamic_cast<TMessageForm*>(Form);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->Icon(), nullptr);
        shown.Image = ViewOf(box)->ClientWidget()->grab().toImage();
        auto rectOf = [](TControl* Control) {
            return QRect(Control->Left(), Control->Top(), Control->Width(), Control->Height());
        };
        shown.Icon = rectOf(box->Icon());
        shown.Text = rectOf(box->Message());
        shown.Ground = QtColor(box->Color());
        CloseModal(box, mrNo);
    });
    MessageDlg(Text, mtConfirmation, {mbYes, mbNo}, 0);
    return shown;
}

bool IsBlue(QColor Colour)
{
    return Colour.blue() > Colour.red() + 60 && Colour.blue() > Colour.green() + 30;
}

bool IsInk(QColor Colour) { return Colour.lightness() < 100; }

} // namespace

TEST_F(MessageBoxOnScreen, TheQuestionIconIsPaintedAndTheTextHasTheBoxColourAndAMargin)
{
    TShownBox box = ShowBox("Do you really want to leave the demo?");
    ASSERT_FALSE(box.Image.isNull());

    int blue = 0;
    int white = 0;
    for (int y = box.Icon.top(); y <= box.Icon.bottom(); ++y) {
        for (int x = box.Icon.left(); x <= box.Icon.right(); ++x) {
            QColor pixel = box.Image.pixelColor(x, y);
            blue += IsBlue(pixel);
            white += pixel == QColor(Qt::white);
        }
    }
    EXPECT_GT(blue, box.Icon.width() * box.Icon.height() / 3) << "the disc";
    EXPECT_GT(white, 20) << "the question mark";
    EXPECT_EQ(box.Image.pixelColor(box.Icon.topLeft()), box.Ground) << "the icon's corner";

    // The text is ink on the box's colour, never on a white strip, and the ink
    // keeps clear of the right edge.
    int inkRight = -1;
    int whiteBesideText = 0;
    for (int y = box.Text.top(); y <= box.Text.bottom(); ++y) {
        for (int x = box.Text.left(); x < box.Image.width(); ++x) {
            QColor pixel = box.Image.pixelColor(x, y);
            whiteBesideText += pixel == QColor(Qt::white);
            if (IsInk(pixel)) inkRight = std::max(inkRight, x);
        }
    }
    EXPECT_EQ(whiteBesideText, 0);
    ASSERT_GE(inkRight, box.Text.left()) << "no text drawn";
    EXPECT_GE(box.Image.width() - 1 - inkRight, 12);
    EXPECT_EQ(box.Image.pixelColor(box.Text.left(), box.Text.top()), box.Ground);
}
