#pragma once
// TRecordingPainter: a painter for tests that writes down every drawing call with
// its arguments. Text is measured with the process-wide text metrics. Each call
// also reads as one line of text, for instance
//     FillRect(0,0,100,16,clWindow)
//     DrawText(7,2,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)
//     DrawGraphic(2,3,TIcon,32x32)
//     StretchDraw(2,0,18,16,TIcon,32x32)
//     Line(0,0,10,0,clBlack,1)
//     Rectangle(0,0,10,10,pen=clBlack/1,fill=clWhite)
//     SetPixel(1,2,clRed)
// with colours as ColorToString gives them; clip and back appear only when given,
// as do pen and fill.
#include <vector>

#include "platform/graphics/Painter.h"

enum TPaintOp { poFillRect, poDrawText, poDrawGraphic, poStretchDraw, poLine, poRectangle, poSetPixel };

struct TPaintCall {
    TPaintOp Op = poFillRect;
    TRect Rect; // FillRect, StretchDraw, Rectangle; Line: From in Left/Top, To in Right/Bottom
    TPoint Point; // DrawText, DrawGraphic, SetPixel
    TColor Color = clBlack; // FillRect, Line, SetPixel; Rectangle: the outline
    int Width = 0; // Line, Rectangle: the pen width
    std::optional<TColor> Fill; // Rectangle
    bool Outline = false; // Rectangle: whether Color is drawn
    AnsiString Text;
    TFontData Font;
    std::optional<TRect> Clip;
    std::optional<TColor> Background;
    AnsiString GraphicClass;
    TSize GraphicSize;

    AnsiString ToString() const;
};

class TRecordingPainter : public TPainter {
public:
    std::vector<TPaintCall> Calls;

    // ToString of each call, in order.
    std::vector<AnsiString> Log() const;
    void Clear() { Calls.clear(); }

    void FillRect(const TRect& Rect, TColor Color) override;
    void DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
        const std::optional<TRect>& Clip, const std::optional<TColor>& Background) override;
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) override;
    void DrawGraphic(int X, int Y, const TGraphic& Graphic) override;
    void StretchDraw(const TRect& Rect, const TGraphic& Graphic) override;
    void Line(TPoint From, TPoint To, TColor Color, int Width) override;
    void Rectangle(const TRect& Rect, const std::optional<TColor>& Color, int Width,
        const std::optional<TColor>& Fill) override;
    void SetPixel(int X, int Y, TColor Color) override;
};
