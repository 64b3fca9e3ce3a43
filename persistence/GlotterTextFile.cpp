// Text export and import: one profile section per form and language, named
// "<form section>.<language>", one key "<component>.<property>[%<object number>]"
// per text.
//
// A value goes into the file as it is stored, with one exception: a text that the
// profile reader would change, because it begins or ends with a blank or is
// enclosed in a pair of quotes, is written inside double quotes, which the reader
// takes off again. A text with a line break cannot live on one line; the profile
// writer refuses it and Export answers false, with ERROR_INVALID_PARAMETER as the
// last error unless a file error came too.
#include "engine/Glotter.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "persistence/LanguageFileFormat.h"
#include "persistence/RecordReader.h"
#include "platform/classes/IniFiles.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/ProfileText.h"
#include "platform/windows/Profiles.h"

namespace {

constexpr int LanguageSlots = 41;
constexpr const char* UnusedSlot = "!";
constexpr int MaxNamePart = 255;

bool IsProfileBlank(char Byte)
{
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' || Byte == '\f';
}

bool NeedsQuotes(const AnsiString& Text)
{
    if (Text.empty()) return false;
    char first = Text.front();
    bool enclosed = Text.size() >= 2 && (first == '"' || first == '\'') && Text.back() == first;
    return IsProfileBlank(first) || IsProfileBlank(Text.back()) || enclosed;
}

void AppendNumber(AnsiString& Text, int Number)
{
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, Number);
    (void)error;
    Text.append(digits, end);
}

// Reuses Key's buffer, as one export builds many thousand keys.
void BuildProfileKey(const TLangText& Entry, AnsiString& Key)
{
    const AnsiString& componentName = Entry.ComponentName;
    const AnsiString& propName = Entry.PropName;
    Key.assign(componentName);
    Key += '.';
    Key += propName;
    if (Entry.ObjectNr >= 0) {
        Key += '%';
        AppendNumber(Key, Entry.ObjectNr);
    }
}

// The store keeps zero-terminated strings: a zero byte ends a name or a text.

// The object number after the percent sign: plain digits are read here, anything
// else goes to StrToInt, which reads what it can and raises EConvertError otherwise.
int ObjectNrOf(std::string_view Digits)
{
    if (!Digits.empty() && Digits.size() <= 9
        && Digits.find_first_not_of("0123456789") == std::string_view::npos) {
        int number = 0;
        for (char digit : Digits)
            number = number * 10 + (digit - '0');
        return number;
    }
    return StrToInt(Utf8Truncate(AnsiString(Digits), MaxNamePart));
}

// The text entries of one language by the names that FindLangText compares: an
// open-addressing table of store indices, the names read from the entries themselves.
class TEntryTable {
public:
    explicit TEntryTable(const TLangTextList& Store)
        : FStore(Store)
    {
    }

    // The store index of an entry with Entry's names, or -1 in a slot now taken: the
    // caller puts Entry's index there.
    int& Slot(const TLangText& Entry)
    {
        if ((FCount + 1) * 2 > FSlots.size()) Grow();
        std::size_t hash = HashOf(Entry);
        std::size_t mask = FSlots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            auto& [slotHash, index] = FSlots[slot];
            if (index < 0) {
                slotHash = hash;
                ++FCount;
                return index;
            }
            if (slotHash == hash && SameNames(*FStore.Items(index), Entry)) return index;
        }
    }

