/*
 * Describes types and classes at run time and reads and writes published properties through those
 * descriptions. The Make functions build type information, which each GlotterTypeInfo overload
 * keeps in a static. Seal merges a class's properties with its parent's into a name map and a
 * sorted list, which lookup and listing then use; a parent must therefore be sealed before its
 * descendants. The accessors call the function objects held in a TPropInfo and throw
 * EPropertyError when the one needed is empty. Names are matched through their upper-case form.
 */
#include "platform/typinfo/TypInfo.h"

#include <algorithm>
#include <map>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

namespace {

AnsiString AsciiUpper(const AnsiString& text) { return UpperCase(text); }

// The registry of class names, keyed by the upper-case name.
std::map<AnsiString, TClass>& ClassRegistry()
{
    // Created at first use, so a RegisterClass call made during the static initialization of
    // another file finds it ready.
    static std::map<AnsiString, TClass> registry;
    return registry;
}

// Held for the program's life, like every other class.
std::map<std::pair<AnsiString, TClass>, TClass>& DynamicClasses()
{
    static auto* classes = new std::map<std::pair<AnsiString, TClass>, TClass>;
    return *classes;
}

// A null prop is accepted and reported as "(none)", so the accessors can test for a missing
// property and a missing function in one condition.
[[noreturn]] void RaiseWrongKind(PPropInfo prop, const char* access)
{
    throw EPropertyError("Property " + (prop ? prop->Name : AnsiString("(none)")) + " cannot be accessed as "
        + access);
}

PPropInfo RequireProp(const TObject* instance, const AnsiString& name);

} // namespace

namespace typinfo_detail {

PTypeInfo MakeOrdinal(const char* name, TTypeKind kind, int64_t min, int64_t max)
{
    auto* info = new TTypeInfo; // type information lives as long as the program
    info->Name = name;
    info->Kind = kind;
    info->MinValue = min;
    info->MaxValue = max;
    return info;
}

// Splits the enumerator text that GLOTTER_ENUM passes in and numbers the names from 0 in order:
// "alNone, alTop" gives the range 0 to 1. The enumerators must have no explicit values, because
// everything up to the comma, blanks aside, becomes the name.
PTypeInfo MakeEnumeration(const char* name, const char* commaSeparatedNames)
{
    auto* info = new TTypeInfo;
    info->Name = name;
    info->Kind = tkEnumeration;
    AnsiString current;
    auto flush = [&] {
        // Empty pieces are dropped, so a trailing comma does not add a value.
        if (!current.empty())
            info->EnumNames.push_back(current);
        current.clear();
    };
    for (const char* p = commaSeparatedNames; *p; ++p) {
        if (*p == ',')
            flush();
        else if (*p != ' ' && *p != '\t' && *p != '\n')
            current += *p;
    }
    flush();
    info->MinValue = 0;
    // An empty list gives -1, a range that holds no value.
    info->MaxValue = static_cast<int64_t>(info->EnumNames.size()) - 1;
    return info;
}

PTypeInfo MakeSet(const char* name, PTypeInfo element)
{
    auto* info = new TTypeInfo;
    info->Name = name;
    info->Kind = tkSet;
    info->CompType = element;
    return info;
}

PTypeInfo MakeNamed(const char* name, TTypeKind kind, size_t maxLength)
{
    auto* info = new TTypeInfo;
    info->Name = name;
    info->Kind = kind;
    info->MaxLength = maxLength;
    return info;
}

AnsiString CutShortString(const AnsiString& value, size_t maxLength)
{
    return Utf8Truncate(value, static_cast<int>(maxLength));
}

void RaiseOutOfRange(const TPropInfo& prop, int64_t value)
{
    throw EPropertyError("Invalid property value " + std::to_string(value) + " for " + prop.Name);
}

void CheckOrdinalRange(const TPropInfo& prop, int64_t value)
{
    PTypeInfo type = prop.PropType;
    // The kind test matters because MakeSet and MakeNamed leave the range at 0 to 0, which would
    // refuse nearly every value. A range whose minimum exceeds its maximum, as for an enumeration
    // without names, is not checked.
    if ((type->Kind == tkEnumeration || type->Kind == tkInteger || type->Kind == tkChar)
        && type->MinValue <= type->MaxValue && (value < type->MinValue || value > type->MaxValue))
        RaiseOutOfRange(prop, value);
}

} // namespace typinfo_detail

