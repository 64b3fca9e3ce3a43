#pragma once
// The host's pictures, taken on Qt's offscreen platform with a form file open:
//   form-glotter-selected.png      the form with its first TGlotter selected
//   inspector-glotter.png          the inspector on it: About and Languages rows
//   inspector-defaultlanguage.png  the DefaultLanguage drop-down open
//   inspector-adopton.png          the AdoptOn list open
//   context-menu.png               the TGlotter's context menu over the form
//   palette.png                    the main window with the kit's palette page
#include <ostream>

#include "platform/rtl/Exceptions.h"

// Needs the Qt widgetset installed. Answers the exit code: 0 when every picture
// was written.
int RunDesignerScreenshots(const AnsiString& Folder, const AnsiString& FormFile, std::ostream& Errors);
