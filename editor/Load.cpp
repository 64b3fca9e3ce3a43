/*
 * Fills the import dialog's four lists from the section names of a text file. The form and
 * language lists come first because the two later steps work on them: one compares the languages
 * with the editor's, the other moves forms the editor lacks to a separate list. FEditor and
 * FFileName have to be set before the first activation, the only one that does any work.
 */
#include "editor/Load.h"

#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

GLOTTER_REGISTER_CLASS(TLoadFrom)
{
    c.Handler("FormActivate", &TLoadFrom::FormActivate);
    c.Field("OKBtn", &TLoadFrom::OKBtn);
    c.Field("CancelBtn", &TLoadFrom::CancelBtn);
    c.Field("Panel1", &TLoadFrom::Panel1);
    c.Field("Label4", &TLoadFrom::Label4);
    c.Field("FormList", &TLoadFrom::FormList);
    c.Field("Label1", &TLoadFrom::Label1);
    c.Field("LangList", &TLoadFrom::LangList);
    c.Field("Label3", &TLoadFrom::Label3);
    c.Field("InvalidFormList", &TLoadFrom::InvalidFormList);
    c.Field("Label2", &TLoadFrom::Label2);
    c.Field("CreateLangList", &TLoadFrom::CreateLangList);
    c.Field("Glotter1", &TLoadFrom::Glotter1);
}

namespace {

void AddSelectedOnce(TListBox* List, const AnsiString& Name)
{
    if (List->Items()->IndexOf(Name) != -1) return;
    List->SetSelected(List->Items()->Add(Name), true);
}

} // namespace

TLoadFrom::TLoadFrom(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "LoadFrom.dfm");
}

void TLoadFrom::FormActivate(TObject* Sender)
{
    if (FActivated) return;
    // Set ahead of the editor check, so an activation without an editor also counts as the first.
    FActivated = true;
    // The caption serves as its own format string, so a second pass would format the finished
    // text.
    SetCaption(Format(Caption(), {FFileName}));
    if (!FEditor || !FEditor->FGlotter) return;
    TStringsUpdate forms(FormList->Items());
    TStringsUpdate languages(LangList->Items());
    TStringsUpdate invalid(InvalidFormList->Items());
    TStringsUpdate created(CreateLangList->Items());
    TScreenCursorScope busy;
    ListSections();
    ListLanguagesToCreate();
    SetAsideUnknownForms();
}

// A section is named by its form and its language, joined by the first ".".
void TLoadFrom::ListSections()
{
    TStringList sections;
    FEditor->FGlotter->ReadSections(FFileName, &sections, "");
    for (int i = 0; i < sections.Count(); ++i) {
        const AnsiString& name = sections.StringRef(i);
        // "Main.English.UK" gives form "Main" and language "English.UK"; a section without a dot
        // is left out.
        const size_t stop = name.find('.');
        if (stop == AnsiString::npos) continue;
        AddSelectedOnce(FormList, name.substr(0, stop));
        AddSelectedOnce(LangList, name.substr(stop + 1));
    }
}

void TLoadFrom::ListLanguagesToCreate()
{
    TStrings* known = FEditor->LanguageListBox->Items();
    for (int i = 0; i < LangList->Items()->Count(); ++i) {
        const AnsiString language = LangList->Items()->Get(i);
        if (known->IndexOf(language) == -1) CreateLangList->Items()->Add(language);
    }
}

void TLoadFrom::SetAsideUnknownForms()
{
    TStrings* known = FEditor->FormList->Items();
    // Runs from the end: deleting item 2 shifts only the items after it, so 1 and 0 keep their
    // numbers.
    for (int i = FormList->Items()->Count() - 1; i >= 0; --i) {
        const AnsiString form = FormList->Items()->Get(i);
        if (known->IndexOf(form) != -1) continue;
        InvalidFormList->Items()->Add(form);
        FormList->Items()->Delete(i);
    }
}
