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
// one may lack its end. A UTF-8 byte-order mark that begins the text, as Windows
// editors write it, is no part of the first line; writing keeps it.
//
// Writing replaces the value of the first line of a key, or adds the key after the
// last non-blank line of the (first) section, or adds the section at the end of the
// text after a blank line. Deleting a key removes all its lines in that section;
// erasing a section removes every section of that name with its lines. Every other line
// keeps its bytes and its line end; new lines end like the first line of the text, or
// with CR LF in a text that has no line end yet.
//
// Cost: the lines point into the text read and into one buffer of written lines, and
// names are found through hash tables that fold case while hashing, so reading a text
// of n lines and writing n keys take O(n) time and few allocations.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

// Names matched ignoring ASCII case, each mapped to the first and the last live item
// of that name. The owner chains the items of one name and tells how an item is named;
// an entry whose items are all gone keeps one of them as its witness, to be compared.
class TProfileNameIndex {
public:
    using TItem = std::uint32_t;
    static constexpr TItem None = UINT32_MAX;
    struct TEntry {
        std::uint32_t Hash = 0;
        TItem Witness = None;
        TItem First = None;
        TItem Last = None;
    };

    template<class TNameOf> const TEntry* Find(std::string_view Name, const TNameOf& NameOf) const;
    template<class TNameOf> TEntry* Find(std::string_view Name, const TNameOf& NameOf);
    // The entry of Name; a new one has Witness None and must be filled at once.
    template<class TNameOf> TEntry& FindOrAdd(std::string_view Name, const TNameOf& NameOf);
    void Clear();

private:
    template<class TNameOf>
    std::size_t Probe(std::string_view Name, std::uint32_t Hash, const TNameOf& NameOf) const;
    void Grow();

    std::vector<TEntry> FSlots;
    std::size_t FCount = 0;
};

// The byte-order mark of UTF-8.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

class TProfileText {
public:
    TProfileText() = default;
    explicit TProfileText(AnsiString Bytes);

    AnsiString Text() const;

    std::optional<AnsiString> ReadString(std::string_view Section, std::string_view Key) const;
    bool SectionExists(std::string_view Section) const;
    // Distinct names in file order, spelled as at their first occurrence.
    std::vector<AnsiString> ReadSections() const;
    std::vector<AnsiString> ReadSection(std::string_view Section) const;
    // Each key of the section once, in file order, with its value as ReadString reads it.
    void ForEachKey(
        std::string_view Section, const std::function<void(std::string_view, std::string_view)>& Use) const;

    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    void DeleteKey(std::string_view Section, std::string_view Key);
    void EraseSection(std::string_view Section);

private:
    using TItem = TProfileNameIndex::TItem;
    static constexpr TItem None = TProfileNameIndex::None;
    enum TLineEnd : std::uint8_t { leNone, leLF, leCRLF };

    // The bytes of a line lie in FBytes, or in FAdded when the line was written; both
    // stay below 4 GiB, so that a line takes 24 bytes.
    struct TLine {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
        std::uint32_t KeyOffset = 0; // within the line; a line without a key has KeyLength 0
        std::uint32_t KeyLength = 0;
        TItem NextSame = None; // the next body line of the same key
        TLineEnd End = leNone;
        bool Added = false;
        bool Deleted = false;
        bool Leads = false; // the first line of its key: only all of them go together
    };

    // The blank lines that close a section stay behind the keys added to it.
    struct TSection {
        TLine Header;
        std::uint32_t NameOffset = 0; // within the header line
        std::uint32_t NameLength = 0;
        std::vector<TLine> Body;
        std::vector<TLine> Trailer;
        TProfileNameIndex Keys; // items: body lines
        TItem NextSame = None; // the next section of the same name
        bool Deleted = false;
        bool Leads = false; // the first section of its name
    };

    std::string_view TextOf(const TLine& Line) const;
    std::string_view KeyOf(const TLine& Line) const;
    std::string_view NameOf(const TSection& Section) const;
    std::optional<TItem> FirstLineOf(const TSection& Section, std::string_view Key) const;

    void AddParsedLine(TLine Line);
    void CloseLastSection();
    const TSection* FindSection(std::string_view Section) const;
    TSection* FindSection(std::string_view Section);
    TSection& SectionForWriting(std::string_view Section);
    void SeparateNewSection();
    TLine AddedLine(std::string_view First, std::string_view Second, std::string_view Third);
    void Discard(const TLine& Line);
    void CompactAdded();

    AnsiString FBytes;
    AnsiString FAdded;
    std::size_t FAddedGarbage = 0;
    std::vector<TLine> FPreamble;
    std::vector<TSection> FSections;
    TProfileNameIndex FSectionIndex; // items: sections
    // The section written last and its name as given, so that a run of writes to one
    // section finds it without hashing.
    TItem FLastWritten = None;
    AnsiString FLastWrittenName;
    TLineEnd FNewLineEnd = leCRLF;
    bool FHasBom = false;
};
