#pragma once
// Streams of bytes: TStream and its memory, handle, file and string streams.
//
// Positions and counts are 64-bit. A position may lie beyond the end; reading
// there gives 0 bytes and writing there fills the gap with zero bytes. Code that
// reads lengths from untrusted data checks them against Remaining() first.
#include <cstdint>
#include <vector>

#include "platform/classes/Object.h"
#include "platform/windows/Files.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    GLOTTER_CLASS(TStream, TObject)
public:
    TStream() = default;

    // Answer the number of bytes transferred, which may be fewer than Count.
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    // Answers the new position, or -1 when it cannot move there (a negative position).
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    virtual int64_t Position();
    // Raises EStreamError when the stream cannot move there.
    void SetPosition(int64_t Value);
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);
    // Bytes between the position and the end; 0 beyond the end.
    int64_t Remaining();

    // All Count bytes or EReadError "Stream read error".
    void ReadBuffer(void* Buffer, int64_t Count);
    // All Count bytes or EWriteError "Stream write error".
    void WriteBuffer(const void* Buffer, int64_t Count);
    // Copies Count bytes from Source's position; Count 0 copies the whole of Source
    // from its start. Raises EReadError when Source holds fewer bytes.
    int64_t CopyFrom(TStream* Source, int64_t Count);
};

class TCustomMemoryStream : public TStream {
    GLOTTER_CLASS(TCustomMemoryStream, TStream)
public:
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Position() override { return FPosition; }
    int64_t Size() override { return FSize; }

    void* Memory() const { return FMemory; }
    void SaveToStream(TStream* Stream) const;
    void SaveToFile(const AnsiString& FileName) const;

protected:
    // The bytes read come from Memory, which the descendant keeps alive.
    void SetPointer(void* Memory, int64_t Size);

    int64_t FPosition = 0;

private:
    void* FMemory = nullptr;
    int64_t FSize = 0;
};

// Raises EStreamError "Out of memory while expanding memory stream" beyond 2 GB - 1,
// the most a memory stream of the classic library holds.
class TMemoryStream : public TCustomMemoryStream {
    GLOTTER_CLASS(TMemoryStream, TCustomMemoryStream)
public:
    static constexpr int64_t MaxSize = 0x7FFFFFFF;

    TMemoryStream() = default;

    int64_t Write(const void* Buffer, int64_t Count) override;
    void SetSize(int64_t NewSize) override;
    void Clear();
    // Replaces the contents by the whole of Stream, from its start.
    void LoadFromStream(TStream* Stream);
    void LoadFromFile(const AnsiString& FileName);

private:
    void Resize(int64_t NewSize);

    std::vector<uint8_t> FBuffer;
};

// A stream over a file handle of platform/windows/Files.h, which it does not close.
class THandleStream : public TStream {
    GLOTTER_CLASS(THandleStream, TStream)
public:
    explicit THandleStream(THandle AHandle)
        : FHandle(AHandle)
    {
    }

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Raises EStreamError when the file cannot be cut or extended.
    void SetSize(int64_t NewSize) override;

    THandle Handle() const { return FHandle; }

protected:
    THandle FHandle = INVALID_HANDLE_VALUE;
};

// In place of an fmOpen mode, and or'ed with a share mode: create the file, or empty it.
constexpr unsigned fmCreate = 0xFF00;

// A handle stream that opens the file itself and closes it when destroyed.
//
// Raises EFOpenError "Cannot open file \"name\". <reason>" or EFCreateError
// "Cannot create file \"name\". <reason>"; GetLastError() then holds the DOS error
// code of the failure.
class TFileStream : public THandleStream {
    GLOTTER_CLASS(TFileStream, THandleStream)
public:
    TFileStream(const AnsiString& FileName, unsigned Mode);
    ~TFileStream() override;

    const AnsiString& FileName() const { return FFileName; }

private:
    static THandle OpenHandle(const AnsiString& FileName, unsigned Mode);

    AnsiString FFileName;
};

// A stream over a string of bytes.
class TStringStream : public TStream {
    GLOTTER_CLASS(TStringStream, TStream)
public:
    explicit TStringStream(const AnsiString& AString = AnsiString());

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(FDataString.size()); }
    void SetSize(int64_t NewSize) override;

    const AnsiString& DataString() const { return FDataString; }
    // Up to Count bytes from the position.
    AnsiString ReadString(int64_t Count);
    void WriteString(const AnsiString& AString);

private:
    AnsiString FDataString;
    int64_t FPosition = 0;
};

// Reads another stream through a buffer, so that many small reads cost few reads of
// the source. The source's size is taken once, when it is made: the source must not
// be written meanwhile (a file that shrinks then reads short). Writing is refused.
class TBufferedReadStream : public TStream {
    GLOTTER_CLASS(TBufferedReadStream, TStream)
public:
    static constexpr int64_t BufferSize = 0x10000;

    // The source stays owned by the caller and must outlive this stream; reading
    // starts at the source's position. ABufferSize is the size of a refill.
    explicit TBufferedReadStream(TStream* ASource, int64_t ABufferSize = BufferSize);

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Position() override { return FPosition; }
    int64_t Size() override { return FSize; }

    // The buffered bytes from the position on, without moving it, for decoders that
    // read many small items in place. When fewer than Count bytes are buffered, reads
    // the next Count bytes or more in one piece (fewer only where the source ends).
    // Available receives the number of bytes at the answer; the pointer stays valid
    // until the next Read or Peek.
    const uint8_t* Peek(int64_t Count, int64_t& Available);

private:
    bool Fill(int64_t Count);

    TStream* FSource;
    int64_t FRefillSize;
    std::vector<uint8_t> FBuffer;
    int64_t FBufferStart = 0;
    int64_t FBufferLength = 0;
    int64_t FPosition = 0;
    int64_t FSize = 0;
};
