// Sections: registration, vocabulary, TCustomLabel, TCustomEdit, TCustomMemo,
// TButtonControl, TButton, TCustomCheckBox, TRadioButton, TCustomGroupBox, list
// items, owner drawing, TCustomComboBox, TCustomListBox.
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/windows/WindowManager.h"

// ------------------------------------------------------------------ registration

GLOTTER_REGISTER_CLASS(TCustomLabel) { }

GLOTTER_REGISTER_CLASS(TLabel)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify);
    c.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
    PublishCaption(c);
    // The last argument goes with SetParentColor(true) in the constructor. The label, check box,
    // radio button and group box pass true; the edits, combo box and list box pass false and make
    // no such call.
    PublishColorProperties(c, clWindow, true);
    c.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
    PublishFontProperties(c);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
    c.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
    c.Property("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
    c.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
    PublishStateProperties(c);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishMouseEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomEdit) { }

namespace {

template<class C> void PublishEditProperties(TClassBuilder<C>& c)
{
    // The narrower type information goes with SetBorderStyle, which throws for a style other than
    // bsNone and bsSingle.
    c.Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    PublishColorProperties(c, clWindow, false);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    PublishFontProperties(c);
    c.Property("HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
    c.Property("MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
    c.Property("OEMConvert", &C::OEMConvert, &C::SetOEMConvert).Default(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
    PublishStateProperties(c);
    PublishTabProperties(c, true);
}

template<class C> void PublishEditEvents(TClassBuilder<C>& c)
{
    // Goes through TCustomEdit, whose Change raises the event for TEdit and TMemo alike.
    c.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
}

} // namespace

GLOTTER_REGISTER_CLASS(TEdit)
{
    c.Property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
    c.Property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
    c.Property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase).Default(ecNormal);
    PublishEditProperties(c);
    c.Property("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).Default(0);
    PublishText(c);
    PublishEditEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomMemo) { }

GLOTTER_REGISTER_CLASS(TMemo)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment).Default(taLeftJustify);
    c.Property("Lines", &TMemo::Lines, &TMemo::SetLines);
    PublishEditProperties(c);
    c.Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).Default(ssNone);
    c.Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
    c.Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
    c.Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
    PublishEditEvents(c);
}

GLOTTER_REGISTER_CLASS(TButtonControl) { }

namespace {

template<class C> void PublishButtonEvents(TClassBuilder<C>& c)
{
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
}

} // namespace

GLOTTER_REGISTER_CLASS(TButton)
{
    c.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    PublishCaption(c);
    c.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    PublishFontProperties(c);
    c.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Default(mrNone);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishStateProperties(c);
    PublishTabProperties(c, true);
    PublishButtonEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomCheckBox) { }

GLOTTER_REGISTER_CLASS(TCheckBox)
{
    // Alignment is limited to the two values of LeftRightTypeInfo; ChangeLeftRight throws for a
    // third one such as centred.
    c.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
        .Type(LeftRightTypeInfo())
        .Default(taRightJustify);
    c.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
    PublishCaption(c);
    // State carries the value in a form file.
    c.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(false);
    PublishColorProperties(c, clWindow, true);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    PublishFontProperties(c);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
    PublishStateProperties(c);
    PublishTabProperties(c, true);
    PublishButtonEvents(c);
}

GLOTTER_REGISTER_CLASS(TRadioButton)
{
    c.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
        .Type(LeftRightTypeInfo())
        .Default(taRightJustify);
    PublishCaption(c);
    c.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
    PublishColorProperties(c, clWindow, true);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    PublishFontProperties(c);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishStateProperties(c);
    // False goes with SetTabStop(false) in the constructor: a radio button becomes a tab stop when
    // it is checked, not before.
    PublishTabProperties(c, false);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishButtonEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomGroupBox) { }

GLOTTER_REGISTER_CLASS(TGroupBox)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    PublishCaption(c);
    PublishColorProperties(c, clWindow, true);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    PublishFontProperties(c);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishStateProperties(c);
    PublishTabProperties(c, false);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishMouseEvents(c);
}

GLOTTER_REGISTER_CLASS(TCustomComboBox) { }