// The pointer only selects the overload and is never read, so a null pointer of the type will do,
// as GLOTTER_SET passes. The static yields one description per type, built on the first call.
PTypeInfo GlotterTypeInfo(int32_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Integer", tkInteger, INT32_MIN, INT32_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(int64_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Int64", tkInteger, INT64_MIN, INT64_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(int16_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Smallint", tkInteger, INT16_MIN, INT16_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(uint8_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Byte", tkInteger, 0, UINT8_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(uint16_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Word", tkInteger, 0, UINT16_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(uint32_t*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Cardinal", tkInteger, 0, UINT32_MAX);
    return info;
}
PTypeInfo GlotterTypeInfo(bool*)
{
    // As an enumeration, Boolean gets its texts from the name list: 0 is "False" and 1 is "True".
    static PTypeInfo info = typinfo_detail::MakeEnumeration("Boolean", "False,True");
    return info;
}
PTypeInfo GlotterTypeInfo(char*)
{
    static PTypeInfo info = typinfo_detail::MakeOrdinal("Char", tkChar, 0, 255);
    return info;
}
PTypeInfo GlotterTypeInfo(double*)
{
    static PTypeInfo info = typinfo_detail::MakeNamed("Double", tkFloat);
    return info;
}
PTypeInfo GlotterTypeInfo(AnsiString*)
{
    static PTypeInfo info = typinfo_detail::MakeNamed("string", tkLString);
    return info;
}

bool TMetaClass::InheritsFrom(TClass ancestor) const
{
    // Starts at the class itself, so a class inherits from itself; a null ancestor gives false.
    for (TClass current = this; current; current = current->Parent)
        if (current == ancestor)
            return true;
    return false;
}

void TMetaClass::Seal()
{
    // Both indexes are rebuilt from nothing, so sealing again picks up properties added since. The
    // entries point at objects owned by unique_ptr, so they stay valid when OwnProps grows.
    FByUpperName.clear();
    if (Parent)
        for (PPropInfo prop : Parent->SortedProperties())
            FByUpperName[AsciiUpper(prop->Name)] = prop;
    // A property published again by a descendant replaces the ancestor's.
    for (const auto& prop : OwnProps)
        FByUpperName[AsciiUpper(prop->Name)] = prop.get();
    // The map has no order of its own, hence the sort. Its keys are upper-case and unique, so the
    // result does not depend on declaration order: "Width", "align" and "Caption" become align,
    // Caption, Width.
    std::vector<std::pair<AnsiString, PPropInfo>> byName(FByUpperName.begin(), FByUpperName.end());
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    FSorted.clear();
    FSorted.reserve(byName.size());
    for (const auto& entry : byName)
        FSorted.push_back(entry.second);
}

PPropInfo TMetaClass::FindProperty(const AnsiString& name) const
{
    // Seal has already merged the inherited properties into the map, so there is no walk up the
    // parents.
    auto found = FByUpperName.find(AsciiUpper(name));
    return found == FByUpperName.end() ? nullptr : found->second;
}

const TPropList& TMetaClass::SortedProperties() const { return FSorted; }

const THandlerInfo* TMetaClass::FindHandler(const AnsiString& name) const
{
    AnsiString upper = AsciiUpper(name);
    // Handlers are not merged as properties are, so the chain is searched from this class upwards
    // and the nearest handler of a name wins. The result points into the Handlers vector and is
    // valid only while that vector is not changed.
    for (TClass current = this; current; current = current->Parent)
        for (const THandlerInfo& handler : current->Handlers)
            if (AsciiUpper(handler.Name) == upper)
                return &handler;
    return nullptr;
}

const THandlerInfo* TMetaClass::FindHandlerFor(const TMethod& method) const
{
    return method.Name.empty() ? nullptr : FindHandler(method.Name);
}

TClass TMetaClass::CreateDynamic(const AnsiString& name, TClass parent)
{
    // The parent is part of the key: one name under two parents makes two classes, while a
    // repeated request returns the first one.
    auto key = std::make_pair(AsciiUpper(name), parent);
    auto& classes = DynamicClasses();
    auto found = classes.find(key);
    if (found != classes.end())
        return found->second;
    auto* meta = new TMetaClass; // shared by every form of this name, for the program's life
    meta->Name = name;
    meta->Parent = parent;
    meta->TypeInfo.Name = name;
    meta->TypeInfo.Kind = tkClass;
    // Links the type information back to its class, so that the lookups taking a PTypeInfo reach
    // its properties.
    meta->TypeInfo.ClassType = meta;
    // The parent must not be null here. Its factories are copied, whereas its handlers are found
    // through Parent.
    meta->CreateComponent = parent->CreateComponent;
    meta->CreateItem = parent->CreateItem;
    // With no properties of its own, the class takes over the parent's list, which must be
    // complete by now.
    meta->Seal();
    classes.emplace(key, meta);
    return meta;
}

// Registering a name again replaces the earlier class. Only the pointer is kept, so the class must
// outlive its registration.
void RegisterClass(TClass metaClass) { ClassRegistry()[AsciiUpper(metaClass->Name)] = metaClass; }

TClass GetClass(const AnsiString& name)
{
    auto& registry = ClassRegistry();
    auto found = registry.find(AsciiUpper(name));
    return found == registry.end() ? nullptr : found->second;
}

TClass FindClass(const AnsiString& name)
{
    TClass found = GetClass(name);
    if (!found)
        throw EClassNotFound("Class " + name + " not found");
    return found;
}

PPropInfo GetPropInfo(TClass metaClass, const AnsiString& name)
{
    return metaClass ? metaClass->FindProperty(name) : nullptr;
}

PPropInfo GetPropInfo(PTypeInfo classTypeInfo, const AnsiString& name)
{
    return classTypeInfo && classTypeInfo->Kind == tkClass ? GetPropInfo(classTypeInfo->ClassType, name) : nullptr;
}

TPropList GetPropList(TClass metaClass, TTypeKinds kinds)
{
    TPropList list;
    if (!metaClass)
        return list;
    // Filtering keeps the sorted order but shifts positions, so an index into a filtered list is
    // not an index into the full one.
    for (PPropInfo prop : metaClass->SortedProperties())
        if (KindIn(prop->Kind(), kinds))
            list.push_back(prop);
    return list;
}

TPropList GetPropList(PTypeInfo classTypeInfo, TTypeKinds kinds)
{
    return classTypeInfo && classTypeInfo->Kind == tkClass ? GetPropList(classTypeInfo->ClassType, kinds) : TPropList();
}

int64_t GetOrdProp(const TObject* instance, PPropInfo prop)
{
    // The test looks at the accessor and not at the kind, so object properties that supply GetOrd
    // can be read here too.
    if (!prop || !prop->GetOrd)
        RaiseWrongKind(prop, "an ordinal");
    return prop->GetOrd(instance);
}

void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value)
{
    // An object property without an ordinal setter takes the value as the object's address. This
    // must come before the check below, which would throw for it.
    if (prop && prop->SetObject && !prop->SetOrd) {
        SetObjectProp(instance, prop, reinterpret_cast<TObject*>(static_cast<intptr_t>(value)));
        return;
    }
    if (!prop || !prop->SetOrd)
        RaiseWrongKind(prop, "a writable ordinal");
    prop->SetOrd(instance, value);
}

