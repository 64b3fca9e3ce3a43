/*
 * Draws a row of tabs from a string list and keeps the selected index, FTabIndex, and the first
 * tab shown, FFirstIndex. Edits to the list come back through its OnChange to TabsChanged, which
 * adjusts these indexes to the new count. A mouse press goes through ItemAtPos to SetTabIndex,
 * which asks the tab set's OnChange and then fires OnClick, just as when code sets the index.
 * ItemAtPos and TabRect add up the same TabWidth values, so hits and drawing agree.
 */
#include "platform/vcl/Tabs.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

GLOTTER_REGISTER_CLASS(TTabSet)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("AutoScroll", &TTabSet::AutoScroll, &TTabSet::SetAutoScroll).Default(true);
    c.Property("BackgroundColor", &TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor).Default(clBtnFace);
    c.Property("DitherBackground", &TTabSet::DitherBackground, &TTabSet::SetDitherBackground).Default(true);
    PublishStateProperties(c);
    c.Property("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin).Default(5);
    PublishFontProperties(c);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin).Default(5);
    c.Property("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor).Default(clBtnFace);
    c.Property("Style", &TTabSet::Style, &TTabSet::SetStyle).Default(tsStandard);
    c.Property("TabHeight", &TTabSet::TabHeight, &TTabSet::SetTabHeight).Default(20);
    c.Property("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs);
    c.Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex).Default(-1);
    c.Property("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor).Default(clWindow);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnChange", &TTabSet::OnChange);
    PublishDragEvents(c);
    c.Property("OnDrawTab", &TTabSet::OnDrawTab);
    PublishFocusEvents(c);
    c.Property("OnMeasureTab", &TTabSet::OnMeasureTab);
    PublishMouseEvents(c);
}

namespace {

constexpr int TabPadding = 6;
constexpr int MaxExtent = 1 << 20;

} // namespace

TTabSet::TTabSet(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FTabs(std::make_unique<TStringList>())
    , FBackgroundColor(clBtnFace)
    , FSelectedColor(clBtnFace)
    , FUnselectedColor(clWindow)
{
    FTabs->OnChange = [this](TObject*) { TabsChanged(); };
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 21);
}

// The list is destroyed after this body; unhooked first, it cannot call TabsChanged on a tab set
// that is going away.
TTabSet::~TTabSet() { FTabs->OnChange = nullptr; }

TStrings* TTabSet::Tabs() const { return FTabs.get(); }

void TTabSet::SetTabs(TStrings* Value) { FTabs->Assign(Value); }

void TTabSet::SetTabIndex(int Value)
{
    if (Value == FTabIndex) return;
    if (HasState(csLoading)) {
        FTabIndex = Value;
        return;
    }
    // -1 is valid and means no tab is selected. During loading the value is taken unchecked, as
    // the tabs may not be there yet, and Loaded tests it.
    if (Value < -1 || Value >= FTabs->Count())
        throw EListError("List index out of bounds (" + IntToStr(Value) + ")");
    if (!CanChange(Value)) return;
    FTabIndex = Value;
    if (FTabIndex >= 0 && FTabIndex < FFirstIndex) FFirstIndex = FTabIndex;
    Changed(vcState);
    Click();
}

bool TTabSet::UserChooseItem(int Index)
{
    SetTabIndex(Index);
    return true;
}

bool TTabSet::CanChange(int NewIndex)
{
    bool allowChange = true;
    if (OnChange) OnChange(this, NewIndex, allowChange);
    return allowChange;
}

