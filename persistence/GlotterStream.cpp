/*
 * Turns the shared list of languages and texts into a binary stream and back, as the
 * "LanguagesData" property of the component. The stream holds a date stamp and a zero, then the
 * language records, then the text records; a 1 precedes each record and a 0 ends each block.
 * Nothing stores a block's size, so reading must take the fields in exactly the order of writing.
 * Records that are read are merged into the entries already in FLanguages. With a language file
 * named, reading leaves the list alone, and writing goes to that file, at design time only.
 */
#include "engine/Glotter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "persistence/RecordReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr int MoreRecords = 1;
constexpr int EndOfBlock = 0;
// Lengths 0 to 254 fit in the single length byte. From 255 on, this mark comes first and four
// bytes follow, so 300 is written as 255, 44, 1, 0, 0.
constexpr uint8_t LongLengthMark = 255;

// Sets DecimalSeparator for its lifetime, so the date stamp always uses a full stop.
class TDecimalSeparatorScope {
public:
    explicit TDecimalSeparatorScope(char Separator)
        : FSaved(DecimalSeparator)
    {
        DecimalSeparator = Separator;
    }
    // The destructor also runs when a conversion throws, so the global separator is restored on
    // every way out.
    ~TDecimalSeparatorScope() { DecimalSeparator = FSaved; }
    // A copy would put the separator back a second time, at the end of its own lifetime.
    TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
    TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

private:
    char FSaved;
};

AnsiString StampText(double Stamp)
{
    TDecimalSeparatorScope scope('.');
    return FloatToStr(Stamp);
}

// A full stop or the separator of the settings; anything else means no stamp.
double StampValue(const AnsiString& Text)
{
    double value = -1;
    {
        // The inner block ends the scope before the second attempt, which must see the separator
        // of the settings again.
        TDecimalSeparatorScope scope('.');
        if (TryStrToFloat(Text, value)) return value;
    }
    if (TryStrToFloat(Text, value)) return value;
    return -1;
}

void CheckAvailable(TStream* Stream, int64_t Count)
{
    // Long lengths are read as signed 32-bit values, so a damaged one can be negative. Checking
    // before the text is resized keeps a false length from causing a huge allocation.
    if (Count < 0 || Count > Stream->Remaining()) throw EReadError("Stream read error");
}

void AssignView(AnsiString& Field, std::string_view Bytes)
{
    Bytes = UpToZero(Bytes);
    Field.assign(Bytes.data(), Bytes.size());
}

void AppendDecimal(AnsiString& Out, int32_t Value)
{
    // The longest value, -2147483648, takes 11 characters, so the conversion can't run out of
    // room.
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
    Out.append(digits, static_cast<size_t>(end - digits));
}

// The text key of TextKey, built into Key's storage.
void BuildTextKey(const TLangText& Entry, AnsiString& Key)
{
    // Language 7, component "Label1", property "Caption" and object 0 give "7Label1Caption0". The
    // text itself is no part of the key, so two records that differ only in text count as the same
    // entry.
    Key.clear();
    AppendDecimal(Key, Entry.LanguageID);
    Key += static_cast<const AnsiString&>(Entry.ComponentName);
    Key += static_cast<const AnsiString&>(Entry.PropName);
    AppendDecimal(Key, Entry.ObjectNr);
}

// The text keys of one texts block with the store index of each, in an open-addressed
// table; the keys' bytes lie one after the other in one buffer, so that a record costs
// no allocation of its own.
class TTextKeys {
public:
    // The index recorded under Key, or -1.
    int Find(std::string_view Key, size_t Hash) const
    {
        // Without cells the mask in Probe would wrap round to the largest size_t and index past
        // the vector.
        if (FCells.empty()) return -1;
        const TCell& cell = FCells[Probe(Key, Hash)];
        return cell.Index;
    }
    // Key must not be in the table yet, so callers try Find first. Index must not be negative,
    // since a negative index marks an empty cell.
    void Add(std::string_view Key, size_t Hash, int Index)
    {
        // Growing comes before probing because it moves the cells. The table stays at most three
        // quarters full: with 64 cells the 49th key gives 196 > 192 and doubles it to 128.
        if (4 * (FCount + 1) > 3 * FCells.size()) Grow();
        TCell& cell = FCells[Probe(Key, Hash)];
        // The offset is taken before the append, so it is where the key's bytes are about to
        // start. Offsets stay right when FBytes moves its storage, which pointers would not.
        cell = TCell {FBytes.size(), Key.size(), Hash, Index};
        FBytes.append(Key);
        ++FCount;
    }

private:
    struct TCell {
        size_t Offset = 0;
        size_t Length = 0;
        size_t Hash = 0;
        int Index = -1; // -1: empty
    };

