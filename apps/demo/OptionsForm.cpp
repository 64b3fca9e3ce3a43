#include "apps/demo/OptionsForm.h"

#include "engine/Glotter.h"

GLOTTER_REGISTER_CLASS(TOptionsForm)
{
    c.Handler("CloseButtonClick", &TOptionsForm::CloseButtonClick);
    c.Field("Glotter1", &TOptionsForm::Glotter1);
    c.Field("SamplePanel", &TOptionsForm::SamplePanel);
    c.Field("SampleLabel", &TOptionsForm::SampleLabel);
}

TOptionsForm::TOptionsForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "OptionsForm.dfm");
}

void TOptionsForm::CloseButtonClick(TObject* Sender) { Close(); }
