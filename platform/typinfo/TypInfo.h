#pragma once
// Run-time type information of published properties.
//
// A class describes its published properties once, in declaration order, in the
// .cpp next to its methods:
//
//     GLOTTER_REGISTER_CLASS(TLabel)
//     {
//         c.Property("Caption", &TLabel::GetCaption, &TLabel::SetCaption).Type(TypeInfoOf<TCaption>());
//         c.Property("Layout", &TLabel::GetLayout, &TLabel::SetLayout).Default(tlTop);
//     }
//
// The kind of a property follows from the C++ type its getter returns: integers
// are tkInteger, enumerations declared with GLOTTER_ENUM are tkEnumeration, sets
// declared with GLOTTER_SET are tkSet, double is tkFloat, AnsiString is tkLString,
// pointers to registered classes are tkClass and TEvent<> values are tkMethod.
// `.Type()` names a more precise type of the same storage, such as a short string.
//
// GetPropList returns the properties of a class and all its ancestors sorted by
// name ignoring ASCII case. Stored sub-property numbers are indices into that
// order, so the order of a class never changes once it is registered.
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TObject;
class TComponent;
class TCollection;
class TCollectionItem;
struct TMetaClass;
using TClass = const TMetaClass*;

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
};

// A set of type kinds as a bit mask.
using TTypeKinds = uint32_t;
constexpr TTypeKinds TypeKinds(std::initializer_list<TTypeKind> kinds)
{
    TTypeKinds mask = 0;
    for (TTypeKind kind : kinds)
        mask |= 1u << kind;
    return mask;
}
constexpr bool KindIn(TTypeKind kind, TTypeKinds kinds) { return (kinds >> kind) & 1u; }
constexpr TTypeKinds tkAny = 0xFFFu;
constexpr TTypeKinds tkMethods = TypeKinds({tkMethod});
constexpr TTypeKinds tkProperties = tkAny & ~tkMethods;
constexpr TTypeKinds tkOrdinal = TypeKinds({tkInteger, tkChar, tkEnumeration, tkWChar, tkSet, tkClass});
constexpr TTypeKinds tkStrings = TypeKinds({tkString, tkLString, tkWString});

struct TTypeInfo {
    AnsiString Name;
    TTypeKind Kind = tkUnknown;
    int64_t MinValue = 0; // ordinal and enumeration range
    int64_t MaxValue = 0;
    std::vector<AnsiString> EnumNames; // index = value - MinValue
    const TTypeInfo* CompType = nullptr; // element type of a set
    TClass ClassType = nullptr; // class of a tkClass type
    size_t MaxLength = 0; // byte limit of a short string (tkString), 0 = none
};
using PTypeInfo = const TTypeInfo*;

// The value of an event property, type-erased. Code holds the std::function of the
// event's exact signature; Name is the handler name a form class registered.
struct TMethod {
    std::any Code;
    TObject* Data = nullptr;
    AnsiString Name;
    explicit operator bool() const { return Code.has_value(); }
};

// Marks every event type, whatever its signature.
struct TEventBase { };

template<class Signature> class TEvent;

// An event: a std::function that remembers the name of the form handler bound to
// it, so that a form file can be written back with its handler names.
template<class R, class... A> class TEvent<R(A...)> : public TEventBase {
public:
    using Function = std::function<R(A...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) { }
    // Another event is copied as an event, never wrapped as a function.
    template<class F, class = std::enable_if_t<std::is_constructible_v<Function, F>
                          && !std::is_base_of_v<TEventBase, std::decay_t<F>>>>
    TEvent(F&& function)
        : FFunction(std::forward<F>(function))
    {
    }

    explicit operator bool() const { return static_cast<bool>(FFunction); }
    R operator()(A... args) const { return FFunction(std::forward<A>(args)...); }
    const AnsiString& HandlerName() const { return FName; }
    TObject* HandlerData() const { return FData; }

    TMethod ToMethod() const
    {
        TMethod method;
        if (FFunction)
            method.Code = FFunction;
        method.Data = FData;
        method.Name = FName;
        return method;
    }
    static TEvent FromMethod(const TMethod& method)
    {
        TEvent event;
        if (!method.Code.has_value()) {
            // A handler named in the file of a form without code (a form under
            // design) keeps its name, so that the form is written back with it.
            event.FName = method.Name;
            return event;
        }
        const Function* function = std::any_cast<Function>(&method.Code);
        if (!function)
            throw EPropertyError("Event handler '" + method.Name + "' has the wrong parameter list");
        event.FFunction = *function;
        event.FData = method.Data;
        event.FName = method.Name;
        return event;
    }

private:
    Function FFunction;
    TObject* FData = nullptr;
    AnsiString FName;
};

