/*
 * Reads from, and moves, a position held in the stream itself, passing it to the system with each
 * read.
 */
#include "persistence/FileReadStream.h"

#include <algorithm>

int64_t TFileReadStream::Read(void* Buffer, int64_t Count)
{
    // FileReadAt counts in int; larger reads go in pieces.
    constexpr int64_t MaxPiece = 0x40000000;
    auto* bytes = static_cast<char*>(Buffer);
    int64_t done = 0;
    while (done < Count) {
        int piece = static_cast<int>(std::min(Count - done, MaxPiece));
        int got = FileReadAt(FHandle, bytes + done, piece, FPosition);
        // An error and the end of the file look alike to the caller: both give the count read so
        // far, which may be 0.
        if (got <= 0) break;
        FPosition += got;
        done += got;
        // A short piece ends the loop without asking again.
        if (got < piece) break;
    }
    return done;
}

int64_t TFileReadStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FSize;
    int64_t target = 0;
    // A sum that overflows or falls below zero gives -1 and leaves the position alone. A target
    // past the end is accepted: with size 100, an offset of 10 from the end gives 110.
    if (__builtin_add_overflow(base, Offset, &target) || target < 0) return -1;
    FPosition = target;
    return target;
}
