#pragma once
// The run-time library's string and integer routines. Including this header brings
// the whole library, as the classic unit of the same name does: code pages and case
// folding, file names, the formatting variables, number and date formatting, Format.
//
// Positions and lengths are in bytes and 1-based where the classic routines are.
// Conversions from text raise EConvertError with the classic messages.
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

#include <cstdint>

AnsiString IntToStr(std::int64_t Value);
// Upper-case hexadecimal with at least Digits digits; a negative value shows its
// 64-bit two's complement.
AnsiString IntToHex(std::int64_t Value, int Digits);

// Decimal, or hexadecimal after "$", "0x" or "x", with an optional sign; leading blanks
// are skipped, anything after the number is refused. Hexadecimal may use all 32 (or 64)
// bits, so "$FFFFFFFF" is -1.
int StrToInt(const AnsiString& S);
int StrToIntDef(const AnsiString& S, int Default);
bool TryStrToInt(const AnsiString& S, int& Value);
std::int64_t StrToInt64(const AnsiString& S);
std::int64_t StrToInt64Def(const AnsiString& S, std::int64_t Default);
bool TryStrToInt64(const AnsiString& S, std::int64_t& Value);

// ASCII letters only; every other byte stays as it is.
AnsiString UpperCase(const AnsiString& S);
AnsiString LowerCase(const AnsiString& S);
// Negative, zero or positive, comparing bytes as unsigned values; the Text forms
// upper-case ASCII letters first. A text that begins the other sorts first.
int CompareText(const AnsiString& S1, const AnsiString& S2);
bool SameText(const AnsiString& S1, const AnsiString& S2);
// The same for a zero-terminated name, without making a string of it.
bool SameText(const char* S1, const AnsiString& S2);
int CompareStr(const AnsiString& S1, const AnsiString& S2);

// Remove blanks and control characters (every byte up to ' ').
AnsiString Trim(const AnsiString& S);
AnsiString TrimLeft(const AnsiString& S);
AnsiString TrimRight(const AnsiString& S);

// 1-based byte position of SubStr in S; 0 when absent or SubStr is empty.
int Pos(const AnsiString& SubStr, const AnsiString& S);
// Count bytes from the 1-based Index; an index before the start is taken as 1, and
// the result is clamped to the text.
AnsiString Copy(const AnsiString& S, int Index, int Count);
// S enclosed in single quotes, each quote inside doubled.
AnsiString QuotedStr(const AnsiString& S);
