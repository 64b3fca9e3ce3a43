/*
 * Splits a profile into line records that are offsets into two buffers: FBytes, filled by the
 * constructor and not changed later, and FAdded, to which writes append. Sections and keys are
 * linked by item number into hash tables, so the lines of a deleted key are marked rather than
 * removed and the numbers stay valid. Writes redirect or append records, deletions take items out
 * of the tables, and Text joins the live lines again. A view into FAdded lasts only until the next
 * write.
 */
#include "platform/windows/ProfileText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using TItem = TProfileNameIndex::TItem;
constexpr TItem None = TProfileNameIndex::None;
// Offsets within the text are kept in 32 bits.
constexpr std::size_t MaxTextBytes = UINT32_MAX - 1;

bool IsBlank(char Byte)
{
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' || Byte == '\f';
}

// Answers Text.size() when there is nothing but blanks; IsBlankLine and the span functions test
// for that.
std::size_t FirstNonBlank(std::string_view Text)
{
    std::size_t position = 0;
    while (position < Text.size() && IsBlank(Text[position]))
        ++position;
    return position;
}

// The result is a piece of the same storage, not a copy, which is what lets OffsetIn subtract
// pointers.
std::string_view Trim(std::string_view Text)
{
    Text.remove_prefix(FirstNonBlank(Text));
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

bool IsBlankLine(std::string_view Line) { return FirstNonBlank(Line) == Line.size(); }

// Where the trimmed Part lies within Whole, of which it is a piece.
std::uint32_t OffsetIn(std::string_view Whole, std::string_view Part)
{
    return static_cast<std::uint32_t>(Part.data() - Whole.data());
}

// For "  [ Main ] x" the bracket is at 2 and the trimmed name gives Offset 4 and Length 4. Without
// a ']' the name runs to the end of the line, because find answers npos and substr then takes
// everything.
bool SectionNameSpan(std::string_view Line, std::uint32_t& Offset, std::uint32_t& Length)
{
    std::size_t open = FirstNonBlank(Line);
    if (open >= Line.size() || Line[open] != '[') return false;
    std::string_view inside = Line.substr(open + 1);
    inside = Trim(inside.substr(0, inside.find(']')));
    Offset = inside.empty() ? static_cast<std::uint32_t>(open + 1) : OffsetIn(Line, inside);
    Length = static_cast<std::uint32_t>(inside.size());
    return true;
}

// The first '=' splits the line, so " Color = a=b" gives Offset 1 and Length 5. On false the
// outputs are untouched, which leaves a parsed line with its KeyLength of 0.
bool KeySpan(std::string_view Line, std::uint32_t& Offset, std::uint32_t& Length)
{
    std::size_t first = FirstNonBlank(Line);
    if (first >= Line.size() || Line[first] == ';' || Line[first] == '[') return false;
    std::size_t equals = Line.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view key = Trim(Line.substr(0, equals));
    if (key.empty()) return false;
    Offset = OffsetIn(Line, key);
    Length = static_cast<std::uint32_t>(key.size());
    return true;
}

// Expects a line with a key. Blanks are trimmed before the quotes go, so blanks inside the quotes
// survive. The size test keeps a lone quote from counting as both ends of a pair.
std::string_view ValueOf(std::string_view Line)
{
    std::string_view value = Trim(Line.substr(Line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Eight bytes at a time with 'A'..'Z' turned to 'a'..'z' and every other byte kept.
std::uint64_t FoldAscii(std::uint64_t Bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    // With the top bit of each byte cleared, the sums below stay under 0x100 and cannot carry into
    // the neighbouring byte.
    std::uint64_t low = Bytes & (0x7f * ones);
    std::uint64_t fromA = low + (0x80 - 'A') * ones;
    std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
    // Bit 7 of fromA is set from 'A' on and bit 7 of pastZ after 'Z', so they differ only for
    // capitals; ~Bytes excludes bytes of 0x80 and above. For 'G' (0x47) the sums are 0x86 and
    // 0x6C, the bits differ, and 0x80 >> 2 adds 0x20, giving 'g' (0x67).
    std::uint64_t upper = (fromA ^ pastZ) & ~Bytes & (0x80 * ones);
    return Bytes | (upper >> 2);
}

std::uint64_t Mix(std::uint64_t Hash, std::uint64_t Chunk)
{
    // The product carries low bits upward and the shift below brings high bits back down, which
    // matters because a slot is chosen by the low bits.
    Hash = (Hash ^ Chunk) * 0x9E3779B97F4A7C15ULL;
    return Hash ^ (Hash >> 29);
}

// Names that SameFolded calls equal must hash equal here, so both fold exactly 'A' to 'Z'. A
// change to one needs the same change in the other.
std::uint32_t FoldedHash(std::string_view Name)
{
    // Starting from the length tells a short tail padded with zero bytes from a name that really
    // ends in zero bytes.
    std::uint64_t hash = Name.size();
    std::size_t position = 0;
    for (; position + 8 <= Name.size(); position += 8) {
        std::uint64_t chunk;
        // Copied rather than read through a pointer, since a name may start at any address.
        std::memcpy(&chunk, Name.data() + position, 8);
        hash = Mix(hash, FoldAscii(chunk));
    }
    if (position < Name.size()) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, Name.data() + position, Name.size() - position);
        hash = Mix(hash, FoldAscii(chunk));
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

char FoldByte(char Byte) { return Byte >= 'A' && Byte <= 'Z' ? static_cast<char>(Byte - 'A' + 'a') : Byte; }

bool SameFolded(std::string_view Left, std::string_view Right)
{
    if (Left.size() != Right.size()) return false;
    for (std::size_t i = 0; i < Left.size(); ++i)
        if (FoldByte(Left[i]) != FoldByte(Right[i])) return false;
    return true;
}

// Adds Item, the newest of Items, to the chain of its name.
template<class TItems, class TNameOf>
void Link(TProfileNameIndex& Index, std::string_view Name, TItem Item, TItems& Items, const TNameOf& NameOf)
{
    TProfileNameIndex::TEntry& entry = Index.FindOrAdd(Name, NameOf);
    // Filled right away, because a slot whose Witness is None counts as free.
    if (entry.Witness == None) entry.Witness = Item;
    // Items 3 and 7 of one name end as First 3, Last 7 and Items[3].NextSame 7. Keeping Last
    // spares a walk along the chain for each duplicate.
    if (entry.First == None) {
        entry.First = Item;
        Items[Item].Leads = true;
    } else
        Items[entry.Last].NextSame = Item;
    entry.Last = Item;
}

} // namespace

// Walks from the hashed slot to the entry of Name or the first free slot. The mask needs a table
// size that is a power of two, and the walk ends only because FindOrAdd keeps at least half the
// slots free. Comparing hashes first avoids most text comparisons.
template<class TNameOf>
std::size_t TProfileNameIndex::Probe(std::string_view Name, std::uint32_t Hash, const TNameOf& NameOf) const
{
    std::size_t mask = FSlots.size() - 1;
    for (std::size_t slot = Hash & mask;; slot = (slot + 1) & mask) {
        const TEntry& entry = FSlots[slot];
        if (entry.Witness == None || (entry.Hash == Hash && SameFolded(NameOf(entry.Witness), Name)))
            return slot;
    }
}

template<class TNameOf>
const TProfileNameIndex::TEntry* TProfileNameIndex::Find(std::string_view Name, const TNameOf& NameOf) const
{
    // Until the first name is added there are no slots, and Probe must not run on an empty table.
    if (FCount == 0) return nullptr;
    const TEntry& entry = FSlots[Probe(Name, FoldedHash(Name), NameOf)];
    return entry.Witness == None ? nullptr : &entry;
}

template<class TNameOf>
TProfileNameIndex::TEntry* TProfileNameIndex::Find(std::string_view Name, const TNameOf& NameOf)
{
    return const_cast<TEntry*>(std::as_const(*this).Find(Name, NameOf));
}

template<class TNameOf>
TProfileNameIndex::TEntry& TProfileNameIndex::FindOrAdd(std::string_view Name, const TNameOf& NameOf)
{
    // Growing comes before probing because it moves the entries; for the same reason a returned
    // reference lasts only until the next addition. With 16 slots, the ninth name gives 18 > 16
    // and doubles the table.
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    std::uint32_t hash = FoldedHash(Name);
    TEntry& entry = FSlots[Probe(Name, hash, NameOf)];
    if (entry.Witness == None) {
        entry = TEntry {hash, None, None, None};
        ++FCount;
    }
    return entry;
}

// Moves the entries by their stored hashes, so no name has to be read. Names in the table are
// distinct already, so the first free slot will do.
void TProfileNameIndex::Grow()
{
    std::vector<TEntry> old(std::max<std::size_t>(16, FSlots.size() * 2));
    old.swap(FSlots);
    std::size_t mask = FSlots.size() - 1;
    for (const TEntry& entry : old) {
        if (entry.Witness == None) continue;
        std::size_t slot = entry.Hash & mask;
        while (FSlots[slot].Witness != None)
            slot = (slot + 1) & mask;
        FSlots[slot] = entry;
    }
}

void TProfileNameIndex::Clear()
{
    FSlots.clear();
    FCount = 0;
}

TProfileText::TProfileText(AnsiString Bytes)
    : FBytes(std::move(Bytes))
{
    // Checked before any line is made, so that the narrowing casts to 32 bits below lose nothing.
    if (FBytes.size() > MaxTextBytes) throw EReadError("Profile text too long");
    bool endSeen = false;
    FHasBom = std::string_view(FBytes).starts_with(Utf8Bom);
    std::size_t start = FHasBom ? Utf8Bom.size() : 0;
    const std::size_t size = FBytes.size();
    while (start < size) {
        const char* base = FBytes.data();
        const void* found = std::memchr(base + start, '\n', size - start);
        // For "a=1\r\nb" the first record has Offset 0, Length 3 and leCRLF, and the second has
        // Offset 5, Length 1 and leNone.
        TLine line;
        line.Offset = static_cast<std::uint32_t>(start);
        if (found == nullptr) {
            line.Length = static_cast<std::uint32_t>(size - start);
            start = size;
        } else {
            std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - base);
            // The first test keeps an empty line from looking at a byte before its own start.
            bool crlf = newline > start && base[newline - 1] == '\r';
            line.Length = static_cast<std::uint32_t>(newline - start - (crlf ? 1 : 0));
            line.End = crlf ? leCRLF : leLF;
            start = newline + 1;
            if (!endSeen) FNewLineEnd = line.End;
            endSeen = true;
        }
        AddParsedLine(line);
    }
    // Other sections are closed by the header that follows them; the last one has none.
    CloseLastSection();
}

std::string_view TProfileText::TextOf(const TLine& Line) const
{
    return std::string_view(Line.Added ? FAdded : FBytes).substr(Line.Offset, Line.Length);
}

std::string_view TProfileText::KeyOf(const TLine& Line) const
{
    return TextOf(Line).substr(Line.KeyOffset, Line.KeyLength);
}

std::string_view TProfileText::NameOf(const TSection& Section) const
{
    return TextOf(Section.Header).substr(Section.NameOffset, Section.NameLength);
}

void TProfileText::AddParsedLine(TLine Line)
{
    std::string_view text = TextOf(Line);
    std::uint32_t nameOffset = 0;
    std::uint32_t nameLength = 0;
    if (SectionNameSpan(text, nameOffset, nameLength)) {
        // Must precede emplace_back, since it works on whatever section is last.
        CloseLastSection();
        FSections.emplace_back();
        FSections.back().Header = Line;
        FSections.back().NameOffset = nameOffset;
        FSections.back().NameLength = nameLength;
        // The section is already stored, because Link sets Leads on it and finds its name through
        // the list.
        Link(FSectionIndex, NameOf(FSections.back()), static_cast<TItem>(FSections.size() - 1), FSections,
            [this](std::size_t Item) { return NameOf(FSections[Item]); });
        return;
    }
    if (FSections.empty()) {
        FPreamble.push_back(Line);
        return;
    }
    TSection& last = FSections.back();
    // Fills the key span before the line is copied into Body.
    bool isKey = KeySpan(text, Line.KeyOffset, Line.KeyLength);
    last.Body.push_back(Line);
    if (isKey)
        Link(last.Keys, KeyOf(Line), static_cast<TItem>(last.Body.size() - 1), last.Body,
            [this, &last](std::size_t Item) { return KeyOf(last.Body[Item]); });
}

// Moves the blank lines at the end of Body to Trailer, so that keys pushed onto Body later come
// out before them. Blank lines carry no key, so no item number in Keys refers to a line that is
// cut off.
void TProfileText::CloseLastSection()
{
    if (FSections.empty()) return;
    TSection& section = FSections.back();
    std::size_t keep = section.Body.size();
    while (keep > 0 && IsBlankLine(TextOf(section.Body[keep - 1])))
        --keep;
    section.Trailer.assign(section.Body.begin() + static_cast<std::ptrdiff_t>(keep), section.Body.end());
    section.Body.resize(keep);
}

AnsiString TProfileText::Text() const
{
    // Indexed by TLineEnd, so the order must follow that enumeration.
    static const std::string_view endings[] = {"", "\n", "\r\n"};
    AnsiString out;
    out.reserve(FBytes.size() + FAdded.size() + 64);
    if (FHasBom) out += Utf8Bom;
    bool lineOpen = false;
    auto emit = [&](const TLine& line) {
        if (line.Deleted) return;
        // An unended last line gets its end only when another line follows. "[a]\r\nk=1" comes
        // back unchanged, but after adding j=2 it becomes "[a]\r\nk=1\r\nj=2\r\n".
        if (lineOpen) out += endings[FNewLineEnd];
        out += TextOf(line);
        out += endings[line.End];
        lineOpen = line.End == leNone;
    };
    for (const TLine& line : FPreamble)
        emit(line);
    for (const TSection& section : FSections) {
        if (section.Deleted) continue;
        emit(section.Header);
        for (const TLine& line : section.Body)
            emit(line);
        for (const TLine& line : section.Trailer)
            emit(line);
    }
    return out;
}

const TProfileText::TSection* TProfileText::FindSection(std::string_view Section) const
{
    const TProfileNameIndex::TEntry* entry
        = FSectionIndex.Find(Trim(Section), [this](std::size_t Item) { return NameOf(FSections[Item]); });
    // After EraseSection the entry remains for its witness, with First None, and must count as
    // missing.
    if (entry == nullptr || entry->First == None) return nullptr;
    return &FSections[entry->First];
}

TProfileText::TSection* TProfileText::FindSection(std::string_view Section)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(Section));
}

