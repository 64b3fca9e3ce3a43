/*
 * Converts between icon files and lists of images, each holding its encoded bytes next to the
 * decoded raster. Reading checks the whole directory before it decodes any image; DecodeIconImage
 * then takes the PNG or the DIB path. Writing copies the encoded bytes unchanged and computes only
 * sizes and offsets anew. Both encoders build DIB bytes and pass them through the same decoder, so
 * a new image shows what a later reading of it will show.
 */
#include "platform/graphics/IconFile.h"

#include <algorithm>
#include <string>

#include "platform/classes/Streams.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Png.h"

// The order matters: a position here is the index stored in the pixels, and EncodeVgaIconImage
// writes the colour table in the same order. Index 0 must stay black because transparent pixels
// are stored as 0.
const TRgba VgaPalette[16] = {
    {0, 0, 0, 255},
    {128, 0, 0, 255},
    {0, 128, 0, 255},
    {128, 128, 0, 255},
    {0, 0, 128, 255},
    {128, 0, 128, 255},
    {0, 128, 128, 255},
    {192, 192, 192, 255},
    {128, 128, 128, 255},
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {255, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 0, 255, 255},
    {0, 255, 255, 255},
    {255, 255, 255, 255},
};

namespace {

constexpr size_t DirectorySize = 6;
constexpr size_t EntrySize = 16;
constexpr int VgaSide = 32;
// Images may share their bytes, so a small file could name one large PNG many
// times; the pixels of all images together are capped instead.
constexpr int64_t MaxTotalPixels = 8 * MaxIconSide * MaxIconSide;

[[noreturn]] void Fail(const AnsiString& Problem) { throw EInvalidGraphic(Problem); }

// The buffer is allocated before anything is read, so callers first check Count against what the
// stream has left.
std::vector<uint8_t> ReadBytes(TStream* Stream, size_t Count)
{
    std::vector<uint8_t> bytes(Count);
    if (Count) Stream->ReadBuffer(bytes.data(), static_cast<int64_t>(Count));
    return bytes;
}

// Size and Offset go back separately because they describe the place in this file, not the image;
// they are unchecked here. Entry 2 starts at 6 + 2 * 16 = 38.
TIconImage ReadEntry(const TByteSpan& Directory, size_t Index, uint32_t& Size, uint32_t& Offset)
{
    size_t at = DirectorySize + Index * EntrySize;
    TIconImage image;
    image.EntryWidth = Directory.U8(at);
    image.EntryHeight = Directory.U8(at + 1);
    image.ColorCount = Directory.U8(at + 2);
    image.Reserved = Directory.U8(at + 3);
    image.Planes = Directory.U16(at + 4);
    image.BitCount = Directory.U16(at + 6);
    Size = Directory.U32(at + 8);
    Offset = Directory.U32(at + 12);
    return image;
}

// One pixel that is not fully opaque is enough. An entirely opaque raster counts as having no
// alpha, which leaves transparency to the AND mask.
bool HasAlphaChannel(const TRasterImage& Raster)
{
    for (int y = 0; y < Raster.Height(); ++y)
        for (int x = 0; x < Raster.Width(); ++x)
            if (Raster.Row(y)[x].A != 255) return true;
    return false;
}

void DecodeDibIconImage(TIconImage& Image, const TByteSpan& Span)
{
    TDibInfo info = ReadDibInfo(Span);
    if (info.Height < 0) Span.Fail("is stored top-down, which icons never are");
    // The stored height counts the colour rows and the mask rows together, so a 32 x 32 icon says
    // 64. A height of 1 gives no rows and is refused next.
    int rows = info.Height / 2;
    if (rows == 0) Span.Fail("has no pixel rows");
    if (info.Width > MaxIconSide || rows > MaxIconSide)
        Span.Fail("is " + std::to_string(info.Width) + " x " + std::to_string(rows) + ", larger than "
            + std::to_string(MaxIconSide) + " x " + std::to_string(MaxIconSide));
    size_t start = info.ColorTableEnd();
    // For 32 x 32 at 4 bits this is 16 bytes * 32 rows = 512; the mask begins right behind them.
    size_t colorSize = DibStride(info.Width, info.BitCount) * rows;
    if (!Span.Has(start, colorSize)) Span.Fail("pixel data is truncated");
    Image.Raster = DecodeDibPixels(info, rows, TByteSpan(Span.Data() + start, colorSize, Span.What()));
    Image.Depth = info.BitCount;
    // Real alpha in a 32-bit image overrides the mask; at other depths the mask is applied
    // regardless.
    bool alpha = info.BitCount == 32 && HasAlphaChannel(Image.Raster);
    size_t maskStart = start + colorSize;
    if (!alpha)
        ApplyAndMask(Image.Raster, TByteSpan(Span.Data() + maskStart, Span.Size() - maskStart, Span.What()));
}

// Compares squared RGB distances and ignores alpha. The strict comparison lets the lower index win
// a tie: 160, 160, 160 is 3072 away from both 192 grey (index 7) and 128 grey (index 8), so it
// becomes 7.
int NearestVgaIndex(TRgba Pixel)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < 16; ++i) {
        int r = Pixel.R - VgaPalette[i].R, g = Pixel.G - VgaPalette[i].G, b = Pixel.B - VgaPalette[i].B;
        int distance = r * r + g * g + b * b;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Writes rows bottom-up, two pixels a byte with the left one in the high half: indices 9 and 12
// give 0x9C. The width must be even, as column x + 1 is read too, and a multiple of 8, as no row
// padding is written; VgaSide meets both.
void WriteVgaRows(TByteWriter& Out, const TRasterImage& Image)
{
    for (int y = Image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < Image.Width(); x += 2) {
            auto index = [&](int column) {
                TRgba pixel = Image.Row(y)[column];
                // Black under a set mask bit leaves the background as it is; another colour would
                // be mixed into it.
                return pixel.A < 128 ? 0 : NearestVgaIndex(pixel);
            };
            Out.U8(static_cast<uint8_t>(index(x) << 4 | index(x + 1)));
        }
    }
}

