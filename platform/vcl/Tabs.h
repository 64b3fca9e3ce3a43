#pragma once
// TTabSet: a row of tabs, one per line of Tabs, with one of them selected.
//
// Rules of the module:
// - TabIndex is -1 (no tab) or the index of a line of Tabs; other values raise
//   EListError "List index out of bounds (N)" and leave TabIndex as it was. While
//   the tab set is loading any value is taken and checked in Loaded, which drops
//   one that is out of range to -1.
// - Changing TabIndex, from code as from the user, first asks OnChange, which may
//   refuse; once it changed, OnClick fires, as in the classic tab set.
// - When lines are deleted, a TabIndex beyond the last line moves to the last
//   one (-1 when none is left), without events.
// - Tabs are laid out from StartMargin, each as wide as its text plus 2 x 6
//   pixels, or what OnMeasureTab says for the owner-drawn style. TabHeight and
//   the margins are kept within 0 to 1048576 pixels.
#include <memory>

#include "platform/graphics/Types.h"
#include "platform/vcl/Controls.h"

class TStringList;
class TStrings;

GLOTTER_ENUM(TTabStyle, tsStandard, tsOwnerDraw)
GLOTTER_EVENT(TTabChangeEvent, void(TObject* Sender, int NewTab, bool& AllowChange))
GLOTTER_EVENT(TDrawTabEvent, void(TObject* Sender, TCanvas* TabCanvas, TRect R, int Index, bool Selected))
GLOTTER_EVENT(TMeasureTabEvent, void(TObject* Sender, int Index, int& TabWidth))

class TTabSet : public TCustomControl {
    GLOTTER_CLASS(TTabSet, TCustomControl)
public:
    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    TStrings* Tabs() const;
    void SetTabs(TStrings* Value);
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int Value);
    // Selects tab Index as a user does (through SetTabIndex).
    bool UserChooseItem(int Index) override;

    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle Value);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int Value);
    int StartMargin() const { return FStartMargin; }
    void SetStartMargin(int Value);
    int EndMargin() const { return FEndMargin; }
    void SetEndMargin(int Value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    bool DitherBackground() const { return FDitherBackground; }
    void SetDitherBackground(bool Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    TColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(TColor Value);
    // The first tab shown.
    int FirstIndex() const { return FFirstIndex; }
    void SetFirstIndex(int Value);

    // The rectangle of tab Index in client coordinates; empty when it is not shown.
    TRect TabRect(int Index) const;
    // The tab at a client point; -1 when none.
    int ItemAtPos(int X, int Y) const;

    void Paint() override;
    void Loaded() override;

    TTabChangeEvent OnChange;
    TDrawTabEvent OnDrawTab;
    TMeasureTabEvent OnMeasureTab;

protected:
    virtual bool CanChange(int NewIndex);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void TabsChanged();
    int TabWidth(int Index) const;
    void Changed(TViewChange Change);
    void SetExtent(int& Field, int Value);

    std::unique_ptr<TStringList> FTabs;
    int FTabIndex = -1;
    TTabStyle FStyle = tsStandard;
    int FTabHeight = 20;
    int FStartMargin = 5;
    int FEndMargin = 5;
    bool FAutoScroll = true;
    bool FDitherBackground = true;
    TColor FBackgroundColor;
    TColor FSelectedColor;
    TColor FUnselectedColor;
    int FFirstIndex = 0;
};
