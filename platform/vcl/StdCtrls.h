#pragma once
// The standard controls: labels, edits, memos, buttons, check boxes, radio
// buttons, group boxes, combo boxes and list boxes.
//
// Rules of the module:
// - The TCustomXxx classes publish nothing of their own; TXxx publishes what its
//   classic namesake publishes, with the same defaults. Everything a derived class
//   may publish has public accessors, so that its registration can name them.
// - Edits and memos take the user's typing as WM_CHAR messages (one byte each;
//   a UTF-8 character is inserted once it is complete) and WM_KEYDOWN for the
//   caret keys. Typing honours ReadOnly and MaxLength (in bytes, never cutting a
//   character); text set by code is taken whole, as the classic controls do.
//   Every change of the text fires OnChange (not while the control is loading).
// - Buttons, check boxes and radio buttons are clicked by a mouse press and
//   release over them, by the space key, by BM_CLICK or by Click(); a click
//   toggles a check box and checks a radio button. Setting State or Checked from
//   code fires OnClick as well, as the classic controls do.
// - Combo and list boxes keep one object per item. ItemIndex follows its item
//   when items are inserted, deleted or sorted, and becomes -1 when the item goes.
//   An ItemIndex out of range selects nothing (-1). Setting ItemIndex from code
//   fires no event; a user's choice (UserChooseItem) fires OnClick then OnChange
//   on a combo box, and OnClick on a list box.
// - Owner-drawn combo and list boxes draw each item through DrawItem on their
//   Canvas, prepared with the control's font and colour, or the highlight colours
//   for the selected item. PaintItems draws all items onto a painter (a widgetset
//   does this on its screen) or into the control's own bitmap (for tests).
// - Combo boxes other than csSimple size their own height: the selection field
//   (ItemHeight for owner-drawn styles, the font's text height + 2 otherwise) plus
//   6 pixels of frame, whatever Height is assigned.
//
// Sections: vocabulary, TCustomLabel/TLabel, TCustomEdit/TEdit,
// TCustomMemo/TMemo, TButtonControl, TButton, TCustomCheckBox/TCheckBox,
// TRadioButton, TCustomGroupBox/TGroupBox, list items and owner drawing,
// TCustomComboBox/TComboBox, TCustomListBox/TListBox.
#include <memory>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/vcl/Controls.h"

class TStrings;
class TStringList;
class TBitmap;

// ------------------------------------------------------------------ vocabulary

GLOTTER_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
// The first two alignments, published by check boxes and radio buttons under the
// type name TLeftRight.
using TLeftRight = TAlignment;
PTypeInfo LeftRightTypeInfo();
GLOTTER_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
GLOTTER_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
GLOTTER_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
GLOTTER_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
GLOTTER_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
GLOTTER_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)
GLOTTER_ENUM(
    TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit)
GLOTTER_SET(TOwnerDrawState, TOwnerDrawStateFlag)

GLOTTER_EVENT(TDrawItemEvent, void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State))
GLOTTER_EVENT(TMeasureItemEvent, void(TWinControl* Control, int Index, int& Height))

// The label text as shown: "&x" gives x, "&&" gives "&".
AnsiString StripAccelChars(const AnsiString& Caption);

// ------------------------------------------------------------------- TCustomLabel

class TCustomLabel : public TGraphicControl {
    GLOTTER_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // With AutoSize the label takes the size of its text (keeping its width when
    // WordWrap is on, and its right edge when right-aligned).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // The lines the label shows within its width.
    std::vector<AnsiString> DisplayLines() const;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void AdjustBounds();

private:
    void Changed();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
    GLOTTER_CLASS(TLabel, TCustomLabel)
public:
    using TCustomLabel::TCustomLabel;
};

// -------------------------------------------------------------------- TCustomEdit

