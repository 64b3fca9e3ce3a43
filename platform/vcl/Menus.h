#pragma once
// Menus: shortcuts, TMenuItem, TMenu, TMainMenu and TPopupMenu.
//
// Rules of the module:
// - A menu item is a component: its owner frees it. Its parent item only lists
//   it. Delete(Index) and Remove(Item) take an item out of its parent without
//   freeing it; Clear() frees the items it takes out, as the classic Clear does.
// - An item that dies leaves its parent; a parent that dies lets go of the items
//   still in it (they are not freed, unless the parent owns them).
// - A TMenu holds its top-level items under a root item (Items()) that the menu
//   owns privately; the root is no component of the menu's owner.
// - Checking a RadioItem unchecks the other radio items of the same GroupIndex
//   among its siblings.
// - In a form file the items are nested objects of the menu, owned by the form;
//   SetParentComponent puts each into its menu or parent item, and GetChildren
//   writes back the items that the form owns.
// - Every change of an item reaches the menu's MenuChanged (and OnChange), so that
//   a widgetset mirroring the menu can rebuild it.
#include <cstdint>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Controls.h"

class TMenu;
class TMenuItem;

// A key with its shift state: the virtual-key code in the low byte and the
// scShift, scCtrl, scAlt bits above it.
GLOTTER_INTEGER_TYPE(TShortCut, uint16_t)
constexpr uint16_t scShift = 0x2000;
constexpr uint16_t scCtrl = 0x4000;
constexpr uint16_t scAlt = 0x8000;
constexpr TShortCut scNone = TShortCut(0);

// 0 for a key code above 255.
TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Ctrl+F1", "Alt+BkSp"; empty for no shortcut or a key without a name.
AnsiString ShortCutToText(TShortCut ShortCut);
// The reverse, ignoring letter case; scNone for a text that names no shortcut.
TShortCut TextToShortCut(const AnsiString& Text);

GLOTTER_ENUM(TMenuBreak, mbNone, mbBreak, mbBarBreak)
GLOTTER_ENUM(TPopupAlignment, paLeft, paRight, paCenter)
GLOTTER_EVENT(TMenuChangeEvent, void(TObject* Sender, TMenuItem* Source, bool Rebuild))

// ------------------------------------------------------------------- TMenuItem

class TMenuItem : public TComponent {
    GLOTTER_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    // A caption of "-" makes the item a separator line.
    bool IsLine() const { return FCaption == "-"; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    TMenuBreak Break() const { return FBreak; }
    void SetBreak(TMenuBreak Value);
    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& Value) { FHint = Value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

    // Sub-items. Items, Insert and Delete raise EMenuError for an index out of range.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;
    TMenuItem* operator[](int Index) const { return Items(Index); }
    void Add(TMenuItem* Item);
    // Raises EMenuError for an item that already has a parent, or for this item
    // or one of its ancestors.
    void Insert(int Index, TMenuItem* Item);
    // Takes the item at Index out without freeing it.
    void Delete(int Index);
    // Takes Item out without freeing it; EMenuError when it is not a sub-item.
    void Remove(TMenuItem* Item);
    // Takes every sub-item out and frees it.
    void Clear();
    int IndexOf(const TMenuItem* Item) const; // -1 when absent
    // The first sub-item whose caption, without "&", equals Caption ignoring case.
    TMenuItem* Find(const AnsiString& ACaption) const;

    TMenuItem* Parent() const { return FParent; }
    // Position in the parent; -1 without one. Setting it moves the item.
    int MenuIndex() const;
    void SetMenuIndex(int Value);
    // The menu this item belongs to, through its parents; nullptr when none.
    TMenu* GetParentMenu() const;

    // Fires OnClick when the item is enabled.
    virtual void Click();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // Raises EReadError when Value is neither a menu nor a menu item.
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

    TNotifyEvent OnClick;

protected:
    void MenuChanged(bool Rebuild);

private:
    friend class TMenu;

    void TurnSiblingsOff();
    void CheckIndex(int Index, int Limit) const;
    void TakeOut(int Index);

    AnsiString FCaption;
    bool FChecked = false;
    bool FRadioItem = false;
    Byte FGroupIndex = 0;
    TShortCut FShortCut = scNone;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    TMenuBreak FBreak = mbNone;
    AnsiString FHint;
    int FHelpContext = 0;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on the root item of a menu only
    std::vector<TMenuItem*> FItems;
};

// ----------------------------------------------------------------------- TMenu

class TMenu : public TComponent {
    GLOTTER_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root item, whose sub-items are the menu's top-level items.
    TMenuItem* Items() const { return FItems; }

    // Clicks the first enabled, visible item (at any depth) whose ShortCut is
    // Key with Shift; true when there was one.
    bool IsShortCut(WORD Key, TShiftState Shift);
    // The item at any depth that Predicate accepts first, depth first; nullptr when none.
    TMenuItem* FindItem(const std::function<bool(TMenuItem*)>& Predicate) const;

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

    TMenuChangeEvent OnChange;

protected:
    friend class TMenuItem;
    virtual void MenuChanged(TMenuItem* Source, bool Rebuild);

private:
    TMenuItem* FItems = nullptr;
};

// The menu bar of a form (TCustomForm::Menu).
class TMainMenu : public TMenu {
    GLOTTER_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);

    bool AutoMerge() const { return FAutoMerge; }
    void SetAutoMerge(bool Value) { FAutoMerge = Value; }

private:
    bool FAutoMerge = false;
};

class TPopupMenu : public TMenu {
    GLOTTER_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);

    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }
    // The component the menu was last shown for (a control's PopupMenu).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);

    // Shows the menu at the screen point X, Y: fires OnPopup and remembers the
    // point. NOTE: the widgetset interface has no pop-up call yet, so headless the
    // menu only records where it was shown; its items are clicked with Click().
    virtual void Popup(int X, int Y);
    int PopupX() const { return FPopupX; }
    int PopupY() const { return FPopupY; }
    int PopupCount() const { return FPopupCount; }

    void Notification(TComponent* AComponent, TOperation Operation) override;

    TNotifyEvent OnPopup;

private:
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
    int FHelpContext = 0;
    TComponent* FPopupComponent = nullptr;
    int FPopupX = 0;
    int FPopupY = 0;
    int FPopupCount = 0;
};
