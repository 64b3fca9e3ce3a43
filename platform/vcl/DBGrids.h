#pragma once
// The data grid without a database: TDBGrid shows its Columns as column titles
// over one empty data row, so that forms holding one load, show and translate.
//
// Rules of the module:
// - Columns is a TDBGridColumns collection of TColumn items; each has a Title
//   (TColumnTitle) whose Caption is the text of its title cell, or the column's
//   FieldName while the caption is empty.
// - The grid's layout follows the columns: with dgIndicator a narrow fixed
//   indicator column comes first; with dgTitles the first row is fixed and holds
//   the titles; each column is as wide as its Width. A change of a column or of
//   the options lays the grid out again.
// - A column's and a title's Font start as copies of the grid's Font and
//   TitleFont and are stored only once they were changed.
#include <memory>

#include "platform/classes/Collection.h"
#include "platform/vcl/Grids.h"

class TFont;
class TColumn;
class TDBGrid;

GLOTTER_ENUM(TDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines,
    dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect)
GLOTTER_SET(TDBGridOptions, TDBGridOption)
GLOTTER_EVENT(TDBGridClickEvent, void(TColumn* Column))

class TColumnTitle : public TPersistent {
    GLOTTER_CLASS(TColumnTitle, TPersistent)
public:
    explicit TColumnTitle(TColumn* AColumn);
    ~TColumnTitle() override;

    TColumn* Column() const { return FColumn; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    // What the title cell shows: Caption, or the column's FieldName without one.
    AnsiString DisplayCaption() const;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool IsFontStored() const { return FFontChanged; }

    void Assign(TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    friend class TColumn;
    void Changed();

    TColumn* FColumn;
    TAlignment FAlignment = taLeftJustify;
    AnsiString FCaption;
    TColor FColor;
    std::unique_ptr<TFont> FFont;
    bool FFontChanged = false;
    bool FCopyingFont = false;
};

class TColumn : public TCollectionItem {
    GLOTTER_CLASS(TColumn, TCollectionItem)
public:
    explicit TColumn(TCollection* Collection);
    ~TColumn() override;

    TDBGrid* Grid() const;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const AnsiString& FieldName() const { return FFieldName; }
    void SetFieldName(const AnsiString& Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool IsFontStored() const { return FFontChanged; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TColumnTitle* Title() const { return FTitle.get(); }
    void SetTitle(TColumnTitle* Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value); // negative widths count as 0

    void Assign(TPersistent* Source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    friend class TColumnTitle;
    friend class TDBGrid;
    void ParentFontChanged();

    TAlignment FAlignment = taLeftJustify;
    TColor FColor;
    AnsiString FFieldName;
    std::unique_ptr<TFont> FFont;
    bool FFontChanged = false;
    bool FCopyingFont = false;
    bool FReadOnly = false;
    std::unique_ptr<TColumnTitle> FTitle;
    bool FVisible = true;
    int FWidth = 64;
};

class TDBGridColumns : public TOwnedCollection {
    GLOTTER_CLASS(TDBGridColumns, TOwnedCollection)
public:
    explicit TDBGridColumns(TDBGrid* AGrid);

    TDBGrid* Grid() const { return FGrid; }
    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
    TColumn* Items(int Index) const { return ItemAs<TColumn>(Index); }
    void Update(TCollectionItem* Item) override;

private:
    TDBGrid* FGrid;
};

class TDBGrid : public TCustomGrid {
    GLOTTER_CLASS(TDBGrid, TCustomGrid)
public:
    explicit TDBGrid(TComponent* AOwner);
    ~TDBGrid() override;

    TDBGridColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDBGridColumns* Value);
    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions Value);
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(TFont* Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // The grid column that shows column Index of Columns.
    int GridColumnOf(int Index) const;
    // The Columns item shown in grid column ACol; nullptr for the indicator.
    TColumn* ColumnAt(int ACol) const;
    // A click on the title of Column, as the mouse gives it: OnTitleClick.
    void TitleClick(TColumn* Column);
    void LayoutChanged();
    // The layout follows the columns, so no column widths are stored.
    void DefineProperties(TFiler* Filer) override;

    TDBGridClickEvent OnTitleClick;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void FontChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    int IndicatorCols() const { return FOptions.Contains(dgIndicator) ? 1 : 0; }
    int TitleRows() const { return FOptions.Contains(dgTitles) ? 1 : 0; }

    std::unique_ptr<TDBGridColumns> FColumns;
    TDBGridOptions FOptions;
    std::unique_ptr<TFont> FTitleFont;
    bool FReadOnly = false;
    bool FLayingOut = false;
};
