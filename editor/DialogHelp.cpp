/*
 * Shows one help topic from a given help file, switching the application's single help file
 * setting only for the length of the call.
 */
#include "editor/DialogHelp.h"

#include "engine/Glotter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace {

class THelpFileScope {
public:
    explicit THelpFileScope(const AnsiString& HelpFile)
        : FSaved(Application->HelpFile())
    {
        Application->SetHelpFile(HelpFile);
    }
    ~THelpFileScope() { Application->SetHelpFile(FSaved); }
    THelpFileScope(const THelpFileScope&) = delete;
    THelpFileScope& operator=(const THelpFileScope&) = delete;

private:
    // Initialised before the constructor body sets the new file, so it holds the former one.
    AnsiString FSaved;
};

} // namespace

void ShowDialogHelp(TGlotter* Own)
{
    THelpFileScope scope(Own->GetString("Helpfile"));
    int context = 0;
    // A topic text that is no number shows no help.
    if (TryStrToInt(Own->GetString("HelpContextNr"), context)) Application->HelpContext(context);
}

void ShowHelpTopic(const AnsiString& HelpFile, int Context)
{
    THelpFileScope scope(HelpFile);
    Application->HelpContext(Context);
}
