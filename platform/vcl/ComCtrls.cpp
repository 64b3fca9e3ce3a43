/*
 * Implements the status bar, list view and header control, along with the panels, columns, items
 * and sections they show, and registers the published properties of each. A changed panel, column
 * or section tells its collection, whose Update passes the change to the control through
 * ViewChanged and Invalidate; Paint then draws afresh from the current data. List items live in an
 * owning list of their own, with a nesting update counter that holds such reports back. The view's
 * selection is a list of plain pointers to those items, so an item must leave the selection before
 * it is freed. Clicks are located with the same width sums and row heights that Paint uses, so the
 * two have to change together.
 */
#include "platform/vcl/ComCtrls.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

GLOTTER_REGISTER_CLASS(TStatusPanel)
{
    c.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
    c.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    c.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
    c.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    c.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
}

GLOTTER_REGISTER_CLASS(TStatusPanels) { }

GLOTTER_REGISTER_CLASS(TStatusBar)
{
    // The constructor sets the same alBottom and clBtnFace that are declared here, so a change of
    // either has to be made in both places.
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alBottom);
    PublishColorProperties(c, clBtnFace, false);
    PublishStateProperties(c);
    PublishFontProperties(c);
    c.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
    c.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    c.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick);
    PublishDragEvents(c);
    c.Property("OnDrawPanel", &TStatusBar::OnDrawPanel);
    PublishMouseEvents(c);
}

GLOTTER_REGISTER_CLASS(TListColumn)
{
    c.Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment).Default(taLeftJustify);
    c.Property("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize).Default(false);
    c.Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
    c.Property("MaxWidth", &TListColumn::MaxWidth, &TListColumn::SetMaxWidth).Default(0);
    c.Property("MinWidth", &TListColumn::MinWidth, &TListColumn::SetMinWidth).Default(0);
    c.Property("Tag", &TListColumn::Tag, &TListColumn::SetTag).Default(0);
    c.Property("Width", &TListColumn::Width, &TListColumn::SetWidth).Default(50);
}

GLOTTER_REGISTER_CLASS(TListColumns) { }

GLOTTER_REGISTER_CLASS(TListItem) { }

GLOTTER_REGISTER_CLASS(TListItems) { }

GLOTTER_REGISTER_CLASS(TListView)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("BorderStyle", &TListView::BorderStyle, &TListView::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    c.Property("Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes).Default(false);
    PublishColorProperties(c, clWindow, false);
    c.Property("Columns", &TListView::Columns, &TListView::SetColumns);
    c.Property("ColumnClick", &TListView::ColumnClick, &TListView::SetColumnClick).Default(true);
    PublishStateProperties(c);
    PublishFontProperties(c);
    c.Property("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection).Default(true);
    c.Property("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect).Default(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly).Default(false);
    c.Property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect).Default(false);
    c.Property("ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::SetShowColumnHeaders)
        .Default(true);
    PublishTabProperties(c, true);
    c.Property("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle).Default(vsIcon);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnColumnClick", &TListView::OnColumnClick);
    c.Property("OnDblClick", &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
    c.Property("OnSelectItem", &TListView::OnSelectItem);
}

GLOTTER_REGISTER_CLASS(THeaderSection)
{
    c.Property("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment).Default(taLeftJustify);
    c.Property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick).Default(true);
    c.Property("AutoSize", &THeaderSection::AutoSize, &THeaderSection::SetAutoSize).Default(false);
    // Unlike MaxWidth of a list column, where 0 means unlimited, this limit is applied at all
    // times, hence a large number as the default.
    c.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth).Default(10000);
    c.Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth).Default(0);
    c.Property("Style", &THeaderSection::Style, &THeaderSection::SetStyle).Default(hsText);
    c.Property("Text", &THeaderSection::Text, &THeaderSection::SetText);
    c.Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth).Default(50);
}

GLOTTER_REGISTER_CLASS(THeaderSections) { }

GLOTTER_REGISTER_CLASS(THeaderControl)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alTop);
    PublishStateProperties(c);
    PublishFontProperties(c);
    c.Property("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack).Default(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
    PublishDragEvents(c);
    PublishMouseEvents(c);
    c.Property("OnSectionClick", &THeaderControl::OnSectionClick);
    c.Property("OnSectionResize", &THeaderControl::OnSectionResize);
}