GLOTTER_REGISTER_CLASS(TComboBox)
{
    c.Property("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
    PublishColorProperties(c, clWindow, false);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    c.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
    PublishFontProperties(c);
    c.Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
    c.Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
    PublishStateProperties(c);
    PublishTabProperties(c, true);
    // Text comes before Items. In a style without an edit field SetText therefore finds no items
    // while loading and parks the text in FLoadedText, which Loaded resolves.
    PublishText(c);
    c.Property("OnChange", &TComboBox::OnChange, &TComboBox::OnChange);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    c.Property("OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::OnDrawItem);
    c.Property("OnDropDown", &TComboBox::OnDropDown, &TComboBox::OnDropDown);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    c.Property("OnMeasureItem", &TComboBox::OnMeasureItem, &TComboBox::OnMeasureItem);
    // After the style and the sort order, so that the items land as they should.
    c.Property("Items", &TComboBox::Items, &TComboBox::SetItems);
    // Follows Items, so the index meets a filled list; one that still lies past the end is parked
    // in FLoadedItemIndex until Loaded.
    c.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
}

GLOTTER_REGISTER_CLASS(TCustomListBox) { }

GLOTTER_REGISTER_CLASS(TListBox)
{
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    c.Property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    PublishColorProperties(c, clWindow, false);
    c.Property("Columns", &TListBox::Columns, &TListBox::SetColumns).Default(0);
    c.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    c.Property("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect).Default(true);
    PublishFontProperties(c);
    c.Property("IntegralHeight", &TListBox::IntegralHeight, &TListBox::SetIntegralHeight).Default(false);
    c.Property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
    c.Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
    c.Property("Style", &TListBox::Style, &TListBox::SetStyle).Default(lbStandard);
    PublishStateProperties(c);
    PublishTabProperties(c, true);
    c.Property("TabWidth", &TListBox::TabWidth, &TListBox::SetTabWidth).Default(0);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishDragEvents(c);
    c.Property("OnDrawItem", &TListBox::OnDrawItem, &TListBox::OnDrawItem);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    c.Property("OnMeasureItem", &TListBox::OnMeasureItem, &TListBox::OnMeasureItem);
    PublishMouseEvents(c);
    // Items come before ItemIndex for the same reason as in TComboBox, and after Sorted, so that
    // they are inserted in their final order.
    c.Property("Items", &TListBox::Items, &TListBox::SetItems);
    c.Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1);
}

// ------------------------------------------------------------------ vocabulary

PTypeInfo LeftRightTypeInfo()
{
    // Built at the first call; later calls answer the same pointer.
    static PTypeInfo info = typinfo_detail::MakeEnumeration("TLeftRight", "taLeftJustify, taRightJustify");
    return info;
}

AnsiString StripAccelChars(const AnsiString& Caption)
{
    AnsiString shown;
    shown.reserve(Caption.size());
    // A "&" is dropped and the character after it is kept as it is, so "&&" shows one "&". A "&"
    // at the very end is dropped too: "Save && E&xit&" becomes "Save & Exit".
    for (size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&' && i + 1 < Caption.size())
            ++i;
        else if (Caption[i] == '&')
            continue;
        shown += Caption[i];
    }
    return shown;
}

namespace {

// The height of one text line: the empty string is measured for its cy, so the result does not
// depend on the characters shown.
int TextHeightOf(const TFont* Font) { return TextMetrics().TextExtent("", Font->Data()).cy; }

int TextWidthOf(const TFont* Font, const AnsiString& Text)
{
    return TextMetrics().TextExtent(Text, Font->Data()).cx;
}

// The bytes of the character that ends just before Offset.
size_t PreviousCharLength(const AnsiString& Text, size_t Offset)
{
    // 0 tells the callers that there is nothing before the caret to delete or step over.
    if (Offset == 0) return 0;
    // Outside UTF-8 a character counts as one byte here.
    if (GetSystemCodePage() != cpUTF8) return 1;
    size_t start = Offset - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, looking at four bytes at
    // most. For "é" (C3 A9) and Offset 2, start goes from 1 to 0 and the answer is 2. The limit
    // keeps a run of stray continuation bytes from being taken as one long character.
    while (start > 0 && Offset - start < 4 && (static_cast<unsigned char>(Text[start]) & 0xC0) == 0x80)
        --start;
    return Offset - start;
}

size_t NextCharLength(const AnsiString& Text, size_t Offset)
{
    // At the end of the text the answer is 0, which TypeDelete takes as nothing to delete and
    // MoveCaret as no step.
    if (Offset >= Text.size()) return 0;
    char32_t code = 0;
    return DecodeAnsiChar(Text, Offset, code);
}

// The bytes a UTF-8 character takes, from its lead byte; 0 for a byte that
// cannot start one.
size_t Utf8SequenceLength(unsigned char Lead)
{
    if (Lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms, and bytes above F4
    // because they would pass U+10FFFF. Those bytes and the continuation bytes 80 to BF fall
    // through to 0.
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

// Collects typed bytes into characters of the system code page: true, with the
// character, once one is complete. Control characters give none.
bool AssembleTypedByte(AnsiString& Pending, unsigned char Byte, AnsiString& Character)
{
    // A control character also abandons a half-typed sequence, so its bytes cannot join a later
    // character.
    if (Byte < 32) {
        Pending.clear();
        return false;
    }
    // ASCII, or a code page other than UTF-8, completes a character with one byte. An unfinished
    // sequence is dropped first.
    if (Byte < 0x80 || GetSystemCodePage() != cpUTF8) {
        Pending.clear();
        Character.assign(1, static_cast<char>(Byte));
        return true;
    }
    // A lead byte starts a new sequence, replacing one that was left unfinished. A byte that
    // cannot lead leaves Pending empty, so the continuation bytes after it are ignored below.
    if (Byte >= 0xC0) {
        Pending.assign(1, static_cast<char>(Byte));
        if (Utf8SequenceLength(Byte) == 0) Pending.clear();
        return false;
    }
    // A continuation byte without a lead byte before it is dropped.
    if (Pending.empty()) return false;
    Pending += static_cast<char>(Byte);
    // "€" arrives as E2, 82 and AC: the first two calls answer false, and the third reaches the
    // length of 3 that E2 announces.
    if (Pending.size() < Utf8SequenceLength(static_cast<unsigned char>(Pending[0]))) return false;
    Character.swap(Pending);
    Pending.clear();
    return true;
}

// Word-wrapped lines of Text within Width pixels; a word wider than Width gets a
// line of its own.
std::vector<AnsiString> WrapText(const AnsiString& Text, const TFont* Font, int Width, bool Wrap)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    // The comparison includes the size, so empty text gives one empty line and a break at the end
    // gives a last empty line: "a\n" becomes "a" and "".
    while (start <= Text.size()) {
        size_t end = Text.find('\n', start);
        AnsiString paragraph = Text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        // The search is for "\n", so the "\r" of a CRLF break is still at the end of the
        // paragraph.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (!Wrap) {
            lines.push_back(paragraph);
        } else {
            AnsiString line;
            size_t position = 0;
            // Runs at least once, so an empty paragraph still yields its empty line and keeps its
            // height in the label.
            do {
                size_t blank = paragraph.find(' ', position);
                AnsiString word = paragraph.substr(
                    position, blank == AnsiString::npos ? AnsiString::npos : blank - position);
                // Repeated blanks inside a line survive as empty words: "a  b" grows from "a" to
                // "a " to "a  b". Blanks at the start of a paragraph vanish, because an empty line
                // takes the next word without a blank.
                AnsiString candidate = line.empty() ? word : line + " " + word;
                // With Width 50, "one" at 20 pixels and "one two" at 60, "one" is pushed and "two"
                // starts the next line. The test for an empty line is what gives an overlong word
                // a line of its own instead of pushing an empty one first.
                if (!line.empty() && TextWidthOf(Font, candidate) > Width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                // One past the size ends the loop. A blank at the very end leaves position equal
                // to the size, so one more pass adds the empty word after it.
                position = blank == AnsiString::npos ? paragraph.size() + 1 : blank + 1;
            } while (position <= paragraph.size());
            lines.push_back(line);
        }
        if (end == AnsiString::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

// ------------------------------------------------------------------- TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    // csOpaque stands for a label that fills its own background. SetTransparent keeps the flag the
    // opposite of FTransparent.
    SetControlStyle(ControlStyle() + TControlStyle {csOpaque});
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

// Shared end of the setters that affect the look. The bounds come first, so the repaint and the
// view notice meet the new size.
void TCustomLabel::Changed()
{
    AdjustBounds();
    Invalidate();
    ViewChanged(vcState);
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed();
}

void TCustomLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    Changed();
}

// The label does not own the control it points to. It asks for a free notification, and
// Notification clears the pointer when that control goes away; the old control is released from
// this before the new one is registered.
void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    Changed();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value) return;
    FShowAccelChar = Value;
    Changed();
}

void TCustomLabel::SetTransparent(bool Value)
{
    if (FTransparent == Value) return;
    FTransparent = Value;
    TControlStyle style = ControlStyle();
    // Keeps csOpaque in step with what Paint does: a transparent label leaves its background
    // unfilled, so it must not claim to cover what lies behind it.
    SetControlStyle(Value ? style - TControlStyle {csOpaque} : style + TControlStyle {csOpaque});
    Changed();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Changed();
}

// The text decides the size of an auto-sized label, so the bounds follow once the base class has
// handled the change. FontChanged does the same for the font.
void TCustomLabel::TextChanged()
{
    TGraphicControl::TextChanged();
    AdjustBounds();
}

void TCustomLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

// AdjustBounds does nothing while csLoading is set, so the size is worked out here, after the base
// class has ended the loading and the properties are in place.
void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // Without this the label would keep a pointer to a freed control.
    if (Operation == opRemove && AComponent == static_cast<TComponent*>(FFocusControl))
        FFocusControl = nullptr;
}

// AdjustBounds and Paint both take their lines from here, so the measured size and the drawn text
// agree. With FShowAccelChar off, each "&" stays visible.
std::vector<AnsiString> TCustomLabel::DisplayLines() const
{
    AnsiString text = FShowAccelChar ? StripAccelChars(Caption()) : Caption();
    return WrapText(text, Font(), Width(), FWordWrap);
}

void TCustomLabel::AdjustBounds()
{
    // While loading, the other properties may still be missing; Loaded catches up. A label under
    // destruction is left alone.
    if (!FAutoSize || HasState(csLoading) || HasState(csDestroying)) return;
    std::vector<AnsiString> lines = DisplayLines();
    int lineHeight = TextHeightOf(Font());
    int width = 0;
    for (const AnsiString& line : lines)
        width = std::max(width, TextWidthOf(Font(), line));
    int height = lineHeight * static_cast<int>(lines.size());
    // Wrapping needs a fixed width to wrap within, so the width is kept and the height alone
    // follows the text.
    if (FWordWrap) width = Width();
    // A right-aligned label keeps its right edge: with Left 10 and Width 65, a new width of 40
    // moves Left to 35, and the edge stays at 75.
    int left = FAlignment == taRightJustify && !FWordWrap ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::Paint()
{
    TCanvas* canvas = Canvas();
    TRect client = Rect(0, 0, Width(), Height());
    if (!FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    // A clear brush lets the text be drawn without a box behind it, which matters when the label
    // is transparent.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    // Changes the canvas's copy of the font; the label's own font keeps its colour for when it is
    // enabled again.
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    std::vector<AnsiString> lines = DisplayLines();
    int lineHeight = TextHeightOf(Font());
    int textHeight = lineHeight * static_cast<int>(lines.size());
    // With Height 40 and 16 pixels of text, the top is 0 for tlTop, 24 for tlBottom and 12 for the
    // centred layout. Text taller than the label gives a negative top in the last two cases.
    int top = FLayout == tlTop ? 0
        : FLayout == tlBottom  ? Height() - textHeight
                               : (Height() - textHeight) / 2;
    for (const AnsiString& line : lines) {
        int width = canvas->TextWidth(line);
        int left = FAlignment == taLeftJustify ? 0
            : FAlignment == taRightJustify     ? Width() - width
                                               : (Width() - width) / 2;
        // Clipped to the label's own rectangle, since with AutoSize off the text may be larger
        // than the label.
        canvas->TextRect(client, left, top, line);
        top += lineHeight;
    }
}

// -------------------------------------------------------------------- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TWinControl(AOwner)
{
    // The same 8 pixels for the border that AdjustHeight adds to the text height.
    SetBounds(0, 0, 121, TextHeightOf(Font()) + 8);
    SetTabStop(true);
}

AnsiString TCustomEdit::ApplyCharCase(const AnsiString& Value) const
{
    switch (FCharCase) {
    case ecUpperCase:
        return AnsiUpperCase(Value);
    case ecLowerCase:
        return AnsiLowerCase(Value);
    default:
        return Value;
    }
}

// The common way in for assigned and typed text. The case rule is applied before the comparison,
// so text that differs in nothing but the case being forced counts as unchanged and raises no
// event. FUserEdit tells the two sources apart: an assignment clears FModified and sends the caret
// to the end, while typing keeps the values set by ReplaceSelectionByUser.
void TCustomEdit::SetText(const AnsiString& Value)
{
    AnsiString text = ApplyCharCase(Value);
    if (text == GetText()) return;
    if (!FUserEdit) FModified = false;
    StoreText(text);
    if (!FUserEdit) {
        // The stored text is read back because a memo rebuilds it from its lines, and its length
        // may differ from what was passed in.
        FSelStart = static_cast<int>(GetText().size());
        FSelLength = 0;
    }
}

// The selection is brought inside the new text before Change runs, so an OnChange handler can read
// SelText. Loading and destruction raise no OnChange.
void TCustomEdit::TextChanged()
{
    TWinControl::TextChanged();
    ClampSelection();
    if (!HasState(csLoading) && !HasState(csDestroying)) Change();
}

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomEdit::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustHeight();
}

void TCustomEdit::AdjustHeight()
{
    // With a text height of 16 the edit is 24 high with a border and 18 without. While loading
    // this waits for Loaded, since font and border may still change.
    if (FAutoSize && !HasState(csLoading))
        SetHeight(TextHeightOf(Font()) + (FBorderStyle == bsSingle ? 8 : 2));
}

void TCustomEdit::FontChanged()
{
    TWinControl::FontChanged();
    AdjustHeight();
}

void TCustomEdit::Loaded()
{
    TWinControl::Loaded();
    AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    // Checked before anything is stored, so a rejected value leaves the edit as it was.
    if (Value != bsNone && Value != bsSingle)
        throw EInvalidOperation("Invalid border style for " + ClassName());
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    ViewChanged(vcStyle);
    AdjustHeight();
    // The border is an extended style given in CreateParams, so the window has to be made again to
    // show it.
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    if (FCharCase == Value) return;
    FCharCase = Value;
    ViewChanged(vcStyle);
    // Puts the present text through the new case rule: "Abc" becomes "ABC" with ecUpperCase. Going
    // back to ecNormal does not bring the old letters back.
    SetText(GetText());
}

void TCustomEdit::SetHideSelection(bool Value)
{
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    ViewChanged(vcStyle);
}

void TCustomEdit::SetMaxLength(int Value)
{
    // A negative limit becomes 0, which means no limit. Text that is already longer stays; the
    // limit is applied to typed characters in TypeCharacter, not to assigned text.
    Value = std::max(Value, 0);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    ViewChanged(vcState);
}

void TCustomEdit::SetPasswordChar(char Value)
{
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    ViewChanged(vcState);
}

// Offsets and lengths count bytes, not characters. The start is clamped first because the room for
// the length depends on it: in a text of 5 bytes, start 4 with length 3 becomes start 4 with
// length 1.
void TCustomEdit::ClampSelection()
{
    int size = static_cast<int>(GetText().size());
    FSelStart = std::clamp(FSelStart, 0, size);
    FSelLength = std::clamp(FSelLength, 0, size - FSelStart);
}

void TCustomEdit::SetSelStart(int Value)
{
    FSelStart = Value;
    // Setting the start drops the selection, so a range is set by its start first and its length
    // second.
    FSelLength = 0;
    ClampSelection();
    ViewChanged(vcState);
}

void TCustomEdit::SetSelLength(int Value)
{
    FSelLength = Value;
    ClampSelection();
    ViewChanged(vcState);
}

AnsiString TCustomEdit::SelText() const
{
    // Relies on ClampSelection having kept the start within the text; substr throws for a start
    // past the end.
    return GetText().substr(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
}

void TCustomEdit::SetSelText(const AnsiString& Value)
{
    AnsiString text = GetText();
    text.replace(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength), Value);
    // Worked out before SetText, which sends the caret to the end on an assignment. In "abcd" with
    // start 1 and length 2, the value "XYZ" gives "aXYZd" and a caret at 4.
    int caret = FSelStart + static_cast<int>(Value.size());
    SetText(text);
    FSelStart = caret;
    FSelLength = 0;
    // Changing the case or splitting a memo's lines can alter the length, so the caret is checked
    // against the text as stored.
    ClampSelection();
}

void TCustomEdit::SelectAll()
{
    FSelStart = 0;
    FSelLength = static_cast<int>(GetText().size());
    ViewChanged(vcState);
}

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "EDIT";
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Tells the dialog's key handling that characters and arrow keys belong to the edit. TCustomMemo
// adds Enter and Tab to this answer when it wants them.
LRESULT TCustomEdit::DialogCode() const { return DLGC_WANTCHARS | DLGC_WANTARROWS; }

void TCustomEdit::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DialogCode();
        return;
    }
    TWinControl::WndProc(Message);
}

void TCustomEdit::DoEnter()
{
    // Selects before the base class handles the entry, so whatever runs there finds the selection
    // made and can still change it.
    if (FAutoSelect && !HasState(csDesigning)) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::DefaultHandler(TMessage& Message)
{
    // Typed bytes end here and are not passed on. Key-down messages are acted on and then still go
    // to the base class.
    if (Message.Msg == WM_CHAR) {
        TypeByte(static_cast<unsigned char>(Message.WParam));
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_KEYDOWN) {
        WORD key = static_cast<WORD>(Message.WParam);
        // Delete produces no WM_CHAR, so it is handled as a key. Backspace does produce one and is
        // handled in TypeByte.
        if (key == VK_DELETE)
            TypeDelete();
        else
            MoveCaret(key);
    }
    TWinControl::DefaultHandler(Message);
}

void TCustomEdit::TypeByte(unsigned char Byte)
{
    // Dropping the half-typed character keeps its first bytes from joining bytes typed after the
    // edit becomes writable again.
    if (FReadOnly || !Enabled()) {
        FPendingBytes.clear();
        return;
    }
    AnsiString character;
    // Backspace, Enter and Tab are taken out before AssembleTypedByte, which would discard them as
    // control characters.
    if (Byte == 8) {
        FPendingBytes.clear();
        TypeBackspace();
    } else if (Byte == '\r' || Byte == '\t') {
        FPendingBytes.clear();
        // The two functions answer the text to insert; an empty answer ignores the key.
        // TCustomMemo overrides them according to WantReturns and WantTabs.
        AnsiString typed = Byte == '\r' ? TypedLineBreak() : TypedTab();
        if (!typed.empty()) TypeCharacter(typed);
    } else if (AssembleTypedByte(FPendingBytes, Byte, character)) {
        TypeCharacter(character);
    }
}

void TCustomEdit::TypeCharacter(const AnsiString& Character)
{
    AnsiString insert = ApplyCharCase(Character);
    if (FMaxLength > 0) {
        // The selected bytes are about to be replaced and do not count. With MaxLength 5 and
        // "abcde", two of them selected, kept is 3 and one more byte fits. A character that does
        // not fit is refused as a whole: a two-byte "é" cannot enter at 4 of 5 bytes.
        size_t kept = GetText().size() - static_cast<size_t>(FSelLength);
        if (kept + insert.size() > static_cast<size_t>(FMaxLength)) return;
    }
    ReplaceSelectionByUser(insert);
}

void TCustomEdit::TypeBackspace()
{
    // Without a selection the character before the caret is selected first, with its full byte
    // length, so both cases end in the same replacement. At the start of the text nothing happens.
    if (FSelLength == 0) {
        size_t length = PreviousCharLength(GetText(), static_cast<size_t>(FSelStart));
        if (length == 0) return;
        FSelStart -= static_cast<int>(length);
        FSelLength = static_cast<int>(length);
    }
    ReplaceSelectionByUser("");
}

void TCustomEdit::TypeDelete()
{
    // Delete does not pass through TypeByte, so the check is repeated here.
    if (FReadOnly || !Enabled()) return;
    if (FSelLength == 0) {
        // The length goes straight into the selection. At the end of the text it is 0, and the
        // edit is left as it was.
        FSelLength = static_cast<int>(NextCharLength(GetText(), static_cast<size_t>(FSelStart)));
        if (FSelLength == 0) return;
    }
    ReplaceSelectionByUser("");
}

void TCustomEdit::MoveCaret(WORD Key)
{
    AnsiString text = GetText();
    // Movement starts from the end of the selection. In "abcd" with start 1 and length 2, Left
    // collapses the selection to 1 and Right to 3, without a further step. With no selection both
    // step over one whole character.
    size_t caret = static_cast<size_t>(FSelStart + FSelLength);
    switch (Key) {
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = text.size();
        break;
    case VK_LEFT:
        caret = FSelLength > 0 ? static_cast<size_t>(FSelStart) : caret - PreviousCharLength(text, caret);
        break;
    case VK_RIGHT:
        caret += FSelLength > 0 ? 0 : NextCharLength(text, caret);
        break;
    default:
        // Other keys leave before SetSelStart, which would drop the selection.
        return;
    }
    SetSelStart(static_cast<int>(caret));
}

// Typed characters, Backspace and Delete end here. Caret and FModified are set before SetText
// because the change runs OnChange, whose handler should see the state after the edit; FUserEdit
// keeps SetText from overwriting both.
void TCustomEdit::ReplaceSelectionByUser(const AnsiString& Insert)
{
    AnsiString text = GetText();
    text.replace(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength), Insert);
    int caret = FSelStart + static_cast<int>(Insert.size());
    FModified = true;
    FUserEdit = true;
    FSelStart = caret;
    FSelLength = 0;
    try {
        SetText(text);
    } catch (...) {
        // A throwing OnChange handler must not leave the flag set, or later assignments from code
        // would be treated as typing.
        FUserEdit = false;
        throw;
    }
    FUserEdit = false;
}

// -------------------------------------------------------------------- TCustomMemo

class TCustomMemo::TMemoStrings : public TStringList {
public:
    explicit TMemoStrings(TCustomMemo* Memo)
        : FMemo(Memo)
    {
    }

protected:
    void Changed() override
    {
        TStringList::Changed();
        // While an update is in progress the memo is not told, so a group of changes does not
        // raise OnChange line by line.
        if (UpdateCount() == 0) FMemo->LinesChanged();
    }

private:
    TCustomMemo* FMemo;
};

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner)
    , FLines(std::make_unique<TMemoStrings>(this))
{
    SetBounds(0, 0, 185, 89);
    // A memo holds several lines; with AutoSize on, AdjustHeight would shrink it to the height of
    // one.
    SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const { return FLines.get(); }

void TCustomMemo::SetLines(TStrings* Value)
{
    // The lines are copied into the memo's own list. A null pointer or that list itself changes
    // nothing.
    if (Value && Value != FLines.get()) FLines->Assign(Value);
}

AnsiString TCustomMemo::GetText() const
{
    AnsiString text;
    for (int i = 0; i < FLines->Count(); ++i) {
        // Breaks stand between lines, not after the last one: the lines "a" and "b" give "a", a
        // break and "b". The text is built anew at each call.
        if (i > 0) text += FLines->LineBreak();
        text += FLines->StringRef(i);
    }
    return text;
}

void TCustomMemo::StoreText(const AnsiString& Value)
{
    // Replacing the lines makes the list report changes. The flag silences them in LinesChanged,
    // so a whole new text leads to a single TextChanged.
    FStoringText = true;
    try {
        FLines->SetText(Value);
    } catch (...) {
        FStoringText = false;
        throw;
    }
    // Cleared before TextChanged, so that a handler which edits Lines is noticed again.
    FStoringText = false;
    TextChanged();
}

// Reached when code edits Lines directly. Such a change skips SetText, so CharCase is not applied
// and FModified stays as it was.
void TCustomMemo::LinesChanged()
{
    if (!FStoringText) TextChanged();
}

AnsiString TCustomMemo::TypedLineBreak() const { return FWantReturns ? FLines->LineBreak() : ""; }

AnsiString TCustomMemo::TypedTab() const { return FWantTabs ? "\t" : ""; }

LRESULT TCustomMemo::DialogCode() const
{
    LRESULT code = TCustomEdit::DialogCode();
    // Without this code the dialog would take Enter for its default button instead of letting the
    // memo break the line.
    if (FWantReturns) code |= DLGC_WANTALLKEYS;
    if (FWantTabs) code |= DLGC_WANTTAB;
    return code;
}

void TCustomMemo::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    ViewChanged(vcStyle);
    // The scroll bars are window styles chosen in CreateParams, so a new window is needed to show
    // the change.
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value)
{
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomMemo::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
}

// ----------------------------------------------------------------- TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner)
    : TWinControl(AOwner)
{
    // The native button decides what a click is, not the mouse handling of TControl.
    SetControlStyle(ControlStyle() - TControlStyle {csClickEvents});
    SetTabStop(true);
}

// Has two meanings. Called from outside it acts as a press and goes to ButtonClicked; called by
// FireClick, with FFiringClick set, it goes on to the base class, which raises the event. Without
// the flag a state change that fires a click would start another press.
void TButtonControl::Click()
{
    if (FFiringClick)
        TWinControl::Click();
    else
        ButtonClicked();
}

void TButtonControl::FireClick()
{
    // The earlier value is restored instead of false, so a click fired from inside a click handler
    // does not end the outer one's mode. The same holds when the handler throws.
    bool saved = FFiringClick;
    FFiringClick = true;
    try {
        Click();
    } catch (...) {
        FFiringClick = saved;
        throw;
    }
    FFiringClick = saved;
}

void TButtonControl::WndProc(TMessage& Message)
{
    if (Message.Msg == BM_CLICK) {
        // The message can be sent from code to a disabled button, so the state is checked here.
        if (Enabled()) ButtonClicked();
        Message.Result = 0;
        return;
    }
    // The native button reports its own click through the parent, which hands it back as
    // CN_COMMAND.
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == BN_CLICKED) {
        ButtonClicked();
        return;
    }
    TWinControl::WndProc(Message);
}

