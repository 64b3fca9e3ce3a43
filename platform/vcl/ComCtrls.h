#pragma once
// Common controls: the status bar, the list view and the header control, with
// their item collections.
//
// Rules of the module:
// - The item collections carry the classic class names (TStatusPanels,
//   TListColumns, THeaderSections), since translations address their items by
//   those names; their items are registered so that form files load them as
//   `Panels = < item Text = 'x' Width = 50 end >`.
// - A change of any item repaints the control that owns the collection.
// - The list view's items (TListItems of TListItem) are plain objects, not a
//   collection, and are not stored in form files.
// - A user's click on a header section fires OnSectionClick when the section
//   allows clicks; choosing a list-view item as a user does (SelectItem,
//   UserChooseItem) fires OnSelectItem then OnClick.
//
// Sections: TStatusPanel/TStatusPanels/TStatusBar, TListColumn/TListColumns,
// TListItem/TListItems, TListView, THeaderSection/THeaderSections/THeaderControl.
#include <memory>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

class TStatusBar;
class TListView;
class THeaderControl;

// ------------------------------------------------------------------ status bar

GLOTTER_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)
GLOTTER_ENUM(TStatusPanelStyle, psText, psOwnerDraw)

class TStatusPanel : public TCollectionItem {
    GLOTTER_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* Collection);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle Value);
    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);

    void Assign(TPersistent* Source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    AnsiString FText;
    int FWidth = 50;
};

class TStatusPanels : public TOwnedCollection {
    GLOTTER_CLASS(TStatusPanels, TOwnedCollection)
public:
    explicit TStatusPanels(TStatusBar* StatusBar);

    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int Index) const { return ItemAs<TStatusPanel>(Index); }
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FStatusBar;
};

GLOTTER_EVENT(TDrawPanelEvent, void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect))

class TStatusBar : public TCustomControl {
    GLOTTER_CLASS(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* Value);
    // One panel showing SimpleText instead of Panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const AnsiString& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const AnsiString& Value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);

    // The rectangle of panel Index: panels are laid out left to right with their
    // widths; the last one reaches to the right edge.
    TRect PanelRect(int Index) const;
    void Paint() override;

    TDrawPanelEvent OnDrawPanel;

private:
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    AnsiString FSimpleText;
    bool FSizeGrip = true;
};

// ------------------------------------------------------------------- list view

class TListColumn : public TCollectionItem {
    GLOTTER_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* Collection);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    // Kept within MinWidth and MaxWidth when they are set (non-zero).
    int Width() const { return FWidth; }
    void SetWidth(int Value);

    void Assign(TPersistent* Source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = false;
    AnsiString FCaption;
    int FMaxWidth = 0;
    int FMinWidth = 0;
    int FTag = 0;
    int FWidth = 50;
};

class TListColumns : public TOwnedCollection {
    GLOTTER_CLASS(TListColumns, TOwnedCollection)
public:
    explicit TListColumns(TListView* ListView);

    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int Index) const { return ItemAs<TListColumn>(Index); }
    TListView* Owner() const { return FListView; }
    void Update(TCollectionItem* Item) override;

private:
    TListView* FListView;
};

class TListItems;

class TListItem : public TPersistent {
    GLOTTER_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;

    TListItems* Owner() const { return FOwner; }
    int Index() const;
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& Value);
    // The texts of the columns after the first.
    TStrings* SubItems() const { return FSubItems.get(); }
    void SetSubItems(TStrings* Value);
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Selected() const;
    void SetSelected(bool Value);
    void Delete();

    void Assign(TPersistent* Source) override;

private:
    friend class TListItems;
    void Changed();

    TListItems* FOwner;
    AnsiString FCaption;
    std::unique_ptr<TStringList> FSubItems;
    void* FData = nullptr;
    int FImageIndex = -1;
    bool FChecked = false;
};

class TListItems : public TPersistent {
    GLOTTER_CLASS(TListItems, TPersistent)
public:
    explicit TListItems(TListView* AOwner);
    ~TListItems() override;

    TListView* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError out of range.
    TListItem* Item(int Index) const;
    TListItem* operator[](int Index) const { return Item(Index); }
    TListItem* Add();
    TListItem* Insert(int Index);
    // Frees the item at Index.
    void Delete(int Index);
    void Clear();
    int IndexOf(const TListItem* Value) const; // -1 when absent
    void BeginUpdate();
    void EndUpdate();

