// Index: the file's bytes, icon and PNG files, the PE resource directory, the
// icon groups, the handle table, the public functions.
#include "platform/graphics/IconExtract.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/classes/Streams.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Png.h"

namespace {

const HICON NoIcon = nullptr;
const HICON NotAnIconFile = reinterpret_cast<HICON>(std::uintptr_t {1});

constexpr uint32_t RT_ICON = 3;
constexpr uint32_t RT_GROUP_ICON = 14;
// A PNG is read whole; an icon of at most MaxIconSide a side never needs more.
constexpr uint64_t MaxPngFileSize = 64u << 20;
// Real icons have a few images, one per size and depth.
constexpr size_t MaxGroupImages = 256;

// Ends the reading of a damaged file; ExtractIconFromStream turns it into "no icon".
[[noreturn]] void Damaged(const AnsiString& Problem) { throw EInvalidGraphic(Problem); }

// Reads at checked offsets of a stream, so that nothing is allocated for a range
// the file does not hold.
class TFileBytes {
public:
    explicit TFileBytes(TStream* Stream)
        : FStream(Stream)
        , FSize(static_cast<uint64_t>(std::max<int64_t>(0, Stream->Size())))
    {
    }

    TStream* Stream() const { return FStream; }
    uint64_t Size() const { return FSize; }
    bool Has(uint64_t Offset, uint64_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }

    std::vector<uint8_t> Bytes(uint64_t Offset, uint64_t Count) const
    {
        if (!Has(Offset, Count)) Damaged("Data lies outside the file");
        std::vector<uint8_t> bytes(static_cast<size_t>(Count));
        FStream->SetPosition(static_cast<int64_t>(Offset));
        if (Count) FStream->ReadBuffer(bytes.data(), static_cast<int64_t>(Count));
        return bytes;
    }

    uint16_t U16(uint64_t Offset) const
    {
        std::vector<uint8_t> bytes = Bytes(Offset, 2);
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    }

    uint32_t U32(uint64_t Offset) const
    {
        std::vector<uint8_t> bytes = Bytes(Offset, 4);
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    }

private:
    TStream* FStream;
    uint64_t FSize;
};

enum TFileKind { fkOther, fkIconFile, fkExecutable, fkPng };

TFileKind KindOf(const TFileBytes& File)
{
    if (!File.Has(0, 4)) return fkOther;
    std::vector<uint8_t> start = File.Bytes(0, std::min<uint64_t>(8, File.Size()));
    TByteSpan span(start.data(), start.size(), "File");
    if (IsPng(span)) return fkPng;
    if (start[0] == 'M' && start[1] == 'Z') return fkExecutable;
    if (span.U16(0) == 0 && span.U16(2) == 1) return fkIconFile;
    return fkOther;
}

std::vector<TIconImage> ReadIconImages(const std::vector<uint8_t>& IconFile)
{
    TMemoryStream stream;
    stream.WriteBuffer(IconFile.data(), static_cast<int64_t>(IconFile.size()));
    stream.SetPosition(0);
    return ReadIconFile(&stream);
}

std::vector<TIconImage> PngIcon(const TFileBytes& File)
{
    if (File.Size() > MaxPngFileSize) Damaged("PNG file is too large for an icon");
    TIconImage image;
    image.Data = File.Bytes(0, File.Size());
    DecodeIconImage(image);
    // An entry of 0 stands for 256 pixels and more.
    image.EntryWidth = static_cast<Byte>(image.Raster.Width() < 256 ? image.Raster.Width() : 0);
    image.EntryHeight = static_cast<Byte>(image.Raster.Height() < 256 ? image.Raster.Height() : 0);
    image.Planes = 1;
    image.BitCount = 32;
    return {std::move(image)};
}

// The parts of a PE file that lead to its resources: the sections, to turn
// relative virtual addresses into file offsets, and the resource directory.
class TPeImage {
public:
    explicit TPeImage(const TFileBytes& File)
        : FFile(File)
    {
        ReadHeaders();
    }

    bool HasResources() const { return FResourceRva != 0; }

    // The file offset of Count bytes at Rva, all inside one section's file data.
    uint64_t FileOffset(uint64_t Rva, uint64_t Count) const
    {
        for (const TSection& section : FSections) {
            if (Rva < section.VirtualAddress) continue;
            uint64_t into = Rva - section.VirtualAddress;
            if (into >= section.RawSize || Count > section.RawSize - into) continue;
            uint64_t offset = section.RawOffset + into;
            if (FFile.Has(offset, Count)) return offset;
        }
        Damaged("Resource data lies outside the file's sections");
    }

    // Count bytes at Offset from the start of the resource directory.
    std::vector<uint8_t> Resource(uint64_t Offset, uint64_t Count) const
    {
        return FFile.Bytes(FileOffset(uint64_t(FResourceRva) + Offset, Count), Count);
    }

    std::vector<uint8_t> Data(uint64_t Rva, uint64_t Count) const
    {
        return FFile.Bytes(FileOffset(Rva, Count), Count);
    }

private:
    struct TSection {
        uint64_t VirtualAddress;
        uint64_t RawSize;
        uint64_t RawOffset;
    };

