#pragma once
// Locale-aware case handling of text in the system code page. Letters outside ASCII
// follow Unicode's case rules (through ICU), whatever the code page. Upper and lower
// casing map one character to one character, as the classic routines do; a result the
// code page cannot hold leaves the character as it was. Comparisons ignoring case use
// Unicode's full case folding ("STRASSE" equals "straße") and order by code point.
#include "platform/rtl/Exceptions.h"

#include <initializer_list>

AnsiString AnsiUpperCase(const AnsiString& S);
AnsiString AnsiLowerCase(const AnsiString& S);

// Negative, zero or positive as S1 sorts before, with or after S2.
int AnsiCompareText(const AnsiString& S1, const AnsiString& S2);
bool AnsiSameText(const AnsiString& S1, const AnsiString& S2);
// A key of S: two texts have equal keys exactly when AnsiSameText finds them equal.
AnsiString AnsiFoldCase(const AnsiString& S);
int AnsiCompareStr(const AnsiString& S1, const AnsiString& S2);
bool AnsiSameStr(const AnsiString& S1, const AnsiString& S2);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };

class TReplaceFlags {
public:
    TReplaceFlags() = default;
    TReplaceFlags(std::initializer_list<TReplaceFlag> Flags);
    bool Contains(TReplaceFlag Flag) const { return (FBits & (1u << Flag)) != 0; }

private:
    unsigned FBits = 0;
};

// S with the first (or, with rfReplaceAll, every) occurrence of OldPattern replaced;
// rfIgnoreCase matches ignoring case as AnsiSameText does, character by character.
AnsiString StringReplace(
    const AnsiString& S, const AnsiString& OldPattern, const AnsiString& NewPattern, TReplaceFlags Flags);
