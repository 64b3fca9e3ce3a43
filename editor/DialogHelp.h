#pragma once
// Help of the design dialogs: each dialog's own texts name its help file
// ("Helpfile") and topic ("HelpContextNr").
#include "platform/rtl/Exceptions.h"

class TGlotter;

// Shows the topic that Own's texts name, with the application's help file set to
// the one they name for the call and put back afterwards, also when it fails.
void ShowDialogHelp(TGlotter* Own);
// Shows topic Context of HelpFile in the same way.
void ShowHelpTopic(const AnsiString& HelpFile, int Context);