// Key must come trimmed; the callers' names are compared as they stand apart from case.
std::optional<TProfileText::TItem> TProfileText::FirstLineOf(
    const TSection& Section, std::string_view Key) const
{
    const TProfileNameIndex::TEntry* entry
        = Section.Keys.Find(Key, [this, &Section](std::size_t Item) { return KeyOf(Section.Body[Item]); });
    if (entry == nullptr || entry->First == None) return std::nullopt;
    return entry->First;
}

// A missing key gives nullopt, while "k=" gives an empty string.
std::optional<AnsiString> TProfileText::ReadString(std::string_view Section, std::string_view Key) const
{
    const TSection* section = FindSection(Section);
    if (section == nullptr) return std::nullopt;
    std::optional<TItem> line = FirstLineOf(*section, Trim(Key));
    if (!line) return std::nullopt;
    return AnsiString(ValueOf(TextOf(section->Body[*line])));
}

bool TProfileText::SectionExists(std::string_view Section) const { return FindSection(Section) != nullptr; }

std::vector<AnsiString> TProfileText::ReadSections() const
{
    std::vector<AnsiString> names;
    for (std::size_t i = 0; i < FSections.size(); ++i) {
        const TSection& section = FSections[i];
        // Leads alone drops the later duplicates. EraseSection takes all sections of a name
        // together, so a leader does not vanish while a duplicate stays.
        if (!section.Deleted && section.Leads) names.emplace_back(NameOf(section));
    }
    return names;
}