AnsiString GetStrProp(const TObject* instance, PPropInfo prop)
{
    if (!prop || !prop->GetStr)
        RaiseWrongKind(prop, "a string");
    return prop->GetStr(instance);
}

void SetStrProp(TObject* instance, PPropInfo prop, const AnsiString& value)
{
    // A read-only property fails here as well, because its setter is empty.
    if (!prop || !prop->SetStr)
        RaiseWrongKind(prop, "a writable string");
    prop->SetStr(instance, value);
}

double GetFloatProp(const TObject* instance, PPropInfo prop)
{
    if (!prop || !prop->GetFloat)
        RaiseWrongKind(prop, "a float");
    return prop->GetFloat(instance);
}

void SetFloatProp(TObject* instance, PPropInfo prop, double value)
{
    if (!prop || !prop->SetFloat)
        RaiseWrongKind(prop, "a writable float");
    prop->SetFloat(instance, value);
}

TObject* GetObjectProp(const TObject* instance, PPropInfo prop)
{
    if (!prop || !prop->GetObject)
        RaiseWrongKind(prop, "an object");
    return prop->GetObject(instance);
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value)
{
    if (!prop || !prop->SetObject)
        RaiseWrongKind(prop, "a writable object");
    prop->SetObject(instance, value);
}

TMethod GetMethodProp(const TObject* instance, PPropInfo prop)
{
    if (!prop || !prop->GetMethod)
        RaiseWrongKind(prop, "an event");
    return prop->GetMethod(instance);
}

void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value)
{
    if (!prop || !prop->SetMethod)
        RaiseWrongKind(prop, "a writable event");
    prop->SetMethod(instance, value);
}

bool IsStoredProp(const TObject* instance, PPropInfo prop)
{
    // Without a StoredFn a property counts as stored; a null one does not. Whether the value
    // equals its default is a separate question, answered by IsDefaultPropValue.
    return prop && (!prop->StoredFn || prop->StoredFn(instance));
}