void TTabSet::TabsChanged()
{
    // Moves the selection to the last tab left without asking OnChange: index 4 with 3 tabs left
    // becomes 2, and an empty list gives -1.
    if (!HasState(csLoading) && FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
    FFirstIndex = std::clamp(FFirstIndex, 0, std::max(FTabs->Count() - 1, 0));
    Changed(vcItems);
}

void TTabSet::Loaded()
{
    TCustomControl::Loaded();
    // Unlike in TabsChanged, an index too high for the list selects nothing rather than the last
    // tab.
    if (FTabIndex < -1 || FTabIndex >= FTabs->Count()) FTabIndex = -1;
    Changed(vcState);
}

void TTabSet::Changed(TViewChange Change)
{
    ViewChanged(Change);
    Invalidate();
}

// Setters of the tab set's look: repaint once the value changed.
#define GLOTTER_TABSET_SETTER(Name, Type, Field)                                                             \
    void TTabSet::Set##Name(Type Value)                                                                      \
    {                                                                                                        \
        if (Field == Value) return;                                                                          \
        Field = Value;                                                                                       \
        Changed(vcStyle);                                                                                    \
    }

GLOTTER_TABSET_SETTER(Style, TTabStyle, FStyle)
GLOTTER_TABSET_SETTER(DitherBackground, bool, FDitherBackground)
GLOTTER_TABSET_SETTER(BackgroundColor, TColor, FBackgroundColor)
GLOTTER_TABSET_SETTER(SelectedColor, TColor, FSelectedColor)
GLOTTER_TABSET_SETTER(UnselectedColor, TColor, FUnselectedColor)

void TTabSet::SetTabHeight(int Value) { SetExtent(FTabHeight, Value); }

void TTabSet::SetStartMargin(int Value) { SetExtent(FStartMargin, Value); }

void TTabSet::SetEndMargin(int Value) { SetExtent(FEndMargin, Value); }

// Field is the member itself, passed by reference, so one body serves the height and both margins.
// Values outside 0 to 1048576 are clamped, not refused.
void TTabSet::SetExtent(int& Field, int Value)
{
    Value = std::clamp(Value, 0, MaxExtent);
    if (Field == Value) return;
    Field = Value;
    Changed(vcStyle);
}

void TTabSet::SetFirstIndex(int Value)
{
    Value = std::clamp(Value, 0, std::max(FTabs->Count() - 1, 0));
    if (FFirstIndex == Value) return;
    FFirstIndex = Value;
    Changed(vcState);
}

int TTabSet::TabWidth(int Index) const
{
    Canvas()->Font()->Assign(Font());
    int width = Canvas()->TextWidth(FTabs->Get(Index)) + 2 * TabPadding;
    // The handler receives the standard width, text plus 12 pixels, and may replace it. A negative
    // answer becomes 0 below, so tab positions never run backwards.
    if (FStyle == tsOwnerDraw && OnMeasureTab) OnMeasureTab(const_cast<TTabSet*>(this), Index, width);
    return std::max(width, 0);
}

TRect TTabSet::TabRect(int Index) const
{
    if (Index < FFirstIndex || Index >= FTabs->Count()) return TRect {};
    int64_t left = FStartMargin;
    // Adds in 64 bits because widths set by a handler can come near the int limit. Tabs after the
    // right edge is reached are not measured.
    for (int i = FFirstIndex; i < Index && left < Width(); ++i)
        left += TabWidth(i);
    // Only the left edge counts: with width 185 and both margins 5, tabs of 60 pixels start at 5,
    // 65 and 125 and are shown, though the third ends at 185. A fourth would start at 185, past
    // the limit of 180.
    if (left >= Width() - FEndMargin) return TRect {};
    return Rect(static_cast<int>(left), 0,
        static_cast<int>(std::min<int64_t>(left + TabWidth(Index), INT32_MAX)), FTabHeight);
}

int TTabSet::ItemAtPos(int X, int Y) const
{
    if (Y < 0 || Y >= FTabHeight) return -1;
    int64_t left = FStartMargin;
    for (int i = FFirstIndex; i < FTabs->Count() && left < Width() - FEndMargin; ++i) {
        int64_t right = left + TabWidth(i);
        // The right edge belongs to the next tab, so neighbours never both match, and a tab of
        // width 0 is never hit.
        if (X >= left && X < right) return i;
        left = right;
    }
    return -1;
}

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press on the selected tab stops at the equality test in SetTabIndex, so neither OnChange
    // nor OnClick fires.
    if (Button == mbLeft && !Shift.Contains(ssDouble))
        if (int index = ItemAtPos(X, Y); index >= 0) SetTabIndex(index);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTabSet::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(FBackgroundColor);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    for (int i = FFirstIndex; i < FTabs->Count(); ++i) {
        TRect rect = TabRect(i);
        if (rect.IsEmpty()) break;
        bool selected = i == FTabIndex;
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetColor(selected ? FSelectedColor : FUnselectedColor);
        // The handler gets the canvas with font and brush set for this tab and must draw all of
        // it, since fill and caption are skipped. Without a handler the standard drawing is used.
        if (FStyle == tsOwnerDraw && OnDrawTab) {
            OnDrawTab(this, canvas, rect, i, selected);
            continue;
        }
        canvas->FillRect(rect);
        AnsiString text = FTabs->Get(i);
        canvas->TextRect(
            rect, rect.Left + TabPadding, rect.Top + (rect.Height() - canvas->TextHeight(text)) / 2, text);
    }
}