private:
    static std::size_t HashOf(const TLangText& Entry)
    {
        const AnsiString& componentName = Entry.ComponentName;
        const AnsiString& propName = Entry.PropName;
        std::size_t hash = std::hash<std::string_view>()(componentName);
        hash = hash * 31 + std::hash<std::string_view>()(propName);
        return hash * 31 + static_cast<std::size_t>(Entry.ObjectNr);
    }

    static bool SameNames(const TLangText& Left, const TLangText& Right)
    {
        const AnsiString& leftComponent = Left.ComponentName;
        const AnsiString& rightComponent = Right.ComponentName;
        const AnsiString& leftProp = Left.PropName;
        const AnsiString& rightProp = Right.PropName;
        return Left.ObjectNr == Right.ObjectNr && leftComponent == rightComponent && leftProp == rightProp;
    }

    void Grow()
    {
        std::vector<std::pair<std::size_t, int>> old(std::max<std::size_t>(64, FSlots.size() * 2), {0, -1});
        old.swap(FSlots);
        std::size_t mask = FSlots.size() - 1;
        for (const auto& [hash, index] : old) {
            if (index < 0) continue;
            std::size_t slot = hash & mask;
            while (FSlots[slot].second >= 0)
                slot = (slot + 1) & mask;
            FSlots[slot] = {hash, index};
        }
    }

    const TLangTextList& FStore;
    std::vector<std::pair<std::size_t, int>> FSlots;
    std::size_t FCount = 0;
};

void FillEntry(TLangText& Entry, std::string_view Key, std::size_t Dot, std::string_view Value)
{
    Entry.ComponentName = Key.substr(0, Dot);
    std::size_t percent = Key.find('%');
    if (percent == std::string_view::npos) {
        std::string_view propName = Key.substr(Dot + 1);
        if (propName.size() <= static_cast<std::size_t>(MaxNamePart))
            Entry.PropName = propName;
        else
            Entry.PropName = Utf8Truncate(AnsiString(propName), MaxNamePart);
    } else {
        Entry.PropName = percent > Dot ? Key.substr(Dot + 1, percent - Dot - 1) : std::string_view();
        Entry.ObjectNr = ObjectNrOf(Key.substr(percent + 1));
    }
    Entry.Text = Value;
}

// One key of an imported section: a new text entry that replaces an equal one.
void ImportKey(
    TGlotter& Glotter, int LanguageID, std::string_view Key, std::string_view Value, TEntryTable& Existing)
{
    std::size_t dot = Key.find('.');
    if (dot == std::string_view::npos) return;
    PLangText entry = nullptr;
    Glotter.MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = LanguageID;
    try {
        FillEntry(*entry, Key, dot, Value);
    } catch (...) {
        Glotter.DisposeLangText(entry);
        throw;
    }
    int& slot = Existing.Slot(*entry);
    if (slot >= 0) Glotter.DeleteResource(slot);
    slot = Glotter.Languages()->Add(entry);
}

// The keys and values of a section, copied out of the profile in one piece.
struct TSectionPairs {
    AnsiString Bytes;
    std::vector<std::pair<std::size_t, std::size_t>> Lengths;

    void Add(std::string_view Key, std::string_view Value)
    {
        Bytes.append(Key).append(Value);
        Lengths.emplace_back(Key.size(), Value.size());
    }
};

// Finds the section lines of a text file as its bytes go by, as a line buffer that
// each line end empties.
class TSectionLineScanner {
public:
    TSectionLineScanner(TStrings* List, const AnsiString& FormSection)
        : FList(List)
        , FFormSection(FormSection)
    {
    }

    // A line that does not begin with '[' holds no section line: its bytes are passed over.
    void Put(const char* Bytes, std::size_t Count)
    {
        std::size_t i = 0;
        while (i < Count) {
            if (FPassing) {
                while (i < Count && Bytes[i] != '\r' && Bytes[i] != '\n')
                    ++i;
                if (i == Count) return;
                FPassing = false;
            }
            Put(Bytes[i++]);
            if (FLine.size() == 1 && FLine.front() != '[') {
                FPassing = true;
                Restart();
            }
        }
    }

private:
    void Put(char Byte)
    {
        if (Byte == '\r' || Byte == '\n') {
            Restart();
            return;
        }
        if (Byte == '.' && FFirstStop == AnsiString::npos) FFirstStop = FLine.size();
        FLine += Byte;
        if (FLine.size() > 2 && FLine.front() == '[' && FLine.back() == ']') SectionLine();
    }