void TButtonControl::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        // Remembers that the press began on this control; a button released here after being
        // pressed elsewhere is no click.
        FPressed = true;
        break;
    case WM_LBUTTONUP: {
        // The coordinates are signed 16-bit values: a release 5 pixels left of the control reads
        // as -5 and not as 65531.
        bool inside = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam))) >= 0
            && static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam))) < Width()
            && static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam))) >= 0
            && static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam))) < Height();
        bool clicked = FPressed && inside;
        // Cleared before the click, since no member may be touched once ButtonClicked has run.
        FPressed = false;
        if (clicked) {
            // NOTE: the click may free the control (a button that closes its form).
            ButtonClicked();
            return;
        }
        break;
    }
    case WM_KEYUP:
        // Space clicks when it is released, not when it is pressed.
        if (Message.WParam == VK_SPACE) {
            ButtonClicked();
            return;
        }
        break;
    }
    TWinControl::DefaultHandler(Message);
}

// ------------------------------------------------------------------------ TButton

TButton::TButton(TComponent* AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    // An existing window gets the style bit switched in place and is not recreated. Without a
    // window, CreateParams picks the bit up later.
    if (HandleAllocated()) {
        LONG_PTR style = GetWindowLong(Handle(), GWL_STYLE);
        SetWindowLong(
            Handle(), GWL_STYLE, Value ? (style | BS_DEFPUSHBUTTON) : (style & ~LONG_PTR(BS_DEFPUSHBUTTON)));
    }
    ViewChanged(vcStyle);
}

