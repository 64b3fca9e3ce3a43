/*
 * Implements the pixel buffer: creation within size limits, bounds-checked pixel access, blending
 * and two ways of scaling. Both scalers start from a transparent result of the target size and
 * return it untouched when either image is empty. The checked methods and the scalers reach pixels
 * through Row, which does no checking itself.
 */
#include "platform/graphics/Raster.h"

#include <algorithm>

TRgba ColorToRgba(TColor Color)
{
    TColor rgb = ColorToRGB(Color);
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 255};
}

TColor RgbaToColor(TRgba Pixel) { return RGBToColor(Pixel.R, Pixel.G, Pixel.B); }

TRasterImage::TRasterImage(int Width, int Height, TRgba Fill)
{
    // Multiplied in 64 bits. 8192 x 8192 is exactly MaxPixels and passes; 16384 x 16384 passes the
    // side limit but not this one.
    if (Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide
        || static_cast<int64_t>(Width) * Height > MaxPixels)
        throw EInvalidGraphic(
            "Image size " + std::to_string(Width) + " x " + std::to_string(Height) + " is out of range");
    // An image with one zero side keeps both sides at 0.
    if (Width == 0 || Height == 0) return;
    FWidth = Width;
    FHeight = Height;
    FPixels.assign(static_cast<size_t>(Width) * Height, Fill);
}

TRgba TRasterImage::Pixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return {};
    return Row(Y)[X];
}

void TRasterImage::SetPixel(int X, int Y, TRgba Value)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
    Row(Y)[X] = Value;
}

void TRasterImage::BlendPixel(int X, int Y, TRgba Value)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight || Value.A == 0) return;
    TRgba& target = Row(Y)[X];
    if (Value.A == 255) {
        target = Value;
        return;
    }
    int alpha = Value.A;
    // The share of the old pixel that still shows. Alpha 128 over an opaque pixel gives keep 127
    // and outAlpha 255, so red 200 over red 100 becomes 150. outAlpha is never 0, since a Value
    // with alpha 0 has already returned.
    int keep = (255 - alpha) * target.A / 255;
    int outAlpha = alpha + keep;
    auto mix = [&](Byte source, Byte dest) {
        return static_cast<Byte>((source * alpha + dest * keep + outAlpha / 2) / outAlpha);
    };
    target = {
        mix(Value.R, target.R), mix(Value.G, target.G), mix(Value.B, target.B), static_cast<Byte>(outAlpha)};
}

void TRasterImage::Fill(TRgba Value) { std::fill(FPixels.begin(), FPixels.end(), Value); }

TRasterImage TRasterImage::ScaledNearest(int Width, int Height) const
{
    TRasterImage result(Width, Height);
    if (Empty() || result.Empty()) return result;
    for (int y = 0; y < Height; ++y) {
        // Doubling keeps the half-pixel centre in whole numbers: reducing 4 rows to 2 takes rows 1
        // and 3.
        int sourceY = static_cast<int>(
            (static_cast<int64_t>(y) * 2 + 1) * FHeight / (static_cast<int64_t>(Height) * 2));
        for (int x = 0; x < Width; ++x) {
            int sourceX = static_cast<int>(
                (static_cast<int64_t>(x) * 2 + 1) * FWidth / (static_cast<int64_t>(Width) * 2));
            result.Row(y)[x] = Row(sourceY)[sourceX];
        }
    }
    return result;
}

namespace {

// The source cells [First, Last) that target cell I of Count covers in Size.
void CoveredSpan(int I, int Count, int Size, int& First, int& Last)
{
    // Neighbouring cells share their boundary when shrinking, so no source cell is skipped or
    // counted twice: 5 cells into 2 give [0, 2) and [2, 5).
    First = static_cast<int>(static_cast<int64_t>(I) * Size / Count);
    Last = static_cast<int>(static_cast<int64_t>(I + 1) * Size / Count);
    // When enlarging, a span can come out empty; it then takes one cell. 2 cells into 3 give cells
    // 0, 0 and 1.
    Last = std::max(Last, First + 1);
}

} // namespace

TRasterImage TRasterImage::ScaledBox(int Width, int Height) const
{
    TRasterImage result(Width, Height);
    if (Empty() || result.Empty()) return result;
    for (int y = 0; y < Height; ++y) {
        int top = 0, bottom = 0;
        CoveredSpan(y, Height, FHeight, top, bottom);
        for (int x = 0; x < Width; ++x) {
            int left = 0, right = 0;
            CoveredSpan(x, Width, FWidth, left, right);
            int64_t r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    TRgba pixel = Row(sy)[sx];
                    // Weighting by alpha keeps the colour of transparent pixels out of the
                    // average: an opaque red and a transparent pixel give pure red with alpha 128.
                    r += pixel.R * pixel.A;
                    g += pixel.G * pixel.A;
                    b += pixel.B * pixel.A;
                    a += pixel.A;
                    ++count;
                }
            }
            // Nothing visible is covered: the target stays transparent black, and the division by
            // a is avoided.
            if (a == 0) continue;
            result.Row(y)[x] = {static_cast<Byte>((r + a / 2) / a), static_cast<Byte>((g + a / 2) / a),
                static_cast<Byte>((b + a / 2) / a), static_cast<Byte>((a + count / 2) / count)};
        }
    }
    return result;
}
