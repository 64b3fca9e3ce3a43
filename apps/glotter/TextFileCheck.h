#pragma once
// What an import of a form's sections would drop of a text file, line by line, so
// that the tool can say so instead of losing texts in silence.
//
// The sections and keys are found as the kit's readers find them: the sections an
// import reads are the ones listed for the form (a line that begins with '[' and
// ends with ']'), each taken at its first occurrence ignoring case; within them a
// key is a line with '=' and a name before it, the first of each name counting.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

struct TTextFileWarning {
    int Line;
    AnsiString What;
};

// A key that the import reads, with the line it stands on.
struct TTextFileKey {
    int Line;
    AnsiString Key;
};

struct TTextFileCheck {
    std::vector<TTextFileWarning> Warnings;
    std::vector<TTextFileKey> Keys;
};

// Bytes: the whole text file. Section: the form section name. Languages: the
// languages whose sections the import reads. Filter: the languages asked for, or
// none for all; a section of another language is no concern of this import.
TTextFileCheck CheckTextFile(std::string_view Bytes, const AnsiString& Section,
    const std::vector<std::string>& Languages, const std::vector<std::string>& Filter);

// The keys whose component the form does not have, or whose property that component
// does not publish, as binding the form's TGlotter finds them. The TGlotter's own
// keys (user strings, locale settings, system-menu texts) are always its own.
class TCustomForm;
class TGlotter;
std::vector<TTextFileWarning> CheckKeysOfForm(
    const std::vector<TTextFileKey>& Keys, const TCustomForm& Form, const TGlotter& Glotter);