    void SectionLine()
    {
        if (FFormSection.empty()) {
            FList->Add(FLine.substr(1, FLine.size() - 2));
            Restart();
            return;
        }
        // A line of another form is passed over but stays in the buffer.
        if (!OfThisForm()) return;
        FList->Add(FLine.substr(FFirstStop + 1, FLine.size() - FFirstStop - 2));
        Restart();
    }

    bool OfThisForm() const
    {
        if (FFirstStop == AnsiString::npos) return false;
        return FLine.compare(1, FFirstStop - 1, FFormSection) == 0;
    }

    void Restart()
    {
        FLine.clear();
        FFirstStop = AnsiString::npos;
    }

    TStrings* FList;
    const AnsiString& FFormSection;
    AnsiString FLine;
    size_t FFirstStop = AnsiString::npos;
    bool FPassing = false;
};

// The outcome of an export: a failed write does not stop it, and at the end the
// last error tells the caller why it failed. A file error wins over a text that the
// profile format cannot hold, since it is what the user has to mend first.
class TExportFailure {
public:
    void Note(uint32_t Error)
    {
        if (FFailed && FError != ERROR_INVALID_PARAMETER) return;
        FFailed = true;
        FError = Error;
    }
    // True when nothing failed; otherwise false with the reason as the last error.
    bool Report() const
    {
        if (FFailed) SetLastError(FError);
        return !FFailed;
    }

private:
    bool FFailed = false;
    uint32_t FError = ERROR_SUCCESS;
};

} // namespace

