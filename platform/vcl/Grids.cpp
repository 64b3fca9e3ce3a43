/*
 * Implements a scrolling cell grid and two descendants, one drawn by event handlers and one that
 * stores a text and an object for each cell. Moves by key, mouse or code meet in MoveTo, which
 * asks SelectCell, stores the current cell and the selection anchor, scrolls and then fires Click.
 * Painting, hit testing and scrolling share one layout helper, TGridAxis, built afresh from the
 * counts, sizes and scroll position for each question. Setters keep the fixed counts below the
 * total counts, because the clamping of positions depends on at least one scrolled column and row.
 * The string grid keeps only cells with content and hands out cached list views of its columns and
 * rows.
 */
#include "platform/vcl/Grids.h"

#include <algorithm>
#include <functional>

#include "platform/classes/Filer.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

// One column or row of a string grid as a list of strings.
class TStringGridStrings : public TStrings {
    GLOTTER_CLASS(TStringGridStrings, TStrings)
public:
    TStringGridStrings(TStringGrid* AGrid, bool AColumn, int AIndex)
        : FGrid(AGrid)
        , FColumn(AColumn)
        , FIndex(AIndex)
    {
    }

    // The length is that of the other direction: a column view has one string per row, fixed rows
    // included. It follows the grid, so it can change between two calls.
    int Count() const override { return FColumn ? FGrid->RowCount() : FGrid->ColCount(); }
    AnsiString Get(int Index) const override { return FGrid->Cells(ColOf(Index), RowOf(Index)); }
    void Put(int Index, const AnsiString& S) override { FGrid->SetCells(ColOf(Index), RowOf(Index), S); }
    TObject* Objects(int Index) const override { return FGrid->Objects(ColOf(Index), RowOf(Index)); }
    void PutObject(int Index, TObject* AObject) override
    {
        FGrid->SetObjects(ColOf(Index), RowOf(Index), AObject);
    }
    // Fills the cell after the one the previous Add filled since the last Clear.
    int Add(const AnsiString& S) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    // Empties every cell of the column or row.
    void Clear() override;

private:
    // Index runs along the line and FIndex says which line it is. For the view of column 2, Index
    // 4 means column 2, row 4; for the view of row 2 it means column 4, row 2.
    int ColOf(int Index) const { return FColumn ? FIndex : Index; }
    int RowOf(int Index) const { return FColumn ? Index : FIndex; }

    // Not owned. The grid owns its views, so this pointer stays good for as long as the view
    // exists.
    TStringGrid* FGrid;
    bool FColumn;
    int FIndex;
    // The cell the next Add fills. Put does not move it, so an Add after some Puts still starts at
    // cell 0. It survives between calls to Cols or Rows because the grid returns the same view for
    // the same index.
    int FAdded = 0;
};

GLOTTER_REGISTER_CLASS(TStringGridStrings) { }

// Nothing is published at this level: PublishGrid refers to events that are members of TDrawGrid,
// so it can only serve that class and its descendants.
GLOTTER_REGISTER_CLASS(TCustomGrid) { }

