#pragma once
// TPainter: what a canvas draws on. The raster painter draws into a bitmap, the
// recording painter writes the calls down for tests, a widgetset paints on screen.
// Coordinates are device pixels; rectangles exclude Right and Bottom. Colours may
// be system colours; a painter maps them with ColorToRGB, and draws nothing for
// clNone.
#include <optional>

#include "platform/graphics/Font.h"
#include "platform/graphics/Types.h"

class TGraphic;

// What GetPixel answers for a point outside the surface, as Win32 GetPixel does.
constexpr TColor InvalidPixel = TColor(-1);

class TPainter {
public:
    virtual ~TPainter() = default;

    virtual void FillRect(const TRect& Rect, TColor Color) = 0;
    // Text whose first character cell has its top-left corner at (X, Y). With a
    // Background the cells are filled with it first. With a Clip nothing is drawn
    // outside it.
    virtual void DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
        const std::optional<TRect>& Clip, const std::optional<TColor>& Background)
        = 0;
    virtual TSize TextExtent(const AnsiString& Text, const TFontData& Font) = 0;
    // The graphic at its natural size, its transparent pixels leaving the surface.
    virtual void DrawGraphic(int X, int Y, const TGraphic& Graphic) = 0;
    // The graphic scaled into Rect.
    virtual void StretchDraw(const TRect& Rect, const TGraphic& Graphic) = 0;
    // A line from From up to, but not including, To.
    virtual void Line(TPoint From, TPoint To, TColor Color, int Width) = 0;

    // The outline in Color (when given), Width pixels wide just inside Rect, over
    // the inside filled with Fill (when given). The default draws it with FillRect.
    virtual void Rectangle(
        const TRect& Rect, const std::optional<TColor>& Color, int Width, const std::optional<TColor>& Fill);
    // InvalidPixel unless the painter draws on pixels it can read.
    virtual TColor GetPixel(int X, int Y) { return InvalidPixel; }
    virtual void SetPixel(int X, int Y, TColor Color) { }
};
