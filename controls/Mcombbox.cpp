/*
 * Draws the items of a drop-down list itself, with an optional icon beside the text. The
 * constructor sets the owner-drawn style and connects OnDrawItem to DrawItem, which reads the
 * alignment, margin and icon settings at each call; their setters therefore just store a value and
 * ask for a repaint. Icons live in FIcons, are owned by the control and are found by item index.
 * DropDown saves the font height that DrawItem later uses, and WM_SIZE leads through WmSize to
 * SetHeight, which acts only in the designer.
 */
#include "controls/Mcombbox.h"

#include <memory>

#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/vcl/Menus.h"

// Several defaults repeat what the constructor sets, such as TextMargin 5, IconMargin 1 and
// Visible false, so change the two together.
GLOTTER_REGISTER_CLASS(TMComboBox)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("AlignIcon", &TMComboBox::AlignIcon, &TMComboBox::SetAlignIcon).Default(oaLeft);
    c.Property("AlignText", &TMComboBox::AlignText, &TMComboBox::SetAlignText).Default(oaLeft);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D);
    c.Property("Color", &TControl::Color, &TControl::SetColor).Default(clWindow);
    c.Property("DropDownCount", &TMComboBox::DropDownCount, &TMComboBox::SetDropDownCount).Default(8);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Property("Font", &TControl::Font, &TControl::SetFont);
    c.Property("Height", &TControl::Height, &TMComboBox::SetHeight);
    c.Property("IconMargin", &TMComboBox::IconMargin, &TMComboBox::SetIconMargin).Default(1);
    c.Property("ItemHeight", &TMComboBox::ItemHeight, &TMComboBox::SetItemHeight).Default(16);
    c.Property("Items", &TMComboBox::Items, &TMComboBox::SetItems);
    c.Property("OnChange", &TMComboBox::OnChange, &TMComboBox::OnChange);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop);
    c.Property("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver);
    c.Property("OnDrawingItem", &TMComboBox::OnDrawingItem, &TMComboBox::OnDrawingItem);
    // NOTE: holds the built-in DrawItem, which has no handler name and so is never written.
    c.Property("OnDrawItem", &TMComboBox::OnDrawItem, &TMComboBox::OnDrawItem);
    c.Property("OnEndDrag", &TControl::OnEndDrag, &TControl::OnEndDrag).Type(EndDragEventTypeInfo());
    PublishFocusEvents(c);
    c.Property("OnLoaded", &TMComboBox::OnLoaded, &TMComboBox::OnLoaded);
    PublishMouseEvents(c);
    PublishPopupMenu(c);
    c.Property("ShowIcons", &TMComboBox::ShowIcons, &TMComboBox::SetShowIcons).Default(false);
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
    c.Property("Sorted", &TMComboBox::Sorted, &TMComboBox::SetSorted).Default(false);
    PublishText(c);
    c.Property("ResizeIcon", &TMComboBox::ResizeIcon, &TMComboBox::SetResizeIcon).Default(false);
    c.Property("TextMargin", &TMComboBox::TextMargin, &TMComboBox::SetTextMargin).Default(5);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(false);
}

namespace {

constexpr int IconSide = 32;
// The window style bits the control adds to those of the platform's combo box.
constexpr DWORD ExtraStyleBits = 0x0002 | 0x0004;

// n * 0.5 rounded to the nearest integer, ties to even.
int Half(int N)
{
    int quotient = N >> 1; // rounds towards minus infinity
    if (N - 2 * quotient == 0) return quotient;
    // N is odd here, and the even neighbour is chosen: 5 gives 2, 7 gives 4 and -1 gives 0.
    return quotient % 2 == 0 ? quotient : quotient + 1;
}

} // namespace

TMComboBox::TMComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner)
{
    SetAlignIcon(oaLeft);
    SetAlignText(oaLeft);
    SetShowIcons(false);
    SetTextMargin(5);
    SetIconMargin(1);
    FDrawFontHeight = 0;
    SetStyle(csOwnerDrawFixed);
    // The control starts hidden, so a form or program has to show it.
    SetVisible(false);
    // DrawItem is reached through this event, so assigning another handler replaces the icon and
    // text drawing altogether.
    OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        DrawItem(Control, Index, Rect, State);
    };
}

TMComboBox::~TMComboBox() { FreeIcons(); }

void TMComboBox::FreeIcons()
{
    for (TIcon*& icon : FIcons) {
        delete icon;
        icon = nullptr;
    }
    // With the slots gone, GetIcon returns null for any index until AttachIcon adds icons again.
    FIcons.clear();
}

void TMComboBox::Loaded()
{
    inherited::Loaded();
    // The handler runs after the inherited loading step, so it can rely on that step being done.
    if (OnLoaded) OnLoaded(this);
}