namespace {

// The published members of draw and string grids, in the classic order.
template<class C> void PublishGrid(TClassBuilder<C>& c)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    PublishColorProperties(c, clWindow, false);
    // The counts come before the fixed counts because SetFixedCols and SetFixedRows raise for a
    // value not below the current count. With 10 columns, 7 of them fixed, setting FixedCols first
    // would be checked against the default 5 and fail.
    c.Property("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount).Default(5);
    c.Property("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth)
        .Default(64);
    c.Property("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight)
        .Default(24);
    c.Property("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing).Default(true);
    PublishStateProperties(c);
    c.Property("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor).Default(clBtnFace);
    c.Property("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols).Default(1);
    c.Property("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount).Default(5);
    c.Property("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows).Default(1);
    PublishFontProperties(c);
    c.Property("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth).Default(1);
    c.Property("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions)
        .Default(TGridOptions {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars).Default(ssBoth);
    PublishTabProperties(c, true);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick);
    PublishDragEvents(c);
    c.Property("OnDrawCell", &TDrawGrid::OnDrawCell);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
    c.Property("OnSelectCell", &TDrawGrid::OnSelectCell);
    c.Property("OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged);
}

[[noreturn]] void GridError(const AnsiString& Message) { throw EInvalidOperation(Message); }

[[noreturn]] void IndexError() { GridError("Grid index out of range"); }

// Sizes beyond this would overflow the layout arithmetic.
constexpr int MaxCellSize = 1 << 20;

// Zero passes, which makes a column or row without extent. Layout code must therefore not count on
// every line moving it forward by a pixel.
void CheckSize(int Value, const char* What)
{
    if (Value < 0 || Value > MaxCellSize) GridError("Invalid " + AnsiString(What) + " " + IntToStr(Value));
}

// The line colours of the classic grid: dark between fixed cells, light between others.
constexpr TColor FixedLineColor = clBlack;
constexpr TColor LineColor = clSilver;

} // namespace

GLOTTER_REGISTER_CLASS(TDrawGrid) { PublishGrid(c); }

GLOTTER_REGISTER_CLASS(TStringGrid) { PublishGrid(c); }

// ------------------------------------------------------------------ TCustomGrid

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FFixedColor(clBtnFace)
{
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    SetTabStop(true);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FColCount) return;
    // The fixed count is lowered first so that one scrolled column remains, as ClampCurrent needs.
    // Going from 5 columns with 3 fixed to 2 columns leaves 1 fixed, and column 1 can still be the
    // current one.
    if (Value <= FFixedCols) FFixedCols = Value - 1;
    SetCounts(Value, FRowCount);
}

void TCustomGrid::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FRowCount) return;
    if (Value <= FFixedRows) FFixedRows = Value - 1;
    SetCounts(FColCount, Value);
}

// Both callers have already brought the fixed counts below the new counts. The new counts are
// stored before ClampCurrent and SizeChanged run, since both work from the stored values.
void TCustomGrid::SetCounts(int NewColCount, int NewRowCount)
{
    int oldColCount = FColCount;
    int oldRowCount = FRowCount;
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    // Sizes of removed columns are forgotten, so a column that comes back when the grid grows
    // again has the default width.
    FColWidths.erase(FColWidths.lower_bound(FColCount), FColWidths.end());
    FRowHeights.erase(FRowHeights.lower_bound(FRowCount), FRowHeights.end());
    ClampCurrent();
    SizeChanged(oldColCount, oldRowCount);
    InvalidateGrid();
}

void TCustomGrid::SetFixedCols(int Value)
{
    if (Value < 0) IndexError();
    if (Value >= FColCount) GridError("Fixed column count must be less than column count");
    if (Value == FFixedCols) return;
    FFixedCols = Value;
    // The view, the current cell and the anchor all return to the first scrolled column, so none
    // of them is left on a column that has just become fixed. SelectCell is not asked.
    FLeftCol = FCol = FAnchor.X = Value;
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value)
{
    if (Value < 0) IndexError();
    if (Value >= FRowCount) GridError("Fixed row count must be less than row count");
    if (Value == FFixedRows) return;
    FFixedRows = Value;
    FTopRow = FRow = FAnchor.Y = Value;
    InvalidateGrid();
}

// Brings the current cell, the anchor and the scroll position back among the scrolled cells.
// std::clamp needs its lower bound not to exceed the upper one, so each fixed count must be less
// than its total here.
void TCustomGrid::ClampCurrent()
{
    FCol = std::clamp(FCol, FFixedCols, FColCount - 1);
    FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
    FAnchor.X = std::clamp(FAnchor.X, FFixedCols, FColCount - 1);
    FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, FRowCount - 1);
    FLeftCol = std::clamp(FLeftCol, FFixedCols, FColCount - 1);
    FTopRow = std::clamp(FTopRow, FFixedRows, FRowCount - 1);
}

void TCustomGrid::SetDefaultColWidth(int Value)
{
    CheckSize(Value, "column width");
    // Setting the default drops every individual width. The same value is therefore a no-op only
    // while no column has its own: assigning 64 again to a grid with one column of 100 resets that
    // column.
    if (Value == FDefaultColWidth && FColWidths.empty()) return;
    FDefaultColWidth = Value;
    FColWidths.clear();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    CheckSize(Value, "row height");
    if (Value == FDefaultRowHeight && FRowHeights.empty()) return;
    FDefaultRowHeight = Value;
    FRowHeights.clear();
    InvalidateGrid();
}

int TCustomGrid::ColWidths(int Index) const
{
    if (Index < 0 || Index >= FColCount) IndexError();
    auto found = FColWidths.find(Index);
    // Only columns given a width of their own have an entry; the others take the default.
    return found == FColWidths.end() ? FDefaultColWidth : found->second;
}

void TCustomGrid::SetColWidths(int Index, int Value)
{
    if (Index < 0 || Index >= FColCount) IndexError();
    CheckSize(Value, "column width");
    if (ColWidths(Index) == Value) return;
    FColWidths[Index] = Value;
    InvalidateGrid();
}

int TCustomGrid::RowHeights(int Index) const
{
    if (Index < 0 || Index >= FRowCount) IndexError();
    auto found = FRowHeights.find(Index);
    return found == FRowHeights.end() ? FDefaultRowHeight : found->second;
}

void TCustomGrid::SetRowHeights(int Index, int Value)
{
    if (Index < 0 || Index >= FRowCount) IndexError();
    CheckSize(Value, "row height");
    if (RowHeights(Index) == Value) return;
    FRowHeights[Index] = Value;
    InvalidateGrid();
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    CheckSize(Value, "grid line width");
    if (Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions) return;
    FOptions = Value;
    // With whole rows selected the current column is pinned to the first scrolled one; MoveTo
    // keeps it there on later moves.
    if (FOptions.Contains(goRowSelect)) FCol = FFixedCols;
    ViewChanged(vcStyle);
    InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing) return;
    FDefaultDrawing = Value;
    InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    ViewChanged(vcColor);
    InvalidateGrid();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    ViewChanged(vcStyle);
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    ViewChanged(vcStyle);
    InvalidateGrid();
}

void TCustomGrid::CheckCell(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) IndexError();
}

void TCustomGrid::SetCol(int Value)
{
    if (Value == FCol) return;
    // While the form file is read, the value is only checked against the counts read so far and
    // stored: no SelectCell, no scrolling and no Click. Loaded later moves it off the fixed cells
    // if needed.
    if (HasState(csLoading)) {
        CheckCell(Value, FRow);
        FCol = Value;
        return;
    }
    MoveCurrent(Value, FRow);
}

void TCustomGrid::SetRow(int Value)
{
    if (Value == FRow) return;
    if (HasState(csLoading)) {
        CheckCell(FCol, Value);
        FRow = Value;
        return;
    }
    MoveCurrent(FCol, Value);
}

bool TCustomGrid::MoveCurrent(int ACol, int ARow) { return MoveTo(ACol, ARow, true); }

// A refusal by SelectCell leaves everything as it was. With MoveAnchor false the anchor stays and
// the selection stretches from it to the new cell, but only when goRangeSelect is set; otherwise
// the anchor always follows.
bool TCustomGrid::MoveTo(int ACol, int ARow, bool MoveAnchor)
{
    CheckCell(ACol, ARow);
    if (!SelectCell(ACol, ARow)) return false;
    FCol = FOptions.Contains(goRowSelect) ? FFixedCols : ACol;
    FRow = ARow;
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = {FCol, FRow};
    ScrollInView(FCol, FRow);
    ViewChanged(vcState);
    InvalidateGrid();
    // Comes last, so that a click handler sees the new current cell, selection and scroll
    // position.
    Click();
    return true;
}

bool TCustomGrid::UserChooseItem(int Index)
{
    // Index is a row counted from 0, fixed rows included; the current column is kept. An index out
    // of range raises through CheckCell.
    MoveCurrent(FCol, Index);
    return true;
}

TGridRect TCustomGrid::Selection() const
{
    if (FOptions.Contains(goRowSelect)) return {FFixedCols, FRow, FColCount - 1, FRow};
    // The anchor may lie on any side of the current cell, so the corners are sorted. Current cell
    // (4, 2) with anchor (2, 5) gives columns 2 to 4 and rows 2 to 5.
    return {std::min(FCol, FAnchor.X), std::min(FRow, FAnchor.Y), std::max(FCol, FAnchor.X),
        std::max(FRow, FAnchor.Y)};
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    CheckCell(Value.Left, Value.Top);
    CheckCell(Value.Right, Value.Bottom);
    // The top left corner becomes the current cell and the opposite one the anchor. Unlike MoveTo,
    // this neither asks SelectCell, nor scrolls, nor fires Click.
    FCol = Value.Left;
    FRow = Value.Top;
    FAnchor = {Value.Right, Value.Bottom};
    ViewChanged(vcState);
    InvalidateGrid();
}

void TCustomGrid::SetLeftCol(int Value)
{
    // Out of range values are clamped, not refused. TopLeftChanged is called only when the clamped
    // value differs from the present one.
    Value = std::clamp(Value, FFixedCols, FColCount - 1);
    if (Value == FLeftCol) return;
    FLeftCol = Value;
    TopLeftChanged();
    InvalidateGrid();
}

void TCustomGrid::SetTopRow(int Value)
{
    Value = std::clamp(Value, FFixedRows, FRowCount - 1);
    if (Value == FTopRow) return;
    FTopRow = Value;
    TopLeftChanged();
    InvalidateGrid();
}

// One direction of the grid: columns across or rows down.
struct TGridAxis {
    // Number of fixed lines, which are laid out first and do not scroll.
    int Fixed;
    int First; // the first scrolled line shown
    int Count;
    int Room; // client pixels
    int Line; // grid line width
    // Gives the extent of a line by index, without its grid line. The functions made by ColAxis
    // and RowAxis call back into the grid and raise for an index outside it.
    std::function<int(int)> Size;

    // At most this many lines are walked, so that lines of no size end a walk too.
    int64_t Limit() const { return static_cast<int64_t>(std::max(Room, 0)) + 2; }

    // Fixed lines, then scrolled ones from First, with their starts, while they
    // start inside the room.
    std::vector<std::pair<int, int>> Lay() const
    {
        std::vector<std::pair<int, int>> result;
        // Kept in 64 bits while adding; the cast to int below loses nothing because a start is
        // stored only while it is less than Room.
        int64_t at = 0;
        auto walk = [&](int from, int to) {
            for (int i = from; i < to && at < Room && static_cast<int64_t>(result.size()) < 2 * Limit();
                 ++i) {
                result.emplace_back(i, static_cast<int>(at));
                at += static_cast<int64_t>(Size(i)) + Line;
            }
        };
        // One running position serves both walks, so line First starts right after the last fixed
        // one. With 5 columns of 64, a line width of 1, 1 fixed, First 3 and Room 200, the result
        // is (0, 0), (3, 65), (4, 130). The last entry may be cut off by the edge of the room.
        walk(0, Fixed);
        walk(First, Count);
        return result;
    }

    int64_t FixedExtent() const
    {
        int64_t extent = 0;
        for (int i = 0; i < Fixed && i < Limit(); ++i)
            extent += static_cast<int64_t>(Size(i)) + Line;
        return extent;
    }

    // Scrolled lines from Top that fit whole; at least 1.
    int Fitting(int Top) const
    {
        // A line fits only if its grid line fits too. Room 200 less a fixed 65 leaves 135, so with
        // columns of 64 and a line of 1 two fit: 70 and then 5 pixels remain, and a third does
        // not.
        int64_t room = Room - FixedExtent();
        int count = 0;
        for (int i = Top; i < Count && count < Limit(); ++i) {
            room -= static_cast<int64_t>(Size(i)) + Line;
            if (room < 0) break;
            ++count;
        }
        // A scrolled line larger than the room still counts as one, so paging always moves and
        // ScrollTarget accepts such a line as shown once it is the first.
        return std::max(count, 1);
    }

    // The first scrolled line that shows Index with as little scrolling as can be.
    int ScrollTarget(int Index) const
    {
        // A line before the view becomes the first one shown; a line already wholly in view
        // changes nothing.
        if (Index < First) return Index;
        if (Index < First + Fitting(First)) return First;
        int64_t room = Room - FixedExtent();
        int64_t used = static_cast<int64_t>(Size(Index)) + Line;
        int top = Index;
        // For a line past the view, lines before it are added while they fit, which puts it last.
        // With a room of 120, rows of 24, a line of 1, 1 fixed row and First 1, 95 pixels are
        // left. Index 6 takes 25, rows 5 and 4 bring it to 75, and row 3 would need 100, so the
        // answer is 4.
        for (int steps = 0; top > First && steps < Limit(); ++steps) {
            int64_t next = used + Size(top - 1) + Line;
            if (next > room) break;
            used = next;
            --top;
        }
        return top;
    }
};

TGridAxis TCustomGrid::ColAxis() const
{
    // Counts and client size are copied here while sizes are looked up live, so an axis is for
    // immediate use and must not be kept across a change to the grid.
    return {FFixedCols, FLeftCol, FColCount, ClientWidth(), FGridLineWidth,
        [this](int i) { return ColWidths(i); }};
}

TGridAxis TCustomGrid::RowAxis() const
{
    return {FFixedRows, FTopRow, FRowCount, ClientHeight(), FGridLineWidth,
        [this](int i) { return RowHeights(i); }};
}

std::vector<std::pair<int, int>> TCustomGrid::VisibleCols() const { return ColAxis().Lay(); }

std::vector<std::pair<int, int>> TCustomGrid::VisibleRows() const { return RowAxis().Lay(); }

// Counts only the scrolled columns that fit whole, whereas VisibleCols also lists the fixed ones
// and one that is cut off.
int TCustomGrid::VisibleColCount() const { return ColAxis().Fitting(FLeftCol); }

int TCustomGrid::VisibleRowCount() const { return RowAxis().Fitting(FTopRow); }

void TCustomGrid::ScrollInView(int ACol, int ARow)
{
    // A fixed row or column needs no scrolling in its direction. Each setter reports its own
    // change, so a diagonal move can call TopLeftChanged twice.
    if (ARow >= FFixedRows) SetTopRow(RowAxis().ScrollTarget(ARow));
    if (ACol >= FFixedCols) SetLeftCol(ColAxis().ScrollTarget(ACol));
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    auto cols = VisibleCols();
    auto rows = VisibleRows();
    auto col = std::find_if(cols.begin(), cols.end(), [&](auto& entry) { return entry.first == ACol; });
    auto row = std::find_if(rows.begin(), rows.end(), [&](auto& entry) { return entry.first == ARow; });
    // A cell that is scrolled out of view gives an empty rectangle. Otherwise the rectangle leaves
    // out the grid lines and may reach beyond the client area.
    if (col == cols.end() || row == rows.end()) return TRect {};
    return Bounds(col->second, row->second, ColWidths(ACol), RowHeights(ARow));
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    TGridCoord coord {-1, -1};
    for (auto [col, left] : VisibleCols())
        if (X >= left && X < left + ColWidths(col) + FGridLineWidth) coord.X = col;
    for (auto [row, top] : VisibleRows())
        if (Y >= top && Y < top + RowHeights(row) + FGridLineWidth) coord.Y = row;
    // A miss in one direction makes both -1, so callers never get half a cell.
    if (coord.X < 0 || coord.Y < 0) return {-1, -1};
    return coord;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    TGridCoord coord = MouseCoord(X, Y);
    ACol = coord.X;
    ARow = coord.Y;
}

TGridDrawState TCustomGrid::CellState(int ACol, int ARow) const
{
    TGridDrawState state;
    // Fixed cells return early and so are never marked selected or focused, even if a selection
    // rectangle covers them.
    if (ACol < FFixedCols || ARow < FFixedRows) return state << gdFixed;
    if (Selection().Contains(ACol, ARow)) state << gdSelected;
    if (ACol == FCol && ARow == FRow && Focused()) state << gdFocused;
    return state;
}

void TCustomGrid::PrepareCanvas(TGridDrawState State)
{
    TCanvas* canvas = Canvas();
    // The canvas is shared by all cells, so the font is set afresh for each; otherwise the
    // highlight text colour of one cell would carry over to the next.
    canvas->Font()->Assign(Font());
    // The focused cell is left unhighlighted, which sets it apart within a selected range, unless
    // goDrawFocusSelected or goRowSelect asks for it.
    bool highlighted = State.Contains(gdSelected)
        && (!State.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected)
            || FOptions.Contains(goRowSelect));
    if (State.Contains(gdFixed)) {
        canvas->Brush()->SetColor(FFixedColor);
    } else if (highlighted) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
    } else {
        canvas->Brush()->SetColor(Color());
    }
}

void TCustomGrid::PaintCell(int ACol, int ARow, const TRect& Rect)
{
    TGridDrawState state = CellState(ACol, ARow);
    PrepareCanvas(state);
    // The fill comes before DrawCell so that it does not cover what is drawn there. With default
    // drawing off, the handler still gets the font and brush prepared for the state.
    if (FDefaultDrawing) Canvas()->FillRect(Rect);
    DrawCell(ACol, ARow, Rect, state);
}

void TCustomGrid::PaintLines(const TRect& Cell, bool Fixed)
{
    if (FGridLineWidth == 0) return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Fixed ? FixedLineColor : LineColor);
    // The lines lie just outside the cell, to its right and below. Both cover the corner where
    // they meet, so it is painted even if only one direction is switched on.
    if (FOptions.Contains(Fixed ? goFixedVertLine : goVertLine))
        canvas->FillRect(
            Rect(Cell.Right, Cell.Top, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth));
    if (FOptions.Contains(Fixed ? goFixedHorzLine : goHorzLine))
        canvas->FillRect(
            Rect(Cell.Left, Cell.Bottom, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth));
}

void TCustomGrid::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    // This fill is the only painting for the area beyond the last cell and for the gaps between
    // cells whose lines are switched off.
    canvas->FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
    auto cols = VisibleCols();
    for (auto [row, top] : VisibleRows()) {
        for (auto [col, left] : cols) {
            TRect cell = Bounds(left, top, ColWidths(col), RowHeights(row));
            // A cell without width or height is not drawn, but its grid lines still are, matching
            // the space the layout reserves for them.
            if (!cell.IsEmpty()) PaintCell(col, row, cell);
            PaintLines(cell, col < FFixedCols || row < FFixedRows);
        }
    }
}

