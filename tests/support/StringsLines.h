#pragma once
// The lines of a string list, for comparing with a table of expected lines.
#include <vector>

#include "platform/classes/Strings.h"

inline std::vector<AnsiString> Lines(const TStrings& strings)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Strings(i));
    return lines;
}
