// Text export and import: one profile section per form and language, named
// "<form section>.<language>", one key "<component>.<property>[%<object number>]"
// per text.
//
// A value goes into the file as it is stored, with one exception: a text that the
// profile reader would change, because it begins or ends with a blank or is
// enclosed in a pair of quotes, is written inside double quotes, which the reader
// takes off again. A text with a line break cannot live on one line; the profile
// writer refuses it and Export answers false.
#include "engine/Glotter.h"

#include <unordered_map>
#include <vector>

#include "persistence/LanguageFileFormat.h"
#include "platform/classes/IniFiles.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Profiles.h"

namespace {

constexpr int LanguageSlots = 41;
constexpr const char* UnusedSlot = "!";
constexpr int MaxNamePart = 255;

bool IsProfileBlank(char Byte)
{
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' || Byte == '\f';
}

AnsiString ProfileValue(const AnsiString& Text)
{
    if (Text.empty()) return Text;
    char first = Text.front();
    bool enclosed = Text.size() >= 2 && (first == '"' || first == '\'') && Text.back() == first;
    if (IsProfileBlank(first) || IsProfileBlank(Text.back()) || enclosed) return '"' + Text + '"';
    return Text;
}

AnsiString ProfileKey(const TLangText& Entry)
{
    AnsiString key = Entry.ComponentName + "." + Entry.PropName;
    if (Entry.ObjectNr >= 0) key += "%" + IntToStr(Entry.ObjectNr);
    return key;
}

// Identifies a text entry as FindLangText compares it; the names hold no zero byte.
AnsiString EntryIdentity(
    int LanguageID, const AnsiString& ComponentName, const AnsiString& PropName, int ObjectNr)
{
    AnsiString identity = IntToStr(LanguageID);
    identity += '\0';
    identity += ComponentName;
    identity += '\0';
    identity += PropName;
    identity += '\0';
    identity += IntToStr(ObjectNr);
    return identity;
}

// Finds the section lines of a text file as its bytes go by, as a line buffer that
// each line end empties.
class TSectionLineScanner {
public:
    TSectionLineScanner(TStrings* List, const AnsiString& FormSection)
        : FList(List)
        , FFormSection(FormSection)
    {
    }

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

private:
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
};

} // namespace

bool TGlotter::Export(const AnsiString& FileName, const AnsiString& SectionName, TStrings* Filter)
{
    bool result = true;
    TScreenCursorScope busy(crHourGlass);
    AnsiString expanded = PathName(FileName);
    TStringList slots;
    for (int i = 0; i < LanguageSlots; ++i)
        slots.Add(UnusedSlot);
    for (PLangText entry : *FLanguages)
        if (entry != nullptr && entry->Kind == rkLanguage
            && (Filter == nullptr || Filter->IndexOf(entry->Text) >= 0))
            slots.Put(entry->LanguageID, entry->Text);
    TProfileBatch batch;
    for (PLangText entry : *FLanguages) {
        if (entry == nullptr || entry->Kind != rkProperty) continue;
        if (entry->LanguageID < 0 || entry->LanguageID >= LanguageSlots) continue;
        const AnsiString& language = slots.StringRef(entry->LanguageID);
        if (language == UnusedSlot) continue;
        AnsiString section = SectionName + "." + language;
        if (!WritePrivateProfileString(section.c_str(), ProfileKey(*entry).c_str(),
                ProfileValue(entry->Text).c_str(), expanded.c_str()))
            result = false;
    }
    // Other programs see the texts only once they are written out.
    if (!FlushPrivateProfile(expanded.c_str())) result = false;
    return result;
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
    for (;;) {
        int got = FileRead(file.Get(), block.data(), BlockSize);
        if (got < 0) {
            ShowFileError(FileName, GetLastError());
            return false;
        }
        for (int i = 0; i < got; ++i)
            scanner.Put(block[static_cast<size_t>(i)]);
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

void TGlotter::ImportSection(const AnsiString& Section, TIniFile* File, TStrings* Scratch)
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
    File->ReadSection(Section, Scratch);

    // Replaced entries leave gaps until the section is done, so the indices hold.
    std::unordered_map<AnsiString, int> existing;
    for (int i = 0; i < FLanguages->Count(); ++i) {
        PLangText entry = FLanguages->Items(i);
        if (entry != nullptr && entry->Kind == rkProperty && entry->LanguageID == id)
            existing.emplace(EntryIdentity(id, entry->ComponentName, entry->PropName, entry->ObjectNr), i);
    }
    try {
        for (int i = 0; i < Scratch->Count(); ++i) {
            AnsiString key = Scratch->Strings(i);
            size_t dot = key.find('.');
            if (dot == AnsiString::npos) continue;
            PLangText entry = nullptr;
            MakeNew(entry);
            entry->Kind = rkProperty;
            entry->LanguageID = id;
            try {
                entry->ComponentName = key.substr(0, dot);
                size_t percent = key.find('%');
                if (percent == AnsiString::npos) {
                    entry->PropName = Utf8Truncate(key.substr(dot + 1), MaxNamePart);
                } else {
                    entry->PropName = percent > dot ? key.substr(dot + 1, percent - dot - 1) : AnsiString();
                    entry->ObjectNr = StrToInt(Utf8Truncate(key.substr(percent + 1), MaxNamePart));
                }
                entry->Text = File->ReadString(Section, key, "");
            } catch (...) {
                DisposeLangText(entry);
                throw;
            }
            AnsiString identity = EntryIdentity(id, entry->ComponentName, entry->PropName, entry->ObjectNr);
            auto found = existing.find(identity);
            if (found != existing.end()) DeleteResource(found->second);
            existing[identity] = FLanguages->Add(entry);
        }
    } catch (...) {
        FLanguages->Pack();
        throw;
    }
    FLanguages->Pack();
}
