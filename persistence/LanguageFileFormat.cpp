/*
 * Reads, walks, writes and checks the section structure of a language file. A walker reads one
 * header, its caller consumes or ignores the payload, and Skip jumps to the stored end, where the
 * following Next expects a marker. Writing leaves a zero for the end in BeginSection, and
 * EndSection fills it in once the caller has written the payload. LanguageFileDamage goes over the
 * file twice, first along the headers and then through the blocks behind them, stopping at the
 * first bad block.
 */
#include "persistence/LanguageFileFormat.h"

#include <cstring>
#include <vector>

#include "engine/Glotter.h"
#include "persistence/RecordReader.h"
#include "persistence/SectionIndex.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/SysUtils.h"
#include "platform/windows/ErrorCodes.h"

bool ReadLanguageFileBanner(TStream* Stream)
{
    TRecordReader reader(Stream);
    return ReadLanguageFileBanner(reader);
}

bool ReadLanguageFileBanner(TRecordReader& Reader)
{
    const std::string_view banner = LanguageFileBanner;
    // The string is a length byte followed by its characters, hence the extra one. Testing the
    // size first makes a short file answer false instead of raising a read error.
    if (Reader.Remaining() < static_cast<int64_t>(banner.size() + 1)) return false;
    if (static_cast<uint8_t>(Reader.Bytes(1)[0]) != banner.size()) return false;
    return Reader.Bytes(static_cast<int64_t>(banner.size())) == banner;
}

bool IsLanFileName(const AnsiString& FileName) { return UpperCase(ExtractFileExt(FileName)) == ".LAN"; }

TSectionWalker::TSectionWalker(TStream* Stream)
    : FStream(Stream)
{
}

TSectionWalker::TSectionWalker(TRecordReader& Reader)
    : FReader(&Reader)
{
}

bool TSectionWalker::Next()
{
    if (FReader) return Next(*FReader);
    // This reader lives for one header. Its destructor brings the stream up to the payload, so the
    // caller can read the block straight from the stream.
    TRecordReader reader(FStream);
    return Next(reader);
}

bool TSectionWalker::Next(TRecordReader& Reader)
{
    if (Reader.Short() != 1) return false;
    int64_t markerEnd = Reader.Position();
    FDamaged = markerEnd == FLastMarkerEnd;
    if (FDamaged) return false;
    FLastMarkerEnd = markerEnd;
    FEnd = Reader.Long();
    FName = Reader.String();
    FPayload = Reader.Position();
    // An empty payload is allowed: with the payload at 40, an end of 40 passes and an end of 39 is
    // damage.
    FDamaged = FEnd < FPayload;
    return !FDamaged;
}

void TSectionWalker::Skip()
{
    if (FReader)
        FReader->SetPosition(FEnd);
    else
        FStream->SetPosition(FEnd);
}

void TSectionWalker::ResumeAfter(const TSectionHeader& Header)
{
    FLastMarkerEnd = Header.Marker + 2;
    FEnd = Header.End;
    FPayload = Header.Payload;
    FName = Header.Name;
    Skip();
}

int64_t BeginSection(TStream* Stream, const AnsiString& Name)
{
    TGlotter::WriteInteger(Stream, 1, false);
    int64_t placeholder = Stream->Position();
    TGlotter::WriteInteger(Stream, 0, true);
    TGlotter::WriteString(Stream, Name);
    return placeholder;
}

void EndSection(TStream* Stream, int64_t Placeholder)
{
    // The end is taken and checked before the stream moves, so a section that is too long raises
    // the error with its placeholder still zero.
    int64_t end = Stream->Position();
    // The end travels as a long integer; a file beyond it could not be read back.
    if (end > INT32_MAX) throw EWriteError("Stream write error");
    Stream->SetPosition(Placeholder);
    TGlotter::WriteInteger(Stream, static_cast<int32_t>(end), true);
    Stream->SetPosition(end);
}

TLanguageFileLock::~TLanguageFileLock()
{
    if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
}

