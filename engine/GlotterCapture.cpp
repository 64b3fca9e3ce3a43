// TGlotter: capture of the design-language texts from the live form, the reading
// counterpart of SetStringOfProp. Every text read here is one that SetStringOfProp
// accepts, so capture followed by a pass back to the design language restores the form.
#include "engine/Glotter.h"

#include <unordered_set>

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

} // namespace

void TGlotter::UpdateDesignProperties()
{
    std::unordered_set<AnsiString> covered;
    for (int i = 0; i < FLanguages->Count(); ++i) {
        PLangText entry = FLanguages->Items(i);
        if (!entry || entry->Kind != rkProperty || entry->LanguageID != 0) continue;
        if (entry->IsUserString())
            covered.insert(SlotKey(*entry));
        else
            DeleteResource(i);
    }
    FLanguages->Pack();
    const int last = FLanguages->Count();
    for (int i = 1; i < last; ++i) {
        PLangText entry = FLanguages->Items(i);
        if (!entry || entry->Kind != rkProperty || entry->LanguageID == 0) continue;
        AnsiString key = SlotKey(*entry);
        if (covered.contains(key)) continue;
        PLangText design = CopyLangText(entry);
        design->LanguageID = 0;
        design->Text = GetStringOfProp(entry);
        FLanguages->Add(design);
        covered.insert(std::move(key));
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
            if (auto* lines = dynamic_cast<TStrings*>(held)) return ReadLine(lines, Entry->ObjectNr);
            if (auto* collection = dynamic_cast<TCollection*>(held))
                return IsCaptionCollection(collection) ? ReadItemCaption(collection, Entry->ObjectNr)
                                                       : AnsiString();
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
