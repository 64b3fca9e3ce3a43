#pragma once
// TRasterImage: a plain RGBA pixel buffer, the common currency of bitmaps, icons
// and painters. Alpha is straight (not premultiplied); 0 is fully transparent.
// Pixel access outside the image reads transparent black and writes nothing.
#include <cstdint>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/rtl/Types.h"

struct TRgba {
    Byte R = 0;
    Byte G = 0;
    Byte B = 0;
    Byte A = 0;
    bool operator==(const TRgba&) const = default;
};

// The opaque pixel of a colour (system colours through ColorToRGB).
TRgba ColorToRgba(TColor Color);
// The colour of a pixel, ignoring its alpha.
TColor RgbaToColor(TRgba Pixel);

class TRasterImage {
public:
    // The largest image: larger sizes raise EInvalidGraphic.
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = 64 * 1024 * 1024;

    TRasterImage() = default;
    TRasterImage(int Width, int Height, TRgba Fill = {});

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    TRgba Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TRgba Value);
    // Draws Value over the pixel, by its alpha.
    void BlendPixel(int X, int Y, TRgba Value);
    void Fill(TRgba Value);
    TRgba* Row(int Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
    const TRgba* Row(int Y) const { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }

    // Each target pixel takes the source pixel under its centre (for drawing).
    TRasterImage ScaledNearest(int Width, int Height) const;
    // Each target pixel averages the source pixels it covers, weighted by alpha;
    // enlarging repeats pixels (for making small icons of large ones).
    TRasterImage ScaledBox(int Width, int Height) const;

    bool operator==(const TRasterImage&) const = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TRgba> FPixels;
};
