#pragma once
#include "platform/classes/Streams.h"
#include "platform/windows/Files.h"

// A read-only stream over a handle of known size that reads at its own position,
// so that a seek costs no system call and several buffers over one handle do not
// disturb each other. The handle stays the caller's.
class TFileReadStream : public TStream {
public:
    TFileReadStream(THandle Handle, int64_t Size)
        : FHandle(Handle)
        , FSize(Size)
    {
    }

    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Position() override { return FPosition; }
    int64_t Size() override { return FSize; }

private:
    THandle FHandle;
    int64_t FSize;
    int64_t FPosition = 0;
};
