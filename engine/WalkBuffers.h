#pragma once
// TWalkBuffers: the work lists of the translation pass and of capture. A TGlotter keeps
// them from one call to the next: the lists of a large store are large, and memory freed
// at the end of each call goes back to the system, to be faulted in afresh by the next.
#include <memory>
#include <vector>

#include "engine/SlotIndex.h"

struct TWalkBuffers {
    std::vector<PLangText> Entries;
    std::vector<PLangText> Others;
    TSlotIndex Index {smExact};

    // Empties every list, keeping its storage.
    void Clear(TSlotMatch Match);
};

// Lends a component's buffers, emptied, for one call. A call made while they are lent
// (from the handler of a property that the pass writes, say) gets buffers of its own.
class TBorrowedBuffers {
public:
    TBorrowedBuffers(std::unique_ptr<TWalkBuffers>& Owner, TSlotMatch Match);
    ~TBorrowedBuffers();
    TBorrowedBuffers(const TBorrowedBuffers&) = delete;
    TBorrowedBuffers& operator=(const TBorrowedBuffers&) = delete;

    TWalkBuffers& operator*() const { return *FBuffers; }
    TWalkBuffers* operator->() const { return FBuffers.get(); }

private:
    std::unique_ptr<TWalkBuffers>& FOwner;
    std::unique_ptr<TWalkBuffers> FBuffers;
};
