#include "persistence/LanguageFileFormat.h"

#include <cstring>

#include "engine/Glotter.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/SysUtils.h"
#include "platform/windows/ErrorCodes.h"

bool ReadLanguageFileBanner(TStream* Stream)
{
    const size_t length = std::strlen(LanguageFileBanner);
    if (Stream->Remaining() < static_cast<int64_t>(length + 1)) return false;
    uint8_t stored = 0;
    Stream->ReadBuffer(&stored, 1);
    if (stored != length) return false;
    AnsiString text(length, '\0');
    Stream->ReadBuffer(text.data(), static_cast<int64_t>(length));
    return text == LanguageFileBanner;
}

bool IsLanFileName(const AnsiString& FileName) { return UpperCase(ExtractFileExt(FileName)) == ".LAN"; }

TSectionWalker::TSectionWalker(TStream* Stream)
    : FStream(Stream)
{
}

bool TSectionWalker::Next()
{
    if (TGlotter::ReadInteger(FStream, false) != 1) return false;
    int64_t markerEnd = FStream->Position();
    FDamaged = markerEnd == FLastMarkerEnd;
    if (FDamaged) return false;
    FLastMarkerEnd = markerEnd;
    FEnd = TGlotter::ReadInteger(FStream, true);
    FName = TGlotter::ReadString(FStream);
    FDamaged = FEnd < FStream->Position();
    return !FDamaged;
}

void TSectionWalker::Skip() { FStream->SetPosition(FEnd); }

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
