#pragma once
// More controls: panels, bevels, images and radio groups.
//
// Rules of the module:
// - A radio group shows one TRadioButton child per line of Items, created and
//   freed by the group itself (owned by it, so a form file never lists them).
//   Changing Items rebuilds the buttons; an ItemIndex beyond the items becomes the
//   last item (-1 when there are none).
// - Clicking a button of the group makes it ItemIndex and fires the group's
//   OnClick. Setting ItemIndex to another value checks its button, which fires
//   OnClick as a click does (the classic behaviour). While a form file is read,
//   ItemIndex is only remembered and applied once the group is loaded.
// - Buttons that a group drops while one of them is handling a click are freed
//   once that click is over.
//
// Sections: vocabulary, TCustomPanel/TPanel, TBevel, TImage,
// TCustomRadioGroup/TRadioGroup.
#include <vector>

#include "platform/vcl/StdCtrls.h"

class TPicture;

// ------------------------------------------------------------------ vocabulary

GLOTTER_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
GLOTTER_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
GLOTTER_ENUM(TBevelStyle, bsLowered, bsRaised)

// ------------------------------------------------------------------- TCustomPanel

class TCustomPanel : public TCustomControl {
    GLOTTER_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    // Raises EInvalidOperation below 1.
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Raises EInvalidOperation below 0.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }

    // The area inside the border and bevels.
    TRect InnerRect() const;
    void Paint() override;
    void CreateParams(TCreateParams& Params) override;

private:
    void Changed();

    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    int FBorderWidth = 0;
    bool FFullRepaint = true;
    bool FLocked = false;
};

class TPanel : public TCustomPanel {
    GLOTTER_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

// ------------------------------------------------------------------------ TBevel

class TBevel : public TGraphicControl {
    GLOTTER_CLASS(TBevel, TGraphicControl)
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// ------------------------------------------------------------------------ TImage

class TImage : public TGraphicControl {
    GLOTTER_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    // Owned; SetPicture copies Value.
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* Value);
    // With AutoSize the image takes the size of its picture.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool Value) { FIncrementalDisplay = Value; }

    // Where Paint puts the picture.
    TRect DestRect() const;
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);

    TPicture* FPicture = nullptr;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
    bool FIncrementalDisplay = false;
};

// ------------------------------------------------------------- TCustomRadioGroup

class TCustomRadioGroup : public TCustomGroupBox {
    GLOTTER_CLASS(TCustomRadioGroup, TCustomGroupBox)
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // Clamped to 1..16.
    int Columns() const { return FColumns; }
    void SetColumns(int Value);

    // The buttons, one per item, in item order.
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TRadioButton* Buttons(int Index) const; // raises EListError out of range

    // The user clicks the button of item Index; false when there is none.
    bool UserChooseItem(int Index) override;
    void Loaded() override;
    // The group's buttons are its own, never written to a form file.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

protected:
    void BoundsChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;

private:
    class TGroupButton;
    class TButtonUse;
    friend class TGroupButton;

    void ItemsChanged();
    void UpdateButtons();
    void SetButtonCount(int Count);
    void ArrangeButtons();
    void ButtonClick(TGroupButton* Button);
    void FreeDroppedButtons();

    std::unique_ptr<TStringList> FItems;
    std::vector<TGroupButton*> FButtons;
    std::vector<TGroupButton*> FDropped; // waiting until no click is running
    int FItemIndex = -1;
    int FColumns = 1;
    int FUpdating = 0;
    int FButtonUses = 0;
};

class TRadioGroup : public TCustomRadioGroup {
    GLOTTER_CLASS(TRadioGroup, TCustomRadioGroup)
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};
