/*
 * Builds icon, bitmap and PNG data in memory and moves it in and out of streams for the graphics
 * tests. TBytes is the base: its calls append low byte first and chain, and the DIB, palette and
 * icon file builders are written with it. An icon file is made from the inside out, with IconDib
 * giving one image and IconFileBytes wrapping the finished images in a directory. PNG data comes
 * from libpng instead.
 */
#pragma once
// Small image files built byte by byte, so that each test shows the data it reads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

#include "platform/classes/Streams.h"
#include "platform/graphics/Raster.h"

struct TBytes {
    std::string Data;

    TBytes& U8(unsigned Value)
    {
        Data += static_cast<char>(Value & 0xFF);
        return *this;
    }
    TBytes& U16(unsigned Value) { return U8(Value).U8(Value >> 8); }
    TBytes& U32(uint32_t Value) { return U16(Value & 0xFFFF).U16(Value >> 16); }
    TBytes& Add(const std::string& More)
    {
        Data += More;
        return *this;
    }
    TBytes& PadTo4()
    {
        // Counts from the start of Data, so a row is padded correctly only when it has a TBytes of
        // its own, as in DibRows.
        while (Data.size() % 4)
            U8(0);
        return *this;
    }
};

// Pixel value at (X, Y) in top-down coordinates: a palette index, or 0xAARRGGBB.
using TPixelFn = std::function<uint32_t(int X, int Y)>;

// The colour rows of a DIB, bottom-up, each padded to 4 bytes.
inline std::string DibRows(int Width, int Height, int BitCount, const TPixelFn& Pixel)
{
    std::string rows;
    for (int y = Height - 1; y >= 0; --y) {
        TBytes row;
        uint32_t bits = 0;
        int used = 0;
        for (int x = 0; x < Width; ++x) {
            uint32_t value = Pixel(x, y);
            if (BitCount < 8) {
                // The leftmost pixel ends up in the highest bits. Value is not cut to BitCount, so
                // a larger index would spill into its neighbours.
                bits = bits << BitCount | value;
                used += BitCount;
                if (used == 8) {
                    row.U8(bits);
                    bits = 0;
                    used = 0;
                }
            } else if (BitCount == 8) {
                row.U8(value);
            } else if (BitCount == 24) {
                row.U8(value).U8(value >> 8).U8(value >> 16);
            } else {
                row.U32(value);
            }
        }
        // Moves a last, partly filled byte up to the high bits: three 1-bit pixels 1, 0, 1 give 5,
        // stored as 5 << 5 = 0xA0.
        if (used) row.U8(bits << (8 - used));
        rows += row.PadTo4().Data;
    }
    return rows;
}

// An AND mask, bottom-up: a set bit where Masked says so.
inline std::string MaskRows(int Width, int Height, const std::function<bool(int X, int Y)>& Masked)
{
    return DibRows(Width, Height, 1, [&](int x, int y) { return Masked(x, y) ? 1u : 0u; });
}

inline std::string InfoHeader(
    int Width, int StoredHeight, int BitCount, uint32_t ColorsUsed = 0, uint32_t Compression = 0)
{
    TBytes header;
    // StoredHeight goes in as given, so an icon must pass twice its visible height to cover colour
    // rows and mask.
    header.U32(40).U32(Width).U32(static_cast<uint32_t>(StoredHeight)).U16(1).U16(BitCount).U32(Compression);
    header.U32(0).U32(0).U32(0).U32(ColorsUsed).U32(0);
    return header.Data;
}

// Palette entries as 0xRRGGBB.
inline std::string Palette(const std::vector<uint32_t>& Colors)
{
    TBytes palette;
    for (uint32_t color : Colors)
        palette.U8(color).U8(color >> 8).U8(color >> 16).U8(0);
    return palette.Data;
}

// An icon image as a DIB of twice the height, with its AND mask.
inline std::string IconDib(int Width, int Height, int BitCount, const std::vector<uint32_t>& Colors,
    const TPixelFn& Pixel, const std::function<bool(int, int)>& Masked)
{
    return InfoHeader(Width, 2 * Height, BitCount) + Palette(Colors) + DibRows(Width, Height, BitCount, Pixel)
        + MaskRows(Width, Height, Masked);
}

struct TIconEntry {
    int Width;
    int Height;
    int BitCount;
    std::string Image;
};

inline std::string IconFileBytes(const std::vector<TIconEntry>& Entries)
{
    TBytes file;
    file.U16(0).U16(1).U16(static_cast<unsigned>(Entries.size()));
    // Images start after the 6-byte header and 16 bytes per entry: with two entries the first lies
    // at 38, the second at 38 plus the first one's size.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(Entries.size());
    for (const TIconEntry& entry : Entries) {
        file.U8(entry.Width).U8(entry.Height).U8(entry.BitCount <= 4 ? 1 << entry.BitCount : 0).U8(0);
        file.U16(1).U16(entry.BitCount).U32(static_cast<uint32_t>(entry.Image.size())).U32(offset);
        offset += static_cast<uint32_t>(entry.Image.size());
    }
    for (const TIconEntry& entry : Entries)
        file.Add(entry.Image);
    return file.Data;
}

inline std::string PngBytes(const TRasterImage& Image)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Image.Width());
    image.height = static_cast<png_uint_32>(Image.Height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed. The second call writes, and the string
    // is then cut to the size it returns.
    png_image_write_to_memory(&image, nullptr, &size, 0, Image.Row(0), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, Image.Row(0), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// A memory stream holding Bytes, at position 0.
inline void Fill(TMemoryStream& Stream, const std::string& Bytes)
{
    Stream.Clear();
    Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    // Writing leaves the position at the end, where a reader would find nothing.
    Stream.SetPosition(0);
}

inline std::string Contents(TMemoryStream& Stream)
{
    return std::string(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size()));
}
