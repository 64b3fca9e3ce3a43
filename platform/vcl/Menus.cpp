/*
 * Keeps menus as trees of items and converts shortcuts between packed key codes and text. Each
 * menu has a root item that points back to it; a change in an item climbs the parent links to that
 * root and comes out as the menu's OnChange, with a Rebuild flag chosen by the kind of change.
 * Insert and TakeOut keep an item's FParent and its parent's FItems in step, so changes to the
 * tree should go through them. Key presses run the other way: IsShortCut packs the key, searches
 * the tree downwards and clicks the item it finds.
 */
#include "platform/vcl/Menus.h"

#include <algorithm>

#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TMenuItem)
{
    // Each Default below equals the initial value of its field in the class, so change the two
    // together.
    c.Property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(mbNone);
    c.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Type(TypeInfoOf<TCaption>());
    c.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    c.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    c.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    c.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Default(0);
    c.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    c.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    c.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
    c.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    c.Property("OnClick", &TMenuItem::OnClick);
}

// Registers no properties; OnChange is a member of TMenu but is registered by each of the two menu
// classes below.
GLOTTER_REGISTER_CLASS(TMenu) { }

GLOTTER_REGISTER_CLASS(TMainMenu)
{
    c.Property("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge).Default(false);
    c.Property("OnChange", &TMenu::OnChange);
}

GLOTTER_REGISTER_CLASS(TPopupMenu)
{
    c.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    c.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    c.Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext).Default(0);
    c.Property("OnChange", &TMenu::OnChange);
    c.Property("OnPopup", &TPopupMenu::OnPopup);
}

// ------------------------------------------------------------------- shortcuts

namespace {

struct TKeyName {
    WORD Key;
    const char* Name;
};

// Keys whose names cannot be computed from their code. KeyName reads the table for both directions
// of the conversion, so one entry here serves ShortCutToText and TextToShortCut alike.
constexpr TKeyName KeyNames[] = {
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
};

struct TModifierName {
    uint16_t Bit;
    const char* Prefix;
};

// The order fixes how a text is written: Shift before Ctrl before Alt. Reading accepts the
// prefixes in any order.
constexpr TModifierName ModifierNames[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

AnsiString KeyName(WORD key)
{
    // The virtual-key codes of digits and letters equal their ASCII characters, so the code itself
    // is the name.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return AnsiString(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F12) return "F" + IntToStr(key - VK_F1 + 1);
    for (const TKeyName& entry : KeyNames)
        if (entry.Key == key) return entry.Name;
    // An empty name marks a key that has no text form; both callers test for it.
    return AnsiString();
}

// The caller keeps at within the text, since the unsigned subtraction below would wrap around
// otherwise. The length test comes first, so a text shorter than the prefix is no match.
bool StartsWithText(const AnsiString& text, size_t at, const char* prefix)
{
    AnsiString wanted = prefix;
    return text.size() - at >= wanted.size() && SameText(text.substr(at, wanted.size()), wanted);
}

// Drops every "&", doubled ones too, so "&File" becomes "File".
AnsiString StripAmpersands(const AnsiString& caption)
{
    AnsiString result;
    for (char ch : caption)
        if (ch != '&') result += ch;
    return result;
}

} // namespace

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    // A larger code would spill out of the low byte that ShortCutToKey reads back.
    if (Key > 0xFF) return scNone;
    // Ctrl with the S key gives 0x53 | 0x4000 = 0x4053.
    uint16_t value = Key;
    if (Shift.Contains(ssShift)) value |= scShift;
    if (Shift.Contains(ssCtrl)) value |= scCtrl;
    if (Shift.Contains(ssAlt)) value |= scAlt;
    return TShortCut(value);
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift)
{
    Key = static_cast<WORD>(ShortCut & 0xFF);
    Shift = {};
    if (ShortCut & scShift) Shift << ssShift;
    if (ShortCut & scCtrl) Shift << ssCtrl;
    if (ShortCut & scAlt) Shift << ssAlt;
}

AnsiString ShortCutToText(TShortCut ShortCut)
{
    AnsiString name = KeyName(static_cast<WORD>(ShortCut & 0xFF));
    // Without a key name the modifiers are dropped as well, so no text such as "Ctrl+" comes out.
    if (name.empty()) return name;
    AnsiString text;
    for (const TModifierName& modifier : ModifierNames)
        if (ShortCut & modifier.Bit) text += modifier.Prefix;
    return text + name;
}

