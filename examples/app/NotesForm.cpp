/*
 * Ties the names used in the form file to the members of the class, then loads the form in the
 * constructor, which relies on those names to fill the fields and connect the click.
 */
#include "NotesForm.h"

#include "platform/vcl/Dialogs.h"

GLOTTER_REGISTER_CLASS(TNotesForm)
{
    c.Handler("SaveButtonClick", &TNotesForm::SaveButtonClick);
    c.Field("Glotter1", &TNotesForm::Glotter1);
    c.Field("NoteLabel", &TNotesForm::NoteLabel);
    c.Field("NoteEdit", &TNotesForm::NoteEdit);
    c.Field("PinnedCheck", &TNotesForm::PinnedCheck);
    c.Field("SaveButton", &TNotesForm::SaveButton);
}

TNotesForm::TNotesForm(TComponent* AOwner)
    : TForm(AOwner)
{
    // The component pointers are null until this load, and the click handler uses Glotter1 without
    // a test.
    LoadFormResource(this, "NotesForm.dfm");
}

// A user string: the message in the language the window shows.
void TNotesForm::SaveButtonClick(TObject* Sender) { ShowMessage(Glotter1->GetString("Saved")); }
