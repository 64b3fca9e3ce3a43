/*
 * Keeps a collection and its items linked from both sides: the collection's vector sets the order,
 * and each item points back to its collection. Linking and unlinking go through InsertItem and
 * RemoveItem, so the two sides stay in step. Changes end in Update, which is held back while the
 * update count is above zero and then runs once with nullptr. Name paths are built upwards, from
 * item to collection to owner.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TCollectionItem) { }
GLOTTER_REGISTER_CLASS(TCollection) { }
GLOTTER_REGISTER_CLASS(TOwnedCollection) { }

namespace {

[[noreturn]] void IndexError(int Index)
{
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// Runs Step with Update held back. The count is lowered on the error path too; otherwise one
// exception would leave the collection silent from then on.
template<class F> void WhileUpdating(TCollection& Collection, F Step)
{
    Collection.BeginUpdate();
    try {
        Step();
    } catch (...) {
        Collection.EndUpdate();
        throw;
    }
    Collection.EndUpdate();
}

} // namespace

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem()
{
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (Value == FCollection) return;
    if (FCollection) {
        // The old collection is told while the item is still in its list. RemoveItem then clears
        // FCollection, and the new collection gives the item a fresh ID.
        FCollection->Notify(this, cnExtracting);
        FCollection->RemoveItem(this);
    }
    if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    int current = Index();
    if (current < 0 || current == Value) return;
    // MoveItem raises on a bad index before it touches the list, so a failed move changes nothing.
    FCollection->MoveItem(current, Value);
    Changed(true);
}

void TCollectionItem::SetDisplayName(const AnsiString& Value) { Changed(false); }

AnsiString TCollectionItem::GetNamePath() const
{
    // With a collection path of "List1.Columns", the third item yields "List1.Columns[2]".
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TClass ItemClass)
    : FItemClass(ItemClass)
{
}

TCollection::~TCollection()
{
    // The descendant's Update and Notify are gone by now, so the items go quietly.
    std::vector<TCollectionItem*> items;
    items.swap(FItems);
    for (TCollectionItem* item : items) {
        // Clearing the link first keeps the item's destructor from calling RemoveItem on a
        // collection that is itself being destroyed.
        item->FCollection = nullptr;
        delete item;
    }
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FItems[Index];
}

void TCollection::SetItem(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::Add()
{
    if (!FItemClass || !FItemClass->CreateItem)
        throw EInvalidOperation("Cannot create collection items of class "
            + (FItemClass ? FItemClass->Name : AnsiString("(none)")));
    TCollectionItem* item = FItemClass->CreateItem(this);
    // Covers a factory whose item has not joined this collection by itself.
    if (item->Collection() != this) item->SetCollection(this);
    // Announced only now, since the item's own constructor has just finished.
    Notify(item, cnAdded);
    Changed();
    return item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    if (Index < 0 || Index > Count()) IndexError(Index);
    TCollectionItem* item = nullptr;
    WhileUpdating(*this, [&] {
        // Add appends and SetIndex then moves: with three items, Insert(1) makes the item at 3 and
        // shifts it to 1. Index equal to the old count needs no move.
        item = Add();
        item->SetIndex(Index);
    });
    return item;
}

void TCollection::DeleteItem(TCollectionItem* Item)
{
    // The item is still whole and listed here; its destructor does the unlinking and calls
    // Changed.
    Notify(Item, cnDeleting);
    delete Item;
}

void TCollection::Delete(int Index) { DeleteItem(Items(Index)); }

void TCollection::Clear()
{
    if (FItems.empty()) return;
    WhileUpdating(*this, [&] {
        // Each delete shortens FItems through RemoveItem, which ends the loop. Going from the back
        // leaves no items to shift.
        while (!FItems.empty())
            DeleteItem(FItems.back());
    });
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    auto found = std::find_if(
        FItems.begin(), FItems.end(), [ID](TCollectionItem* item) { return item->ID() == ID; });
    return found == FItems.end() ? nullptr : *found;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate()
{
    // A surplus call is ignored, so the count cannot go negative.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Must come before Clear, which would otherwise empty the very list to be copied.
    if (source == this) return;
    WhileUpdating(*this, [&] {
        Clear();
        for (TCollectionItem* item : source->FItems)
            Add()->Assign(item);
    });
}

AnsiString TCollection::GetNamePath() const
{
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    AnsiString ownerPath = owner->GetNamePath();
    AnsiString property = PropertyNameInOwner();
    if (ownerPath.empty() || property.empty()) return ClassName();
    return ownerPath + "." + property;
}

AnsiString TCollection::PropertyNameInOwner() const
{
    // Finds the class-valued property whose getter returns this collection. The owner must not be
    // null; GetNamePath checks that first.
    TPersistent* owner = GetOwner();
    for (PPropInfo prop : GetPropList(owner, TypeKinds({tkClass})))
        if (prop->GetObject && prop->GetObject(owner) == this) return prop->Name;
    return AnsiString();
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    Item->FID = FNextID++;
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    auto found = std::find(FItems.begin(), FItems.end(), Item);
    if (found == FItems.end()) return;
    FItems.erase(found);
    Item->FCollection = nullptr;
    Changed();
}

void TCollection::MoveItem(int CurIndex, int NewIndex)
{
    if (NewIndex < 0 || NewIndex >= Count()) IndexError(NewIndex);
    TCollectionItem* item = FItems[CurIndex];
    // NewIndex counts in the list after removal: moving 0 to 2 in A B C D gives B C A D.
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
}

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, TClass ItemClass)
    : TCollection(ItemClass)
    , FOwner(AOwner)
{
}

bool IsListOrCollection(const TObject* Held)
{
    return dynamic_cast<const TStrings*>(Held) || dynamic_cast<const TCollection*>(Held);
}