void TCustomGrid::InvalidateGrid()
{
    if (!HasState(csLoading)) Invalidate();
}

void TCustomGrid::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_GETDLGCODE) {
        // Claims the arrow keys, and Tab with goTabs, which dialog key handling would otherwise
        // use to move the focus to another control.
        Message.Result = DLGC_WANTARROWS | (FOptions.Contains(goTabs) ? DLGC_WANTTAB : 0);
        return;
    }
    TCustomControl::WndProc(Message);
}

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    // The inherited handling runs first, and Key is passed by reference, so the switch sees any
    // change made to it; a Key set to 0 there ends in the default case.
    TCustomControl::KeyDown(Key, Shift);
    int col = FCol;
    int row = FRow;
    bool ctrl = Shift.Contains(ssCtrl);
    // For Tab, Shift means backwards, so it does not extend the selection.
    bool extend = Shift.Contains(ssShift) && Key != VK_TAB;
    switch (Key) {
    case VK_UP:
        --row;
        break;
    case VK_DOWN:
        ++row;
        break;
    case VK_LEFT:
        --col;
        break;
    case VK_RIGHT:
        ++col;
        break;
    case VK_PRIOR:
        row -= VisibleRowCount();
        break;
    case VK_NEXT:
        row += VisibleRowCount();
        break;
    case VK_HOME:
        if (ctrl)
            row = 0;
        else
            col = 0;
        break;
    case VK_END:
        if (ctrl)
            row = FRowCount - 1;
        else
            col = FColCount - 1;
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs)) return;
        col += Shift.Contains(ssShift) ? -1 : 1;
        break;
    default:
        return;
    }
    // The key counts as handled even at an edge of the grid where the cell does not change.
    Key = 0;
    // Home and End above may name a fixed cell, and paging may overshoot; the clamp settles both.
    // With 1 fixed column Home gives column 1.
    col = std::clamp(col, FFixedCols, FColCount - 1);
    row = std::clamp(row, FFixedRows, FRowCount - 1);
    if (col != FCol || row != FRow) MoveTo(col, row, !extend);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The second press of a double click is left out, so SelectCell and Click do not run again for
    // it.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        TGridCoord coord = MouseCoord(X, Y);
        // MouseCoord answers -1 off the cells, which is below any fixed count, so this test
        // rejects both fixed cells and empty space.
        if (coord.X >= FFixedCols && coord.Y >= FFixedRows)
            MoveTo(coord.X, coord.Y, !Shift.Contains(ssShift));
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::DefineProperties(TFiler* Filer)
{
    TCustomControl::DefineProperties(Filer);
    // The count is read when the reader function runs, so ColCount must be set before the widths;
    // any beyond it would be dropped. The last argument leaves the property out when no column has
    // a width of its own.
    Filer->DefineProperty(
        "ColWidths", [this](TReader* Reader) { ReadSizes(Reader, FColWidths, FColCount); },
        [this](TWriter* Writer) { WriteSizes(Writer, FColWidths, FColCount, FDefaultColWidth); },
        !FColWidths.empty());
    Filer->DefineProperty(
        "RowHeights", [this](TReader* Reader) { ReadSizes(Reader, FRowHeights, FRowCount); },
        [this](TWriter* Writer) { WriteSizes(Writer, FRowHeights, FRowCount, FDefaultRowHeight); },
        !FRowHeights.empty());
}

