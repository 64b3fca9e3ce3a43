/*
 * Turns drawing calls into painter calls, filling in colours, widths and font from the canvas's
 * own brush, pen and font. Drawing methods get the painter through Drawing, which throws when
 * there is none; measuring text and reading pixels work without one. The pen position is the state
 * carried between calls: LineTo and TextOut both leave it where they end.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Graphic.h"
#include "platform/graphics/TextMetrics.h"

GLOTTER_REGISTER_CLASS(TCanvas)
{
    // The setters copy into the canvas's own tools with Assign, so a tool passed in is not kept.
    c.Property("Brush", &TCanvas::Brush, &TCanvas::SetBrush);
    c.Property("Font", &TCanvas::Font, &TCanvas::SetFont);
    c.Property("Pen", &TCanvas::Pen, &TCanvas::SetPen);
}

TCanvas::TCanvas(TPainter* APainter)
    : FPainter(APainter)
    , FFont(std::make_unique<TFont>())
    , FBrush(std::make_unique<TBrush>())
    , FPen(std::make_unique<TPen>())
{
}

TCanvas::~TCanvas() = default;

TPainter& TCanvas::Drawing() const
{
    if (!FPainter) throw EInvalidOperation("Canvas does not allow drawing");
    return *FPainter;
}

// No value tells the painter to leave the inside of a shape or the background of text unfilled.
std::optional<TColor> TCanvas::BrushFill() const
{
    if (FBrush->Style() == bsClear) return std::nullopt;
    return FBrush->Color();
}

void TCanvas::FillRect(const TRect& Rect)
{
    // Fetched before the brush test, so a canvas without a painter raises even when a clear brush
    // would draw nothing.
    TPainter& painter = Drawing();
    if (FBrush->Style() != bsClear) painter.FillRect(Rect, FBrush->Color());
}

// The brush style is not consulted, so the frame appears with a bsClear brush too.
void TCanvas::FrameRect(const TRect& Rect) { Drawing().Rectangle(Rect, FBrush->Color(), 1, std::nullopt); }

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    std::optional<TColor> outline;
    if (FPen->Style() != psClear) outline = FPen->Color();
    Drawing().Rectangle({X1, Y1, X2, Y2}, outline, FPen->Width(), BrushFill());
}

void TCanvas::LineTo(int X, int Y)
{
    TPainter& painter = Drawing();
    if (FPen->Style() != psClear) painter.Line(FPenPos, {X, Y}, FPen->Color(), FPen->Width());
    // Moves even when the pen is psClear, so a following LineTo starts from the right point.
    FPenPos = {X, Y};
}

void TCanvas::TextOut(int X, int Y, const AnsiString& Text)
{
    ExtTextOut(X, Y, 0, nullptr, Text);
    // Text 30 pixels wide drawn at X = 10 leaves the pen at X = 40, with Y at the top of the text
    // as passed in.
    FPenPos = {X + TextWidth(Text), Y};
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const AnsiString& Text)
{
    unsigned options = ETO_CLIPPED;
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(X, Y, options, &Rect, Text);
}

void TCanvas::ExtTextOut(int X, int Y, unsigned Options, const TRect* Rect, const AnsiString& Text)
{
    TPainter& painter = Drawing();
    // The fill must come before the text or it would cover it. It ignores bsClear, which is why
    // TextRect tests the style itself. Without a Rect, both options have no effect.
    if ((Options & ETO_OPAQUE) && Rect) painter.FillRect(*Rect, FBrush->Color());
    std::optional<TRect> clip;
    if ((Options & ETO_CLIPPED) && Rect) clip = *Rect;
    painter.DrawText(X, Y, Text, FFont->Data(), clip, BrushFill());
}

TSize TCanvas::TextExtent(const AnsiString& Text) const
{
    // The painter that draws the text also measures it, so widths match what appears.
    if (FPainter) return FPainter->TextExtent(Text, FFont->Data());
    return TextMetrics().TextExtent(Text, FFont->Data());
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    TPainter& painter = Drawing();
    if (Graphic && !Graphic->Empty()) painter.DrawGraphic(X, Y, *Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic)
{
    TPainter& painter = Drawing();
    if (Graphic && !Graphic->Empty()) painter.StretchDraw(Rect, *Graphic);
}

// Reading without a painter gives InvalidPixel, whereas SetPixels raises.
TColor TCanvas::Pixels(int X, int Y) const { return FPainter ? FPainter->GetPixel(X, Y) : InvalidPixel; }

void TCanvas::SetPixels(int X, int Y, TColor Color) { Drawing().SetPixel(X, Y, Color); }
