#pragma once
// The icon-file format: an icon directory (reserved 0, type 1, image count), one
// 16-byte entry per image (width, height, colour count, reserved, planes, bit
// count, byte size, offset from the start of the file) and the images, each a
// device-independent bitmap of twice the icon's height (colour rows, then a 1-bit
// AND mask in which a set bit is transparent) or a PNG file.
//
// Reading checks every count, size and offset against the bytes at hand and
// accepts images up to MaxIconSide on each side; anything else raises
// EInvalidGraphic naming the problem.
#include <vector>

#include "platform/graphics/Raster.h"

class TStream;

constexpr int MaxIconSide = 1024;

// One image of an icon: the bytes as the file stores them and their pixels.
struct TIconImage {
    // The directory entry, as read (or as written for a new image).
    Byte EntryWidth = 0; // 0 stands for 256
    Byte EntryHeight = 0;
    Byte ColorCount = 0;
    Byte Reserved = 0;
    uint16_t Planes = 0;
    uint16_t BitCount = 0;

    bool Png = false;
    int Depth = 0; // bits per pixel of the image itself; 32 for PNG
    std::vector<uint8_t> Data;
    TRasterImage Raster;
};

// Reads the icon file at the stream's position; leaves the position after the end
// of its last image.
std::vector<TIconImage> ReadIconFile(TStream* Stream);
void WriteIconFile(TStream* Stream, const std::vector<TIconImage>& Images);
// The size WriteIconFile writes.
size_t IconFileSize(const std::vector<TIconImage>& Images);

// Decodes the bytes of one image; the entry fields are left as they are.
void DecodeIconImage(TIconImage& Image);
// A 32-bit image with alpha and an AND mask of the pixels with alpha below 128.
TIconImage EncodeTrueColorIconImage(const TRasterImage& Raster);
// A 32 x 32 image of 4 bits per pixel in the standard 16-colour palette: Raster
// scaled to 32 x 32 (averaging what each pixel covers), each pixel mapped to the
// nearest palette colour, transparent where alpha is below 128. As an icon file
// of one image this is exactly 766 bytes.
TIconImage EncodeVgaIconImage(const TRasterImage& Raster);

// The standard 16-colour palette in index order: black, maroon, green, olive,
// navy, purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
extern const TRgba VgaPalette[16];
