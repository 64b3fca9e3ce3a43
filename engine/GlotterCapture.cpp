// TGlotter: capture of the design-language texts from the live form, the reading
// counterpart of SetStringOfProp. Every text read here is one that SetStringOfProp
// accepts, so capture followed by a pass back to the design language restores the form.
#include "engine/Glotter.h"

#include <memory>
#include <vector>

#include "engine/SlotIndex.h"
#include "platform/graphics/Icon.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/Colors.h"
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

constexpr size_t PrefetchAhead = WalkAhead;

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
    int Count() const { return static_cast<int>(FEntries.size() - FNext); }
    void Keep(PLangText Entry)
    {
        FEntries.emplace_back();
        FEntries.back().reset(Entry);
    }
    TEntryPtr Take()
    {
        if (FNext + PrefetchAhead < FEntries.size()) PrefetchLangText(FEntries[FNext + PrefetchAhead].get());
        return FNext < FEntries.size() ? std::move(FEntries[FNext++]) : TEntryPtr();
    }

private:
    std::vector<TEntryPtr> FEntries;
    size_t FNext = 0;
};

// The first walk of capture, over the store as it stands: the user strings of the design
// language stay and are keyed; its other texts leave the list, their slots becoming
// empty, to be reused; the texts of the other languages are the sources of the copies.
// The entry that is first once the gaps are closed is no source.
std::vector<PLangText> SplitForCapture(TLangTextList& List, TSlotIndex& Covered, TReusedEntries& Reused)
{
    std::vector<PLangText> sources;
    bool first = true;
    for (int i = 0; i < List.Count(); ++i) {
        if (i + PrefetchAhead < static_cast<size_t>(List.Count())) PrefetchLangText(List.Items(i + PrefetchAhead));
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
            sources.push_back(entry);
        }
        first = false;
    }
    return sources;
}

} // namespace

// NOTE: the design-language entries that capture replaces are taken out of the list
// and reused, in their order, for the new ones, which are made as copies of their
// sources; most captures make the same slots again in the same order.
void TGlotter::UpdateDesignProperties()
{
    TSlotIndex covered(smSlotKey);
    TReusedEntries reused;
    std::vector<PLangText> sources = SplitForCapture(*FLanguages, covered, reused);
    FLanguages->Pack();
    covered.Reserve(static_cast<size_t>(covered.Count()) + sources.size());
    // Another language's texts mostly repeat the slots of the copies in their order, so
    // the copy after the last one matched is tried before the index.
    int nextCopy = FLanguages->Count();
    for (size_t i = 0; i < sources.size(); ++i) {
        if (i + PrefetchAhead < sources.size()) PrefetchLangText(sources[i + PrefetchAhead]);
        PLangText source = sources[i];
        if (nextCopy < FLanguages->Count() && SameSlot(*FLanguages->Items(nextCopy), *source)) {
            ++nextCopy;
            continue;
        }
        // The key of the copy is the key of its source, which stays in the store.
        const uint64_t hash = covered.Hash(*source);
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
