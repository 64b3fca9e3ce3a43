// Sections: registration, vocabulary, TBitBtn, TSpeedButton.
#include "platform/vcl/Buttons.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

// ------------------------------------------------------------------ registration

GLOTTER_REGISTER_CLASS(TBitBtn)
{
    // Cancel, Default, Glyph and ModalResult follow from a standard kind, so they are stored just
    // for a bkCustom button. For a bkOK button, storing Kind alone is enough, because SetKind sets
    // the rest again.
    c.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false).Stored(&TBitBtn::IsCustom);
    c.Property("Caption", &TControl::Caption, &TControl::SetCaption)
        .Type(TypeInfoOf<TCaption>())
        .Stored(&TBitBtn::IsCustomCaption);
    c.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false).Stored(&TBitBtn::IsCustom);
    c.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
    c.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
    c.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
    c.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
    c.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Default(mrNone)
        .Stored(&TBitBtn::IsCustom);
    c.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Type(NumGlyphsTypeInfo()).Default(1);
    c.Property("Style", &TBitBtn::Style, &TBitBtn::SetStyle).Default(bsAutoDetect);
    c.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

GLOTTER_REGISTER_CLASS(TSpeedButton)
{
    c.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    // GroupIndex has to be applied before Down: SetDown turns true into false while the group is
    // 0, so the opposite order would lose a stored down state.
    c.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    c.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
    PublishCaption(c);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    c.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
    PublishFontProperties(c);
    c.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    c.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
    c.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
    c.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
        .Type(NumGlyphsTypeInfo())
        .Default(1);
    c.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
    c.Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    c.Property("OnClick", &TControl::OnClick, &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    PublishMouseEvents(c);
}

// ------------------------------------------------------------------ vocabulary

PTypeInfo NumGlyphsTypeInfo()
{
    // Built on the first call and then shared by both button classes. The bounds 1 and 4 must
    // agree with CheckNumGlyphs.
    static PTypeInfo info = typinfo_detail::MakeOrdinal("TNumGlyphs", tkInteger, 1, 4);
    return info;
}

namespace {

struct TKindInfo {
    const char* Caption;
    TModalResult ModalResult;
};

// Indexed directly by TBitBtnKind, so the rows must keep the order of the enumerators; a new kind
// needs a row at the same position. bkHelp and bkClose carry mrNone because TBitBtn::Click acts on
// them itself.
constexpr TKindInfo KindInfos[] = {
    {"", mrNone}, // bkCustom
    {"OK", mrOk},
    {"Cancel", mrCancel},
    {"&Help", mrNone},
    {"&Yes", mrYes},
    {"&No", mrNo},
    {"&Close", mrNone},
    {"Abort", mrAbort},
    {"&Retry", mrRetry},
    {"&Ignore", mrIgnore},
    {"&All", mrAll},
};

bool IsDefaultKind(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }

bool IsCancelKind(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

// Called by both SetNumGlyphs methods before they store anything, so a rejected value leaves the
// old count in place. It also keeps zero out of FNumGlyphs, by which TSpeedButton::Paint divides.
void CheckNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4) throw ERangeError("Range check error");
}

} // namespace

AnsiString BitBtnCaption(TBitBtnKind Kind) { return KindInfos[Kind].Caption; }

TModalResult BitBtnModalResult(TBitBtnKind Kind) { return KindInfos[Kind].ModalResult; }

// ------------------------------------------------------------------------ TBitBtn

