#pragma once
// The screenshot run: the demo's windows in each of its languages, switched in
// turn from the main window's Language menu and from the options window's
// selector. Each window, and the message box that asks before quitting, is saved
// as "<window>-<language code>.png" into a folder, and the texts they show are
// printed as one table, a column per language.
#include <ostream>

#include "platform/rtl/Exceptions.h"

// Needs the Qt widgetset installed. Answers the exit code of the program: 0 when
// every picture was written and every window followed every change of language.
int RunScreenshots(const AnsiString& Folder, std::ostream& Out, std::ostream& Errors);
