/*
 * Draws into the target raster. Filled rectangles, text and lines all end in Fill, which clips to
 * the surface and overwrites pixels, while graphics go through Blend, which mixes them in by
 * alpha. Coordinates that could leave the int range are worked out in 64 bits and clamped before
 * they become a rectangle.
 */
#include "platform/graphics/RasterPainter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/rtl/CodePage.h"

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 2 gives -1, not
// 0.
int64_t FloorDiv(int64_t A, int64_t B)
{
    int64_t quotient = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? quotient - 1 : quotient;
}

// Narrows the steps [First, Last) of a line from Start by Delta over Steps to those
// whose coordinate may lie in [Low, High); one step of slack on each side.
void KeepStepsInside(
    int64_t Start, int64_t Delta, int64_t Steps, int64_t Low, int64_t High, int64_t& First, int64_t& Last)
{
    // The coordinate never changes, so either all steps stay or none do.
    if (Delta == 0) {
        if (Start < Low || Start >= High) Last = First;
        return;
    }
    // The steps at which the line reaches Low and High, swapped when it runs backwards. From -1000
    // by 2000 over 2000 steps, the range [-1, 101) gives 999 and 1101, so steps 998 to 1102 are
    // kept.
    int64_t a = FloorDiv((Low - Start) * Steps, Delta), b = FloorDiv((High - Start) * Steps, Delta);
    if (a > b) std::swap(a, b);
    First = std::max(First, a - 1);
    Last = std::min(Last, b + 2);
}

int ClampToInt(int64_t Value) { return static_cast<int>(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX)); }

} // namespace

void TRasterPainter::Fill(const TRect& Rect, TRgba Color)
{
    TRect area = IntersectRects(Rect, Surface());
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill(FTarget.Row(y) + area.Left, FTarget.Row(y) + area.Right, Color);
}

void TRasterPainter::FillRect(const TRect& Rect, TColor Color)
{
    if (Color != clNone) Fill(Rect, ColorToRgba(Color));
}

void TRasterPainter::DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
    const std::optional<TRect>& Clip, const std::optional<TColor>& Background)
{
    const TTextMetrics& metrics = TextMetrics();
    TRect area = Clip ? IntersectRects(*Clip, Surface()) : Surface();
    int lineHeight = metrics.TextExtent(Text, Font).cy;
    if (Background && *Background != clNone) {
        int64_t right = static_cast<int64_t>(X) + metrics.TextExtent(Text, Font).cx;
        int64_t bottom = static_cast<int64_t>(Y) + lineHeight;
        Fill(IntersectRects({X, Y, ClampToInt(right), ClampToInt(bottom)}, area), ColorToRgba(*Background));
    }
    if (Font.Color == clNone) return;
    TRgba ink = ColorToRgba(Font.Color);
    int glyphHeight = std::min(THeadlessTextMetrics::PixelHeight(Font), lineHeight);
    int64_t left = X;
    for (size_t offset = 0; offset < Text.size() && left < area.Right;) {
        char32_t code = 0;
        // At least one byte is consumed, so the loop ends even if decoding reports a length of 0.
        size_t length = std::max<size_t>(1, DecodeAnsiChar(Text, offset, code));
        int cellWidth = metrics.TextExtent(Text.substr(offset, length), Font).cx;
        offset += length;
        // Spaces and control characters move the pen but leave no box.
        if (code > U' ') {
            int64_t bottom = static_cast<int64_t>(Y) + lineHeight;
            // The box stands on the bottom of the line and is one pixel narrower than its cell, so
            // neighbouring characters stay apart; a one-pixel cell still gets a box.
            TRect glyph {ClampToInt(left), ClampToInt(bottom - glyphHeight),
                ClampToInt(left + std::max(1, cellWidth - 1)), ClampToInt(bottom)};
            Fill(IntersectRects(glyph, area), ink);
        }
        left += cellWidth;
    }
}

