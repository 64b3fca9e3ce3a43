/*
 * Checks text measuring, the calls a canvas passes to its painter and the pixels that drawing
 * leaves in a bitmap. A canvas with a TRecordingPainter turns calls into log lines, one from a
 * bitmap draws real pixels, and one without a painter can measure but not draw. Text metrics are
 * shared state outside the canvas: the test that installs TFixedMetrics must put the built-in ones
 * back, because the sizes expected elsewhere depend on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/Graphics.h"

using ::testing::ElementsAre;

namespace {

// Colours the left half of the columns and leaves the rest as a new image has them, transparent.
// The caller owns the icon.
std::unique_ptr<TIcon> HalfTransparentIcon(int Side, TRgba Color)
{
    TRasterImage image(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side / 2; ++x)
            image.SetPixel(x, y, Color);
    auto icon = std::make_unique<TIcon>();
    icon->SetRaster(image);
    return icon;
}

// Every pixel of Bitmap that has Color lies inside Inside; at least one has it.
void ExpectColorOnlyInside(const TBitmap& Bitmap, TColor Color, const TRect& Inside)
{
    int found = 0;
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            if (Bitmap.Pixel(x, y) == Color) {
                ++found;
                EXPECT_TRUE(Inside.Contains(x, y)) << "pixel at " << x << "," << y;
            }
    // Without this count a bitmap on which nothing was drawn would pass.
    EXPECT_GT(found, 0);
}

// Counts 10 per byte and ignores the font, so its results can't be mistaken for those of the
// built-in metrics.
class TFixedMetrics : public TTextMetrics {
public:
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) const override
    {
        return {static_cast<int>(Text.size()) * 10, 50};
    }
};

} // namespace

TEST(TextMetrics, HeadlessMetricsAreFixed)
{
    // Sizes of one character cell for a font height. Height 0 measures like the default, -11.
    struct Case {
        int height;
        int charWidth;
        int lineHeight;
    } cases[] = {{-11, 7, 13}, {-8, 5, 10}, {0, 7, 13}, {16, 10, 19}, {-1, 1, 1}, {-13, 8, 16}};
    TCanvas canvas;
    for (const Case& test : cases) {
        canvas.Font()->SetHeight(test.height);
        EXPECT_EQ(canvas.TextWidth("abc"), 3 * test.charWidth) << test.height;
        EXPECT_EQ(canvas.TextHeight("abc"), test.lineHeight) << test.height;
    }
    canvas.Font()->SetHeight(-11);
    // Empty text has no width but keeps the height of a line.
    EXPECT_EQ(canvas.TextExtent(""), (TSize {0, 13}));
    // The literal is split because the e would otherwise be read as another hex digit of \x9F.
    // Seven bytes make five characters, 5 * 7 = 35.
    EXPECT_EQ(canvas.TextWidth("Gr\xC3\xB6\xC3\x9F"
                               "e"),
        35)
        << "five characters in UTF-8";
    // Bold text is no wider: 7 letters * 7 = 49.
    canvas.Font()->SetStyle({fsBold});
    EXPECT_EQ(canvas.TextWidth("Deutsch"), 49);
}

TEST(TextMetrics, AWidgetsetCanInstallItsOwn)
{
    TFixedMetrics fixed;
    SetTextMetrics(&fixed);
    TRecordingPainter painter;
    TCanvas canvas(&painter);
    EXPECT_EQ(canvas.TextExtent("abcd"), (TSize {40, 50}));
    // Has to happen before fixed goes out of scope, or later measuring would go through a dangling
    // pointer. The same canvas then returns to 4 * 7 = 28 by 13.
    SetTextMetrics(nullptr);
    EXPECT_EQ(canvas.TextExtent("abcd"), (TSize {28, 13}));
}

TEST(Canvas, DrawsThroughThePainter)
{
    TRecordingPainter painter;
    TCanvas canvas(&painter);
    canvas.Brush()->SetColor(clWindow);
    canvas.FillRect(Rect(0, 0, 100, 16));
    // TextRect yields two log entries: it fills the rectangle with the brush, then draws the text
    // clipped to it.
    canvas.TextRect(Rect(1, 0, 99, 16), 7, 2, "Deutsch");
    // With a clear brush FillRect reaches the painter no more, and the texts below are logged
    // without a back colour.
    canvas.Brush()->SetStyle(bsClear);
    canvas.FillRect(Rect(0, 0, 5, 5));
    TRect clip = Rect(1, 0, 99, 16);
    canvas.Font()->SetColor(clHighlightText);
    canvas.Font()->SetHeight(-16);
    canvas.ExtTextOut(7, 2, ETO_CLIPPED, &clip, "English");
    canvas.TextOut(3, 4, "x");
    EXPECT_THAT(painter.Log(),
        ElementsAre("FillRect(0,0,100,16,clWindow)", "FillRect(1,0,99,16,clWindow)",
            "DrawText(7,2,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)",
            "DrawText(7,2,'English',font=-16,color=clHighlightText,clip=1,0,99,16)",
            "DrawText(3,4,'x',font=-16,color=clHighlightText)"));
    // TextOut moves the pen to the end of the text: 3 plus one character of 10 at height -16.
    EXPECT_EQ(canvas.PenPos(), (TPoint {3 + 10, 4}));
}

TEST(Canvas, DrawsGraphicsLinesAndFrames)
{
    TRecordingPainter painter;
    TCanvas canvas(&painter);
    std::unique_ptr<TIcon> icon = HalfTransparentIcon(32, {255, 0, 0, 255});
    TIcon empty;
    canvas.Draw(2, 3, icon.get());
    canvas.StretchDraw(Rect(2, 0, 18, 16), icon.get());
    // Neither an empty icon nor a null graphic is an error; both leave no entry in the log.
    canvas.Draw(0, 0, &empty);
    canvas.Draw(0, 0, nullptr);
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    canvas.Pen()->SetStyle(psClear);
    // A clear pen draws nothing but still moves, which is why PenPos is (10,10) at the end.
    canvas.LineTo(10, 10);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Brush()->SetColor(clRed);
    // FrameRect outlines in the brush colour and does not fill, while Rectangle outlines with the
    // pen and fills with the brush.
    canvas.FrameRect(Rect(0, 0, 4, 4));
    canvas.Rectangle(1, 1, 5, 5);
    EXPECT_THAT(painter.Log(),
        ElementsAre("DrawGraphic(2,3,TIcon,32x32)", "StretchDraw(2,0,18,16,TIcon,32x32)",
            "Line(0,0,10,0,clBlack,1)", "Rectangle(0,0,4,4,pen=clRed/1)",
            "Rectangle(1,1,5,5,pen=clBlack/1,fill=clRed)"));
    EXPECT_EQ(canvas.PenPos(), (TPoint {10, 10}));
    EXPECT_EQ(painter.Calls[0].Point, (TPoint {2, 3}));
    // A recording painter has no pixels to read back.
    EXPECT_EQ(canvas.Pixels(0, 0), InvalidPixel);
}

TEST(Canvas, WithoutAPainterMeasuresButDoesNotDraw)
{
    TCanvas canvas;
    EXPECT_EQ(canvas.TextWidth("ab"), 14);
    EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
    EXPECT_THROW(canvas.TextOut(0, 0, "a"), EInvalidOperation);
    EXPECT_EQ(canvas.Pixels(0, 0), InvalidPixel);
}

TEST(RasterPainter, FillsAndReadsPixels)
{
    TBitmap bitmap;
    bitmap.SetSize(20, 10);
    EXPECT_EQ(bitmap.Pixel(19, 9), clWhite);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    // Right and bottom are exclusive: columns 2 to 5 and rows 3 to 4 are filled.
    bitmap.Canvas()->FillRect(Rect(2, 3, 6, 5));
    ExpectColorOnlyInside(bitmap, clRed, Rect(2, 3, 6, 5));
    EXPECT_EQ(bitmap.Pixel(2, 3), clRed);
    EXPECT_EQ(bitmap.Pixel(5, 4), clRed);
    EXPECT_EQ(bitmap.Pixel(6, 4), clWhite);

    bitmap.Canvas()->Brush()->SetColor(clBtnFace);
    // The part outside the bitmap is cut off, which leaves row 0. The system colour is stored as
    // its RGB value.
    bitmap.Canvas()->FillRect(Rect(-5, -5, 100, 1));
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), TColor(0xC0C0C0));
    EXPECT_EQ(bitmap.Canvas()->Pixels(20, 0), InvalidPixel);
    bitmap.Canvas()->SetPixels(7, 7, clBlue);
    EXPECT_EQ(bitmap.Pixel(7, 7), clBlue);

    bitmap.Canvas()->MoveTo(0, 9);
    bitmap.Canvas()->LineTo(5, 9);
    EXPECT_EQ(bitmap.Pixel(0, 9), clBlack);
    EXPECT_EQ(bitmap.Pixel(4, 9), clBlack);
    EXPECT_EQ(bitmap.Pixel(5, 9), clWhite) << "the end point is not drawn";
    // The line spans two billion columns, of which the bitmap has 20; the part that crosses it
    // must still be drawn.
    bitmap.Canvas()->MoveTo(-1000000000, 8);
    bitmap.Canvas()->LineTo(1000000000, 8);
    EXPECT_EQ(bitmap.Pixel(13, 8), clBlack);
}

TEST(RasterPainter, ClippedTextStaysInsideItsRectangle)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetColor(clRed);
    canvas->Brush()->SetStyle(bsClear);
    TRect clip = Rect(2, 2, 12, 15);
    // Six cells need 42 columns, more than both the clip and the bitmap offer.
    canvas->ExtTextOut(0, 2, ETO_CLIPPED, &clip, "WWWWWW");
    ExpectColorOnlyInside(bitmap, clRed, clip);
    // Cells are 7 x 13 with glyphs of 6 x 11 at their bottom: the first glyph covers
    // columns 0-5 and rows 4-14, the second starts at column 7.
    EXPECT_EQ(bitmap.Pixel(2, 4), clRed);
    EXPECT_EQ(bitmap.Pixel(2, 3), clWhite);
    EXPECT_EQ(bitmap.Pixel(6, 10), clWhite);
    EXPECT_EQ(bitmap.Pixel(7, 10), clRed);
    // The last column and row inside the clip, whose right 12 and bottom 15 are exclusive.
    EXPECT_EQ(bitmap.Pixel(11, 14), clRed);

    TBitmap opaque;
    opaque.SetSize(40, 20);
    opaque.Canvas()->Brush()->SetColor(clYellow);
    // The cells start at columns 1, 8 and 15, and the background ends before 1 + 3 * 7 = 22.
    opaque.Canvas()->TextOut(1, 1, "a b");
    EXPECT_EQ(opaque.Pixel(7, 5), clYellow) << "the gap between two glyphs";
    EXPECT_EQ(opaque.Pixel(10, 5), clYellow) << "the blank";
    EXPECT_EQ(opaque.Pixel(1, 5), clBlack);
    EXPECT_EQ(opaque.Pixel(22, 5), clWhite) << "after the text";
}

TEST(RasterPainter, DrawsIconsOverTheBackground)
{
    std::unique_ptr<TIcon> icon = HalfTransparentIcon(32, {0, 0, 255, 255});
    TBitmap bitmap;
    bitmap.SetSize(32, 32);
    bitmap.Canvas()->Brush()->SetColor(clWindow);
    bitmap.Canvas()->FillRect(Rect(0, 0, 32, 32));
    bitmap.Canvas()->Draw(0, 0, icon.get());
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlue);
    EXPECT_EQ(bitmap.Pixel(15, 31), clBlue);
    // Columns 16 and up are transparent in the icon, so the white fill shows through.
    EXPECT_EQ(bitmap.Pixel(16, 0), clWhite);

    TBitmap item;
    item.SetSize(40, 20);
    // Scaled from 32 to 16 pixels, the blue half covers columns 2 to 9 and the white half 10 to
    // 17.
    item.Canvas()->StretchDraw(Rect(2, 2, 18, 18), &bitmap);
    EXPECT_EQ(item.Pixel(2, 2), clBlue);
    EXPECT_EQ(item.Pixel(9, 17), clBlue);
    EXPECT_EQ(item.Pixel(10, 2), clWhite);
    EXPECT_EQ(item.Pixel(18, 2), clWhite);
    item.Canvas()->Brush()->SetColor(clBlack);
    // Black differs from both colours of the bitmap, so a skipped pixel can be told from a drawn
    // one below.
    item.Canvas()->FillRect(Rect(20, 0, 40, 20));
    // Pixel (3,19) of item comes from (15,31) of the bitmap, the last blue column.
    item.Canvas()->Draw(-12, -12, &bitmap);
    EXPECT_EQ(item.Pixel(3, 19), clBlue);

    bitmap.SetTransparent(true);
    EXPECT_EQ(bitmap.TransparentColor(), clBlue) << "the bottom-left pixel";
    // Blue pixels are now left out, so black stays at column 20. Column 36 shows source column 16,
    // which is white.
    item.Canvas()->Draw(20, 0, &bitmap);
    EXPECT_EQ(item.Pixel(20, 0), clBlack);
    EXPECT_EQ(item.Pixel(36, 0), clWhite);
}