// Runs before the encoder computes sizes from the sides. The 16-colour encoder scales to a fixed
// side and needs only the test for an empty image.
void CheckIconSize(const TRasterImage& Raster)
{
    if (Raster.Empty() || Raster.Width() > MaxIconSide || Raster.Height() > MaxIconSide)
        Fail("An icon image cannot be " + std::to_string(Raster.Width()) + " x "
            + std::to_string(Raster.Height()) + " pixels");
}

} // namespace

// Reads one icon from the current position, which need not be the start of the stream. A directory
// of zero images is accepted and gives an empty list.
std::vector<TIconImage> ReadIconFile(TStream* Stream)
{
    int64_t start = Stream->Position();
    int64_t available = Stream->Remaining();
    if (available < static_cast<int64_t>(DirectorySize)) Fail("Icon file is truncated");
    std::vector<uint8_t> header = ReadBytes(Stream, DirectorySize);
    TByteSpan headerSpan(header.data(), header.size(), "Icon file");
    if (headerSpan.U16(0) != 0 || headerSpan.U16(2) != 1) Fail("Icon file has an invalid header");
    size_t count = headerSpan.U16(4);
    size_t directoryEnd = DirectorySize + count * EntrySize;
    // The count comes from the file, so the directory must fit into the remaining bytes before
    // memory is taken for it.
    if (static_cast<int64_t>(directoryEnd) > available)
        Fail("Icon directory of " + std::to_string(count) + " images is truncated");

    // The buffer begins with the header and directory so that the offsets in the entries index it
    // directly.
    std::vector<uint8_t> file = header;
    std::vector<uint8_t> entries = ReadBytes(Stream, directoryEnd - DirectorySize);
    file.insert(file.end(), entries.begin(), entries.end());
    TByteSpan directory(file.data(), file.size(), "Icon directory");

    std::vector<TIconImage> images;
    std::vector<std::pair<uint32_t, uint32_t>> placements;
    uint64_t end = directoryEnd;
    for (size_t i = 0; i < count; ++i) {
        uint32_t size = 0, offset = 0;
        images.push_back(ReadEntry(directory, i, size, offset));
        if (size == 0) Fail("Icon image " + std::to_string(i + 1) + " is empty");
        // The sum is widened because it could wrap in 32 bits: 0xFFFFFFF0 + 0x20 would become 0x10
        // and pass. Ranges of different images may overlap.
        if (offset < directoryEnd || uint64_t(offset) + size > static_cast<uint64_t>(available))
            Fail("Icon image " + std::to_string(i + 1) + " lies outside the file");
        placements.emplace_back(offset, size);
        end = std::max(end, uint64_t(offset) + size);
    }

    // Reads only up to the furthest image end, so whatever follows the icon in the stream is left
    // for the next reader.
    std::vector<uint8_t> rest = ReadBytes(Stream, static_cast<size_t>(end - directoryEnd));
    file.insert(file.end(), rest.begin(), rest.end());
    int64_t pixels = 0;
    for (size_t i = 0; i < count; ++i) {
        auto [offset, size] = placements[i];
        images[i].Data.assign(file.begin() + offset, file.begin() + offset + size);
        DecodeIconImage(images[i]);
        pixels += static_cast<int64_t>(images[i].Raster.Width()) * images[i].Raster.Height();
        // Checked after each image, so decoding stops at the first one that exceeds the cap.
        if (pixels > MaxTotalPixels) Fail("Icon file holds more pixels than an icon can have");
    }
    Stream->SetPosition(start + static_cast<int64_t>(end));
    return images;
}

