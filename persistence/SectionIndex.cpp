/*
 * Collects a file's section headers in file order with a lookup by name, and holds the resulting
 * indexes in one list for the whole process. A reader asks the cache's Find first and hands a
 * newly built index to Keep. CacheMutex covers each access to the list, whose order decides which
 * index is dropped.
 */
#include "persistence/SectionIndex.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace {

constexpr size_t KeptFiles = 8;

struct TKeptIndex {
    AnsiString FileName;
    TFileIdentity Identity;
    PSectionIndex Index;
};

std::mutex CacheMutex;

// Most recently used first.
std::list<TKeptIndex>& Kept()
{
    static std::list<TKeptIndex> kept;
    return kept;
}

// The caller holds CacheMutex, and keeps holding it while it uses the iterator.
std::list<TKeptIndex>::iterator FindName(const AnsiString& FileName)
{
    auto& kept = Kept();
    return std::find_if(
        kept.begin(), kept.end(), [&](const TKeptIndex& entry) { return entry.FileName == FileName; });
}

} // namespace

int TSectionIndex::Find(const AnsiString& Name) const
{
    auto found = FFirst.find(Name);
    return found == FFirst.end() ? -1 : found->second;
}

void TSectionIndex::Add(TSectionHeader Header)
{
    // For a repeated name emplace changes nothing, so the first section wins. It runs before the
    // push, while the size is still the new header's index and Header has not been moved from.
    FFirst.emplace(Header.Name, static_cast<int>(FSections.size()));
    FSections.push_back(std::move(Header));
}

PSectionIndex TSectionIndexCache::Find(const AnsiString& FileName, const TFileIdentity& Identity)
{
    std::lock_guard guard(CacheMutex);
    auto found = FindName(FileName);
    if (found == Kept().end()) return nullptr;
    if (!(found->Identity == Identity)) {
        Kept().erase(found);
        return nullptr;
    }
    Kept().splice(Kept().begin(), Kept(), found);
    return found->Index;
}

void TSectionIndexCache::Keep(const AnsiString& FileName, const TFileIdentity& Identity, PSectionIndex Index)
{
    std::lock_guard guard(CacheMutex);
    auto found = FindName(FileName);
    if (found != Kept().end()) Kept().erase(found);
    Kept().push_front({FileName, Identity, std::move(Index)});
    if (Kept().size() > KeptFiles) Kept().pop_back();
}

void TSectionIndexCache::Forget(const AnsiString& FileName)
{
    std::lock_guard guard(CacheMutex);
    auto found = FindName(FileName);
    if (found != Kept().end()) Kept().erase(found);
}