void TButton::Click()
{
    // The form's result is set before the event runs, so an OnClick handler has the last word and
    // can set it back to keep the dialog open.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::CreateParams(TCreateParams& Params)
{
    TButtonControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

// Decides whether this button answers a dialog key. A held Shift, Ctrl or Alt, or a button that
// cannot take the focus, rules it out. Escape goes to the Cancel button. Enter goes to the focused
// button, and to the default one when no other button has the focus: with "Help" focused, Enter
// presses "Help" and not a default "OK".
bool TButton::TakesDialogKey(WORD Key)
{
    if (!KeyboardShiftState().Empty() || !CanFocus()) return false;
    if (Key == VK_ESCAPE) return FCancel;
    if (Key != VK_RETURN) return false;
    if (Focused()) return true;
    TCustomForm* form = GetParentForm(this);
    bool otherButtonFocused = form && dynamic_cast<TButton*>(form->FocusedControl());
    return FDefault && !otherButtonFocused;
}

void TButton::WndProc(TMessage& Message)
{
    if (Message.Msg == CM_DIALOGKEY) {
        if (TakesDialogKey(static_cast<WORD>(Message.WParam))) {
            // The result is stored before the click, which may close the form and free the button.
            // A key that is not taken keeps its result, so the search can go on.
            Message.Result = 1;
            Click();
        }
        return;
    }
    TButtonControl::WndProc(Message);
}

// Shared by the check box and the radio button, which pass their own field. An invalid value
// throws before the field changes.
void TButtonControl::ChangeLeftRight(TLeftRight& Field, TLeftRight Value)
{
    if (Value != taLeftJustify && Value != taRightJustify)
        throw EInvalidOperation("Invalid alignment for " + ClassName());
    if (Field == Value) return;
    Field = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

// ---------------------------------------------------------------- TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetParentColor(true);
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) { ChangeLeftRight(FAlignment, Value); }

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value) return;
    FState = Value;
    ViewChanged(vcState);
    Invalidate();
    // Setting the state from code fires OnClick just as a user's click does, unless clicks are
    // disabled. The new state is stored first, so the handler sees it; an equal value fires
    // nothing.
    if (!ClicksDisabled()) FireClick();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it the box
// alternates between unchecked and checked. A grayed box goes to checked in both modes.
void TCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::CreateParams(TCreateParams& Params)
{
    TButtonControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= BS_CHECKBOX;
}

void TCustomCheckBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case BM_GETCHECK:
        // The state is returned as its number, so the order of TCheckBoxState has to match
        // BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE.
        Message.Result = FState;
        return;
    case BM_SETCHECK: {
        // The message changes the mark without a click event. The earlier setting is put back, so
        // a caller that had already disabled clicks keeps them disabled.
        bool disabled = ClicksDisabled();
        SetClicksDisabled(true);
        SetState(Message.WParam == BST_CHECKED        ? cbChecked
                : Message.WParam == BST_INDETERMINATE ? cbGrayed
                                                      : cbUnchecked);
        SetClicksDisabled(disabled);
        Message.Result = 0;
        return;
    }
    }
    TButtonControl::WndProc(Message);
}

