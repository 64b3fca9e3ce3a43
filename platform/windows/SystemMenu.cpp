/*
 * Keeps menus as plain data in one registry: a table of menus by handle and a table of the system
 * menu belonging to each window that asked for one. Calls find the menu with FindMenu and then an
 * item, by position or by command. GetSystemMenu fills a window's menu at the first request, and
 * ForgetSystemMenu drops it again. Item pointers point into the menu's vector, so they are good
 * only until its items are next added, removed or replaced as a whole.
 */
#include "platform/windows/SystemMenu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/windows/WindowManager.h"

namespace {

struct TMenuItem {
    UINT Flags = MF_STRING;
    UINT_PTR Id = 0;
    AnsiString Text;

    bool Separator() const { return Flags & MF_SEPARATOR; }
};

struct TMenu {
    std::vector<TMenuItem> Items;
};

// Menu handles live in a range of their own, apart from window handles.
constexpr std::uintptr_t FirstMenuHandle = 0x40000000;
constexpr UINT NoItem = static_cast<UINT>(-1);
// Flags that describe an item rather than address it.
constexpr UINT ItemFlagsMask = ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);

struct TMenuRegistry {
    std::unordered_map<HMENU, std::unique_ptr<TMenu>> Menus;
    std::unordered_map<HWND, HMENU> SystemMenus;
    // Only counts up, so the handle of a destroyed menu is not handed out again: the first two
    // menus get 0x40000000 and 0x40000001.
    std::uintptr_t NextHandle = FirstMenuHandle;
};

TMenuRegistry& Registry()
{
    // Allocated and not deleted, so that menus can still be reached while other static objects are
    // destroyed at exit.
    static TMenuRegistry& registry = *new TMenuRegistry;
    return registry;
}