class TCustomEdit : public TWinControl {
    GLOTTER_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* AOwner);

    void SetText(const AnsiString& Value) override;

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // With AutoSize the height follows the font: its text height + 8 with a
    // border, + 2 without.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // The most bytes the user may type; 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value); // a negative length counts as 0
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool Value) { FOEMConvert = Value; }
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // Set by the user's typing, cleared when code sets the text.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    // The selection, in bytes; the caret is at its end.
    int SelStart() const { return FSelStart; }
    void SetSelStart(int Value);
    int SelLength() const { return FSelLength; }
    void SetSelLength(int Value);
    AnsiString SelText() const;
    // Replaces the selection as code does: without the user's limits.
    void SetSelText(const AnsiString& Value);
    void SelectAll();
    void Clear() { SetText(""); }

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Loaded() override;

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    // Where the text lives; a memo keeps it in its lines.
    virtual void StoreText(const AnsiString& Value) { TControl::SetText(Value); }
    // What Enter and Tab type; nothing in a one-line edit.
    virtual AnsiString TypedLineBreak() const { return ""; }
    virtual AnsiString TypedTab() const { return ""; }
    virtual LRESULT DialogCode() const;
    void TextChanged() override;
    void FontChanged() override;
    void DoEnter() override;
    void DefaultHandler(TMessage& Message) override;

private:
    void AdjustHeight();
    void TypeByte(unsigned char Byte);
    void TypeCharacter(const AnsiString& Character);
    void TypeBackspace();
    void TypeDelete();
    void MoveCaret(WORD Key);
    void ReplaceSelectionByUser(const AnsiString& Insert);
    AnsiString ApplyCharCase(const AnsiString& Value) const;
    void ClampSelection();

    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    int FMaxLength = 0;
    bool FOEMConvert = false;
    char FPasswordChar = '\0';
    bool FReadOnly = false;
    bool FModified = false;
    bool FUserEdit = false;
    int FSelStart = 0;
    int FSelLength = 0;
    AnsiString FPendingBytes; // the start of a UTF-8 character being typed
};