// Sizes beyond Count are read and dropped; a shorter list leaves the rest default.
void TCustomGrid::ReadSizes(TReader* Reader, std::map<int, int>& Sizes, int Count)
{
    Reader->ReadListBegin();
    for (int index = 0; !Reader->EndOfList(); ++index) {
        int size = Reader->ReadInteger();
        CheckSize(size, "size of a column or row");
        if (index < Count) Sizes[index] = size;
    }
    Reader->ReadListEnd();
    InvalidateGrid();
}

// Up to the last column or row with a size of its own.
void TCustomGrid::WriteSizes(TWriter* Writer, const std::map<int, int>& Sizes, int Count, int Default) const
{
    Writer->WriteListBegin();
    // The format is a plain list from index 0, so gaps are filled with the default. If only column
    // 2 has its own width, 100, the list is 64, 64, 100.
    int last = Sizes.empty() ? -1 : Sizes.rbegin()->first;
    for (int index = 0; index <= last && index < Count; ++index) {
        auto found = Sizes.find(index);
        Writer->WriteInteger(found == Sizes.end() ? Default : found->second);
    }
    Writer->WriteListEnd();
}

void TCustomGrid::Loaded()
{
    TCustomControl::Loaded();
    // Positions stored during loading were checked only against the counts, so they may sit on
    // fixed cells. This restores the rule once all properties are known.
    ClampCurrent();
    Invalidate();
}

