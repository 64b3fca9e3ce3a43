// Sections: registration, TCustomPanel, TBevel, TImage, TCustomRadioGroup.
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>
#include <limits>

#include "platform/classes/Strings.h"
#include "platform/vcl/Menus.h"

// ------------------------------------------------------------------ registration

namespace {

// Publishes, paints and lays out panels, bevels, images and a radio group. Property setters store
// a value, then signal the change and ask for a repaint, and the Paint methods later draw from the
// stored fields. In the radio group, a change to the item list runs through ItemsChanged to
// UpdateButtons and ArrangeButtons, while a click travels the other way, from a TGroupButton to
// ButtonClick and on to the group's own Click. Two counters steer this: FUpdating mutes
// ButtonClick while the group itself changes check marks, and FButtonUses delays the deletion of
// dropped buttons until the last click or update in progress has ended.
PTypeInfo BevelWidthTypeInfo()
{
    static PTypeInfo info
        = typinfo_detail::MakeOrdinal("TBevelWidth", tkInteger, 1, std::numeric_limits<int32_t>::max());
    return info;
}

// Same scheme as for the bevel width, but the range starts at 0 because a panel may have no border
// gap, while a bevel is at least one pixel wide.
PTypeInfo BorderWidthTypeInfo()
{
    static PTypeInfo info
        = typinfo_detail::MakeOrdinal("TBorderWidth", tkInteger, 0, std::numeric_limits<int32_t>::max());
    return info;
}

// The panel setters call this before they store anything, so a rejected value leaves the panel as
// it was.
[[noreturn]] void RaiseRangeError() { throw ERangeError("Range check error"); }

} // namespace

// Publishes nothing here; TPanel selects which of the inherited properties become published.
GLOTTER_REGISTER_CLASS(TCustomPanel) { }

GLOTTER_REGISTER_CLASS(TPanel)
{
    // The defaults in these tables must equal the initial field values in the class. VCL streaming
    // leaves a value out when it matches its default, so a mismatch would bring a control back
    // with a different setting after saving and loading.
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
    c.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
    c.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
    // The property is a plain int in C++; the explicit type adds the lower bound of 1 to its type
    // information. SetBevelWidth checks the bound again for callers in code.
    c.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Type(BevelWidthTypeInfo())
        .Default(1);
    c.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
        .Type(BorderWidthTypeInfo())
        .Default(0);
    c.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsNone);
    PublishCaption(c);
    PublishColorProperties(c, clBtnFace, false);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    c.Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
    PublishFontProperties(c);
    c.Property("Locked", &TPanel::Locked, &TPanel::SetLocked).Default(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishStateProperties(c);
    PublishTabProperties(c, false);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishMouseEvents(c);
}

GLOTTER_REGISTER_CLASS(TBevel)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    c.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
    // Has a stored test instead of a fixed default, as the value can follow the parent while
    // ParentShowHint is true.
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}

GLOTTER_REGISTER_CLASS(TImage)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
    c.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
    c.Property("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay)
        .Default(false);
    c.Property("Picture", &TImage::Picture, &TImage::SetPicture);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
    c.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
    PublishStateProperties(c);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishMouseEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomRadioGroup) { }

GLOTTER_REGISTER_CLASS(TRadioGroup)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    PublishCaption(c);
    PublishColorProperties(c, clWindow, true);
    c.Property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    PublishFontProperties(c);
    // Listed before Items, so properties read in this order deliver the index while there are no
    // buttons yet. SetItemIndex copes by storing it unclamped during loading.
    c.Property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
    c.Property("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishStateProperties(c);
    // The checked button is the tab stop, not the group.
    PublishTabProperties(c, false);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
}

// ------------------------------------------------------------------- TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() + TControlStyle {csAcceptsControls, csOpaque});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

// Shared tail of the setters that affect the look. Realign is included because bevels and border
// change the room left inside the panel.
void TCustomPanel::Changed()
{
    ViewChanged(vcStyle);
    Invalidate();
    Realign();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed();
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    Changed();
}

void TCustomPanel::SetBevelWidth(int Value)
{
    // The range test comes before the equality test and the store, so FBevelWidth stays at 1 or
    // more, which Paint and InnerRect build on.
    if (Value < 1) RaiseRangeError();
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    // Just two border styles are accepted for a panel; other TBorderStyle values raise
    // ERangeError.
    if (Value != bsNone && Value != bsSingle) RaiseRangeError();
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Changed();
    // CreateParams reads the border style when the window is created, so a new style needs a new
    // window. The field must already hold the new value at this point.
    RecreateWnd();
}

