/*
 * Checks that TIcon reads, converts and writes icon files, and how it rejects damaged ones. Load
 * and Save run an icon through a memory stream, so results can be compared either as pixels or
 * byte for byte. Inputs come from the fixture builders, and expected colours are computed from the
 * same formulas that fill the pixels. A good part of the tests concerns the 766-byte form, a
 * single 32 x 32 image in 16 colours, which also sets the size of a slot inside a larger stream.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Icon.h"
#include "tests/platform/graphics/GraphicsFixtures.h"

namespace {

// Byte cuts off the higher bits: 0x123456 becomes 0x12, 0x34, 0x56.
TRgba Opaque(uint32_t Rgb) { return {Byte(Rgb >> 16), Byte(Rgb >> 8), Byte(Rgb), 255}; }

void Load(TIcon& Icon, const std::string& Bytes)
{
    TMemoryStream stream;
    Fill(stream, Bytes);
    Icon.LoadFromStream(&stream);
}

std::string Save(const TIcon& Icon)
{
    TMemoryStream stream;
    Icon.SaveToStream(&stream);
    return Contents(stream);
}

uint32_t U32At(const std::string& Bytes, size_t Offset)
{
    // The casts to uint8_t keep bytes from 0x80 up from being sign-extended. The top byte is
    // widened first because shifting it by 24 as an int could reach the sign bit. Offset + 3 must
    // lie inside Bytes.
    return uint8_t(Bytes[Offset]) | uint8_t(Bytes[Offset + 1]) << 8 | uint8_t(Bytes[Offset + 2]) << 16
        | uint32_t(uint8_t(Bytes[Offset + 3])) << 24;
}

std::vector<uint32_t> GreyPalette(int Count)
{
    std::vector<uint32_t> colors;
    for (int i = 0; i < Count; ++i)
        colors.push_back(static_cast<uint32_t>(i * 0x010101 % 0x1000000));
    return colors;
}

// Sixteen colour bands of two columns each, and a transparent bottom row.
TRasterImage VgaBands()
{
    TRasterImage image(32, 32);
    // Stops before row 31, which keeps the transparent pixels of a new raster.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 32; ++x)
            image.SetPixel(x, y, VgaPalette[x / 2]);
    return image;
}

} // namespace

TEST(Icon, ReadsEveryBitDepthWithItsMask)
{
    // Only the last pixel of the bottom row is masked, so a mask read upside down or mirrored
    // would hide the wrong one.
    auto masked = [](int x, int y) { return x == 2 && y == 1; };
    std::vector<uint32_t> sixteen = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x123456, 0xFFFFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x00FFFF, 0xFF00FF};
    // Pixel gives the stored value and expected the colour it should become. Indexes stay inside
    // their palettes: at most 5 of 16 entries, and 180 of 256. The 32-bit case stores 0 in the
    // alpha byte of each pixel and still expects opaque colours, so there the mask decides.
    struct Case {
        int bitCount;
        std::vector<uint32_t> palette;
        TPixelFn pixel;
        std::function<TRgba(int, int)> expected;
    } cases[] = {
        {1, {0x000000, 0xFFFFFF}, [](int x, int y) { return uint32_t((x + y) % 2); },
            [](int x, int y) { return Opaque((x + y) % 2 ? 0xFFFFFF : 0); }},
        {4, sixteen, [](int x, int y) { return uint32_t(x + 3 * y); },
            [&](int x, int y) { return Opaque(sixteen[x + 3 * y]); }},
        {8, GreyPalette(256), [](int x, int y) { return uint32_t(40 * x + 100 * y); },
            [](int x, int y) { return Opaque((40 * x + 100 * y) * 0x010101u); }},
        {24, {}, [](int x, int y) { return uint32_t(0x102030 * (x + 1) + y); },
            [](int x, int y) { return Opaque(0x102030 * (x + 1) + y); }},
        {32, {}, [](int x, int y) { return uint32_t(0x00A0B0C0 + x); },
            [](int x, int y) { return Opaque(0xA0B0C0 + x); }},
    };
    for (const Case& test : cases) {
        TIcon icon;
        // A width of 3 forces row padding: at 24 bits a row has 9 bytes of colour and is stored in
        // 12.
        Load(icon,
            IconFileBytes(
                {{3, 2, test.bitCount, IconDib(3, 2, test.bitCount, test.palette, test.pixel, masked)}}));
        ASSERT_EQ(icon.Width(), 3) << test.bitCount;
        ASSERT_EQ(icon.Height(), 2);
        TRasterImage raster = icon.ToRaster();
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (masked(x, y))
                    EXPECT_EQ(raster.Pixel(x, y).A, 0) << test.bitCount << " bits, pixel " << x << "," << y;
                else
                    EXPECT_EQ(raster.Pixel(x, y), test.expected(x, y))
                        << test.bitCount << " bits, pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(icon.Images(0).Depth, test.bitCount);
    }
}

TEST(Icon, ThirtyTwoBitAlphaWinsOverTheMask)
{
    TIcon icon;
    // The mask hides both pixels, yet they show, because their alpha bytes are not zero.
    // 0x80FF0000 comes back as red with alpha 128.
    Load(icon,
        IconFileBytes({{2, 1, 32,
            IconDib(
                2, 1, 32, {}, [](int x, int) { return x ? 0x80FF0000u : 0xFF00FF00u; },
                [](int, int) { return true; })}}));
    EXPECT_EQ(icon.ToRaster().Pixel(0, 0), (TRgba {0, 255, 0, 255}));
    EXPECT_EQ(icon.ToRaster().Pixel(1, 0), (TRgba {255, 0, 0, 128}));
}

TEST(Icon, ReadsPngImagesAndShowsTheBest)
{
    TRasterImage picture(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            picture.SetPixel(x, y, {Byte(x * 5), Byte(y * 5), 7, Byte(x < 24 ? 255 : 60)});
    auto solid = [](int, int) { return 1u; };
    auto none = [](int, int) { return false; };
    std::string file = IconFileBytes({
        {16, 16, 4, IconDib(16, 16, 4, GreyPalette(16), solid, none)},
        {48, 48, 32, PngBytes(picture)},
        {32, 32, 8, IconDib(32, 32, 8, GreyPalette(256), solid, none)},
    });
    TIcon icon;
    Load(icon, file);
    EXPECT_EQ(icon.ImageCount(), 3);
    // The largest image wins, although it is neither first nor last in the file.
    EXPECT_EQ(icon.BestIndex(), 1);
    EXPECT_TRUE(icon.Images(1).Png);
    EXPECT_EQ(icon.Width(), 48);
    EXPECT_EQ(icon.ToRaster(), picture);
    // Holds only while TIcon writes the directory fields and the image order just as IconFileBytes
    // does.
    EXPECT_EQ(Save(icon), file) << "every image is written back as it was read";

    TIcon deeper;
    Load(deeper,
        IconFileBytes({{32, 32, 4, IconDib(32, 32, 4, GreyPalette(16), solid, none)},
            {32, 32, 8, IconDib(32, 32, 8, GreyPalette(256), solid, none)}}));
    // At equal size the greater depth decides, here 8 bits over 4.
    EXPECT_EQ(deeper.BestIndex(), 1);
}

TEST(Icon, The766ByteForm)
{
    TIcon icon;
    icon.SetRaster(VgaBands());
    icon.Make766();
    std::string bytes = Save(icon);
    // 6 bytes of header, 16 of directory, 40 of DIB header, 64 of palette, 32 * 16 = 512 of pixels
    // and 32 * 4 = 128 of mask make 766.
    ASSERT_EQ(bytes.size(), 766u);
    // The length is passed because the text contains zero bytes. 0x2E8 is 744, the image size
    // without the first 22 bytes, and 0x16 is 22, where the image begins.
    EXPECT_EQ(bytes.substr(0, 22), std::string("\0\0\1\0\1\0\x20\x20\x10\0\1\0\4\0\xE8\2\0\0\x16\0\0\0", 22));
    EXPECT_EQ(U32At(bytes, 22), 40u);
    EXPECT_EQ(U32At(bytes, 26), 32u);
    EXPECT_EQ(U32At(bytes, 30), 64u) << "colour rows and mask";
    EXPECT_EQ(bytes.substr(34, 4), std::string("\1\0\4\0", 4));
    // The palette starts at 22 + 40 = 62 and stores blue, green, red, zero, so red has 0xFF in the
    // third byte.
    EXPECT_EQ(bytes.substr(62 + 9 * 4, 4), std::string("\0\0\xFF\0", 4)) << "palette entry 9 is red";

    TIcon read;
    Load(read, bytes);
    EXPECT_EQ(read.Width(), 32);
    EXPECT_EQ(read.Images(0).Depth, 4);
    TRasterImage raster = read.ToRaster();
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(raster.Pixel(x, 0), VgaPalette[x / 2]) << x;
        EXPECT_EQ(raster.Pixel(x, 31).A, 0) << x;
    }
    EXPECT_EQ(Save(read), bytes);
    read.Make766();
    EXPECT_EQ(Save(read), bytes) << "a 766-byte icon stays as it is";
}

TEST(Icon, AnyIconIsBroughtIntoTheSlot)
{
    TRasterImage small(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            small.SetPixel(x, y, {250, 10, 10, 255});
    // A single grey pixel in the corner shows after scaling whether the last row and column are
    // kept.
    small.SetPixel(15, 15, {100, 100, 100, 255});
    TIcon icon;
    Load(icon,
        IconFileBytes({{16, 16, 32,
            IconDib(
                16, 16, 32, {},
                [&](int x, int y) {
                    TRgba p = small.Pixel(x, y);
                    // Packs the colour as 0xAARRGGBB, the form DibRows writes at 32 bits. The mask
                    // stays clear, so transparency comes from alpha alone.
                    return uint32_t(p.A) << 24 | p.R << 16 | p.G << 8 | p.B;
                },
                [](int, int) { return false; })}}));
    ASSERT_EQ(icon.Width(), 16);

    TMemoryStream slot;
    // Bytes on both sides of the slot show that writing starts at the current position and takes
    // exactly 766 bytes.
    slot.WriteBuffer("AB", 2);
    icon.SaveToSlot(&slot);
    slot.WriteBuffer("CD", 2);
    EXPECT_EQ(slot.Size(), 2 + 766 + 2);
    EXPECT_EQ(icon.Width(), 16) << "the icon itself is unchanged";

    slot.SetPosition(2);
    TIcon back;
    back.LoadFromSlot(&slot);
    // 2 + 766: the reader stops right before "CD".
    EXPECT_EQ(slot.Position(), 768);
    ASSERT_EQ(back.Width(), 32);
    TRasterImage raster = back.ToRaster();
    // Each source pixel covers 2 x 2 pixels and takes the nearest palette colour. So (250, 10, 10)
    // becomes pure red, and the grey 100 at (15, 15) becomes 128 at (31, 31).
    EXPECT_EQ(raster.Pixel(0, 0), (TRgba {255, 0, 0, 255}));
    EXPECT_EQ(raster.Pixel(15, 31), (TRgba {255, 0, 0, 255}));
    EXPECT_EQ(raster.Pixel(16, 0).A, 0);
    EXPECT_EQ(raster.Pixel(31, 31), (TRgba {128, 128, 128, 255}));

    icon.Make766();
    EXPECT_EQ(Save(icon).size(), 766u);
    EXPECT_EQ(icon.ToRaster(), raster);
}

TEST(Icon, AnEmptyIconHasAZeroSlot)
{
    TIcon empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(Save(empty), "");
    TMemoryStream slot;
    empty.SaveToSlot(&slot);
    // A slot keeps its full size even for an empty icon, while saving as a file writes nothing.
    EXPECT_EQ(Contents(slot), std::string(766, '\0'));

    TIcon icon;
    icon.SetRaster(VgaBands());
    // SaveToSlot left the position at the end. The icon is filled beforehand, so that the zero
    // slot has something to clear.
    slot.SetPosition(0);
    icon.LoadFromSlot(&slot);
    EXPECT_TRUE(icon.Empty());

    TMemoryStream shortSlot;
    Fill(shortSlot, std::string(700, '\0'));
    EXPECT_THROW(icon.LoadFromSlot(&shortSlot), EReadError);
}

TEST(Icon, AssignCopiesAndConverts)
{
    TIcon icon;
    icon.SetRaster(VgaBands());
    TIcon copy;
    copy.Assign(&icon);
    EXPECT_EQ(Save(copy), Save(icon));
    // Assigning null is a way to empty an icon, not an error.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(Icon, DamagedIconsRaiseInvalidGraphic)
{
    std::string good = IconFileBytes({{2, 2, 4,
        IconDib(
            2, 2, 4, GreyPalette(16), [](int, int) { return 3u; }, [](int, int) { return false; })}});
    // Works on a copy, so good stays valid for the next case. In it the directory entry has the
    // image size at 14 and its offset at 18. The DIB header starts at 22, with width at 26, height
    // at 30, depth at 36, compression at 38 and colour count at 54.
    auto patched = [&](size_t Offset, const std::string& Bytes) {
        std::string copy = good;
        copy.replace(Offset, Bytes.size(), Bytes);
        return copy;
    };
    auto u32 = [](uint32_t value) { return TBytes().U32(value).Data; };
    TRasterImage big(1025, 1);
    TRasterImage huge(1024, 1024);
    std::string hugePng = PngBytes(huge);
    // Nine images of 1024 x 1024 come to 9,437,184 pixels. The message expected is about pixels,
    // not size, so the sum over the images is what is refused.
    std::vector<TIconEntry> repeated(9, {0, 0, 32, hugePng});
    std::string pngImage = PngBytes(VgaBands());
    // Message is a part of the error text, which proves that the intended check rejected the input
    // and not an earlier one. The two cut DIB cases keep one of two rows: 4 of 8 pixel bytes, then
    // 4 of 8 mask bytes.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "truncated"},
        {"cut header", good.substr(0, 4), "truncated"},
        {"cursor file", patched(2, std::string("\2\0", 2)), "invalid header"},
        {"reserved word", patched(0, std::string("\1\0", 2)), "invalid header"},
        {"huge count", patched(4, std::string("\xFF\xFF", 2)), "directory"},
        {"cut directory", good.substr(0, 15), "directory"},
        {"cut image", good.substr(0, good.size() - 1), "outside the file"},
        {"offset beyond the end", patched(18, u32(100000)), "outside the file"},
        {"offset in the directory", patched(18, u32(6)), "outside the file"},
        {"size beyond the end", patched(14, u32(0xFFFFFFF0)), "outside the file"},
        {"empty image", patched(14, u32(0)), "empty"},
        {"unknown header size", patched(22, u32(99)), "header size"},
        {"zero width", patched(26, u32(0)), "size"},
        {"wide image", patched(26, u32(5000)), "larger than"},
        {"negative height", patched(30, u32(0xFFFFFFFC)), "top-down"},
        {"odd depth", patched(36, std::string("\7\0", 2)), "depth"},
        {"colour table of 1000", patched(54, u32(1000)), "colour table"},
        {"rle", patched(38, u32(2)), "run-length"},
        {"cut pixels", patched(14, u32(40 + 64 + 4)), "truncated"},
        {"cut mask", patched(14, u32(40 + 64 + 8 + 4)), "mask"},
        {"large png", IconFileBytes({{0, 1, 32, PngBytes(big)}}), "size"},
        {"cut png", IconFileBytes({{32, 32, 32, pngImage.substr(0, pngImage.size() / 2)}}), "PNG"},
        {"png of another file", IconFileBytes({{32, 32, 32, pngImage.substr(0, 8) + std::string(64, 'x')}}),
            "PNG"},
        {"one png named many times", IconFileBytes(repeated), "pixels"},
    };
    for (const Case& test : cases) {
        TIcon icon;
        // Gives the icon a width of 32 before loading. The damaged variants of good are based on a
        // 2 x 2 image, so a partly applied load would show in the check after the catch.
        icon.SetRaster(VgaBands());
        try {
            Load(icon, test.bytes);
            ADD_FAILURE() << test.what << " was read";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(AnsiString(error.what()).find(test.message), AnsiString::npos)
                << test.what << ": " << error.what();
        }
        EXPECT_EQ(icon.Width(), 32) << test.what << " left the icon as it was";
    }
}
