/*
 * Lays out and paints a grid whose columns come from a collection of column objects, with no data
 * behind it. Column setters report to the collection, whose Update calls LayoutChanged on the
 * grid; that rebuilds options, row and column counts and widths from the column list, while title
 * changes merely repaint. Fonts flow the other way: a change of the grid's Font or TitleFont is
 * pushed down through ParentFontChanged into those columns and titles whose own font was not
 * changed. Grid column numbers and collection indexes differ by the indicator column, and
 * GridColumnOf and ColumnAt convert between them.
 */
#include "platform/vcl/DBGrids.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/vcl/Menus.h"

GLOTTER_REGISTER_CLASS(TColumnTitle)
{
    c.Property("Alignment", &TColumnTitle::Alignment, &TColumnTitle::SetAlignment).Default(taLeftJustify);
    c.Property("Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption);
    c.Property("Color", &TColumnTitle::Color, &TColumnTitle::SetColor).Default(clBtnFace);
    // Keyed to a flag rather than a default value, because the inherited font differs from grid to
    // grid.
    c.Property("Font", &TColumnTitle::Font, &TColumnTitle::SetFont).Stored(&TColumnTitle::IsFontStored);
}

GLOTTER_REGISTER_CLASS(TColumn)
{
    c.Property("Alignment", &TColumn::Alignment, &TColumn::SetAlignment).Default(taLeftJustify);
    c.Property("Color", &TColumn::Color, &TColumn::SetColor).Default(clWindow);
    c.Property("FieldName", &TColumn::FieldName, &TColumn::SetFieldName);
    c.Property("Font", &TColumn::Font, &TColumn::SetFont).Stored(&TColumn::IsFontStored);
    c.Property("ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).Default(false);
    c.Property("Title", &TColumn::Title, &TColumn::SetTitle);
    c.Property("Visible", &TColumn::Visible, &TColumn::SetVisible).Default(true);
    c.Property("Width", &TColumn::Width, &TColumn::SetWidth).Default(64);
}

GLOTTER_REGISTER_CLASS(TDBGridColumns) { }

GLOTTER_REGISTER_CLASS(TDBGrid)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    PublishColorProperties(c, clWindow, false);
    c.Property("Columns", &TDBGrid::Columns, &TDBGrid::SetColumns);
    c.Property("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing).Default(true);
    PublishStateProperties(c);
    c.Property("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor).Default(clBtnFace);
    PublishFontProperties(c);
    // This default set has to match the one in the TDBGrid constructor. In VCL-style streaming a
    // value equal to its default is not written, so a loaded grid keeps whatever the constructor
    // gave it.
    c.Property("Options", &TDBGrid::Options, &TDBGrid::SetOptions)
        .Default(TDBGridOptions {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
            dgTabs, dgConfirmDelete, dgCancelOnExit});
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly).Default(false);
    PublishTabProperties(c, true);
    c.Property("TitleFont", &TDBGrid::TitleFont, &TDBGrid::SetTitleFont);
    c.Property("OnDblClick", &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    c.Property("OnTitleClick", &TDBGrid::OnTitleClick);
}

namespace {

constexpr int IndicatorWidth = 11;

// Copies Source into Target without counting it as a change of the user's.
void CopyFont(TFont* Target, const TFont* Source, bool& Copying)
{
    // Target's OnChange handler reads this flag while Assign runs. With it set the owner still
    // hears of the change, but FFontChanged stays as it was, so an inherited font is not mistaken
    // for a custom one.
    Copying = true;
    Target->Assign(const_cast<TFont*>(Source));
    Copying = false;
}

} // namespace

// ---------------------------------------------------------------- TColumnTitle

TColumnTitle::TColumnTitle(TColumn* AColumn)
    : FColumn(AColumn)
    , FColor(clBtnFace)
    , FFont(std::make_unique<TFont>())
{
    // The copy comes before OnChange is hooked up, so construction notifies nobody. A column
    // outside a TDBGridColumns has no grid, and its title keeps a plain TFont.
    if (TDBGrid* grid = AColumn->Grid()) CopyFont(FFont.get(), grid->TitleFont(), FCopyingFont);
    FFont->OnChange = [this](TObject*) {
        if (!FCopyingFont) FFontChanged = true;
        Changed();
    };
}

TColumnTitle::~TColumnTitle() = default;

void TColumnTitle::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed();
}

void TColumnTitle::SetCaption(const AnsiString& Value)
{
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

AnsiString TColumnTitle::DisplayCaption() const { return FCaption.empty() ? FColumn->FieldName() : FCaption; }

void TColumnTitle::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TColumnTitle::SetFont(TFont* Value) { FFont->Assign(Value); }

void TColumnTitle::Assign(TPersistent* Source)
{
    auto* title = dynamic_cast<TColumnTitle*>(Source);
    if (!title) {
        TPersistent::Assign(Source);
        return;
    }
    FAlignment = title->FAlignment;
    FCaption = title->FCaption;
    FColor = title->FColor;
    CopyFont(FFont.get(), title->FFont.get(), FCopyingFont);
    // The flag is taken over along with the font: the copy of a title that still follows TitleFont
    // goes on following its own grid's TitleFont.
    FFontChanged = title->FFontChanged;
    Changed();
}

TPersistent* TColumnTitle::GetOwner() const { return FColumn; }

void TColumnTitle::Changed()
{
    if (TDBGrid* grid = FColumn->Grid()) grid->Invalidate();
}

// --------------------------------------------------------------------- TColumn

TColumn::TColumn(TCollection* Collection)
    : TCollectionItem(Collection)
    , FColor(clWindow)
    , FFont(std::make_unique<TFont>())
{
    if (TDBGrid* grid = Grid()) CopyFont(FFont.get(), grid->Font(), FCopyingFont);
    FFont->OnChange = [this](TObject*) {
        if (!FCopyingFont) FFontChanged = true;
        Changed(false);
    };
    // Built last, as the title's constructor calls back into Grid() on this column, which needs
    // the collection already set by the base class.
    FTitle = std::make_unique<TColumnTitle>(this);
}

TColumn::~TColumn() = default;

TDBGrid* TColumn::Grid() const
{
    // Yields nullptr for a column without a collection or in one of another type, so callers have
    // to check the result.
    auto* columns = dynamic_cast<TDBGridColumns*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

void TColumn::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed(false);
}

void TColumn::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed(false);
}

void TColumn::SetFieldName(const AnsiString& Value)
{
    if (FFieldName == Value) return;
    FFieldName = Value;
    Changed(false);
}

void TColumn::SetFont(TFont* Value) { FFont->Assign(Value); }

void TColumn::SetReadOnly(bool Value)
{
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    Changed(false);
}

void TColumn::SetTitle(TColumnTitle* Value) { FTitle->Assign(Value); }

void TColumn::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    FVisible = Value;
    Changed(true);
}

void TColumn::SetWidth(int Value)
{
    // Clamping comes before the comparison, so setting -5 on a column of width 0 counts as no
    // change and causes no new layout.
    Value = std::max(Value, 0);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

void TColumn::Assign(TPersistent* Source)
{
    auto* column = dynamic_cast<TColumn*>(Source);
    if (!column) {
        TCollectionItem::Assign(Source);
        return;
    }
    FAlignment = column->FAlignment;
    FColor = column->FColor;
    FFieldName = column->FFieldName;
    CopyFont(FFont.get(), column->FFont.get(), FCopyingFont);
    FFontChanged = column->FFontChanged;
    FReadOnly = column->FReadOnly;
    FTitle->Assign(column->FTitle.get());
    FVisible = column->FVisible;
    FWidth = column->FWidth;
    // Has to stay last: copying the font above can already trigger a layout with the old FVisible
    // and FWidth, and this call makes the grid read the new ones.
    Changed(true);
}

AnsiString TColumn::GetDisplayName() const
{
    return FFieldName.empty() ? TCollectionItem::GetDisplayName() : FFieldName;
}

// The two fonts are judged separately. A column with a custom font but an untouched title keeps
// its own font, while the title still takes the grid's TitleFont.
void TColumn::ParentFontChanged()
{
    TDBGrid* grid = Grid();
    if (!grid) return;
    if (!FFontChanged) CopyFont(FFont.get(), grid->Font(), FCopyingFont);
    if (!FTitle->FFontChanged) CopyFont(FTitle->FFont.get(), grid->TitleFont(), FTitle->FCopyingFont);
}

// -------------------------------------------------------------- TDBGridColumns

TDBGridColumns::TDBGridColumns(TDBGrid* AGrid)
    : TOwnedCollection(AGrid, TColumn::StaticClass())
    , FGrid(AGrid)
{
}

// Item is ignored, so Changed(false) and Changed(true) in a column have the same effect here: a
// full layout.
void TDBGridColumns::Update(TCollectionItem* Item) { FGrid->LayoutChanged(); }

// --------------------------------------------------------------------- TDBGrid

TDBGrid::TDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner)
    , FOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
          dgConfirmDelete, dgCancelOnExit})
    , FTitleFont(std::make_unique<TFont>())
{
    FColumns = std::make_unique<TDBGridColumns>(this);
    FTitleFont->Assign(Font());
    // Hooked up after FColumns exists, because the handler uses it without a null check, and after
    // the first Assign, which therefore runs silently.
    FTitleFont->OnChange = [this](TObject*) {
        for (int i = 0; i < FColumns->Count(); ++i)
            FColumns->Items(i)->ParentFontChanged();
        Invalidate();
    };
    LayoutChanged();
}

