#pragma once
// Main and pop-up menus in Qt: the items of a TMenu as QActions, with their
// shortcut texts, separators, check marks and radio groups (one exclusive action
// group per GroupIndex among siblings). A sub-menu is filled when it opens, after
// its item's OnClick ran, so it always shows the items as they are then.
//
// Choosing an action clicks its item through TMenuItem::Click, once the item is
// found still in its menu; an item or menu freed meanwhile is not clicked.
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "platform/vcl/Menus.h"

// What a menu bar shows of Menu's top level; equal signatures show alike.
std::string QtMenuBarSignature(TMenu* Menu);
void FillQtMenuBar(QMenuBar* Bar, TMenu* Menu);
// Fills QtMenu with the sub-items of Parent, an item of Menu; triggering an
// action clicks its item.
void FillQtMenu(QMenu* QtMenu, TMenu* Menu, TMenuItem* Parent);
// Shows Menu's items as a pop-up at the screen point X, Y until the user chooses
// (the item is clicked once the pop-up is gone) or dismisses it.
void ExecQtPopupMenu(TMenu* Menu, int X, int Y);
// The picture of that pop-up as it would show, without showing it.
QImage GrabQtPopupMenu(TMenu* Menu);
