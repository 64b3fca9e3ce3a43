/*
 * Pins down how TStringGrid keeps its counts, sizes, current cell and cell text consistent, first
 * through direct calls and then through painting and form text. A fresh grid has five columns and
 * rows, one of each fixed, so the current cell starts at 1,1. Counts bound the fixed counts, and
 * these bound the current cell. Sizes plus line widths give the rectangles that painting uses. A
 * bad value raises EInvalidOperation from a setter but EReadError when it comes from form text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/ModalHandler.h"

namespace {

struct GridFixture : testing::Test {
    std::unique_ptr<TStringGrid> Grid = std::make_unique<TStringGrid>(nullptr);
};

TEST_F(GridFixture, CellsLiveWithinTheCountsAndShrinkingDropsThem)
{
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 5);
    Grid->SetCells(4, 4, "corner");
    Grid->SetCells(1, 2, "kept");
    TObject marker;
    Grid->SetObjects(1, 2, &marker);
    // Narrowing to three columns discards column 4, so widening again shows an empty cell there.
    // Cell 1,2 lies inside both sizes and keeps its text and object.
    Grid->SetColCount(3);
    Grid->SetColCount(5);
    EXPECT_EQ(Grid->Cells(4, 4), "");
    EXPECT_EQ(Grid->Cells(1, 2), "kept");
    EXPECT_EQ(Grid->Objects(1, 2), &marker);

    for (auto [col, row] : {std::pair {5, 0}, {0, 5}, {-1, 0}})
        EXPECT_THROW(Grid->SetCells(col, row, "x"), EInvalidOperation) << col << "," << row;
    EXPECT_THROW(Grid->Cells(0, 9), EInvalidOperation);
    // A count of zero is raised to one. Fixed rows must stay below the row count, so the single
    // row left cannot be fixed.
    Grid->SetRowCount(0);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->FixedRows(), 0);
}

TEST_F(GridFixture, FixedCountsStayBelowTheCounts)
{
    EXPECT_THROW(Grid->SetFixedCols(5), EInvalidOperation);
    EXPECT_THROW(Grid->SetFixedRows(-1), EInvalidOperation);
    EXPECT_EQ(Grid->FixedCols(), 1);
    Grid->SetFixedRows(3);
    EXPECT_EQ(Grid->Row(), 3); // the current cell leaves the fixed rows
    // Shrinking adjusts where SetFixedRows would throw: with two rows left, three fixed rows
    // become one and the current row falls from 3 to 1.
    Grid->SetRowCount(2);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridFixture, SizesAreDefaultUntilSetAndADefaultDropsThem)
{
    Grid->SetColWidths(2, 10);
    Grid->SetRowHeights(1, 30);
    EXPECT_EQ(Grid->ColWidths(1), 64);
    EXPECT_EQ(Grid->ColWidths(2), 10);
    EXPECT_EQ(Grid->RowHeights(1), 30);
    EXPECT_THROW(Grid->SetColWidths(5, 1), EInvalidOperation);
    EXPECT_THROW(Grid->SetRowHeights(0, -2), EInvalidOperation);
    // Left is two default columns, each followed by a one-pixel line: 2 * (64 + 1) = 130. Top is
    // row 0 at 24 pixels plus its line. Width and height leave the lines out.
    EXPECT_EQ(Grid->CellRect(2, 1), Bounds(130, 25, 10, 30));

    Grid->SetDefaultRowHeight(1);
    EXPECT_EQ(Grid->RowHeights(1), 1);
    // 64 is already the default, yet setting it still discards column 2's own width of 10, so the
    // setter must not return early on an unchanged value.
    Grid->SetDefaultColWidth(64);
    EXPECT_EQ(Grid->ColWidths(2), 64);
}

TEST_F(GridFixture, MovingTheCurrentCellAsksOnSelectCellThenClicks)
{
    std::vector<AnsiString> events;
    Grid->OnSelectCell = [&](TObject*, int ACol, int ARow, bool& CanSelect) {
        events.push_back("select " + std::to_string(ACol) + "," + std::to_string(ARow));
        CanSelect = ARow != 4;
    };
    Grid->OnClick = [&](TObject*) { events.push_back("click"); };
    Grid->SetRow(2);
    Grid->SetRow(4);
    // Row 2 is already current, so this call raises nothing. The move to row 4 asked and was
    // refused, so it has no click.
    Grid->SetRow(2);
    EXPECT_EQ(events, (std::vector<AnsiString> {"select 1,2", "click", "select 1,4"}));
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_THROW(Grid->SetCol(7), EInvalidOperation);

    Grid->SetOptions(Grid->Options() << goRowSelect);
    // Row selection covers the unfixed columns 1 to 4 of the current row.
    EXPECT_EQ(Grid->Selection(), (TGridRect {1, 2, 4, 2}));
    ChooseItem(Grid.get(), 3);
    EXPECT_EQ(Grid->Row(), 3);

    TForm form(nullptr);
    Grid->SetParent(&form);
    PressKey(Grid.get(), VK_DOWN);
    EXPECT_EQ(Grid->Row(), 3); // row 4 is refused
    PressKey(Grid.get(), VK_UP);
    EXPECT_EQ(Grid->Row(), 2);
    // The form is a local and dies before the fixture's grid, so the grid leaves it while both are
    // alive.
    Grid->SetParent(nullptr);
}

TEST_F(GridFixture, ColumnAndRowViewsReadAndWriteTheCells)
{
    auto line = std::make_unique<TStringList>();
    line->SetText("a\nb\nc\n");
    Grid->SetRows(1, line.get());
    EXPECT_EQ(Grid->Cells(0, 1), "a");
    EXPECT_EQ(Grid->Cells(2, 1), "c");
    EXPECT_EQ(Grid->Cols(2)->Get(1), "c");
    EXPECT_EQ(Grid->Cols(2)->Count(), 5);
    Grid->Cols(0)->Put(3, "down");
    EXPECT_EQ(Grid->Cells(0, 3), "down");

    line->SetText("1\n2\n3\n4\n5\n6\n");
    EXPECT_THROW(Grid->SetRows(2, line.get()), EInvalidOperation);
    // A view's length belongs to the grid: deleting an entry is refused, while Clear only blanks
    // the cells.
    EXPECT_THROW(Grid->Rows(1)->Delete(0), EInvalidOperation);
    Grid->Rows(1)->Clear();
    EXPECT_EQ(Grid->Cells(2, 1), "");
    EXPECT_THROW(Grid->Rows(5), EInvalidOperation);
}

TEST_F(GridFixture, PaintingPreparesTheCanvasForEachCell)
{
    // With one-pixel lines the columns start at x 0, 41 and 82 and the rows at y 0, 21 and 42. The
    // next ones, at 123 and 63, fall outside 100 by 60, so nine cells are drawn.
    Grid->SetBounds(0, 0, 100, 60);
    Grid->SetDefaultColWidth(40);
    Grid->SetDefaultRowHeight(20);
    Grid->SetCells(1, 1, "abc");
    Grid->SetOptions(Grid->Options() << goRowSelect);
    std::vector<AnsiString> cells;
    // The brush is read inside the handler because the grid must have set its colour before the
    // call, so that a handler can fill the cell at once.
    Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        AnsiString brush = ColorToString(Grid->Canvas()->Brush()->Color());
        cells.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + brush
            + (State.Contains(gdFixed) ? " fixed" : "") + (State.Contains(gdSelected) ? " selected" : ""));
        EXPECT_EQ(Rect, Grid->CellRect(ACol, ARow));
    };
    TRecordingPainter painter;
    Grid->PaintTo(&painter);
    EXPECT_EQ(cells,
        (std::vector<AnsiString> {"0,0 clBtnFace fixed", "1,0 clBtnFace fixed", "2,0 clBtnFace fixed",
            "0,1 clBtnFace fixed", "1,1 clHighlight selected", "2,1 clHighlight selected",
            "0,2 clBtnFace fixed", "1,2 clWindow", "2,2 clWindow"}));
    // The text starts two pixels in from the cell's corner at 41,21 and is clipped to that cell.
    bool drewText = false;
    for (const TPaintCall& call : painter.Calls)
        if (call.Op == poDrawText && call.Text == "abc")
            drewText = call.Point == Point(43, 23) && call.Clip == Bounds(41, 21, 40, 20);
    EXPECT_TRUE(drewText);

    Grid->PaintTo(nullptr); // on the canvas's own bitmap
    TBitmap* surface = Grid->ControlCanvas()->Surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Pixel(78, 39), ColorToRGB(clHighlight));
    EXPECT_EQ(surface->Pixel(60, 50), ColorToRGB(clWindow));
    EXPECT_EQ(surface->Pixel(40, 50), ColorToRGB(clBlack)); // the line after a fixed column
}

TEST(GridFormFile, CountsOptionsAndOwnSizesLoadAndWriteBack)
{
    const char* text = R"(object F: TForm
  object GridValues: TStringGrid
    ColCount = 2
    DefaultRowHeight = 18
    FixedCols = 0
    RowCount = 1
    FixedRows = 0
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    ColWidths = (
      80
      120)
  end
end
)";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* grid = dynamic_cast<TStringGrid*>(form->FindComponent("GridValues"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_EQ(grid->ColWidths(1), 120);
    EXPECT_EQ(grid->RowHeights(0), 18);
    EXPECT_TRUE(grid->Options().Contains(goRowSelect));

    std::unique_ptr<TCustomForm> again(CreateFormFromText(WriteComponentToText(form.get()), nullptr));
    auto* copy = dynamic_cast<TStringGrid*>(again->FindComponent("GridValues"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ColWidths(0), 80);
    EXPECT_EQ(copy->ColWidths(1), 120);
    EXPECT_EQ(copy->Options(), grid->Options());

    EXPECT_THROW(CreateFormFromText(
                     "object F: TForm\n  object G: TStringGrid\n    FixedCols = 7\n  end\nend\n", nullptr),
        EReadError);
    EXPECT_THROW(
        CreateFormFromText(
            "object F: TForm\n  object G: TStringGrid\n    ColWidths = (\n      -3)\n  end\nend\n", nullptr),
        EReadError);
}

TEST(GridFormFile, HugeCountsWithSizesOfNothingStayCheap)
{
    // Both counts fit an int, but storage for each cell or a walk over them all would be hopeless.
    // With sizes and lines of zero, no column reaches the right edge, so painting needs another
    // reason to stop.
    const char* text = R"(object F: TForm
  object G: TStringGrid
    ColCount = 2000000000
    DefaultColWidth = 0
    DefaultRowHeight = 0
    RowCount = 2000000000
    FixedRows = 1999999999
    GridLineWidth = 0
  end
end
)";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* grid = dynamic_cast<TStringGrid*>(form->FindComponent("G"));
    ASSERT_NE(grid, nullptr);
    grid->SetCells(1999999999, 1999999999, "far");
    grid->MoveCurrent(1999999999, 1999999999);
    TRecordingPainter painter;
    grid->PaintTo(&painter);
    EXPECT_GE(grid->VisibleColCount(), 1);
    EXPECT_EQ(grid->Cells(1999999999, 1999999999), "far");
    // A single size also has an upper limit, somewhere below 2097152.
    EXPECT_THROW(grid->SetColWidths(0, 1 << 21), EInvalidOperation);
}

} // namespace
