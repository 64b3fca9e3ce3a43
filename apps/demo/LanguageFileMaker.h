#pragma once
// Builds the demo's language file from its readable source, a text file in the
// kit's text format (data/Demo.ini): every form of the demo is made, its TGlotter
// gets the demo's languages with their flags, imports its sections of the source,
// captures the English texts from the form and saves its section into Target.
#include "platform/rtl/Exceptions.h"

// Raises Exception when the source cannot be read, names a language, component or
// property the demo does not have, lacks a text in one language that another one
// has, or when Target cannot be written.
void MakeLanguageFile(const AnsiString& Source, const AnsiString& Target);
