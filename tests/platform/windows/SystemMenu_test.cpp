/*
 * Covers the system menu of windows and the general menu calls beneath it. Menus are read back as
 * lists of command and text, so the tests compare order and content together. GetSystemMenu makes
 * a menu tied to its window: changes last until they are reverted, and the handle dies with the
 * window. Items are addressed by command or by position, and several tests turn on the difference.
 */
#include "WindowTestSupport.h"

#include "platform/windows/SystemMenu.h"

namespace {

struct TMenuEntry {
    UINT Command;
    std::string Text;
};

std::vector<TMenuEntry> Entries(HMENU Menu)
{
    std::vector<TMenuEntry> entries;
    // Separators are listed too, as command 0 with an empty text, so positions in the result match
    // those in the menu.
    for (int position = 0; position < GetMenuItemCount(Menu); ++position)
        entries.push_back({GetMenuItemID(Menu, position), GetMenuString(Menu, position, MF_BYPOSITION)});
    return entries;
}

void ExpectEntries(HMENU Menu, const std::vector<TMenuEntry>& Expected)
{
    std::vector<TMenuEntry> actual = Entries(Menu);
    // Stops before the loop could index past the shorter list. It leaves just this helper; the
    // calling test goes on.
    ASSERT_EQ(actual.size(), Expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        EXPECT_EQ(actual[index].Command, Expected[index].Command) << index;
        EXPECT_EQ(actual[index].Text, Expected[index].Text) << index;
    }
}

class SystemMenuTest : public WindowTest { };

TEST_F(SystemMenuTest, AFormHasTheUsualItems)
{
    HWND form = TopLevel("Form");
    ExpectEntries(GetSystemMenu(form, FALSE),
        {{SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"}, {SC_MINIMIZE, "Mi&nimize"},
            {SC_MAXIMIZE, "Ma&ximize"}, {0, ""}, {SC_CLOSE, "&Close\tAlt+F4"}});
}

TEST_F(SystemMenuTest, AFormInsideAnotherFormCanGoToTheNextWindow)
{
    HWND child = TopLevel("Child", WS_OVERLAPPEDWINDOW, WS_EX_MDICHILD);
    // Compared with an ordinary form, closing is on Ctrl+F4 instead of Alt+F4, and a separator and
    // the next-window item follow: nine entries instead of seven.
    ExpectEntries(GetSystemMenu(child, FALSE),
        {{SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"}, {SC_MINIMIZE, "Mi&nimize"},
            {SC_MAXIMIZE, "Ma&ximize"}, {0, ""}, {SC_CLOSE, "&Close\tCtrl+F4"}, {0, ""},
            {SC_NEXTWINDOW, "Nex&t\tCtrl+F6"}});
}

TEST_F(SystemMenuTest, ModifyMenuByCommandReplacesTheStringThatGetMenuStringReads)
{
    HMENU menu = GetSystemMenu(TopLevel("Form"), FALSE);
    // The literal is split after \xDF because the following "e" is a hex digit and would be taken
    // into the escape.
    EXPECT_TRUE(ModifyMenu(menu, SC_CLOSE, MF_BYCOMMAND, SC_CLOSE,
        "&Schlie\xDF"
        "en\tAlt+F4"));
    EXPECT_EQ(GetMenuString(menu, SC_CLOSE, MF_BYCOMMAND),
        "&Schlie\xDF"
        "en\tAlt+F4");
    // The item was changed in place: still the seventh, with the same command.
    EXPECT_EQ(GetMenuItemID(menu, 6), SC_CLOSE);

    char buffer[255];
    EXPECT_EQ(GetMenuString(menu, SC_MOVE, buffer, sizeof buffer, MF_BYCOMMAND), 5);
    EXPECT_STREQ(buffer, "&Move");
    // Room for 3 characters holds two and the terminator.
    EXPECT_EQ(GetMenuString(menu, SC_MOVE, buffer, 3, MF_BYCOMMAND), 2);
    EXPECT_STREQ(buffer, "&M");
    // The count includes the ampersand and the tab: 10 characters, the tab, and 6 for "Alt+F4".
    EXPECT_EQ(GetMenuString(menu, SC_CLOSE, nullptr, 0, MF_BYCOMMAND), 17) << "no buffer: the length";
}

TEST_F(SystemMenuTest, AMissingItemReadsEmptyAndCannotBeModified)
{
    HMENU menu = GetSystemMenu(TopLevel("Form"), FALSE);
    // Filled beforehand to show that a failed lookup clears the buffer.
    char buffer[255] = "stale";
    EXPECT_EQ(GetMenuString(menu, SC_TASKLIST, buffer, sizeof buffer, MF_BYCOMMAND), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetMenuString(menu, SC_NEXTWINDOW, MF_BYCOMMAND), "");
    SetLastError(0);
    EXPECT_FALSE(ModifyMenu(menu, SC_TASKLIST, MF_BYCOMMAND, SC_TASKLIST, "&Task list"));
    EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    // Entries reports command 0 for a separator, yet a search for command 0 must not find one.
    EXPECT_EQ(GetMenuString(menu, 0, MF_BYCOMMAND), "") << "separators have no command";
}

TEST_F(SystemMenuTest, RevertRestoresTheDefaultsAndTheMenuGoesWithItsWindow)
{
    HWND form = TopLevel("Form");
    HMENU menu = GetSystemMenu(form, FALSE);
    ModifyMenu(menu, SC_RESTORE, MF_BYCOMMAND, SC_RESTORE, "&Wiederherstellen");
    // Asking again gives the same menu and not a fresh copy, so the changed text is kept.
    EXPECT_EQ(GetSystemMenu(form, FALSE), menu);
    EXPECT_EQ(GetMenuString(GetSystemMenu(form, FALSE), SC_RESTORE, MF_BYCOMMAND), "&Wiederherstellen");

    // Reverting returns no handle, but the earlier one stays valid and shows the default texts
    // again.
    EXPECT_EQ(GetSystemMenu(form, TRUE), nullptr);
    EXPECT_EQ(GetMenuString(menu, SC_RESTORE, MF_BYCOMMAND), "&Restore");

    DestroyWindow(form);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetSystemMenu(form, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(SystemMenuTest, ItemsCanBeAppendedInsertedAndDeleted)
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "&One");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 3, "&Three");
    // Addressed by command, so the new item goes before "&Three", at position 2. Deleting position
    // 1 afterwards removes the separator.
    InsertMenu(menu, 3, MF_BYCOMMAND, 2, "&Two");
    EXPECT_TRUE(DeleteMenu(menu, 1, MF_BYPOSITION));
    ExpectEntries(menu, {{1, "&One"}, {2, "&Two"}, {3, "&Three"}});
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_FALSE(DeleteMenu(menu, 4, MF_BYCOMMAND));
    EXPECT_TRUE(DestroyMenu(menu));
    // A destroyed menu's handle is refused with an error of its own.
    EXPECT_FALSE(AppendMenu(menu, MF_STRING, 4, "&Four"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

} // namespace
