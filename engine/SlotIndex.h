#pragma once
// TSlotIndex: property slots of store entries (component name, property name, object
// number) mapped to an integer, hashed, without a key string per entry.
//
// The index refers to the entries it holds instead of copying their names: an entry
// must stay alive and keep its slot for as long as the index is used.
#include <cstdint>
#include <vector>

#include "engine/LangText.h"

// When two slots are the same: in all three parts, exactly; or when their slot keys,
// the three parts joined without separators (SlotKey), are equal.
enum TSlotMatch { smExact, smSlotKey };

// Names are shared strings: equal names are one text, compared by address.
inline bool SameSlot(const TLangText& A, const TLangText& B)
{
    return A.ObjectNr == B.ObjectNr && A.ComponentName == B.ComponentName && A.PropName == B.PropName;
}
bool SameSlotKey(const TLangText& A, const TLangText& B);

// Walks over a large store read entries that are no longer in the cache: they ask for
// the entry some places on to be fetched, WalkAhead where each entry is worked on,
// ScanAhead where most entries are only looked at.
constexpr int WalkAhead = 16;
constexpr int ScanAhead = 64;
inline void PrefetchLangText(const TLangText* Entry)
{
    // An entry is not aligned to cache lines, so it may touch one more line than its size.
    if (!Entry) return;
    const char* bytes = reinterpret_cast<const char*>(Entry);
    for (size_t at = 0; at < sizeof(TLangText); at += 64)
        __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + sizeof(TLangText) - 1);
}

class TSlotIndex {
public:
    explicit TSlotIndex(TSlotMatch Match);

    void Reserve(size_t Count);
    // Empties the index, keeping its storage, and sets how slots match from now on.
    void Clear(TSlotMatch Match);
    int Count() const { return static_cast<int>(FItems.size()); }
    // The value added with the slot of Entry; -1 when the slot is not in the index.
    int Find(const TLangText& Entry) const { return Find(Entry, Hash(Entry)); }
    int Find(const TLangText& Entry, uint64_t Hash) const;
    // Adds the slot of Entry with Value; false, leaving the index as it was, when the
    // slot is already in.
    bool Add(const TLangText& Entry, int Value) { return Add(Entry, Hash(Entry), Value); }
    bool Add(const TLangText& Entry, uint64_t Hash, int Value);

    // For callers that walk many entries: the hash of a slot, taken ahead, and a hint to
    // bring its cell into the cache before it is asked for.
    uint64_t Hash(const TLangText& Entry) const;
    void Prefetch(uint64_t Hash) const;

private:
    // Cells are small so that the table stays in the cache; the entries lie in the
    // order they were added.
    struct TCell {
        uint32_t Tag = 0; // the high half of the hash
        uint32_t Item = 0; // 1 + the index into FItems; 0: empty
    };
    struct TItem {
        const TLangText* Entry;
        int Value;
    };

    bool Same(const TLangText& A, const TLangText& B) const;
    // The cell that holds the slot of Entry, or the empty cell where it belongs.
    size_t Probe(const TLangText& Entry, uint64_t Hash) const;
    void Rehash(size_t Cells);

    TSlotMatch FMatch;
    std::vector<TCell> FCells;
    std::vector<TItem> FItems;
};
