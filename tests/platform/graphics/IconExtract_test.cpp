/*
 * Checks how icons are extracted from icon files, executables and PNG data, and who owns the
 * handles that result. GroupIcon and GreyDib make resource data, PeFile wraps it in a small
 * executable, and FromBytes hands the bytes to the extractor through a memory stream. Take turns a
 * handle into a TIcon and destroys the handle, so that ExtractedIconCount can return to its
 * earlier value. The damaged inputs are made by overwriting fields of valid files at fixed
 * offsets, which ties those offsets to the layout that PeFile writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/graphics/Icon.h"
#include "platform/graphics/IconExtract.h"
#include "support/TempDir.h"
#include "tests/platform/graphics/GraphicsFixtures.h"

namespace {

// Marker value that ExtractIcon returns for a readable file whose content is no icon, as opposed
// to null for a missing file or index. It is no real handle: SetHandle throws on it.
const HICON NotAnIconFile = reinterpret_cast<HICON>(std::uintptr_t {1});

auto Solid(uint32_t Index)
{
    // Index is captured by value because the lambda is used after Solid has returned.
    return [Index](int, int) { return Index; };
}
bool Unmasked(int, int) { return false; }

// A square image of 4 bits per pixel, every pixel the grey of Index.
std::string GreyDib(int Side, uint32_t Index)
{
    // Index i becomes the grey with i in all six hex digits, so index 5 reads back as 0x55, 0x55,
    // 0x55. The tests tell by this grey which image they were given.
    std::vector<uint32_t> greys;
    for (uint32_t i = 0; i < 16; ++i)
        greys.push_back(i * 0x111111u);
    return IconDib(Side, Side, 4, greys, Solid(Index), Unmasked);
}

// One leaf of the resource tree. PeFile keeps pointers to these while it lays out the section, so
// the vector must not change in the meantime.
struct TResource {
    uint32_t Type;
    uint32_t Id;
    std::string Data;
};

std::string GroupIcon(const std::vector<std::pair<uint16_t, int>>& IdsAndSides)
{
    TBytes group;
    group.U16(0).U16(1).U16(static_cast<unsigned>(IdsAndSides.size()));
    // A group entry takes 14 bytes and ends in the ID of an image resource, where an icon file has
    // a 4-byte offset. The byte size is left 0, so the extracted images show that this field is
    // not relied on.
    for (auto [id, side] : IdsAndSides)
        group.U8(side).U8(side).U8(16).U8(0).U16(1).U16(4).U32(0).U16(id);
    return group.Data;
}

// Offsets of the fields that the damaged variants change.
constexpr size_t SectionCountAt = 0x46;
// The PE header starts at 0x40; 4 bytes of signature and 20 of file header put the optional header
// at 0x58. The section table offset adds 224, the PE32 size, so it and RawPointerAt do not fit a
// file made with Plus, whose optional header has 240 bytes.
constexpr size_t OptionalAt = 0x58;
constexpr size_t SectionTableAt = OptionalAt + 224;
constexpr size_t RawPointerAt = SectionTableAt + 20;
constexpr size_t ResourcesAt = 0x200; // file offset of the resource section
constexpr uint32_t ResourceRva = 0x3000;

// A minimal PE32 (or PE32+) file: headers, one section ".rsrc" whose virtual
// address differs from its file offset, and the resource tree of Resources (types
// and names by number, one language each).
std::string PeFile(const std::vector<TResource>& Resources, bool Plus = false)
{
    std::map<uint32_t, std::vector<const TResource*>> types;
    for (const TResource& resource : Resources)
        types[resource.Type].push_back(&resource);

    // Layout, relative to the section: root, type directories, language
    // directories, data entries, data.
    uint32_t cursor = 16 + 8 * static_cast<uint32_t>(types.size());
    // Offsets are worked out before anything is written, since directories point forward. The
    // writing loops below must visit the resources in the same order and with the same sizes. For
    // TwoGroups the root takes 16 + 2 * 8 = 32 bytes, so the type directories start at 32 and 72,
    // and the language directories at 104.
    std::map<uint32_t, uint32_t> typeDirectory;
    for (auto& [type, list] : types) {
        typeDirectory[type] = cursor;
        cursor += 16 + 8 * static_cast<uint32_t>(list.size());
    }
    // Keyed by address, so these maps serve for lookup only; the order of layout comes from types.
    std::map<const TResource*, uint32_t> languageDirectory, dataEntry, data;
    for (auto& [type, list] : types)
        for (const TResource* resource : list) {
            languageDirectory[resource] = cursor;
            cursor += 24;
        }
    for (auto& [type, list] : types)
        for (const TResource* resource : list) {
            dataEntry[resource] = cursor;
            cursor += 16;
        }
    for (auto& [type, list] : types)
        for (const TResource* resource : list) {
            data[resource] = cursor;
            cursor += (static_cast<uint32_t>(resource->Data.size()) + 3) & ~3u;
        }

    TBytes section;
    // A directory header has 16 bytes, with the count of numbered entries in the last two. That is
    // why a test patches ResourcesAt + 14.
    auto directory = [&](size_t Count) { section.U32(0).U32(0).U16(0).U16(0).U16(0).U16(Count); };
    directory(types.size());
    // The high bit says that the offset leads to another directory. Language entries leave it
    // clear, because they lead to a data entry.
    for (auto& [type, list] : types)
        section.U32(type).U32(0x80000000u | typeDirectory[type]);
    for (auto& [type, list] : types) {
        directory(list.size());
        for (const TResource* resource : list)
            section.U32(resource->Id).U32(0x80000000u | languageDirectory[resource]);
    }
    for (auto& [type, list] : types)
        for (const TResource* resource : list) {
            directory(1);
            section.U32(0x409).U32(dataEntry[resource]);
        }
    for (auto& [type, list] : types)
        for (const TResource* resource : list)
            section.U32(ResourceRva + data[resource]).U32(resource->Data.size()).U32(0).U32(0);
    for (auto& [type, list] : types)
        for (const TResource* resource : list)
            section.Add(resource->Data).PadTo4();

    TBytes file;
    // 2 + 0x3A bytes bring the file to 0x3C, the place of the PE header's offset.
    file.Add("MZ").Add(std::string(0x3A, '\0')).U32(0x40);
    file.Add(std::string("PE\0\0", 4))
        .U16(0x14C)
        .U16(1)
        .U32(0)
        .U32(0)
        .U32(0)
        .U16(Plus ? 240 : 224)
        .U16(0x2102);
    size_t optional = file.Data.size();
    file.U16(Plus ? 0x20B : 0x10B);
    file.Add(std::string((Plus ? 108 : 92) - 2, '\0')).U32(16);
    // Entry 2 is the resource directory. It lies 96 + 2 * 8 = 112 bytes into a PE32 optional
    // header, the offset a damaged case patches. Without resources its address is 0.
    for (int index = 0; index < 16; ++index)
        file.U32(index == 2 && !Resources.empty() ? ResourceRva : 0)
            .U32(index == 2 ? section.Data.size() : 0);
    EXPECT_EQ(file.Data.size() - optional, Plus ? 240u : 224u);
    file.Add(std::string(".rsrc\0\0\0", 8)).U32(section.Data.size()).U32(ResourceRva);
    file.U32(section.Data.size()).U32(ResourcesAt).Add(std::string(16, '\0'));
    // Fills up to the raw offset given in the section header. The headers must stay below 0x200
    // bytes, or the subtraction would wrap around.
    file.Add(std::string(ResourcesAt - file.Data.size(), '\0'));
    return file.Add(section.Data).Data;
}

// Two icon groups: 10 of a 2 x 2 and a 4 x 4 image, 20 of one 2 x 2 image.
std::vector<TResource> TwoGroups()
{
    return {
        {3, 1, GreyDib(2, 3)},
        {3, 2, GreyDib(4, 5)},
        {3, 7, GreyDib(2, 9)},
        {14, 10, GroupIcon({{1, 2}, {2, 4}})},
        {14, 20, GroupIcon({{7, 2}})},
    };
}

HICON FromBytes(const std::string& Bytes, UINT Index = 0)
{
    TMemoryStream stream;
    Fill(stream, Bytes);
    // The stream ends with this function, so the handle has to work without it.
    return ExtractIconFromStream(&stream, Index);
}

// The icon of a handle, which is destroyed.
std::unique_ptr<TIcon> Take(HICON Handle)
{
    auto icon = std::make_unique<TIcon>();
    // SetHandle has to come before DestroyIcon, as it refuses a destroyed handle. The TIcon keeps
    // its own copy of the images.
    icon->SetHandle(Handle);
    EXPECT_TRUE(DestroyIcon(Handle));
    return icon;
}

std::string Patched(std::string Bytes, size_t Offset, const std::string& With)
{
    // Overwrites in place, so the length stays the same while With fits inside Bytes. An Offset
    // past the end throws std::out_of_range.
    return Bytes.replace(Offset, With.size(), With);
}

std::string U32(uint32_t Value) { return TBytes().U32(Value).Data; }
std::string U16(unsigned Value) { return TBytes().U16(Value).Data; }

} // namespace

TEST(IconExtract, TellsTheKindOfFileByItsContent)
{
    TempDir dir;
    std::string ico = IconFileBytes({{2, 2, 4, GreyDib(2, 3)}, {4, 4, 4, GreyDib(4, 5)}});
    WriteWholeFile(dir.File("flag.txt"), ico);
    WriteWholeFile(dir.File("notes.ico"), "These are notes, not an icon.\n");
    WriteWholeFile(dir.File("empty.ico"), "");
    WriteWholeFile(dir.File("tool.dat"), PeFile(TwoGroups()));
    // Read before the first extraction. The last check finds the same count only if Take has
    // released each real handle.
    int live = ExtractedIconCount();

    std::unique_ptr<TIcon> icon = Take(ExtractIcon(nullptr, dir.File("flag.txt"), 0));
    EXPECT_EQ(icon->ImageCount(), 2);
    EXPECT_EQ(icon->Width(), 4);
    EXPECT_EQ(ExtractIcon(nullptr, dir.File("flag.txt"), 1), nullptr) << "an icon file holds one icon";
    EXPECT_EQ(ExtractIcon(nullptr, dir.File("notes.ico"), 0), NotAnIconFile);
    EXPECT_EQ(ExtractIcon(nullptr, dir.File("empty.ico"), 0), NotAnIconFile);
    EXPECT_EQ(Take(ExtractIcon(nullptr, dir.File("tool.dat"), 0))->ImageCount(), 2);
    EXPECT_EQ(ExtractIcon(nullptr, dir.File("missing.ico"), 0), nullptr);
    EXPECT_EQ(ExtractIcon(nullptr, dir.Path().string(), 0), nullptr);
    EXPECT_EQ(ExtractIcon(nullptr, "/dev/null", 0), nullptr) << "a device is no file";
    EXPECT_EQ(ExtractedIconCount(), live);
}

TEST(IconExtract, TakesTheIndexedIconGroupOfAnExecutable)
{
    for (bool plus : {false, true}) {
        std::string pe = PeFile(TwoGroups(), plus);
        // Index counts groups, not images: 0 is group 10, 1 is group 20, and 2 is past the end.
        // The raster of the first has grey 0x55 because the 4 x 4 image, filled with index 5, is
        // preferred to the 2 x 2 one.
        std::unique_ptr<TIcon> first = Take(FromBytes(pe, 0));
        ASSERT_EQ(first->ImageCount(), 2) << "PE32+ " << plus;
        EXPECT_EQ(first->Images(0).Raster.Width(), 2);
        EXPECT_EQ(first->Images(1).Raster.Width(), 4);
        EXPECT_EQ(first->ToRaster().Pixel(0, 0), (TRgba {0x55, 0x55, 0x55, 255}));

        std::unique_ptr<TIcon> second = Take(FromBytes(pe, 1));
        ASSERT_EQ(second->ImageCount(), 1);
        EXPECT_EQ(second->ToRaster().Pixel(1, 1), (TRgba {0x99, 0x99, 0x99, 255}));
        EXPECT_EQ(FromBytes(pe, 2), nullptr);
    }
}

TEST(IconExtract, AnExecutableWithoutIconsHasNone)
{
    EXPECT_EQ(FromBytes(PeFile({})), nullptr);
    EXPECT_EQ(FromBytes(PeFile({{6, 1, "strings"}})), nullptr);
    EXPECT_EQ(FromBytes(PeFile({{3, 1, GreyDib(2, 3)}})), nullptr) << "images without a group";
    EXPECT_EQ(FromBytes(PeFile({{14, 1, GroupIcon({{5, 2}})}})), nullptr) << "a group without its images";
    // The group names images 5 and 1, but only 1 is in the file. One usable image is enough here
    // for an icon.
    std::unique_ptr<TIcon> partial
        = Take(FromBytes(PeFile({{3, 1, GreyDib(2, 3)}, {14, 1, GroupIcon({{5, 2}, {1, 2}})}})));
    EXPECT_EQ(partial->ImageCount(), 1) << "an image the file lacks is left out";
}

TEST(IconExtract, APngFileIsAnIconOfOneImage)
{
    TRasterImage flag(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            flag.SetPixel(x, y, y < 8 ? TRgba {0, 0, 255, 255} : TRgba {255, 255, 0, 255});
    std::unique_ptr<TIcon> icon = Take(FromBytes(PngBytes(flag)));
    ASSERT_EQ(icon->ImageCount(), 1);
    EXPECT_TRUE(icon->Images(0).Png);
    EXPECT_EQ(icon->ToRaster(), flag);
    EXPECT_EQ(FromBytes(PngBytes(flag), 1), nullptr);
    EXPECT_EQ(FromBytes(PngBytes(TRasterImage(1025, 1))), nullptr) << "larger than an icon can be";
}

TEST(IconExtract, DamagedFilesGiveNoIconAndKeepNothing)
{
    std::string pe = PeFile(TwoGroups());
    std::string ico = IconFileBytes({{2, 2, 4, GreyDib(2, 3)}});
    std::string png = PngBytes(TRasterImage(4, 4));
    // The group of ID 10 is the first data; its count is at offset 4.
    size_t groupAt = pe.find(GroupIcon({{1, 2}, {2, 4}}));
    ASSERT_NE(groupAt, std::string::npos);
    std::string repeated = GroupIcon(std::vector<std::pair<uint16_t, int>>(4000, {2, 4}));
    // Only the first of 300 entries names an image that exists. The group is still refused, unlike
    // the short group with one missing image above.
    std::vector<std::pair<uint16_t, int>> mostlyMissing(300, {99, 4});
    mostlyMissing.front() = {2, 4};
    // Each case breaks one thing in otherwise valid data. Offsets to know: in the icon file the
    // count is at 4; in the executable 0x3C holds the PE header's offset, and ResourcesAt + 20 the
    // first root entry's offset.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"icon file cut in its directory", ico.substr(0, 12)},
        {"icon file cut in its image", ico.substr(0, ico.size() - 3)},
        {"icon file of no images", Patched(ico, 4, U16(0))},
        {"icon file of 65535 images", Patched(ico, 4, U16(0xFFFF))},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"bare MZ", std::string("MZ\0\0\0\0", 6)},
        {"header offset beyond the end", Patched(pe, 0x3C, U32(0x7FFFFFF0))},
        {"no PE signature", Patched(pe, 0x40, "PX")},
        {"unknown optional header", Patched(pe, OptionalAt, U16(0x107))},
        {"65535 sections", Patched(pe, SectionCountAt, U16(0xFFFF))},
        {"resources outside every section", Patched(pe, OptionalAt + 112, U32(0x7FFF0000))},
        {"section data beyond the end", Patched(pe, RawPointerAt, U32(0x7FFFFF00))},
        {"cut in the resource tree", pe.substr(0, ResourcesAt + 20)},
        {"cut in the images", pe.substr(0, pe.size() - 40)},
        {"directory of 65535 entries", Patched(pe, ResourcesAt + 14, U16(0xFFFF))},
        {"sub-directory beyond the section", Patched(pe, ResourcesAt + 20, U32(0xFFFFFFF0))},
        {"group that claims 65535 images", Patched(pe, groupAt + 4, U16(0xFFFF))},
        {"group with a bad header", Patched(pe, groupAt + 2, U16(2))},
        {"one image named 4000 times", PeFile({{3, 2, GreyDib(4, 5)}, {14, 1, repeated}})},
        {"group of 300 images", PeFile({{3, 2, GreyDib(4, 5)}, {14, 1, GroupIcon(mostlyMissing)}})},
    };
    int live = ExtractedIconCount();
    for (const Case& c : cases) {
        EXPECT_EQ(FromBytes(c.bytes), nullptr) << c.what;
        // Compared after each case, so that a handle left behind is reported under the input that
        // caused it.
        EXPECT_EQ(ExtractedIconCount(), live) << c.what;
    }
}

TEST(IconExtract, HandlesAreCopiedOutAndDestroyedOnce)
{
    HICON handle = FromBytes(IconFileBytes({{2, 2, 4, GreyDib(2, 3)}}));
    ASSERT_NE(handle, nullptr);
    TIcon icon;
    icon.SetHandle(handle);
    EXPECT_TRUE(DestroyIcon(handle));
    EXPECT_EQ(icon.Width(), 2) << "the icon keeps its copy";
    // The second destroy reports false and does no harm to the icon, which was filled from the
    // handle earlier.
    EXPECT_FALSE(DestroyIcon(handle));
    EXPECT_FALSE(DestroyIcon(nullptr));
    // Both refused handles leave the icon's content alone, as the width of 2 afterwards shows.
    // Null is different: it is accepted and empties the icon.
    EXPECT_THROW(icon.SetHandle(handle), EInvalidGraphicOperation);
    EXPECT_THROW(icon.SetHandle(NotAnIconFile), EInvalidGraphicOperation);
    EXPECT_EQ(icon.Width(), 2);
    icon.SetHandle(nullptr);
    EXPECT_TRUE(icon.Empty());
}
