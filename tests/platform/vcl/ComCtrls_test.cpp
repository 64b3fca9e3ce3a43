/*
 * Tests the common controls, the database grid and the tabbed notebook, first through form text
 * and then directly. The form tests load one text holding all the controls, inspect their
 * collections by property name, and write the form out to read it again. The direct tests build
 * each control in code and check layout, painting, selection and events. Painting goes to a
 * recorder whose text calls are compared, so no screen output is needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Collection.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/TabNotebk.h"

namespace {

// Some items leave out properties, such as the width of the second panel, so that defaults are
// tested too. The notebook names its page before the pages appear, and its pages have no names of
// their own.
const char* const CommonForm = R"(object CommonForm: TForm
  Caption = 'Common controls'
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'Ready'
        Width = 80
      end
      item
        Alignment = taCenter
        Text = 'Line 1'
      end>
    SimpleText = 'Simple'
  end
  object ListView1: TListView
    Columns = <
      item
        Caption = 'Name'
        Width = 120
      end
      item
        Alignment = taRightJustify
        Caption = 'Size'
      end>
    ViewStyle = vsReport
  end
  object HeaderControl1: THeaderControl
    Sections = <
      item
        Text = 'First'
        Width = 60
      end
      item
        AllowClick = False
        Text = 'Second'
      end>
  end
  object DBGrid1: TDBGrid
    Columns = <
      item
        FieldName = 'CustNo'
        Title.Caption = 'Customer'
        Width = 70
      end
      item
        FieldName = 'Company'
      end>
  end
  object TabbedNotebook1: TTabbedNotebook
    PageIndex = 1
    TabFont.Name = 'Arial'
    object TTabPage
      Caption = 'General'
      object Outline2: TOutline
      end
    end
    object TTabPage
      Caption = 'Advanced'
    end
  end
end
)";

// The collection a published property holds, through the type information.
TCollection* CollectionOf(TObject* Instance, const char* Name)
{
    PPropInfo prop = GetPropInfo(Instance, Name);
    // ASSERT_NE can't be used in a function that returns a value. The failure is recorded and null
    // returned, so callers assert on the result before using it where they need it.
    EXPECT_NE(prop, nullptr) << Name;
    return prop ? dynamic_cast<TCollection*>(GetObjectProp(Instance, prop)) : nullptr;
}

AnsiString ItemText(TCollection* Collection, int Index, const char* Name)
{
    // Reads the text by property name, so one helper serves panels, columns and sections alike.
    return GetStrProp(Collection->Items(Index), Name);
}

TEST(CommonControlsFormFile, CollectionsLoadWithTheirClassNamesAndReadBackThroughRtti)
{
    std::unique_ptr<TCustomForm> form(CreateFormFromText(CommonForm, nullptr));

    TCollection* panels = CollectionOf(form->FindComponent("StatusBar1"), "Panels");
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->ClassName(), "TStatusPanels");
    ASSERT_EQ(panels->Count(), 2);
    EXPECT_EQ(ItemText(panels, 0, "Text"), "Ready");
    EXPECT_EQ(GetOrdProp(panels->Items(0), "Width"), 80);
    // The text gives no width for this panel, so it has the default of 50.
    EXPECT_EQ(GetOrdProp(panels->Items(1), "Width"), 50);
    EXPECT_EQ(GetOrdProp(panels->Items(1), "Alignment"), taCenter);

    TCollection* columns = CollectionOf(form->FindComponent("ListView1"), "Columns");
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->ClassName(), "TListColumns");
    EXPECT_EQ(ItemText(columns, 1, "Caption"), "Size");

    TCollection* sections = CollectionOf(form->FindComponent("HeaderControl1"), "Sections");
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->ClassName(), "THeaderSections");
    EXPECT_EQ(ItemText(sections, 0, "Text"), "First");

    TCollection* gridColumns = CollectionOf(form->FindComponent("DBGrid1"), "Columns");
    ASSERT_NE(gridColumns, nullptr);
    EXPECT_EQ(gridColumns->ClassName(), "TDBGridColumns");
    // Title is an object inside the column. The text reached it by the dotted name Title.Caption;
    // here it is fetched as an object property and its caption read from there.
    TObject* title = GetObjectProp(gridColumns->Items(0), GetPropInfo(gridColumns->Items(0), "Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->ClassName(), "TColumnTitle");
    EXPECT_EQ(GetStrProp(title, "Caption"), "Customer");
    SetStrProp(title, "Caption", "Kunde");
    // The change made by name must show up in the typed accessor, which proves that both reach the
    // same title object and not a copy.
    EXPECT_EQ(static_cast<TColumn*>(gridColumns->Items(0))->Title()->DisplayCaption(), "Kunde");

    auto* notebook = dynamic_cast<TTabbedNotebook*>(form->FindComponent("TabbedNotebook1"));
    ASSERT_NE(notebook, nullptr);
    auto* pages = dynamic_cast<TStrings*>(GetObjectProp(notebook, GetPropInfo(notebook, "Pages")));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->ClassName(), "TTabPageAccess");
    // Each caption is followed by a line feed, the last one included.
    EXPECT_EQ(pages->Text(), "General\nAdvanced\n");
    // PageIndex = 1 is read while the second page doesn't exist yet, so the index has to be kept
    // until the pages are loaded.
    EXPECT_EQ(notebook->PageIndex(), 1);
    EXPECT_FALSE(notebook->Page(0)->Visible());
    EXPECT_TRUE(notebook->Page(1)->Visible());
    // The outline is found through the form although it sits on a page: the form owns it, and the
    // page is its parent.
    EXPECT_EQ(form->FindComponent("Outline2")->GetParentComponent(), notebook->Page(0));
    EXPECT_EQ(notebook->TabFont()->Name(), "Arial");
}

TEST(CommonControlsFormFile, WrittenFormsReadBackTheSame)
{
    std::unique_ptr<TCustomForm> form(CreateFormFromText(CommonForm, nullptr));
    AnsiString written = WriteComponentToText(form.get());
    std::unique_ptr<TCustomForm> again(CreateFormFromText(written, nullptr));
    // Compares the second writing with the first and not with CommonForm, as the writer may choose
    // another layout or order.
    EXPECT_EQ(WriteComponentToText(again.get()), written);

    // Equal texts alone would also result if the writer lost the same data twice, so some values
    // are checked in the form that was read back.
    EXPECT_EQ(ItemText(CollectionOf(again->FindComponent("StatusBar1"), "Panels"), 1, "Text"), "Line 1");
    EXPECT_EQ(GetStrProp(again->FindComponent("StatusBar1"), "SimpleText"), "Simple");
    auto* grid = dynamic_cast<TDBGrid*>(again->FindComponent("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Columns()->Items(0)->Title()->Caption(), "Customer");
    auto* notebook = dynamic_cast<TTabbedNotebook*>(again->FindComponent("TabbedNotebook1"));
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->PageCount(), 2);
    EXPECT_EQ(notebook->ActivePage(), "Advanced");
}

TEST(StatusBar, PanelsLieSideBySideAndTheLastReachesTheEdge)
{
    TStatusBar bar(nullptr);
    bar.SetBounds(0, 0, 300, 20);
    TStatusPanel* first = bar.Panels()->Add();
    first->SetWidth(100);
    first->SetText("first");
    bar.Panels()->Add()->SetText("second");
    EXPECT_EQ(bar.Align(), alBottom);
    EXPECT_EQ(bar.PanelRect(0), Rect(0, 0, 100, 20));
    // With its own width the second panel would end before the edge, but the last panel is
    // stretched from 100 to the full 300.
    EXPECT_EQ(bar.PanelRect(1), Rect(100, 0, 300, 20));

    // The recorder is used for both paintings and keeps adding calls. The first gives the two
    // panel texts; in simple mode the panels are skipped and only "simple" follows.
    TRecordingPainter painter;
    bar.PaintTo(&painter);
    bar.SetSimplePanel(true);
    bar.SetSimpleText("simple");
    bar.PaintTo(&painter);
    std::vector<AnsiString> texts;
    for (const TPaintCall& call : painter.Calls)
        if (call.Op == poDrawText) texts.push_back(call.Text);
    EXPECT_EQ(texts, (std::vector<AnsiString> {"first", "second", "simple"}));
}

TEST(ListView, ChoosingAnItemReportsTheSelectionThenClicks)
{
    TListView view(nullptr);
    for (const char* caption : {"one", "two", "three"}) {
        TListItem* item = view.Items()->Add();
        item->SetCaption(caption);
        item->SubItems()->Add(AnsiString(caption) + " kB");
    }
    std::vector<AnsiString> events;
    view.OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
        events.push_back(Item->Caption() + (Selected ? "+" : "-"));
    };
    view.OnClick = [&](TObject*) { events.push_back("click"); };
    // Selecting from code raises no event, even though the handler is already set: the list below
    // has no "one+".
    view.SetItemIndex(0);
    // Acts as the user would. The old item is reported as deselected first, then the new one as
    // selected, and the click comes last.
    ChooseItem(&view, 2);
    EXPECT_EQ(events, (std::vector<AnsiString> {"one-", "three+", "click"}));
    EXPECT_EQ(view.Selected()->Caption(), "three");
    EXPECT_EQ(view.ItemIndex(), 2);

    // Deleting the selected item leaves nothing selected; the selection doesn't move to a
    // neighbour. Index 2 is then past the end and raises an error.
    view.Items()->Delete(2);
    EXPECT_EQ(view.Selected(), nullptr);
    EXPECT_EQ(view.Items()->Item(1)->SubItems()->Get(0), "two kB");
    EXPECT_THROW(view.Items()->Item(2), EListError);

    int columnClicks = 0;
    view.Columns()->Add()->SetCaption("Name");
    // Adds the result of the comparison, so the count rises by one only for the column with the
    // right caption.
    view.OnColumnClick = [&](TObject*, TListColumn* Column) { columnClicks += Column->Caption() == "Name"; };
    view.ClickColumn(0);
    // With column clicks switched off the second call is ignored, and the count stays at 1.
    view.SetColumnClick(false);
    view.ClickColumn(0);
    EXPECT_EQ(columnClicks, 1);
}

TEST(HeaderControl, SectionsFollowEachOtherAndClicksHonourAllowClick)
{
    THeaderControl header(nullptr);
    THeaderSection* first = header.Sections()->Add();
    first->SetWidth(60);
    THeaderSection* second = header.Sections()->Add();
    // No width was set here; the minimum lifts it to 80. The section then covers 60 up to 139, and
    // 140 already lies outside all sections.
    second->SetMinWidth(80);
    EXPECT_EQ(second->Width(), 80);
    EXPECT_EQ(second->Left(), 60);
    EXPECT_EQ(header.SectionAt(139), 1);
    EXPECT_EQ(header.SectionAt(140), -1);

    std::vector<THeaderSection*> clicked;
    header.OnSectionClick = [&](THeaderControl*, THeaderSection* Section) { clicked.push_back(Section); };
    // x = 70 falls into the second section. The press alone is enough for the click event, as no
    // release is sent.
    header.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 5));
    second->SetAllowClick(false);
    // Ignored, because the section no longer allows clicks; only the first section is added by the
    // next call.
    header.ClickSection(1);
    header.ClickSection(0);
    EXPECT_EQ(clicked, (std::vector<THeaderSection*> {second, first}));
}

TEST(DBGrid, ColumnsLayOutTheGridUnderTheirTitles)
{
    TDBGrid grid(nullptr);
    grid.SetBounds(0, 0, 200, 60);
    TColumn* number = grid.Columns()->Add();
    number->SetFieldName("CustNo");
    number->SetWidth(50);
    TColumn* company = grid.Columns()->Add();
    company->SetFieldName("Company");
    company->Title()->SetCaption("Firm");
    // The two columns are preceded by the indicator column, which is fixed. The grid's own column
    // numbers are therefore one higher than the indexes in Columns: number is grid column 1 and
    // company is 2.
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.ColWidths(1), 50);
    EXPECT_EQ(grid.ColumnAt(2), company);

    // The >> operator takes an element out of the set. Without the indicator the numbering moves
    // down by one, so number becomes grid column 0.
    grid.SetOptions(grid.Options() >> dgIndicator);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.ColumnAt(0), number);

    TRecordingPainter painter;
    grid.PaintTo(&painter);
    std::vector<AnsiString> texts;
    for (const TPaintCall& call : painter.Calls)
        if (call.Op == poDrawText) texts.push_back(call.Text);
    // A column without a title caption shows its field name, while company shows the caption it
    // was given. No data is attached, so the titles are the only texts drawn.
    EXPECT_EQ(texts, (std::vector<AnsiString> {"CustNo", "Firm"}));

    // Changing the font gives the column one of its own, which then has to be stored. The other
    // column keeps following its default and stores nothing.
    company->Font()->SetName("Courier New");
    EXPECT_TRUE(IsStoredProp(company, GetPropInfo(company, "Font")));
    EXPECT_FALSE(IsStoredProp(number, GetPropInfo(number, "Font")));
}

TEST(TabbedNotebook, PagesAreAStringListOfTheirCaptions)
{
    TTabbedNotebook notebook(nullptr);
    TStrings* pages = notebook.Pages();
    // A new notebook already has one page, so Put renames it where Add would make a second.
    EXPECT_EQ(pages->Text(), "Default\n");
    pages->Put(0, "First");
    pages->Add("Second");
    pages->Add("Third");
    EXPECT_EQ(notebook.Page(2)->Caption(), "Third");
    // The list is a view of the notebook: the object beside each caption is the page itself.
    EXPECT_EQ(pages->Objects(1), notebook.Page(1));
    EXPECT_EQ(notebook.Page(1)->Owner(), &notebook);

    std::vector<int> asked;
    // Allows every change but the one to page 1, and notes which page was asked for.
    notebook.OnChange = [&](TObject*, int NewTab, bool& AllowChange) {
        asked.push_back(NewTab);
        AllowChange = NewTab != 1;
    };
    int clicks = 0;
    notebook.OnClick = [&](TObject*) { ++clicks; };
    // The handler is asked and refuses, so SelectPage returns false and no click follows. The
    // choice of page 2 is allowed and gives the single click.
    EXPECT_FALSE(notebook.SelectPage(1));
    ChooseItem(&notebook, 2);
    EXPECT_EQ(asked, (std::vector<int> {1, 2}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(notebook.ActivePage(), "Third");

    // Page 2 was the active one, so the notebook moves to the last page left. The handler would
    // refuse page 1, but it can't block this move.
    pages->Delete(2);
    EXPECT_EQ(notebook.PageCount(), 2);
    EXPECT_EQ(notebook.PageIndex(), 1);
    EXPECT_TRUE(notebook.Page(1)->Visible());
    // The page is found although the case of its caption differs.
    notebook.SetActivePage("first");
    EXPECT_EQ(notebook.PageIndex(), 0);
    // An index past the end is ignored and the page stays, whereas reading a caption past the end
    // raises an error.
    notebook.SetPageIndex(7);
    EXPECT_EQ(notebook.PageIndex(), 0);
    EXPECT_THROW(pages->Get(5), EStringListError);
}

} // namespace