std::vector<AnsiString> TProfileText::ReadSection(std::string_view Section) const
{
    std::vector<AnsiString> keys;
    ForEachKey(Section, [&keys](std::string_view Key, std::string_view) { keys.emplace_back(Key); });
    return keys;
}

// The views passed to Use point into the text buffers, so Use must copy what it keeps and must not
// write to this object while the loop runs.
void TProfileText::ForEachKey(
    std::string_view Section, const std::function<void(std::string_view, std::string_view)>& Use) const
{
    const TSection* section = FindSection(Section);
    if (section == nullptr) return;
    for (const TLine& line : section->Body)
        if (line.Leads && !line.Deleted) Use(KeyOf(line), ValueOf(TextOf(line)));
}

void TProfileText::WriteString(std::string_view Section, std::string_view Key, std::string_view Value)
{
    // Compacts only when more than 64 KiB, and more than half of FAdded, is dead. The copying is
    // thus paid for by the rewrites that produced the garbage. It runs before this call takes
    // views of stored lines.
    if (FAddedGarbage > 65536 && FAddedGarbage * 2 > FAdded.size()) CompactAdded();
    Key = Trim(Key);
    TSection& section = SectionForWriting(Trim(Section));
    TProfileNameIndex::TEntry& entry = section.Keys.FindOrAdd(
        Key, [this, &section](std::size_t Item) { return KeyOf(section.Body[Item]); });
    // The record is redirected in place, so its position, line end and chain stay valid. Writing
    // blue to color over "  Color = red" yields "Color=blue": the old spelling is kept, and
    // KeyLength with it, while KeyOffset becomes 0.
    if (entry.First != None) {
        TLine& line = section.Body[entry.First];
        // A spelling in FAdded would move as FAdded grows.
        AnsiString added = line.Added ? AnsiString(KeyOf(line)) : AnsiString();
        std::string_view spelling = line.Added ? std::string_view(added) : KeyOf(line);
        // Must come before Length and Added are overwritten, as it counts the old bytes.
        Discard(line);
        TLine replaced = AddedLine(spelling, "=", Value);
        line.Offset = replaced.Offset;
        line.Length = replaced.Length;
        line.Added = true;
        line.KeyOffset = 0;
        return;
    }
    TLine line = AddedLine(Key, "=", Value);
    line.KeyLength = Key.size();
    line.Leads = true;
    section.Body.push_back(line);
    TItem added = static_cast<TItem>(section.Body.size() - 1);
    // A key deleted earlier still has its witness; only a new entry needs one.
    if (entry.Witness == None) entry.Witness = added;
    // The entry had no live line, so the new one is both ends of a fresh chain.
    entry.First = entry.Last = added;
}

