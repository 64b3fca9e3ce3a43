#pragma once
// The system code page: the encoding of the bytes in every AnsiString. It is UTF-8
// unless data that came from Windows asks for Windows-1252. Byte-exact routines never
// look at it; the case-aware ones decode through it.
//
// Decoding never loses a byte: a byte that is no valid character of the code page
// decodes to U+DC80 + byte (a lone surrogate, which no valid text holds) and encodes
// back to the same byte.
#include "platform/rtl/Exceptions.h"

#include <cstddef>

enum TCodePage { cpUTF8, cpWindows1252 };

void SetSystemCodePage(TCodePage CodePage);
TCodePage GetSystemCodePage();

// S cut to at most MaxBytes bytes; a UTF-8 character is never split. In Windows-1252
// every byte is a character, so the cut is plain.
AnsiString Utf8Truncate(const AnsiString& S, int MaxBytes);
// Whether S is well-formed UTF-8 by its lead and continuation bytes.
bool IsUtf8(const AnsiString& S);

// Conversions between the system code page and UTF-8. A character that the target
// cannot hold becomes '?'.
AnsiString AnsiToUtf8(const AnsiString& S);
AnsiString Utf8ToAnsi(const AnsiString& S);

// Decodes the character of S starting at Offset (which must be below S.size()) and
// returns how many bytes it takes.
std::size_t DecodeAnsiChar(const AnsiString& S, std::size_t Offset, char32_t& Code);
// Appends Code in the system code page; false, and nothing appended, when the code
// page has no such character.
bool AppendAnsiChar(AnsiString& Out, char32_t Code);
