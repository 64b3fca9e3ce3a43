/*
 * Looks strings up by halving a sorted vector; Insert takes its position from the same search, so
 * both rely on one byte order.
 */
#include "engine/SortList.h"

#include <algorithm>

namespace {

// Exact byte order: unsigned bytes from the first; a proper prefix sorts first.
int CompareBytes(const AnsiString& a, const AnsiString& b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

bool TSortList::Find(const AnsiString& S, int& Index) const
{
    // Read before Index is overwritten; a caller that wants a value must not pass in a leftover
    // -1.
    const bool askPosition = Index == -1;
    int low = 0;
    int high = Count() - 1;
    int current = 0;
    bool found = false;
    while (low <= high) {
        current = (low + high) / 2;
        int order = CompareBytes(S, FItems[static_cast<size_t>(current)].Key);
        if (order < 0) {
            high = current - 1;
        } else if (order > 0) {
            low = current + 1;
            // The search ended on a smaller string, so S belongs one past it: with only "b"
            // stored, "c" gets 1.
            if (high < low && askPosition)
                current = current + 1;
        } else {
            found = true;
            break;
        }
    }
    // An empty list has no value to read, so Index becomes 0 whatever was asked.
    if (askPosition || FItems.empty())
        Index = current;
    else
        Index = FItems[static_cast<size_t>(current)].Value;
    return found;
}

void TSortList::Insert(const AnsiString& S, int Value)
{
    int position = -1;
    Find(S, position);
    FItems.insert(FItems.begin() + position, TItem {S, Value});
}
