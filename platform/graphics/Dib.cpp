/*
 * Turns device-independent bitmap bytes into a TRasterImage and writes images back in the same
 * layout. ReadDibInfo comes first: it checks the header, then settles the channel masks and the
 * palette, and its TDibInfo drives DecodeDibPixels. The caller finds the pixel data with
 * ColorTableEnd, which counts the header, any masks stored after it and the colour table.
 * ApplyAndMask can then clear alpha from a separate 1-bit mask. The writers append to a
 * TByteWriter and produce uncompressed rows, bottom-up and padded to DibStride.
 */
#include "platform/graphics/Dib.h"

#include <bit>
#include <string>

namespace {

constexpr size_t CoreHeaderSize = 12;

bool KnownHeaderSize(uint32_t Size)
{
    // Size 12 selects the layout with 16-bit width and height; the other sizes all begin with the
    // fields of the 40-byte header.
    return Size == 12 || Size == 40 || Size == 52 || Size == 56 || Size == 64 || Size == 108 || Size == 124;
}

bool KnownBitCount(int BitCount)
{
    return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24
        || BitCount == 32;
}

// One channel of a 16- or 32-bit pixel, scaled to 8 bits.
Byte Channel(uint32_t Value, uint32_t Mask)
{
    // A mask without bits would make max 0 and the division below fail.
    if (Mask == 0) return 0;
    int shift = std::countr_zero(Mask);
    // The largest value the mask can hold: 0x7C00 has 5 bits, so max is 31 and a channel value of
    // 16 becomes (16 * 255 + 15) / 31 = 132. The 64-bit shift keeps a mask of all 32 bits in
    // range.
    uint64_t max = (uint64_t(1) << std::popcount(Mask >> shift)) - 1;
    uint64_t value = (Value & Mask) >> shift;
    // A mask with gaps can exceed max: mask 5 has two bits, so max is 3, but the masked value can
    // be 5.
    if (value > max) value = max;
    return static_cast<Byte>((value * 255 + max / 2) / max);
}

void ReadMasks(const TByteSpan& Span, size_t Offset, int Count, TDibInfo& Info)
{
    for (int i = 0; i < Count; ++i)
        Info.Masks[i] = Span.U32(Offset + 4 * i);
}

void SetDefaultMasks(TDibInfo& Info)
{
    // 16-bit pixels default to five bits per channel. Masks[3] stays 0, which DecodeRow takes as
    // opaque.
    if (Info.BitCount == 16) {
        Info.Masks[0] = 0x7C00;
        Info.Masks[1] = 0x03E0;
        Info.Masks[2] = 0x001F;
    } else {
        Info.Masks[0] = 0x00FF0000;
        Info.Masks[1] = 0x0000FF00;
        Info.Masks[2] = 0x000000FF;
        Info.Masks[3] = 0xFF000000;
    }
}

void ReadCompression(const TByteSpan& Span, TDibInfo& Info)
{
    Info.Compression = Span.U32(16);
    bool masked = Info.Compression == BI_BITFIELDS || Info.Compression == BI_ALPHABITFIELDS;
    // Tested before the general check so that run-length data gets its own message.
    if (Info.Compression == BI_RLE8 || Info.Compression == BI_RLE4)
        Span.Fail("is run-length compressed, which is not supported");
    if (Info.Compression != BI_RGB && !(masked && (Info.BitCount == 16 || Info.BitCount == 32)))
        Span.Fail("uses the unsupported compression " + std::to_string(Info.Compression));
    // The defaults serve BI_RGB; the masked forms overwrite them below.
    if (Info.BitCount == 16 || Info.BitCount == 32) SetDefaultMasks(Info);
    if (!masked) return;
    // Drops the default alpha mask, so that three stored masks don't leave the top byte read as
    // alpha.
    Info.Masks[3] = 0;
    int count = Info.Compression == BI_ALPHABITFIELDS ? 4 : 3;
    // Three masks fit inside a header of 52 bytes or more, four inside one of 56. After a shorter
    // header they follow it directly, and their 12 or 16 bytes count towards PaletteBytes so that
    // the colour table is looked for behind them.
    if (Info.HeaderSize >= BitmapInfoHeaderSize + 4 * count) {
        ReadMasks(Span, BitmapInfoHeaderSize, count, Info);
    } else {
        ReadMasks(Span, Info.HeaderSize, count, Info);
        Info.PaletteBytes = 4 * count;
    }
    // Offset 52 is the fourth mask, after the three that start at 40.
    if (Info.HeaderSize >= 56) Info.Masks[3] = Span.U32(52);
}

void ReadPalette(const TByteSpan& Span, uint32_t ColorsUsed, size_t EntrySize, TDibInfo& Info)
{
    uint64_t count = ColorsUsed;
    if (Info.BitCount <= 8) {
        // Zero stands for the full table, for example 16 entries at 4 bits per pixel.
        if (count == 0) count = uint64_t(1) << Info.BitCount;
        if (count > 256) Span.Fail("has a colour table of " + std::to_string(count) + " entries");
    }
    // Includes masks stored after the header, so ReadCompression must have run before.
    size_t start = Info.ColorTableEnd();
    // Dividing the remaining bytes, rather than multiplying the count, keeps a huge count from
    // overflowing.
    if (!Span.Has(start, 0) || count > (Span.Size() - start) / EntrySize)
        Span.Fail("colour table is truncated");
    // Counted at every depth: above 8 bits the entries are not used, but the pixel data still lies
    // behind them.
    Info.PaletteBytes += static_cast<size_t>(count) * EntrySize;
    if (Info.BitCount > 8) return;
    Info.Palette.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < count; ++i) {
        size_t at = start + i * EntrySize;
        // Entries are stored blue, green, red. A fourth byte, where there is one, is ignored.
        Info.Palette.push_back({Span.U8(at + 2), Span.U8(at + 1), Span.U8(at), 255});
    }
}

