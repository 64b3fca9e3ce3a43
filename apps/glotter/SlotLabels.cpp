#include "apps/glotter/SlotLabels.h"

#include "engine/Glotter.h"
#include "platform/classes/Collection.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The name of the sub-property that the entry's object number selects; empty when
// the property holds a list, a collection or nothing with such a property.
AnsiString SubPropertyName(const TGlotter& Glotter, PLangText Entry)
{
    if (!Entry->Instance || !Entry->PropInfo || Entry->PropInfo->Kind() != tkClass) return AnsiString();
    TObject* held = nullptr;
    try {
        held = GetObjectProp(Entry->Instance, Entry->PropInfo);
    } catch (const Exception&) {
        return AnsiString();
    }
    if (!held || held->InheritsFrom(TStrings::StaticClass())
        || held->InheritsFrom(TCollection::StaticClass()))
        return AnsiString();
    PPropInfo sub = Glotter.GetSubPropInfo(Entry, held);
    return sub ? sub->Name : AnsiString();
}

} // namespace

AnsiString SlotLabel(const TGlotter* Glotter, PLangText Entry)
{
    AnsiString label = Entry->ComponentName + "." + Entry->PropName;
    if (Entry->ObjectNr < 0) return label;
    AnsiString sub = Glotter ? SubPropertyName(*Glotter, Entry) : AnsiString();
    if (!sub.empty()) return label + "." + sub;
    return label + "[" + IntToStr(Entry->ObjectNr) + "]";
}

AnsiString UserStringKey(PLangText Entry)
{
    return Entry->IsUserString() ? Entry->PropName.str().substr(1) : AnsiString();
}