TProfileText::TSection& TProfileText::SectionForWriting(std::string_view Section)
{
    // Compares exactly, without folding case. Another spelling merely misses this shortcut and
    // finds the same section through the index.
    if (FLastWritten != None && Section == FLastWrittenName) return FSections[FLastWritten];
    TProfileNameIndex::TEntry& entry
        = FSectionIndex.FindOrAdd(Section, [this](std::size_t Item) { return NameOf(FSections[Item]); });
    FLastWrittenName.assign(Section);
    if (entry.First != None) {
        FLastWritten = entry.First;
        return FSections[entry.First];
    }
    // Must run before the new section is pushed, since it examines the last live one.
    SeparateNewSection();
    TSection section;
    section.Header = AddedLine("[", Section, "]");
    section.NameOffset = 1;
    section.NameLength = static_cast<std::uint32_t>(Section.size());
    section.Leads = true;
    // An erased section of this name is not revived; the new one goes to the end of the list.
    FSections.push_back(std::move(section));
    TItem added = static_cast<TItem>(FSections.size() - 1);
    if (entry.Witness == None) entry.Witness = added;
    entry.First = entry.Last = added;
    FLastWritten = added;
    return FSections.back();
}

// A new section follows a blank line, unless it opens the text or a blank line is there.
void TProfileText::SeparateNewSection()
{
    // Length 0 and Added false make this an empty piece of FBytes, so it shows only its line end
    // and CompactAdded passes it by.
    TLine blank;
    blank.End = FNewLineEnd;
    for (auto section = FSections.rbegin(); section != FSections.rend(); ++section) {
        if (section->Deleted) continue;
        if (!section->Trailer.empty()) return;
        for (auto line = section->Body.rbegin(); line != section->Body.rend(); ++line) {
            // Deleted lines do not show, so the last live one decides. With "a=1", "" and a
            // deleted "b=2", the blank line already separates and no second one is added.
            if (!line->Deleted) {
                if (!IsBlankLine(TextOf(*line))) section->Trailer.push_back(blank);
                return;
            }
        }
        section->Trailer.push_back(blank);
        return;
    }
    // Reached when no section is live. An empty preamble means the new section opens the text.
    if (!FPreamble.empty() && !IsBlankLine(TextOf(FPreamble.back()))) FPreamble.push_back(blank);
}