// ------------------------------------------------------------------ TDrawGrid

TDrawGrid::TDrawGrid(TComponent* AOwner)
    : TCustomGrid(AOwner)
{
}

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDrawGrid::SelectCell(int ACol, int ARow)
{
    // Without a handler every cell may be selected; a handler refuses by clearing the flag.
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

void TDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// ---------------------------------------------------------------- TStringGrid

TStringGrid::TStringGrid(TComponent* AOwner)
    : TDrawGrid(AOwner)
{
}

TStringGrid::~TStringGrid() = default;

AnsiString TStringGrid::Cells(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    auto found = FCells.find(Key(ACol, ARow));
    return found == FCells.end() ? AnsiString() : found->second.Text;
}

void TStringGrid::SetCells(int ACol, int ARow, const AnsiString& Value)
{
    CheckCell(ACol, ARow);
    // The object is carried over, because StoreCell replaces the whole entry.
    TCell cell {Value, Objects(ACol, ARow)};
    if (cell.Text == Cells(ACol, ARow)) return;
    StoreCell(ACol, ARow, cell);
    InvalidateGrid();
}

TObject* TStringGrid::Objects(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    auto found = FCells.find(Key(ACol, ARow));
    return found == FCells.end() ? nullptr : found->second.Object;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value)
{
    CheckCell(ACol, ARow);
    // No repaint is requested, as the default drawing shows only text. A handler that draws from
    // Objects needs an Invalidate of its own.
    StoreCell(ACol, ARow, {Cells(ACol, ARow), Value});
}

void TStringGrid::StoreCell(int ACol, int ARow, const TCell& Cell)
{
    // A cell with neither text nor object has no entry, and Cells and Objects answer empty and
    // null for it. Large empty grids thus cost no storage.
    if (Cell.Text.empty() && !Cell.Object)
        FCells.erase(Key(ACol, ARow));
    else
        FCells[Key(ACol, ARow)] = Cell;
}

void TStringGrid::ClearLine(bool Column, int Index)
{
    // Keys hold the row in the upper 32 bits and the column in the lower ones, so a row is one
    // contiguous range: row 2 runs from 2 * 2^32 up to, not including, 3 * 2^32. The cells of a
    // column are scattered, so all entries are examined. Objects go along with the texts.
    if (Column)
        std::erase_if(FCells,
            [&](const auto& entry) { return static_cast<int>(static_cast<uint32_t>(entry.first)) == Index; });
    else
        FCells.erase(FCells.lower_bound(Key(0, Index)), FCells.lower_bound(Key(0, Index + 1)));
    InvalidateGrid();
}

TStrings* TStringGrid::Cols(int Index) const
{
    if (Index < 0 || Index >= ColCount()) IndexError();
    // Views are made on first use and kept, so repeated Cols(1)->Add calls fill successive cells.
    // The grid owns the view; callers must not free it.
    auto& view = FColViews[Index];
    if (!view) view = std::make_unique<TStringGridStrings>(const_cast<TStringGrid*>(this), true, Index);
    return view.get();
}

TStrings* TStringGrid::Rows(int Index) const
{
    if (Index < 0 || Index >= RowCount()) IndexError();
    auto& view = FRowViews[Index];
    if (!view) view = std::make_unique<TStringGridStrings>(const_cast<TStringGrid*>(this), false, Index);
    return view.get();
}

void TStringGrid::SetCols(int Index, TStrings* Value) { Cols(Index)->Assign(Value); }

void TStringGrid::SetRows(int Index, TStrings* Value) { Rows(Index)->Assign(Value); }

void TStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    // Works from the new counts, which SetCounts has already stored. Content of removed cells is
    // lost and does not return if the grid grows again.
    std::erase_if(FCells, [&](const auto& entry) {
        int row = static_cast<int>(entry.first >> 32);
        int col = static_cast<int>(static_cast<uint32_t>(entry.first));
        return col >= ColCount() || row >= RowCount();
    });
    // Destroys the views of removed lines, so a pointer obtained from Cols or Rows for such a line
    // must not be used after the grid shrinks.
    FColViews.erase(FColViews.lower_bound(ColCount()), FColViews.end());
    FRowViews.erase(FRowViews.lower_bound(RowCount()), FRowViews.end());
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    // The text goes in before OnDrawCell fires, so a handler draws on top of it. The 2 pixel
    // offset keeps it off the cell's edge.
    if (DefaultDrawing()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

// --------------------------------------------------------- TStringGridStrings

int TStringGridStrings::Add(const AnsiString& S)
{
    // The length is fixed by the grid, so Add overwrites cells instead of growing the list. In a
    // grid of 5 rows a column takes five Adds after Clear, and the sixth raises.
    if (FAdded >= Count())
        GridError("Grid " + AnsiString(FColumn ? "column " : "row ") + IntToStr(FIndex) + " is full");
    Put(FAdded, S);
    return FAdded++;
}

void TStringGridStrings::Insert(int Index, const AnsiString& S)
{
    // Only the position Add would fill next is accepted, which makes the insertion an append;
    // anywhere else cells would have to shift.
    if (Index != FAdded) GridError("Cannot insert into a grid column or row");
    Add(S);
}

void TStringGridStrings::Delete(int Index) { GridError("Cannot delete from a grid column or row"); }

void TStringGridStrings::Clear()
{
    FGrid->ClearLine(FColumn, FIndex);
    // Starts filling from cell 0 again; without this, Adds after a Clear would continue where the
    // earlier ones stopped.
    FAdded = 0;
}
