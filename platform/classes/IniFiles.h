#pragma once
// TIniFile: typed access to an INI file through the profile functions of
// platform/windows/Profiles.h, with their rules: sections and keys match ignoring
// case, a file name without a folder lies in the Windows directory, and writes are
// cached and written out by UpdateFile(), by the destructor, or when the cache moves
// to another file.
//
// Failed writes raise EIniFileException "Unable to write to <file name>".
#include "platform/classes/Object.h"

class TStrings;

class TIniFile : public TObject {
    GLOTTER_CLASS(TIniFile, TObject)
public:
    explicit TIniFile(const AnsiString& FileName);
    ~TIniFile() override;

    const AnsiString& FileName() const { return FFileName; }

    AnsiString ReadString(
        const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default) const;
    void WriteString(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value);
    // Decimal, "$" or "0x" hexadecimal; Default for a missing key or other text.
    int ReadInteger(const AnsiString& Section, const AnsiString& Ident, int Default) const;
    void WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value);
    // A number other than 0 is true; written as "1" or "0".
    bool ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default) const;
    void WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value);

    // Replace the contents of Strings: the key names of Section, the section names,
    // the "Key=Value" lines of Section.
    void ReadSection(const AnsiString& Section, TStrings* Strings) const;
    void ReadSections(TStrings* Strings) const;
    void ReadSectionValues(const AnsiString& Section, TStrings* Strings) const;

    void EraseSection(const AnsiString& Section);
    void DeleteKey(const AnsiString& Section, const AnsiString& Ident);
    // A section without keys does not exist.
    bool SectionExists(const AnsiString& Section) const;
    bool ValueExists(const AnsiString& Section, const AnsiString& Ident) const;

    // Writes the cached writes out to the file.
    void UpdateFile();

private:
    [[noreturn]] void WriteError() const;

    AnsiString FFileName;
};
