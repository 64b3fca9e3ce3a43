/*
 * Checks the outline control, a tree whose nodes are addressed by numbers counted depth first from
 * 1, with 0 for the root that is not shown. Adding or deleting a node shifts the numbers of those
 * after it, so a number kept from before a change may mean another node afterwards. Most tests
 * start from the six nodes of Build and compare the whole tree through Dump. The others cover the
 * text lines that mirror the tree, the selected row, mouse and paint behaviour, form files, and
 * nodes made after deletions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"

namespace {

struct OutlineFixture : testing::Test {
    std::unique_ptr<TOutline> Outline = std::make_unique<TOutline>(nullptr);

    // "Text/level" of every node in number order.
    AnsiString Dump() const
    {
        AnsiString text;
        // Numbers start at 1, so ItemCount() itself is the last valid one. The Index check proves
        // that looking up a number and asking the node for its number agree.
        for (int i = 1; i <= Outline->ItemCount(); ++i) {
            TOutlineNode* node = Outline->Items(i);
            EXPECT_EQ(node->Index(), i);
            text += (i > 1 ? " " : "") + node->Text() + "/" + std::to_string(node->Level());
        }
        return text;
    }
    // A tree: A (A1 (A1a), A2), B (B1)
    void Build()
    {
        // Add puts a node at the end of the level of the node it is given, and 0 means the top
        // level. AddChild puts it below. So A, A1, A1a, A2, B and B1 get the numbers 1 to 6, and
        // a, a1 and b stay valid because each later node lands behind them.
        int a = Outline->Add(0, "A");
        int a1 = Outline->AddChild(a, "A1");
        Outline->AddChild(a1, "A1a");
        Outline->AddChild(a, "A2");
        int b = Outline->Add(a, "B");
        Outline->AddChild(b, "B1");
    }
};

TEST_F(OutlineFixture, NodesAreNumberedDepthFirstFromOne)
{
    Build();
    EXPECT_EQ(Dump(), "A/1 A1/2 A1a/3 A2/2 B/1 B1/2");
    EXPECT_EQ(Outline->ItemCount(), 6);

    // Insert takes the place of the node it is given: A1b becomes 4 and A2 moves to 5.
    int inserted = Outline->Insert(4, "A1b"); // before A2, on its level
    EXPECT_EQ(inserted, 4);
    // A1a is number 3, so its first child becomes 4 and pushes A1b to 5, A2 to 6, B to 7 and B1 to
    // 8. The checks below use these new numbers.
    int child = Outline->AddChild(3, "deep"); // under A1a: the numbering moves
    EXPECT_EQ(child, 4);
    EXPECT_EQ(Dump(), "A/1 A1/2 A1a/3 deep/4 A1b/2 A2/2 B/1 B1/2");

    TOutlineNode* root = Outline->Items(0);
    EXPECT_EQ(root->Index(), 0);
    EXPECT_EQ(root->Level(), 0);
    EXPECT_EQ(root->Text(), "");
    EXPECT_EQ(Outline->Items(1)->Parent(), root);
    EXPECT_EQ(Outline->Items(3)->Parent(), Outline->Items(2));
    // TopItem is the number of the ancestor on level 1: B, now 7, for B1, and A for the node
    // "deep".
    EXPECT_EQ(Outline->Items(8)->TopItem(), 7);
    EXPECT_EQ(Outline->Items(4)->TopItem(), 1);
}

TEST_F(OutlineFixture, FullPathJoinsWithTheItemSeparator)
{
    Build();
    EXPECT_EQ(Outline->ItemSeparator(), "\\");
    EXPECT_EQ(Outline->Items(3)->FullPath(), "A\\A1\\A1a");
    Outline->SetItemSeparator("/");
    // The path is put together when asked for, so a new separator shows at once. The root adds
    // nothing to it, and a node on level 1 is just its own text.
    EXPECT_EQ(Outline->Items(3)->FullPath(), "A/A1/A1a");
    EXPECT_EQ(Outline->Items(5)->FullPath(), "B");
    EXPECT_EQ(Outline->Items(0)->FullPath(), "");
}

TEST_F(OutlineFixture, DeletingASubtreeRenumbersTheRest)
{
    Build();
    int data = 42;
    Outline->Items(6)->SetData(&data);
    // Takes numbers 2 and 3 away, so B1 moves from 6 to 4. Its data pointer belongs to the node
    // and moves with it.
    Outline->Delete(2); // A1 with A1a
    EXPECT_EQ(Dump(), "A/1 A2/2 B/1 B1/2");
    EXPECT_EQ(Outline->Items(4)->Data(), &data);
    EXPECT_EQ(Outline->GetDataItem(&data), 4);
    Outline->Delete(1);
    EXPECT_EQ(Dump(), "B/1 B1/2");
    // Two nodes are left, so 3 is past the end, and the root, 0, cannot be deleted.
    EXPECT_THROW(Outline->Delete(3), EOutlineError);
    EXPECT_THROW(Outline->Delete(0), EOutlineError);
    Outline->Clear();
    EXPECT_EQ(Outline->ItemCount(), 0);
    // An empty outline has no row to select, which reads as 0.
    EXPECT_EQ(Outline->SelectedItem(), 0);
}

TEST_F(OutlineFixture, ChildrenAndSiblingsAnswerMinusOneWhenThereIsNone)
{
    Build();
    EXPECT_EQ(Outline->Items(1)->GetFirstChild(), 2);
    EXPECT_EQ(Outline->Items(1)->GetLastChild(), 4);
    // The argument is a node number, not a position among the children. The child after 2 is 4,
    // because 3 is a grandchild.
    EXPECT_EQ(Outline->Items(1)->GetNextChild(2), 4);
    EXPECT_EQ(Outline->Items(1)->GetNextChild(4), -1);
    EXPECT_EQ(Outline->Items(1)->GetPrevChild(4), 2);
    EXPECT_EQ(Outline->Items(1)->GetNextChild(5), -1); // not a child of A
    EXPECT_EQ(Outline->Items(3)->GetFirstChild(), -1);
    EXPECT_EQ(Outline->Items(0)->GetFirstChild(), 1);
    // Asked of the outline, next and previous step between siblings of the given node, from A to
    // B, while GetFirstChild goes down from B to B1.
    EXPECT_EQ(Outline->GetNextChild(1), 5);
    EXPECT_EQ(Outline->GetNextChild(5), -1);
    EXPECT_EQ(Outline->GetPrevChild(5), 1);
    EXPECT_EQ(Outline->GetFirstChild(5), 6);

    EXPECT_TRUE(Outline->Items(1)->HasItems());
    EXPECT_FALSE(Outline->Items(6)->HasItems());
    // The search ignores case, so "a2" finds A2.
    EXPECT_EQ(Outline->GetTextItem("a2"), 4);
    EXPECT_EQ(Outline->GetTextItem("C"), -1);
    try {
        Outline->Items(7);
        // Reached only if the lookup did not throw; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const EOutlineError& error) {
        EXPECT_STREQ(error.what(), "Invalid outline index (7)");
    }
}

TEST_F(OutlineFixture, LinesGiveLevelsByLeadingTabsOrBlanks)
{
    auto lines = std::make_unique<TStringList>();
    // Each leading tab or blank is one level, so two blanks before Hint equal two tabs and put it
    // on level 3. A line without any is on level 1.
    lines->SetText("Forms\n\tLabel1\n\t\tCaption\n  Hint\nButton1\n Caption\n");
    Outline->SetLines(lines.get());
    EXPECT_EQ(Dump(), "Forms/1 Label1/2 Caption/3 Hint/3 Button1/1 Caption/2");
    EXPECT_EQ(Outline->Lines()->Count(), 6);
    EXPECT_EQ(Outline->Lines()->Get(2), "\t\tCaption");
    EXPECT_EQ(Outline->Lines()->Get(4), "Button1");

    // The lines are a live view of the tree. One tab means level 2, so Font goes under the last
    // node of level 1, Button1, as number 7.
    Outline->Lines()->Add("\tFont");
    EXPECT_EQ(Outline->Items(7)->FullPath(), "Button1\\Font");
    Outline->Lines()->Delete(0); // Forms with its subtree
    EXPECT_EQ(Dump(), "Button1/1 Caption/2 Font/2");

    // A line may go at most one level deeper than the one before it. Three tabs ask for level 4
    // after Font on level 2, which is refused and leaves the three nodes as they were.
    EXPECT_THROW(Outline->Lines()->Add("\t\t\tTooDeep"), EOutlineError);
    EXPECT_EQ(Outline->ItemCount(), 3);
    Outline->Clear();
    // Even one tab is too deep in an empty outline, as there is no node to be the parent.
    EXPECT_THROW(Outline->Lines()->Add("\tNoParent"), EOutlineError);
}

TEST_F(OutlineFixture, TheSelectionIsARowThatFollowsExpandAndDelete)
{
    Build();
    EXPECT_EQ(Outline->SelectedItem(), 1); // the first row
    EXPECT_EQ(Outline->VisibleCount(), 2); // nodes are added collapsed
    Outline->SetSelectedItem(3);
    EXPECT_EQ(Outline->SelectedItem(), 1); // A1a is hidden: its visible ancestor

    Outline->FullExpand();
    EXPECT_EQ(Outline->VisibleCount(), 6);
    Outline->SetSelectedItem(3);
    EXPECT_EQ(Outline->SelectedItem(), 3);
    // The selected A1a disappears, so the selection moves up to the node that was collapsed.
    Outline->Items(2)->Collapse();
    EXPECT_EQ(Outline->SelectedItem(), 2);
    // Rows count from 0 and leave out hidden nodes: A, A1 and A2 are rows 0, 1 and 2, though A2 is
    // number 4.
    EXPECT_EQ(Outline->RowOfItem(4), 2);

    Outline->SetSelectedItem(4); // A2, row 2
    Outline->Delete(4);
    // The row is kept, not the node: with A2 gone, row 2 holds B.
    EXPECT_EQ(Outline->Items(Outline->SelectedItem())->Text(), "B");
    Outline->FullCollapse();
    EXPECT_FALSE(Outline->Items(1)->Expanded());
    EXPECT_EQ(Outline->VisibleCount(), 2);
    EXPECT_THROW(Outline->SetSelectedItem(99), EOutlineError);
}

TEST_F(OutlineFixture, UsersSelectingFiresClickButCodeDoesNot)
{
    Build();
    int clicks = 0;
    Outline->OnClick = [&](TObject*) { ++clicks; };
    std::vector<int> expanded;
    Outline->OnExpand = [&](TObject*, int Index) { expanded.push_back(Index); };
    Outline->SetSelectedItem(5);
    EXPECT_EQ(clicks, 0);
    ChooseItem(Outline.get(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Outline->SelectedItem(), 1);

    // A double click at y = 2 hits the first row and expands A. This message alone does not count
    // as a click, as the final count of 2 shows.
    Outline->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_TRUE(Outline->Items(1)->Expanded());
    EXPECT_EQ(expanded, std::vector<int> {1});

    Outline->SetItemHeight(10);
    // With rows 10 high, y = 25 falls in row 2. A is open but A1 is not, so the rows are A, A1, A2
    // and B, and the press selects number 4.
    Outline->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 25)); // the third row: A2
    Outline->Perform(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(5, 25));
    EXPECT_EQ(Outline->SelectedItem(), 4);
    EXPECT_EQ(clicks, 2);
}

TEST_F(OutlineFixture, PaintingDrawsTheVisibleRowsFromTheTopItem)
{
    Build();
    // With rows 16 high, exactly two fit into the height of 32.
    Outline->SetBounds(0, 0, 120, 32);
    Outline->SetItemHeight(16);
    Outline->Items(1)->Expand();
    Outline->Items(5)->Expand();
    // The argument is a node number: 4 is A2, which is the third row once A and B are expanded.
    Outline->SetTopItem(4);
    TRecordingPainter painter;
    Outline->PaintTo(&painter);
    std::vector<AnsiString> texts;
    for (const TPaintCall& call : painter.Calls)
        if (call.Op == poDrawText) texts.push_back(call.Text);
    // A2, then B with the marker of its expanded children; B1 does not fit.
    EXPECT_EQ(texts, (std::vector<AnsiString> {"A2", "-", "B"}));
    EXPECT_EQ(Outline->ItemRect(5), Rect(0, 16, 120, 32));
    // Both a row scrolled off above the top item and one below the last that fits have an empty
    // rectangle.
    EXPECT_TRUE(Outline->ItemRect(1).IsEmpty());
    EXPECT_TRUE(Outline->ItemRect(6).IsEmpty());
}

TEST(OutlineFormFile, LinesAndSeparatorLoadAndWriteBack)
{
    // #9 is a tab in the text form of a string, so the lines carry their levels through the form
    // file the same way as in code.
    const char* text = R"(object F: TForm
  object Outline1: TOutline
    Lines.Strings = (
      'Root'
      #9'Child'
      #9#9'Grandchild'
      'Second')
    ItemSeparator = '/'
    ItemHeight = 14
  end
end
)";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* outline = dynamic_cast<TOutline*>(form->FindComponent("Outline1"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->ItemCount(), 4);
    EXPECT_EQ(outline->Items(3)->FullPath(), "Root/Child/Grandchild");
    EXPECT_EQ(GetStrProp(outline, "ItemSeparator"), "/");
    EXPECT_EQ(outline->ItemHeight(), 14);

    // Reads the written text into a second form. Equal lines prove the levels too, since these are
    // part of the lines.
    std::unique_ptr<TCustomForm> again(CreateFormFromText(WriteComponentToText(form.get()), nullptr));
    auto* copy = dynamic_cast<TOutline*>(again->FindComponent("Outline1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Lines()->Equals(outline->Lines()));
    // A first line with a tab has no parent. While a form loads, this comes out as EReadError.
    EXPECT_THROW(
        CreateFormFromText(
            "object F: TForm\n  object O: TOutline\n    Lines.Strings = (\n      #9'x')\n  end\nend\n",
            nullptr),
        EReadError);
}

} // namespace

// Deleted nodes make room for new ones: a node made after a Clear or a Delete
// carries nothing of the node that was there before.
TEST(OutlineStore, NodesMadeAfterDeletionsStartEmpty)
{
    auto outline = std::make_unique<TOutline>(nullptr);
    int marker = 0;
    // More nodes than one block of the store holds.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 700; ++i) {
            // Data, a child and the expanded state are set on purpose: if one of them survived the
            // Clear, the checks of the plain nodes below would find it.
            int top = outline->AddObject(0, "T" + std::to_string(i), &marker);
            outline->AddChildObject(top, "C" + std::to_string(i), &marker);
            outline->Items(top)->Expand();
        }
        ASSERT_EQ(outline->ItemCount(), 1400);
        outline->Clear();
        ASSERT_EQ(outline->ItemCount(), 0);
    }
    for (int i = 0; i < 700; ++i)
        outline->Add(0, "N" + std::to_string(i));
    ASSERT_EQ(outline->ItemCount(), 700);
    for (int i = 1; i <= 700; ++i) {
        TOutlineNode* node = outline->Items(i);
        EXPECT_EQ(node->Text(), "N" + std::to_string(i - 1));
        EXPECT_EQ(node->Data(), nullptr);
        EXPECT_FALSE(node->HasItems());
        EXPECT_FALSE(node->Expanded());
        EXPECT_EQ(node->Level(), 1);
    }
    // A deleted subtree's nodes come back as children elsewhere.
    int first = outline->AddChild(1, "Deep");
    outline->AddChild(first, "Deeper");
    // Deep got number 2 and Deeper 3. With both gone, 2 is N1 again, so Fresh goes under N1 and
    // the count is 700 + 1.
    outline->Delete(first);
    int again = outline->AddChild(2, "Fresh");
    EXPECT_EQ(outline->Items(again)->FullPath(), "N1\\Fresh");
    EXPECT_FALSE(outline->Items(again)->HasItems());
    EXPECT_EQ(outline->Items(1)->ChildCount(), 0);
    EXPECT_EQ(outline->ItemCount(), 701);
}
