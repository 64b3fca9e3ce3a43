/*
 * Builds BMP files as byte strings and checks that bitmaps and pictures read them, write them and
 * refuse damaged ones. BmpFile joins a file header to info headers and rows from the shared
 * helpers, while Load and Save carry bytes between strings and graphics through a memory stream.
 * TCapturingFiler takes the place of a form reader or writer: it keeps the callbacks that a
 * picture defines, and the picture test then runs them by hand. The stream has to be rewound
 * between such a write and the read that follows.
 */
#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/graphics/Graphics.h"
#include "tests/platform/graphics/GraphicsFixtures.h"
#include "tests/support/TempDir.h"

namespace {

// A BMP file: file header, info header, colour table, then the rows.
std::string BmpFile(const std::string& Info, const std::string& Rows, int64_t PixelOffset = -1)
{
    // A negative PixelOffset puts the rows directly after the headers. The 14 is the length of the
    // file header: two letters and three 32-bit numbers.
    uint32_t offset
        = PixelOffset >= 0 ? static_cast<uint32_t>(PixelOffset) : static_cast<uint32_t>(14 + Info.size());
    TBytes file;
    file.U8('B').U8('M').U32(static_cast<uint32_t>(14 + Info.size() + Rows.size())).U32(0).U32(offset);
    return file.Data + Info + Rows;
}

void Load(TBitmap& Bitmap, const std::string& Bytes)
{
    TMemoryStream stream;
    Fill(stream, Bytes);
    Bitmap.LoadFromStream(&stream);
}

std::string Save(const TGraphic& Graphic)
{
    TMemoryStream stream;
    Graphic.SaveToStream(&stream);
    return Contents(stream);
}

// Takes the binary pseudo-properties a persistent object defines.
class TCapturingFiler : public TFiler {
public:
    TCapturingFiler()
        : TFiler(nullptr)
    {
    }
    void DefineProperty(const AnsiString&, TReaderProc, TWriterProc, bool) override { }
    void DefineBinaryProperty(
        const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override
    {
        // The parameters hide the fields Name and HasData, hence this->.
        this->Name = Name;
        Read = ReadData;
        Write = WriteData;
        this->HasData = HasData;
    }

    AnsiString Name;
    TStreamProc Read;
    TStreamProc Write;
    bool HasData = false;
};

} // namespace

TEST(Bitmap, SizeAndPixels)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(3, 2);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.SetWidth(5);
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed) << "pixels that stay are kept";
    // Columns 3 and 4 are new after the widening and come up white.
    EXPECT_EQ(bitmap.Pixel(4, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(5, 0), InvalidPixel);
    EXPECT_THROW(bitmap.SetSize(-1, 2), EInvalidGraphic);
    EXPECT_THROW(bitmap.SetSize(16385, 1), EInvalidGraphic);
    // A refused size leaves the old one in place.
    EXPECT_EQ(bitmap.Width(), 5);
}

TEST(Bitmap, WritesAndReadsBmpFiles)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(2, 1, TColor(0x123456));
    std::string bytes = Save(bitmap);
    // A row of three 24-bit pixels takes 9 bytes and is padded to a multiple of four, 12.
    ASSERT_EQ(bytes.size(), 14u + 40 + 2 * 12);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Byte 28 is the low byte of the bit count: 14 bytes into the info header, which itself starts
    // at 14.
    EXPECT_EQ(bytes[28], 24) << "opaque pixels need 24 bits";
    TBitmap read;
    Load(read, bytes);
    EXPECT_EQ(read.Image(), bitmap.Image());

    TRasterImage image = bitmap.Image();
    // One pixel with alpha 100 is enough to make the whole file 32 bits deep, since 24 bits have
    // no room for alpha.
    image.SetPixel(1, 1, {1, 2, 3, 100});
    bitmap.SetImage(image);
    bytes = Save(bitmap);
    EXPECT_EQ(bytes[28], 32);
    Load(read, bytes);
    EXPECT_EQ(read.Image(), image);

    TempDir dir;
    bitmap.SaveToFile(dir.File("a.bmp"));
    TPicture picture;
    picture.LoadFromFile(dir.File("a.bmp"));
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Bitmap()->Image(), image);
    // No a.gif was written, so the expected error is EInvalidGraphic even though there is no file
    // to open.
    EXPECT_THROW(picture.LoadFromFile(dir.File("a.gif")), EInvalidGraphic);
}

TEST(Bitmap, ReadsPaletteAndOtherLayouts)
{
    // 2 * y is even, so the index depends on x alone and each row reads 0, 1, 0.
    auto index = [](int x, int y) { return uint32_t((x + 2 * y) % 2); };
    TBitmap bitmap;
    // Palette entries are written as RGB, the reverse of TColor: 0xFF0000 here is red, while clRed
    // is 0x0000FF.
    Load(bitmap, BmpFile(InfoHeader(3, 2, 1) + Palette({0xFF0000, 0x00FFFF}), DibRows(3, 2, 1, index)));
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(1, 0), clAqua);

    // The fourth InfoHeader argument matches the number of palette entries, 2 here and 3 below,
    // far fewer than 4 or 8 bits could address.
    Load(bitmap, BmpFile(InfoHeader(3, 2, 4, 2) + Palette({0x00FF00, 0x800000}), DibRows(3, 2, 4, index)));
    EXPECT_EQ(bitmap.Pixel(2, 1), clLime);
    EXPECT_EQ(bitmap.Pixel(1, 1), clMaroon);

    Load(bitmap,
        BmpFile(InfoHeader(2, 2, 8, 3) + Palette({0, 0x808080, 0xFFFFFF}),
            DibRows(2, 2, 8, [](int x, int y) { return uint32_t(x + y); })));
    EXPECT_EQ(bitmap.Pixel(1, 1), clWhite);
    EXPECT_EQ(bitmap.Pixel(1, 0), clGray);

    // Top-down rows: the first row in the file is the top one.
    std::string rows = DibRows(2, 2, 24, [](int x, int y) { return y == 1 ? 0xFF0000u : 0x0000FFu; });
    // The negative height marks the rows as top-down. DibRows puts row y == 1 first, so its red
    // ends up at the top of the picture.
    Load(bitmap, BmpFile(InfoHeader(2, -2, 24), rows));
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(0, 1), clBlue);

    // 16 bits in 5-6-5 bit fields, with a gap before the pixels.
    TBytes masks;
    masks.U32(0xF800).U32(0x07E0).U32(0x001F);
    std::string info = InfoHeader(1, 1, 16, 0, 3) + masks.Data;
    // The pixel bytes E0 07 are 0x07E0 in little-endian order, exactly the green mask. The
    // explicit length 4 keeps the two zero padding bytes, which would otherwise end the string.
    Load(bitmap, BmpFile(info, std::string(6, '\0') + std::string("\xE0\x07\0\0", 4), 14 + info.size() + 6));
    EXPECT_EQ(bitmap.Pixel(0, 0), clLime);
}

