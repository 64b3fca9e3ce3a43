#pragma once
// Qt Linguist's TS files: a <context> per section, a <message> per slot whose
// <comment> is the slot's label.
#include "apps/glotter/Interchange.h"

AnsiString WriteTs(const TCatalog& Catalog);
// The texts of a TS file; EToolError with line and column when it cannot be read.
std::vector<TIncoming> ReadTsFile(const AnsiString& FileName);
std::vector<TIncoming> ReadTsText(const AnsiString& Text, const AnsiString& FileName);