bool TGlotter::Export(const AnsiString& FileName, const AnsiString& SectionName, TStrings* Filter)
{
    TScreenCursorScope busy(crHourGlass);
    AnsiString expanded = PathName(FileName);
    TStringList slots;
    for (int i = 0; i < LanguageSlots; ++i)
        slots.Add(UnusedSlot);
    for (PLangText entry : *FLanguages)
        if (entry != nullptr && entry->Kind == rkLanguage
            && (Filter == nullptr || Filter->IndexOf(entry->Text) >= 0))
            slots.Put(entry->LanguageID, entry->Text);
    // A read-only file is one its owner does not want changed, also when the mode bits
    // alone say so (they do not stop root).
    if (FileIsReadOnly(expanded)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::vector<AnsiString> sections(LanguageSlots);
    for (int i = 0; i < LanguageSlots; ++i)
        if (slots.StringRef(i) != UnusedSlot)
            sections[static_cast<size_t>(i)] = SectionName + "." + slots.StringRef(i);
    TExportFailure failure;
    TProfileBatch batch;
    AnsiString key;
    for (PLangText entry : *FLanguages) {
        if (entry == nullptr || entry->Kind != rkProperty) continue;
        if (entry->LanguageID < 0 || entry->LanguageID >= LanguageSlots) continue;
        const AnsiString& section = sections[static_cast<size_t>(entry->LanguageID)];
        if (section.empty()) continue;
        BuildProfileKey(*entry, key);
        const AnsiString& text = entry->Text;
        bool written = NeedsQuotes(text)
            ? WritePrivateProfileString(
                section.c_str(), key.c_str(), ('"' + text + '"').c_str(), expanded.c_str())
            : WritePrivateProfileString(section.c_str(), key.c_str(), text.c_str(), expanded.c_str());
        if (!written) failure.Note(GetLastError());
    }
    // Other programs see the texts only once they are written out.
    if (!FlushPrivateProfile(expanded.c_str())) {
        failure.Note(GetLastError());
        DiscardPrivateProfile(expanded.c_str());
    }
    return failure.Report();
}

bool TGlotter::ReadSections(const AnsiString& FileName, TStrings* List, const AnsiString& SectionName)
{
    TFileHandle file(FileOpen(FileName, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) {
        ShowFileError(FileName, GetLastError());
        return false;
    }
    TSectionLineScanner scanner(List, SectionName);
    constexpr int BlockSize = 16384;
    std::vector<char> block(BlockSize);
    // A device or a pipe has no size to stop at: the limit of any profile holds.
    std::int64_t total = 0;
    for (bool first = true;; first = false) {
        int got = FileRead(file.Get(), block.data(), BlockSize);
        if (got < 0) {
            ShowFileError(FileName, GetLastError());
            return false;
        }
        total += got;
        if (total > MaxProfileBytes) {
            ShowFileError(FileName, ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        std::string_view bytes(block.data(), static_cast<size_t>(got));
        if (first && bytes.starts_with(Utf8Bom)) bytes.remove_prefix(Utf8Bom.size());
        scanner.Put(bytes.data(), bytes.size());
        if (got < BlockSize) break;
    }
    file.Close();
    return true;
}

bool TGlotter::Import(const AnsiString& FileName, const AnsiString& SectionName, TStrings* Filter)
{
    bool result = false;
    TScreenCursorScope busy(crHourGlass);
    AnsiString expanded = PathName(FileName);
    // The loading mark keeps the translation below from reloading the file it reads.
    bool wasLoading = FLoading;
    FLoading = true;
    struct TLoadingEnd {
        TGlotter& Glotter;
        bool WasLoading;
        AnsiString Expanded;
        int64_t Age;
        ~TLoadingEnd()
        {
            if (Glotter.PathName(Glotter.FLanguageFile) == Expanded) Glotter.FFileAge = Age;
            Glotter.FLoading = WasLoading;
        }
    } loadingEnd {*this, wasLoading, expanded, FileAge(expanded)};

    TStringList languages;
    if (ReadSections(expanded, &languages, SectionName)) {
        // Capture below reads what the form shows, which must be the design language.
        if (FRefreshAfterLoad) Translate(FLanguages->Items(0)->Text, false);
        TProfileBatch batch;
        TIniFile file(expanded);
        result = true;
        TStringList scratch;
        for (int i = 0; i < languages.Count(); ++i) {
            const AnsiString& language = languages.StringRef(i);
            size_t stop = language.find('.');
            AnsiString filtered = stop == AnsiString::npos ? language : language.substr(stop + 1);
            if (Filter != nullptr && Filter->IndexOf(filtered) < 0) continue;
            ImportSection(SectionName + "." + language, &file, &scratch);
        }
    }
    if (result && FRefreshAfterLoad) {
        UpdateLanguages();
        UpdateDesignProperties();
        UpdateList(true);
    }
    return result;
}

// NOTE: Scratch is left alone: the keys come with their values in one pass.
void TGlotter::ImportSection(const AnsiString& Section, TIniFile* File, TStrings* /*Scratch*/)
{
    size_t stop = Section.find('.');
    AnsiString language = stop == AnsiString::npos ? AnsiString() : Section.substr(stop + 1);
    int id = FindLanguage(language, true);
    if (id < 0) {
        AddLanguage(language, nullptr);
        UpdateList(true);
        id = FindLanguage(language, true);
        if (id < 0) return;
    }
    TSectionPairs pairs;
    EnumPrivateProfileSection(Section.c_str(), File->FileName().c_str(),
        [&pairs](std::string_view Key, std::string_view Value) { pairs.Add(Key, Value); });
    // Replaced entries leave gaps until the section is done, so the indices hold.
    // A text of a component the form lacks is rkInvalid since the last binding and is
    // replaced all the same, or every import would add one more.
    TEntryTable existing(*FLanguages);
    for (int i = 0; i < FLanguages->Count(); ++i) {
        PLangText entry = FLanguages->Items(i);
        if (entry != nullptr && entry->Kind != rkLanguage && entry->LanguageID == id) {
            int& slot = existing.Slot(*entry);
            if (slot < 0) slot = i;
        }
    }
    try {
        std::size_t offset = 0;
        for (auto [keyLength, valueLength] : pairs.Lengths) {
            std::string_view key = std::string_view(pairs.Bytes).substr(offset, keyLength);
            std::string_view value = std::string_view(pairs.Bytes).substr(offset + keyLength, valueLength);
            offset += keyLength + valueLength;
            ImportKey(*this, id, UpToZero(key), UpToZero(value), existing);
        }
    } catch (...) {
        FLanguages->Pack();
        throw;
    }
    FLanguages->Pack();
}