namespace {

// Sums of widths are kept in 64 bits and narrowed only here, so that a long run of wide columns
// pins to the edge of the int range and does not wrap to a negative position. Two widths of
// 2,000,000,000 add up to 4,000,000,000 and come out as 2,147,483,647.
int ClampedInt(int64_t Value)
{
    return static_cast<int>(
        std::clamp<int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Draws Text in Rect with the alignment, vertically centred, clipped to Rect.
void DrawAlignedText(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text, TAlignment Alignment)
{
    // The text is measured with the canvas's current font, so callers assign the font first. In a
    // rectangle from 0 to 100, a text 30 wide starts at 2 when left aligned, at 68 when right
    // aligned and at 35 when centred. A text wider than the rectangle gets a start outside it when
    // centred or right aligned and so loses its beginning to the clipping.
    int width = Canvas->TextWidth(Text);
    int x = Rect.Left + 2;
    if (Alignment == taRightJustify)
        x = Rect.Right - 2 - width;
    else if (Alignment == taCenter)
        x = Rect.Left + (Rect.Width() - width) / 2;
    int y = Rect.Top + (Rect.Height() - Canvas->TextHeight(Text)) / 2;
    Canvas->TextRect(Rect, x, y, Text);
}

} // namespace

// Assigns Value to Field and tells the collection when it changed.
#define GLOTTER_ITEM_SETTER(Class, Name, Type, Field)                                                        \
    void Class::Set##Name(Type Value)                                                                        \
    {                                                                                                        \
        if (Field == Value) return;                                                                          \
        Field = Value;                                                                                       \
        Changed(false);                                                                                      \
    }

// ------------------------------------------------------------------ status bar

TStatusPanel::TStatusPanel(TCollection* Collection)
    : TCollectionItem(Collection)
{
}

GLOTTER_ITEM_SETTER(TStatusPanel, Alignment, TAlignment, FAlignment)
GLOTTER_ITEM_SETTER(TStatusPanel, Bevel, TStatusPanelBevel, FBevel)
GLOTTER_ITEM_SETTER(TStatusPanel, Style, TStatusPanelStyle, FStyle)
GLOTTER_ITEM_SETTER(TStatusPanel, Text, const AnsiString&, FText)

void TStatusPanel::SetWidth(int Value)
{
    // Widths below zero become 0, which keeps the running sums in PanelRect from moving backwards.
    Value = std::max(Value, 0);
    if (FWidth == Value) return;
    FWidth = Value;
    // Passes true, unlike the other setters, because a new width also moves the panels that
    // follow.
    Changed(true);
}

void TStatusPanel::Assign(TPersistent* Source)
{
    // A null Source or one of another type gives null here and is left to the inherited Assign.
    auto* panel = dynamic_cast<TStatusPanel*>(Source);
    if (!panel) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The fields are written directly, not through the setters, so the bar hears of the whole copy
    // once, from the call at the end.
    FAlignment = panel->FAlignment;
    FBevel = panel->FBevel;
    FStyle = panel->FStyle;
    FText = panel->FText;
    FWidth = panel->FWidth;
    Changed(true);
}

AnsiString TStatusPanel::GetDisplayName() const
{
    return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

// The bar owns this collection through FPanels, so the plain back pointer stays valid for as long
// as the collection exists.
TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TOwnedCollection(StatusBar, TStatusPanel::StaticClass())
    , FStatusBar(StatusBar)
{
}

// Item is ignored: whichever panel changed, the whole bar is redrawn, since one width can shift
// everything to its right.
void TStatusPanels::Update(TCollectionItem* Item)
{
    FStatusBar->ViewChanged(vcItems);
    FStatusBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FPanels(std::make_unique<TStatusPanels>(this))
{
    SetBounds(0, 0, 150, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
}

TStatusBar::~TStatusBar() = default;

// Copies into the bar's own collection; the bar does not keep Value itself.
void TStatusBar::SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }

void TStatusBar::SetSimplePanel(bool Value)
{
    if (FSimplePanel == Value) return;
    FSimplePanel = Value;
    ViewChanged(vcState);
    Invalidate();
}

void TStatusBar::SetSimpleText(const AnsiString& Value)
{
    if (FSimpleText == Value) return;
    FSimpleText = Value;
    ViewChanged(vcCaption);
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value)
{
    if (FSizeGrip == Value) return;
    FSizeGrip = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

// A panel starts where the widths before it end, and the last one runs to the bar's right edge
// whatever its own Width. With panels of 40, 60 and 20 in a bar 300 wide, the rectangles span 0 to
// 40, 40 to 100 and 100 to 300. If the earlier panels already pass the edge, the maximum with left
// makes the last rectangle empty instead of inverted: 100, 100 and 50 in a bar of 150 put the last
// one at 200 to 200.
TRect TStatusBar::PanelRect(int Index) const
{
    TStatusPanel* panel = FPanels->Items(Index);
    int64_t left = 0;
    for (int i = 0; i < Index; ++i)
        left += FPanels->Items(i)->Width();
    int64_t right = Index == FPanels->Count() - 1 ? std::max<int64_t>(Width(), left) : left + panel->Width();
    return Rect(ClampedInt(left), 0, ClampedInt(right), Height());
}

void TStatusBar::Paint()
{
    TCanvas* canvas = Canvas();
    // Must come before any text is drawn, as DrawAlignedText measures with the canvas font.
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    // In simple mode the panels are skipped altogether; they keep their contents and show again
    // once the mode is switched off.
    if (FSimplePanel) {
        DrawAlignedText(canvas, Rect(0, 0, Width(), Height()), FSimpleText, taLeftJustify);
        return;
    }
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanel* panel = FPanels->Items(i);
        TRect rect = PanelRect(i);
        // An owner-drawn panel without a handler falls back to its plain text. The background is
        // already filled when the handler runs.
        if (panel->Style() == psOwnerDraw && OnDrawPanel)
            OnDrawPanel(this, panel, rect);
        else
            DrawAlignedText(canvas, rect, panel->Text(), panel->Alignment());
    }
}

// ------------------------------------------------------------------- list view

TListColumn::TListColumn(TCollection* Collection)
    : TCollectionItem(Collection)
{
}

GLOTTER_ITEM_SETTER(TListColumn, Alignment, TAlignment, FAlignment)
GLOTTER_ITEM_SETTER(TListColumn, AutoSize, bool, FAutoSize)
GLOTTER_ITEM_SETTER(TListColumn, Caption, const AnsiString&, FCaption)

void TListColumn::SetMaxWidth(int Value)
{
    Value = std::max(Value, 0);
    if (FMaxWidth == Value) return;
    FMaxWidth = Value;
    // Runs the present width through the new limit. With a width of 50, setting MaxWidth to 30
    // narrows the column to 30; raising the limit later does not bring the 50 back.
    SetWidth(FWidth);
    Changed(false);
}

void TListColumn::SetMinWidth(int Value)
{
    Value = std::max(Value, 0);
    if (FMinWidth == Value) return;
    FMinWidth = Value;
    SetWidth(FWidth);
    Changed(false);
}

void TListColumn::SetWidth(int Value)
{
    // A limit of 0 means there is none. The maximum is applied after the minimum and so wins when
    // the two conflict: with MinWidth 80 and MaxWidth 60, a Value of 50 first becomes 80 and then
    // 60. The last step catches negative values when no minimum is set.
    if (FMinWidth > 0) Value = std::max(Value, FMinWidth);
    if (FMaxWidth > 0) Value = std::min(Value, FMaxWidth);
    Value = std::max(Value, 0);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(false);
}

void TListColumn::Assign(TPersistent* Source)
{
    auto* column = dynamic_cast<TListColumn*>(Source);
    if (!column) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Limits and width are copied together without SetWidth, so the old limits of this column
    // cannot cut the incoming width.
    FAlignment = column->FAlignment;
    FAutoSize = column->FAutoSize;
    FCaption = column->FCaption;
    FMaxWidth = column->FMaxWidth;
    FMinWidth = column->FMinWidth;
    FTag = column->FTag;
    FWidth = column->FWidth;
    Changed(false);
}

AnsiString TListColumn::GetDisplayName() const
{
    return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
}

TListColumns::TListColumns(TListView* ListView)
    : TOwnedCollection(ListView, TListColumn::StaticClass())
    , FListView(ListView)
{
}

// Column changes take the same path as item changes and redraw the whole view, whichever column is
// meant.
void TListColumns::Update(TCollectionItem* Item) { FListView->ItemsChanged(); }

TListItem::TListItem(TListItems* AOwner)
    : FOwner(AOwner)
    , FSubItems(std::make_unique<TStringList>())
{
    // Editing the strings directly through SubItems also has to reach the view, so the list
    // reports to its item. The captured pointer holds because the item owns the list.
    FSubItems->OnChange = [this](TObject*) { Changed(); };
}

TListItem::~TListItem() = default;

// Looked up by a linear search each time and not stored, so it stays right after insertions and
// deletions, at a cost that grows with the list.
int TListItem::Index() const { return FOwner->IndexOf(this); }

void TListItem::SetCaption(const AnsiString& Value)
{
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

// Copies the strings; the notification comes from the OnChange handler set in the constructor.
void TListItem::SetSubItems(TStrings* Value) { FSubItems->Assign(Value); }

void TListItem::SetImageIndex(int Value)
{
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

void TListItem::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    Changed();
}

// An item carries no selected flag: it is selected when the view's FSelection holds it, which
// makes this a search through the selection.
bool TListItem::Selected() const
{
    const auto& selection = FOwner->Owner()->FSelection;
    return std::find(selection.begin(), selection.end(), this) != selection.end();
}

// Goes through the view so that the single or multiple selection rule is applied. OnSelectItem is
// not fired on this path.
void TListItem::SetSelected(bool Value) { FOwner->Owner()->ChangeSelection(this, Value); }

// Frees this object, so neither the caller nor code after this call may use the item again.
void TListItem::Delete() { FOwner->Delete(Index()); }

void TListItem::Assign(TPersistent* Source)
{
    auto* item = dynamic_cast<TListItem*>(Source);
    if (!item) {
        TPersistent::Assign(Source);
        return;
    }
    // Everything but the selection is copied, as that belongs to the view and not to the item.
    // Copying the sub-items can already report a change through their handler; the final call
    // covers the remaining fields.
    FCaption = item->FCaption;
    FSubItems->Assign(item->FSubItems.get());
    FData = item->FData;
    FImageIndex = item->FImageIndex;
    FChecked = item->FChecked;
    Changed();
}

void TListItem::Changed() { FOwner->Changed(); }

TListItems::TListItems(TListView* AOwner)
    : FOwner(AOwner)
{
}

// Frees the items without telling the view, so its selection would be left with dead pointers; the
// view's destructor empties it beforehand.
TListItems::~TListItems()
{
    for (TListItem* item : FItems)
        delete item;
}

// Limit is inclusive. Item passes Count() - 1, while Insert passes Count() so that appending is
// allowed. On an empty list Item's limit is -1, which rejects every index.
void TListItems::CheckIndex(int Index, int Limit) const
{
    if (Index < 0 || Index > Limit) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

TListItem* TListItems::Item(int Index) const
{
    CheckIndex(Index, Count() - 1);
    return FItems[static_cast<size_t>(Index)];
}

TListItem* TListItems::Add() { return Insert(Count()); }

// The list owns the new item and the caller only fills it in. Each setter called on it afterwards
// reports a change of its own, so bulk filling belongs between BeginUpdate and EndUpdate.
TListItem* TListItems::Insert(int Index)
{
    CheckIndex(Index, Count());
    auto* item = new TListItem(this);
    FItems.insert(FItems.begin() + Index, item);
    Changed();
    return item;
}

void TListItems::Delete(int Index)
{
    TListItem* item = Item(Index);
    // The order matters: the item leaves the selection and the list while it is still alive, is
    // then freed, and the view is told last, when no pointer to it is left in either.
    Unlink(item);
    delete item;
    Changed();
}

// Takes the item out without freeing it. It must be in the list, since erasing at the end position
// is undefined.
void TListItems::Unlink(TListItem* Item)
{
    FOwner->ItemRemoved(Item);
    FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
}

void TListItems::Clear()
{
    BeginUpdate();
    // Deleting from the back means erase has no later elements to move. The surrounding update
    // pair turns all the deletions into one report, which is sent even if the list was already
    // empty.
    while (!FItems.empty())
        Delete(Count() - 1);
    EndUpdate();
}

int TListItems::IndexOf(const TListItem* Value) const
{
    auto found = std::find(FItems.begin(), FItems.end(), Value);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

// Calls nest. Assign raises the count to 1, Clear inside it to 2 and back to 1, and only the
// closing EndUpdate of Assign reaches 0 and notifies the view. An EndUpdate without a matching
// BeginUpdate is ignored.
void TListItems::BeginUpdate() { ++FUpdateCount; }

void TListItems::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TListItems::Changed()
{
    if (FUpdateCount == 0) FOwner->ItemsChanged();
}

void TListItems::Assign(TPersistent* Source)
{
    auto* items = dynamic_cast<TListItems*>(Source);
    if (!items) {
        TPersistent::Assign(Source);
        return;
    }
    // Without this test, Clear would destroy the very items that are about to be copied.
    if (items == this) return;
    BeginUpdate();
    Clear();
    // Makes a new item for each source item, so the two lists never share one.
    for (TListItem* item : items->FItems)
        Add()->Assign(item);
    EndUpdate();
}

TListView::TListView(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FColumns(std::make_unique<TListColumns>(this))
    , FItems(std::make_unique<TListItems>(this))
{
    SetBounds(0, 0, 250, 150);
    SetColor(clWindow);
    SetTabStop(true);
}

TListView::~TListView()
{
    // The selection points at items owned by FItems, so it is emptied before they are freed.
    FSelection.clear();
    FItems.reset();
}

void TListView::SetColumns(TListColumns* Value) { FColumns->Assign(Value); }

void TListView::SetItems(TListItems* Value) { FItems->Assign(Value); }

// Setters of the view's look: repaint once the value changed.
#define GLOTTER_VIEW_SETTER(Class, Name, Type, Field, Change)                                                \
    void Class::Set##Name(Type Value)                                                                        \
    {                                                                                                        \
        if (Field == Value) return;                                                                          \
        Field = Value;                                                                                       \
        ViewChanged(Change);                                                                                 \
        Invalidate();                                                                                        \
    }

// HeaderHeight and Paint read such fields anew each time, so there is no stored layout to bring up
// to date.
GLOTTER_VIEW_SETTER(TListView, ViewStyle, TViewStyle, FViewStyle, vcStyle)
GLOTTER_VIEW_SETTER(TListView, ShowColumnHeaders, bool, FShowColumnHeaders, vcStyle)
GLOTTER_VIEW_SETTER(TListView, RowSelect, bool, FRowSelect, vcStyle)
GLOTTER_VIEW_SETTER(TListView, HideSelection, bool, FHideSelection, vcStyle)
GLOTTER_VIEW_SETTER(TListView, Checkboxes, bool, FCheckboxes, vcStyle)
GLOTTER_VIEW_SETTER(TListView, BorderStyle, TBorderStyle, FBorderStyle, vcStyle)

void TListView::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value) return;
    FMultiSelect = Value;
    // Keeps the front item, the one Selected returns, and drops the others without firing
    // OnSelectItem. The size test also keeps resize from adding a null entry to an empty
    // selection.
    if (!Value && FSelection.size() > 1) FSelection.resize(1);
    ViewChanged(vcStyle);
    Invalidate();
}

TListItem* TListView::Selected() const { return FSelection.empty() ? nullptr : FSelection.front(); }

// Replaces the whole selection even when MultiSelect is on. Null, or an item that is not in this
// view's list, leaves nothing selected. OnSelectItem is not fired.
void TListView::SetSelected(TListItem* Value)
{
    FSelection.clear();
    if (Value && FItems->IndexOf(Value) >= 0) FSelection.push_back(Value);
    ViewChanged(vcState);
    Invalidate();
}

int TListView::SelCount() const { return static_cast<int>(FSelection.size()); }

int TListView::ItemIndex() const { return FSelection.empty() ? -1 : FItems->IndexOf(FSelection.front()); }

void TListView::SetItemIndex(int Value)
{
    // An index out of range, such as -1, clears the selection, where FItems->Item would raise
    // EListError.
    SetSelected(Value >= 0 && Value < FItems->Count() ? FItems->Item(Value) : nullptr);
}

// Adds or removes one item. With MultiSelect the item joins at the back, so Selected keeps
// returning the earliest one still selected; without it the item replaces whatever was there.
void TListView::ChangeSelection(TListItem* Item, bool Value)
{
    auto found = std::find(FSelection.begin(), FSelection.end(), Item);
    // Leaving when the item is already in the wanted state keeps duplicates out of the selection
    // and guarantees that found can be erased below.
    if ((found != FSelection.end()) == Value) return;
    if (!Value)
        FSelection.erase(found);
    else if (FMultiSelect)
        FSelection.push_back(Item);
    else
        FSelection.assign(1, Item);
    ViewChanged(vcState);
    Invalidate();
}

// Adds a Click to the choice; MouseDown calls ChooseItem alone.
void TListView::SelectItem(int Index)
{
    ChooseItem(Index);
    Click();
}

// Makes the item the only one selected and reports the differences. The new selection is in place
// before the first handler runs, and deselections are reported before the new selection. If A and
// B were selected and B is chosen, only A is reported, as deselected, because B was selected
// already. A bad index raises EListError before anything changes.
void TListView::ChooseItem(int Index)
{
    TListItem* item = FItems->Item(Index);
    std::vector<TListItem*> previous = FSelection;
    FSelection.assign(1, item);
    ViewChanged(vcState);
    Invalidate();
    if (OnSelectItem) {
        for (TListItem* old : previous)
            if (old != item) OnSelectItem(this, old, false);
        if (std::find(previous.begin(), previous.end(), item) == previous.end())
            OnSelectItem(this, item, true);
    }
}

// An index out of range raises EListError from the item lookup; false is never returned.
bool TListView::UserChooseItem(int Index)
{
    SelectItem(Index);
    return true;
}

void TListView::ClickColumn(int Index)
{
    TListColumn* column = FColumns->Items(Index);
    if (FColumnClick && OnColumnClick) OnColumnClick(this, column);
}

// The common end point for changes of both items and columns.
void TListView::ItemsChanged()
{
    ViewChanged(vcItems);
    Invalidate();
}

// Has no effect on an item that is not selected. It neither repaints nor fires OnSelectItem;
// TListItems::Delete reports the change once the item is gone.
void TListView::ItemRemoved(TListItem* Item)
{
    FSelection.erase(std::remove(FSelection.begin(), FSelection.end(), Item), FSelection.end());
}

// Measured with the canvas font, so callers must assign the view's font to the canvas first. A
// text height of 13 gives rows of 17. The lower bound of 1 keeps the division in MouseDown from
// dividing by zero.
int TListView::RowHeight() const { return std::max(Canvas()->TextHeight("Wg") + 4, 1); }

// Zero outside the report view or with headers hidden, in which case the rows start at the top
// edge. With rows of 17 the header is 19 high.
int TListView::HeaderHeight() const
{
    return FViewStyle == vsReport && FShowColumnHeaders ? RowHeight() + 2 : 0;
}

void TListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press that carries ssDouble is not treated as another choice or column click, but still
    // reaches the inherited handler.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        // RowHeight has to measure with the font Paint uses, or clicks would land on the wrong
        // row.
        Canvas()->Font()->Assign(Font());
        int header = HeaderHeight();
        if (Y < header) {
            int64_t left = 0;
            // The increment adds the width of column i before i moves on, so the order around the
            // comma matters. Each column takes its left edge but not its right one: with widths of
            // 50 and 80, X = 50 belongs to the second column. A column of width 0 cannot be hit.
            for (int i = 0; i < FColumns->Count(); left += FColumns->Items(i)->Width(), ++i)
                if (X >= left && X < left + FColumns->Items(i)->Width()) ClickColumn(i);
        } else if (int row = (Y - header) / RowHeight(); row < FItems->Count()) {
            // With a header of 19 and rows of 17, Y = 40 gives (40 - 19) / 17 = 1, the second
            // item. A click below the last item leaves the selection alone.
            ChooseItem(row);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TListView::Paint()
{
    TCanvas* canvas = Canvas();
    // Comes before RowHeight and HeaderHeight, which measure with this font.
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    int rowHeight = RowHeight();
    int header = HeaderHeight();
    if (header > 0) {
        canvas->Brush()->SetColor(clBtnFace);
        int64_t left = 0;
        // Stops at the first column that begins beyond the right edge; one that is partly visible
        // is still drawn.
        for (int i = 0; i < FColumns->Count() && left < Width(); ++i) {
            TListColumn* column = FColumns->Items(i);
            TRect rect = Rect(ClampedInt(left), 0, ClampedInt(left + column->Width()), header);
            canvas->FillRect(rect);
            DrawAlignedText(canvas, rect, column->Caption(), column->Alignment());
            left += column->Width();
        }
    }
    for (int row = 0, top = header; row < FItems->Count() && top < Height(); ++row, top += rowHeight) {
        TListItem* item = FItems->Item(row);
        bool selected = item->Selected();
        canvas->Brush()->SetColor(selected ? clHighlight : Color());
        // Set again for each row, since a selected row before it leaves the highlight colour in
        // the canvas font.
        canvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
        // Only the report view shows sub-items. A report without columns still draws one, as wide
        // as the view, so that the captions appear.
        int columns = FViewStyle == vsReport ? std::max(FColumns->Count(), 1) : 1;
        int64_t left = 0;
        for (int i = 0; i < columns && left < Width(); ++i) {
            int width
                = FViewStyle == vsReport && FColumns->Count() > 0 ? FColumns->Items(i)->Width() : Width();
            // Column 0 shows the caption and column i the sub-item i - 1; cells beyond the last
            // sub-item stay blank. With three columns and one sub-item, the cells are the caption,
            // sub-item 0 and an empty text.
            AnsiString text = i == 0                ? item->Caption()
                : i - 1 < item->SubItems()->Count() ? item->SubItems()->Get(i - 1)
                                                    : AnsiString();
            TRect rect = Rect(ClampedInt(left), top, ClampedInt(left + width), top + rowHeight);
            if (selected && (i == 0 || FRowSelect)) canvas->FillRect(rect);
            DrawAlignedText(canvas, rect, text,
                FViewStyle == vsReport && FColumns->Count() > 0 ? FColumns->Items(i)->Alignment()
                                                                : taLeftJustify);
            left += width;
        }
    }
}

// -------------------------------------------------------------- header control

THeaderSection::THeaderSection(TCollection* Collection)
    : TCollectionItem(Collection)
{
}

GLOTTER_ITEM_SETTER(THeaderSection, Alignment, TAlignment, FAlignment)
GLOTTER_ITEM_SETTER(THeaderSection, AutoSize, bool, FAutoSize)
GLOTTER_ITEM_SETTER(THeaderSection, Style, THeaderSectionStyle, FStyle)
GLOTTER_ITEM_SETTER(THeaderSection, Text, const AnsiString&, FText)

void THeaderSection::SetMaxWidth(int Value)
{
    // The maximum never drops below the minimum, as std::clamp in SetWidth requires ordered
    // bounds. With MinWidth 40, a Value of 20 is stored as 40.
    Value = std::max(Value, FMinWidth);
    if (FMaxWidth == Value) return;
    FMaxWidth = Value;
    SetWidth(FWidth);
    Changed(true);
}

void THeaderSection::SetMinWidth(int Value)
{
    // The counterpart of the rule in SetMaxWidth: with MaxWidth 100, a Value of 150 is stored as
    // 100, and negative values become 0.
    Value = std::clamp(Value, 0, FMaxWidth);
    if (FMinWidth == Value) return;
    FMinWidth = Value;
    // Widens the section if it is now narrower than its new minimum.
    SetWidth(FWidth);
    Changed(true);
}

void THeaderSection::SetWidth(int Value)
{
    Value = std::clamp(Value, FMinWidth, FMaxWidth);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed(true);
}

// Adds up the widths of the sections before this one, so it follows any change of width or order.
// After sections of 50 and 80, the third starts at 130.
int THeaderSection::Left() const
{
    int64_t left = 0;
    for (int i = 0; i < Index(); ++i)
        left += static_cast<THeaderSection*>(Collection()->Items(i))->Width();
    return ClampedInt(left);
}

// Widened before adding, because Left may already be at the top of the int range.
int THeaderSection::Right() const { return ClampedInt(static_cast<int64_t>(Left()) + FWidth); }

void THeaderSection::Assign(TPersistent* Source)
{
    auto* section = dynamic_cast<THeaderSection*>(Source);
    if (!section) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Going through the setters would check the new limits against the old ones: a section limited
    // to 0 to 100 that receives 200 to 300 would have its minimum cut to 100. Direct copies take
    // over the source's consistent set as it is.
    FAlignment = section->FAlignment;
    FAllowClick = section->FAllowClick;
    FAutoSize = section->FAutoSize;
    FMaxWidth = section->FMaxWidth;
    FMinWidth = section->FMinWidth;
    FStyle = section->FStyle;
    FText = section->FText;
    FWidth = section->FWidth;
    Changed(true);
}

AnsiString THeaderSection::GetDisplayName() const
{
    return FText.empty() ? TCollectionItem::GetDisplayName() : FText;
}

THeaderSections::THeaderSections(THeaderControl* HeaderControl)
    : TOwnedCollection(HeaderControl, THeaderSection::StaticClass())
    , FHeaderControl(HeaderControl)
{
}

// Redraws the whole header whichever section changed, as a width moves all the sections after it.
void THeaderSections::Update(TCollectionItem* Item)
{
    FHeaderControl->ViewChanged(vcItems);
    FHeaderControl->Invalidate();
}

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FSections(std::make_unique<THeaderSections>(this))
{
    SetBounds(0, 0, 250, 17);
    SetAlign(alTop);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::SetSections(THeaderSections* Value) { FSections->Assign(Value); }

void THeaderControl::SetHotTrack(bool Value)
{
    if (FHotTrack == Value) return;
    FHotTrack = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

// Returns -1 left of the first section or past the last. With widths of 50 and 80, X = 49 gives 0,
// X = 50 gives 1 and X = 130 gives -1. A section of width 0 is never returned.
int THeaderControl::SectionAt(int X) const
{
    int64_t left = 0;
    for (int i = 0; i < FSections->Count(); ++i) {
        int64_t right = left + FSections->Items(i)->Width();
        if (X >= left && X < right) return i;
        left = right;
    }
    return -1;
}

// A section with AllowClick off swallows the click without any event.
void THeaderControl::ClickSection(int Index)
{
    THeaderSection* section = FSections->Items(Index);
    if (section->AllowClick() && OnSectionClick) OnSectionClick(this, section);
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only X is needed, since the sections fill the full height of the control.
    if (Button == mbLeft && !Shift.Contains(ssDouble))
        if (int index = SectionAt(X); index >= 0) ClickSection(index);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void THeaderControl::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    int64_t left = 0;
    for (int i = 0; i < FSections->Count() && left < Width(); ++i) {
        THeaderSection* section = FSections->Items(i);
        TRect rect = Rect(ClampedInt(left), 0, ClampedInt(left + section->Width()), Height());
        DrawAlignedText(canvas, rect, section->Text(), section->Alignment());
        canvas->Pen()->SetColor(clBtnShadow);
        // The divider uses the section's own last pixel column, so a first section 50 wide has its
        // line at x = 49 and the next one starts untouched at 50.
        canvas->MoveTo(rect.Right - 1, 0);
        canvas->LineTo(rect.Right - 1, Height());
        left = rect.Right;
    }
}