// ---------------------------------------------------------------------------- icons

bool TMComboBox::AttachIcon(int Index, TIcon* Icon)
{
    if (!Icon || Index < 0) return false;
    try {
        // Attaching at index 3 to an empty vector makes four slots, with 0 to 2 left null. Null
        // slots are valid and simply mean no icon.
        if (FIcons.size() < static_cast<size_t>(Index) + 1)
            FIcons.resize(static_cast<size_t>(Index) + 1, nullptr);
        // The reference is taken after the resize, which may move the vector's storage.
        TIcon*& slot = FIcons[static_cast<size_t>(Index)];
        if (!slot) slot = new TIcon;
        // The slot keeps its own copy, so the caller still owns Icon. An icon already in the slot
        // is overwritten in place, and pointers obtained from GetIcon stay valid.
        slot->Assign(Icon);
    } catch (...) {
        return false;
    }
    return true;
}

bool TMComboBox::DetachIcon(int Index)
{
    if (Index < 0 || static_cast<size_t>(Index) >= FIcons.size() || !FIcons[static_cast<size_t>(Index)])
        return false;
    delete FIcons[static_cast<size_t>(Index)];
    // The slot is emptied rather than erased, because erasing would shift the later icons onto the
    // wrong items.
    FIcons[static_cast<size_t>(Index)] = nullptr;
    Invalidate();
    return true;
}

// The control keeps ownership of the result, which is valid until DetachIcon, FreeIcons or the
// destructor deletes it.
TIcon* TMComboBox::GetIcon(int Index) const
{
    if (Index < 0 || static_cast<size_t>(Index) >= FIcons.size()) return nullptr;
    return FIcons[static_cast<size_t>(Index)];
}

// -------------------------------------------------------------------------- setters

void TMComboBox::SetAlignIcon(TOwnAlign Value)
{
    // An unchanged value returns before Invalidate and so causes no repaint; the setters below do
    // the same.
    if (Value == FAlignIcon) return;
    FAlignIcon = Value;
    Invalidate();
}

void TMComboBox::SetAlignText(TOwnAlign Value)
{
    if (Value == FAlignText) return;
    FAlignText = Value;
    Invalidate();
}

void TMComboBox::SetIconMargin(int Value)
{
    if (Value == FIconMargin) return;
    FIconMargin = Value;
    Invalidate();
}

void TMComboBox::SetTextMargin(int Value)
{
    if (Value == FTextMargin) return;
    FTextMargin = Value;
    Invalidate();
}

void TMComboBox::SetShowIcons(bool Value)
{
    if (Value == FShowIcons) return;
    // Icons appear only through DrawItem, so the owner-drawn style is restored before they are
    // switched on. Switching them off leaves the style alone.
    if (Value) SetStyle(csOwnerDrawFixed);
    FShowIcons = Value;
    Invalidate();
}

void TMComboBox::SetResizeIcon(bool Value)
{
    if (Value == FResizeIcon) return;
    FResizeIcon = Value;
    Invalidate();
}

// The platform sizes the control to ItemHeight + 6 itself; in the designer a new
// height becomes a new item height, and the style and sort round trips recreate the
// window so that the list takes it.
void TMComboBox::SetHeight(int Value)
{
    // WmSize calls this for each WM_SIZE, so a message reporting the present height must end here,
    // as must any call outside the designer.
    if (Value == Height() || !HasState(csDesigning)) return;
    SetStyle(csDropDown);
    // A height of 30 gives an item height of 24.
    SetItemHeight(Value - 6);
    SetStyle(csOwnerDrawFixed);
    // Two toggles leave Sorted as it was.
    SetSorted(!Sorted());
    SetSorted(!Sorted());
    UpdateList(false);
}

// ------------------------------------------------------------------ window and list

void TMComboBox::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // The bits are added after the inherited call has filled in Params, so it cannot overwrite
    // them.
    Params.Style |= ExtraStyleBits;
}

void TMComboBox::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_SIZE) {
        WmSize(Message);
        // WmSize makes the inherited call itself; going on would handle the message twice.
        return;
    }
    inherited::WndProc(Message);
}

void TMComboBox::WmSize(TMessage& Message)
{
    inherited::WndProc(Message);
    // The high word of LParam in WM_SIZE is the new client height.
    SetHeight(HIWORD(static_cast<std::uintptr_t>(Message.LParam)));
}

void TMComboBox::DropDown()
{
    // With a font height of -11 and a control height of 22, the first drop saves -11 and sets the
    // font to 22. On the next drop the two are equal, so the saved -11 is kept.
    if (Font()->Height() != Height()) {
        FDrawFontHeight = Font()->Height();
        Font()->SetHeight(Height());
    }
    inherited::DropDown();
}

