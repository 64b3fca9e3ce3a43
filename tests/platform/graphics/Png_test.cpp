/*
 * Saves rasters as PNG files and decodes them again, comparing colours and alpha, and checks that
 * a save that cannot work returns false.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Png.h"
#include "support/TempDir.h"

namespace {

TRasterImage ReadBack(const std::string& File)
{
    std::string bytes = ReadWholeFile(File);
    // The span is made from the buffer of bytes, which must stay alive and unchanged until
    // DecodePng returns.
    TByteSpan span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), File.c_str());
    EXPECT_TRUE(IsPng(span));
    return DecodePng(span, 64);
}

} // namespace

TEST(Png, SavedImagesReadBackPixelForPixelWithTheirAlpha)
{
    TempDir dir;
    TRasterImage image(3, 2, {255, 255, 255, 255});
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(2, 1, {0, 0, 255, 128});
    image.SetPixel(1, 1, {10, 20, 30, 0});
    ASSERT_TRUE(SavePng(image, dir.File("a.png")));
    TRasterImage read = ReadBack(dir.File("a.png"));
    ASSERT_EQ(read.Width(), 3);
    ASSERT_EQ(read.Height(), 2);
    EXPECT_EQ(read.Pixel(0, 0), (TRgba {255, 0, 0, 255}));
    EXPECT_EQ(read.Pixel(2, 1), (TRgba {0, 0, 255, 128}));
    EXPECT_EQ(read.Pixel(1, 0), (TRgba {255, 255, 255, 255}));
    // Only alpha is compared, so the colour under a fully transparent pixel is left open.
    EXPECT_EQ(read.Pixel(1, 1).A, 0);
}

TEST(Png, NothingToSaveOrNowhereToSaveItIsRefused)
{
    TempDir dir;
    EXPECT_FALSE(SavePng(TRasterImage(), dir.File("empty.png")));
    // A refused save must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
    EXPECT_FALSE(SavePng(TRasterImage(1, 1), dir.File("no/such/folder/a.png")));
}