    std::string_view KeyOf(const TCell& Cell) const
    {
        return std::string_view(FBytes).substr(Cell.Offset, Cell.Length);
    }
    // Linear probing that yields either the key's cell or the empty cell where it belongs. The
    // mask needs a power of two as table size, and the loop ends only because Add always leaves
    // empty cells.
    size_t Probe(std::string_view Key, size_t Hash) const
    {
        const size_t mask = FCells.size() - 1;
        for (size_t at = Hash & mask;; at = (at + 1) & mask) {
            const TCell& cell = FCells[at];
            if (cell.Index < 0 || (cell.Hash == Hash && KeyOf(cell) == Key)) return at;
        }
    }
    void Grow()
    {
        std::vector<TCell> old(std::max<size_t>(64, 2 * FCells.size()));
        old.swap(FCells);
        const size_t mask = FCells.size() - 1;
        for (const TCell& cell : old) {
            if (cell.Index < 0) continue;
            // The keys in the table all differ, so the first empty cell will do, and the stored
            // hash saves reading the key bytes again.
            size_t at = cell.Hash & mask;
            while (FCells[at].Index >= 0)
                at = (at + 1) & mask;
            FCells[at] = cell;
        }
    }

    std::vector<TCell> FCells;
    AnsiString FBytes;
    size_t FCount = 0;
};

// Names repeat from record to record; the last few are taken again without a trip
// through the table of shared strings.
class TRecentNames {
public:
    // The reference points into a slot that later misses overwrite in turn, so the caller should
    // copy it at once.
    const TSharedString& Get(std::string_view Name)
    {
        for (const TSharedString& kept : FNames)
            if (kept.size() == Name.size() && std::string_view(kept) == Name) return kept;
        TSharedString& slot = FNames[FNext];
        FNext = (FNext + 1) % std::size(FNames);
        slot = Name;
        return slot;
    }

private:
    TSharedString FNames[8];
    size_t FNext = 0;
};

TIcon* ReadIconSlot(TStream* Stream)
{
    auto icon = std::make_unique<TIcon>();
    try {
        icon->LoadFromSlot(Stream);
    } catch (const EInvalidGraphic& e) {
        // Icon errors become EReadError, so damaged data shows up as the same kind of failure as a
        // stream that ends early.
        throw EReadError("Damaged icon in language data: " + e.Message());
    }
    return icon.release();
}

} // namespace

// Low byte first, whatever the machine's order. The short form keeps only the low 16 bits, so just
// -32768 to 32767 come back unchanged.
void TGlotter::WriteInteger(TStream* Stream, int32_t Value, bool Long)
{
    const auto bits = static_cast<uint32_t>(Value);
    uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Stream->WriteBuffer(bytes, Long ? 4 : 2);
}

