#pragma once
// TProfileText: the text of one profile (INI) file, parsed into sections and keys
// but kept line by line, so that writing it back changes only the lines written.
//
// Reading follows Win32: section and key names match ignoring ASCII case and
// surrounding blanks; of duplicate sections or keys the first wins; a value loses its
// surrounding blanks and then one pair of enclosing quotes (single or double). A line
// whose first non-blank byte is '[' is a section line, up to the first ']'; a line
// beginning with ';' is a comment; a line without '=' or with an empty key is no key;
// lines before the first section belong to none. Lines end with LF or CR LF; the last
// one may lack its end.
//
// Writing replaces the value of the first line of a key, or adds the key after the
// last non-blank line of the (first) section, or adds the section at the end of the
// text after a blank line. Deleting a key removes all its lines in that section;
// erasing a section removes every section of that name with its lines. Every other line
// keeps its bytes and its line end; new lines end like the first line of the text, or
// with CR LF in a text that has no line end yet.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TProfileText {
public:
    TProfileText() = default;
    explicit TProfileText(const AnsiString& Bytes);

    AnsiString Text() const;

    std::optional<AnsiString> ReadString(const AnsiString& Section, const AnsiString& Key) const;
    bool SectionExists(const AnsiString& Section) const;
    // Distinct names in file order, spelled as at their first occurrence.
    std::vector<AnsiString> ReadSections() const;
    std::vector<AnsiString> ReadSection(const AnsiString& Section) const;

    void WriteString(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value);
    void DeleteKey(const AnsiString& Section, const AnsiString& Key);
    void EraseSection(const AnsiString& Section);

private:
    enum TLineEnd : std::uint8_t { leNone, leLF, leCRLF };

    struct TLine {
        AnsiString Text;
        TLineEnd End = leNone;
        bool Deleted = false;
    };

    // The blank lines that close a section stay behind the keys added to it.
    struct TSection {
        TLine Header;
        std::vector<TLine> Body;
        std::vector<TLine> Trailer;
        std::unordered_map<AnsiString, std::vector<std::size_t>> Keys; // folded name -> body lines
        bool Deleted = false;
    };

    void AddParsedLine(TLine Line);
    void CloseLastSection();
    const TSection* FindSection(const AnsiString& Section) const;
    TSection& SectionForWriting(const AnsiString& Section);
    void SeparateNewSection();

    std::vector<TLine> FPreamble;
    std::vector<TSection> FSections;
    std::unordered_map<AnsiString, std::vector<std::size_t>> FSectionIndex; // folded name -> live sections
    TLineEnd FNewLineEnd = leCRLF;
};