// ------------------------------------------------------------------------- drawing

namespace {

// Where DrawItem put the icon; Drawn is false when it drew none.
struct TIconPlacement {
    bool Drawn = false;
    TRect Rect;
};

} // namespace

void TMComboBox::DrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)
{
    // The handler runs before the icon and settings are read, so it can still attach an icon or
    // change an alignment for this item.
    if (OnDrawingItem) OnDrawingItem(this, Index);
    TCanvas* canvas = Canvas();
    canvas->FillRect(Rect);
    const TRect r {Rect.Left + 1, Rect.Top, Rect.Right - 1, Rect.Bottom};
    // Zero means that DropDown has saved no height yet, and the canvas font stays as it is.
    if (FDrawFontHeight != 0) canvas->Font()->SetHeight(FDrawFontHeight);

    TIconPlacement icon;
    TIcon* slot = GetIcon(Index);
    if (slot && FShowIcons && !slot->Empty()) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(IconSide, IconSide);
        // The icon's transparent parts show this brush, so they take the control's colour whatever
        // the item's own background is.
        bitmap->Canvas()->Brush()->SetColor(Color());
        bitmap->Canvas()->FillRect(::Rect(0, 0, IconSide, IconSide));
        bitmap->Canvas()->Draw(0, 0, slot);

        TRect i = r;
        // A full-size icon gets two more pixels above and below: an item 16 high gives an h of 20,
        // against 16 for a resized icon.
        if (!FResizeIcon) {
            i.Top -= 2;
            i.Bottom += 2;
        }
        const int h = i.Bottom - i.Top;
        switch (FAlignIcon) {
        // For an item from 0 to 100 and 16 high, r runs from 1 to 99. With margin 1, a resized
        // icon spans 2 to 18 and a full-size one 2 to 34.
        case oaLeft:
            i.Left += FIconMargin;
            i.Right = i.Left + (FResizeIcon ? h : IconSide);
            break;
        case oaRight:
            i.Right -= FIconMargin;
            i.Left = i.Right - (FResizeIcon ? h - FIconMargin : IconSide);
            break;
        case oaCenter:
            // NOTE: measured from 0, not from the item's left edge.
            i.Left = Half(i.Right - i.Left) - Half(h);
            i.Right = i.Left + h;
            break;
        }
        if (FResizeIcon) {
            canvas->StretchDraw(i, bitmap.get());
        } else {
            // The icon's middle lands one pixel above the item's. For an item from 0 to 16, i.Top
            // is -2 and h is 20, so the top becomes -2 + 10 - 17 = -9.
            i.Top += Half(h) - (Half(IconSide) + 1);
            canvas->Draw(i.Left, i.Top, bitmap.get());
        }
        // The rectangle's height matches the drawn icon only when it was resized, and the text
        // placement below uses the height only then.
        icon = {true, i};
    }

    const AnsiString text = Items()->Get(Index);
    TRect t = r;
    // The text also sits one pixel above the middle: an item 16 high and text 13 high give 8 - 6 -
    // 1 = 1.
    t.Top += Half(t.Bottom - t.Top) - Half(canvas->TextHeight(text)) - 1;
    const int w = canvas->TextWidth(text);
    switch (FAlignText) {
    case oaLeft:
        // With r.Left 1, text margin 5 and an item 16 high, text starts at 1 + 16 + 5 = 22 beside
        // a resized icon, and at 34 + 5 = 39 beside a full-size one ending at 34.
        if (icon.Drawn && FAlignIcon == oaLeft)
            t.Left = FResizeIcon ? t.Left + (icon.Rect.Bottom - icon.Rect.Top) + FTextMargin
                                 : icon.Rect.Right + FTextMargin;
        else
            t.Left += FTextMargin;
        break;
    case oaRight:
        // Text 40 wide with margin 5 starts at 66 - 40 - 5 = 21 beside an icon at 66; without one
        // on this side, it starts at 99 - 40 - 5 = 54.
        if (icon.Drawn && FAlignIcon == oaRight)
            t.Left = icon.Rect.Left - w - FTextMargin;
        else
            t.Left = t.Right - w - FTextMargin;
        break;
    case oaCenter:
        // Centring ignores any icon and counts from 0, like the centred icon: a width of 98 and
        // text 40 wide give 49 - 20 = 29.
        t.Left = Half(t.Right - t.Left) - Half(w);
        break;
    }
    // Text wider than the item is cut off at the edges of r.
    canvas->ExtTextOut(t.Left, t.Top, ETO_CLIPPED, &r, text);
}

void RegisterMcombbox() { RegisterComponents("Multi Lingual", {TMComboBox::StaticClass()}); }
