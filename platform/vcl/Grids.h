#pragma once
// Grids: TCustomGrid, TDrawGrid and TStringGrid.
//
// Rules of the module:
// - Columns and rows are numbered from 0; the first FixedCols columns and
//   FixedRows rows are fixed (titles) and do not scroll. FixedCols must stay below
//   ColCount and FixedRows below RowCount; a ColCount or RowCount at or below the
//   fixed count lowers the fixed count. Counts are at least 1. Setting a fixed
//   count moves the current cell and the scrolled origin to the first cell after
//   the fixed ones.
// - Widths, heights and GridLineWidth are 0 to 1048576 pixels; other values raise
//   EInvalidOperation.
// - Widths and heights are DefaultColWidth and DefaultRowHeight until a column or
//   row gets its own; setting a default drops the individual sizes. Individual
//   sizes are stored in form files as the pseudo-properties ColWidths and
//   RowHeights, lists of integers.
// - An index out of range, or fixed counts out of range, raise EInvalidOperation
//   and leave the grid as it was.
// - The current cell (Col, Row) moves through MoveCurrent: OnSelectCell may
//   refuse it; once it moved, OnClick fires. This holds for setting Col and Row
//   from code too, as in the classic grids (not while the grid is loading).
//   With goRowSelect the selection is the whole current row.
// - Painting draws the fixed rows and columns and the scrolled cells from TopRow
//   and LeftCol that fit the client area, separated by GridLineWidth pixels of
//   grid lines. Before each cell is drawn the canvas gets the grid's font and a
//   brush of FixedColor for fixed cells, clHighlight with clHighlightText for
//   selected ones, else the grid's Color; with DefaultDrawing the cell is filled
//   with it (and a string grid draws its text at 2, 2 inside the cell). Then
//   DrawCell runs, which for a draw grid calls OnDrawCell. Cells of no size are
//   not drawn.
// - TStringGrid keeps its cells sparsely; shrinking ColCount or RowCount drops
//   the cells outside. Cols(i) and Rows(i) are TStrings views of one column or
//   row; they cannot grow or shrink.
//
// NOTE: there is no in-place editor; goEditing is kept but has no effect yet.
// Sizing and moving columns and rows with the mouse are not implemented either.
#include <map>
#include <memory>
#include <vector>

#include "platform/graphics/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

class TReader;
class TWriter;
class TStringGridStrings;
struct TGridAxis;

GLOTTER_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
    goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking)
GLOTTER_SET(TGridOptions, TGridOption)
GLOTTER_ENUM(TGridDrawStateFlag, gdSelected, gdFocused, gdFixed)
GLOTTER_SET(TGridDrawState, TGridDrawStateFlag)

struct TGridCoord {
    int X = 0;
    int Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

// A block of cells; Right and Bottom are included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int ACol, int ARow) const
    {
        return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
    }
    bool operator==(const TGridRect&) const = default;
};

GLOTTER_EVENT(TDrawCellEvent, void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State))
GLOTTER_EVENT(TSelectCellEvent, void(TObject* Sender, int ACol, int ARow, bool& CanSelect))

// ------------------------------------------------------------------ TCustomGrid

class TCustomGrid : public TCustomControl {
    GLOTTER_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);

    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    // The current cell.
    int Col() const { return FCol; }
    void SetCol(int Value);
    int Row() const { return FRow; }
    void SetRow(int Value);
    // Moves the current cell as the user does: OnSelectCell, then OnClick; false
    // when OnSelectCell refused. Raises EInvalidOperation out of range.
    bool MoveCurrent(int ACol, int ARow);
    bool UserChooseItem(int Index) override; // chooses row Index
    TGridRect Selection() const;
    void SetSelection(const TGridRect& Value);

    // The first scrolled column and row shown.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int Value);
    int TopRow() const { return FTopRow; }
    void SetTopRow(int Value);
    // Scrolled columns and rows that fit the client area whole (at least 1).
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // The rectangle of a cell in client coordinates, without its grid lines;
    // empty when the cell is not in view.
    TRect CellRect(int ACol, int ARow) const;
    // The cell at a client point; -1, -1 when there is none.
    TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    void Paint() override;

    void DefineProperties(TFiler* Filer) override;
    void Loaded() override;

protected:
    // Draws one cell; the canvas is prepared as the module comment says.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) = 0;
    virtual bool SelectCell(int ACol, int ARow) { return true; }
    // After ColCount or RowCount changed; the old counts are given.
    virtual void SizeChanged(int OldColCount, int OldRowCount) { }
    virtual void TopLeftChanged() { }

    void WndProc(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void CheckCell(int ACol, int ARow) const;
    void InvalidateGrid();

private:
    bool MoveTo(int ACol, int ARow, bool MoveAnchor);
    TGridAxis ColAxis() const;
    TGridAxis RowAxis() const;
    void SetCounts(int NewColCount, int NewRowCount);
    void ClampCurrent();
    void ScrollInView(int ACol, int ARow);
    TGridDrawState CellState(int ACol, int ARow) const;
    void PrepareCanvas(TGridDrawState State);
    void PaintCell(int ACol, int ARow, const TRect& Rect);
    void PaintLines(const TRect& Cell, bool Fixed);
    // Visible columns (rows) with their left (top) edges, fixed ones first.
    std::vector<std::pair<int, int>> VisibleCols() const;
    std::vector<std::pair<int, int>> VisibleRows() const;
    void ReadSizes(TReader* Reader, std::map<int, int>& Sizes, int Count);
    void WriteSizes(TWriter* Writer, const std::map<int, int>& Sizes, int Count, int Default) const;

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    std::map<int, int> FColWidths; // only the columns with their own width
    std::map<int, int> FRowHeights;
    int FGridLineWidth = 1;
    TGridOptions FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    bool FDefaultDrawing = true;
    TColor FFixedColor;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
    int FCol = 1;
    int FRow = 1;
    TGridCoord FAnchor {1, 1};
    int FLeftCol = 1;
    int FTopRow = 1;
};

// ------------------------------------------------------------------ TDrawGrid

class TDrawGrid : public TCustomGrid {
    GLOTTER_CLASS(TDrawGrid, TCustomGrid)
public:
    explicit TDrawGrid(TComponent* AOwner);

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void TopLeftChanged() override;
};

// ---------------------------------------------------------------- TStringGrid

class TStringGrid : public TDrawGrid {
    GLOTTER_CLASS(TStringGrid, TDrawGrid)
public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Each raises EInvalidOperation for a cell outside ColCount x RowCount.
    AnsiString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const AnsiString& Value);
    TObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject* Value);
    // Views of column (row) Index; valid as long as the grid lives.
    TStrings* Cols(int Index) const;
    TStrings* Rows(int Index) const;
    void SetCols(int Index, TStrings* Value);
    void SetRows(int Index, TStrings* Value);

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

private:
    friend class TStringGridStrings;
    struct TCell {
        AnsiString Text;
        TObject* Object = nullptr;
    };
    static int64_t Key(int ACol, int ARow)
    {
        return (static_cast<int64_t>(ARow) << 32) | static_cast<uint32_t>(ACol);
    }
    void StoreCell(int ACol, int ARow, const TCell& Cell);
    void ClearLine(bool Column, int Index);

    std::map<int64_t, TCell> FCells; // only cells with text or an object
    mutable std::map<int, std::unique_ptr<TStringGridStrings>> FColViews;
    mutable std::map<int, std::unique_ptr<TStringGridStrings>> FRowViews;
};
