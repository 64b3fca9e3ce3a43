/*
 * Splits and rebuilds file names purely as text, without looking at the disk. The extractors cut
 * at the last separator, so ExtractFilePath and ExtractFileName together give back the whole name.
 * The extension routines share one search for the dot.
 */
#include "platform/rtl/FileNames.h"

namespace {

constexpr const char* Delimiters = "/\\";

// Index of the last separator, or npos.
std::size_t LastDelimiter(const AnsiString& FileName) { return FileName.find_last_of(Delimiters); }

bool IsDelimiterChar(char C) { return C == '/' || C == '\\'; }

// Index of the extension's dot, or npos.
std::size_t ExtensionDot(const AnsiString& FileName)
{
    // Searching for dots and separators together keeps a dot in a folder name from counting:
    // "a.b/c" stops at the slash and has no extension.
    std::size_t at = FileName.find_last_of("./\\");
    return at != AnsiString::npos && FileName[at] == '.' ? at : AnsiString::npos;
}

} // namespace

AnsiString ExtractFilePath(const AnsiString& FileName)
{
    std::size_t at = LastDelimiter(FileName);
    return at == AnsiString::npos ? AnsiString() : FileName.substr(0, at + 1);
}

AnsiString ExtractFileDir(const AnsiString& FileName)
{
    std::size_t at = LastDelimiter(FileName);
    if (at == AnsiString::npos) return AnsiString();
    // "a/b" gives "a", but "/b" keeps its slash, since cutting it would leave an empty name for
    // the root.
    if (at > 0 && !IsDelimiterChar(FileName[at - 1])) return FileName.substr(0, at);
    return FileName.substr(0, at + 1);
}

AnsiString ExtractFileName(const AnsiString& FileName)
{
    std::size_t at = LastDelimiter(FileName);
    return at == AnsiString::npos ? FileName : FileName.substr(at + 1);
}

AnsiString ExtractFileExt(const AnsiString& FileName)
{
    std::size_t dot = ExtensionDot(FileName);
    return dot == AnsiString::npos ? AnsiString() : FileName.substr(dot);
}

AnsiString ChangeFileExt(const AnsiString& FileName, const AnsiString& Extension)
{
    std::size_t dot = ExtensionDot(FileName);
    return (dot == AnsiString::npos ? FileName : FileName.substr(0, dot)) + Extension;
}

AnsiString IncludeTrailingPathDelimiter(const AnsiString& S)
{
    if (!S.empty() && IsDelimiterChar(S.back())) return S;
    return S + PathDelim;
}

AnsiString ExcludeTrailingPathDelimiter(const AnsiString& S)
{
    if (!S.empty() && IsDelimiterChar(S.back())) return S.substr(0, S.size() - 1);
    return S;
}

bool IsPathDelimiter(const AnsiString& S, int Index)
{
    // Index counts from 1, and one outside the text gives false.
    return Index >= 1 && static_cast<std::size_t>(Index) <= S.size() && IsDelimiterChar(S[Index - 1]);
}
