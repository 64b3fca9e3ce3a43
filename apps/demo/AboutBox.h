#pragma once
// The about box, showing the flag of the language it is shown in.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TGlotter;

class TAboutBox : public TForm {
    GLOTTER_CLASS(TAboutBox, TForm)
public:
    explicit TAboutBox(TComponent* AOwner);

    void FormCreate(TObject* Sender);
    void Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful);

    TGlotter* Glotter1 = nullptr;
    TImage* FlagImage = nullptr;

private:
    void ShowFlag();
};