void TCustomPanel::SetBorderWidth(int Value)
{
    if (Value < 0) RaiseRangeError();
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Changed();
}

// Adds up the same layers that Paint draws: frame, outer bevel, border gap, inner bevel. With a
// single border, a gap of 5 and two bevels of width 2 the inset is 5 + 1 + 2 + 2 = 10, so a 185 by
// 41 panel gives (10, 10, 175, 31). On a panel too small for its inset, the max calls give an
// empty rectangle instead of an inverted one.
TRect TCustomPanel::InnerRect() const
{
    int inset = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    return Rect(inset, inset, std::max(Width() - inset, inset), std::max(Height() - inset, inset));
}

namespace {

// A raised or lowered frame Width pixels wide just inside Rect, which then
// shrinks by it.
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, int Width)
{
    if (Cut == bvNone) return;
    // bvSpace falls through to clBtnFace on both sides: it takes up the width of a bevel but shows
    // no edge, whereas bvNone takes no room.
    TColor topLeft = Cut == bvRaised ? clBtnHighlight : Cut == bvLowered ? clBtnShadow : clBtnFace;
    TColor bottomRight = Cut == bvRaised ? clBtnShadow : Cut == bvLowered ? clBtnHighlight : clBtnFace;
    // Draws one ring per pass and stops early when no area is left: a 4 by 4 rectangle with Width
    // 5 gets two rings. The bottom and right edges are painted last and so own the corners they
    // share with the other two.
    for (int i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        Canvas->Brush()->SetColor(topLeft);
        Canvas->FillRect(::Rect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1));
        Canvas->FillRect(::Rect(Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom));
        Canvas->Brush()->SetColor(bottomRight);
        Canvas->FillRect(::Rect(Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom));
        Canvas->FillRect(::Rect(Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom));
        Rect = ::Rect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
    }
}

} // namespace

void TCustomPanel::Paint()
{
    TCanvas* canvas = Canvas();
    TRect rect = Rect(0, 0, Width(), Height());
    // The caption step below leaves the brush at bsClear, so the style has to be set again before
    // anything is filled.
    canvas->Brush()->SetStyle(bsSolid);
    if (FBorderStyle == bsSingle) {
        canvas->Brush()->SetColor(clWindowFrame);
        canvas->FrameRect(rect);
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    // DrawBevel shrinks rect, so the order of these steps fixes the nesting: outer bevel, border
    // gap, inner bevel, then the face and caption in what remains.
    DrawBevel(canvas, rect, FBevelOuter, FBevelWidth);
    rect = Rect(rect.Left + FBorderWidth, rect.Top + FBorderWidth, rect.Right - FBorderWidth,
        rect.Bottom - FBorderWidth);
    DrawBevel(canvas, rect, FBevelInner, FBevelWidth);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    AnsiString caption = StripAccelChars(Caption());
    if (caption.empty()) return;
    canvas->Font()->Assign(Font());
    // A clear brush lets the text sit on the face just filled without painting a background box.
    canvas->Brush()->SetStyle(bsClear);
    int width = canvas->TextWidth(caption);
    // Centring 50 pixels of text in a rectangle from 1 to 184 gives 1 + (183 - 50) / 2 = 67. Text
    // wider than the rectangle starts left of it, and TextRect clips it to the rectangle.
    int left = FAlignment == taLeftJustify ? rect.Left
        : FAlignment == taRightJustify     ? rect.Right - width
                                           : rect.Left + (rect.Width() - width) / 2;
    int top = rect.Top + (rect.Height() - canvas->TextHeight(caption)) / 2;
    canvas->TextRect(rect, left, top, caption);
}

// The inherited parameters are filled in first, so that the border flag is added to them and not
// overwritten.
void TCustomPanel::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

// ------------------------------------------------------------------------ TBevel

TBevel::TBevel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value)
{
    if (FShape == Value) return;
    FShape = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas* canvas = Canvas();
    // Light and shadow swap with the style: the first colour goes to the top and left of a box, so
    // shadow there makes it look sunken.
    TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width();
    int h = Height();
    auto fill = [canvas](TColor Color, const TRect& Rect) {
        canvas->Brush()->SetColor(Color);
        canvas->FillRect(Rect);
    };
    switch (FShape) {
    case bsBox:
        fill(first, Rect(0, 0, w, 1));
        fill(first, Rect(0, 0, 1, h));
        // Painted after the first colour, so the top right and bottom left corners take the second
        // one.
        fill(second, Rect(0, h - 1, w, h));
        fill(second, Rect(w - 1, 0, w, h));
        break;
    case bsFrame:
        // Two one-pixel outlines, the second shifted by one pixel right and down, form a groove or
        // a ridge. For a 50 by 50 bevel the first spans pixels 0 to 48 and the second 1 to 49; the
        // second's top and left lines stop at pixel 47 so as not to cut through the first.
        fill(first, Rect(0, 0, w - 1, 1));
        fill(first, Rect(0, 0, 1, h - 1));
        fill(first, Rect(0, h - 2, w - 1, h - 1));
        fill(first, Rect(w - 2, 0, w - 1, h - 1));
        fill(second, Rect(1, 1, w - 2, 2));
        fill(second, Rect(1, 1, 2, h - 2));
        fill(second, Rect(0, h - 1, w, h));
        fill(second, Rect(w - 1, 0, w, h));
        break;
    case bsTopLine:
        fill(first, Rect(0, 0, w, 1));
        fill(second, Rect(0, 1, w, 2));
        break;
    case bsBottomLine:
        // The pair of lines sits on the last two rows, 48 and 49 for a height of 50.
        fill(first, Rect(0, h - 2, w, h - 1));
        fill(second, Rect(0, h - 1, w, h));
        break;
    case bsLeftLine:
        fill(first, Rect(0, 0, 1, h));
        fill(second, Rect(1, 0, 2, h));
        break;
    case bsRightLine:
        fill(first, Rect(w - 2, 0, w - 1, h));
        fill(second, Rect(w - 1, 0, w, h));
        break;
    // Draws nothing; the control only takes up room in the layout.
    case bsSpacer:
        break;
    }
}

