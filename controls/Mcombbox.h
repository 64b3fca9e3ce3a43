#pragma once
// TMComboBox: an owner-drawn drop-down list whose items may carry an icon, with
// icon and text placed left, right or centred. The base of TGlotter.
//
// Icon slots are kept by item position, apart from Items: clearing or reordering
// the items neither moves nor frees them; only AttachIcon, DetachIcon and the
// destructor do.
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/vcl/StdCtrls.h"

GLOTTER_ENUM(TOwnAlign, oaLeft, oaRight, oaCenter)
GLOTTER_EVENT(TDrawingItemEvent, void(TObject* Sender, int Index))

class TMComboBox : public TCustomComboBox {
    GLOTTER_CLASS(TMComboBox, TCustomComboBox)
public:
    explicit TMComboBox(TComponent* AOwner);
    ~TMComboBox() override;

    bool AttachIcon(int Index, TIcon* Icon);
    bool DetachIcon(int Index);
    TIcon* GetIcon(int Index) const;
    void FreeIcons();

    // Refills the list; TGlotter overrides it to list its languages.
    virtual void UpdateList(bool Reapply) { }

    using TCustomComboBox::DrawItem;
    void DrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

    TOwnAlign AlignIcon() const { return FAlignIcon; }
    void SetAlignIcon(TOwnAlign Value);
    TOwnAlign AlignText() const { return FAlignText; }
    void SetAlignText(TOwnAlign Value);
    int IconMargin() const { return FIconMargin; }
    void SetIconMargin(int Value);
    int TextMargin() const { return FTextMargin; }
    void SetTextMargin(int Value);
    bool ShowIcons() const { return FShowIcons; }
    void SetShowIcons(bool Value);
    bool ResizeIcon() const { return FResizeIcon; }
    void SetResizeIcon(bool Value);
    // Acts only in the designer; an owner-drawn list is always ItemHeight + 6 high.
    void SetHeight(int Value);
    int DrawFontHeight() const { return FDrawFontHeight; }

    TDrawingItemEvent OnDrawingItem;
    TNotifyEvent OnLoaded;

protected:
    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void DropDown() override;

private:
    void WmSize(TMessage& Message);

    TOwnAlign FAlignIcon = oaLeft;
    TOwnAlign FAlignText = oaLeft;
    int FIconMargin = 1;
    int FTextMargin = 5;
    bool FShowIcons = false;
    bool FResizeIcon = false;
    std::vector<TIcon*> FIcons;
    int FDrawFontHeight = 0;
};

// Registers TMComboBox on the palette page "Multi Lingual".
void RegisterMcombbox();