    static constexpr uint16_t Pe32Magic = 0x10B;
    static constexpr uint16_t Pe32PlusMagic = 0x20B;
    static constexpr uint32_t ResourceDirectory = 2;
    static constexpr uint64_t SectionHeaderSize = 40;

    void ReadHeaders()
    {
        uint64_t header = FFile.U32(0x3C);
        std::vector<uint8_t> signature = FFile.Bytes(header, 4);
        if (std::memcmp(signature.data(), "PE\0\0", 4) != 0) Damaged("Executable has no PE header");
        uint16_t sectionCount = FFile.U16(header + 6);
        uint16_t optionalSize = FFile.U16(header + 20);
        uint64_t optional = header + 24;
        uint16_t magic = FFile.U16(optional);
        uint64_t directoryCountAt;
        if (magic == Pe32Magic)
            directoryCountAt = 92;
        else if (magic == Pe32PlusMagic)
            directoryCountAt = 108;
        else
            Damaged("Executable has an unknown optional header");
        uint64_t directories = directoryCountAt + 4;
        uint64_t resourceEntry = directories + 8 * ResourceDirectory;
        if (resourceEntry + 8 <= optionalSize && FFile.U32(optional + directoryCountAt) > ResourceDirectory)
            FResourceRva = FFile.U32(optional + resourceEntry);
        ReadSections(optional + optionalSize, sectionCount);
    }

    void ReadSections(uint64_t Table, uint16_t Count)
    {
        std::vector<uint8_t> table = FFile.Bytes(Table, Count * SectionHeaderSize);
        TByteSpan span(table.data(), table.size(), "Section table");
        for (uint64_t at = 0; at < table.size(); at += SectionHeaderSize)
            FSections.push_back({span.U32(at + 12), span.U32(at + 16), span.U32(at + 20)});
    }