// ------------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(0, 0, 113, 17);
    SetParentColor(true);
    // An unchecked radio button is no tab stop; SetChecked moves the stop along with the mark, so
    // Tab enters a group at its checked button.
    SetTabStop(false);
}

void TRadioButton::SetAlignment(TLeftRight Value) { ChangeLeftRight(FAlignment, Value); }

// The order matters: the new mark is stored, the siblings are turned off, and then the click
// fires, so a handler finds this button as the one checked in its group. Unchecking stops before
// the last two steps and fires no click.
void TRadioButton::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    ViewChanged(vcState);
    Invalidate();
    if (!Value) return;
    TurnSiblingsOff();
    if (!ClicksDisabled()) FireClick();
}

void TRadioButton::TurnSiblingsOff()
{
    TWinControl* parent = Parent();
    if (!parent) return;
    // A group is the set of radio buttons directly inside one parent; buttons in another group box
    // are not touched. The SetChecked(false) calls return early, so they do not come back here.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
        if (sibling && sibling != this) sibling->SetChecked(false);
    }
}

void TRadioButton::CreateParams(TCreateParams& Params)
{
    TButtonControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= BS_RADIOBUTTON;
}

void TRadioButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case BM_GETCHECK:
        Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED;
        return;
    case BM_SETCHECK: {
        // As in the check box, the message sets the mark silently. The siblings are still turned
        // off.
        bool disabled = ClicksDisabled();
        SetClicksDisabled(true);
        SetChecked(Message.WParam == BST_CHECKED);
        SetClicksDisabled(disabled);
        Message.Result = 0;
        return;
    }
    }
    TButtonControl::WndProc(Message);
}

// ---------------------------------------------------------------- TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    // Lets other controls be placed inside the box, which also makes it the parent that groups
    // radio buttons.
    SetControlStyle(ControlStyle() + TControlStyle {csAcceptsControls});
    SetBounds(0, 0, 185, 105);
    SetParentColor(true);
}

void TCustomGroupBox::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.WinClassName = "BUTTON";
    Params.Style |= BS_GROUPBOX;
}

void TCustomGroupBox::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    int textHeight = canvas->TextHeight("0");
    // The frame starts at half the text height, so its upper line runs through the middle of the
    // caption: at y 8 for a height of 16.
    TRect frame = Rect(0, textHeight / 2, Width(), Height());
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(frame);
    AnsiString caption = StripAccelChars(Caption());
    if (caption.empty()) return;
    // TextOut fills behind the letters with the brush, so the box's own colour interrupts the
    // frame line under the caption. Without a caption the line stays whole.
    canvas->Brush()->SetColor(Color());
    canvas->TextOut(8, 0, caption);
}

// ---------------------------------------------------------------------- list items

class TListControlItems : public TStringList {
public:
    // Reports insertions, deletions, clearing and reordering to the owning list control, so that
    // its chosen item can follow. The owner holds this list, so the plain pointer back does not
    // outlive it.
    explicit TListControlItems(TListItemsOwner* Owner)
        : FOwner(Owner)
    {
    }

    void Delete(int Index) override
    {
        TStringList::Delete(Index);
        // The owner is told after the base call, so a deletion that throws is not reported.
        if (FReordering == 0) FOwner->ItemDeleted(Index);
    }
    void Clear() override
    {
        TStringList::Clear();
        if (FReordering == 0) FOwner->ItemsCleared();
    }
    void Exchange(int Index1, int Index2) override
    {
        // An exchange moves items without adding or removing any, so it goes through Reorder and
        // the owner finds its item by content instead of adjusting an index.
        Reorder([&] { TStringList::Exchange(Index1, Index2); });
    }
    void Move(int CurIndex, int NewIndex) override
    {
        Reorder([&] { TStringList::Move(CurIndex, NewIndex); });
    }
    void Sort() override
    {
        Reorder([&] { TStringList::Sort(); });
    }
    void CustomSort(TStringListSortCompare Compare) override
    {
        Reorder([&] { TStringList::CustomSort(Compare); });
    }
    void ChangeSorted(bool Value)
    {
        // Turning the order on may rearrange the items already there, which is a reordering for
        // the owner too.
        Reorder([&] { SetSorted(Value); });
    }

protected:
    void InsertItem(int Index, const AnsiString& S, TObject* AObject) override
    {
        TStringList::InsertItem(Index, S, AObject);
        // Positions are reported also during an update, unlike ItemsChanged, because the chosen
        // index has to follow each insertion.
        if (FReordering == 0) FOwner->ItemInserted(Index);
    }
    void Changed() override
    {
        TStringList::Changed();
        if (UpdateCount() == 0 && FReordering == 0) FOwner->ItemsChanged();
    }

private:
    template<class F> void Reorder(const F& Change)
    {
        // The outermost call alone notifies the owner: ItemsReordering before the change, while
        // the old order still stands, and ItemsReordered after it. A sort started inside another
        // reordering merely raises the count, which also mutes the insert, delete and change
        // notices.
        if (FReordering++ == 0) FOwner->ItemsReordering();
        try {
            Change();
        } catch (...) {
            // Without lowering the count here, one failed sort would mute later notices for good.
            --FReordering;
            throw;
        }
        if (--FReordering == 0) {
            FOwner->ItemsReordered();
            FOwner->ItemsChanged();
        }
    }

    TListItemsOwner* FOwner;
    int FReordering = 0;
};

namespace {

// Draws on Painter for its lifetime, then on what the canvas drew on before.
class TCanvasPainterScope {
public:
    TCanvasPainterScope(TCanvas* Canvas, TPainter* Painter)
        : FCanvas(Canvas)
        , FSaved(Canvas->Painter())
    {
        Canvas->SetPainter(Painter);
    }
    // Runs also when an OnDrawItem handler throws, so the canvas does not keep a painter that
    // belongs to a finished paint.
    ~TCanvasPainterScope() { FCanvas->SetPainter(FSaved); }
    TCanvasPainterScope(const TCanvasPainterScope&) = delete;
    TCanvasPainterScope& operator=(const TCanvasPainterScope&) = delete;

private:
    TCanvas* FCanvas;
    TPainter* FSaved;
};

// The position of the first item with Text and Object; -1 when there is none.
int FindItem(const TStrings* Items, const AnsiString& Text, const TObject* Object)
{
    for (int i = 0; i < Items->Count(); ++i) {
        // Text and object must both match, which tells apart items of equal text with different
        // objects. If both are equal, the first position wins.
        if (Items->Objects(i) == Object && Items->Get(i) == Text) return i;
    }
    return -1;
}

// Prepares Canvas for drawing one item of Control and draws it with Draw, as the
// classic owner-drawn lists do: the control's font and colour, the highlight
// colours for a selected item; an index below 0 only fills the rectangle.
template<class Draw>
void DrawOwnerItem(TCanvas* Canvas, TPainter* Painter, const TWinControl* Control, int Index,
    const TRect& Rect, TOwnerDrawState State, const Draw& DrawItem)
{
    TCanvasPainterScope scope(Canvas, Painter);
    // Font and brush are set anew for each item, so what a handler changed while drawing the last
    // one does not carry over.
    Canvas->Font()->Assign(Control->Font());
    Canvas->Brush()->SetColor(Control->Color());
    Canvas->Brush()->SetStyle(bsSolid);
    if (Index >= 0 && State.Contains(odSelected)) {
        Canvas->Brush()->SetColor(clHighlight);
        Canvas->Font()->SetColor(clHighlightText);
    }
    if (Index >= 0)
        DrawItem();
    else
        Canvas->FillRect(Rect);
}

void DrawItemText(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text)
{
    // Fills with the current brush first, which DrawOwnerItem has set to the highlight colour for
    // a selected item; the text starts 2 pixels in.
    Canvas->FillRect(Rect);
    Canvas->TextOut(Rect.Left + 2, Rect.Top, Text);
}

TOwnerDrawState ItemState(const TWinControl* Control, bool Selected, bool Focused)
{
    TOwnerDrawState state;
    if (Selected) state << odSelected;
    if (Focused) state << odFocused;
    // A disabled control marks its items as both disabled and grayed, so a handler may test
    // either.
    if (!Control->Enabled()) state << odDisabled << odGrayed;
    return state;
}

} // namespace

// ---------------------------------------------------------------- TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner)
    , FItems(std::make_unique<TListControlItems>(static_cast<TListItemsOwner*>(this)))
    , FCanvas(std::make_unique<TCanvas>())
{
    SetTabStop(true);
    // SetBounds replaces the height for styles other than csSimple, so the value here agrees with
    // what it would choose.
    SetBounds(0, 0, 145, SelectionFieldHeight() + 6);
}

// Defined here because the item list's class is complete only in this source, and its owning
// pointer needs the full type to delete it.
TCustomComboBox::~TCustomComboBox() = default;

