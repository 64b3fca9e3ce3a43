#pragma once
// The edit command, callable in-process so that a test can drive its windows.
#include "platform/rtl/Exceptions.h"

struct TEditOptions {
    AnsiString FormFile;
    AnsiString Glotter; // empty: the first TGlotter of the form
    AnsiString ExeDir; // empty: the form file's folder
};

// Opens the editor and writes what OK asks for; answers the exit status. EToolError
// without a display, for a form file that is not one, or a TGlotter that is not there.
int RunEdit(const TEditOptions& Options);