    const TFileBytes& FFile;
    uint32_t FResourceRva = 0;
    std::vector<TSection> FSections;
};

// One entry of a resource directory: a type, a name or a language.
struct TResourceEntry {
    bool Named;
    uint32_t Id;
    bool Directory;
    uint32_t Offset; // of the sub-directory or the data entry
};

std::vector<TResourceEntry> ReadResourceDirectory(const TPeImage& Image, uint32_t Offset)
{
    std::vector<uint8_t> header = Image.Resource(Offset, 16);
    TByteSpan headerSpan(header.data(), header.size(), "Resource directory");
    uint64_t count = uint64_t(headerSpan.U16(12)) + headerSpan.U16(14);
    std::vector<uint8_t> entries = Image.Resource(uint64_t(Offset) + 16, count * 8);
    TByteSpan span(entries.data(), entries.size(), "Resource directory");
    std::vector<TResourceEntry> result;
    for (uint64_t at = 0; at < entries.size(); at += 8) {
        uint32_t name = span.U32(at), target = span.U32(at + 4);
        result.push_back(
            {(name & 0x80000000u) != 0, name & 0xFFFFu, (target & 0x80000000u) != 0, target & 0x7FFFFFFFu});
    }
    return result;
}

// Entries by number; a group may name thousands of images, so they are not searched one by one.
using TResourceIndex = std::map<uint32_t, TResourceEntry>;

TResourceIndex IndexById(const std::vector<TResourceEntry>& Entries)
{
    TResourceIndex index;
    for (const TResourceEntry& entry : Entries)
        if (!entry.Named) index.try_emplace(entry.Id, entry);
    return index;
}

// The bytes of a resource, given its entry at the name level: the first language.
std::vector<uint8_t> ResourceData(const TPeImage& Image, const TResourceEntry& Named)
{
    if (!Named.Directory) Damaged("Resource has no language directory");
    std::vector<TResourceEntry> languages = ReadResourceDirectory(Image, Named.Offset);
    if (languages.empty() || languages.front().Directory) Damaged("Resource has no data");
    std::vector<uint8_t> entry = Image.Resource(languages.front().Offset, 8);
    TByteSpan span(entry.data(), entry.size(), "Resource data entry");
    return Image.Data(span.U32(0), span.U32(4));
}

std::vector<TResourceEntry> ResourcesOfType(const TPeImage& Image, const TResourceIndex& Types, uint32_t Type)
{
    auto found = Types.find(Type);
    if (found == Types.end() || !found->second.Directory) return {};
    return ReadResourceDirectory(Image, found->second.Offset);
}

// The group's RT_ICON images, put together as an icon file. Images the group
// names but the file lacks are left out.
std::vector<uint8_t> AssembleIconGroup(
    const TPeImage& Image, const std::vector<uint8_t>& Group, const TResourceIndex& Icons, uint64_t FileSize)
{
    constexpr size_t GroupEntrySize = 14;
    TByteSpan group(Group.data(), Group.size(), "Icon group");
    if (group.U16(0) != 0 || group.U16(2) != 1) Damaged("Icon group has an invalid header");
    size_t count = group.U16(4);
    if (count > MaxGroupImages) Damaged("Icon group names " + std::to_string(count) + " images");
    group.Need(6, count * GroupEntrySize);

    std::vector<std::vector<uint8_t>> images;
    TByteWriter directory;
    uint64_t total = 0;
    for (size_t index = 0; index < count; ++index) {
        size_t at = 6 + index * GroupEntrySize;
        auto icon = Icons.find(group.U16(at + 12));
        if (icon == Icons.end()) continue;
        std::vector<uint8_t> data = ResourceData(Image, icon->second);
        // A group naming one image many times must not multiply the file.
        total += data.size();
        if (total > FileSize) Damaged("Icon group is larger than its file");
        for (size_t field = 0; field < 4; ++field)
            directory.U8(group.U8(at + field));
        directory.U16(group.U16(at + 4));
        directory.U16(group.U16(at + 6));
        directory.U32(static_cast<uint32_t>(data.size()));
        directory.U32(0); // the offset, filled in below
        images.push_back(std::move(data));
    }
    if (images.empty()) Damaged("Icon group has no images in the file");

    TByteWriter file;
    file.U16(0);
    file.U16(1);
    file.U16(static_cast<uint16_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t index = 0; index < images.size(); ++index) {
        std::vector<uint8_t> entry(
            directory.Bytes.begin() + index * 16, directory.Bytes.begin() + index * 16 + 12);
        file.Append(entry);
        file.U32(offset);
        offset += static_cast<uint32_t>(images[index].size());
    }
    for (const std::vector<uint8_t>& image : images)
        file.Append(image);
    return file.Bytes;
}

// Answers an empty list when the file has no icon group of that index.
std::vector<TIconImage> ExecutableIcon(const TFileBytes& File, UINT IconIndex)
{
    TPeImage image(File);
    if (!image.HasResources()) return {};
    TResourceIndex types = IndexById(ReadResourceDirectory(image, 0));
    std::vector<TResourceEntry> groups = ResourcesOfType(image, types, RT_GROUP_ICON);
    if (IconIndex >= groups.size()) return {};
    std::vector<uint8_t> group = ResourceData(image, groups[IconIndex]);
    TResourceIndex icons = IndexById(ResourcesOfType(image, types, RT_ICON));
    return ReadIconImages(AssembleIconGroup(image, group, icons, File.Size()));
}

std::vector<TIconImage> IconOf(const TFileBytes& File, TFileKind Kind, UINT IconIndex)
{
    if (Kind == fkExecutable) return ExecutableIcon(File, IconIndex);
    // Icon and PNG files hold one icon each.
    if (IconIndex != 0) return {};
    if (Kind == fkPng) return PngIcon(File);
    // The reader takes only the bytes the icon directory names.
    File.Stream()->SetPosition(0);
    return ReadIconFile(File.Stream());
}

// Handles of extracted icons, never reused within a process.
class TIconHandles {
public:
    HICON Add(std::vector<TIconImage> Images)
    {
        uintptr_t handle = FNext++;
        FIcons.emplace(handle, std::move(Images));
        return reinterpret_cast<HICON>(handle);
    }

    bool Remove(HICON Icon) { return FIcons.erase(reinterpret_cast<uintptr_t>(Icon)) != 0; }

    const std::vector<TIconImage>* Find(HICON Icon) const
    {
        auto found = FIcons.find(reinterpret_cast<uintptr_t>(Icon));
        return found == FIcons.end() ? nullptr : &found->second;
    }

    int Count() const { return static_cast<int>(FIcons.size()); }

private:
    static constexpr uintptr_t HandleBase = 0x0E000000;
    uintptr_t FNext = HandleBase;
    std::map<uintptr_t, std::vector<TIconImage>> FIcons;
};

TIconHandles& IconHandles()
{
    static TIconHandles handles;
    return handles;
}

} // namespace

HICON ExtractIconFromStream(TStream* Stream, UINT IconIndex)
{
    try {
        TFileBytes file(Stream);
        TFileKind kind = KindOf(file);
        if (kind == fkOther) return NotAnIconFile;
        std::vector<TIconImage> images = IconOf(file, kind, IconIndex);
        if (images.empty()) return NoIcon;
        return IconHandles().Add(std::move(images));
    } catch (const Exception&) {
        return NoIcon;
    }
}

HICON ExtractIcon(HINSTANCE Instance, const AnsiString& FileName, UINT IconIndex)
{
    // Folders, devices and pipes hold no icon; opening a pipe would wait for a writer.
    std::error_code error;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, error)) return NoIcon;
    try {
        TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
        return ExtractIconFromStream(&stream, IconIndex);
    } catch (const Exception&) {
        return NoIcon;
    }
}

BOOL DestroyIcon(HICON Icon) { return IconHandles().Remove(Icon) ? TRUE : FALSE; }

const std::vector<TIconImage>* ExtractedIconImages(HICON Icon) { return IconHandles().Find(Icon); }

int ExtractedIconCount() { return IconHandles().Count(); }
