#pragma once
// glotter check --layout FORMFILE... [--language NAME]... [--screenshots DIR]: the
// texts that do not fit their controls once a form is translated.
//
// Each form file is loaded as its application loads it (its TGlotter components
// read their LanguagesData or their LanguageFile, %EXEPATH% being --exe-dir or
// the form file's folder), shown with the Qt widgetset on
// Qt's offscreen platform (unless QT_QPA_PLATFORM names another) with the
// installed fonts, and translated into each of its languages, the design language
// included. A control is reported when the widest line of its caption, measured
// with Qt's metrics in the control's font, is wider than what the control leaves
// for text: the part of its width that its parent shows, less its own chrome (an
// AutoSize label, as wide as its text, fails only where its parent cuts it off).
//
//   labels without WordWrap   no chrome
//   buttons                   6 pixels each side (frame and margin), and 20 more
//                             for a TBitBtn's glyph or its kind's icon beside
//                             the caption
//   speed buttons             4 pixels each side, and a glyph's width plus Spacing
//   check boxes               20 pixels for the indicator and its gap
//   radio buttons             21 pixels for the indicator and its gap
//   group boxes, radio groups 8 pixels each side of the title
//
// Tabs, column captions and menu items do not count, nor do hidden controls.
// With --screenshots DIR each form is saved per language as
// DIR/FORMNAME-LANGUAGE.png, with the controls that do not fit outlined in red.
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

struct TLayoutOptions {
    std::vector<std::string> Forms;
    std::vector<std::string> Languages; // empty: every language of each form
    AnsiString Screenshots; // empty: no pictures
    AnsiString ExeDir; // the folder %EXEPATH% names; empty: each form file's own
    bool Json = false;
};

// Answers 1 when a text does not fit. EToolError for a file that is not a form
// file, a form without a TGlotter, a language that none of the forms has, an
// --exe-dir that is no folder, or a picture that cannot be written.
int RunLayout(const TLayoutOptions& Options);