class TEdit : public TCustomEdit {
    GLOTTER_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

// -------------------------------------------------------------------- TCustomMemo

// A multi-line edit. Its text is its Lines joined with the lines' LineBreak, with
// no break after the last line.
class TCustomMemo : public TCustomEdit {
    GLOTTER_CLASS(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    AnsiString GetText() const override;
    TStrings* Lines() const;
    void SetLines(TStrings* Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    void CreateParams(TCreateParams& Params) override;

protected:
    void StoreText(const AnsiString& Value) override;
    AnsiString TypedLineBreak() const override;
    AnsiString TypedTab() const override;
    LRESULT DialogCode() const override;

private:
    class TMemoStrings;
    void LinesChanged();

    std::unique_ptr<TMemoStrings> FLines;
    bool FStoringText = false;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
    GLOTTER_CLASS(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

// ----------------------------------------------------------------- TButtonControl

// The common part of push buttons, check boxes and radio buttons: the click of
// the native button.
class TButtonControl : public TWinControl {
    GLOTTER_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* AOwner);

    // A click as the user makes it: a push button fires OnClick, a check box
    // toggles and a radio button gets checked, each firing OnClick when that
    // changes it.
    void Click() override;
    void WndProc(TMessage& Message) override;

protected:
    // What a click of the user does.
    virtual void ButtonClicked() { FireClick(); }
    // Fires OnClick, through Click (which derived classes may extend).
    void FireClick();
    bool FiringClick() const { return FFiringClick; }
    // While true, changing the checked state fires no OnClick.
    bool ClicksDisabled() const { return FClicksDisabled || HasState(csLoading); }
    void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
    // The check box and radio button side of the text: left or right only.
    void ChangeLeftRight(TLeftRight& Field, TLeftRight Value);
    void DefaultHandler(TMessage& Message) override;

private:
    bool FPressed = false;
    bool FClicksDisabled = false;
    bool FFiringClick = false;
};

// ------------------------------------------------------------------------ TButton

class TButton : public TButtonControl {
    GLOTTER_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);

    // Escape on the form clicks a Cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Enter on the form clicks the Default button, unless another button has the
    // focus (then Enter clicks that one).
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    // Sets the parent form's ModalResult from ModalResult, then fires OnClick.
    void Click() override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void ButtonClicked() override { Click(); }

private:
    bool TakesDialogKey(WORD Key);

    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = mrNone;
};

// ---------------------------------------------------------------- TCustomCheckBox

class TCustomCheckBox : public TButtonControl {
    GLOTTER_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    // Where the box sits relative to the caption: taRightJustify puts the caption
    // to the right of the box.
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    // The user's click: unchecked goes to grayed (when AllowGrayed) or checked,
    // checked to unchecked, grayed to checked.
    void Toggle();

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void ButtonClicked() override { Toggle(); }

private:
    TLeftRight FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    GLOTTER_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

// ------------------------------------------------------------------- TRadioButton

class TRadioButton : public TButtonControl {
    GLOTTER_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    // Checking a radio button unchecks the other radio buttons of its parent and
    // fires OnClick.
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

protected:
    void ButtonClicked() override { SetChecked(true); }

private:
    void TurnSiblingsOff();

    TLeftRight FAlignment = taRightJustify;
    bool FChecked = false;
};

// ---------------------------------------------------------------- TCustomGroupBox

class TCustomGroupBox : public TCustomControl {
    GLOTTER_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* AOwner);

    void Paint() override;
    void CreateParams(TCreateParams& Params) override;
};

class TGroupBox : public TCustomGroupBox {
    GLOTTER_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// ------------------------------------------------------ list items and owner drawing

// The items of a combo or list box: a string list that tells its control of every
// change, so that the control keeps its selection on the right item.
class TListControlItems;

// What a combo or list box hears of its items, as each change happens.
class TListItemsOwner {
public:
    virtual ~TListItemsOwner() = default;

protected:
    friend class TListControlItems;
    virtual void ItemInserted(int Index) = 0;
    virtual void ItemDeleted(int Index) = 0;
    virtual void ItemsCleared() = 0;
    // Around a change of the order (sorting, exchanging, moving).
    virtual void ItemsReordering() = 0;
    virtual void ItemsReordered() = 0;
    // After every change, once no update is running.
    virtual void ItemsChanged() = 0;
};

// ---------------------------------------------------------------- TCustomComboBox

class TCustomComboBox : public TWinControl, protected TListItemsOwner {
    GLOTTER_CLASS(TCustomComboBox, TWinControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    // Changing the style, or Sorted, creates the window again.
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    // Styles without an edit field show the selected item as their text.
    bool HasEditField() const { return FStyle == csDropDown || FStyle == csSimple; }

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    AnsiString GetText() const override;
    // On a style without an edit field, selects the item of that text (ignoring
    // case), or nothing.
    void SetText(const AnsiString& Value) override;

    // The height of an item; owner-drawn styles keep what is set (at least 1),
    // the others answer the font's text height.
    int ItemHeight() const;
    void SetItemHeight(int Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool DroppedDown() const { return FDroppedDown; }
    // Dropping the list down calls DropDown first.
    void SetDroppedDown(bool Value);
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Clear();

    // The user picks item Index: it becomes ItemIndex, then OnClick and OnChange
    // fire. Out of range: nothing happens and false is answered.
    bool SelectItem(int Index);
    bool UserChooseItem(int Index) override { return SelectItem(Index); }
    // Draws item Index (state and colours as the widgetset says) onto Painter.
    void PaintItem(TPainter* Painter, int Index, const TRect& Rect, TOwnerDrawState State);
    // Draws every item, stacked from the top at their item heights and as wide as
    // the control, onto Painter, or into ItemsBitmap().
    void PaintItems(TPainter* Painter);
    void PaintItems();
    // The bitmap that PaintItems() drew into; nullptr before the first call.
    TBitmap* ItemsBitmap() const { return FItemsBitmap.get(); }
    // The rectangle of item Index in PaintItems.
    TRect ItemRect(int Index);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Loaded() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // The list is about to drop down; fires OnDropDown.
    virtual void DropDown();
    virtual void CloseUp();
    virtual void Change();
    // With OnDrawItem assigned, calls it; otherwise fills Rect and writes the item.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);

protected:
    void ItemInserted(int Index) override;
    void ItemDeleted(int Index) override;
    void ItemsCleared() override;
    void ItemsReordering() override;
    void ItemsReordered() override;
    void ItemsChanged() override;
    void FontChanged() override;
    void DefaultHandler(TMessage& Message) override;

private:
    int SelectionFieldHeight() const;
    void AdjustHeight();
    void TypeByte(unsigned char Byte);
    void TypeInList(unsigned char Byte);

    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TBitmap> FItemsBitmap;
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    bool FSorted = false;
    int FMaxLength = 0;
    bool FDroppedDown = false;
    bool FAdjustingHeight = false;
    int FLoadedItemIndex = -1; // read before the items
    AnsiString FLoadedText; // Text read before the items, for a list style
    AnsiString FPendingBytes; // the start of a UTF-8 character being typed
    TObject* FReorderObject = nullptr;
    AnsiString FReorderText;
};

class TComboBox : public TCustomComboBox {
    GLOTTER_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

// ----------------------------------------------------------------- TCustomListBox

class TCustomListBox : public TWinControl, protected TListItemsOwner {
    GLOTTER_CLASS(TCustomListBox, TWinControl)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    // The focused item; without MultiSelect also the one selected item.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
    // Raise EListError "List index out of bounds (i)" for an index out of range.
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    bool OwnerDrawn() const { return FStyle != lbStandard; }
    // Owner-drawn styles keep what is set (at least 1); lbStandard answers the
    // font's text height.
    int ItemHeight() const;
    void SetItemHeight(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int Value) { FTabWidth = Value; }
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Clear();

    // The user clicks item Index: with MultiSelect it toggles, otherwise it is
    // selected alone; then OnClick fires. Out of range: false, nothing happens.
    bool SelectItem(int Index);
    bool UserChooseItem(int Index) override { return SelectItem(Index); }
    void PaintItem(TPainter* Painter, int Index, const TRect& Rect, TOwnerDrawState State);
    // Draws every item from TopIndex down, stacked at their item heights.
    void PaintItems(TPainter* Painter);
    void PaintItems();
    TBitmap* ItemsBitmap() const { return FItemsBitmap.get(); }
    TRect ItemRect(int Index);
    // The item at a point of PaintItems' layout; -1 when none.
    int ItemAtPos(TPoint Pos, bool Existing);

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Loaded() override;

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);

protected:
    void ItemInserted(int Index) override;
    void ItemDeleted(int Index) override;
    void ItemsCleared() override;
    void ItemsReordering() override;
    void ItemsReordered() override;
    void ItemsChanged() override;
    void FontChanged() override;
    void DefaultHandler(TMessage& Message) override;

private:
    int HeightOf(int Index);
    void SelectionChanged();

    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TBitmap> FItemsBitmap;
    std::vector<bool> FSelected; // one flag per item
    int FItemIndex = -1;
    int FLoadedItemIndex = -1;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
    int FItemHeight = 16;
    int FColumns = 0;
    bool FIntegralHeight = false;
    int FTabWidth = 0;
    int FTopIndex = 0;
    TBorderStyle FBorderStyle = bsSingle;
    std::vector<std::pair<AnsiString, TObject*>> FReorderSelection;
    TObject* FReorderObject = nullptr;
    AnsiString FReorderText;
};

class TListBox : public TCustomListBox {
    GLOTTER_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};
