#pragma once
// PO files through gettext's own library: a catalog is written as one message per
// slot, and read back into the texts it gives for the slots.
#include "apps/glotter/Interchange.h"

// Writes the catalog as a PO file (a template when it names no language).
// EToolError when gettext cannot write it.
void WritePoFile(const TCatalog& Catalog, const AnsiString& FileName);

// The texts of a PO file. EToolError with the file name, line and column of the
// first fault when gettext cannot read it, or when it is not UTF-8: then nothing
// of it may be applied.
std::vector<TIncoming> ReadPoFile(const AnsiString& FileName);