bool IsDefaultPropValue(const TObject* instance, PPropInfo prop)
{
    // The property must not be null, and the getter that belongs to its kind must be set, since
    // both are used without a test.
    switch (prop->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
        // NoDefault is itself an int64_t value, so it is ruled out first; otherwise a property
        // holding INT64_MIN would seem to be at its default. Without a declared default, even 0 is
        // not one.
        return prop->Default != TPropInfo::NoDefault && prop->GetOrd(instance) == prop->Default;
    case tkFloat:
        return prop->GetFloat(instance) == 0.0;
    case tkString:
    case tkLString:
    case tkWString:
        return prop->GetStr(instance).empty();
    case tkMethod: {
        TMethod method = prop->GetMethod(instance);
        // A handler name without code counts as a value, so the event of a form under design is
        // not taken for unassigned.
        return !method && method.Name.empty();
    }
    case tkClass:
        // Only a null reference is default; an assigned object is not, whatever it contains.
        return prop->GetObject(instance) == nullptr;
    default:
        return false;
    }
}

namespace {

PPropInfo RequireProp(const TObject* instance, const AnsiString& name)
{
    PPropInfo prop = GetPropInfo(instance, name);
    // Throwing here means the by-name accessors always hand on a property that exists; one of the
    // wrong kind is then refused by the overload they call.
    if (!prop)
        throw EPropertyError("Unknown property: '" + name + "'");
    return prop;
}

} // namespace

int64_t GetOrdProp(const TObject* instance, const AnsiString& name)
{
    return GetOrdProp(instance, RequireProp(instance, name));
}
void SetOrdProp(TObject* instance, const AnsiString& name, int64_t value)
{
    SetOrdProp(instance, RequireProp(instance, name), value);
}
AnsiString GetStrProp(const TObject* instance, const AnsiString& name)
{
    return GetStrProp(instance, RequireProp(instance, name));
}
void SetStrProp(TObject* instance, const AnsiString& name, const AnsiString& value)
{
    SetStrProp(instance, RequireProp(instance, name), value);
}

AnsiString GetEnumName(PTypeInfo typeInfo, int64_t value)
{
    if (!typeInfo)
        return AnsiString();
    if (typeInfo->Kind == tkEnumeration) {
        // The range test guards the index below. For Boolean, 1 gives "True" and 2 gives an empty
        // text.
        if (value < typeInfo->MinValue || value > typeInfo->MaxValue)
            return AnsiString();
        return typeInfo->EnumNames[static_cast<size_t>(value - typeInfo->MinValue)];
    }
    // Integers have no names, so their decimal text stands in.
    if (typeInfo->Kind == tkInteger)
        return std::to_string(value);
    return AnsiString();
}

int64_t GetEnumValue(PTypeInfo typeInfo, const AnsiString& name)
{
    if (!typeInfo || typeInfo->Kind != tkEnumeration)
        return -1;
    // Upper-cased once, outside the loop. The result is the value and not the position, so
    // MinValue is added back.
    AnsiString upper = AsciiUpper(name);
    for (size_t i = 0; i < typeInfo->EnumNames.size(); ++i)
        if (AsciiUpper(typeInfo->EnumNames[i]) == upper)
            return typeInfo->MinValue + static_cast<int64_t>(i);
    return -1;
}

AnsiString SetToString(PTypeInfo setTypeInfo, int64_t value, bool brackets)
{
    AnsiString text;
    PTypeInfo element = setTypeInfo ? setTypeInfo->CompType : nullptr;
    // The bit number is the element's value itself. It stops below 32, the width of a TSet mask.
    // With elements A, B, C the value 5 has bits 0 and 2 and gives "[A,C]".
    if (element)
        for (int64_t bit = element->MinValue; bit <= element->MaxValue && bit < 32; ++bit)
            if (value & (int64_t(1) << bit)) {
                if (!text.empty())
                    text += ',';
                text += GetEnumName(element, bit);
            }
    return brackets ? "[" + text + "]" : text;
}

int64_t StringToSet(PTypeInfo setTypeInfo, const AnsiString& value)
{
    PTypeInfo element = setTypeInfo ? setTypeInfo->CompType : nullptr;
    if (!element)
        throw EPropertyError("Not a set type");
    int64_t result = 0;
    AnsiString name;
    // Turns the name gathered so far into its bit and starts a new one. Empty names are skipped,
    // so "[]" gives 0, and a name given twice sets the same bit.
    auto take = [&] {
        if (name.empty())
            return;
        int64_t bit = GetEnumValue(element, name);
        // Must precede the shift: an unknown name comes back as -1, and a bit from 32 up does not
        // fit the mask.
        if (bit < 0 || bit >= 32)
            throw EPropertyError("Invalid property element: " + name);
        result |= int64_t(1) << bit;
        name.clear();
    };
    for (char ch : value) {
        // Brackets act as separators, so the text may come with or without them. Spaces are
        // dropped wherever they stand: "[A, C]" gives 1 | 4 = 5.
        if (ch == ',' || ch == '[' || ch == ']')
            take();
        else if (ch != ' ')
            name += ch;
    }
    // Without a closing bracket nothing ends the last name, so it is taken here.
    take();
    return result;
}