TStrings* TCustomComboBox::Items() const { return FItems.get(); }

void TCustomComboBox::SetItems(TStrings* Value)
{
    if (Value && Value != FItems.get()) FItems->Assign(Value);
}

void TCustomComboBox::Clear()
{
    FItems->Clear();
    // The text of the edit field is kept apart from the items and has to be emptied separately.
    TControl::SetText("");
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (FStyle == Value) return;
    // Read before the style changes, because GetText takes the text from the edit field or from
    // the chosen item depending on the style. Switching to a style with an edit field thus keeps
    // the shown item as its text.
    AnsiString shown = GetText();
    FStyle = Value;
    if (HasEditField()) TControl::SetText(shown);
    AdjustHeight();
    ViewChanged(vcStyle);
    RecreateWnd();
}

// Changes the choice without raising OnClick or OnChange; SelectItem adds those for a user's
// choice. While loading, an index past the items read so far waits for Loaded. Otherwise an index
// out of range becomes -1, no choice.
void TCustomComboBox::SetItemIndex(int Value)
{
    if (HasState(csLoading) && Value >= FItems->Count()) {
        FLoadedItemIndex = Value;
        return;
    }
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    if (FItemIndex == Value) return;
    FItemIndex = Value;
    // With an edit field the item's text is copied into it. Without one the shown text follows
    // from the index, so the change is announced directly.
    if (HasEditField())
        TControl::SetText(Value >= 0 ? FItems->Get(Value) : AnsiString());
    else
        TextChanged();
    ViewChanged(vcState);
    Invalidate();
}

AnsiString TCustomComboBox::GetText() const
{
    if (HasEditField()) return TWinControl::GetText();
    // Without an edit field there is no text of its own: the answer is the chosen item, or empty
    // when nothing is chosen.
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Get(FItemIndex) : AnsiString();
}

void TCustomComboBox::SetText(const AnsiString& Value)
{
    if (HasEditField()) {
        TWinControl::SetText(Value);
        return;
    }
    if (HasState(csLoading)) {
        FLoadedText = Value;
        return;
    }
    // Without an edit field text can only choose an item. Text that matches none gives -1 and
    // clears the choice.
    SetItemIndex(Value.empty() ? -1 : FItems->IndexOf(Value));
}

int TCustomComboBox::ItemHeight() const { return OwnerDrawn() ? FItemHeight : TextHeightOf(Font()); }

void TCustomComboBox::SetItemHeight(int Value)
{
    // A height below 1 is ignored, and the old one stays.
    if (Value < 1 || FItemHeight == Value) return;
    FItemHeight = Value;
    AdjustHeight();
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomComboBox::SetSorted(bool Value)
{
    if (FSorted == Value) return;
    FSorted = Value;
    // Goes through the list's reordering notices, so FItemIndex stays with the chosen item and not
    // with its old position.
    FItems->ChangeSorted(Value);
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int Value)
{
    Value = std::max(Value, 0);
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    ViewChanged(vcState);
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (FDroppedDown == Value) return;
    // OnDropDown runs while the flag is still false, so a handler can fill the items before the
    // list counts as open. In the other direction the flag is cleared before OnCloseUp.
    if (Value) DropDown();
    FDroppedDown = Value;
    if (!Value) CloseUp();
    ViewChanged(vcState);
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Change()
{
    if (OnChange) OnChange(this);
}

// The route of a user's choice: the item is set, the list closes, then OnClick and OnChange run in
// that order. Choosing the current item again still raises both. An index out of range answers
// false and does nothing.
bool TCustomComboBox::SelectItem(int Index)
{
    if (Index < 0 || Index >= FItems->Count()) return false;
    SetItemIndex(Index);
    // The edit field shows the item also when it was chosen before and edited since.
    if (HasEditField()) TControl::SetText(FItems->Get(Index));
    SetDroppedDown(false);
    Click();
    Change();
    return true;
}

// A text height of 16 gives a field of 18 and, with the 6 pixels for the frame, a control 24 high.
// An owner-drawn item height of 16 is used as it is, for 22 in all.
int TCustomComboBox::SelectionFieldHeight() const { return OwnerDrawn() ? FItemHeight : ItemHeight() + 2; }

void TCustomComboBox::AdjustHeight()
{
    // csSimple keeps the height it was given. The flag stops a nested call that a change of size
    // might cause.
    if (FStyle == csSimple || FAdjustingHeight) return;
    FAdjustingHeight = true;
    try {
        TWinControl::SetBounds(Left(), Top(), Width(), SelectionFieldHeight() + 6);
    } catch (...) {
        FAdjustingHeight = false;
        throw;
    }
    FAdjustingHeight = false;
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The height asked for is ignored unless the style is csSimple; otherwise it follows from the
    // font or the item height.
    if (FStyle != csSimple) AHeight = SelectionFieldHeight() + 6;
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomComboBox::FontChanged()
{
    TWinControl::FontChanged();
    // Owner-drawn items have a height of their own, so a new font does not change the size.
    if (!OwnerDrawn()) AdjustHeight();
}

void TCustomComboBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "COMBOBOX";
    // Indexed by FStyle, so the entries must stay in the order of TComboBoxStyle. The owner-drawn
    // styles are drop-down lists as well and have no edit field.
    static constexpr DWORD StyleBits[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
    Params.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | StyleBits[FStyle];
    if (FSorted) Params.Style |= CBS_SORT;
}

void TCustomComboBox::Loaded()
{
    TWinControl::Loaded();
    // A parked index wins over a parked text, and the text counts only when nothing is chosen yet.
    // Both are cleared afterwards.
    if (FLoadedItemIndex >= 0)
        SetItemIndex(FLoadedItemIndex);
    else if (!FLoadedText.empty() && FItemIndex < 0)
        SetText(FLoadedText);
    FLoadedItemIndex = -1;
    FLoadedText.clear();
    AdjustHeight();
}

void TCustomComboBox::ItemInserted(int Index)
{
    // An insertion at or before the chosen item pushes it down: with index 2, an insertion at 0
    // gives 3.
    if (FItemIndex >= Index) ++FItemIndex;
}

void TCustomComboBox::ItemDeleted(int Index)
{
    // Deleting the chosen item leaves nothing chosen; deleting one above moves the index up, from
    // 2 to 1.
    if (FItemIndex == Index)
        FItemIndex = -1;
    else if (FItemIndex > Index)
        --FItemIndex;
}

void TCustomComboBox::ItemsCleared() { FItemIndex = -1; }

void TCustomComboBox::ItemsReordering()
{
    // Remembers the chosen item by text and object while the old order still stands;
    // ItemsReordered looks both up again.
    FReorderObject = FItemIndex >= 0 ? FItems->Objects(FItemIndex) : nullptr;
    FReorderText = FItemIndex >= 0 ? FItems->Get(FItemIndex) : AnsiString();
}

void TCustomComboBox::ItemsReordered()
{
    if (FItemIndex >= 0) FItemIndex = FindItem(FItems.get(), FReorderText, FReorderObject);
}

void TCustomComboBox::ItemsChanged()
{
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (HasState(csDestroying)) return;
    ViewChanged(vcItems);
    // Without an edit field the shown text comes from the items, so a change of the items may be a
    // change of the text.
    if (!HasEditField()) TextChanged();
    Invalidate();
}

TRect TCustomComboBox::ItemRect(int Index)
{
    // Measured from the top of the whole list: with items 16 high, item 2 starts at 32. In the
    // variable style each item above is measured again, so the cost grows with Index.
    int top = 0;
    for (int i = 0; i < Index; ++i) {
        int height = ItemHeight();
        // The usual height goes in as the starting value and stays when no handler changes it.
        if (FStyle == csOwnerDrawVariable) MeasureItem(i, height);
        top += height;
    }
    int height = ItemHeight();
    if (FStyle == csOwnerDrawVariable) MeasureItem(Index, height);
    return Bounds(0, top, Width(), height);
}

void TCustomComboBox::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State);
    else
        DrawItemText(FCanvas.get(), Rect, FItems->Get(Index));
}

void TCustomComboBox::PaintItem(TPainter* Painter, int Index, const TRect& Rect, TOwnerDrawState State)
{
    // An index below 0 passes this test and makes DrawOwnerItem fill the rectangle.
    if (Index >= FItems->Count()) return;
    DrawOwnerItem(FCanvas.get(), Painter, this, Index, Rect, State, [&] { DrawItem(Index, Rect, State); });
}

void TCustomComboBox::PaintItems(TPainter* Painter)
{
    // Adds up the heights as it goes, in one pass, instead of calling ItemRect per item, which
    // would measure the earlier ones again and again.
    int top = 0;
    bool focused = Focused();
    for (int i = 0; i < FItems->Count(); ++i) {
        int height = ItemHeight();
        if (FStyle == csOwnerDrawVariable) MeasureItem(i, height);
        PaintItem(Painter, i, Bounds(0, top, Width(), height),
            ItemState(this, i == FItemIndex, focused && i == FItemIndex));
        top += height;
    }
}

void TCustomComboBox::PaintItems()
{
    // The bottom of the last item is the height of the whole list. An empty list gives 0, which is
    // raised to 1 below so that the bitmap has a valid size.
    TRect last = FItems->Count() > 0 ? ItemRect(FItems->Count() - 1) : TRect();
    if (!FItemsBitmap) FItemsBitmap = std::make_unique<TBitmap>();
    FItemsBitmap->SetSize(std::max(Width(), 1), std::max(last.Bottom, 1));
    FItemsBitmap->Canvas()->Brush()->SetColor(Color());
    FItemsBitmap->Canvas()->FillRect(Rect(0, 0, FItemsBitmap->Width(), FItemsBitmap->Height()));
    PaintItems(FItemsBitmap->Canvas()->Painter());
}

void TCustomComboBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CB_GETCOUNT:
        Message.Result = FItems->Count();
        return;
    case CB_GETCURSEL:
        Message.Result = FItemIndex;
        return;
    case CB_SETCURSEL:
        SetItemIndex(static_cast<int>(Message.WParam));
        // Answers the index as stored: one out of range has become -1, the value of CB_ERR.
        Message.Result = FItemIndex;
        return;
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT: {
        int index = static_cast<int>(Message.WParam);
        if (index < 0 || index >= FItems->Count()) {
            Message.Result = CB_ERR;
            return;
        }
        AnsiString text = FItems->Get(index);
        Message.Result = static_cast<LRESULT>(text.size());
        // The length does not count the closing zero, so a caller's buffer needs one byte more
        // than CB_GETLBTEXTLEN answers.
        if (Message.Msg == CB_GETLBTEXT && Message.LParam) {
            char* buffer = reinterpret_cast<char*>(Message.LParam);
            std::copy(text.begin(), text.end(), buffer);
            buffer[text.size()] = '\0';
        }
        return;
    }
    case CB_SHOWDROPDOWN:
        SetDroppedDown(Message.WParam != 0);
        Message.Result = TRUE;
        return;
    case CB_GETDROPPEDSTATE:
        Message.Result = FDroppedDown;
        return;
    case CB_GETITEMHEIGHT:
        // By the Windows convention -1 asks for the selection field, and other values for an item
        // of the list.
        Message.Result = static_cast<int>(Message.WParam) == -1 ? SelectionFieldHeight() : ItemHeight();
        return;
    }
    TWinControl::WndProc(Message);
}

