/*
 * Gives the property inspector the values, pick lists and dialogs it shows for a TGlotter. The
 * editors look at component 0 of the selection and do nothing if it is not what they need. Two of
 * them only open a dialog on the inspected object, the file editor writes its result back through
 * SetStrValue, and the list editors pass names to the inspector's callback one at a time.
 */
#include "designer/GlotterPropertyEditors.h"

#include <memory>

#include "controls/MDialogs.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/vcl/Forms.h"

namespace {

// Null when component 0 is no TGlotter, so callers test the result before using it.
TGlotter* InspectedGlotter(const TPropertyEditor& Editor)
{
    return dynamic_cast<TGlotter*>(Editor.GetComponent(0));
}

// The designed form; without a designer, the form that owns the inspected component.
TComponent* DesignedForm(const TPropertyEditor& Editor)
{
    if (Editor.Designer() && Editor.Designer()->Form()) return Editor.Designer()->Form();
    auto* component = dynamic_cast<TComponent*>(Editor.GetComponent(0));
    return component ? dynamic_cast<TCustomForm*>(component->Owner()) : nullptr;
}

} // namespace

AnsiString TAboutProperty::GetValue() { return "(Dbl click here ...)"; }

void TAboutProperty::Edit()
{
    if (TGlotter* glotter = InspectedGlotter(*this)) glotter->ShowAbout();
}

AnsiString TLangTextProperty::GetValue() { return "(Languages ...)"; }

void TLangTextProperty::Edit()
{
    if (TGlotter* glotter = InspectedGlotter(*this)) glotter->Edit(nullptr);
}

// The editor form only lends its open dialog and its own texts.
void TLangFileProperty::Edit()
{
    TGlotter* glotter = InspectedGlotter(*this);
    if (!glotter) return;
    // This form is never shown. It owns the dialog used below, so it has to live until the chosen
    // name has been copied out.
    const auto lender = std::make_unique<TLangEditorForm>(nullptr);
    TMOpenDialog* dialog = lender->MOpenDialog1;
    dialog->SetFilter(lender->Glotter1->GetString("LoadBtn_Filter"));
    dialog->SetTitle(lender->Glotter1->GetString("LoadBtn_Title"));
    dialog->SetDefaultExt("LAN");
    const AnsiString current = GetStrValue();
    dialog->SetFileName(glotter->PathName(current));
    if (!dialog->Execute()) return;
    const AnsiString chosen = dialog->FileName();
    // Letter case is ignored: with C:\A.LAN set, choosing c:\a.lan leaves the property unwritten.
    if (AnsiUpperCase(chosen) != AnsiUpperCase(current)) SetStrValue(chosen);
}

void TDefaultLangProperty::GetValues(const TGetStrProc& Proc)
{
    TGlotter* glotter = InspectedGlotter(*this);
    if (!glotter) return;
    for (PLangText entry : *glotter->Languages())
        if (entry->Kind == rkLanguage) Proc(entry->Text);
}

void TAdoptOnProperty::GetValues(const TGetStrProc& Proc)
{
    TComponent* form = DesignedForm(*this);
    if (!form) return;
    for (int index = 0; index < form->ComponentCount(); ++index) {
        TComponent* component = form->Components(index);
        // The list offers names, so a component without one is left out.
        if (TGlotter::CanAdopt(component) && !component->Name().empty()) Proc(component->Name());
    }
}
