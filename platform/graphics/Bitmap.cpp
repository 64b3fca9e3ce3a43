/*
 * Keeps a bitmap as one RGBA raster and converts it to and from BMP data. Loading parses the
 * stream into a separate raster and hands it to SetImage, while saving builds the whole file in
 * memory before writing it. ReadData and WriteData wrap the same path in a four-byte size prefix.
 * The canvas and its painter work on FImage itself, so a resize or load replaces that object's
 * contents and not the object.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/classes/Streams.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/RasterPainter.h"

GLOTTER_REGISTER_CLASS(TBitmap) { }

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr TRgba White {255, 255, 255, 255};

[[noreturn]] void Fail(const AnsiString& Problem) { throw EInvalidGraphic("Bitmap " + Problem); }

std::vector<uint8_t> ReadBytes(TStream* Stream, size_t Count)
{
    // Checked before the vector is allocated, so a damaged length cannot ask for more memory than
    // the stream has data.
    if (static_cast<uint64_t>(Stream->Remaining()) < Count) Fail("is truncated");
    std::vector<uint8_t> bytes(Count);
    if (Count) Stream->ReadBuffer(bytes.data(), static_cast<int64_t>(Count));
    return bytes;
}

// Stops at the first pixel whose alpha is not 255. An image without pixels counts as opaque.
bool IsOpaque(const TRasterImage& Image)
{
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x)
            if (Image.Row(y)[x].A != 255) return false;
    return true;
}

TRasterImage ReadBmp(TStream* Stream)
{
    std::vector<uint8_t> header = ReadBytes(Stream, FileHeaderSize);
    TByteSpan file(header.data(), header.size(), "Bitmap");
    if (header[0] != 'B' || header[1] != 'M') Fail("is no BMP file (it does not begin with \"BM\")");
    uint32_t pixelOffset = file.U32(10);
    // The subtraction below is unsigned and would wrap for an offset under 14. With an offset of
    // 54, the next 40 bytes are read as the info block, including any masks or colour table.
    if (pixelOffset < FileHeaderSize + 12)
        Fail("has an invalid pixel data offset of " + std::to_string(pixelOffset));
    std::vector<uint8_t> infoBytes = ReadBytes(Stream, pixelOffset - FileHeaderSize);
    TDibInfo info = ReadDibInfo(TByteSpan(infoBytes.data(), infoBytes.size(), "Bitmap"));
    // A negative height marks a top-down bitmap, so its absolute value gives the row count. The
    // sign stays in info for the decoder.
    int rows = std::abs(info.Height);
    if (rows > TRasterImage::MaxSide)
        Fail("is " + std::to_string(info.Width) + " x " + std::to_string(rows) + ", larger than "
            + std::to_string(TRasterImage::MaxSide) + " a side");
    size_t pixelSize = DibStride(info.Width, info.BitCount) * rows;
    // ReadBytes would also refuse this, but with a message that does not say the pixels are what
    // is missing.
    if (static_cast<uint64_t>(Stream->Remaining()) < pixelSize) Fail("pixel data is truncated");
    std::vector<uint8_t> bits = ReadBytes(Stream, pixelSize);
    return DecodeDibPixels(info, rows, TByteSpan(bits.data(), bits.size(), "Bitmap"));
}

void WriteBmp(TStream* Stream, const TRasterImage& Image)
{
    int bitCount = IsOpaque(Image) ? 24 : 32;
    // BMP rows are padded to four bytes. An opaque 2 x 2 image has 6 bytes per row, padded to 8,
    // so 16 bytes of pixels and a file of 14 + 40 + 16 = 70 bytes.
    size_t pixelSize = DibStride(Image.Width(), bitCount) * Image.Height();
    size_t fileSize = FileHeaderSize + BitmapInfoHeaderSize + pixelSize;
    TByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<uint32_t>(fileSize));
    out.U32(0);
    // The pixels directly follow the two headers, because 24 and 32 bit images need no colour
    // table.
    out.U32(FileHeaderSize + BitmapInfoHeaderSize);
    WriteInfoHeader(out, Image.Width(), Image.Height(), bitCount, static_cast<uint32_t>(pixelSize));
    WriteTrueColorRows(out, Image, bitCount);
    Stream->WriteBuffer(out.Bytes.data(), static_cast<int64_t>(out.Bytes.size()));
}

} // namespace

// The painter refers to FImage and the canvas points to the painter, so the members must stay
// declared in that order: they are built in it and destroyed in reverse.
TBitmap::TBitmap()
    : FPainter(std::make_unique<TRasterPainter>(FImage))
    , FCanvas(std::make_unique<TCanvas>(FPainter.get()))
{
}

// Defined here, where TRasterPainter and TCanvas are complete types, as their unique_ptr members
// require.
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int NewWidth, int NewHeight)
{
    if (NewWidth == Width() && NewHeight == Height()) return;
    // Going from 4 x 4 to 6 x 2 copies four pixels in each of two rows and leaves the two new
    // columns white. FImage is untouched until the new raster is ready.
    TRasterImage resized(NewWidth, NewHeight, White);
    for (int y = 0; y < std::min(NewHeight, Height()); ++y)
        std::copy_n(FImage.Row(y), std::min(NewWidth, Width()), resized.Row(y));
    FImage = std::move(resized);
    Changed();
}

TColor TBitmap::Pixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return InvalidPixel;
    return RgbaToColor(FImage.Pixel(X, Y));
}

void TBitmap::SetImage(const TRasterImage& Value)
{
    FImage = Value;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != clDefault) return FTransparentColor;
    // An empty bitmap has no bottom-left pixel to read, hence the fixed answer. Otherwise the
    // colour follows that pixel as it is repainted.
    return Empty() ? clWhite : RgbaToColor(FImage.Pixel(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor Value)
{
    if (FTransparentColor == Value) return;
    FTransparentColor = Value;
    Changed();
}

// ReadBmp finishes or throws before SetImage runs, which is what keeps the old picture after an
// error.
void TBitmap::LoadFromStream(TStream* Stream) { SetImage(ReadBmp(Stream)); }

void TBitmap::SaveToStream(TStream* Stream) const
{
    if (!Empty()) WriteBmp(Stream, FImage);
}

TRasterImage TBitmap::ToRaster() const
{
    TRasterImage raster = FImage;
    if (!Transparent()) return raster;
    // The key is looked up once, and the loop compares red, green and blue but not alpha. Clearing
    // alpha happens in the copy, so the stored pixels keep theirs.
    TRgba key = ColorToRgba(TransparentColor());
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            TRgba& pixel = raster.Row(y)[x];
            if (pixel.R == key.R && pixel.G == key.G && pixel.B == key.B) pixel.A = 0;
        }
    }
    return raster;
}

void TBitmap::ReadData(TStream* Stream)
{
    uint8_t prefix[4] {};
    Stream->ReadBuffer(prefix, 4);
    uint32_t size = TByteSpan(prefix, 4, "Bitmap").U32(0);
    if (size > static_cast<uint64_t>(Stream->Remaining())) Fail("data is truncated");
    // Size 0 is how WriteData records an empty bitmap, and ReadBmp would reject it as truncated.
    if (size == 0) {
        SetSize(0, 0);
        return;
    }
    // The private copy confines the BMP reader to its own bytes and moves Stream past the whole
    // block, even if the BMP data ends early.
    TMemoryStream bytes;
    bytes.CopyFrom(Stream, size);
    bytes.SetPosition(0);
    LoadFromStream(&bytes);
}

void TBitmap::WriteData(TStream* Stream) const
{
    // The size goes before the data, so the data must be produced first.
    TMemoryStream bytes;
    SaveToStream(&bytes);
    TByteWriter prefix;
    prefix.U32(static_cast<uint32_t>(bytes.Size()));
    Stream->WriteBuffer(prefix.Bytes.data(), 4);
    bytes.SaveToStream(Stream);
}

void TBitmap::Assign(TPersistent* Source)
{
    if (!Source) {
        SetSize(0, 0);
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
        if (bitmap == this) return;
        // Set before SetImage, so that its change notification already finds the new transparency
        // settings.
        FTransparent = bitmap->FTransparent;
        FTransparentColor = bitmap->FTransparentColor;
        SetImage(bitmap->FImage);
    } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        SetImage(graphic->ToRaster());
    } else {
        inherited::Assign(Source);
    }
}