// reset() nulls the pointer before it deletes the collection, so an Update raised while the
// columns go away ends at the null check in LayoutChanged.
TDBGrid::~TDBGrid() { FColumns.reset(); }

void TDBGrid::SetColumns(TDBGridColumns* Value) { FColumns->Assign(Value); }

void TDBGrid::SetOptions(TDBGridOptions Value)
{
    if (FOptions == Value) return;
    FOptions = Value;
    LayoutChanged();
}

void TDBGrid::SetTitleFont(TFont* Value) { FTitleFont->Assign(Value); }

int TDBGrid::GridColumnOf(int Index) const
{
    FColumns->Items(Index);
    // With the indicator on, column 0 of Columns is grid column 1; without it the numbers are
    // equal.
    return Index + IndicatorCols();
}

TColumn* TDBGrid::ColumnAt(int ACol) const
{
    // Reverse of GridColumnOf. With the indicator and two columns, grid column 0 gives -1 and thus
    // nullptr, 1 and 2 give items 0 and 1, and 3 gives nullptr. The blank column of an empty grid
    // gives nullptr too.
    int index = ACol - IndicatorCols();
    return index >= 0 && index < FColumns->Count() ? FColumns->Items(index) : nullptr;
}

void TDBGrid::TitleClick(TColumn* Column)
{
    if (OnTitleClick) OnTitleClick(Column);
}