void TCustomComboBox::DefaultHandler(TMessage& Message)
{
    if (Message.Msg == WM_CHAR && Enabled()) {
        TypeByte(static_cast<unsigned char>(Message.WParam));
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_KEYDOWN && Enabled()) {
        WORD key = static_cast<WORD>(Message.WParam);
        // F4 opens and closes the list. Down from no choice (-1) takes item 0, and both arrows
        // stop at the ends.
        if (key == VK_F4)
            SetDroppedDown(!FDroppedDown);
        else if (key == VK_DOWN && FItemIndex + 1 < FItems->Count())
            SelectItem(FItemIndex + 1);
        else if (key == VK_UP && FItemIndex > 0)
            SelectItem(FItemIndex - 1);
    }
    TWinControl::DefaultHandler(Message);
}

void TCustomComboBox::TypeByte(unsigned char Byte)
{
    if (!HasEditField()) {
        TypeInList(Byte);
        return;
    }
    AnsiString text = TWinControl::GetText();
    AnsiString character;
    if (Byte == 8) {
        FPendingBytes.clear();
        if (text.empty()) return;
        // Typing works at the end of the text, with no caret in between: Backspace takes off the
        // last character with its full byte length, and new ones are appended below.
        text.resize(text.size() - PreviousCharLength(text, text.size()));
    } else if (AssembleTypedByte(FPendingBytes, Byte, character)) {
        // MaxLength counts bytes, and a character that would pass it is ignored whole.
        if (FMaxLength > 0 && text.size() + character.size() > static_cast<size_t>(FMaxLength)) return;
        text += character;
    } else {
        return;
    }
    // Changes the text but not FItemIndex, so the text may differ from the chosen item after
    // typing.
    TWinControl::SetText(text);
    Change();
}

void TCustomComboBox::TypeInList(unsigned char Byte)
{
    // A list without an edit field jumps to the next item starting with the key.
    int count = FItems->Count();
    if (Byte < 32 || Byte >= 0x80 || count == 0) return;
    AnsiString typed(1, static_cast<char>(Byte));
    for (int step = 1; step <= count; ++step) {
        // Starts after the chosen item and wraps: with 5 items and index 3 the order is 4, 0, 1,
        // 2, 3. With nothing chosen it starts at 0. The last step comes back to the current item,
        // which is then not chosen again.
        int index = (FItemIndex + step + count) % count;
        if (AnsiSameText(FItems->Get(index).substr(0, 1), typed)) {
            if (index != FItemIndex) SelectItem(index);
            return;
        }
    }
}

// ----------------------------------------------------------------- TCustomListBox

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner)
    , FItems(std::make_unique<TListControlItems>(static_cast<TListItemsOwner*>(this)))
    , FCanvas(std::make_unique<TCanvas>())
{
    // Clicks are choices of items, made in DefaultHandler.
    SetControlStyle(ControlStyle() - TControlStyle {csClickEvents});
    // Unlike the combo box, the list box keeps the height it is given; items that do not fit are
    // reached through FTopIndex.
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
}

TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::Items() const { return FItems.get(); }

void TCustomListBox::SetItems(TStrings* Value)
{
    if (Value && Value != FItems.get()) FItems->Assign(Value);
}

void TCustomListBox::Clear() { FItems->Clear(); }

void TCustomListBox::SelectionChanged()
{
    ViewChanged(vcState);
    Invalidate();
}

void TCustomListBox::SetItemIndex(int Value)
{
    // As in the combo box, an index that the items do not reach yet is kept for Loaded.
    if (HasState(csLoading) && Value >= FItems->Count()) {
        FLoadedItemIndex = Value;
        return;
    }
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    if (FItemIndex == Value) return;
    // Moves the current item without OnClick, and in a multiple selection without touching the
    // selection flags.
    FItemIndex = Value;
    SelectionChanged();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value) return;
    FMultiSelect = Value;
    // The flags exist only while MultiSelect is on. Switching it on carries the current item over
    // as the one selected; switching it off leaves FItemIndex as the choice.
    FSelected.assign(Value ? static_cast<size_t>(FItems->Count()) : 0, false);
    if (Value && FItemIndex >= 0) FSelected[static_cast<size_t>(FItemIndex)] = true;
    ViewChanged(vcStyle);
    RecreateWnd();
}