bool TLanguageFileLock::Acquire(const AnsiString& Target)
{
    AnsiString folder = ExtractFilePath(Target);
    // A bare file name has no path part, so the current folder is locked instead.
    FHandle = FolderLockExclusive(folder.empty() ? AnsiString(".") : folder);
    return FHandle != INVALID_HANDLE_VALUE;
}

namespace {

// The headers read before the walk stopped, and why it stopped; Damage stays empty when a marker
// other than 1 ended it.
struct TWalkedSections {
    std::vector<TSectionHeader> Sections;
    AnsiString Damage;
};

TWalkedSections WalkHeaders(TStream* Stream)
{
    TWalkedSections walked;
    TSectionWalker walker(Stream);
    try {
        // An end beyond the file is noticed only one step later: in a file of 100 bytes, a section
        // ending at 120 is still recorded, and the failure to read a marker there is reported as a
        // cut after it.
        while (walker.Next()) {
            walked.Sections.push_back({walker.Name(), walker.Marker(), walker.Payload(), walker.End()});
            walker.Skip();
        }
    } catch (const EStreamError&) {
        walked.Damage = walked.Sections.empty()
            ? AnsiString("the first section is cut off")
            : "the file is cut off after section " + walked.Sections.back().Name;
        return walked;
    }
    if (walker.Damaged())
        walked.Damage = "section " + walker.Name() + " points back to position " + IntToStr(walker.End())
            + ", so the sections after it cannot be reached";
    return walked;
}

// The records of ReadLanguages, read and let go.
void PassLanguagesBlock(TStream* Stream)
{
    AnsiString text;
    TGlotter::ReadString(Stream, text);
    TGlotter::ReadInteger(Stream, false);
    while (TGlotter::ReadInteger(Stream, false) == 1) {
        TGlotter::ReadInteger(Stream, false);
        TGlotter::ReadInteger(Stream, false);
        TGlotter::ReadString(Stream, text);
        // The icon has to be decoded to get past it, as no length is stored that could be skipped.
        if (TGlotter::ReadInteger(Stream, false) > 0) TIcon().LoadFromSlot(Stream);
    }
}

// The records of ReadProperties, read and let go; in place, as a file holds many.
void PassTextsBlock(TStream* Stream)
{
    // Reads through this reader may not move the stream itself; the destructor does that on
    // return, and BlockDamage relies on it when it compares the position with the section's end.
    TRecordReader reader(Stream);
    while (reader.Short() == 1) {
        // Only the low byte is the kind, so 0x0103 counts as 3. A record of another kind has no
        // further fields here, and the next marker follows at once.
        if (static_cast<uint8_t>(reader.Short()) != rkProperty) continue;
        reader.Short();
        for (int field = 0; field < 3; ++field)
            reader.SkipString();
        reader.Short();
    }
}

// Empty when the section's block reads whole and ends at the section's end.
AnsiString BlockDamage(TStream* Stream, const TSectionHeader& Section)
{
    Stream->SetPosition(Section.Payload);
    try {
        if (Section.Name == LanguagesSectionName)
            PassLanguagesBlock(Stream);
        else
            PassTextsBlock(Stream);
    } catch (const EStreamError&) {
        return "section " + Section.Name + " is cut off";
    } catch (const EInvalidGraphic&) {
        // The loaders report a damaged icon as a read error, like any block that ends too soon.
        return "section " + Section.Name + " is cut off";
    }
    if (Stream->Position() != Section.End)
        return "section " + Section.Name + " does not end where its header says";
    return AnsiString();
}

} // namespace

AnsiString LanguageFileDamage(TStream* Stream)
{
    Stream->SetPosition(0);
    TBufferedReadStream buffered(Stream);
    if (!ReadLanguageFileBanner(&buffered)) return AnsiString();
    TWalkedSections walked = WalkHeaders(&buffered);
    // A block that fails comes before whatever the walk found further on.
    for (const TSectionHeader& section : walked.Sections) {
        AnsiString damage = BlockDamage(&buffered, section);
        if (!damage.empty()) return damage;
    }
    return walked.Damage;
}

AnsiString DamagedLanguageFileMessage(const AnsiString& FileName, const AnsiString& Why)
{
    return FileName + " is damaged (" + Why + ")";
}
