#pragma once
// What the tool knows of the TGlotter's pseudo-properties (the locale settings,
// month and day names, UpdateWindowsINI and the system-menu captions): which name
// is one, which of them hold free text, and which values the translation pass
// refuses or changes.
#include "platform/rtl/Exceptions.h"

enum TLocaleRowKind { lrNone, lrString, lrSymbol, lrFormat, lrByte, lrCharacter, lrName, lrFlag, lrMenu };

TLocaleRowKind LocaleRowKind(const AnsiString& PropName);

// Free text, a translator's to change: month and day names, menu captions and the
// AM and PM strings (not the currency's symbol).
bool IsLocaleText(TLocaleRowKind Kind);

// Why the pass refuses Text for the row, or changes it; empty when it takes it.
AnsiString LocaleLimitFault(const AnsiString& PropName, const AnsiString& Text);