// Set values of an enumeration with at most 32 elements, as a bit mask.
template<class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements)
    {
        for (E element : elements)
            FBits |= Bit(element);
    }
    static constexpr TSet FromBits(uint32_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E element) const { return (FBits & Bit(element)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& operator<<(E element)
    {
        FBits |= Bit(element);
        return *this;
    }
    constexpr TSet& operator>>(E element)
    {
        FBits &= ~Bit(element);
        return *this;
    }
    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr TSet operator*(TSet other) const { return FromBits(FBits & other.FBits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr uint32_t Bit(E element) { return 1u << static_cast<unsigned>(element); }
    uint32_t FBits = 0;
};

// Type information of C++ types, found by overloads of GlotterTypeInfo(T*).
namespace typinfo_detail {
PTypeInfo MakeOrdinal(const char* name, TTypeKind kind, int64_t min, int64_t max);
PTypeInfo MakeEnumeration(const char* name, const char* commaSeparatedNames);
PTypeInfo MakeSet(const char* name, PTypeInfo element);
PTypeInfo MakeNamed(const char* name, TTypeKind kind, size_t maxLength = 0);
} // namespace typinfo_detail

PTypeInfo GlotterTypeInfo(int32_t*);
PTypeInfo GlotterTypeInfo(int64_t*);
PTypeInfo GlotterTypeInfo(int16_t*);
PTypeInfo GlotterTypeInfo(uint8_t*);
PTypeInfo GlotterTypeInfo(uint16_t*);
PTypeInfo GlotterTypeInfo(uint32_t*);
PTypeInfo GlotterTypeInfo(bool*);
PTypeInfo GlotterTypeInfo(char*);
PTypeInfo GlotterTypeInfo(double*);
PTypeInfo GlotterTypeInfo(AnsiString*);

template<class T> PTypeInfo TypeInfoOf();

// Declares an enumeration with type information: GLOTTER_ENUM(TAlign, alNone, alTop, ...).
#define GLOTTER_ENUM(Name, ...)                                                        \
    enum Name { __VA_ARGS__ };                                                         \
    inline PTypeInfo GlotterTypeInfo(Name*)                                            \
    {                                                                                  \
        static PTypeInfo info = typinfo_detail::MakeEnumeration(#Name, #__VA_ARGS__); \
        return info;                                                                   \
    }

// Declares a set type of an enumeration: GLOTTER_SET(TFontStyles, TFontStyle).
#define GLOTTER_SET(Name, Element)                                                              \
    using Name = TSet<Element>;                                                                 \
    inline PTypeInfo GlotterTypeInfo(Name*)                                                     \
    {                                                                                           \
        static PTypeInfo info = typinfo_detail::MakeSet(#Name, GlotterTypeInfo((Element*)nullptr)); \
        return info;                                                                            \
    }

// Declares an event type: GLOTTER_EVENT(TNotifyEvent, void(TObject* Sender)).
// Each name is a type of its own, so two events of one signature keep their own
// type information (the form reader and an inspector tell them apart by name).
#define GLOTTER_EVENT(Name, ...)                                                 \
    struct Name : TEvent<__VA_ARGS__> {                                          \
        using Base = TEvent<__VA_ARGS__>;                                        \
        using Base::Base;                                                        \
        Name() = default;                                                        \
        Name(const Base& event) : Base(event) { }                                \
        static Name FromMethod(const TMethod& method) { return Name(Base::FromMethod(method)); } \
    };                                                                           \
    inline PTypeInfo GlotterTypeInfo(Name*)                                      \
    {                                                                            \
        static PTypeInfo info = typinfo_detail::MakeNamed(#Name, tkMethod);      \
        return info;                                                             \
    }

// Declares a named integer type stored as a distinct enumeration with an
// underlying type, so that a property of it is tkInteger with that type name:
// GLOTTER_INTEGER_TYPE(TColor, int32_t).
#define GLOTTER_INTEGER_TYPE(Name, Underlying)                                                      \
    enum Name : Underlying { };                                                                     \
    inline PTypeInfo GlotterTypeInfo(Name*)                                                         \
    {                                                                                               \
        static PTypeInfo info = typinfo_detail::MakeOrdinal(#Name, tkInteger,                       \
            std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max());        \
        return info;                                                                                \
    }

// Declares a short-string type name (tkString, at most 255 bytes) for `.Type()`.
#define GLOTTER_SHORTSTRING_TYPE(Name)                                             \
    struct Name {                                                                  \
        static PTypeInfo Info()                                                    \
        {                                                                          \
            static PTypeInfo info = typinfo_detail::MakeNamed(#Name, tkString, 255); \
            return info;                                                           \
        }                                                                          \
    };

struct TPropInfo {
    static constexpr int64_t NoDefault = INT64_MIN;

    AnsiString Name;
    PTypeInfo PropType = nullptr;
    TClass DeclaringClass = nullptr;
    int64_t Default = NoDefault; // ordinal default; NoDefault: always stored
    std::function<bool(const TObject*)> StoredFn; // empty: stored
    bool AlwaysStored = false; // written also when it holds its default (an empty string)

    std::function<int64_t(const TObject*)> GetOrd; // ordinals, sets, classes (the object's address)
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<AnsiString(const TObject*)> GetStr;
    std::function<void(TObject*, const AnsiString&)> SetStr;
    std::function<TObject*(const TObject*)> GetObject;
    std::function<void(TObject*, TObject*)> SetObject;
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const TMethod&)> SetMethod;

    TTypeKind Kind() const { return PropType->Kind; }
    bool Writable() const { return SetOrd || SetFloat || SetStr || SetObject || SetMethod; }
};
using PPropInfo = const TPropInfo*;
using TPropList = std::vector<PPropInfo>;

// A handler method that a form class registered by name.
struct THandlerInfo {
    AnsiString Name;
    std::function<TMethod(TObject* Self)> Bind;
};

// A published field of a form class, filled with the component of that name.
struct TFieldInfo {
    AnsiString Name;
    std::function<bool(TObject* Self, TComponent* Component)> Assign; // false: wrong class
};

struct TMetaClass {
    AnsiString Name;
    TClass Parent = nullptr;
    TTypeInfo TypeInfo;
    std::vector<std::unique_ptr<TPropInfo>> OwnProps; // declaration order
    std::vector<THandlerInfo> Handlers;
    std::vector<TFieldInfo> Fields;
    std::function<TComponent*(TComponent* Owner)> CreateComponent; // empty: not a creatable component
    std::function<TCollectionItem*(TCollection* Collection)> CreateItem;

    bool InheritsFrom(TClass ancestor) const;
    PPropInfo FindProperty(const AnsiString& name) const; // ignoring ASCII case
    const TPropList& SortedProperties() const; // with ancestors, sorted by name
    const THandlerInfo* FindHandler(const AnsiString& name) const; // this class and ancestors
    const THandlerInfo* FindHandlerFor(const TMethod& method) const;

    // A class made at run time, such as the class of a form whose class is not
    // registered; it has the properties and the factory of its parent.
    static TClass CreateDynamic(const AnsiString& name, TClass parent);

    // Internal: finishes the property index once the own properties are known.
    void Seal();

private:
    TPropList FSorted;
    std::unordered_map<AnsiString, PPropInfo> FByUpperName;
};

void RegisterClass(TClass metaClass);
TClass GetClass(const AnsiString& name); // nullptr when not registered; ignores ASCII case
TClass FindClass(const AnsiString& name); // raises EClassNotFound

// Property access, as the documented namesakes behave.
PPropInfo GetPropInfo(TClass metaClass, const AnsiString& name);
PPropInfo GetPropInfo(const TObject* instance, const AnsiString& name);
PPropInfo GetPropInfo(PTypeInfo classTypeInfo, const AnsiString& name);
TPropList GetPropList(TClass metaClass, TTypeKinds kinds = tkAny);
TPropList GetPropList(const TObject* instance, TTypeKinds kinds = tkAny);
TPropList GetPropList(PTypeInfo classTypeInfo, TTypeKinds kinds = tkAny);

int64_t GetOrdProp(const TObject* instance, PPropInfo prop);
void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value);
AnsiString GetStrProp(const TObject* instance, PPropInfo prop);
void SetStrProp(TObject* instance, PPropInfo prop, const AnsiString& value);
double GetFloatProp(const TObject* instance, PPropInfo prop);
void SetFloatProp(TObject* instance, PPropInfo prop, double value);
TObject* GetObjectProp(const TObject* instance, PPropInfo prop);
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);
TMethod GetMethodProp(const TObject* instance, PPropInfo prop);
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value);
bool IsStoredProp(const TObject* instance, PPropInfo prop);
// True when the property holds its default: ordinals equal to the default,
// floats 0, strings empty, events unassigned and unnamed. Objects are never default.
bool IsDefaultPropValue(const TObject* instance, PPropInfo prop);

// By name; raise EPropertyError when the property does not exist.
int64_t GetOrdProp(const TObject* instance, const AnsiString& name);
void SetOrdProp(TObject* instance, const AnsiString& name, int64_t value);
AnsiString GetStrProp(const TObject* instance, const AnsiString& name);
void SetStrProp(TObject* instance, const AnsiString& name, const AnsiString& value);

AnsiString GetEnumName(PTypeInfo typeInfo, int64_t value); // empty when out of range
int64_t GetEnumValue(PTypeInfo typeInfo, const AnsiString& name); // -1 when unknown; ignores ASCII case
// A set as text, "[fsBold,fsItalic]", and back; StringToSet raises EPropertyError.
AnsiString SetToString(PTypeInfo setTypeInfo, int64_t value, bool brackets = true);
int64_t StringToSet(PTypeInfo setTypeInfo, const AnsiString& value);

#include "platform/typinfo/TypInfoBuilder.h"