    void Assign(TPersistent* Source) override;

private:
    friend class TListItem;
    void CheckIndex(int Index, int Limit) const;
    void Changed();
    void Unlink(TListItem* Item);

    TListView* FOwner;
    std::vector<TListItem*> FItems; // owned
    int FUpdateCount = 0;
};

GLOTTER_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
GLOTTER_EVENT(TLVColumnClickEvent, void(TObject* Sender, TListColumn* Column))
GLOTTER_EVENT(TLVSelectItemEvent, void(TObject* Sender, TListItem* Item, bool Selected))

class TListView : public TCustomControl {
    GLOTTER_CLASS(TListView, TCustomControl)
public:
    explicit TListView(TComponent* AOwner);
    ~TListView() override;

    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* Value);
    TListItems* Items() const { return FItems.get(); }
    void SetItems(TListItems* Value);
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool Value);
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool Value) { FColumnClick = Value; }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // The first selected item; nullptr when none. Setting it selects only that item.
    TListItem* Selected() const;
    void SetSelected(TListItem* Value);
    int SelCount() const;
    // The index of Selected; -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // Chooses item Index as a user does: OnSelectItem for the items that change,
    // then OnClick.
    void SelectItem(int Index);
    bool UserChooseItem(int Index) override;
    // A click on the header of column Index: OnColumnClick when ColumnClick is on.
    void ClickColumn(int Index);

    void Paint() override;

    TLVColumnClickEvent OnColumnClick;
    TLVSelectItemEvent OnSelectItem;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumns;
    void ItemsChanged();
    void ItemRemoved(TListItem* Item);
    void ChangeSelection(TListItem* Item, bool Value);
    // Selects only item Index, firing OnSelectItem; the mouse's click follows.
    void ChooseItem(int Index);
    int RowHeight() const;
    int HeaderHeight() const;

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    std::vector<TListItem*> FSelection; // in the order of selection
    TViewStyle FViewStyle = vsIcon;
    bool FShowColumnHeaders = true;
    bool FColumnClick = true;
    bool FMultiSelect = false;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FHideSelection = true;
    bool FCheckboxes = false;
    TBorderStyle FBorderStyle = bsSingle;
};

// -------------------------------------------------------------- header control

GLOTTER_ENUM(THeaderSectionStyle, hsText, hsOwnerDraw)

class THeaderSection : public TCollectionItem {
    GLOTTER_CLASS(THeaderSection, TCollectionItem)
public:
    explicit THeaderSection(TCollection* Collection);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AllowClick() const { return FAllowClick; }
    void SetAllowClick(bool Value) { FAllowClick = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);
    THeaderSectionStyle Style() const { return FStyle; }
    void SetStyle(THeaderSectionStyle Value);
    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& Value);
    // Kept within MinWidth and MaxWidth.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    // The left edge: the widths of the sections before it.
    int Left() const;
    int Right() const;

    void Assign(TPersistent* Source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAllowClick = true;
    bool FAutoSize = false;
    int FMaxWidth = 10000;
    int FMinWidth = 0;
    THeaderSectionStyle FStyle = hsText;
    AnsiString FText;
    int FWidth = 50;
};

class THeaderSections : public TOwnedCollection {
    GLOTTER_CLASS(THeaderSections, TOwnedCollection)
public:
    explicit THeaderSections(THeaderControl* HeaderControl);

    THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
    THeaderSection* Items(int Index) const { return ItemAs<THeaderSection>(Index); }
    void Update(TCollectionItem* Item) override;

private:
    THeaderControl* FHeaderControl;
};

GLOTTER_EVENT(TSectionNotifyEvent, void(THeaderControl* HeaderControl, THeaderSection* Section))

class THeaderControl : public TCustomControl {
    GLOTTER_CLASS(THeaderControl, TCustomControl)
public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    THeaderSections* Sections() const { return FSections.get(); }
    void SetSections(THeaderSections* Value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);

    // The section at client X; -1 when none.
    int SectionAt(int X) const;
    // A click on section Index: OnSectionClick when the section allows clicks.
    void ClickSection(int Index);

    void Paint() override;

    TSectionNotifyEvent OnSectionClick;
    TSectionNotifyEvent OnSectionResize;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    std::unique_ptr<THeaderSections> FSections;
    bool FHotTrack = false;
};
