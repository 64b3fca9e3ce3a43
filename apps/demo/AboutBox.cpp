#include "apps/demo/AboutBox.h"

#include "engine/Glotter.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"

GLOTTER_REGISTER_CLASS(TAboutBox)
{
    c.Handler("FormCreate", &TAboutBox::FormCreate);
    c.Handler("Glotter1Translated", &TAboutBox::Glotter1Translated);
    c.Field("Glotter1", &TAboutBox::Glotter1);
    c.Field("FlagImage", &TAboutBox::FlagImage);
}

TAboutBox::TAboutBox(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "AboutBox.dfm");
}

void TAboutBox::FormCreate(TObject* Sender) { ShowFlag(); }

void TAboutBox::Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful)
{
    ShowFlag();
}

// NOTE: the start-up translation runs while the form file is read, before the
// fields are bound; FormCreate shows the flag then.
void TAboutBox::ShowFlag()
{
    if (!Glotter1 || !FlagImage) return;
    int slot = Glotter1->FindLanguage(Glotter1->CurrentLanguage(), false);
    TIcon* icon = slot < 0 ? nullptr : Glotter1->Languages()->Items(slot)->Icon;
    FlagImage->Picture()->SetGraphic(icon);
}
