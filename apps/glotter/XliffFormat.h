#pragma once
// XLIFF 2.0 files, core namespace only: a <file> per section, a <unit> per slot
// with one <segment>.
#include "apps/glotter/Interchange.h"

AnsiString WriteXliff(const TCatalog& Catalog);
// The texts of an XLIFF 2.0 file; EToolError with line and column when it cannot
// be read or is of another version.
std::vector<TIncoming> ReadXliffFile(const AnsiString& FileName);
std::vector<TIncoming> ReadXliffText(const AnsiString& Text, const AnsiString& FileName);

// The unit id of a label: XLIFF wants an NMTOKEN, so each byte outside letters,
// digits, '.' and '-' is written as _HH. The label itself is the unit's name.
AnsiString XliffUnitId(const AnsiString& Label);
