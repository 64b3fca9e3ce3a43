/*
 * Fills the export dialog's language and form lists with copies of the editor's own, every item
 * selected. This happens once, so later activations keep the user's selection.
 */
#include "editor/Save.h"

#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

GLOTTER_REGISTER_CLASS(TSaveTo)
{
    c.Handler("FormActivate", &TSaveTo::FormActivate);
    c.Field("OKBtn", &TSaveTo::OKBtn);
    c.Field("CancelBtn", &TSaveTo::CancelBtn);
    c.Field("Panel1", &TSaveTo::Panel1);
    c.Field("Label4", &TSaveTo::Label4);
    c.Field("FormList", &TSaveTo::FormList);
    c.Field("Label1", &TSaveTo::Label1);
    c.Field("LangList", &TSaveTo::LangList);
    c.Field("Label2", &TSaveTo::Label2);
    c.Field("Glotter1", &TSaveTo::Glotter1);
}

namespace {

void AppendSelected(TListBox* List, TStrings* Items)
{
    // Selects by the index Add returns, which stays right even if the list places the item
    // elsewhere than last.
    for (int i = 0; i < Items->Count(); ++i)
        List->SetSelected(List->Items()->Add(Items->Get(i)), true);
}

} // namespace

TSaveTo::TSaveTo(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "SaveTo.dfm");
}

void TSaveTo::FormActivate(TObject* Sender)
{
    // An activation without an editor leaves the flag unset, so a later one can still fill the
    // lists.
    if (!FEditor || FActivated) return;
    FActivated = true;
    TStringsUpdate languages(LangList->Items());
    TStringsUpdate forms(FormList->Items());
    AppendSelected(LangList, FEditor->LanguageListBox->Items());
    AppendSelected(FormList, FEditor->FormList->Items());
}
