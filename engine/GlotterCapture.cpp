// TGlotter: capture of the design-language texts from the live form, the reading
// counterpart of SetStringOfProp. Every text read here is one that SetStringOfProp
// accepts, so capture followed by a pass back to the design language restores the form.
#include "engine/Glotter.h"

#include <memory>
#include <vector>

#include "engine/SlotIndex.h"
#include "engine/WalkBuffers.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/SysUtils.h"

namespace {

AnsiString ColorText(int64_t Color)
{
    AnsiString ident;
    if (ColorToIdent(static_cast<int>(Color), ident)) return ident;
    return IntToStr(Color);
}

AnsiString ReadValue(const TObject* Obj, PPropInfo Prop)
{
    switch (Prop->Kind()) {
    case tkString:
    case tkLString:
    case tkWString:
        return GetStrProp(Obj, Prop);
    case tkChar:
    case tkWChar:
        return AnsiString(1, static_cast<char>(GetOrdProp(Obj, Prop)));
    case tkInteger:
        if (Prop->Name == "Color") return ColorText(GetOrdProp(Obj, Prop));
        return IntToStr(GetOrdProp(Obj, Prop));
    case tkFloat:
        return FloatToStr(GetFloatProp(Obj, Prop));
    case tkEnumeration:
        return GetEnumName(Prop->PropType, GetOrdProp(Obj, Prop));
    case tkMethod:
        return Prop->PropType->Name;
    case tkSet:
        return IntToStr(GetOrdProp(Obj, Prop));
    default:
        return AnsiString();
    }
}

AnsiString ReadLine(const TStrings* Lines, int Index)
{
    return Index < Lines->Count() ? Lines->Get(Index) : AnsiString();
}

AnsiString ReadItemCaption(const TCollection* Collection, int Index)
{
    if (Index >= Collection->Count()) return AnsiString();
    TObject* item = Collection->Items(Index);
    if (PPropInfo title = GetPropInfo(item, "Title"); title && title->Kind() == tkClass)
        item = GetObjectProp(item, title);
    if (!item) return AnsiString();
    PPropInfo caption = GetPropInfo(item, "Caption");
    if (!caption) caption = GetPropInfo(item, "Text");
    if (!caption || !KindIn(caption->Kind(), tkStrings)) return AnsiString();
    return GetStrProp(item, caption);
}

struct TEntryDeleter {
    void operator()(PLangText Entry) const
    {
        delete Entry->Icon;
        delete Entry;
    }
};
using TEntryPtr = std::unique_ptr<TLangText, TEntryDeleter>;

// The design-language entries that one capture takes out of the store, handed out
// again in their order; those left over are freed.
class TReusedEntries {
public:
    explicit TReusedEntries(std::vector<PLangText>& Entries)
        : FEntries(Entries)
    {
    }
    TReusedEntries(const TReusedEntries&) = delete;
    TReusedEntries& operator=(const TReusedEntries&) = delete;
    ~TReusedEntries()
    {
        for (size_t i = FNext; i < FEntries.size(); ++i)
            TEntryDeleter()(FEntries[i]);
        FEntries.clear();
    }

    // Takes Entry over; the caller then takes it out of the list.
    void Keep(PLangText Entry) { FEntries.push_back(Entry); }
    TEntryPtr Take()
    {
        if (FNext + WalkAhead < FEntries.size()) PrefetchLangText(FEntries[FNext + WalkAhead]);
        return TEntryPtr(FNext < FEntries.size() ? FEntries[FNext++] : nullptr);
    }

private:
    std::vector<PLangText>& FEntries;
    size_t FNext = 0;
};

// The first walk of capture, over the store as it stands: the user strings of the design
// language stay and are keyed; its other texts leave the list, their slots becoming
// empty, to be reused; the texts of the other languages are the sources of the copies.
// The entry that is first once the gaps are closed is no source.
void SplitForCapture(
    TLangTextList& List, TSlotIndex& Covered, TReusedEntries& Reused, std::vector<PLangText>& Sources)
{
    bool first = true;
    for (int i = 0; i < List.Count(); ++i) {
        if (i + ScanAhead < List.Count()) PrefetchLangText(List.Items(i + ScanAhead));
        PLangText entry = List.Items(i);
        if (!entry) continue;
        if (entry->Kind == rkProperty && entry->LanguageID == 0) {
            if (entry->IsUserString()) {
                Covered.Add(*entry, -1);
            } else if (i > 0) {
                Reused.Keep(entry);
                List.SetItem(i, nullptr);
                continue;
            }
        } else if (entry->Kind == rkProperty && !first) {
            Sources.push_back(entry);
        }
        first = false;
    }
}

// The hashes of the sources' slots in their order, each taken some sources ahead, when
// the cell it names in the index, the source's entry and its component are asked to be
// fetched. A source that will likely match the copy after the last one matched gets no
// hash: another language's texts mostly repeat the slots of the copies in their order.
class TAheadHashes {
public:
    TAheadHashes(const std::vector<PLangText>& Sources, const TSlotIndex& Index, const TLangTextList& List)
        : FSources(Sources)
        , FIndex(Index)
        , FList(List)
        , FLikelyCopy(List.Count())
    {
        for (size_t i = 0; i < Ahead && i < FSources.size(); ++i)
            Take(i);
    }

