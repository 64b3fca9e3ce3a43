#include "engine/SlotIndex.h"

#include <algorithm>
#include <bit>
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

// NOTE: the table is filled up to three quarters: eight cells share a cache line, so
// the longer probes cost little, and a smaller table stays in the cache.
constexpr size_t MinCells = 16;

// Hashes the bytes of several strings as one string, eight at a time, so that a slot key
// is hashed without being joined. The words are gathered in registers: loading them back
// from a joined copy would wait on the stores of the copy.
class TJoinedHash {
public:
    void Add(std::string_view Part)
    {
        const char* at = Part.data();
        size_t left = Part.size();
        FSize += left;
        for (; left >= 8; at += 8, left -= 8)
            Push(Load(at), 8);
        if (left == 0) return;
        Push(Part.size() >= 8 ? Load(at + left - 8) >> (8 * (8 - left)) : Short(at, left), left);
    }

    uint64_t Value()
    {
        if (FFill > 0) Mix(FWord);
        uint64_t hash = (FHash ^ FSize) * 0x94d049bb133111ebull;
        return hash ^ (hash >> 29);
    }

private:
    static_assert(std::endian::native == std::endian::little, "words are gathered first byte lowest");

    static uint64_t Load(const char* At)
    {
        uint64_t word;
        std::memcpy(&word, At, 8);
        return word;
    }
    // The Size (1 to 7) bytes at At as a word, read in overlapping pieces that stay
    // within them.
    static uint64_t Short(const char* At, size_t Size)
    {
        if (Size >= 4) {
            uint32_t low, high;
            std::memcpy(&low, At, 4);
            std::memcpy(&high, At + Size - 4, 4);
            return uint64_t(low) | uint64_t(high) << (8 * (Size - 4));
        }
        auto byte = [At](size_t I) { return uint64_t(static_cast<unsigned char>(At[I])); };
        return byte(0) | byte(Size / 2) << (8 * (Size / 2)) | byte(Size - 1) << (8 * (Size - 1));
    }
    // Word holds Bytes bytes (1 to 8), the bytes above them zero.
    void Push(uint64_t Word, size_t Bytes)
    {
        FWord |= Word << (8 * FFill);
        if (FFill + Bytes < 8) {
            FFill += Bytes;
            return;
        }
        Mix(FWord);
        const size_t used = 8 - FFill;
        FWord = used < 8 ? Word >> (8 * used) : 0;
        FFill = FFill + Bytes - 8;
    }
    void Mix(uint64_t Word)
    {
        FHash = (FHash ^ Word) * 0xbf58476d1ce4e5b9ull;
        FHash ^= FHash >> 31;
    }

    uint64_t FHash = 0x9e3779b97f4a7c15ull;
    uint64_t FWord = 0;
    size_t FFill = 0;
    size_t FSize = 0;
};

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
    while (3 * cells < 4 * Count)
        cells *= 2;
    if (cells > FCells.size()) Rehash(cells);
    FItems.reserve(Count);
}

void TSlotIndex::Clear(TSlotMatch Match)
{
    FMatch = Match;
    FCells.clear();
    FItems.clear();
}

int TSlotIndex::Find(const TLangText& Entry, uint64_t Hash) const
{
    if (FItems.empty()) return -1;
    const TCell& cell = FCells[Probe(Entry, Hash)];
    return cell.Item ? FItems[cell.Item - 1].Value : -1;
}

bool TSlotIndex::Add(const TLangText& Entry, uint64_t Hash, int Value)
{
    if (4 * (FItems.size() + 1) > 3 * FCells.size()) Rehash(std::max(MinCells, 2 * FCells.size()));
    TCell& cell = FCells[Probe(Entry, Hash)];
    if (cell.Item) return false;
    FItems.push_back(TItem {&Entry, Value});
    cell = TCell {static_cast<uint32_t>(Hash >> 32), static_cast<uint32_t>(FItems.size())};
    return true;
}

void TSlotIndex::Prefetch(uint64_t Hash) const
{
    if (!FCells.empty()) __builtin_prefetch(&FCells[Hash & (FCells.size() - 1)]);
}

// Exact matching hashes the addresses of the shared names; matching by slot key hashes
// the joined key, since slots with different names can have the same key.
uint64_t TSlotIndex::Hash(const TLangText& Entry) const
{
    if (FMatch == smExact) {
        auto word = [](const TSharedString& Name) { return reinterpret_cast<uintptr_t>(&Name.str()); };
        uint64_t hash = (word(Entry.ComponentName) * 0x9e3779b97f4a7c15ull) ^ word(Entry.PropName);
        hash = (hash ^ static_cast<uint32_t>(Entry.ObjectNr)) * 0x94d049bb133111ebull;
        return hash ^ (hash >> 29);
    }
    TKeyParts parts(Entry);
    TJoinedHash hash;
    for (int i = 0; i < 3; ++i)
        hash.Add(parts.Part(i));
    return hash.Value();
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
        const uint64_t hash = Hash(*FItems[i].Entry);
        size_t at = hash & mask;
        while (FCells[at].Item)
            at = (at + 1) & mask;
        FCells[at] = TCell {static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(i + 1)};
    }
}
