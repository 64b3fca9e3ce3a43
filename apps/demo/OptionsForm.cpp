#include "apps/demo/OptionsForm.h"

#include <algorithm>

#include "engine/Glotter.h"
#include "platform/graphics/TextMetrics.h"

GLOTTER_REGISTER_CLASS(TOptionsForm)
{
    c.Handler("CloseButtonClick", &TOptionsForm::CloseButtonClick);
    c.Handler("Glotter1Translated", &TOptionsForm::Glotter1Translated);
    c.Field("Glotter1", &TOptionsForm::Glotter1);
    c.Field("TipsCheck", &TOptionsForm::TipsCheck);
    c.Field("SoundsCheck", &TOptionsForm::SoundsCheck);
    c.Field("UpdatesCheck", &TOptionsForm::UpdatesCheck);
    c.Field("SampleCaption", &TOptionsForm::SampleCaption);
    c.Field("SamplePanel", &TOptionsForm::SamplePanel);
    c.Field("SampleLabel", &TOptionsForm::SampleLabel);
    c.Field("CloseButton", &TOptionsForm::CloseButton);
}

namespace {

// The check mark and the gap before the caption, with room for the styles of the
// widgetsets, and the window's margin right of its controls.
constexpr int CheckSpace = 26;
constexpr int EdgeMargin = 12;

int CaptionWidth(TControl* Control, const AnsiString& Caption)
{
    return TextMetrics().TextExtent(StripAccelChars(Caption), Control->Font()->Data()).cx;
}

// The widest that Control's caption is, now or in any language of the store.
int WidestCaption(TGlotter* Glotter, TControl* Control)
{
    int widest = CaptionWidth(Control, Control->Caption());
    for (PLangText entry : *Glotter->Languages()) {
        if (entry && entry->Kind == rkProperty && entry->ComponentName == Control->Name()
            && entry->PropName == "Caption")
            widest = std::max(widest, CaptionWidth(Control, entry->Text));
    }
    return widest;
}

} // namespace

TOptionsForm::TOptionsForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "OptionsForm.dfm");
    FitCaptions();
}

void TOptionsForm::CloseButtonClick(TObject* Sender) { Close(); }

// A store read again may bring longer captions.
void TOptionsForm::Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful)
{
    FitCaptions();
}

// Widens the check boxes, never narrows them, and grows the window by as much as
// they need, stretching the sample and keeping Close at the right edge.
void TOptionsForm::FitCaptions()
{
    if (!Glotter1 || !CloseButton) return;
    int right = ClientWidth() - EdgeMargin;
    for (TCheckBox* box : {TipsCheck, SoundsCheck, UpdatesCheck}) {
        box->SetWidth(std::max(box->Width(), CheckSpace + WidestCaption(Glotter1, box)));
        right = std::max(right, box->Left() + box->Width());
    }
    int grow = right + EdgeMargin - ClientWidth();
    if (grow <= 0) return;
    SetClientWidth(ClientWidth() + grow);
    for (TControl* stretched : {static_cast<TControl*>(SampleCaption), static_cast<TControl*>(SamplePanel),
             static_cast<TControl*>(SampleLabel)})
        stretched->SetWidth(stretched->Width() + grow);
    CloseButton->SetLeft(CloseButton->Left() + grow);
}