// The pieces are appended one by one, and an append may move the buffer, so none of them may be a
// view into FAdded.
TProfileText::TLine TProfileText::AddedLine(
    std::string_view First, std::string_view Second, std::string_view Third)
{
    std::size_t length = First.size() + Second.size() + Third.size();
    // NOTE: only a process that keeps gigabytes of unflushed profile writes gets here.
    if (length > MaxTextBytes - FAdded.size()) throw EWriteError("Profile text too long");
    TLine line;
    line.Offset = static_cast<std::uint32_t>(FAdded.size());
    line.Length = static_cast<std::uint32_t>(length);
    line.End = FNewLineEnd;
    line.Added = true;
    FAdded.append(First).append(Second).append(Third);
    return line;
}

// The bytes of a line that no longer shows them are reclaimed by CompactAdded.
void TProfileText::Discard(const TLine& Line)
{
    // Bytes in FBytes are not counted, because compaction does not touch that buffer.
    if (Line.Added) FAddedGarbage += Line.Length;
}

// Deleted lines keep their bytes: they may be the witness of a name.
void TProfileText::CompactAdded()
{
    AnsiString compacted;
    compacted.reserve(FAdded.size() - FAddedGarbage);
    // Only Offset needs adjusting: key and name offsets are relative to their line. If 10 dead
    // bytes precede a live line of 8, its Offset goes from 10 to 0.
    auto keep = [&](TLine& line) {
        if (!line.Added) return;
        std::uint32_t offset = static_cast<std::uint32_t>(compacted.size());
        compacted.append(FAdded, line.Offset, line.Length);
        line.Offset = offset;
    };
    for (TLine& line : FPreamble)
        keep(line);
    for (TSection& section : FSections) {
        keep(section.Header);
        for (TLine& line : section.Body)
            keep(line);
        for (TLine& line : section.Trailer)
            keep(line);
    }
    FAdded = std::move(compacted);
    FAddedGarbage = 0;
}

