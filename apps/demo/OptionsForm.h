#pragma once
// The options window: its own language selector with the flags, a radio group,
// check boxes, and a sample whose colour and font differ per language.
//
// The check boxes are as wide as their longest caption in any language of the
// store, and the window grows to hold them, so no language clips a caption and
// the window keeps its size from one language to the next.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TGlotter;

class TOptionsForm : public TForm {
    GLOTTER_CLASS(TOptionsForm, TForm)
public:
    explicit TOptionsForm(TComponent* AOwner);

    void CloseButtonClick(TObject* Sender);
    void Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful);

    TGlotter* Glotter1 = nullptr;
    TCheckBox* TipsCheck = nullptr;
    TCheckBox* SoundsCheck = nullptr;
    TCheckBox* UpdatesCheck = nullptr;
    TLabel* SampleCaption = nullptr;
    TPanel* SamplePanel = nullptr;
    TLabel* SampleLabel = nullptr;
    TButton* CloseButton = nullptr;

private:
    void FitCaptions();
};
