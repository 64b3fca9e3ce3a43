#pragma once
// Device-independent bitmaps, the pixel format inside BMP files and icon images:
// the info header, the palette and the rows, bottom-up unless the height is
// negative. Everything read is checked against the bytes at hand; bad data raises
// EInvalidGraphic naming What ("Bitmap", "Icon image").
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Raster.h"

// Bounded little-endian reads from a byte span; reading outside raises.
class TByteSpan {
public:
    TByteSpan(const uint8_t* Data, size_t Size, const char* What)
        : FData(Data)
        , FSize(Size)
        , FWhat(What)
    {
    }

    const uint8_t* Data() const { return FData; }
    size_t Size() const { return FSize; }
    const char* What() const { return FWhat; }
    bool Has(size_t Offset, size_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }
    void Need(size_t Offset, size_t Count) const;
    uint8_t U8(size_t Offset) const;
    uint16_t U16(size_t Offset) const;
    uint32_t U32(size_t Offset) const;
    int32_t I32(size_t Offset) const { return static_cast<int32_t>(U32(Offset)); }
    TByteSpan Sub(size_t Offset, size_t Count) const;

    [[noreturn]] void Fail(const AnsiString& Problem) const;

private:
    const uint8_t* FData;
    size_t FSize;
    const char* FWhat;
};

// Appends little-endian values.
class TByteWriter {
public:
    std::vector<uint8_t> Bytes;

    void U8(uint8_t Value) { Bytes.push_back(Value); }
    void U16(uint16_t Value);
    void U32(uint32_t Value);
    void Append(const std::vector<uint8_t>& More) { Bytes.insert(Bytes.end(), More.begin(), More.end()); }
};

// The size of a BITMAPINFOHEADER, the header that bitmaps and icons write.
constexpr size_t BitmapInfoHeaderSize = 40;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

struct TDibInfo {
    size_t HeaderSize = 0;
    int Width = 0;
    int Height = 0; // as stored: negative for top-down rows
    int BitCount = 0;
    uint32_t Compression = BI_RGB;
    uint32_t Masks[4] {}; // red, green, blue, alpha of 16- and 32-bit pixels
    std::vector<TRgba> Palette;
    size_t PaletteBytes = 0; // palette and masks after the header

    size_t ColorTableEnd() const { return HeaderSize + PaletteBytes; }
};

// The bytes of one row of Width pixels of BitCount bits, padded to 4 bytes.
size_t DibStride(int Width, int BitCount);

// Reads the info header and the colour table at the start of Span.
TDibInfo ReadDibInfo(const TByteSpan& Span);
// Decodes Rows rows of the colour image from Bits. Alpha is 255, except for 32-bit
// pixels that carry an alpha channel (one pixel with alpha not 0 at least).
TRasterImage DecodeDibPixels(const TDibInfo& Info, int Rows, const TByteSpan& Bits);
// Makes the pixels whose bit is set in a 1-bit AND mask transparent.
void ApplyAndMask(TRasterImage& Image, const TByteSpan& Mask);

// A BITMAPINFOHEADER of 40 bytes; StoredHeight is what the header says.
void WriteInfoHeader(TByteWriter& Out, int Width, int StoredHeight, int BitCount, uint32_t ImageSize);
// The rows of Image, bottom-up, as 24-bit (BGR) or 32-bit (BGRA) pixels.
void WriteTrueColorRows(TByteWriter& Out, const TRasterImage& Image, int BitCount);
// The AND mask of Image: a set bit where alpha is below 128.
void WriteAndMask(TByteWriter& Out, const TRasterImage& Image);
