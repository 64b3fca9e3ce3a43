#pragma once
// The one window of the notes application. Its texts in English, German and
// French are kept in its form file, in the LanguagesData of Glotter1.
#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TNotesForm : public TForm {
    GLOTTER_CLASS(TNotesForm, TForm)
public:
    explicit TNotesForm(TComponent* AOwner);

    void SaveButtonClick(TObject* Sender);

    TGlotter* Glotter1 = nullptr;
    TLabel* NoteLabel = nullptr;
    TEdit* NoteEdit = nullptr;
    TCheckBox* PinnedCheck = nullptr;
    TButton* SaveButton = nullptr;
};