TRgba PaletteColor(const TDibInfo& Info, unsigned Index)
{
    // The table may hold fewer colours than the pixel bits can address; an index past its end
    // gives opaque black.
    if (Index < Info.Palette.size()) return Info.Palette[Index];
    return {0, 0, 0, 255};
}

// Reads Source without bounds checks, so the caller must have made sure that a whole row is there.
void DecodeRow(const TDibInfo& Info, const uint8_t* Source, TRgba* Target)
{
    for (int x = 0; x < Info.Width; ++x) {
        switch (Info.BitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            Target[x] = PaletteColor(Info, (Source[x / 8] >> (7 - x % 8)) & 1);
            break;
        case 4:
            // An even x takes the high half of the byte, an odd x the low half.
            Target[x] = PaletteColor(Info, (Source[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
            break;
        case 8:
            Target[x] = PaletteColor(Info, Source[x]);
            break;
        case 16: {
            uint32_t value = Source[2 * x] | (Source[2 * x + 1] << 8);
            Target[x] = {Channel(value, Info.Masks[0]), Channel(value, Info.Masks[1]),
                Channel(value, Info.Masks[2]), Info.Masks[3] ? Channel(value, Info.Masks[3]) : Byte(255)};
            break;
        }
        case 24:
            Target[x] = {Source[3 * x + 2], Source[3 * x + 1], Source[3 * x], 255};
            break;
        default: {
            const uint8_t* p = Source + 4 * x;
            // The top byte is widened first, because shifting a value of 128 or more by 24 would
            // not fit an int.
            uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
            Target[x] = {Channel(value, Info.Masks[0]), Channel(value, Info.Masks[1]),
                Channel(value, Info.Masks[2]), Info.Masks[3] ? Channel(value, Info.Masks[3]) : Byte(255)};
            break;
        }
        }
    }
}

// 32-bit pixels whose alpha is 0 throughout have no alpha channel at all.
void OpaqueWithoutAlpha(TRasterImage& Image)
{
    // One pixel with alpha other than 0 proves the channel real, and the image stays as it is.
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x)
            if (Image.Row(y)[x].A != 0) return;
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x)
            Image.Row(y)[x].A = 255;
}

} // namespace

