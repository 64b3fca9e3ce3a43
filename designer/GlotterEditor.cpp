/*
 * Supplies the designer's menu commands for a TGlotter component. GetVerb names a command by index
 * and ExecuteVerb runs it, so the order of Verbs must match the switch cases.
 */
#include "designer/GlotterEditor.h"

#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"

namespace {

const char* const Verbs[] = {"About ...", "Help Contents", "Edit Languages"};
const char* const HelpFileName = "GLOTTER.HLP";
constexpr int ComponentEditorHelpContext = 10;

// The kit's help file stands in for the application's for one call; the
// application's own is put back also when showing the topic fails.
class THelpFileScope {
public:
    explicit THelpFileScope(const AnsiString& HelpFile)
        : FSaved(Application->HelpFile())
    {
        // The initializer has already saved the old name, which the destructor puts back.
        Application->SetHelpFile(HelpFile);
    }
    ~THelpFileScope() { Application->SetHelpFile(FSaved); }
    THelpFileScope(const THelpFileScope&) = delete;
    THelpFileScope& operator=(const THelpFileScope&) = delete;

private:
    AnsiString FSaved;
};

} // namespace

void TGlotterEditor::ExecuteVerb(int Index)
{
    auto* glotter = dynamic_cast<TGlotter*>(Component());
    // A component of another type is ignored.
    if (!glotter) return;
    switch (Index) {
    case 0:
        glotter->ShowAbout();
        break;
    case 1: {
        // The braces of this case end the scope, restoring the application's help file straight
        // after the call.
        THelpFileScope scope(HelpFileName);
        Application->HelpContext(ComponentEditorHelpContext);
        break;
    }
    case 2:
        glotter->Edit(nullptr);
        break;
    default:
        break;
    }
}

AnsiString TGlotterEditor::GetVerb(int Index)
{
    // GetVerbCount must not exceed the three entries of Verbs; other indexes give an empty string.
    return Index >= 0 && Index < GetVerbCount() ? AnsiString(Verbs[Index]) : AnsiString();
}