TSize TRasterPainter::TextExtent(const AnsiString& Text, const TFontData& Font)
{
    return TextMetrics().TextExtent(Text, Font);
}

void TRasterPainter::Blend(const TRasterImage& Source, const TRect& Rect)
{
    TRect area = IntersectRects(Rect, Surface());
    int width = Rect.Width(), height = Rect.Height();
    for (int y = area.Top; y < area.Bottom; ++y) {
        // Measured from Rect, not from the clipped area, so a graphic partly off the surface is
        // cut rather than shifted. At equal sizes it picks the same row: offset 2 of 4 gives 5 * 4
        // / 8 = 2.
        int sourceY = static_cast<int>((static_cast<int64_t>(y - Rect.Top) * 2 + 1) * Source.Height()
            / (2 * static_cast<int64_t>(height)));
        for (int x = area.Left; x < area.Right; ++x) {
            int sourceX = static_cast<int>((static_cast<int64_t>(x - Rect.Left) * 2 + 1) * Source.Width()
                / (2 * static_cast<int64_t>(width)));
            FTarget.BlendPixel(x, y, Source.Row(sourceY)[sourceX]);
        }
    }
}

void TRasterPainter::DrawGraphic(int X, int Y, const TGraphic& Graphic)
{
    TRasterImage source = Graphic.ToRaster();
    Blend(source, Bounds(X, Y, source.Width(), source.Height()));
}

void TRasterPainter::StretchDraw(const TRect& Rect, const TGraphic& Graphic)
{
    if (Rect.IsEmpty()) return;
    TRasterImage source = Graphic.ToRaster();
    // Blend reads a source pixel for every target pixel, so an empty source must stop here.
    if (!source.Empty()) Blend(source, Rect);
}

void TRasterPainter::Line(TPoint From, TPoint To, TColor Color, int Width)
{
    if (Color == clNone) return;
    // GDI coordinates are 28-bit; within that range the arithmetic below cannot overflow.
    constexpr int64_t Limit = 1 << 27;
    int64_t x0 = std::clamp<int64_t>(From.X, -Limit, Limit), y0 = std::clamp<int64_t>(From.Y, -Limit, Limit);
    int64_t dx = std::clamp<int64_t>(To.X, -Limit, Limit) - x0,
            dy = std::clamp<int64_t>(To.Y, -Limit, Limit) - y0;
    // One step per pixel along the longer axis, which leaves no gaps.
    int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return;
    int size = std::clamp(Width, 1, 1024);
    int64_t first = 0, last = steps;
    // Widened by the pen size, since a pen centred off the surface can still touch it. Narrowing
    // on both axes ties the loop below to the size of the surface instead of the length of the
    // line.
    KeepStepsInside(x0, dx, steps, -size, FTarget.Width() + size, first, last);
    KeepStepsInside(y0, dy, steps, -size, FTarget.Height() + size, first, last);
    TRgba ink = ColorToRgba(Color);
    for (int64_t i = first; i < last; ++i) {
        // Rounds to the nearest pixel, halves upwards: a line from (0, 0) to (4, 2) visits y 0, 1,
        // 1, 2. Step number steps would be To itself, which is left out.
        int x = static_cast<int>(x0 + FloorDiv(2 * i * dx + steps, 2 * steps));
        int y = static_cast<int>(y0 + FloorDiv(2 * i * dy + steps, 2 * steps));
        // An odd pen is centred on the point; an even one reaches one pixel further right and
        // down.
        Fill(Bounds(x - (size - 1) / 2, y - (size - 1) / 2, size, size), ink);
    }
}

TColor TRasterPainter::GetPixel(int X, int Y)
{
    if (!Surface().Contains(X, Y)) return InvalidPixel;
    return RgbaToColor(FTarget.Pixel(X, Y));
}

void TRasterPainter::SetPixel(int X, int Y, TColor Color)
{
    if (Color != clNone) FTarget.SetPixel(X, Y, ColorToRgba(Color));
}
