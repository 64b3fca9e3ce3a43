#include "designer/GlotReg2.h"

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "designer/GlotterEditor.h"
#include "designer/GlotterPropertyEditors.h"
#include "engine/Glotter.h"
#include "platform/design/Design.h"

namespace {

// The editor is registered for the property's own type, so that a TGlotter
// property and its editor never disagree about the kind.
void RegisterGlotterProperty(const AnsiString& Name, TPropertyEditorClass EditorClass)
{
    PPropInfo prop = GetPropInfo(TGlotter::StaticClass(), Name);
    if (!prop) throw EPropertyError("TGlotter has no published property " + Name);
    RegisterPropertyEditor(prop->PropType, TGlotter::StaticClass(), Name, std::move(EditorClass));
}

void RegisterEditors()
{
    RegisterGlotterProperty("About", PropertyEditorClass<TAboutProperty>());
    RegisterGlotterProperty("Languages", PropertyEditorClass<TLangTextProperty>());
    RegisterGlotterProperty("LanguageFile", PropertyEditorClass<TLangFileProperty>());
    RegisterGlotterProperty("DefaultLanguage", PropertyEditorClass<TDefaultLangProperty>());
    RegisterGlotterProperty("AdoptOn", PropertyEditorClass<TAdoptOnProperty>());
    RegisterComponentEditor(TGlotter::StaticClass(), ComponentEditorClass<TGlotterEditor>());
}

} // namespace

void RegisterGlotReg2()
{
    RegisterComponents("Quenvale",
        {TGlotter::StaticClass(), TMOpenDialog::StaticClass(), TMSaveDialog::StaticClass(),
            TMPrintDialog::StaticClass(), TMPrinterSetupDialog::StaticClass(), TMFindDialog::StaticClass(),
            TMReplaceDialog::StaticClass(), TMFontDialog::StaticClass(), TMColorDialog::StaticClass(),
            TMButtons::StaticClass(), TMComboBox::StaticClass()});
    // The palette ignores a class already on its page; editor registrations would
    // pile up, and a later one wins, so they are made once only.
    static bool editorsRegistered = false;
    if (editorsRegistered) return;
    RegisterEditors();
    editorsRegistered = true;
}

void RegisterDesignPackage()
{
    RegisterGlotReg2();
    RegisterMDialogs();
    RegisterMcombbox();
}
