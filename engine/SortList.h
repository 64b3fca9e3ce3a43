#pragma once
// TSortList: strings in exact byte order, one integer with each, kept sorted
// solely by Insert. Used for fast duplicate detection with the text and slot keys.
#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TSortList {
public:
    // Binary search for S. With Index -1 on entry, Index receives the slot of an
    // equal string or the slot before which S belongs; with any other value it
    // receives the integer associated with the string where the search stopped.
    bool Find(const AnsiString& S, int& Index) const;
    // Inserts S where Find with Index -1 reports, before an equal string.
    void Insert(const AnsiString& S, int Value);

    int Count() const { return static_cast<int>(FItems.size()); }
    const AnsiString& Strings(int Index) const { return FItems[static_cast<size_t>(Index)].Key; }
    int Values(int Index) const { return FItems[static_cast<size_t>(Index)].Value; }
    void Clear() { FItems.clear(); }

private:
    struct TItem {
        AnsiString Key;
        int Value;
    };
    std::vector<TItem> FItems;
};