    // The hash of the next source; false when it was not taken.
    bool Next(uint64_t& Hash)
    {
        const size_t at = FNext % Ahead;
        Hash = FHashes[at];
        const bool taken = FTaken[at];
        if (FNext + 2 * Ahead < FSources.size()) PrefetchLangText(FSources[FNext + 2 * Ahead]);
        if (FNext + Ahead < FSources.size()) Take(FNext + Ahead);
        ++FNext;
        return taken;
    }

private:
    static constexpr size_t Ahead = WalkAhead;

    void Take(size_t Source)
    {
        const TLangText& source = *FSources[Source];
        const size_t at = Source % Ahead;
        FTaken[at] = !(FLikelyCopy < FList.Count() && SameSlot(*FList.Items(FLikelyCopy), source));
        if (!FTaken[at]) {
            ++FLikelyCopy;
            return;
        }
        FHashes[at] = FIndex.Hash(source);
        FIndex.Prefetch(FHashes[at]);
        if (source.Instance) __builtin_prefetch(source.Instance);
    }

    const std::vector<PLangText>& FSources;
    const TSlotIndex& FIndex;
    const TLangTextList& FList;
    int FLikelyCopy;
    uint64_t FHashes[Ahead] = {};
    bool FTaken[Ahead] = {};
    size_t FNext = 0;
};

} // namespace

// NOTE: the design-language entries that capture replaces are taken out of the list
// and reused, in their order, for the new ones, which are made as copies of their
// sources; most captures make the same slots again in the same order.
void TGlotter::UpdateDesignProperties()
{
    TBorrowedBuffers buffers(FWalkBuffers, smSlotKey);
    TSlotIndex& covered = buffers->Index;
    std::vector<PLangText>& sources = buffers->Entries;
    TReusedEntries reused(buffers->Others);
    SplitForCapture(*FLanguages, covered, reused, sources);
    FLanguages->Pack();
    covered.Reserve(static_cast<size_t>(covered.Count()) + sources.size());
    // The copy after the last one matched is tried before the index.
    int nextCopy = FLanguages->Count();
    TAheadHashes hashes(sources, covered, *FLanguages);
    for (size_t i = 0; i < sources.size(); ++i) {
        uint64_t hash = 0;
        const bool hashed = hashes.Next(hash);
        PLangText source = sources[i];
        if (nextCopy < FLanguages->Count() && SameSlot(*FLanguages->Items(nextCopy), *source)) {
            ++nextCopy;
            continue;
        }
        if (!hashed) hash = covered.Hash(*source);
        // The key of the copy is the key of its source, which stays in the store.
        if (!covered.Add(*source, hash, FLanguages->Count())) {
            if (int copy = covered.Find(*source, hash); copy >= 0) nextCopy = copy + 1;
            continue;
        }
        TEntryPtr design = reused.Take();
        if (design)
            CopyLangTextInto(design.get(), *source);
        else
            design.reset(CopyLangText(source));
        design->LanguageID = 0;
        design->Text = GetStringOfProp(source);
        FLanguages->Add(design.get());
        design.release();
    }
}

AnsiString TGlotter::GetStringOfProp(const PLangText& Entry)
{
    if (Entry->IsUserString()) return AnsiString();
    if (!Entry->PropInfo) return Entry->Kind == rkProperty ? GetStringOfGlob(Entry->PropName) : AnsiString();
    TObject* obj = Entry->Instance;
    if (!obj) return AnsiString();
    PPropInfo prop = Entry->PropInfo;
    try {
        if (Entry->ObjectNr >= 0 && prop->Kind() == tkClass) {
            TObject* held = GetObjectProp(obj, prop);
            if (!held) return AnsiString();
            switch (KindOfHeld(held)) {
            case hkLines:
                return ReadLine(static_cast<TStrings*>(held), Entry->ObjectNr);
            case hkCaptionItems:
                return ReadItemCaption(static_cast<TCollection*>(held), Entry->ObjectNr);
            case hkOtherItems:
                return AnsiString();
            case hkObject:
                break;
            }
            prop = GetSubPropInfo(Entry, held);
            if (!prop || prop->Kind() == tkClass) return AnsiString();
            obj = held;
        }
        return ReadValue(obj, prop);
    } catch (const std::exception&) {
        return AnsiString();
    }
}

bool TGlotter::DefaultPropExist(const PLangText& Entry) const
{
    for (PLangText entry : *FLanguages)
        if (entry && entry->Kind == rkProperty && entry->LanguageID == 0
            && entry->ComponentName == Entry->ComponentName && entry->PropName == Entry->PropName
            && entry->ObjectNr == Entry->ObjectNr)
            return true;
    return false;
}