bool TCustomListBox::Selected(int Index) const
{
    if (Index < 0 || Index >= FItems->Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FMultiSelect ? FSelected[static_cast<size_t>(Index)] : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value)
{
    if (Index < 0 || Index >= FItems->Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    // In a single selection the index is the selection: true chooses the item, and false clears
    // the choice if it was this one.
    if (!FMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (FItemIndex == Index)
            SetItemIndex(-1);
        return;
    }
    if (FSelected[static_cast<size_t>(Index)] == Value) return;
    FSelected[static_cast<size_t>(Index)] = Value;
    SelectionChanged();
}

int TCustomListBox::SelCount() const
{
    // -1 tells a single selection apart from a multiple one in which nothing is selected, which
    // gives 0.
    if (!FMultiSelect) return -1;
    return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::SetSorted(bool Value)
{
    if (FSorted == Value) return;
    FSorted = Value;
    FItems->ChangeSorted(Value);
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

int TCustomListBox::ItemHeight() const { return OwnerDrawn() ? FItemHeight : TextHeightOf(Font()); }

void TCustomListBox::SetItemHeight(int Value)
{
    if (Value < 1 || FItemHeight == Value) return;
    FItemHeight = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomListBox::SetColumns(int Value)
{
    Value = std::max(Value, 0);
    if (FColumns == Value) return;
    FColumns = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

void TCustomListBox::SetTopIndex(int Value)
{
    // An empty list makes the upper bound 0 instead of -1, so the result is 0 and the clamp stays
    // valid.
    Value = std::clamp(Value, 0, std::max(FItems->Count() - 1, 0));
    if (FTopIndex == Value) return;
    FTopIndex = Value;
    ViewChanged(vcState);
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    if (Value != bsNone && Value != bsSingle)
        throw EInvalidOperation("Invalid border style for " + ClassName());
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    ViewChanged(vcStyle);
    RecreateWnd();
}

bool TCustomListBox::SelectItem(int Index)
{
    if (Index < 0 || Index >= FItems->Count()) return false;
    if (FMultiSelect) {
        TShiftState shift = KeyboardShiftState();
        // A plain click in an extended selection selects the item alone. With Ctrl or Shift held,
        // or with ExtendedSelect off, the click flips this item and leaves the others as they are.
        bool alone = FExtendedSelect && !shift.Contains(ssCtrl) && !shift.Contains(ssShift);
        if (alone) FSelected.assign(FSelected.size(), false);
        FSelected[static_cast<size_t>(Index)] = alone || !FSelected[static_cast<size_t>(Index)];
    }
    FItemIndex = Index;
    SelectionChanged();
    // The click comes last, so a handler sees the new index and selection.
    Click();
    return true;
}

int TCustomListBox::HeightOf(int Index)
{
    int height = ItemHeight();
    if (FStyle == lbOwnerDrawVariable) MeasureItem(Index, height);
    return height;
}

TRect TCustomListBox::ItemRect(int Index)
{
    int top = 0;
    for (int i = FTopIndex; i < Index; ++i)
        top += HeightOf(i);
    // Tops count from the first visible item: with FTopIndex 2 and items 16 high, item 4 starts at
    // 32. An index outside the list gets the usual height, since there is no item to measure.
    return Bounds(0, top, Width(), Index >= 0 && Index < FItems->Count() ? HeightOf(Index) : ItemHeight());
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing)
{
    if (Pos.X < 0 || Pos.X >= Width() || Pos.Y < 0) return -1;
    int top = 0;
    for (int i = FTopIndex; i < FItems->Count(); ++i) {
        int height = HeightOf(i);
        // With items 16 high, y 20 passes the first visible item and falls in the next. A point
        // below the last item gives -1 when an existing item is asked for, otherwise the count,
        // the place for a new one.
        if (Pos.Y < top + height) return i;
        top += height;
    }
    return Existing ? -1 : FItems->Count();
}

void TCustomListBox::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem)
        OnDrawItem(this, Index, Rect, State);
    else
        DrawItemText(FCanvas.get(), Rect, FItems->Get(Index));
}

void TCustomListBox::PaintItem(TPainter* Painter, int Index, const TRect& Rect, TOwnerDrawState State)
{
    if (Index >= FItems->Count()) return;
    DrawOwnerItem(FCanvas.get(), Painter, this, Index, Rect, State, [&] { DrawItem(Index, Rect, State); });
}

void TCustomListBox::PaintItems(TPainter* Painter)
{
    int top = 0;
    bool focused = Focused();
    // Stops at the lower edge of the control; an item cut off by that edge is still drawn.
    for (int i = FTopIndex; i < FItems->Count() && top < Height(); ++i) {
        int height = HeightOf(i);
        PaintItem(Painter, i, Bounds(0, top, Width(), height),
            ItemState(this, Selected(i), focused && i == FItemIndex));
        top += height;
    }
}

void TCustomListBox::PaintItems()
{
    if (!FItemsBitmap) FItemsBitmap = std::make_unique<TBitmap>();
    // As large as the control, not the whole list, because drawing starts at FTopIndex. At least 1
    // by 1, even for a control without area.
    FItemsBitmap->SetSize(std::max(Width(), 1), std::max(Height(), 1));
    FItemsBitmap->Canvas()->Brush()->SetColor(Color());
    FItemsBitmap->Canvas()->FillRect(Rect(0, 0, FItemsBitmap->Width(), FItemsBitmap->Height()));
    PaintItems(FItemsBitmap->Canvas()->Painter());
}

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = "LISTBOX";
    // Indexed by FStyle, so the order has to follow TListBoxStyle, with the standard style first.
    static constexpr DWORD StyleBits[] = {0, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE};
    Params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | StyleBits[FStyle];
    if (FSorted) Params.Style |= LBS_SORT;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case LB_GETCOUNT:
        Message.Result = FItems->Count();
        return;
    case LB_GETCURSEL:
        Message.Result = FItemIndex;
        return;
    case LB_SETCURSEL:
        SetItemIndex(static_cast<int>(Message.WParam));
        Message.Result = FItemIndex;
        return;
    }
    TWinControl::WndProc(Message);
}

void TCustomListBox::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
        // Signed 16-bit coordinates: a captured mouse can report points left of or above the
        // control, and ItemAtPos answers -1 for those.
        int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Message.LParam)));
        int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Message.LParam)));
        int index = ItemAtPos(Point(x, y), true);
        // A click on an item ends here; one on the empty area goes on to the base class.
        if (index >= 0) {
            SelectItem(index);
            return;
        }
        break;
    }
    case WM_KEYDOWN: {
        WORD key = static_cast<WORD>(Message.WParam);
        int count = FItems->Count();
        // -2 stands for no movement: other keys give it, and so does Up with nothing chosen. Up
        // from the first item gives -1, which the clamp below turns back into 0.
        int target = key == VK_DOWN ? FItemIndex + 1
            : key == VK_UP          ? FItemIndex - 1
            : key == VK_HOME        ? 0
            : key == VK_END         ? count - 1
                                    : -2;
        // With no items the upper bound of the clamp would be -1, below its lower bound, which
        // std::clamp does not allow.
        if (target != -2 && count > 0) {
            target = std::clamp(target, 0, count - 1);
            if (target != FItemIndex) SelectItem(target);
        }
        break;
    }
    case WM_CHAR: {
        AnsiString typed(1, static_cast<char>(Message.WParam));
        int count = FItems->Count();
        // The same wrapping search by first character as in the combo box; control characters such
        // as Enter skip it.
        for (int step = 1; step <= count && static_cast<unsigned char>(typed[0]) >= 32; ++step) {
            int index = (FItemIndex + step + count) % count;
            if (AnsiSameText(FItems->Get(index).substr(0, 1), typed)) {
                if (index != FItemIndex) SelectItem(index);
                break;
            }
        }
        Message.Result = 0;
        return;
    }
    }
    TWinControl::DefaultHandler(Message);
}

void TCustomListBox::Loaded()
{
    TWinControl::Loaded();
    if (FLoadedItemIndex >= 0) SetItemIndex(FLoadedItemIndex);
    FLoadedItemIndex = -1;
}

void TCustomListBox::FontChanged()
{
    TWinControl::FontChanged();
    Invalidate();
}

void TCustomListBox::ItemInserted(int Index)
{
    if (FMultiSelect) FSelected.insert(FSelected.begin() + Index, false);
    if (FItemIndex >= Index) ++FItemIndex;
}

void TCustomListBox::ItemDeleted(int Index)
{
    if (FMultiSelect && Index < static_cast<int>(FSelected.size()))
        FSelected.erase(FSelected.begin() + Index);
    if (FItemIndex == Index)
        FItemIndex = -1;
    else if (FItemIndex > Index)
        --FItemIndex;
}

void TCustomListBox::ItemsCleared()
{
    // An empty list has nothing selected, nothing current and starts at the top again.
    FSelected.clear();
    FItemIndex = -1;
    FTopIndex = 0;
}

void TCustomListBox::ItemsReordering()
{
    FReorderSelection.clear();
    for (size_t i = 0; i < FSelected.size(); ++i) {
        // Positions lose their meaning in a reordering, so each selected item is remembered by
        // text and object.
        if (FSelected[i])
            FReorderSelection.emplace_back(
                FItems->Get(static_cast<int>(i)), FItems->Objects(static_cast<int>(i)));
    }
    FReorderObject = FItemIndex >= 0 ? FItems->Objects(FItemIndex) : nullptr;
    FReorderText = FItemIndex >= 0 ? FItems->Get(FItemIndex) : AnsiString();
}

void TCustomListBox::ItemsReordered()
{
    if (FItemIndex >= 0) FItemIndex = FindItem(FItems.get(), FReorderText, FReorderObject);
    if (!FMultiSelect) return;
    // Sorted so that the loop can use a binary search for each item; ItemsReordering collected the
    // pairs in list order.
    std::sort(FReorderSelection.begin(), FReorderSelection.end());
    FSelected.assign(static_cast<size_t>(FItems->Count()), false);
    for (int i = 0; i < FItems->Count(); ++i) {
        std::pair<AnsiString, TObject*> key(FItems->Get(i), FItems->Objects(i));
        auto found = std::lower_bound(FReorderSelection.begin(), FReorderSelection.end(), key);
        if (found != FReorderSelection.end() && *found == key) {
            FSelected[static_cast<size_t>(i)] = true;
            // Each remembered pair is used once. If one of two identical items was selected, the
            // first in the new order gets the mark and the second does not.
            FReorderSelection.erase(found);
        }
    }
    FReorderSelection.clear();
}

void TCustomListBox::ItemsChanged()
{
    if (FMultiSelect) FSelected.resize(static_cast<size_t>(FItems->Count()), false);
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    // Keeps the first visible item inside a shrunken list: top 8 with 5 items left becomes 4.
    FTopIndex = std::min(FTopIndex, std::max(FItems->Count() - 1, 0));
    // The indexes above are still corrected during destruction, but the view is no longer told.
    if (HasState(csDestroying)) return;
    ViewChanged(vcItems);
    Invalidate();
}