// Strips modifier prefixes, then looks for the key whose name is the rest. For "ctrl+shift+f1" the
// first pass takes "ctrl+" (at = 5), the second "shift+" (at = 11), the third finds nothing and
// ends the loop; "f1" is key 0x70, so the result is 0x6070.
TShortCut TextToShortCut(const AnsiString& Text)
{
    uint16_t modifiers = 0;
    size_t at = 0;
    // Passes repeat until one finds no prefix, because a pass tries the modifiers in table order
    // and the text may have them in another.
    for (bool found = true; found;) {
        found = false;
        for (const TModifierName& modifier : ModifierNames) {
            if (StartsWithText(Text, at, modifier.Prefix)) {
                modifiers |= modifier.Bit;
                at += AnsiString(modifier.Prefix).size();
                found = true;
            }
        }
    }
    AnsiString rest = Text.substr(at);
    if (rest.empty()) return scNone;
    // Trying each code through KeyName makes this the exact reverse of ShortCutToText, with no
    // second table to maintain.
    for (WORD key = 1; key <= 0xFF; ++key) {
        AnsiString name = KeyName(key);
        if (!name.empty() && SameText(name, rest)) return TShortCut(key | modifiers);
    }
    return scNone;
}

// ------------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TMenuItem::~TMenuItem()
{
    // TakeOut also tells the menu of the loss, while this item's own members are still intact.
    if (FParent) FParent->TakeOut(FParent->IndexOf(this));
    // The sub-items may outlive this item, and their destructors would otherwise call into a
    // parent that is gone.
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
    FItems.clear();
}

void TMenuItem::SetCaption(const AnsiString& Value)
{
    // Assigning the same value is no change and fires no event; the other setters that notify test
    // for this too.
    if (FCaption == Value) return;
    FCaption = Value;
    // Caption, ShortCut, Visible, Break and changes to the list of sub-items pass true for
    // Rebuild; the state flags and GroupIndex pass false.
    MenuChanged(true);
}

void TMenuItem::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    // The siblings go off before this item reports its own change, so a handler of that last event
    // sees the group settled.
    if (Value && FRadioItem) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool Value)
{
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    // An item that was checked before it became a radio item has not cleared its group yet.
    if (FChecked && FRadioItem) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte Value)
{
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // A checked radio item that moves to another group takes over there: the item checked in that
    // group goes off.
    if (FChecked && FRadioItem) TurnSiblingsOff();
    MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut Value)
{
    if (FShortCut == Value) return;
    FShortCut = Value;
    MenuChanged(true);
}

void TMenuItem::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    FVisible = Value;
    MenuChanged(true);
}

void TMenuItem::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    MenuChanged(false);
}

void TMenuItem::SetBreak(TMenuBreak Value)
{
    if (FBreak == Value) return;
    FBreak = Value;
    MenuChanged(true);
}

// Siblings are the items of the same parent, so an item without one has nothing to turn off.
void TMenuItem::TurnSiblingsOff()
{
    if (!FParent) return;
    for (TMenuItem* sibling : FParent->FItems) {
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex
            && sibling->FChecked) {
            // Written to the field directly, since this item reports each sibling itself; the
            // event then names the sibling as its source.
            sibling->FChecked = false;
            sibling->MenuChanged(false);
        }
    }
}

TMenuItem* TMenuItem::Items(int Index) const
{
    CheckIndex(Index, Count() - 1);
    return FItems[static_cast<size_t>(Index)];
}

