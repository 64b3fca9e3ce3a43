#pragma once
// TList, an ordered list of untyped pointers that owns nothing, and TListOf<T>,
// the same list typed.
//
// Index errors raise EListError "List index out of bounds (n)".
#include <vector>

#include "platform/classes/Object.h"

// Negative, zero or positive as Item1 sorts before, with or after Item2.
using TListSortCompare = int (*)(void* Item1, void* Item2);

class TList : public TObject {
    GLOTTER_CLASS(TList, TObject)
public:
    TList() = default;

    int Count() const { return static_cast<int>(FList.size()); }
    // Grows with null slots or cuts the list.
    void SetCount(int NewCount);
    int Capacity() const { return static_cast<int>(FList.capacity()); }
    // Raises EListError "List capacity out of bounds (n)" below Count.
    void SetCapacity(int NewCapacity);

    void* Items(int Index) const;
    void* operator[](int Index) const { return Items(Index); }
    void SetItem(int Index, void* Item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Deletes the first slot holding Item; answers its index, or -1.
    int Remove(void* Item);
    // Like Remove, but answers the item, or nullptr when it is not in the list.
    void* Extract(void* Item);
    int IndexOf(const void* Item) const;
    void Clear();
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Removes every null slot, keeping the order of the others.
    void Pack();
    void Sort(TListSortCompare Compare);
    void Assign(const TList* Source);

    const std::vector<void*>& List() const { return FList; }

private:
    void CheckIndex(int Index) const;

    std::vector<void*> FList;
};

template<class T> class TListOf : public TList {
public:
    T* Items(int Index) const { return static_cast<T*>(TList::Items(Index)); }
    T* operator[](int Index) const { return Items(Index); }
    T* First() const { return static_cast<T*>(TList::First()); }
    T* Last() const { return static_cast<T*>(TList::Last()); }
    int Add(T* Item) { return TList::Add(Item); }
    void Insert(int Index, T* Item) { TList::Insert(Index, Item); }
    void SetItem(int Index, T* Item) { TList::SetItem(Index, Item); }
    int Remove(T* Item) { return TList::Remove(Item); }
    int IndexOf(const T* Item) const { return TList::IndexOf(Item); }
};
