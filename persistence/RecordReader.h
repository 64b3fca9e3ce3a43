#pragma once
// TRecordReader: the record encoding's short and long integers and strings, read in
// place from the memory of a memory stream or the buffer of a buffered stream, so
// that walking many records costs no virtual call and no string per field.
//
// Every count comes from untrusted data and is checked against the bytes left
// before it is used; a read past the end raises EReadError "Stream read error", as
// the stream's ReadBuffer does. Other streams are read through ReadBuffer.
//
// NOTE: the reader keeps its own position while it lives and leaves the stream
// there when it is destroyed; nobody else reads the stream meanwhile.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TStream;
class TBufferedReadStream;

// The store keeps zero-terminated strings: a zero byte ends the text.
inline std::string_view UpToZero(std::string_view Bytes) { return Bytes.substr(0, Bytes.find('\0')); }

class TRecordReader {
public:
    explicit TRecordReader(TStream* Stream);
    ~TRecordReader();
    TRecordReader(const TRecordReader&) = delete;
    TRecordReader& operator=(const TRecordReader&) = delete;

    // A short integer, sign-extended.
    int32_t Short()
    {
        const uint8_t* bytes = Take(2);
        return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
    }
    int32_t Long()
    {
        const uint8_t* bytes = Take(4);
        return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
            | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    }
    // The bytes of a string; valid until the next read, or, when Refills() has not
    // changed meanwhile, as long as the reader lives.
    std::string_view String()
    {
        int64_t length = StringLength();
        return {reinterpret_cast<const char*>(Take(length)), static_cast<size_t>(length)};
    }
    void SkipString() { Skip(StringLength()); }
    // The next Count bytes, with the same validity as a string's.
    std::string_view Bytes(int64_t Count)
    {
        if (Count < 0 || Count > Remaining()) ReadError();
        return {reinterpret_cast<const char*>(Take(Count)), static_cast<size_t>(Count)};
    }

    int64_t Position() const { return FInPlace ? FBasePosition + (FNext - FBase) : StreamPosition(); }
    void SetPosition(int64_t Value);
    // Bytes between the position and the end of the stream.
    int64_t Remaining() const
    {
        if (!FInPlace) return StreamRemaining();
        int64_t left = FSize - Position();
        return left > 0 ? left : 0;
    }
    // The bytes in view from the position on, for a decoder that reads records that
    // lie wholly in view directly and then moves on with Advance (To lies between
    // ViewBegin and ViewEnd); everything else goes through the checked reads.
    const uint8_t* ViewBegin() const { return FNext; }
    const uint8_t* ViewEnd() const { return FLimit; }
    void Advance(const uint8_t* To) { FNext = To; }
    // Counts the times the bytes in view were replaced; views taken before a change
    // are no longer valid.
    uint32_t Refills() const { return FRefills; }

private:
    const uint8_t* Take(int64_t Count)
    {
        if (Count >= 0 && FLimit - FNext >= Count) {
            const uint8_t* bytes = FNext;
            FNext += Count;
            return bytes;
        }
        return TakeSlow(Count);
    }
    int64_t StringLength()
    {
        int64_t length = *Take(1);
        if (length == 255) length = Long();
        // Bytes in view lie within the stream, so only a longer string needs the check.
        if (length < 0 || (length > FLimit - FNext && length > Remaining())) ReadError();
        return length;
    }
    void Skip(int64_t Count)
    {
        if (FLimit - FNext >= Count)
            FNext += Count;
        else
            SetPosition(Position() + Count);
    }
    int64_t StreamPosition() const;
    int64_t StreamRemaining() const;
    const uint8_t* TakeSlow(int64_t Count);
    [[noreturn]] static void ReadError();

    TStream* FStream;
    TBufferedReadStream* FBuffered = nullptr;
    bool FInPlace = false; // the bytes come from the stream's memory or buffer
    int64_t FSize = 0;
    // In place: the bytes in view, and the stream position of FBase.
    const uint8_t* FBase = nullptr;
    const uint8_t* FNext = nullptr;
    const uint8_t* FLimit = nullptr;
    int64_t FBasePosition = 0;
    uint32_t FRefills = 0;
    std::vector<uint8_t> FScratch;
};
