#pragma once
// Menus as the window system keeps them, and the system menu of every window.
//
// A menu is a list of items, each with a command identifier, a string and state
// flags. An item string is stored as given: the caption with its "&" marker and,
// for items that show a shortcut, a tab and the shortcut's text. Items are found
// by command (MF_BYCOMMAND) or by position from 0 (MF_BYPOSITION); separators have
// no command. Submenus are not kept.
//
// The system menu of a window holds, in order: "&Restore" (SC_RESTORE), "&Move"
// (SC_MOVE), "&Size" (SC_SIZE), "Mi&nimize" (SC_MINIMIZE), "Ma&ximize"
// (SC_MAXIMIZE), a separator and "&Close\tAlt+F4" (SC_CLOSE). A window with
// WS_EX_MDICHILD, a form inside another form's client area, has "&Close\tCtrl+F4"
// instead, then a separator and "Nex&t\tCtrl+F6" (SC_NEXTWINDOW).
#include "platform/rtl/Exceptions.h"
#include "platform/windows/Windows.h"

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU Menu);
BOOL IsMenu(HMENU Menu);

// The window's system menu, made on first use. Revert TRUE puts the default items
// back and answers 0, as Windows does.
HMENU GetSystemMenu(HWND Wnd, BOOL Revert);

int GetMenuItemCount(HMENU Menu);
// The command of the item at Pos; 0 for a separator, (UINT)-1 when there is none.
UINT GetMenuItemID(HMENU Menu, int Pos);
// The item's MF_ state and type flags; (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU Menu, UINT IDItem, UINT Flags);
// Copies at most MaxCount - 1 bytes of the item's string and a zero; with no
// buffer, answers the string's length. 0 when the item does not exist.
int GetMenuString(HMENU Menu, UINT IDItem, LPSTR String, int MaxCount, UINT Flags);
AnsiString GetMenuString(HMENU Menu, UINT IDItem, UINT Flags);

// Replaces the item wholly: its command becomes NewID, its flags those given
// (without MF_BYPOSITION), its string NewItem. FALSE with ERROR_MENU_ITEM_NOT_FOUND
// when there is no such item.
BOOL ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR NewID, LPCSTR NewItem);
BOOL AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IDNewItem, LPCSTR NewItem);
BOOL InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, LPCSTR NewItem);
BOOL DeleteMenu(HMENU Menu, UINT Position, UINT Flags);

// Used by the window manager when the window is destroyed.
void ForgetSystemMenu(HWND Wnd);