// Limit is the highest index allowed: Count() - 1 to reach an item, Count() to insert behind the
// last. With an empty list the former is -1 and rejects every index.
void TMenuItem::CheckIndex(int Index, int Limit) const
{
    if (Index < 0 || Index > Limit) throw EMenuError("Menu index out of range (" + IntToStr(Index) + ")");
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (!Item) throw EMenuError("Cannot insert a missing menu item");
    // An item stands in one list at most; to move it, take it out of its old parent first.
    if (Item->FParent) throw EMenuError("Menu inserted twice");
    // The walk starts at this item itself. A cycle in the parent links would make GetParentMenu
    // loop forever.
    for (const TMenuItem* ancestor = this; ancestor; ancestor = ancestor->FParent)
        if (ancestor == Item) throw EMenuError("A menu item cannot be inserted into itself");
    // All checks come before the first change, so a refused insert leaves both items as they were.
    CheckIndex(Index, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    MenuChanged(true);
}

void TMenuItem::Delete(int Index)
{
    CheckIndex(Index, Count() - 1);
    TakeOut(Index);
}

// The common way out of a parent. An index out of range is ignored here; Delete and Remove raise
// their errors before they call it.
void TMenuItem::TakeOut(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    TMenuItem* item = FItems[static_cast<size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
    // The parent reports the change, because the item taken out no longer has a path to the menu.
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item)
{
    int index = IndexOf(Item);
    if (index < 0) throw EMenuError("Sub-menu is not in menu");
    TakeOut(index);
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        TMenuItem* last = FItems.back();
        // Taking the item out first leaves it without a parent, so its destructor does not search
        // this list again.
        TakeOut(Count() - 1);
        delete last;
    }
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto found = std::find(FItems.begin(), FItems.end(), Item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TMenuItem* TMenuItem::Find(const AnsiString& ACaption) const
{
    AnsiString wanted = StripAmpersands(ACaption);
    for (TMenuItem* item : FItems)
        if (AnsiSameText(StripAmpersands(item->FCaption), wanted)) return item;
    return nullptr;
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int Value)
{
    if (!FParent) return;
    TMenuItem* parent = FParent;
    int current = parent->IndexOf(this);
    // An out-of-range position is moved to the nearest end instead of raising an error.
    Value = std::clamp(Value, 0, parent->Count() - 1);
    if (Value == current) return;
    parent->FItems.erase(parent->FItems.begin() + current);
    // Value is the final position, counted after the removal: moving A to 2 in A, B, C leaves B, C
    // and then gives B, C, A.
    parent->FItems.insert(parent->FItems.begin() + Value, this);
    parent->MenuChanged(true);
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* item = this;
    while (item->FParent)
        item = item->FParent;
    // FMenu is null on all but a menu's root, so a tree that hangs in no menu gives nullptr.
    return item->FMenu;
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const
{
    // A top-level item names the menu as its parent, not the hidden root, which mirrors how
    // SetParentComponent accepts a menu.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value)
{
    // The old parent must let go first, as Insert refuses an item that has one. A null Value stops
    // here and leaves the item detached.
    if (FParent) FParent->Remove(this);
    if (!Value) return;
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
    else
        throw EReadError("A menu item cannot be placed in " + Value->ClassName());
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    for (TMenuItem* item : FItems)
        if (item->Owner() == Root) Proc(item);
}

void TMenuItem::MenuChanged(bool Rebuild)
{
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(this, Rebuild);
}

// ----------------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner)
    , FItems(new TMenuItem(nullptr))
{
    // The root is made without an owner, and this link is what lets its sub-items find the menu.
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    // With the link cut, nothing that happens to the items during the teardown reaches a menu that
    // is being destroyed.
    FItems->FMenu = nullptr;
    delete FItems;
}

bool TMenu::IsShortCut(WORD Key, TShiftState Shift)
{
    TShortCut wanted = ShortCut(Key, Shift);
    // Items without a shortcut hold scNone too, and the search would otherwise click the first of
    // them.
    if (wanted == scNone) return false;
    TMenuItem* item = FindItem([wanted](TMenuItem* candidate) {
        return candidate->ShortCut() == wanted && candidate->Enabled() && candidate->Visible();
    });
    if (!item) return false;
    item->Click();
    return true;
}

TMenuItem* TMenu::FindItem(const std::function<bool(TMenuItem*)>& Predicate) const
{
    // The lambda calls itself through its own name, which needs the declared std::function type.
    // An item is tested before its sub-items: File, its New and Open, then Edit. The root is not
    // offered to Predicate.
    std::function<TMenuItem*(const TMenuItem*)> search = [&](const TMenuItem* parent) -> TMenuItem* {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            if (Predicate(item)) return item;
            if (TMenuItem* found = search(item)) return found;
        }
        return nullptr;
    };
    return search(FItems);
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    FItems->GetChildren(Proc, Root);
}

void TMenu::MenuChanged(TMenuItem* Source, bool Rebuild)
{
    // Items set up while a form loads, or dropped while the menu dies, raise no events.
    if (HasState(csLoading) || HasState(csDestroying)) return;
    if (OnChange) OnChange(this, Source, Rebuild);
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TMenu(AOwner)
{
}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TMenu(AOwner)
{
}

void TPopupMenu::SetPopupComponent(TComponent* Value)
{
    if (FPopupComponent == Value) return;
    // Notice of the component's destruction follows the current one: cancelled for the old,
    // requested for the new, and answered in Notification.
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Popup(int X, int Y)
{
    // The point and the count are stored before the event, so an OnPopup handler can read them.
    FPopupX = X;
    FPopupY = Y;
    ++FPopupCount;
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TMenu::Notification(AComponent, Operation);
    // Forgets a component that is being destroyed, so PopupComponent does not return a dangling
    // pointer.
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}