// ------------------------------------------------------------------------ TImage

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , FPicture(new TPicture)
{
    SetControlStyle(ControlStyle() + TControlStyle {csOpaque});
    // Changes made directly to the object returned by Picture() are reported here too, so they
    // resize and repaint the image just as SetPicture does.
    FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    Destroying();
    delete FPicture;
}

void TImage::SetPicture(TPicture* Value)
{
    // Copies into the owned picture, so the caller keeps Value. Null is ignored and leaves the
    // current picture in place; passing the image's own picture does nothing.
    if (Value && Value != FPicture) FPicture->Assign(Value);
}

// Common path for a changed picture and for the setters below, which call it directly. Sender is
// not used.
void TImage::PictureChanged(TObject* Sender)
{
    // An empty picture has no size to adopt, so the control keeps its bounds instead of collapsing
    // to nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    // The graphic can be a different object after a change, so the flag is handed over again each
    // time.
    if (TGraphic* graphic = FPicture->Graphic()) graphic->SetTransparent(FTransparent);
    ViewChanged(vcState);
    Invalidate();
}

void TImage::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    PictureChanged(this);
}

void TImage::SetCenter(bool Value)
{
    if (FCenter == Value) return;
    FCenter = Value;
    PictureChanged(this);
}

void TImage::SetStretch(bool Value)
{
    if (FStretch == Value) return;
    FStretch = Value;
    PictureChanged(this);
}

void TImage::SetTransparent(bool Value)
{
    if (FTransparent == Value) return;
    FTransparent = Value;
    PictureChanged(this);
}

// Stretch wins over Center. Centring a 40 by 20 picture in a 105 by 105 control puts its corner at
// (32, 42); a picture larger than the control gets a negative offset, so its middle stays visible.
TRect TImage::DestRect() const
{
    int width = FPicture->Width();
    int height = FPicture->Height();
    if (FStretch) return Rect(0, 0, Width(), Height());
    if (FCenter) return Bounds((Width() - width) / 2, (Height() - height) / 2, width, height);
    return Rect(0, 0, width, height);
}

void TImage::Paint()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) return;
    TRect dest = DestRect();
    if (FStretch)
        Canvas()->StretchDraw(dest, graphic);
    else
        Canvas()->Draw(dest.Left, dest.Top, graphic);
}

// ------------------------------------------------------------- TCustomRadioGroup

// Keeps the group's buttons alive while one of them (or the group) handles a
// click, so that a handler may change Items without pulling a button out from
// under its own click.
class TCustomRadioGroup::TButtonUse {
public:
    explicit TButtonUse(TCustomRadioGroup* Group)
        : FGroup(Group)
    {
        ++FGroup->FButtonUses;
    }
    // Uses nest, for example a message, the click inside it and an item update inside that. Only
    // the outermost one brings the count to 0 and frees the buttons.
    ~TButtonUse()
    {
        if (--FGroup->FButtonUses == 0) FGroup->FreeDroppedButtons();
    }
    // A copy would lower the counter a second time without having raised it.
    TButtonUse(const TButtonUse&) = delete;
    TButtonUse& operator=(const TButtonUse&) = delete;

private:
    TCustomRadioGroup* FGroup;
};