size_t IconFileSize(const std::vector<TIconImage>& Images)
{
    size_t size = DirectorySize + Images.size() * EntrySize;
    for (const TIconImage& image : Images)
        size += image.Data.size();
    return size;
}

// The count field has 16 bits and the sizes and offsets 32, so the limits are tested before the
// casts below. The stream is touched only once, after the file is complete in memory.
void WriteIconFile(TStream* Stream, const std::vector<TIconImage>& Images)
{
    if (Images.size() > 0xFFFF || IconFileSize(Images) > 0xFFFFFFFFu)
        throw EInvalidGraphicOperation("Icon is too large to be saved");
    TByteWriter out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<uint16_t>(Images.size()));
    size_t offset = DirectorySize + Images.size() * EntrySize;
    for (const TIconImage& image : Images) {
        out.U8(image.EntryWidth);
        out.U8(image.EntryHeight);
        out.U8(image.ColorCount);
        out.U8(image.Reserved);
        out.U16(image.Planes);
        out.U16(image.BitCount);
        out.U32(static_cast<uint32_t>(image.Data.size()));
        out.U32(static_cast<uint32_t>(offset));
        // Images are laid out without gaps in list order, so the loop that appends their data must
        // keep that order.
        offset += image.Data.size();
    }
    for (const TIconImage& image : Images)
        out.Append(image.Data);
    Stream->WriteBuffer(out.Bytes.data(), static_cast<int64_t>(out.Bytes.size()));
}

// Derives Png, Raster and Depth from Data alone; the directory fields are not consulted. A PNG
// counts as 32 bits deep whatever its own format, which matters when TIcon compares depths.
void DecodeIconImage(TIconImage& Image)
{
    TByteSpan span(Image.Data.data(), Image.Data.size(), "Icon image");
    Image.Png = IsPng(span);
    if (Image.Png) {
        Image.Raster = DecodePng(span, MaxIconSide);
        Image.Depth = 32;
        return;
    }
    DecodeDibIconImage(Image, span);
}

TIconImage EncodeTrueColorIconImage(const TRasterImage& Raster)
{
    CheckIconSize(Raster);
    int width = Raster.Width(), height = Raster.Height();
    size_t maskSize = DibStride(width, 1) * height;
    TByteWriter out;
    // The header height covers colour and mask rows, hence the doubling that DecodeDibIconImage
    // halves again.
    WriteInfoHeader(out, width, 2 * height, 32, static_cast<uint32_t>(4 * width * height + maskSize));
    WriteTrueColorRows(out, Raster, 32);
    WriteAndMask(out, Raster);

    TIconImage image;
    // The entry field is one byte, so 256 is stored as 0.
    image.EntryWidth = static_cast<Byte>(width < 256 ? width : 0);
    image.EntryHeight = static_cast<Byte>(height < 256 ? height : 0);
    image.Planes = 1;
    image.BitCount = 32;
    image.Data = std::move(out.Bytes);
    DecodeIconImage(image);
    return image;
}

// Yields 40 header, 64 palette, 512 colour and 128 mask bytes, 744 in all. With the 6-byte file
// header and one 16-byte entry that makes the 766 bytes of TIcon::SlotSize.
TIconImage EncodeVgaIconImage(const TRasterImage& Raster)
{
    if (Raster.Empty()) Fail("An empty image cannot become an icon");
    // An image of the right size skips scaling and keeps its exact pixels.
    TRasterImage scaled = Raster.Width() == VgaSide && Raster.Height() == VgaSide
        ? Raster
        : Raster.ScaledBox(VgaSide, VgaSide);
    TByteWriter out;
    WriteInfoHeader(out, VgaSide, 2 * VgaSide, 4, 512 + 128);
    // DIB colour tables store blue first and end each colour with a zero byte.
    for (const TRgba& color : VgaPalette) {
        out.U8(color.B);
        out.U8(color.G);
        out.U8(color.R);
        out.U8(0);
    }
    WriteVgaRows(out, scaled);
    // The mask must come from the scaled raster, so that it matches the pixels just written as
    // index 0.
    WriteAndMask(out, scaled);

    TIconImage image;
    image.EntryWidth = VgaSide;
    image.EntryHeight = VgaSide;
    image.ColorCount = 16;
    image.Planes = 1;
    image.BitCount = 4;
    image.Data = std::move(out.Bytes);
    DecodeIconImage(image);
    return image;
}
