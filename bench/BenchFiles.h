#pragma once
// Generated files of the benchmarks: a language file of many form sections, a
// text file for import, and the gettext catalogues of the translation peer.
#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace bench {

// A folder under the temporary directory, removed with its content when destroyed.
class TScratchDir {
public:
    TScratchDir();
    ~TScratchDir();
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;
    const AnsiString& Path() const { return FPath; }
    AnsiString File(const AnsiString& Name) const { return FPath + "/" + Name; }

private:
    AnsiString FPath;
};

// The name of section Index of the generated language file: "TForm000123Glotter1".
AnsiString FormSection(int Index);

struct TLanguageFileLayout {
    int64_t Size = 0;
    // Where the payload of each form section begins and ends.
    std::vector<int64_t> PayloadBegin;
    std::vector<int64_t> PayloadEnd;
};

// Writes a language file with the languages section and Sections form sections of
// TextsPerSection texts each: half design texts, half Deutsch, over the panels of
// the benchmark form.
TLanguageFileLayout WriteLanguageFile(const AnsiString& FileName, int Sections, int TextsPerSection);
// The texts per form section of the language files the rows read.
constexpr int BenchTextsPerSection = 100;

// Writes a text file of Keys keys for SectionName: sections "<SectionName>.<language>"
// of the benchmark form's slots, as many languages as the keys need.
void WriteTextFile(const AnsiString& FileName, const AnsiString& SectionName, int Keys);
// The name of language Index of the text file: ten thousand keys each.
AnsiString TextFileLanguage(int Index);

// Builds "<Folder>/<code>/LC_MESSAGES/<Domain>.mo" of both languages for the first
// Panels panels with msgfmt; raises Exception when msgfmt fails.
void BuildCatalogues(const AnsiString& Folder, const AnsiString& Domain, int Panels);

AnsiString ReadFileBytes(const AnsiString& FileName);
void WriteFileBytes(const AnsiString& FileName, const AnsiString& Bytes);

} // namespace bench
