#pragma once
// Loads a form file at run time (not designing), as the application it belongs to
// would, headless. The TGlotter components on it run their start-up sequence
// while the form is read.
#include <functional>
#include <memory>

#include "platform/vcl/Forms.h"

// ExeDir (ending with a path separator) is the folder that %EXEPATH% names in the
// LanguageFile of every TGlotter of the form, in place of the running program's
// folder. NOTE: that holds for a form whose class is not registered (the usual
// case for a form file taken out of its application) and for a plain TForm; a form
// of a registered class reads its file in its own constructor, and its TGlotter
// uses the program's folder. EReadError for a file that is no form file.
std::unique_ptr<TCustomForm> LoadHostedForm(const AnsiString& FileName, const AnsiString& ExeDir);
// The same with the text of a form file. Prepare, when given, runs on the root
// before its file is read (for a registered class: after it was read).
std::unique_ptr<TCustomForm> HostFormText(const AnsiString& Text, const AnsiString& ExeDir,
    const std::function<void(TCustomForm* Form)>& Prepare = {});