class TCustomRadioGroup::TGroupButton : public TRadioButton {
public:
    explicit TGroupButton(TCustomRadioGroup* Group)
        : TRadioButton(Group)
        , FGroup(Group)
    {
        // The group is both owner, passed to the base constructor, and parent, which makes the
        // button show inside it.
        SetParent(Group);
    }

    // Runs the button's own click first and then tells the group. The use is declared first so
    // that it ends last: FInClick is still written after the handler returns, when the handler may
    // already have dropped this button.
    void Click() override
    {
        TButtonUse use(FGroup);
        // A click that arrives while this button is already handling one takes just the inherited
        // path, so the group is not notified twice.
        if (!FiringClick() || FInClick) {
            TRadioButton::Click();
            return;
        }
        FInClick = true;
        try {
            TRadioButton::Click();
            FGroup->ButtonClick(this);
        } catch (...) {
            FInClick = false;
            throw;
        }
        FInClick = false;
    }

    // Covers the whole message, not just Click, because the inherited code may go on using the
    // button after its click handler returns.
    void WndProc(TMessage& Message) override
    {
        TButtonUse use(FGroup);
        TRadioButton::WndProc(Message);
    }

private:
    TCustomRadioGroup* FGroup;
    bool FInClick = false;
};

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner)
    , FItems(std::make_unique<TStringList>())
{
    // Any edit of the list, through Items() or SetItems, rebuilds the buttons by way of this hook.
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // Marks the group as going away before the buttons do; ItemsChanged tests that state and then
    // leaves the buttons alone. The buttons are deleted here, while the group's fields still
    // exist, since a button handling a message updates FButtonUses.
    Destroying();
    for (TGroupButton* button : FButtons)
        delete button;
    FButtons.clear();
    FreeDroppedButtons();
}

TStrings* TCustomRadioGroup::Items() const { return FItems.get(); }

void TCustomRadioGroup::SetItems(TStrings* Value)
{
    if (Value && Value != FItems.get()) FItems->Assign(Value);
}

