#pragma once
// The language names of a store as the file commands list and choose them.
#include <string>
#include <vector>

#include "engine/Glotter.h"

using TNames = std::vector<std::string>;

// "A, B, C".
AnsiString JoinNames(const TNames& Names);
bool Named(const TNames& Names, const AnsiString& Name);
// The names of the store's languages, in store order.
TNames StoreLanguages(const TGlotter& Glotter);
// The languages that have texts, chosen or all, in the order in which their first
// texts stand in the store: exported one by one in this order, they give the file
// that one export of them all gives.
TNames LanguagesInTextOrder(const TGlotter& Glotter, const TNames& Chosen);
