#pragma once
// TCanvas: drawing with a font, a brush and a pen on a painter.
//
// The canvas owns its tools and draws through a painter that it does not own. A
// canvas without a painter measures text with the process-wide text metrics but
// raises EInvalidOperation "Canvas does not allow drawing" when asked to draw.
// Text is drawn with the brush colour behind it unless the brush is bsClear;
// ExtTextOut with ETO_OPAQUE fills its rectangle with the brush colour, and with
// ETO_CLIPPED draws nothing outside it, as the Win32 function does.
#include <memory>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Types.h"

class TGraphic;

constexpr unsigned ETO_OPAQUE = 2;
constexpr unsigned ETO_CLIPPED = 4;

class TCanvas : public TPersistent {
    GLOTTER_CLASS(TCanvas, TPersistent)
public:
    explicit TCanvas(TPainter* APainter = nullptr);
    ~TCanvas() override;

    TPainter* Painter() const { return FPainter; }
    void SetPainter(TPainter* Value) { FPainter = Value; }

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { FPenPos = Value; }

    void FillRect(const TRect& Rect); // with the brush, unless it is bsClear
    void FrameRect(const TRect& Rect); // a one-pixel border in the brush colour
    void Rectangle(int X1, int Y1, int X2, int Y2); // pen outline, brush inside
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    void LineTo(int X, int Y); // the end point is not drawn

    // Moves the pen position to the end of the text.
    void TextOut(int X, int Y, const AnsiString& Text);
    // Clipped to Rect, which is filled with the brush first unless it is bsClear.
    void TextRect(const TRect& Rect, int X, int Y, const AnsiString& Text);
    void ExtTextOut(int X, int Y, unsigned Options, const TRect* Rect, const AnsiString& Text);
    TSize TextExtent(const AnsiString& Text) const;
    int TextWidth(const AnsiString& Text) const { return TextExtent(Text).cx; }
    int TextHeight(const AnsiString& Text) const { return TextExtent(Text).cy; }

    // Nothing for nullptr or an empty graphic.
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);

    // InvalidPixel where the painter has no pixels to read.
    TColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TColor Color);

private:
    TPainter& Drawing() const;
    std::optional<TColor> BrushFill() const;

    TPainter* FPainter;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    TPoint FPenPos;
};
