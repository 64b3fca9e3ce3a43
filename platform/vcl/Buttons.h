#pragma once
// Buttons with glyphs: TBitBtn, a push button of a standard kind, and
// TSpeedButton, a windowless tool button that can stay down.
//
// Rules of the module:
// - A TBitBtn's Kind gives it the classic caption, modal result, Default and
//   Cancel of that kind (bkOK: "OK", mrOk, Default; bkCancel: "Cancel", mrCancel,
//   Cancel; ...). Setting Kind while a form file is read keeps a caption that was
//   read before it. Changing the caption afterwards keeps the kind; changing
//   Default, Cancel, ModalResult or the glyph makes the button bkCustom, which is
//   what Kind then answers. Caption is stored only when it differs from the
//   kind's caption.
// - Clicking a bkClose button closes its form; a bkHelp button asks the
//   application for help on its HelpContext (or its parents').
// - NOTE: the kinds bring no glyph bitmaps of their own; a widgetset that shows
//   buttons may draw its standard icon for a kind whose Glyph is empty.
// - A speed button with a GroupIndex is one of a group of buttons of the same
//   parent and GroupIndex of which at most one is down; a click puts it down and
//   the others up, and a click on the down button puts it up only when
//   AllowAllUp is set. A button without a group never stays down.
//
// Sections: vocabulary, TBitBtn, TSpeedButton.
#include <memory>

#include "platform/vcl/StdCtrls.h"

// ------------------------------------------------------------------ vocabulary

GLOTTER_ENUM(
    TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
GLOTTER_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
GLOTTER_ENUM(TButtonStyle, bsAutoDetect, bsWin31, bsNew)
GLOTTER_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)
// Glyph bitmaps hold 1 to 4 images side by side (up, disabled, down, stays down);
// properties carry the type name TNumGlyphs with that range.
using TNumGlyphs = int;
PTypeInfo NumGlyphsTypeInfo();

// The caption and modal result a kind gives; bkCustom gives "" and mrNone.
AnsiString BitBtnCaption(TBitBtnKind Kind);
TModalResult BitBtnModalResult(TBitBtnKind Kind);

// ------------------------------------------------------------------------ TBitBtn

class TBitBtn : public TButton {
    GLOTTER_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind Value);
    // Owned; SetGlyph copies Value.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // Pixels between the edge and the glyph; -1 centres glyph and caption.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // Raises EInvalidOperation outside 1..4.
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    TButtonStyle Style() const { return FStyle; }
    void SetStyle(TButtonStyle Value);

    void Click() override;

    // Stored-ness of the properties the kind decides.
    bool IsCustom() const { return Kind() == bkCustom; }
    bool IsCustomCaption() const;

private:
    void GlyphChanged(TObject* Sender);

    mutable TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap> FGlyph;
    bool FModifiedGlyph = false;
    bool FSettingGlyph = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TNumGlyphs FNumGlyphs = 1;
    TButtonStyle FStyle = bsAutoDetect;
};

// ------------------------------------------------------------------- TSpeedButton

class TSpeedButton : public TGraphicControl {
    GLOTTER_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    // Applies to the whole group.
    void SetAllowAllUp(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return FDown; }
    // A button without a group stays up; a down button of a group without
    // AllowAllUp stays down. Putting a button down puts the others of its group up.
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    // The button as drawn now: up, down (pressed or stays down) or disabled.
    TButtonState State() const;
    // A click as the user makes it: a button of a group goes down (or up), then
    // OnClick fires.
    void Click() override;
    void Paint() override;
    void Loaded() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void UpdateExclusive();
    void GroupButtonPressed(TSpeedButton* Sender);
    void Changed();

    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FDragging = false;
    bool FFlat = false;
    std::unique_ptr<TBitmap> FGlyph;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TNumGlyphs FNumGlyphs = 1;
    bool FTransparent = true;
};