TBitBtn::TBitBtn(TComponent* AOwner)
    : TButton(AOwner)
    , FGlyph(std::make_unique<TBitmap>())
{
    // A change made directly on the bitmap that Glyph() returns is reported here too, so it counts
    // as a changed glyph just as SetGlyph does.
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TBitBtn::~TBitBtn() = default;

// The kind is checked when asked for, not when a property changes, which is why FKind is mutable.
// For example, a bkOK button whose ModalResult was set to mrCancel no longer matches mrOk, so this
// call turns FKind into bkCustom. That is lasting: putting mrOk back does not bring bkOK back.
TBitBtnKind TBitBtn::Kind() const
{
    if (FKind != bkCustom
        && (IsDefaultKind(FKind) != Default() || IsCancelKind(FKind) != Cancel()
            || ModalResult() != BitBtnModalResult(FKind) || FModifiedGlyph))
        FKind = bkCustom;
    return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    if (Value < bkCustom || Value > bkAll) throw ERangeError("Range check error");
    // Compares with Kind(), not FKind, so a button that has drifted from its kind can be given the
    // same kind again. A bkOK button with a changed Default answers bkCustom here, and setting
    // bkOK then restores all its values.
    if (Kind() == Value) return;
    // Choosing bkCustom keeps the present caption, flags, modal result and glyph as a starting
    // point for changes.
    if (Value != bkCustom) {
        SetDefault(IsDefaultKind(Value));
        SetCancel(IsCancelKind(Value));
        // A caption read from the form file before the kind stays.
        if (!HasState(csLoading) || Caption().empty()) SetCaption(BitBtnCaption(Value));
        SetModalResult(BitBtnModalResult(Value));
        // Clearing the glyph raises GlyphChanged, which would mark it as modified, and Kind()
        // would then answer bkCustom at once. The flag holds that off, and FModifiedGlyph is reset
        // afterwards to forget an earlier custom glyph.
        FSettingGlyph = true;
        FGlyph->Assign(nullptr);
        FSettingGlyph = false;
        FModifiedGlyph = false;
    }
    // Stored last, since the setters above pass through states that match neither the old nor the
    // new kind. A Kind() call made meanwhile may drop FKind to bkCustom, and this line overrides
    // that.
    FKind = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

// A bkOK button captioned "OK" needs no stored caption, while one captioned "Save" does. For
// bkCustom the comparison is with "", so a caption with text in it is stored.
bool TBitBtn::IsCustomCaption() const { return Caption() != BitBtnCaption(Kind()); }

void TBitBtn::SetGlyph(TBitmap* Value)
{
    if (Value != FGlyph.get()) FGlyph->Assign(Value);
}

void TBitBtn::GlyphChanged(TObject* Sender)
{
    if (!FSettingGlyph) FModifiedGlyph = true;
    ViewChanged(vcState);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBitBtn::SetMargin(int Value)
{
    // Values below -1 are ignored without an error; -1 itself is the mark for centring.
    if (Value < -1 || FMargin == Value) return;
    FMargin = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBitBtn::SetSpacing(int Value)
{
    if (FSpacing == Value) return;
    FSpacing = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value)
{
    CheckNumGlyphs(Value);
    if (FNumGlyphs == Value) return;
    FNumGlyphs = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TBitBtn::SetStyle(TButtonStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

// The choice goes by Kind(), so a bkClose button whose ModalResult was changed counts as bkCustom
// and clicks like a plain button. When bkClose or bkHelp has done its work, the method returns
// without reaching TButton::Click; without a form or a help context, the click goes on as usual.
void TBitBtn::Click()
{
    TCustomForm* form = GetParentForm(this);
    switch (Kind()) {
    case bkClose:
        if (form) {
            form->Close();
            return;
        }
        break;
    case bkHelp:
        // The nearest nonzero HelpContext wins. With 0 on the button, 0 on its panel and 120 on
        // the form, help opens for 120.
        for (TControl* control = this; control; control = control->Parent()) {
            if (control->HelpContext() != 0) {
                Application->HelpContext(control->HelpContext());
                return;
            }
        }
        break;
    default:
        break;
    }
    TButton::Click();
}

// ------------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , FGlyph(std::make_unique<TBitmap>())
{
    // The click comes after the button went down or up, from MouseUp.
    SetControlStyle(ControlStyle() - TControlStyle {csClickEvents});
    FGlyph->OnChange = [this](TObject*) { Changed(); };
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::Changed()
{
    ViewChanged(vcState);
    Invalidate();
}

// UpdateExclusive hands the new value to the other buttons of the group, which take it over in
// GroupButtonPressed.
void TSpeedButton::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value)
{
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value)
{
    // The order of these tests matters. Without a group the request becomes "up" first; then an
    // unchanged state ends the call; what reaches the third test with FDown set is a request to go
    // up, refused unless AllowAllUp is set.
    if (FGroupIndex == 0) Value = false;
    if (FDown == Value) return;
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    // FDown must already be true here, because the other buttons read it from the sender to decide
    // whether to go up. A button going up leaves the others alone.
    if (Value) UpdateExclusive();
    Changed();
}

// Tells each other speed button of the same parent about this one; they compare the group
// themselves. Without a group or a parent there is nobody to tell.
void TSpeedButton::UpdateExclusive()
{
    TWinControl* parent = Parent();
    if (FGroupIndex == 0 || !parent) return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
        if (other && other != this) other->GroupButtonPressed(this);
    }
}

void TSpeedButton::GroupButtonPressed(TSpeedButton* Sender)
{
    if (Sender->FGroupIndex != FGroupIndex) return;
    // Written to FDown directly: SetDown would refuse to raise this button while AllowAllUp is
    // false. When the sender is up, as after a change of AllowAllUp alone, the down button of the
    // group stays down.
    if (Sender->FDown && FDown) {
        FDown = false;
        Changed();
    }
    FAllowAllUp = Sender->FAllowAllUp;
}

void TSpeedButton::SetFlat(bool Value)
{
    if (FFlat == Value) return;
    FFlat = Value;
    Changed();
}

void TSpeedButton::SetGlyph(TBitmap* Value)
{
    if (Value != FGlyph.get()) FGlyph->Assign(Value);
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    if (FLayout == Value) return;
    FLayout = Value;
    Changed();
}

void TSpeedButton::SetMargin(int Value)
{
    if (Value < -1 || FMargin == Value) return;
    FMargin = Value;
    Changed();
}

void TSpeedButton::SetSpacing(int Value)
{
    if (FSpacing == Value) return;
    FSpacing = Value;
    Changed();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value)
{
    CheckNumGlyphs(Value);
    if (FNumGlyphs == Value) return;
    FNumGlyphs = Value;
    Changed();
}

void TSpeedButton::SetTransparent(bool Value)
{
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed();
}

// Disabled comes before the mouse state, and a held mouse button before the lasting down state, so
// a group button that is down answers bsDown while it is being pressed.
TButtonState TSpeedButton::State() const
{
    if (!Enabled()) return bsDisabled;
    if (FDragging) return bsDown;
    return FDown ? bsExclusive : bsUp;
}

void TSpeedButton::Loaded()
{
    TGraphicControl::Loaded();
    // A Down value may have been set before the button had its parent and neighbours, so the group
    // is settled again once loading ends.
    if (FDown) UpdateExclusive();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        FDragging = true;
        Changed();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // A release without a press that began on this enabled button is ignored. FDragging is cleared
    // before Click, so an OnClick handler sees the resting state; a release outside the bounds
    // ends the press without a click.
    if (!FDragging) return;
    FDragging = false;
    Changed();
    if (X >= 0 && X < Width() && Y >= 0 && Y < Height()) Click();
}

void TSpeedButton::Click()
{
    // For a button that is down in a group without AllowAllUp, SetDown refuses and the button
    // stays down, but the inherited click still follows.
    if (FGroupIndex != 0) SetDown(!FDown);
    TGraphicControl::Click();
}

void TSpeedButton::Paint()
{
    TCanvas* canvas = Canvas();
    TRect rect = Rect(0, 0, Width(), Height());
    TButtonState state = State();
    bool pressed = state == bsDown || state == bsExclusive;
    if (!FTransparent || pressed) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(rect);
    }
    // A flat button gets its edges just while pressed. Light falls from the top left: highlight on
    // the top and left edges and shadow on the others, swapped when pressed so that the face looks
    // sunken.
    if (!FFlat || pressed) {
        canvas->Brush()->SetStyle(bsSolid); // a transparent face left it clear
        canvas->Brush()->SetColor(pressed ? clBtnShadow : clBtnHighlight);
        canvas->FillRect(Rect(0, 0, rect.Right, 1));
        canvas->FillRect(Rect(0, 0, 1, rect.Bottom));
        canvas->Brush()->SetColor(pressed ? clBtnHighlight : clBtnShadow);
        canvas->FillRect(Rect(0, rect.Bottom - 1, rect.Right, rect.Bottom));
        canvas->FillRect(Rect(rect.Right - 1, 0, rect.Right, rect.Bottom));
    }
    int shift = pressed ? 1 : 0;
    // The bitmap holds FNumGlyphs images side by side, so a 64 pixel bitmap with 4 images counts
    // as 16 in the layout.
    int glyphWidth = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
    AnsiString caption = StripAccelChars(Caption());
    canvas->Font()->Assign(Font());
    // Colours the canvas font, not the control's own. The Assign above resets it at each paint, so
    // the grey does not outlast the disabled state.
    if (state == bsDisabled) canvas->Font()->SetColor(clGrayText);
    int textWidth = caption.empty() ? 0 : canvas->TextWidth(caption);
    int gap = glyphWidth > 0 && textWidth > 0 ? FSpacing : 0;
    // With a width of 100, a glyph of 16, a gap of 4 and text of 40, the content takes 60 and
    // starts at 20, which puts the text at 40. The gap counts just when both glyph and text are
    // there.
    int left = FMargin >= 0 ? FMargin : (rect.Width() - glyphWidth - gap - textWidth) / 2;
    if (glyphWidth > 0)
        canvas->Draw(left + shift, (rect.Height() - FGlyph->Height()) / 2 + shift, FGlyph.get());
    if (textWidth > 0) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(left + glyphWidth + gap + shift,
            (rect.Height() - canvas->TextHeight(caption)) / 2 + shift, caption);
    }
}