void TProfileText::DeleteKey(std::string_view Section, std::string_view Key)
{
    TSection* section = FindSection(Section);
    if (section == nullptr) return;
    TProfileNameIndex::TEntry* entry = section->Keys.Find(
        Trim(Key), [this, section](std::size_t Item) { return KeyOf(section->Body[Item]); });
    if (entry == nullptr) return;
    // The whole chain is marked, or a later duplicate would show in the text and be read as the
    // key once parsed again. The lines stay in Body because items are positions in it.
    for (TItem line = entry->First; line != None; line = section->Body[line].NextSame)
        section->Body[line].Deleted = true;
    // The witness stays, so probing still recognises the name and a later write can reuse the
    // entry.
    entry->First = entry->Last = None;
}

void TProfileText::EraseSection(std::string_view Section)
{
    TProfileNameIndex::TEntry* entry
        = FSectionIndex.Find(Trim(Section), [this](std::size_t Item) { return NameOf(FSections[Item]); });
    if (entry == nullptr) return;
    // Without this, the next write to the same name would take the shortcut into a deleted
    // section.
    FLastWritten = None;
    for (TItem index = entry->First; index != None; index = FSections[index].NextSame) {
        TSection& section = FSections[index];
        section.Deleted = true;
        // Counted before the lists are cleared, while the lengths are known. The header is not
        // counted, because it stays as the possible witness of the name.
        for (const TLine& line : section.Body)
            Discard(line);
        for (const TLine& line : section.Trailer)
            Discard(line);
        section.Body.clear();
        section.Trailer.clear();
        // Its items are positions in Body, which is now empty.
        section.Keys.Clear();
    }
    entry->First = entry->Last = None;
}
