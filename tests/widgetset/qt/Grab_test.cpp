// Pictures of what is open on the screen: the pop-ups over a window, a pop-up
// menu drawn without being shown, and raster images saved as PNG files.
#include "QtFixture.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Png.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "support/TempDir.h"

namespace {

class GrabTest : public QtFixture { };

TEST_F(GrabTest, AnOpenListIsDrawnOverTheWindowAndNothingElseIs)
{
    TCustomForm* form = MakeForm(InputFormText);
    form->Show();
    auto* combo = Find<TComboBox>(form, "ComboBox1");
    // The picture of the closed state is the yardstick for everything below; with no pop-up open,
    // both ways of grabbing must give the same pixels.
    const TRasterImage closed = Qt->Widgetset()->Grab(form);
    ASSERT_FALSE(closed.Empty());
    EXPECT_EQ(Qt->Widgetset()->GrabWithPopups(form), closed);

    combo->SetDroppedDown(true);
    const TRasterImage open = Qt->Widgetset()->GrabWithPopups(form);
    // The list may reach beyond the window's edge, which makes the joint picture larger; a list
    // that fits inside leaves the size alone. Hence "at least" and not "greater".
    EXPECT_GE(open.Width(), closed.Width());
    EXPECT_GE(open.Height(), closed.Height());
    EXPECT_NE(open, closed);
    // The window's own picture stays as it was.
    EXPECT_EQ(Qt->Widgetset()->Grab(form).Width(), closed.Width());
    // Once the list is closed, the picture must match the first one again, so nothing of the
    // pop-up may remain.
    combo->SetDroppedDown(false);
    EXPECT_EQ(Qt->Widgetset()->GrabWithPopups(form), closed);
}

TEST_F(GrabTest, APopupMenuIsDrawnWithoutBeingShown)
{
    TCustomForm* form = MakeForm(InputFormText);
    auto* menu = new TPopupMenu(form);
    // A menu without items has nothing to draw and gives an empty image.
    EXPECT_TRUE(Qt->Widgetset()->GrabPopupMenu(menu).Empty());
    auto add = [&](const char* Caption) {
        auto* item = new TMenuItem(form);
        item->SetCaption(Caption);
        menu->Items()->Add(item);
    };
    add("About ...");
    const TRasterImage one = Qt->Widgetset()->GrabPopupMenu(menu);
    add("Help Contents");
    add("Edit Languages");
    const TRasterImage three = Qt->Widgetset()->GrabPopupMenu(menu);
    ASSERT_FALSE(one.Empty());
    // Both pictures contain the frame once, so three items are more than twice as high as one when
    // a row is higher than the frame: with a frame of 4 and rows of 20, 64 against 48.
    EXPECT_GT(three.Height(), one.Height() * 2);
    // Neither the widgetset nor the menu itself may count the drawing as a pop-up.
    EXPECT_EQ(Qt->Widgetset()->PopupMenus(), 0);
    EXPECT_EQ(menu->PopupCount(), 0);
}

TEST_F(GrabTest, ARasterImageIsSavedAsAPngFile)
{
    TempDir dir;
    // Unequal sides reveal swapped dimensions, and the one blue pixel in the last column of the
    // last row reveals a mirrored picture or exchanged colour channels.
    TRasterImage image(5, 3, ColorToRgba(clRed));
    image.SetPixel(4, 2, ColorToRgba(clBlue));
    ASSERT_TRUE(TQtWidgetset::SaveImage(image, dir.File("red.png")));
    const std::string bytes = ReadWholeFile(dir.File("red.png"));
    // The file is read back with the platform's own decoder. The span only points into the string
    // of bytes, which therefore has to outlive the call.
    const TRasterImage read
        = DecodePng(TByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "png"), 64);
    EXPECT_EQ(read, image);
    // Saving reports failure by its result, both for an image without pixels and for a folder that
    // does not exist, which is not created on the way.
    EXPECT_FALSE(TQtWidgetset::SaveImage(TRasterImage(), dir.File("empty.png")));
    EXPECT_FALSE(TQtWidgetset::SaveImage(image, dir.File("no/such/folder/red.png")));
}

} // namespace