TMenu* FindMenu(HMENU Menu)
{
    auto found = Registry().Menus.find(Menu);
    if (found == Registry().Menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

// A position counts separators too, while a command search passes over them: they carry Id 0, and
// a search for command 0 would otherwise find one. Of several items with the same Id the first is
// taken.
TMenuItem* FindItem(TMenu& Menu, UINT Item, UINT Flags)
{
    if (Flags & MF_BYPOSITION) return Item < Menu.Items.size() ? &Menu.Items[Item] : nullptr;
    auto found = std::find_if(Menu.Items.begin(), Menu.Items.end(),
        [Item](const TMenuItem& entry) { return !entry.Separator() && entry.Id == Item; });
    return found == Menu.Items.end() ? nullptr : &*found;
}

TMenuItem* FindItemOrFail(HMENU Menu, UINT Item, UINT Flags)
{
    TMenu* menu = FindMenu(Menu);
    if (!menu) return nullptr;
    TMenuItem* item = FindItem(*menu, Item, Flags);
    if (!item) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return item;
}

// Addressing flags are dropped, or GetMenuState would report them as the item's state:
// MF_BYPOSITION with MF_GRAYED is stored as MF_GRAYED. A separator keeps Id 0 and no text,
// whatever was passed.
TMenuItem MakeItem(UINT Flags, UINT_PTR Id, LPCSTR Text)
{
    TMenuItem item;
    item.Flags = Flags & ItemFlagsMask;
    if (item.Separator()) return item;
    item.Id = Id;
    item.Text = Text ? Text : "";
    return item;
}

HMENU NewMenu()
{
    TMenuRegistry& registry = Registry();
    HMENU menu = reinterpret_cast<HMENU>(registry.NextHandle++);
    registry.Menus.emplace(menu, std::make_unique<TMenu>());
    return menu;
}

// A top-level window gets seven items, an MDI child nine: its close item names another shortcut,
// and a separator and the item for the next window follow.
std::vector<TMenuItem> DefaultSystemItems(bool MdiChild)
{
    std::vector<TMenuItem> items {
        {MF_STRING, SC_RESTORE, "&Restore"},
        {MF_STRING, SC_MOVE, "&Move"},
        {MF_STRING, SC_SIZE, "&Size"},
        {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize"},
        {MF_SEPARATOR, 0, ""},
    };
    if (!MdiChild) {
        items.push_back({MF_STRING, SC_CLOSE, "&Close\tAlt+F4"});
        return items;
    }
    items.push_back({MF_STRING, SC_CLOSE, "&Close\tCtrl+F4"});
    items.push_back({MF_SEPARATOR, 0, ""});
    items.push_back({MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6"});
    return items;
}

bool IsMdiChild(HWND Wnd) { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_EXSTYLE)) & WS_EX_MDICHILD; }

} // namespace

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU Menu)
{
    if (!FindMenu(Menu)) return FALSE;
    TMenuRegistry& registry = Registry();
    // A system menu's window entry must go as well, or GetSystemMenu would keep handing out the
    // dead handle, and a revert would throw from at().
    std::erase_if(registry.SystemMenus, [Menu](const auto& entry) { return entry.second == Menu; });
    registry.Menus.erase(Menu);
    return TRUE;
}

BOOL IsMenu(HMENU Menu) { return Registry().Menus.count(Menu) ? TRUE : FALSE; }

HMENU GetSystemMenu(HWND Wnd, BOOL Revert)
{
    if (!IsWindow(Wnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    TMenuRegistry& registry = Registry();
    auto found = registry.SystemMenus.find(Wnd);
    // Reverting refills the items in place, so a handle obtained earlier stays valid, and answers
    // null. A window without a menu needs nothing, as its first request starts from the defaults.
    if (Revert) {
        if (found != registry.SystemMenus.end())
            registry.Menus.at(found->second)->Items = DefaultSystemItems(IsMdiChild(Wnd));
        return nullptr;
    }
    if (found != registry.SystemMenus.end()) return found->second;
    HMENU menu = NewMenu();
    registry.Menus.at(menu)->Items = DefaultSystemItems(IsMdiChild(Wnd));
    registry.SystemMenus.emplace(Wnd, menu);
    return menu;
}

int GetMenuItemCount(HMENU Menu)
{
    TMenu* menu = FindMenu(Menu);
    return menu ? static_cast<int>(menu->Items.size()) : -1;
}

UINT GetMenuItemID(HMENU Menu, int Pos)
{
    TMenu* menu = FindMenu(Menu);
    if (!menu || Pos < 0) return NoItem;
    TMenuItem* item = FindItem(*menu, static_cast<UINT>(Pos), MF_BYPOSITION);
    // A popup item opens a submenu and has no command of its own, so it answers NoItem like a
    // position out of range.
    if (!item || (item->Flags & MF_POPUP)) return NoItem;
    return static_cast<UINT>(item->Id);
}

UINT GetMenuState(HMENU Menu, UINT IDItem, UINT Flags)
{
    TMenuItem* item = FindItemOrFail(Menu, IDItem, Flags);
    return item ? item->Flags : NoItem;
}

int GetMenuString(HMENU Menu, UINT IDItem, LPSTR String, int MaxCount, UINT Flags)
{
    // Done before the lookup, so that a failed call leaves an empty string in the buffer.
    if (String && MaxCount > 0) String[0] = '\0';
    TMenuItem* item = FindItemOrFail(Menu, IDItem, Flags);
    if (!item) return 0;
    // Without a usable buffer the answer is the length of the whole text, which lets a caller size
    // one.
    if (!String || MaxCount <= 0) return static_cast<int>(item->Text.size());
    return static_cast<int>(
        AnswerGetText(item->Text, static_cast<WPARAM>(MaxCount), reinterpret_cast<LPARAM>(String)));
}

AnsiString GetMenuString(HMENU Menu, UINT IDItem, UINT Flags)
{
    TMenuItem* item = FindItemOrFail(Menu, IDItem, Flags);
    return item ? item->Text : AnsiString();
}

// Replaces the item as a whole: flags, Id and text not passed again are lost. Position is a
// command unless Flags holds MF_BYPOSITION.
BOOL ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR NewID, LPCSTR NewItem)
{
    TMenuItem* item = FindItemOrFail(Menu, Position, Flags);
    if (!item) return FALSE;
    *item = MakeItem(Flags, NewID, NewItem);
    return TRUE;
}

BOOL AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IDNewItem, LPCSTR NewItem)
{
    TMenu* menu = FindMenu(Menu);
    if (!menu) return FALSE;
    menu->Items.push_back(MakeItem(Flags, IDNewItem, NewItem));
    return TRUE;
}

BOOL InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, LPCSTR NewItem)
{
    TMenu* menu = FindMenu(Menu);
    if (!menu) return FALSE;
    // A position at or past the end appends, so -1 cast to UINT means the end. A command that is
    // not found fails instead.
    if ((Flags & MF_BYPOSITION) && Position >= menu->Items.size()) {
        menu->Items.push_back(MakeItem(Flags, IDNewItem, NewItem));
        return TRUE;
    }
    TMenuItem* before = FindItem(*menu, Position, Flags);
    if (!before) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    // insert needs an iterator, so the pointer is turned back into an index: before the third item
    // that is 2, the new item takes index 2 and the old one moves to 3.
    menu->Items.insert(
        menu->Items.begin() + (before - menu->Items.data()), MakeItem(Flags, IDNewItem, NewItem));
    return TRUE;
}

BOOL DeleteMenu(HMENU Menu, UINT Position, UINT Flags)
{
    TMenu* menu = FindMenu(Menu);
    // Covers a null menu too: FindItemOrFail then finds nothing, and the function returns before
    // menu is used.
    TMenuItem* item = FindItemOrFail(Menu, Position, Flags);
    if (!item) return FALSE;
    menu->Items.erase(menu->Items.begin() + (item - menu->Items.data()));
    return TRUE;
}

void ForgetSystemMenu(HWND Wnd)
{
    TMenuRegistry& registry = Registry();
    auto found = registry.SystemMenus.find(Wnd);
    if (found == registry.SystemMenus.end()) return;
    // The menu goes first, because its handle is read from the entry that is erased next.
    registry.Menus.erase(found->second);
    registry.SystemMenus.erase(found);
}
