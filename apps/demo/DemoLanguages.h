#pragma once
// The languages the demo is translated into, in the order of their language IDs,
// with the short codes that name the screenshots, and a flag for each.
#include <vector>

#include "platform/rtl/Exceptions.h"

class TIcon;

struct TDemoLanguage {
    AnsiString Name; // as the language file and the selectors show it
    AnsiString Code; // ISO 639-1, for file names
};

// English, the design language, first.
const std::vector<TDemoLanguage>& DemoLanguages();

// A 32 x 32 icon with the language's flag, drawn in the 16 colours a language-file
// slot keeps; the caller owns it. Raises Exception for a language without a flag.
TIcon* MakeFlagIcon(const AnsiString& Code);
