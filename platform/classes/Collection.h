#pragma once
// TCollection, an owned, ordered list of items of one item class, and
// TCollectionItem, the base of those items.
//
// The collection owns its items: deleting an item removes it from its collection,
// and deleting the collection deletes its items. Add() makes items through the
// CreateItem factory of the item class, so the item class must be registered with
// GLOTTER_REGISTER_CLASS and have a constructor taking a TCollection*.
//
// NOTE: Add() announces a new item (Notify cnAdded, then Update) only once its
// constructor has finished, so Update never sees a half-built item. An item made
// directly with `new TItem(collection)` joins silently.
#include <vector>

#include "platform/classes/Persistent.h"

class TCollection;

class TCollectionItem : public TPersistent {
    GLOTTER_CLASS(TCollectionItem, TPersistent)
public:
    // Adds itself to Collection when it is not null.
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any, with nullptr).
    void SetCollection(TCollection* Value);
    int Index() const;
    virtual void SetIndex(int Value);
    // Unique within the collection for its lifetime; never reused.
    int ID() const { return FID; }
    AnsiString DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const AnsiString& Value);

    AnsiString GetNamePath() const override;
    TPersistent* GetOwner() const override;

protected:
    virtual AnsiString GetDisplayName() const { return ClassName(); }
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

GLOTTER_ENUM(TCollectionNotification, cnAdded, cnExtracting, cnDeleting)

class TCollection : public TPersistent {
    GLOTTER_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const; // raises EListError out of range
    // Assigns Value to the item at Index.
    void SetItem(int Index, TCollectionItem* Value);

    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    TCollectionItem* FindItemID(int ID) const;

    template<class T> T* AddItem() { return static_cast<T*>(Add()); }
    template<class T> T* ItemAs(int Index) const { return static_cast<T*>(Items(Index)); }

    // Nested; Update(nullptr) runs once, when the outermost EndUpdate ends.
    void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Items made with this collection's item class, each assigned from Source's.
    void Assign(TPersistent* Source) override;
    // Owner's name path and the name of the owner's property holding this collection.
    AnsiString GetNamePath() const override;

    // After a change of Item, or of every item when Item is null; not while updating.
    virtual void Update(TCollectionItem* Item) { }

protected:
    // cnAdded once Add() made the item; cnDeleting before Delete() or Clear() frees it;
    // cnExtracting before SetCollection() takes it out.
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) { }
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void DeleteItem(TCollectionItem* Item);
    void MoveItem(int CurIndex, int NewIndex);
    AnsiString PropertyNameInOwner() const;

    TClass FItemClass = nullptr;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
};

// A collection whose owner is a given persistent object, such as the control
// that publishes it.
class TOwnedCollection : public TCollection {
    GLOTTER_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass);
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner = nullptr;
};

// A string list or a collection: an object whose items are numbered, not named.
bool IsListOrCollection(const TObject* Held);
