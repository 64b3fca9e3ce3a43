/*
 * Implements ownership, naming and removal notices for components. An owner lists its components,
 * passes notifications down to them and deletes them when it goes. Components outside that tree
 * can be tied together by free notifications, which are kept on both sides so that neither end is
 * left with a pointer to a freed partner. Destruction runs in a fixed order: mark the tree as
 * being destroyed, tell the free-notification partners, delete the owned components, then leave
 * the owner.
 */
#include "platform/classes/Component.h"

#include <algorithm>
#include <cstdio>

#include "platform/classes/Filer.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TComponent)
{
    c.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
    c.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "Edit1" passes, "1Edit"
// and the empty string do not.
bool IsValidIdent(const AnsiString& Ident)
{
    if (Ident.empty())
        return false;
    auto alpha = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; };
    if (!alpha(Ident[0]))
        return false;
    return std::all_of(Ident.begin() + 1, Ident.end(), [&](char ch) { return alpha(ch) || (ch >= '0' && ch <= '9'); });
}

TComponent::TComponent(TComponent* AOwner)
{
    // Runs before any descendant's constructor body, so the owner's opInsert notice meets a
    // component that is only partly built and has no name yet.
    if (AOwner)
        AOwner->InsertComponent(this);
}

namespace {

// A destructor cannot pass an error on: the notices it sends report theirs here and
// the destruction goes on.
void NoticeWhileDestroying(TComponent* Receiver, TComponent* Going) noexcept
{
    try {
        Receiver->Notification(Going, opRemove);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fputs("Unknown error while a component was freed\n", stderr);
    }
}

} // namespace

TComponent::~TComponent()
{
    Destroying();
    // Those that asked to hear of this component's end hear it first.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // The link is cut on both sides before the notice goes out, so the loop moves on even when
        // the receiver raises.
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        NoticeWhileDestroying(other, this);
    }
    DestroyComponents();
    if (FOwner) {
        // Everyone hears of the removal while the component is still in the list.
        NoticeWhileDestroying(FOwner, this);
        FOwner->Remove(this);
    }
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    auto& siblings = FOwner->FComponents;
    auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

void TComponent::SetName(const AnsiString& NewName)
{
    if (FName == NewName)
        return;
    // An empty name is allowed, and any number of siblings may be unnamed.
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // The owner checks, since its list holds the siblings. FName is set last, so a refused name
    // leaves the old one in place.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const AnsiString& CurName, const AnsiString& NewName)
{
    // The comparison ignores case, so changing "edit1" to "Edit1" is not treated as a clash with
    // itself.
    if (!AComponent || NewName.empty() || SameText(CurName, NewName))
        return;
    TComponent* existing = FindComponent(NewName);
    if (existing && existing != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

namespace {

int16_t DesignLeft(int32_t Info) { return static_cast<int16_t>(Info & 0xFFFF); }
int16_t DesignTop(int32_t Info) { return static_cast<int16_t>((Info >> 16) & 0xFFFF); }

int32_t PackDesignInfo(int Left, int Top)
{
    // Going through unsigned 16-bit values stops a negative Left from spilling its sign into the
    // Top half. Left -8 and Top 16 pack to 0x0010FFF8, and DesignLeft and DesignTop give back -8
    // and 16. Each half holds -32768 to 32767.
    auto low = static_cast<uint16_t>(static_cast<int16_t>(Left));
    auto high = static_cast<uint16_t>(static_cast<int16_t>(Top));
    return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | low);
}

} // namespace

void TComponent::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    // Controls publish their own Left and Top, which the reader finds first.
    const bool placed = FDesignInfo != 0;
    Filer->DefineProperty(
        "Left",
        [this](TReader* R) { FDesignInfo = PackDesignInfo(R->ReadInteger(), DesignTop(FDesignInfo)); },
        [this](TWriter* W) { W->WriteInteger(DesignLeft(FDesignInfo)); }, placed);
    Filer->DefineProperty(
        "Top", [this](TReader* R) { FDesignInfo = PackDesignInfo(DesignLeft(FDesignInfo), R->ReadInteger()); },
        [this](TWriter* W) { W->WriteInteger(DesignTop(FDesignInfo)); }, placed);
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        IncludeState(csDesigning);
    else
        ExcludeState(csDesigning);
    if (SetChildren)
        for (TComponent* component : FComponents)
            component->SetDesigning(Value, true);
}

TComponent* TComponent::FindComponent(const AnsiString& AName) const
{
    // Without this, an empty name would match the first unnamed component. The search covers
    // direct components, not those they own in turn.
    if (AName.empty())
        return nullptr;
    for (TComponent* component : FComponents)
        if (SameText(component->FName, AName))
            return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this)
        return;
    // Both checks come before the component leaves its old owner, so a refusal leaves it where it
    // was. The empty current name forces the duplicate check even though the name itself is not
    // changing.
    ValidateInsert(AComponent);
    ValidateRename(AComponent, AnsiString(), AComponent->FName);
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (HasState(csDesigning))
        AComponent->SetDesigning(true);
    // Sent after linking, so the new component is among those that hear of its own arrival.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this)
        return;
    // Everyone hears of the removal while the component is still in the list.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent)
{
    auto found = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (found != FComponents.end())
        FComponents.erase(found);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Unlinked before deletion, so the child's destructor finds no owner and sends it no
        // removal notice. The list is read afresh on each pass because a destructor may change it.
        Remove(last);
        delete last;
    }
}

void TComponent::Destroying()
{
    // Ends the walk where a subtree is already marked, so the destructor of a child marked earlier
    // does not repeat it.
    if (HasState(csDestroying))
        return;
    IncludeState(csDestroying);
    for (TComponent* component : FComponents)
        component->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Registers each side with the other, once however often it is asked, so whichever is
    // destroyed first can tell its partner.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    auto& back = AComponent->FFreeNotifies;
    if (std::find(back.begin(), back.end(), this) == back.end())
        back.push_back(this);
    IncludeState(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
    if (AComponent) {
        auto& back = AComponent->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
    }
}

void TComponent::Loaded() { ExcludeState(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // The link to a departing component is dropped before the notice is passed on.
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // Pass it on, last first; a component may leave the list while we walk it.
    for (size_t i = FComponents.size(); i > 0; --i) {
        // If five components shrink to three during the call for i = 5, i = 4 is skipped and the
        // walk resumes at 3.
        if (i > FComponents.size())
            continue;
        FComponents[i - 1]->Notification(AComponent, Operation);
    }
}

// Reports nothing to Proc, even when the component owns others.
void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const { }
