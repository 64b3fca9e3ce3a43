/*
 * Reads records in place from a buffered or memory stream, and through a scratch buffer from any
 * other; the constructor chooses by the stream's type. In place, the position is FBasePosition
 * plus the distance from FBase to FNext, and the stream's own position lags behind until the
 * destructor writes it back.
 */
#include "persistence/RecordReader.h"

#include "platform/classes/Streams.h"

TRecordReader::TRecordReader(TStream* Stream)
    : FStream(Stream)
{
    if ((FBuffered = dynamic_cast<TBufferedReadStream*>(Stream)) != nullptr) {
        FInPlace = true;
        FSize = FBuffered->Size();
        FBasePosition = FBuffered->Position();
    } else if (auto* memory = dynamic_cast<TCustomMemoryStream*>(Stream)) {
        FInPlace = true;
        FSize = memory->Size();
        FBase = static_cast<const uint8_t*>(memory->Memory());
        FLimit = FBase + FSize;
        FNext = FBase;
        SetPosition(memory->Position());
    }
}

TRecordReader::~TRecordReader()
{
    if (FInPlace) FStream->Seek(Position(), soBeginning);
}

int64_t TRecordReader::StreamPosition() const { return FStream->Position(); }

int64_t TRecordReader::StreamRemaining() const { return FStream->Remaining(); }

void TRecordReader::SetPosition(int64_t Value)
{
    if (!FInPlace) {
        FStream->SetPosition(Value);
        return;
    }
    if (Value < 0) throw EStreamError("Stream seek error");
    // The position just past the view still counts as inside: with 50 bytes in view from 100, 150
    // keeps the view and 151 drops it.
    if (Value >= FBasePosition && Value - FBasePosition <= FLimit - FBase) {
        FNext = FBase + (Value - FBasePosition);
        return;
    }
    // Outside the bytes in view: the next read fetches them.
    FBase = FNext = FLimit = nullptr;
    FBasePosition = Value;
}

const uint8_t* TRecordReader::TakeSlow(int64_t Count)
{
    if (Count < 0) ReadError();
    if (!FInPlace) {
        FScratch.resize(static_cast<size_t>(Count));
        FStream->ReadBuffer(FScratch.data(), Count);
        return FScratch.data();
    }
    // A memory stream has no more bytes than those in view.
    if (!FBuffered) ReadError();
    int64_t position = Position();
    FBuffered->Seek(position, soBeginning);
    int64_t available = 0;
    const uint8_t* bytes = FBuffered->Peek(Count, available);
    ++FRefills;
    FBase = FNext = bytes;
    FLimit = bytes + available;
    FBasePosition = position;
    // FNext has not moved yet, so after a short read the position is still where the read began.
    if (available < Count) ReadError();
    FNext += Count;
    return bytes;
}

void TRecordReader::ReadError() { throw EReadError("Stream read error"); }