TEST(Bitmap, DamagedBitmapsRaiseInvalidGraphic)
{
    std::string good = BmpFile(InfoHeader(2, 2, 24), DibRows(2, 2, 24, [](int, int) { return 0u; }));
    // Overwrites as many bytes as it is given, so the length of the file and the other offsets
    // stay the same.
    auto patched = [&](size_t Offset, const std::string& Bytes) {
        std::string copy = good;
        copy.replace(Offset, Bytes.size(), Bytes);
        return copy;
    };
    auto u32 = [](uint32_t value) { return TBytes().U32(value).Data; };
    // The patched offsets are header fields: 10 pixel offset, 18 width, 22 height, 26 planes, 30
    // compression. A width of 16000 passes the size check but needs far more row data than the
    // file holds. The message is a fragment to be found in the error text.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "truncated"},
        {"no signature", patched(0, "PK"), "BM"},
        {"offset in the header", patched(10, u32(20)), "offset"},
        {"offset beyond the end", patched(10, u32(0x7FFFFFFF)), "truncated"},
        {"cut pixels", good.substr(0, good.size() - 1), "truncated"},
        {"huge size", patched(18, u32(20000)), "size"},
        {"tall", patched(22, u32(20000)), "larger than"},
        {"huge and tiny", patched(18, u32(16000)), "truncated"},
        {"rle", patched(30, u32(1)), "run-length"},
        {"no planes", patched(26, std::string("\0\0", 2)), "planes"},
    };
    for (const Case& test : cases) {
        TBitmap bitmap;
        // The good file is 2 pixels wide, so a width still at 1 afterwards shows that the failed
        // load did not resize the bitmap.
        bitmap.SetSize(1, 1);
        try {
            Load(bitmap, test.bytes);
            ADD_FAILURE() << test.what << " was read";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(AnsiString(error.what()).find(test.message), AnsiString::npos)
                << test.what << ": " << error.what();
        }
        EXPECT_EQ(bitmap.Width(), 1) << test.what;
    }
}

TEST(Picture, HoldsOneGraphicAndStoresItAsData)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    TIcon icon;
    TRasterImage image(32, 32, {0, 0, 255, 255});
    icon.SetRaster(image);
    picture.Assign(&icon);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), &icon) << "the picture holds a copy";
    EXPECT_EQ(picture.Width(), 32);

    TCapturingFiler filer;
    picture.DefineProperties(&filer);
    EXPECT_EQ(filer.Name, "Data");
    EXPECT_TRUE(filer.HasData);
    TMemoryStream data;
    filer.Write(&data);
    std::string bytes = Contents(data);
    // The data starts with a length byte and the class name, 1 + 5 bytes, and for an icon the
    // saved graphic follows at once.
    EXPECT_EQ(bytes.substr(0, 6), "\x05TIcon");
    EXPECT_EQ(bytes.substr(6), Save(icon));

    TPicture read;
    TCapturingFiler reader;
    read.DefineProperties(&reader);
    // An empty picture reports no data to write, yet it still hands over a usable read callback.
    EXPECT_FALSE(reader.HasData);
    // Writing left the position at the end of the stream.
    data.SetPosition(0);
    reader.Read(&data);
    ASSERT_NE(dynamic_cast<TIcon*>(read.Graphic()), nullptr);
    EXPECT_EQ(read.Graphic()->ToRaster(), image);

    // Asking for Bitmap while an icon is held puts a bitmap in its place, as the class name in the
    // data below confirms.
    TBitmap* bitmap = picture.Bitmap();
    bitmap->SetSize(2, 1);
    picture.DefineProperties(&filer);
    data.Clear();
    filer.Write(&data);
    bytes = Contents(data);
    EXPECT_EQ(bytes.substr(0, 8), "\x07TBitmap");
    // Unlike an icon, a bitmap has its byte count before the file: 14 + 40 for the headers and 8
    // for one row of 2 * 3 bytes plus padding.
    EXPECT_EQ(bytes.substr(8, 4), TBytes().U32(14 + 40 + 8).Data);
    data.SetPosition(0);
    // The callback captured earlier still works and replaces the icon in read with a bitmap.
    reader.Read(&data);
    EXPECT_EQ(read.Bitmap()->Image(), bitmap->Image());

    // Well-formed data, with a correct length byte, that names a class the picture can't create.
    Fill(data, "\x04TGif");
    EXPECT_THROW(reader.Read(&data), EInvalidGraphic);
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
}
