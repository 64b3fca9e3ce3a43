#include "persistence/LanguageFileFormat.h"

#include <cstring>

#include "engine/Glotter.h"
#include "persistence/RecordReader.h"
#include "persistence/SectionIndex.h"
#include "platform/classes/Streams.h"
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
    FFileName = Target + ".lock";
    FHandle = FileOpenOrCreate(FFileName, fmOpenReadWrite | fmShareDenyNone);
    if (FHandle == INVALID_HANDLE_VALUE) return false;
    if (FileLockExclusive(FHandle)) return true;
    uint32_t error = GetLastError();
    FileClose(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
    SetLastError(error);
    return false;
}
