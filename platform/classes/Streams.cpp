/*
 * Implements streams over memory, strings and file handles, and a buffered reader over another
 * stream. Read and Seek answer with a short count or an unexpected position, and TStream helpers
 * such as ReadBuffer, WriteBuffer and SetPosition turn those into exceptions. In TStream, Position
 * and Size come from Seek, so a stream class must have Seek report the resulting position. Memory
 * and string streams let a seek go beyond the end and grow at the next write. The buffered reader
 * keeps its own position and seeks its source before it reads from it.
 */
#include "platform/classes/Streams.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include <unistd.h>

#include "platform/rtl/SysUtils.h"
#include "platform/windows/ErrorCodes.h"

GLOTTER_REGISTER_CLASS(TStream) { }
GLOTTER_REGISTER_CLASS(TCustomMemoryStream) { }
GLOTTER_REGISTER_CLASS(TMemoryStream) { }
GLOTTER_REGISTER_CLASS(THandleStream) { }
GLOTTER_REGISTER_CLASS(TFileStream) { }
GLOTTER_REGISTER_CLASS(TStringStream) { }
GLOTTER_REGISTER_CLASS(TBufferedReadStream) { }

namespace {

constexpr int64_t CopyBufferSize = 0xF000;
// FileRead and FileWrite count in int; larger transfers go in pieces of this size.
constexpr int64_t HandleChunk = 0x40000000;

[[noreturn]] void ReadError() { throw EReadError("Stream read error"); }
[[noreturn]] void WriteError() { throw EWriteError("Stream write error"); }
[[noreturn]] void MemoryStreamError() { throw EStreamError("Out of memory while expanding memory stream"); }

// The new position for Seek, or -1 when it would be negative or overflow.
int64_t SeekTarget(int64_t Offset, TSeekOrigin Origin, int64_t Position, int64_t Size)
{
    int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? Position : Size;
    int64_t target = 0;
    // Overflow is tested before the sign, so an offset near the int64_t limit cannot wrap into a
    // plausible position. With Position 10, an Offset of -4 from soCurrent gives 6, and -11 gives
    // -1.
    if (__builtin_add_overflow(base, Offset, &target) || target < 0) return -1;
    return target;
}

// The text Windows gives for the DOS codes that opening a file reports.
AnsiString DosErrorMessage(uint32_t Code)
{
    switch (Code) {
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return "The system cannot find the path specified.";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "The system cannot open the file.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough storage is available to process this command.";
    case ERROR_WRITE_PROTECT:
        return "The media is write protected.";
    case ERROR_WRITE_FAULT:
        return "The system cannot write to the specified device.";
    case ERROR_READ_FAULT:
        return "The system cannot read from the specified device.";
    case ERROR_SHARING_VIOLATION:
        return "The process cannot access the file because it is being used by another process.";
    case ERROR_LOCK_VIOLATION:
        return "The process cannot access the file because another process has locked a portion of the file.";
    case ERROR_FILE_EXISTS:
        return "The file exists.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    case ERROR_DISK_FULL:
        return "There is not enough space on the disk.";
    case ERROR_FILENAME_EXCED_RANGE:
        return "The filename or extension is too long.";
    default:
        return "System error, code " + IntToStr(Code) + ".";
    }
}

} // namespace

int64_t TStream::Position() { return Seek(0, soCurrent); }

void TStream::SetPosition(int64_t Value)
{
    if (Value < 0 || Seek(Value, soBeginning) != Value)
        throw EStreamError("Invalid stream position (" + IntToStr(Value) + ")");
}

