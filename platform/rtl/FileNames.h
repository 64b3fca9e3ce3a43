#pragma once
// File-name routines. Both '/' and '\' separate folders, so names that were stored
// on Windows still split where their writer meant; new names are built with '/'.
#include "platform/rtl/Exceptions.h"

constexpr char PathDelim = '/';

// The folder part with its trailing separator ("" for a bare name).
AnsiString ExtractFilePath(const AnsiString& FileName);
// The folder part without its trailing separator, unless that separator is the root.
AnsiString ExtractFileDir(const AnsiString& FileName);
AnsiString ExtractFileName(const AnsiString& FileName);
// The extension with its dot; "" when the name has none.
AnsiString ExtractFileExt(const AnsiString& FileName);
// FileName with its extension replaced by Extension (which brings its own dot).
AnsiString ChangeFileExt(const AnsiString& FileName, const AnsiString& Extension);
AnsiString IncludeTrailingPathDelimiter(const AnsiString& S);
AnsiString ExcludeTrailingPathDelimiter(const AnsiString& S);
bool IsPathDelimiter(const AnsiString& S, int Index);
