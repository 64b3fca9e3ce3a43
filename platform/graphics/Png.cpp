/*
 * Converts between PNG data and RGBA rasters with libpng's simplified API. Decoding runs in two
 * steps: the header is read and its size checked, then the pixels go straight into the raster's
 * buffer. Damaged or oversized data is reported through the span's Fail.
 */
#include "platform/graphics/Png.h"

#include <cstring>
#include <string>

#include <png.h>

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Frees libpng's state on every way out.
class TPngReader {
public:
    TPngReader()
    {
        // Zeroing clears the opaque pointer, so png_image_free has nothing to release if reading
        // never began.
        std::memset(&FImage, 0, sizeof FImage);
        FImage.version = PNG_IMAGE_VERSION;
    }
    ~TPngReader() { png_image_free(&FImage); }
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;

    png_image& Image() { return FImage; }
    AnsiString Message() const { return FImage.message; }

private:
    png_image FImage;
};

} // namespace

bool IsPng(const TByteSpan& Span) { return Span.Has(0, 8) && std::memcmp(Span.Data(), Signature, 8) == 0; }

TRasterImage DecodePng(const TByteSpan& Span, int MaxSide)
{
    TPngReader reader;
    png_image& image = reader.Image();
    if (!png_image_begin_read_from_memory(&image, Span.Data(), Span.Size()))
        Span.Fail("is a damaged PNG image (" + reader.Message() + ")");
    // Checked before the raster is created, so a huge size in the header allocates no pixels.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(MaxSide)
        || image.height > static_cast<png_uint_32>(MaxSide))
        Span.Fail("is a PNG image of the unsupported size " + std::to_string(image.width) + " x "
            + std::to_string(image.height));
    // Set after the header is read, because that step stores the file's own format here.
    image.format = PNG_FORMAT_RGBA;
    TRasterImage raster(static_cast<int>(image.width), static_cast<int>(image.height));
    // libpng writes four bytes per pixel over the TRgba array; the row stride of 0 below means
    // rows without padding.
    static_assert(sizeof(TRgba) == 4);
    if (!png_image_finish_read(&image, nullptr, raster.Row(0), 0, nullptr))
        Span.Fail("is a damaged PNG image (" + reader.Message() + ")");
    return raster;
}

bool SavePng(const TRasterImage& Image, const AnsiString& FileName)
{
    if (Image.Empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Image.Width());
    image.height = static_cast<png_uint_32>(Image.Height());
    image.format = PNG_FORMAT_RGBA;
    const bool written = png_image_write_to_file(&image, FileName.c_str(), 0, Image.Row(0), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
