/*
 * Moves the work lists out of their owner for one call and hands them back emptied, so that their
 * capacity survives.
 */
#include "engine/WalkBuffers.h"

void TWalkBuffers::Clear(TSlotMatch Match)
{
    Entries.clear();
    Others.clear();
    Index.Clear(Match);
}

TBorrowedBuffers::TBorrowedBuffers(std::unique_ptr<TWalkBuffers>& Owner, TSlotMatch Match)
    : FOwner(Owner)
    , FBuffers(std::move(Owner))
{
    // The owner is null on first use and while an outer call holds its lists. When that outer call
    // ends, its lists replace the ones handed back here.
    if (!FBuffers) FBuffers = std::make_unique<TWalkBuffers>();
    FBuffers->Clear(Match);
}

TBorrowedBuffers::~TBorrowedBuffers()
{
    FBuffers->Clear(smExact);
    FOwner = std::move(FBuffers);
}
