#pragma once
// Pseudo-localisation: a design text turned into one that still works but shows at
// a glance where a program's texts are not translated, are cut off or are built
// from pieces. Letters become accented look-alikes, the text grows by a share of
// its length and is wrapped in brackets:
//
//     "&Save as..."  ->  "[&Šàṽé àš······]..."
//
// What the program or the kit reads stays as it is: the & accelerator marker
// (on its look-alike letter), && , &key& references, Format directives such as
// %s or %0:d, the syntax of ICU messages (arguments, keywords, #), leading and
// trailing blanks, a final full stop, colon or ellipsis, and what follows a tab
// (a menu's shortcut text).
#include "platform/rtl/Exceptions.h"

// Expand is the share of growth in percent; MaxBytes, when above 0, is a limit
// that the padding gives way to (a short-string property's).
AnsiString PseudoText(const AnsiString& Text, int Expand, int MaxBytes = 0);