TRadioButton* TCustomRadioGroup::Buttons(int Index) const
{
    if (Index < 0 || Index >= ButtonCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FButtons[static_cast<size_t>(Index)];
}

void TCustomRadioGroup::SetItemIndex(int Value)
{
    // Buttons may not exist yet while loading, and clamping against a count of 0 would turn an
    // index of 2 into -1. Loaded applies the remembered value later.
    if (HasState(csLoading)) {
        FItemIndex = Value;
        return;
    }
    // With three buttons, 7 becomes 2 and -4 becomes -1, which means no selection. The comparison
    // that follows uses the clamped value, so asking for 7 when 2 is selected has no effect.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (FItemIndex == Value) return;
    // Checking a button can run the group's OnClick, whose handler may change Items; this keeps
    // the button being changed alive until the end.
    TButtonUse use(this);
    // The bounds are tested because an index stored during loading need not match a button.
    if (FItemIndex >= 0 && FItemIndex < ButtonCount())
        FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
    FItemIndex = Value;
    if (Value >= 0) FButtons[static_cast<size_t>(Value)]->SetChecked(true);
    ViewChanged(vcState);
}

void TCustomRadioGroup::SetColumns(int Value)
{
    // Keeping FColumns at 1 or more also protects the divisions in ArrangeButtons.
    Value = std::clamp(Value, 1, 16);
    if (FColumns == Value) return;
    FColumns = Value;
    ArrangeButtons();
    ViewChanged(vcStyle);
    Invalidate();
}

// Sends the button a real BM_CLICK, so the choice takes the same route as a mouse click, handlers
// included. A disabled group refuses it.
bool TCustomRadioGroup::UserChooseItem(int Index)
{
    if (Index < 0 || Index >= ButtonCount() || !Enabled()) return false;
    TButtonUse use(this);
    FButtons[static_cast<size_t>(Index)]->Perform(BM_CLICK, 0, 0);
    return true;
}

void TCustomRadioGroup::ButtonClick(TGroupButton* Button)
{
    // Check marks set by UpdateButtons or by this method itself must not count as a new choice.
    if (FUpdating > 0) return;
    auto found = std::find(FButtons.begin(), FButtons.end(), Button);
    // A button already dropped from the group may still finish its click; it no longer stands for
    // an item.
    if (found == FButtons.end()) return;
    FItemIndex = static_cast<int>(found - FButtons.begin());
    // A button clicked by code may not be checked yet.
    ++FUpdating;
    Button->SetChecked(true);
    --FUpdating;
    ViewChanged(vcState);
    // Comes last, so a handler of the group's OnClick sees the new ItemIndex and the checked
    // button.
    Click();
}

void TCustomRadioGroup::ItemsChanged()
{
    if (HasState(csLoading) || HasState(csDestroying)) return;
    // With index 4 and three items left the last one, 2, is chosen; with an empty list the result
    // is -1.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
    ViewChanged(vcItems);
}

// Reuses buttons by position and rewrites their captions. The index is not moved along with its
// text: with A and B and index 1, inserting a line at the front leaves button 1 checked, which now
// reads A.
void TCustomRadioGroup::UpdateButtons()
{
    TButtonUse use(this);
    ++FUpdating;
    try {
        SetButtonCount(FItems->Count());
        for (int i = 0; i < ButtonCount(); ++i) {
            TGroupButton* button = FButtons[static_cast<size_t>(i)];
            button->SetCaption(FItems->Get(i));
            button->SetEnabled(Enabled());
            button->SetChecked(i == FItemIndex);
        }
    } catch (...) {
        // Without this the counter would stay raised after an exception and ButtonClick would
        // ignore later clicks.
        --FUpdating;
        throw;
    }
    --FUpdating;
    ArrangeButtons();
}

// Adds and removes at the end, so the remaining buttons keep their index. Removed buttons lose
// their parent at once and vanish from the group, but are only queued for deletion; the caller's
// TButtonUse triggers that when it ends.
void TCustomRadioGroup::SetButtonCount(int Count)
{
    while (ButtonCount() < Count)
        FButtons.push_back(new TGroupButton(this));
    while (ButtonCount() > Count) {
        TGroupButton* button = FButtons.back();
        FButtons.pop_back();
        button->SetParent(nullptr);
        FDropped.push_back(button);
    }
}

void TCustomRadioGroup::FreeDroppedButtons()
{
    std::vector<TGroupButton*> dropped;
    // The list is emptied before anything is deleted. If a delete leads back here through another
    // use ending, it finds no buttons and cannot free one twice.
    dropped.swap(FDropped);
    for (TGroupButton* button : dropped)
        delete button;
}

// Fills the columns from top to bottom. Five buttons in two columns give perColumn = 3. At 185 by
// 107 with a text height of 13, a button is 87 wide, free is 89, buttonHeight 29 and topMargin 14
// + 2 / 2 = 15, so button 4 sits in the second column, second row, at (95, 44).
void TCustomRadioGroup::ArrangeButtons()
{
    int count = ButtonCount();
    // With no buttons perColumn could be 0, and the divisions below would fail.
    if (count == 0) return;
    int perColumn = (count + FColumns - 1) / FColumns;
    int buttonWidth = std::max((Width() - 10) / FColumns, 0);
    // Room for the group's caption line; it depends on the font, which is why FontChanged arranges
    // the buttons again.
    int textHeight = TextMetrics().TextExtent("", Font()->Data()).cy;
    int free = std::max(Height() - textHeight - 5, 0);
    int buttonHeight = free / perColumn;
    int topMargin = textHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        FButtons[static_cast<size_t>(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
            (i % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
    }
}

void TCustomRadioGroup::Loaded()
{
    // The inherited call has to come first: ItemsChanged returns at once while csLoading is still
    // set. The call after it builds the buttons and applies the remembered ItemIndex.
    TCustomGroupBox::Loaded();
    ItemsChanged();
}

// Deliberately reports no children, as the buttons are rebuilt from Items after loading.
void TCustomRadioGroup::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const { }

void TCustomRadioGroup::BoundsChanged()
{
    TCustomGroupBox::BoundsChanged();
    ArrangeButtons();
}

void TCustomRadioGroup::FontChanged()
{
    TCustomGroupBox::FontChanged();
    ArrangeButtons();
}

// Buttons carry their own enabled state, so the group's state is copied to them here;
// UpdateButtons does the same for buttons added later.
void TCustomRadioGroup::EnabledChanged()
{
    TCustomGroupBox::EnabledChanged();
    for (TGroupButton* button : FButtons)
        button->SetEnabled(Enabled());
}