void TByteSpan::Need(size_t Offset, size_t Count) const
{
    // Has compares Count with the bytes left after Offset, so large values can't wrap around.
    if (!Has(Offset, Count)) Fail("is truncated");
}

uint8_t TByteSpan::U8(size_t Offset) const
{
    Need(Offset, 1);
    return FData[Offset];
}

uint16_t TByteSpan::U16(size_t Offset) const
{
    Need(Offset, 2);
    return static_cast<uint16_t>(FData[Offset] | (FData[Offset + 1] << 8));
}

uint32_t TByteSpan::U32(size_t Offset) const
{
    Need(Offset, 4);
    return FData[Offset] | (FData[Offset + 1] << 8) | (FData[Offset + 2] << 16)
        | (uint32_t(FData[Offset + 3]) << 24);
}

TByteSpan TByteSpan::Sub(size_t Offset, size_t Count) const
{
    Need(Offset, Count);
    // The part shares the bytes and the name used in messages; it owns nothing and must not
    // outlive the data.
    return TByteSpan(FData + Offset, Count, FWhat);
}

void TByteSpan::Fail(const AnsiString& Problem) const
{
    throw EInvalidGraphic(AnsiString(FWhat) + " " + Problem);
}

void TByteWriter::U16(uint16_t Value)
{
    Bytes.push_back(static_cast<uint8_t>(Value));
    Bytes.push_back(static_cast<uint8_t>(Value >> 8));
}

void TByteWriter::U32(uint32_t Value)
{
    U16(static_cast<uint16_t>(Value));
    U16(static_cast<uint16_t>(Value >> 16));
}

// Rounds the bits up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, 12 bytes.
size_t DibStride(int Width, int BitCount) { return (static_cast<size_t>(Width) * BitCount + 31) / 32 * 4; }

TDibInfo ReadDibInfo(const TByteSpan& Span)
{
    TDibInfo info;
    uint32_t headerSize = Span.U32(0);
    if (!KnownHeaderSize(headerSize))
        Span.Fail("has an unknown header size of " + std::to_string(headerSize) + " bytes");
    // Checks the whole declared header before its fields are read.
    Span.Need(0, headerSize);
    info.HeaderSize = headerSize;
    uint32_t colorsUsed = 0;
    size_t entrySize = 4;
    int planes = 0;
    if (headerSize == CoreHeaderSize) {
        info.Width = Span.U16(4);
        info.Height = Span.U16(6);
        planes = Span.U16(8);
        info.BitCount = Span.U16(10);
        entrySize = 3;
    } else {
        info.Width = Span.I32(4);
        info.Height = Span.I32(8);
        planes = Span.U16(12);
        info.BitCount = Span.U16(14);
        colorsUsed = Span.U32(32);
    }
    // The height may reach twice MaxSide because icon images store the colour rows and the mask
    // rows as one height.
    if (info.Width <= 0 || info.Width > TRasterImage::MaxSide || info.Height == 0
        || info.Height < -TRasterImage::MaxSide || info.Height > 2 * TRasterImage::MaxSide)
        Span.Fail(
            "has the impossible size " + std::to_string(info.Width) + " x " + std::to_string(info.Height));
    if (planes != 1) Span.Fail("has " + std::to_string(planes) + " colour planes");
    if (!KnownBitCount(info.BitCount))
        Span.Fail("has an unsupported depth of " + std::to_string(info.BitCount) + " bits per pixel");
    // The short header has no compression field: Compression stays BI_RGB and only the default
    // masks are needed.
    if (headerSize != CoreHeaderSize)
        ReadCompression(Span, info);
    else if (info.BitCount == 16 || info.BitCount == 32)
        SetDefaultMasks(info);
    ReadPalette(Span, colorsUsed, entrySize, info);
    return info;
}