int32_t TGlotter::ReadInteger(TStream* Stream, bool Long)
{
    uint8_t bytes[4] = {};
    Stream->ReadBuffer(bytes, Long ? 4 : 2);
    // The cast through int16_t restores the sign: -2 is stored as 254, 255, read as 65534 and
    // turned back into -2.
    if (!Long) return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

void TGlotter::WriteString(TStream* Stream, const AnsiString& Text)
{
    // A zero byte ends the text, as in the store's zero-terminated copies.
    const size_t length = Text.find('\0') == AnsiString::npos ? Text.size() : Text.find('\0');
    if (length > static_cast<size_t>(INT32_MAX)) throw EWriteError("Text too long to be written");
    // A length of exactly 255 must take the long form, as the byte 255 on its own is the mark.
    if (length < LongLengthMark) {
        const auto mark = static_cast<uint8_t>(length);
        Stream->WriteBuffer(&mark, 1);
    } else {
        Stream->WriteBuffer(&LongLengthMark, 1);
        WriteInteger(Stream, static_cast<int32_t>(length), true);
    }
    Stream->WriteBuffer(Text.data(), static_cast<int64_t>(length));
}

AnsiString TGlotter::ReadString(TStream* Stream)
{
    AnsiString text;
    ReadString(Stream, text);
    return text;
}

void TGlotter::ReadString(TStream* Stream, AnsiString& Text)
{
    uint8_t mark = 0;
    Stream->ReadBuffer(&mark, 1);
    int64_t length = mark;
    if (mark == LongLengthMark) length = ReadInteger(Stream, true);
    CheckAvailable(Stream, length);
    Text.resize(static_cast<size_t>(length));
    Stream->ReadBuffer(Text.data(), length);
}

void TGlotter::WriteLanguages(TStream* Stream)
{
    TScreenCursorScope busy;
    // A stamp of -1 stands for no date; the current day without its time is written then. A date
    // that was read earlier is written again unchanged.
    const double stamp = FDataDate != -1 ? FDataDate : std::floor(Date());
    WriteString(Stream, StampText(stamp));
    WriteInteger(Stream, 0, false);
    for (PLangText p : *FLanguages) {
        // Languages and texts share one list, which may have null slots, so each writer picks out
        // its own kind.
        if (!p || p->Kind != rkLanguage) continue;
        WriteInteger(Stream, MoreRecords, false);
        WriteInteger(Stream, p->Kind, false);
        WriteInteger(Stream, p->LanguageID, false);
        WriteString(Stream, p->Text);
        WriteInteger(Stream, p->Icon ? 1 : 0, false);
        if (p->Icon) p->Icon->SaveToSlot(Stream);
    }
    WriteInteger(Stream, EndOfBlock, false);
}

PLangText TGlotter::ReadLanguageRecord(TStream* Stream)
{
    PLangText entry = nullptr;
    MakeNew(entry);
    // Until the caller takes the entry over, the guard frees it if one of the reads below throws.
    std::unique_ptr<TLangText, void (*)(PLangText)> guard(entry, &TGlotter::FreeUnlisted);
    entry->Kind = static_cast<uint8_t>(ReadInteger(Stream, false));
    entry->LanguageID = ReadInteger(Stream, false);
    AssignString(entry->Text, ReadString(Stream));
    if (ReadInteger(Stream, false) > 0) entry->Icon = ReadIconSlot(Stream);
    return guard.release();
}

// Takes ownership of Entry. Language 0 replaces slot 0 of a list that isn't empty; any other entry
// goes to the end, after an old match has been removed.
void TGlotter::MergeLanguage(PLangText Entry)
{
    std::unique_ptr<TLangText, void (*)(PLangText)> guard(Entry, &TGlotter::FreeUnlisted);
    if (Entry->LanguageID == 0 && FLanguages->Count() > 0) {
        PLangText first = FLanguages->Items(0);
        // The new entry goes into the slot before the old one is disposed of, so the list never
        // holds a freed pointer.
        FLanguages->SetItem(0, guard.release());
        DisposeLangText(first);
        return;
    }
    PLangText kept = nullptr;
    int old = FindLangText(Entry);
    if (old != -1) {
        // The old language is copied before its removal when the incoming name isn't among the
        // items yet; it is then added again below under its own name.
        if (Items()->IndexOf(Entry->Text) == -1) kept = CopyLangText(FLanguages->Items(old));
        DeleteResource(old);
        FLanguages->Pack();
    }
    FLanguages->Add(guard.release());
    if (kept) {
        TIcon* icon = kept->Icon;
        // The icon is detached and the name copied first, because both are still needed after the
        // copy is freed.
        kept->Icon = nullptr;
        const AnsiString name = kept->Text;
        FreeUnlisted(kept);
        AddLanguage(name, icon);
    }
}

void TGlotter::ReadLanguages(TStream* Stream)
{
    FDataDate = StampValue(ReadString(Stream));
    // Takes up the zero that WriteLanguages puts after the stamp; the value isn't used.
    ReadInteger(Stream, false);
    while (ReadInteger(Stream, false) == MoreRecords) {
        PLangText entry = ReadLanguageRecord(Stream);
        // NOTE: only language entries belong here; a record of another kind would
        // break the rule that slot 0 holds the design language.
        if (entry->Kind != rkLanguage) {
            FreeUnlisted(entry);
            continue;
        }
        MergeLanguage(entry);
    }
}

void TGlotter::WriteProperties(TStream* Stream)
{
    for (PLangText p : *FLanguages) {
        if (!p || p->Kind != rkProperty) continue;
        WriteInteger(Stream, MoreRecords, false);
        WriteInteger(Stream, p->Kind, false);
        WriteInteger(Stream, p->LanguageID, false);
        WriteString(Stream, p->Text);
        WriteString(Stream, p->ComponentName);
        WriteString(Stream, p->PropName);
        WriteInteger(Stream, p->ObjectNr, false);
    }
    WriteInteger(Stream, EndOfBlock, false);
}

void TGlotter::ReadProperties(TStream* Stream)
{
    TRecordReader reader(Stream);
    TTextKeys keys;
    TRecentNames names;
    AnsiString key;
    PLangText spare = nullptr;
    std::unique_ptr<TLangText, void (*)(PLangText)> guard(nullptr, &TGlotter::FreeUnlisted);
    while (reader.Short() == MoreRecords) {
        const auto kind = static_cast<uint8_t>(reader.Short());
        if (kind != rkProperty) continue;
        // An entry that was not listed, because its key was a duplicate, is filled again for the
        // next record. A new one is made only after the last was handed to the list.
        if (!guard) {
            MakeNew(spare);
            guard.reset(spare);
        }
        PLangText read = guard.get();
        read->Kind = kind;
        read->LanguageID = reader.Short();
        // Each string is copied before the next read, which may refill the reader's buffer and
        // move the bytes under the view.
        AssignView(read->Text, reader.String());
        read->ComponentName = names.Get(UpToZero(reader.String()));
        read->PropName = names.Get(UpToZero(reader.String()));
        read->ObjectNr = reader.Short();
        BuildTextKey(*read, key);
        const size_t hash = std::hash<std::string_view>()(key);
        int earlierIndex = keys.Find(key, hash);
        // Within a block the later record wins, but the entry keeps its earlier place in the list.
        // Entries listed before this call aren't in keys and so aren't compared. The swap leaves
        // the old text in the spare entry, to be overwritten.
        if (earlierIndex >= 0) {
            PLangText earlier = FLanguages->Items(earlierIndex);
            earlier->Kind = read->Kind;
            std::swap(earlier->Text, read->Text);
            delete earlier->Icon;
            earlier->Icon = nullptr;
            earlier->Instance = nullptr;
            continue;
        }
        // Releasing the guard passes ownership to the list and leaves it empty, which makes the
        // next text record create a new entry.
        keys.Add(key, hash, FLanguages->Add(guard.release()));
    }
}

void TGlotter::DefineProperties(TFiler* Filer)
{
    TMComboBox::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "LanguagesData", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, true);
}

void TGlotter::ReadData(TStream* Stream)
{
    if (!FLanguageFile.empty()) return;
    ReadLanguages(Stream);
    ReadProperties(Stream);
}

void TGlotter::WriteData(TStream* Stream)
{
    if (FLanguageFile.empty()) {
        WriteLanguages(Stream);
        WriteProperties(Stream);
        return;
    }
    // Outside the designer nothing is written, neither to the stream nor to the file.
    if (IsBeingDesigned()) WriteLanguageFileOrExport();
}

void TGlotter::WriteLanguageFileOrExport()
{
    UpdateObjects();
    UpdateDesignProperties();
    WriteStoreToFile();
}
