#pragma once
// TBitmap: an RGBA raster with a canvas that draws into its pixels.
//
// New pixels (SetSize, SetWidth, SetHeight) are opaque white; a size change keeps
// the pixels that stay inside. The Windows BMP format is read with 1, 4, 8, 16, 24
// and 32 bits per pixel (uncompressed or with bit fields, bottom-up or top-down,
// at most MaxSide on each side) and written with 24 bits per pixel, or 32 when a
// pixel is not opaque. When Transparent is set, the pixels of TransparentColor
// (clDefault: the colour of the bottom-left pixel) are left out when drawn.
#include <memory>

#include "platform/graphics/Graphic.h"

class TCanvas;
class TRasterPainter;

class TBitmap : public TGraphic {
    GLOTTER_CLASS(TBitmap, TGraphic)
public:
    static constexpr int MaxSide = TRasterImage::MaxSide;

    TBitmap();
    ~TBitmap() override;

    int Width() const override { return FImage.Width(); }
    int Height() const override { return FImage.Height(); }
    bool Empty() const override { return FImage.Empty(); }
    void SetWidth(int Value) { SetSize(Value, Height()); }
    void SetHeight(int Value) { SetSize(Width(), Value); }
    // Raises EInvalidGraphic for a negative size or one beyond MaxSide.
    void SetSize(int NewWidth, int NewHeight);

    TCanvas* Canvas() const { return FCanvas.get(); }
    TColor Pixel(int X, int Y) const; // InvalidPixel outside the bitmap
    const TRasterImage& Image() const { return FImage; }
    void SetImage(const TRasterImage& Value);

    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);

    // Raises EInvalidGraphic for damaged data and leaves the bitmap as it was.
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) const override;
    TRasterImage ToRaster() const override;
    // A picture's data holds the size of the BMP file before it.
    void ReadData(TStream* Stream) override;
    void WriteData(TStream* Stream) const override;

    // Any graphic's picture is copied; nullptr empties.
    void Assign(TPersistent* Source) override;

private:
    TRasterImage FImage;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<TRasterPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};
