/*
 * Tests the menu item tree, its shortcuts and its form text. Two relations run side by side: the
 * owner frees an item, while the parent only places it in a menu, so moving or removing an item
 * leaves its lifetime alone. Changes in an attached item travel up to the menu's OnChange, and
 * shortcut keys travel down to the item's OnClick. In form text, nesting sets the parent while the
 * form becomes the owner.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace {

// A menu with items owned by one component, so that freeing the owner frees them.
struct MenuFixture : testing::Test {
    std::unique_ptr<TComponent> Owner = std::make_unique<TComponent>(nullptr);
    TMainMenu* Menu = new TMainMenu(Owner.get());

    TMenuItem* Item(const AnsiString& Caption)
    {
        auto* item = new TMenuItem(Owner.get());
        item->SetCaption(Caption);
        return item;
    }
    AnsiString Captions(const TMenuItem* Parent) const
    {
        AnsiString text;
        for (int i = 0; i < Parent->Count(); ++i)
            text += (i ? "," : "") + Parent->Items(i)->Caption();
        return text;
    }
};

TEST_F(MenuFixture, ItemsInsertedAtZeroAndRemovedLastFirstStayAliveAndComeBack)
{
    TMenuItem* root = Menu->Items();
    std::vector<TMenuItem*> made;
    // Each insertion at 0 pushes the earlier items back, so the menu lists them in reverse while
    // made keeps the order of creation.
    for (const char* caption : {"English", "Deutsch", "Svenska"}) {
        made.push_back(Item(caption));
        root->Insert(0, made.back());
    }
    EXPECT_EQ(Captions(root), "Svenska,Deutsch,English");
    EXPECT_EQ(made[0]->Parent(), root);
    EXPECT_EQ(made[0]->GetParentMenu(), Menu);
    // Parent gives the menu's hidden root item, but GetParentComponent skips it and names the
    // menu.
    EXPECT_EQ(made[0]->GetParentComponent(), Menu);

    // Delete takes an item out of the tree without freeing it, unlike Clear. Going from the end
    // keeps the remaining indexes valid.
    while (root->Count() > 0)
        root->Delete(root->Count() - 1);
    EXPECT_EQ(root->Count(), 0);
    for (TMenuItem* item : made) {
        EXPECT_EQ(item->Parent(), nullptr);
        EXPECT_EQ(item->Owner(), Owner.get());
    }

    root->Add(made[2]);
    root->Insert(0, made[1]);
    EXPECT_EQ(Captions(root), "Deutsch,Svenska");
    root->Remove(made[1]);
    EXPECT_EQ(Captions(root), "Svenska");
    EXPECT_EQ(made[1]->MenuIndex(), -1);
}

TEST_F(MenuFixture, MisplacedItemsAreRefused)
{
    TMenuItem* file = Item("&File");
    TMenuItem* open = Item("&Open");
    Menu->Items()->Add(file);
    file->Add(open);

    // An item has one parent at a time; it must be removed from File before it can go elsewhere.
    EXPECT_THROW(Menu->Items()->Add(open), EMenuError);
    // File already contains Open, so this would close a loop in the tree.
    EXPECT_THROW(open->Add(file), EMenuError);
    // With one child, insertion is valid at 0 and 1, but reading or deleting only at 0.
    EXPECT_THROW(file->Insert(2, Item("x")), EMenuError);
    EXPECT_THROW(file->Delete(1), EMenuError);
    EXPECT_THROW(file->Items(-1), EMenuError);
    // Remove looks at direct children, and Open is one level further down.
    EXPECT_THROW(Menu->Items()->Remove(open), EMenuError);
    EXPECT_EQ(Captions(file), "&Open");
    // Find ignores both the ampersand and letter case.
    EXPECT_EQ(file->Find("open"), open);
}

TEST_F(MenuFixture, CheckingARadioItemUnchecksItsGroupOnly)
{
    TMenuItem* root = Menu->Items();
    struct {
        const char* Caption;
        bool Radio;
        Byte Group;
    } const items[] = {{"a", true, 0}, {"b", true, 0}, {"c", true, 1}, {"d", false, 0}};
    for (auto& entry : items) {
        TMenuItem* item = Item(entry.Caption);
        item->SetRadioItem(entry.Radio);
        item->SetGroupIndex(entry.Group);
        // Checked while the item has no parent, so there are no siblings to uncheck and both a and
        // b enter the menu checked.
        item->SetChecked(true);
        root->Add(item);
    }
    auto checked = [&] {
        AnsiString text;
        for (int i = 0; i < root->Count(); ++i)
            text += root->Items(i)->Checked() ? "1" : "0";
        return text;
    };
    // Already checked, so nothing changes and b is left alone.
    root->Items(0)->SetChecked(true);
    EXPECT_EQ(checked(), "1111"); // checked before they were siblings

    // Unchecking first makes the next call a real change, which then clears a. Item c is in
    // another group and d is not a radio item, so both stay.
    root->Items(1)->SetChecked(false);
    root->Items(1)->SetChecked(true);
    EXPECT_EQ(checked(), "0111");
    // Joining a group while checked clears that group as well: c replaces b here, and d replaces c
    // once it becomes a radio item.
    root->Items(2)->SetGroupIndex(0);
    EXPECT_EQ(checked(), "0011");
    root->Items(3)->SetRadioItem(true);
    EXPECT_EQ(checked(), "0001");
}

TEST_F(MenuFixture, DyingItemsLeaveTheirParentAndDyingParentsLetGo)
{
    TMenuItem* file = Item("File");
    TMenuItem* open = Item("Open");
    TMenuItem* save = Item("Save");
    Menu->Items()->Add(file);
    file->Add(open);
    file->Add(save);

    delete open;
    EXPECT_EQ(Captions(file), "Save");
    // Save belongs to the fixture's owner, so it survives its parent and merely loses the link to
    // it.
    delete file;
    EXPECT_EQ(Menu->Items()->Count(), 0);
    EXPECT_EQ(save->Parent(), nullptr);
    EXPECT_EQ(save->Caption(), "Save");

    auto* owned = new TMenuItem(save); // owned by its parent: freed with it
    save->Add(owned);
    Menu->Items()->Add(save);
    // Freeing the menu detaches Save but does not free it, and Save keeps its own child.
    delete Menu;
    EXPECT_EQ(save->Parent(), nullptr);
    EXPECT_EQ(save->GetParentMenu(), nullptr);
}

TEST_F(MenuFixture, ClearFreesTheItems)
{
    Menu->Items()->Add(Item("a"));
    Menu->Items()->Add(Item("b"));
    int before = Owner->ComponentCount();
    // Frees the items, so the owner loses two components as well; pointers to them are dead after
    // this.
    Menu->Items()->Clear();
    EXPECT_EQ(Menu->Items()->Count(), 0);
    EXPECT_EQ(Owner->ComponentCount(), before - 2);
}

TEST_F(MenuFixture, ChangesReachTheMenuAndShortCutsClickTheirItem)
{
    int changes = 0;
    Menu->OnChange = [&](TObject*, TMenuItem*, bool) { ++changes; };
    TMenuItem* save = Item("Save");
    Menu->Items()->Add(save);
    save->SetShortCut(TextToShortCut("Ctrl+S"));
    // One change comes from adding the item and one from its shortcut. The caption was set before
    // the item had a menu to tell.
    EXPECT_EQ(changes, 2);

    int clicks = 0;
    save->OnClick = [&](TObject* Sender) { clicks += Sender == save; };
    EXPECT_TRUE(Menu->IsShortCut('S', {ssCtrl}));
    EXPECT_FALSE(Menu->IsShortCut('S', {}));
    // A disabled item ignores a direct Click and its shortcut alike, and IsShortCut then reports
    // the key as unused.
    save->SetEnabled(false);
    save->Click();
    EXPECT_FALSE(Menu->IsShortCut('S', {ssCtrl}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuFixture, PopupFiresOnPopupAndForgetsAFreedComponent)
{
    auto* popup = new TPopupMenu(Owner.get());
    int popups = 0;
    popup->OnPopup = [&](TObject*) { ++popups; };
    auto* target = new TComponent(Owner.get());
    popup->SetPopupComponent(target);
    popup->Popup(10, 20);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popup->PopupX(), 10);
    EXPECT_EQ(popup->PopupY(), 20);
    // The popup menu must hear of the component's end and clear its pointer, or it would keep a
    // dangling one.
    delete target;
    EXPECT_EQ(popup->PopupComponent(), nullptr);
}

TEST(ShortCutText, ConvertsBothWays)
{
    struct {
        WORD Key;
        TShiftState Shift;
        const char* Text;
    } const cases[] = {
        {'S', {ssCtrl}, "Ctrl+S"},
        {VK_F1, {ssShift, ssCtrl}, "Shift+Ctrl+F1"},
        {VK_BACK, {ssAlt}, "Alt+BkSp"},
        {VK_DELETE, {}, "Del"},
        {'7', {ssShift}, "Shift+7"},
        {VK_F12, {}, "F12"},
        {VK_RETURN, {ssCtrl}, "Ctrl+Enter"},
    };
    for (auto& entry : cases) {
        TShortCut shortCut = ShortCut(entry.Key, entry.Shift);
        EXPECT_EQ(ShortCutToText(shortCut), entry.Text);
        EXPECT_EQ(TextToShortCut(entry.Text), shortCut) << entry.Text;
        WORD key = 0;
        TShiftState shift;
        ShortCutToKey(shortCut, key, shift);
        EXPECT_EQ(key, entry.Key);
        EXPECT_EQ(shift, entry.Shift);
    }
    // Reading is looser than writing: case does not matter, while text without a known key gives
    // scNone.
    EXPECT_EQ(TextToShortCut("ctrl+alt+s"), ShortCut('S', {ssCtrl, ssAlt}));
    EXPECT_EQ(TextToShortCut("Ctrl+"), scNone);
    EXPECT_EQ(TextToShortCut("Ctrl+Banana"), scNone);
    // A key without a name yields empty text even with a modifier, and a key code beyond one byte
    // gives no shortcut at all.
    EXPECT_EQ(ShortCutToText(ShortCut(0x0A, {ssCtrl})), "");
    EXPECT_EQ(ShortCut(0x100, {}), scNone);
}

// The form names MainMenu1 before that object appears, so the reference has to be resolved later.
// ShortCut 16463 is 16384 for Ctrl plus 79, the code of 'O'.
const char* const MenuForm = R"(object MenuForm: TForm
  Caption = 'Menus'
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        ShortCut = 16463
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        RadioItem = True
        Checked = True
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      GroupIndex = 9
    end
  end
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    object Copy1: TMenuItem
      Caption = 'Copy'
    end
  end
end
)";

TEST(MenuFormFile, NestedItemsLoadIntoTheirMenusAndWriteBack)
{
    std::unique_ptr<TCustomForm> form(CreateFormFromText(MenuForm, nullptr));
    auto* menu = dynamic_cast<TMainMenu*>(form->FindComponent("MainMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form->Menu(), menu);
    TMenuItem* file = menu->Items()->Items(0);
    EXPECT_EQ(file->Name(), "File1");
    EXPECT_EQ(file->Owner(), form.get());
    EXPECT_EQ(file->Count(), 3);
    EXPECT_TRUE(file->Items(1)->IsLine());
    EXPECT_EQ(ShortCutToText(file->Items(0)->ShortCut()), "Ctrl+O");
    // Reads the properties by name, through the published type information, to show that they are
    // registered as well as reachable by accessor.
    EXPECT_EQ(GetStrProp(file->Items(2), "Caption"), "E&xit");
    EXPECT_EQ(GetOrdProp(file->Items(2), "Checked"), 1);
    EXPECT_EQ(GetOrdProp(menu->Items()->Items(1), "GroupIndex"), 9);
    EXPECT_EQ(GetPropInfo(file, "Caption")->Kind(), tkString);
    auto* popup = dynamic_cast<TPopupMenu*>(form->FindComponent("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->AutoPopup());
    EXPECT_EQ(popup->Items()->Items(0)->Name(), "Copy1");

    // Writing and loading again must give the same tree, including the nested items and the packed
    // shortcut value.
    AnsiString written = WriteComponentToText(form.get());
    std::unique_ptr<TCustomForm> again(CreateFormFromText(written, nullptr));
    auto* menu2 = dynamic_cast<TMainMenu*>(again->FindComponent("MainMenu1"));
    ASSERT_NE(menu2, nullptr);
    ASSERT_EQ(menu2->Items()->Count(), 2);
    EXPECT_EQ(menu2->Items()->Items(0)->Items(2)->Caption(), "E&xit");
    EXPECT_EQ(menu2->Items()->Items(0)->Items(0)->ShortCut(), file->Items(0)->ShortCut());
}

TEST(MenuFormFile, AnItemOutsideAMenuIsRefused)
{
    // A menu item needs a menu or another item around it; directly inside a form it has no place,
    // so loading fails.
    EXPECT_THROW(
        CreateFormFromText("object F: TForm\n  object Item1: TMenuItem\n  end\nend\n", nullptr), EReadError);
}

} // namespace
