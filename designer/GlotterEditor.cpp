#include "designer/GlotterEditor.h"

#include "editor/DialogHelp.h"
#include "engine/Glotter.h"

namespace {

const char* const Verbs[] = {"About ...", "Help Contents", "Edit Languages"};
const char* const HelpFileName = "GLOTTER.HLP";
constexpr int ComponentEditorHelpContext = 10;

} // namespace

void TGlotterEditor::ExecuteVerb(int Index)
{
    auto* glotter = dynamic_cast<TGlotter*>(Component());
    if (!glotter) return;
    switch (Index) {
    case 0:
        glotter->ShowAbout();
        break;
    case 1:
        ShowHelpTopic(HelpFileName, ComponentEditorHelpContext);
        break;
    case 2:
        glotter->Edit(nullptr);
        break;
    default:
        break;
    }
}

AnsiString TGlotterEditor::GetVerb(int Index)
{
    return Index >= 0 && Index < GetVerbCount() ? AnsiString(Verbs[Index]) : AnsiString();
}
