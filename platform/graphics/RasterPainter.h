#pragma once
// TRasterPainter: draws into an RGBA raster that it does not own, with real pixels
// that can be read back. Text is laid out with the process-wide text metrics and
// drawn as one box per character (see TextMetrics.h); graphics are blended by
// their alpha, and stretched ones take the nearest source pixel.
#include "platform/graphics/Painter.h"
#include "platform/graphics/Raster.h"

class TRasterPainter : public TPainter {
public:
    explicit TRasterPainter(TRasterImage& Target)
        : FTarget(Target)
    {
    }

    void FillRect(const TRect& Rect, TColor Color) override;
    void DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
        const std::optional<TRect>& Clip, const std::optional<TColor>& Background) override;
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) override;
    void DrawGraphic(int X, int Y, const TGraphic& Graphic) override;
    void StretchDraw(const TRect& Rect, const TGraphic& Graphic) override;
    void Line(TPoint From, TPoint To, TColor Color, int Width) override;
    TColor GetPixel(int X, int Y) override;
    void SetPixel(int X, int Y, TColor Color) override;

private:
    TRect Surface() const { return {0, 0, FTarget.Width(), FTarget.Height()}; }
    void Fill(const TRect& Rect, TRgba Color);
    void Blend(const TRasterImage& Source, const TRect& Rect);

    TRasterImage& FTarget;
};