TRasterImage DecodeDibPixels(const TDibInfo& Info, int Rows, const TByteSpan& Bits)
{
    size_t stride = DibStride(Info.Width, Info.BitCount);
    // This one check covers all rows, including the padding of the last, for the unchecked reads
    // in DecodeRow.
    if (!Bits.Has(0, stride * static_cast<size_t>(Rows))) Bits.Fail("pixel data is truncated");
    TRasterImage image(Info.Width, Rows);
    // Only the sign of Height matters here; the number of rows comes from the caller.
    bool topDown = Info.Height < 0;
    for (int row = 0; row < Rows; ++row) {
        // Bottom-up, the first stored row of three goes to y = 2.
        int y = topDown ? row : Rows - 1 - row;
        DecodeRow(Info, Bits.Data() + stride * row, image.Row(y));
    }
    if (Info.BitCount == 32 && Info.Compression == BI_RGB) OpaqueWithoutAlpha(image);
    return image;
}

void ApplyAndMask(TRasterImage& Image, const TByteSpan& Mask)
{
    size_t stride = DibStride(Image.Width(), 1);
    if (!Mask.Has(0, stride * Image.Height())) Mask.Fail("mask is truncated");
    for (int row = 0; row < Image.Height(); ++row) {
        const uint8_t* bits = Mask.Data() + stride * row;
        // The mask is read bottom-up whatever the order of the colour rows.
        TRgba* pixels = Image.Row(Image.Height() - 1 - row);
        for (int x = 0; x < Image.Width(); ++x)
            if ((bits[x / 8] >> (7 - x % 8)) & 1) pixels[x].A = 0;
    }
}

void WriteInfoHeader(TByteWriter& Out, int Width, int StoredHeight, int BitCount, uint32_t ImageSize)
{
    Out.U32(BitmapInfoHeaderSize);
    Out.U32(static_cast<uint32_t>(Width));
    // A negative height keeps its bit pattern and reads back through I32.
    Out.U32(static_cast<uint32_t>(StoredHeight));
    Out.U16(1);
    Out.U16(static_cast<uint16_t>(BitCount));
    Out.U32(BI_RGB);
    Out.U32(ImageSize);
    // The last four fields, resolution and colour counts, stay zero and complete the 40 bytes.
    Out.U32(0);
    Out.U32(0);
    Out.U32(0);
    Out.U32(0);
}

void WriteTrueColorRows(TByteWriter& Out, const TRasterImage& Image, int BitCount)
{
    // BitCount must be 24 or 32, since the loop writes three or four bytes per pixel.
    size_t stride = DibStride(Image.Width(), BitCount);
    for (int y = Image.Height() - 1; y >= 0; --y) {
        size_t start = Out.Bytes.size();
        for (int x = 0; x < Image.Width(); ++x) {
            TRgba pixel = Image.Row(y)[x];
            Out.U8(pixel.B);
            Out.U8(pixel.G);
            Out.U8(pixel.R);
            if (BitCount == 32) Out.U8(pixel.A);
        }
        // Pads the row with zeros: three 24-bit pixels take 9 bytes and grow to 12.
        Out.Bytes.resize(start + stride, 0);
    }
}

void WriteAndMask(TByteWriter& Out, const TRasterImage& Image)
{
    size_t stride = DibStride(Image.Width(), 1);
    for (int y = Image.Height() - 1; y >= 0; --y) {
        size_t start = Out.Bytes.size();
        // The row starts as all zeros, padding included, so only transparent pixels need a bit.
        Out.Bytes.resize(start + stride, 0);
        for (int x = 0; x < Image.Width(); ++x)
            if (Image.Row(y)[x].A < 128) Out.Bytes[start + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
}
