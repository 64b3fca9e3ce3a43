/*
 * Keeps the list in one vector of raw pointers, where removing a slot drops the pointer and leaves
 * the object alone. Index arguments are checked before the vector is touched, so a call that
 * raises EListError has changed nothing. Remove and Extract build on IndexOf and Delete.
 */
#include "platform/classes/List.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TList) { }

namespace {

[[noreturn]] void ListError(const char* What, int Data)
{
    throw EListError(AnsiString("List ") + What + " out of bounds (" + IntToStr(Data) + ")");
}

} // namespace

void TList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) ListError("index", Index);
}

void TList::SetCount(int NewCount)
{
    if (NewCount < 0) ListError("count", NewCount);
    FList.resize(static_cast<size_t>(NewCount), nullptr);
}

void TList::SetCapacity(int NewCapacity)
{
    if (NewCapacity < Count()) ListError("capacity", NewCapacity);
    // reserve does not shrink, so a smaller capacity that still holds Count has no effect.
    FList.reserve(static_cast<size_t>(NewCapacity));
}

void* TList::Items(int Index) const
{
    CheckIndex(Index);
    return FList[Index];
}

void TList::SetItem(int Index, void* Item)
{
    CheckIndex(Index);
    FList[Index] = Item;
}

int TList::Add(void* Item)
{
    FList.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item)
{
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count()) ListError("index", Index);
    FList.insert(FList.begin() + Index, Item);
}

void TList::Delete(int Index)
{
    CheckIndex(Index);
    FList.erase(FList.begin() + Index);
}

int TList::Remove(void* Item)
{
    int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* Item) { return Remove(Item) >= 0 ? Item : nullptr; }

int TList::IndexOf(const void* Item) const
{
    auto found = std::find(FList.begin(), FList.end(), Item);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

void TList::Clear()
{
    FList.clear();
    // clear keeps the memory; this asks for it back.
    FList.shrink_to_fit();
}

void TList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FList[Index1], FList[Index2]);
}

void TList::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void* item = FList[CurIndex];
    // NewIndex counts in the list without the item: moving 0 to 2 in A B C D first leaves B C D
    // and then gives B C A D.
    FList.erase(FList.begin() + CurIndex);
    FList.insert(FList.begin() + NewIndex, item);
}

void TList::Pack() { std::erase(FList, nullptr); }

void TList::Sort(TListSortCompare Compare)
{
    // Items that compare equal keep their order.
    std::stable_sort(FList.begin(), FList.end(), [Compare](void* a, void* b) { return Compare(a, b) < 0; });
}

void TList::Assign(const TList* Source)
{
    if (Source != this) FList = Source->FList;
}
