#pragma once
// The options window: its own language selector with the flags, a radio group,
// check boxes, and a sample whose colour and font differ per language.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TGlotter;

class TOptionsForm : public TForm {
    GLOTTER_CLASS(TOptionsForm, TForm)
public:
    explicit TOptionsForm(TComponent* AOwner);

    void CloseButtonClick(TObject* Sender);

    TGlotter* Glotter1 = nullptr;
    TPanel* SamplePanel = nullptr;
    TLabel* SampleLabel = nullptr;
};
