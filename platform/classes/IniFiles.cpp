/*
 * Reads and writes INI values by passing names straight to the profile functions and converting
 * text to and from numbers. The typed methods build on ReadString and WriteString, and the list
 * methods fetch a listing and hand it to FillStrings. The object holds nothing but the file name,
 * so values are asked for anew at each call. A failed call in WriteString, EraseSection or
 * UpdateFile goes to WriteError, which throws.
 */
#include "platform/classes/IniFiles.h"

#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/windows/Profiles.h"

GLOTTER_REGISTER_CLASS(TIniFile) { }

namespace {

// Replaces the contents of Strings by Lines in one update.
void FillStrings(TStrings* Strings, const std::vector<AnsiString>& Lines)
{
    // EndUpdate must run on both ways out, or Strings would stay in its update state when Add
    // throws.
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (const AnsiString& line : Lines)
            Strings->Add(line);
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

// The NUL-terminated names of a profile listing.
std::vector<AnsiString> SplitNames(const AnsiString& Listing)
{
    std::vector<AnsiString> names;
    size_t start = 0;
    while (start < Listing.size()) {
        size_t end = Listing.find('\0', start);
        if (end == AnsiString::npos) end = Listing.size();
        names.push_back(Listing.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

TIniFile::TIniFile(const AnsiString& FileName)
    : FFileName(FileName)
{
}

// A destructor may not throw, so a failed flush passes unnoticed here; call UpdateFile() first to
// learn of it.
TIniFile::~TIniFile() { FlushPrivateProfile(FFileName.c_str()); }

void TIniFile::WriteError() const { throw EIniFileException("Unable to write to " + FFileName); }

AnsiString TIniFile::ReadString(
    const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default) const
{
    return GetPrivateProfileString(Section.c_str(), Ident.c_str(), Default.c_str(), FFileName.c_str());
}

void TIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value)
{
    if (!WritePrivateProfileString(Section.c_str(), Ident.c_str(), Value.c_str(), FFileName.c_str()))
        WriteError();
}

int TIniFile::ReadInteger(const AnsiString& Section, const AnsiString& Ident, int Default) const
{
    AnsiString text = ReadString(Section, Ident, "");
    // StrToIntDef reads hexadecimal after a $, so 0x1F becomes $1F and yields 31. A bare 0x is too
    // short for the rewrite.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
    return StrToIntDef(text, Default);
}

void TIniFile::WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default) const
{
    // Text that is no number, such as yes, gives Default, which travels through ReadInteger as 1
    // or 0.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(const AnsiString& Section, TStrings* Strings) const
{
    // A null key asks for the key names of the section instead of a value.
    FillStrings(
        Strings, SplitNames(GetPrivateProfileString(Section.c_str(), nullptr, "", FFileName.c_str())));
}

void TIniFile::ReadSections(TStrings* Strings) const
{
    FillStrings(Strings, GetPrivateProfileSectionNames(FFileName.c_str()));
}

void TIniFile::ReadSectionValues(const AnsiString& Section, TStrings* Strings) const
{
    FillStrings(Strings, GetPrivateProfileSection(Section.c_str(), FFileName.c_str()));
}

void TIniFile::EraseSection(const AnsiString& Section)
{
    // A null key with a null value removes the section with its keys.
    if (!WritePrivateProfileString(Section.c_str(), nullptr, nullptr, FFileName.c_str())) WriteError();
}

void TIniFile::DeleteKey(const AnsiString& Section, const AnsiString& Ident)
{
    WritePrivateProfileString(Section.c_str(), Ident.c_str(), nullptr, FFileName.c_str());
}

bool TIniFile::SectionExists(const AnsiString& Section) const
{
    return !GetPrivateProfileString(Section.c_str(), nullptr, "", FFileName.c_str()).empty();
}

bool TIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident) const
{
    // Looks among the key names, so a key with an empty value counts as present.
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(Ident) >= 0;
}

void TIniFile::UpdateFile()
{
    if (!FlushPrivateProfile(FFileName.c_str())) WriteError();
}
