#pragma once
// The BCP 47 tag of a language known by its name, in English or in the language
// itself ("German" and "Deutsch" both give "de"), matched ignoring letter case.
// The kit's languages are named by people, so this is how a language finds the
// locale for plural rules and for the interchange formats.
#include "platform/rtl/Exceptions.h"

// Empty when the name is no language that the table or ICU's display names know.
AnsiString LanguageTag(const AnsiString& Name);
