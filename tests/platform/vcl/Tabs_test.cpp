/*
 * Drives a TTabSet through its index, strings, mouse and paint calls, and checks which handlers
 * run, in what order and with which index. The fixture's handlers append to one string log, so a
 * single comparison proves both the events and their sequence. The last test goes through form
 * text instead: it loads tab sets, writes the form out and loads the result again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Tabs.h"

namespace {

struct TabSetFixture : testing::Test {
    std::unique_ptr<TTabSet> Tabs = std::make_unique<TTabSet>(nullptr);
    std::vector<AnsiString> Events;

    void SetUp() override
    {
        Tabs->Tabs()->SetText("English\nDeutsch\nSvenska\n");
        // Index 1 is vetoed here, so a test can tell a refused change from an accepted one.
        Tabs->OnChange = [this](TObject*, int NewTab, bool& AllowChange) {
            Events.push_back("change " + std::to_string(NewTab));
            AllowChange = NewTab != 1;
        };
        // The index is read when the click arrives, so "click 2" also proves that TabIndex was
        // updated before OnClick ran.
        Tabs->OnClick = [this](TObject*) { Events.push_back("click " + std::to_string(Tabs->TabIndex())); };
    }
};

TEST_F(TabSetFixture, ChangingTheTabAsksOnChangeThenClicks)
{
    EXPECT_EQ(Tabs->TabIndex(), -1);
    Tabs->SetTabIndex(2);
    Tabs->SetTabIndex(1);
    // The veto of 1 left the index at 2, so setting 2 again is no change and logs nothing.
    Tabs->SetTabIndex(2);
    ChooseItem(Tabs.get(), 0);
    EXPECT_EQ(Events, (std::vector<AnsiString> {"change 2", "click 2", "change 1", "change 0", "click 0"}));
    EXPECT_EQ(Tabs->TabIndex(), 0);
}

TEST_F(TabSetFixture, AnIndexOutOfRangeIsRefusedAndKeepsTheTab)
{
    Tabs->SetTabIndex(0);
    // The message is checked too, which EXPECT_THROW alone could not do.
    try {
        Tabs->SetTabIndex(5);
        FAIL();
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (5)");
    }
    EXPECT_THROW(Tabs->SetTabIndex(-2), EListError);
    EXPECT_EQ(Tabs->TabIndex(), 0);
    Events.clear();
    // Unlike -2, -1 is a legal value meaning no tab, and it passes through both events.
    Tabs->SetTabIndex(-1);
    EXPECT_EQ(Events, (std::vector<AnsiString> {"change -1", "click -1"}));
}

TEST_F(TabSetFixture, DeletingTabsPullsTheIndexBackQuietly)
{
    Tabs->SetTabIndex(2);
    Events.clear();
    // Index 2 was the last tab, so its removal moves the index to 1, without asking OnChange.
    Tabs->Tabs()->Delete(2);
    EXPECT_EQ(Tabs->TabIndex(), 1);
    Tabs->Tabs()->Clear();
    EXPECT_EQ(Tabs->TabIndex(), -1);
    EXPECT_TRUE(Events.empty());
}

TEST_F(TabSetFixture, TabsAreLaidOutByTheirTextAndClickedByTheMouse)
{
    Tabs->SetBounds(0, 0, 400, 20);
    int width = Tabs->Canvas()->TextWidth("English") + 12;
    EXPECT_EQ(Tabs->TabRect(0), Rect(5, 0, 5 + width, 20));
    EXPECT_EQ(Tabs->TabRect(1).Left, 5 + width);
    // The first tab covers 5 up to 5 + width, so 6 + width falls in the second tab and 2 lies left
    // of them all.
    EXPECT_EQ(Tabs->ItemAtPos(6 + width, 3), 1);
    EXPECT_EQ(Tabs->ItemAtPos(2, 3), -1);

    Tabs->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(Tabs->TabRect(2).Left + 1), 5));
    Tabs->Perform(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(Tabs->TabRect(2).Left + 1), 5));
    EXPECT_EQ(Events, (std::vector<AnsiString> {"change 2", "click 2"}));

    Tabs->SetStyle(tsOwnerDraw);
    // With a fixed width of 30, the tabs start at 5, 35 and 65.
    Tabs->OnMeasureTab = [](TObject*, int Index, int& TabWidth) { TabWidth = 30; };
    std::vector<AnsiString> drawn;
    Tabs->OnDrawTab = [&](TObject*, TCanvas* Canvas, TRect R, int Index, bool Selected) {
        drawn.push_back(std::to_string(Index) + (Selected ? "*" : "") + " " + std::to_string(R.Left));
    };
    Tabs->PaintTo(nullptr);
    EXPECT_EQ(drawn, (std::vector<AnsiString> {"0 5", "1 35", "2* 65"}));
}

TEST(TabSetFormFile, TabsAndTabIndexLoadInAnyOrder)
{
    // TabIndex stands before the strings, so it has to survive until the tabs exist. An index of 4
    // with a single tab ends as -1 instead of failing the load.
    const char* text = R"(object F: TForm
  object TabSet1: TTabSet
    TabIndex = 1
    Tabs.Strings = (
      'One'
      'Two')
  end
  object TabSet2: TTabSet
    TabIndex = 4
    Tabs.Strings = (
      'Only')
  end
end
)";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* first = dynamic_cast<TTabSet*>(form->FindComponent("TabSet1"));
    auto* second = dynamic_cast<TTabSet*>(form->FindComponent("TabSet2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->TabIndex(), 1);
    EXPECT_EQ(GetOrdProp(first, "TabIndex"), 1);
    EXPECT_EQ(second->TabIndex(), -1);
    auto* tabs = dynamic_cast<TStrings*>(GetObjectProp(first, GetPropInfo(first, "Tabs")));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->Text(), "One\nTwo\n");

    std::unique_ptr<TCustomForm> again(CreateFormFromText(WriteComponentToText(form.get()), nullptr));
    auto* copy = dynamic_cast<TTabSet*>(again->FindComponent("TabSet1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TabIndex(), 1);
    EXPECT_EQ(copy->Tabs()->Text(), "One\nTwo\n");
}

} // namespace