// The grid's own options follow the data grid's; one data row under the titles.
void TDBGrid::LayoutChanged()
{
    // FLayingOut stops a nested call, should one of the setters below lead back here. FColumns is
    // null early in construction and during destruction.
    if (FLayingOut || !FColumns) return;
    FLayingOut = true;
    // Starts empty on each layout, so an option removed from FOptions also disappears from the
    // base grid.
    TGridOptions options;
    if (FOptions.Contains(dgColLines)) options << goFixedVertLine << goVertLine;
    if (FOptions.Contains(dgRowLines)) options << goFixedHorzLine << goHorzLine;
    if (FOptions.Contains(dgRowSelect)) options << goRowSelect;
    if (FOptions.Contains(dgTabs)) options << goTabs;
    if (FOptions.Contains(dgEditing)) options << goEditing;
    if (FOptions.Contains(dgColumnResize)) options << goColSizing;
    TCustomGrid::SetOptions(options);
    // At least one column remains beside the indicator: three columns with it give 4, none gives
    // 2. Together with the extra row below, the counts thus exceed the fixed counts set after
    // them.
    SetColCount(IndicatorCols() + std::max(FColumns->Count(), 1));
    SetRowCount(TitleRows() + 1);
    SetFixedCols(IndicatorCols());
    SetFixedRows(TitleRows());
    if (IndicatorCols() > 0) SetColWidths(0, IndicatorWidth);
    for (int i = 0; i < FColumns->Count(); ++i) {
        TColumn* column = FColumns->Items(i);
        // A hidden column keeps its grid column at width 0, so the index conversion holds: hiding
        // item 1 leaves item 2 at grid column 3 when the indicator is on.
        SetColWidths(GridColumnOf(i), column->Visible() ? column->Width() : 0);
    }
    FLayingOut = false;
    Invalidate();
}

// Calls TCustomControl directly and so passes over TCustomGrid's version.
void TDBGrid::DefineProperties(TFiler* Filer) { TCustomControl::DefineProperties(Filer); }

void TDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TColumn* column = ColumnAt(ACol);
    // Just title cells with a column behind them are painted here. With dgTitles off TitleRows()
    // is 0, so row 0 already returns.
    if (!column || ARow >= TitleRows()) return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(column->Title()->Font());
    // DefaultDrawing governs the background alone; the caption is drawn either way.
    if (DefaultDrawing()) {
        canvas->Brush()->SetColor(column->Title()->Color());
        canvas->FillRect(ARect);
    }
    canvas->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, column->Title()->DisplayCaption());
}

void TDBGrid::FontChanged()
{
    TCustomGrid::FontChanged();
    // The base class can report a font before the columns exist. TitleFont is a separate font and
    // does not change here, so titles keep their look when the grid's Font changes.
    if (!FColumns) return;
    for (int i = 0; i < FColumns->Count(); ++i)
        FColumns->Items(i)->ParentFontChanged();
}

void TDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGridCoord coord = MouseCoord(X, Y);
    // The press that completes a double click carries ssDouble and is skipped, so a double click
    // raises OnTitleClick once. The handler runs on the press, before the base grid handles it;
    // the indicator's title cell has no column and raises nothing.
    if (Button == mbLeft && !Shift.Contains(ssDouble) && coord.Y >= 0 && coord.Y < TitleRows())
        if (TColumn* column = ColumnAt(coord.X)) TitleClick(column);
    TCustomGrid::MouseDown(Button, Shift, X, Y);
}
