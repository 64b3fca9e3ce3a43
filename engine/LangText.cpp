/*
 * Holds records by pointer alone, so removing a slot never frees a record, and builds joined
 * string keys from a record's fields.
 */
#include "engine/LangText.h"

#include <algorithm>

GLOTTER_REGISTER_CLASS(TLangTextList) { }

int TLangTextList::Add(PLangText Item)
{
    FItems.push_back(Item);
    return Count() - 1;
}

void TLangTextList::Insert(int Index, PLangText Item) { FItems.insert(FItems.begin() + Index, Item); }

void TLangTextList::Delete(int Index) { FItems.erase(FItems.begin() + Index); }

// Keeps the order of the remaining records but moves them down, so indexes taken earlier may no
// longer fit.
void TLangTextList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

int TLangTextList::IndexOf(PLangText Item) const
{
    auto found = std::find(FItems.begin(), FItems.end(), Item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

AnsiString SlotKey(const TLangText& Entry)
{
    AnsiString key;
    key.reserve(Entry.ComponentName.size() + Entry.PropName.size() + 8);
    key += Entry.ComponentName;
    key += Entry.PropName;
    key += std::to_string(Entry.ObjectNr);
    return key;
}

// Language 2, component Form1, property Caption and number 5 give 2Form1Caption5.
AnsiString TextKey(const TLangText& Entry) { return std::to_string(Entry.LanguageID) + SlotKey(Entry); }
