#include "engine/SlotIndex.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// The three parts of a slot key, the object number in decimal as SlotKey writes it.
class TKeyParts {
public:
    explicit TKeyParts(const TLangText& Entry)
    {
        char* end = std::to_chars(FDigits, FDigits + sizeof FDigits, Entry.ObjectNr).ptr;
        const AnsiString& component = Entry.ComponentName;
        const AnsiString& property = Entry.PropName;
        FParts[0] = component;
        FParts[1] = property;
        FParts[2] = std::string_view(FDigits, static_cast<size_t>(end - FDigits));
    }
    TKeyParts(const TKeyParts&) = delete;
    TKeyParts& operator=(const TKeyParts&) = delete;

    std::string_view Part(int Index) const { return FParts[Index]; }
    size_t Size() const { return FParts[0].size() + FParts[1].size() + FParts[2].size(); }

private:
    std::string_view FParts[3];
    char FDigits[16];
};

// Compares the parts as one string each, wherever their boundaries lie.
bool SameJoined(const TKeyParts& A, const TKeyParts& B)
{
    if (A.Size() != B.Size()) return false;
    int partA = 0, partB = 0;
    size_t atA = 0, atB = 0;
    while (partA < 3 && partB < 3) {
        std::string_view a = A.Part(partA), b = B.Part(partB);
        if (atA == a.size()) {
            ++partA;
            atA = 0;
            continue;
        }
        if (atB == b.size()) {
            ++partB;
            atB = 0;
            continue;
        }
        size_t common = std::min(a.size() - atA, b.size() - atB);
        if (std::memcmp(a.data() + atA, b.data() + atB, common) != 0) return false;
        atA += common;
        atB += common;
    }
    return true;
}

constexpr size_t MinCells = 16;
constexpr size_t ShortKey = 96;

uint64_t HashBytes(const char* Data, size_t Size)
{
    uint64_t hash = 0x9e3779b97f4a7c15ull ^ Size;
    for (; Size >= 8; Data += 8, Size -= 8) {
        uint64_t word;
        std::memcpy(&word, Data, 8);
        hash = (hash ^ word) * 0xbf58476d1ce4e5b9ull;
        hash ^= hash >> 31;
    }
    uint64_t rest = 0;
    std::memcpy(&rest, Data, Size);
    hash = (hash ^ rest) * 0x94d049bb133111ebull;
    hash ^= hash >> 32;
    hash *= 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 29);
}

} // namespace

bool SameSlotKey(const TLangText& A, const TLangText& B)
{
    if (SameSlot(A, B)) return true;
    TKeyParts a(A), b(B);
    return SameJoined(a, b);
}

TSlotIndex::TSlotIndex(TSlotMatch Match)
    : FMatch(Match)
{
}

void TSlotIndex::Reserve(size_t Count)
{
    size_t cells = MinCells;
    while (cells < 2 * Count)
        cells *= 2;
    if (cells > FCells.size()) Rehash(cells);
    FItems.reserve(Count);
}

int TSlotIndex::Find(const TLangText& Entry, uint64_t Hash) const
{
    if (FItems.empty()) return -1;
    const TCell& cell = FCells[Probe(Entry, Hash)];
    return cell.Item ? FItems[cell.Item - 1].Value : -1;
}

bool TSlotIndex::Add(const TLangText& Entry, uint64_t Hash, int Value)
{
    if (2 * (FItems.size() + 1) > FCells.size()) Rehash(std::max(MinCells, 2 * FCells.size()));
    TCell& cell = FCells[Probe(Entry, Hash)];
    if (cell.Item) return false;
    FItems.push_back(TItem {&Entry, Hash, Value});
    cell = TCell {static_cast<uint32_t>(Hash >> 32), static_cast<uint32_t>(FItems.size())};
    return true;
}

void TSlotIndex::Prefetch(uint64_t Hash) const
{
    if (!FCells.empty()) __builtin_prefetch(&FCells[Hash & (FCells.size() - 1)]);
}

// Both ways of matching hash the joined key: slots that are the same in all three parts
// also have the same key.
uint64_t TSlotIndex::Hash(const TLangText& Entry) const
{
    TKeyParts parts(Entry);
    const size_t size = parts.Size();
    char buffer[ShortKey];
    char* key = buffer;
    if (size > ShortKey) {
        FKey.resize(size);
        key = FKey.data();
    }
    char* at = key;
    for (int i = 0; i < 3; ++i) {
        std::string_view part = parts.Part(i);
        std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    return HashBytes(key, size);
}

bool TSlotIndex::Same(const TLangText& A, const TLangText& B) const
{
    return FMatch == smExact ? SameSlot(A, B) : SameSlotKey(A, B);
}

size_t TSlotIndex::Probe(const TLangText& Entry, uint64_t Hash) const
{
    const size_t mask = FCells.size() - 1;
    const auto tag = static_cast<uint32_t>(Hash >> 32);
    for (size_t at = Hash & mask;; at = (at + 1) & mask) {
        const TCell& cell = FCells[at];
        if (!cell.Item || (cell.Tag == tag && Same(*FItems[cell.Item - 1].Entry, Entry))) return at;
    }
}

void TSlotIndex::Rehash(size_t Cells)
{
    FCells.assign(Cells, TCell {});
    const size_t mask = Cells - 1;
    for (size_t i = 0; i < FItems.size(); ++i) {
        size_t at = FItems[i].Hash & mask;
        while (FCells[at].Item)
            at = (at + 1) & mask;
        FCells[at] = TCell {static_cast<uint32_t>(FItems[i].Hash >> 32), static_cast<uint32_t>(i + 1)};
    }
}
