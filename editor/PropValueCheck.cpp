/*
 * Judges whether a text suits the property of an entry and answers with an empty string or a
 * one-line reason. PropValueFault chooses the path: a numbered item is checked against the item
 * count of the list held, a property descriptor leads to the rules of its type kind, and an entry
 * with an instance but no descriptor is judged by its name through the two limit tables. Nothing
 * is written to the property.
 */
#include "editor/PropValueCheck.h"

#include <cfloat>
#include <climits>

#include "engine/Glotter.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool StartsWith(const AnsiString& Text, const char* Prefix) { return Text.rfind(Prefix, 0) == 0; }

AnsiString Quoted(const AnsiString& Value) { return "\"" + Value + "\""; }

// Limit itself is excluded: with 256, "255" passes and "256" does not; with INT_MAX the highest
// number accepted is 2147483646. There is no lower bound, so negative numbers pass.
AnsiString IntegerFault(const AnsiString& Value, long long Limit)
{
    int number = 0;
    if (!TryStrToInt(Value, number)) return Quoted(Value) + " is no integer";
    if (number >= Limit) return Value + " is not below " + std::to_string(Limit);
    return "";
}

// The object a class-valued property of Entry holds; nullptr when none can be read.
TObject* HeldObject(const TLangText& Entry)
{
    if (!Entry.Instance || !Entry.PropInfo || Entry.PropInfo->Kind() != tkClass) return nullptr;
    return GetObjectProp(Entry.Instance, Entry.PropInfo);
}

// The item count of a string list or a collection; -1 for any other object.
int ItemCountOf(const TObject* Held)
{
    // A null Held fails both casts and gives -1 too.
    if (auto* lines = dynamic_cast<const TStrings*>(Held)) return lines->Count();
    if (auto* items = dynamic_cast<const TCollection*>(Held)) return items->Count();
    return -1;
}

AnsiString EnumFault(PPropInfo Prop, const AnsiString& Value)
{
    if (GetEnumValue(Prop->PropType, Value) != -1) return "";
    AnsiString names;
    for (const AnsiString& name : Prop->PropType->EnumNames)
        names += (names.empty() ? "" : ", ") + name;
    return Quoted(Value) + " is none of the names that " + Prop->Name + " takes: " + names;
}

AnsiString KindFault(PPropInfo Prop, const AnsiString& Value)
{
    switch (Prop->Kind()) {
    case tkString:
        // An empty text passes here and for tkChar, but not for tkWChar, which wants exactly two
        // bytes.
        return Value.size() < 256 ? "" : Prop->Name + " takes at most 255 bytes";
    case tkChar:
        return Value.size() < 2 ? "" : Prop->Name + " takes one character";
    case tkInteger: {
        int color = 0;
        // Colour names are tried first, and only for a property named exactly "Color". A number
        // there falls through to the ordinary integer check.
        if (Prop->Name == "Color" && IdentToColor(Value, color)) return "";
        if (int number = 0; Prop->Name == "Color" && !TryStrToInt(Value, number))
            return Quoted(Value) + " is neither a colour name nor an integer";
        return IntegerFault(Value, INT_MAX);
    }
    case tkFloat: {
        double number = 0;
        // NOTE: the platform's floats are doubles, which stay below the largest
        // extended value whenever the text converts.
        if (TryStrToFloat(Value, number) && static_cast<long double>(number) < LDBL_MAX) return "";
        return Quoted(Value) + " is no number";
    }
    case tkEnumeration:
        return EnumFault(Prop, Value);
    case tkLString:
    case tkWString:
        return "";
    case tkWChar:
        return Value.size() == 2 ? "" : Prop->Name + " takes exactly one wide character (2 bytes)";
    case tkSet:
        // A set is given as one integer, so a list of element names is refused.
        return IntegerFault(Value, INT_MAX);
    // A class-valued property ends here when the entry selects no item in it (ObjectNr below 0).
    default:
        return Prop->Name + " is no property that takes a text";
    }
}

// Limits of the locale pseudo-properties, by name.
struct TGlobLimit {
    const char* Name;
    bool Numeric; // an integer below Limit; otherwise fewer than Limit characters
    int Limit;
};

constexpr TGlobLimit WholeNames[] = {
    {"CurrencyString", false, 8},
    {"CurrencyFormat", true, 256},
    {"NegCurrFormat", true, 256},
    {"ThousandSeparator", false, 2},
    {"DecimalSeparator", false, 2},
    {"CurrencyDecimals", true, 256},
    {"DateSeparator", false, 2},
    {"ShortDateFormat", false, 16},
    {"LongDateFormat", false, 32},
    {"TimeSeparator", false, 2},
    {"TimeAMString", false, 8},
    {"TimePMString", false, 8},
    {"ShortTimeFormat", false, 16},
    {"LongTimeFormat", false, 32},
};

// These match as prefixes, so a name may go on after the part listed, whereas WholeNames must
// match in full.
constexpr TGlobLimit LeadingNames[] = {
    {"ShortMonthNames", false, 4},
    {"LongMonthNames", false, 16},
    {"ShortDayNames", false, 3},
    {"LongDayNames", false, 16},
};

AnsiString LimitFault(const AnsiString& PropName, const TGlobLimit& Limit, const AnsiString& Value)
{
    if (Limit.Numeric) return IntegerFault(Value, Limit.Limit);
    // The size is in bytes and the limit is exclusive: ShortMonthNames has 4, so "Sept" is refused
    // and "Sep" passes.
    if (Value.size() < static_cast<size_t>(Limit.Limit)) return "";
    return PropName + " takes fewer than " + std::to_string(Limit.Limit) + " bytes";
}

AnsiString PseudoPropertyFault(const AnsiString& PropName, const AnsiString& Value)
{
    for (const TGlobLimit& limit : WholeNames)
        if (PropName == limit.Name) return LimitFault(PropName, limit, Value);
    for (const TGlobLimit& limit : LeadingNames)
        if (StartsWith(PropName, limit.Name)) return LimitFault(PropName, limit, Value);
    // Names with these beginnings, such as "#Locale", take a text of any length.
    if (StartsWith(PropName, "SystemMenu") || StartsWith(PropName, "#")) return "";
    return PropName + " is no property that takes a text";
}

} // namespace

AnsiString PropValueFault(TGlotter* Glotter, TLangText* Entry, const AnsiString& Value)
{
    if (!Entry) return "there is no property to give the text to";
    PPropInfo prop = Entry->PropInfo;
    // Must precede the name rules, which would refuse an unbound entry whose name they don't list.
    if (!Entry->Instance && !prop) return "";
    try {
        if (prop && Entry->ObjectNr >= 0 && prop->Kind() == tkClass) {
            TObject* held = HeldObject(*Entry);
            if (!held) return prop->Name + " holds no object";
            if (int count = ItemCountOf(held); count >= 0) {
                // With 3 items, numbers 0 to 2 pass whatever the text is; the item's presence is
                // the whole test.
                if (Entry->ObjectNr < count) return "";
                return prop->Name + " holds " + std::to_string(count) + " items, none numbered "
                    + std::to_string(Entry->ObjectNr);
            }
            // Held is neither a string list nor a collection, so the sub-property's kind decides.
            // Without a Glotter, or when no sub-property is found, prop becomes null and the name
            // rules below apply.
            prop = Glotter ? Glotter->GetSubPropInfo(Entry, held) : nullptr;
        }
        if (prop) return KindFault(prop, Value);
        return PseudoPropertyFault(Entry->PropName, Value);
    } catch (const std::exception& e) {
        return Quoted(Value) + " does not suit " + Entry->PropName + ": " + e.what();
    }
}