int64_t TStream::Size()
{
    // Learns the size by moving to the end and then goes back, so the caller finds the position
    // unchanged.
    int64_t position = Seek(0, soCurrent);
    int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

// A stream that does not override this ignores the request without an error.
void TStream::SetSize(int64_t NewSize) { }

// A position past the end leaves 0, not a negative number.
int64_t TStream::Remaining() { return std::max<int64_t>(0, Size() - Position()); }

void TStream::ReadBuffer(void* Buffer, int64_t Count)
{
    // Read is not called for a Count of 0, so Buffer may then be null.
    if (Count < 0 || (Count > 0 && Read(Buffer, Count) != Count)) ReadError();
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count)
{
    if (Count < 0 || (Count > 0 && Write(Buffer, Count) != Count)) WriteError();
}

int64_t TStream::CopyFrom(TStream* Source, int64_t Count)
{
    // 0 asks for the whole source, from its start and not from its current position.
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    // Checked before anything is written, so a damaged length copies nothing.
    if (Count < 0 || Count > Source->Remaining()) ReadError();
    // CopyBufferSize is 61440, so 100000 bytes go in two pieces of 61440 and 38560, while a
    // shorter copy gets a buffer of just its own size.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min(Count, CopyBufferSize)));
    for (int64_t left = Count; left > 0;) {
        int64_t piece = std::min<int64_t>(left, static_cast<int64_t>(buffer.size()));
        Source->ReadBuffer(buffer.data(), piece);
        WriteBuffer(buffer.data(), piece);
        left -= piece;
    }
    return Count;
}

int64_t TCustomMemoryStream::Read(void* Buffer, int64_t Count)
{
    // After a seek past the end FSize - FPosition would be negative, so that case leaves first.
    if (Count <= 0 || FPosition >= FSize) return 0;
    int64_t bytes = std::min(Count, FSize - FPosition);
    std::memcpy(Buffer, static_cast<const uint8_t*>(FMemory) + FPosition, static_cast<size_t>(bytes));
    FPosition += bytes;
    return bytes;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t target = SeekTarget(Offset, Origin, FPosition, FSize);
    if (target >= 0) FPosition = target;
    return target;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) const { Stream->WriteBuffer(FMemory, FSize); }

void TCustomMemoryStream::SaveToFile(const AnsiString& FileName) const
{
    TFileStream stream(FileName, fmCreate);
    SaveToStream(&stream);
}

// FPosition stays as it is, so a caller that shrinks the stream must adjust it, as SetSize and
// Clear do.
void TCustomMemoryStream::SetPointer(void* Memory, int64_t Size)
{
    FMemory = Memory;
    FSize = Size;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count)
{
    if (Count <= 0) return 0;
    // Written as a subtraction so that FPosition + Count cannot overflow.
    if (Count > MaxSize - FPosition) MemoryStreamError();
    int64_t end = FPosition + Count;
    // When the position lies beyond the end, the resize fills the gap with zero bytes.
    if (end > Size()) Resize(end);
    std::memcpy(FBuffer.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

void TMemoryStream::Resize(int64_t NewSize)
{
    if (NewSize < 0 || NewSize > MaxSize) MemoryStreamError();
    try {
        FBuffer.resize(static_cast<size_t>(NewSize));
    } catch (const std::bad_alloc&) {
        MemoryStreamError();
    }
    // The vector may have moved its storage, so the base class needs the new address before
    // anything reads through it.
    SetPointer(FBuffer.data(), NewSize);
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    Resize(NewSize);
    FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear()
{
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<uint8_t>().swap(FBuffer);
    SetPointer(nullptr, 0);
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream)
{
    Stream->SetPosition(0);
    int64_t count = Stream->Size();
    // Sized first so that the bytes can be read straight into FBuffer. This stream's own position
    // is only clamped to the new size, not set to 0.
    SetSize(count);
    Stream->ReadBuffer(FBuffer.data(), count);
}

void TMemoryStream::LoadFromFile(const AnsiString& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

int64_t THandleStream::Read(void* Buffer, int64_t Count)
{
    int64_t total = 0;
    // A piece that comes back short ends the loop, and what arrived so far is the result. With
    // HandleChunk at 1073741824, a read of 2500000000 bytes goes as two full pieces and one of
    // 352516352.
    while (total < Count) {
        int piece = static_cast<int>(std::min(Count - total, HandleChunk));
        int got = FileRead(FHandle, static_cast<uint8_t*>(Buffer) + total, piece);
        if (got <= 0) break;
        total += got;
        if (got < piece) break;
    }
    return total;
}

int64_t THandleStream::Write(const void* Buffer, int64_t Count)
{
    int64_t total = 0;
    while (total < Count) {
        int piece = static_cast<int>(std::min(Count - total, HandleChunk));
        int put = FileWrite(FHandle, static_cast<const uint8_t*>(Buffer) + total, piece);
        if (put <= 0) break;
        total += put;
        if (put < piece) break;
    }
    return total;
}

int64_t THandleStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    return FileSeek(FHandle, Offset, static_cast<int>(Origin));
}

// The position ends up at the new size. A negative size already fails in SetPosition, before the
// file is changed.
void THandleStream::SetSize(int64_t NewSize)
{
    // NOTE: the file functions have no SetEndOfFile, and a THandle is the descriptor itself.
    SetPosition(NewSize);
    if (::ftruncate(FHandle, NewSize) != 0) {
        // Stored before the calls that build the exception can change errno.
        SetLastErrorFromErrno(errno);
        throw EStreamError("Cannot set the size of the stream to " + IntToStr(NewSize));
    }
}

TFileStream::TFileStream(const AnsiString& FileName, unsigned Mode)
    : THandleStream(OpenHandle(FileName, Mode))
    , FFileName(FileName)
{
}

TFileStream::~TFileStream()
{
    if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
}

// Runs while the base class is still being constructed, so it may use its arguments but no member
// of the object. It returns a valid handle or throws, in which case the destructor of TFileStream
// does not run.
THandle TFileStream::OpenHandle(const AnsiString& FileName, unsigned Mode)
{
    bool create = (Mode & fmCreate) == fmCreate;
    THandle handle = create ? FileCreate(FileName, Mode & 0xF0) : FileOpen(FileName, Mode);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    // Fetched before the message is built and put back afterwards, so handlers still find the code
    // of the failed open.
    uint32_t code = GetLastError();
    AnsiString message = "\"" + FileName + "\". " + DosErrorMessage(code);
    SetLastError(code);
    if (create) throw EFCreateError("Cannot create file " + message);
    throw EFOpenError("Cannot open file " + message);
}

TStringStream::TStringStream(const AnsiString& AString)
    : FDataString(AString)
{
}

int64_t TStringStream::Read(void* Buffer, int64_t Count)
{
    int64_t size = Size();
    if (Count <= 0 || FPosition >= size) return 0;
    int64_t bytes = std::min(Count, size - FPosition);
    std::memcpy(Buffer, FDataString.data() + FPosition, static_cast<size_t>(bytes));
    FPosition += bytes;
    return bytes;
}

int64_t TStringStream::Write(const void* Buffer, int64_t Count)
{
    if (Count <= 0) return 0;
    if (Count > TMemoryStream::MaxSize - FPosition) MemoryStreamError();
    int64_t end = FPosition + Count;
    // A gap left by seeking past the end is filled with NUL bytes.
    if (end > Size()) FDataString.resize(static_cast<size_t>(end));
    std::memcpy(FDataString.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

int64_t TStringStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t target = SeekTarget(Offset, Origin, FPosition, Size());
    if (target >= 0) FPosition = target;
    return target;
}

void TStringStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0 || NewSize > TMemoryStream::MaxSize) MemoryStreamError();
    FDataString.resize(static_cast<size_t>(NewSize));
    FPosition = std::min(FPosition, NewSize);
}

AnsiString TStringStream::ReadString(int64_t Count)
{
    // Asking for 10 with 4 bytes left returns those 4.
    int64_t bytes = std::clamp<int64_t>(Count, 0, Remaining());
    AnsiString result = FDataString.substr(static_cast<size_t>(FPosition), static_cast<size_t>(bytes));
    FPosition += bytes;
    return result;
}

void TStringStream::WriteString(const AnsiString& AString)
{
    Write(AString.data(), static_cast<int64_t>(AString.size()));
}

// Starts where the source stands. The size is taken once, so Peek and seeks from the end do not
// see a source that grows later. A refill asks for at least 16 bytes, however small ABufferSize
// is.
TBufferedReadStream::TBufferedReadStream(TStream* ASource, int64_t ABufferSize)
    : FSource(ASource)
    , FRefillSize(std::max<int64_t>(ABufferSize, 16))
    , FPosition(ASource->Position())
    , FSize(ASource->Size())
{
}

int64_t TBufferedReadStream::Read(void* Buffer, int64_t Count)
{
    auto* out = static_cast<uint8_t*>(Buffer);
    // The buffer holds FBufferLength source bytes from FBufferStart on. With a start of 100, a
    // length of 50 and FPosition 120, offset is 20 and up to 30 bytes can be copied without
    // touching the source.
    int64_t offset = FPosition - FBufferStart;
    if (Count > 0 && offset >= 0 && Count <= FBufferLength - offset) {
        std::memcpy(out, FBuffer.data() + offset, static_cast<size_t>(Count));
        FPosition += Count;
        return Count;
    }
    int64_t done = 0;
    while (done < Count) {
        offset = FPosition - FBufferStart;
        if (offset < 0 || offset >= FBufferLength) {
            // A large read goes straight to the destination.
            if (Count - done >= FRefillSize) {
                // The source is positioned anew, since after an earlier refill it stands behind
                // the buffered bytes. This path leaves the buffer and its window unchanged.
                if (FSource->Seek(FPosition, soBeginning) != FPosition) break;
                int64_t got = FSource->Read(out + done, Count - done);
                if (got <= 0) break;
                FPosition += got;
                done += got;
                continue;
            }
            // At the end of the source or after a failed read, the bytes gathered so far are the
            // answer.
            if (!Fill(FRefillSize)) break;
            offset = 0;
        }
        int64_t piece = std::min(Count - done, FBufferLength - offset);
        std::memcpy(out + done, FBuffer.data() + offset, static_cast<size_t>(piece));
        FPosition += piece;
        done += piece;
    }
    return done;
}

// Gives a view of the coming bytes without advancing FPosition. Available may be above or below
// Count, so callers must check it, and the pointer holds only until the next refill.
const uint8_t* TBufferedReadStream::Peek(int64_t Count, int64_t& Available)
{
    int64_t offset = FPosition - FBufferStart;
    if (offset < 0 || offset > FBufferLength || FBufferLength - offset < Count) {
        // Never more than the source holds, whatever Count a caller took from its data.
        int64_t wanted = std::min(std::max(Count, FRefillSize), std::max<int64_t>(FSize - FPosition, 0));
        // With 10 bytes left and a Count of 4, a refill size of 4096 is cut to 10. At the end the
        // request is 0, Fill leaves an empty window and Available becomes 0.
        Fill(wanted);
        offset = 0;
    }
    Available = FBufferLength - offset;
    return FBuffer.data() + offset;
}

bool TBufferedReadStream::Fill(int64_t Count)
{
    // The window is emptied and moved first, so a failed refill leaves no stale bytes that Read or
    // Peek could take for current ones.
    FBufferLength = 0;
    FBufferStart = FPosition;
    if (Count <= 0 || FSource->Seek(FPosition, soBeginning) != FPosition) return false;
    // The buffer only grows, so FBufferLength and not its size tells how much is valid.
    if (static_cast<int64_t>(FBuffer.size()) < Count) FBuffer.resize(static_cast<size_t>(Count));
    int64_t got = FSource->Read(FBuffer.data(), Count);
    if (got <= 0) return false;
    FBufferLength = got;
    return true;
}

// Read-only: the result 0 makes WriteBuffer raise for a nonempty write.
int64_t TBufferedReadStream::Write(const void*, int64_t) { return 0; }

int64_t TBufferedReadStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t target = SeekTarget(Offset, Origin, FPosition, FSize);
    // Only this stream's position moves; the source follows when bytes are needed, so a jump
    // inside the window costs no source access.
    if (target >= 0) FPosition = target;
    return target;
}
