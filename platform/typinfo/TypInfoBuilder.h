/*
 * Turns typed pointers to getters, setters, fields and handlers into closures that work on a plain
 * TObject, and gathers them in one TMetaClass per class. Control starts in StaticClass, which
 * obtains the parent's metaclass, then has MakeMetaClass create the record, run the describing
 * body, seal the record and register it. The builder's Property call chooses the closures by value
 * type and returns a TPropertyBuilder for refinements such as a default. Closures keep the address
 * of their TPropInfo and read it at each write, so refinements made after Property still take
 * effect.
 */
#pragma once
// The registration side of the type information: the class builder that the
// GLOTTER_REGISTER_CLASS body receives as `c`, and the class macros.
// Included by TypInfo.h; instantiated only in the .cpp of each class, where the
// class and its ancestors are complete.
#include <limits>
#include <type_traits>
#include <utility>

// Matches by base class, so an event type of whatever signature takes the event branch in
// BindAccessors.
template<class T> struct IsTEvent : std::is_base_of<TEventBase, T> { };
template<class T> struct IsTSet : std::false_type { };
template<class E> struct IsTSet<TSet<E>> : std::true_type { };

// A pointer type asks the class it points to, which may start that class's own description. Other
// types use their static Info function if they have one, else the GlotterTypeInfo overload found
// through a typed null pointer that serves only as a tag.
template<class T> PTypeInfo TypeInfoOf()
{
    if constexpr (std::is_pointer_v<T>)
        return &std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass()->TypeInfo;
    else if constexpr (requires { T::Info(); })
        return T::Info();
    else
        return GlotterTypeInfo(static_cast<T*>(nullptr));
}

namespace typinfo_detail {
AnsiString CutShortString(const AnsiString& value, size_t maxLength);
[[noreturn]] void RaiseOutOfRange(const TPropInfo& prop, int64_t value);
void CheckOrdinalRange(const TPropInfo& prop, int64_t value);
} // namespace typinfo_detail

class TPropertyBuilder {
public:
    explicit TPropertyBuilder(TPropInfo& prop) : FProp(prop) { }

    // Sets are kept as their bit mask and other values as a 64-bit ordinal, the same forms that
    // GetOrd yields, so the two can be compared.
    template<class V> TPropertyBuilder& Default(V value)
    {
        if constexpr (IsTSet<V>::value)
            FProp.Default = value.Bits();
        else
            FProp.Default = static_cast<int64_t>(value);
        return *this;
    }
    // Replaces an earlier predicate in both cases: true clears it, false installs one that refuses
    // for every object.
    TPropertyBuilder& Stored(bool stored)
    {
        if (stored)
            FProp.StoredFn = nullptr;
        else
            FProp.StoredFn = [](const TObject*) { return false; };
        return *this;
    }
    // A value that the form file keeps even when it is the default, such as an empty
    // text that stands for a choice of its own.
    TPropertyBuilder& AlwaysStored()
    {
        FProp.AlwaysStored = true;
        return *this;
    }
    // B may be a base of the class being described. The downcast is unchecked, so the predicate
    // must only be called with an instance of B.
    template<class B> TPropertyBuilder& Stored(bool (B::*isStored)() const)
    {
        FProp.StoredFn = [isStored](const TObject* self) { return (static_cast<const B*>(self)->*isStored)(); };
        return *this;
    }
    // A more precise type of the same storage: a short-string name, a named integer.
    TPropertyBuilder& Type(PTypeInfo typeInfo)
    {
        // The accessors were already bound for the original kind, so another kind would find the
        // wrong closures filled in. String kinds are interchangeable because they share GetStr and
        // SetStr.
        if (typeInfo->Kind != FProp.PropType->Kind
            && !(KindIn(typeInfo->Kind, tkStrings) && KindIn(FProp.PropType->Kind, tkStrings)))
            throw EPropertyError("Type of property " + FProp.Name + " does not match its accessors");
        FProp.PropType = typeInfo;
        return *this;
    }

private:
    TPropInfo& FProp;
};

template<class C> class TClassBuilder {
public:
    explicit TClassBuilder(TMetaClass& meta) : FMeta(meta) { }

    // Getter: a const member function or a data member. Setter: a member function
    // taking the value, a data member, or nullptr for a read-only property (a data
    // member getter alone is read and written through the member).
    template<class G, class S = std::nullptr_t> TPropertyBuilder Property(const char* name, G getter, S setter = nullptr)
    {
        using V = std::decay_t<std::invoke_result_t<G, const C*>>;
        // Allocated on its own because the setter closures and the returned builder hold its
        // address; moving the unique_ptr into OwnProps leaves that address unchanged.
        auto prop = std::make_unique<TPropInfo>();
        prop->Name = name;
        prop->DeclaringClass = &FMeta;
        prop->PropType = TypeInfoOf<V>();
        // A published field without a setter is written through the field itself, as
        // "read FField write FField" does; object fields stay read-only, since their
        // owner keeps the object.
        if constexpr (std::is_member_object_pointer_v<G> && std::is_same_v<S, std::nullptr_t>
            && !std::is_pointer_v<V>)
            BindAccessors<V>(*prop, getter, getter);
        else
            BindAccessors<V>(*prop, getter, setter);
        FMeta.OwnProps.push_back(std::move(prop));
        return TPropertyBuilder(*FMeta.OwnProps.back());
    }

    // Stores a factory rather than a bound method: each call with an object yields a TMethod for
    // that object. The TMethod holds a raw pointer, so it must not be invoked after the object is
    // destroyed.
    template<class R, class B, class... A> void Handler(const char* name, R (B::*method)(A...))
    {
        AnsiString handlerName = name;
        FMeta.Handlers.push_back({handlerName, [method, handlerName](TObject* self) {
                                      C* object = static_cast<C*>(self);
                                      TMethod bound;
                                      // The wrapper has exactly the parameter types of the method,
                                      // so reference parameters such as a bool& still reach the
                                      // caller's variable.
                                      bound.Code = std::function<R(A...)>([object, method](A... args) -> R {
                                          return (object->*method)(std::forward<A>(args)...);
                                      });
                                      bound.Data = self;
                                      bound.Name = handlerName;
                                      return bound;
                                  }});
    }

    // Links a component to a member of the object. A null component clears the member and
    // succeeds; a component of another class returns false and leaves the member as it was.
    template<class T, class B> void Field(const char* name, T* B::*member)
    {
        FMeta.Fields.push_back({name, [member](TObject* self, TComponent* component) {
                                    T* typed = dynamic_cast<T*>(component);
                                    if (component && !typed)
                                        return false;
                                    static_cast<C*>(self)->*member = typed;
                                    return true;
                                }});
    }

private:
    // Lets the setter closures treat a member function and a data member alike.
    template<class V, class S> static void Store(C* self, S setter, const V& value)
    {
        if constexpr (std::is_member_function_pointer_v<S>)
            (self->*setter)(value);
        else
            self->*setter = value;
    }

    // Fills only the closures that suit V, and leaves the setter closure empty for a read-only
    // property. The order of the branches matters: whatever no earlier branch takes must be an
    // integer or an enum.
    template<class V, class G, class S> void BindAccessors(TPropInfo& prop, G getter, S setter)
    {
        constexpr bool writable = !std::is_same_v<S, std::nullptr_t>;
        // Returns V by value, so the later closures work on a copy even when the getter gives a
        // reference.
        auto get = [getter](const TObject* self) -> V { return std::invoke(getter, static_cast<const C*>(self)); };
        if constexpr (std::is_same_v<V, AnsiString>) {
            prop.GetStr = get;
            if constexpr (writable) {
                // The limit is looked up at each write, since Type can replace PropType after this
                // closure is made. With a MaxLength of 8, a text of 8 passes unchanged and one of
                // 9 goes through CutShortString; 0 means no limit.
                const TPropInfo* info = &prop;
                prop.SetStr = [setter, info](TObject* self, const AnsiString& value) {
                    if (info->PropType->MaxLength && value.size() > info->PropType->MaxLength)
                        Store<V>(static_cast<C*>(self), setter, typinfo_detail::CutShortString(value, info->PropType->MaxLength));
                    else
                        Store<V>(static_cast<C*>(self), setter, value);
                };
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            prop.GetFloat = [get](const TObject* self) { return static_cast<double>(get(self)); };
            if constexpr (writable)
                prop.SetFloat = [setter](TObject* self, double value) {
                    Store<V>(static_cast<C*>(self), setter, static_cast<V>(value));
                };
        } else if constexpr (std::is_pointer_v<V>) {
            using T = std::remove_pointer_t<V>;
            prop.GetObject = [get](const TObject* self) -> TObject* { return const_cast<std::remove_const_t<T>*>(get(self)); };
            // The address doubles as an ordinal, with null as 0. There is no matching SetOrd, so
            // objects are assigned through SetObject alone.
            prop.GetOrd = [get](const TObject* self) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(get(self))); };
            if constexpr (writable) {
                const TPropInfo* info = &prop;
                // Null is accepted and handed to the setter. An object of the wrong class raises
                // the error before the setter runs, so the property keeps its value.
                prop.SetObject = [setter, info](TObject* self, TObject* value) {
                    T* typed = dynamic_cast<T*>(value);
                    if (value && !typed)
                        throw EPropertyError("Invalid property value for " + info->Name);
                    Store<V>(static_cast<C*>(self), setter, typed);
                };
            }
        } else if constexpr (IsTEvent<V>::value) {
            prop.GetMethod = [get](const TObject* self) { return get(self).ToMethod(); };
            if constexpr (writable)
                prop.SetMethod = [setter](TObject* self, const TMethod& value) {
                    Store<V>(static_cast<C*>(self), setter, V::FromMethod(value));
                };
        } else if constexpr (IsTSet<V>::value) {
            prop.GetOrd = [get](const TObject* self) { return static_cast<int64_t>(get(self).Bits()); };
            if constexpr (writable)
                prop.SetOrd = [setter](TObject* self, int64_t value) {
                    // Only the low 32 bits reach FromBits: 0x100000005 arrives as 5.
                    Store<V>(static_cast<C*>(self), setter, V::FromBits(static_cast<uint32_t>(value)));
                };
        } else {
            static_assert(std::is_integral_v<V> || std::is_enum_v<V>, "unsupported property type");
            prop.GetOrd = [get](const TObject* self) {
                // Where char is signed, the byte 0xE9 would read as -23; going through unsigned
                // char gives 233 and keeps char ordinals between 0 and 255.
                if constexpr (std::is_same_v<V, char>)
                    return static_cast<int64_t>(static_cast<unsigned char>(get(self)));
                else
                    return static_cast<int64_t>(get(self));
            };
            if constexpr (writable) {
                const TPropInfo* info = &prop;
                prop.SetOrd = [setter, info](TObject* self, int64_t value) {
                    // Must come before the cast, which would hide an overflow: 300 cast to an
                    // 8-bit unsigned type is already 44. It is given the property itself, so a
                    // type set later through Type is the one it sees.
                    typinfo_detail::CheckOrdinalRange(*info, value);
                    if constexpr (std::is_same_v<V, bool>)
                        Store<V>(static_cast<C*>(self), setter, value != 0);
                    else
                        Store<V>(static_cast<C*>(self), setter, static_cast<V>(value));
                };
            }
        }
    }

    TMetaClass& FMeta;
};

// Fills in only what is known without the describing body. The type information points back to the
// metaclass, so it is usable as a property type even before sealing.
template<class C> TMetaClass* CreateMetaClass(const char* name, TClass parent)
{
    auto* meta = new TMetaClass; // lives as long as the program
    meta->Name = name;
    meta->Parent = parent;
    meta->TypeInfo.Name = name;
    meta->TypeInfo.Kind = tkClass;
    meta->TypeInfo.ClassType = meta;
    // An abstract class, or one without a public constructor taking an owner, gets no factory, and
    // CreateComponent keeps its initial value.
    if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>)
        meta->CreateComponent = [](TComponent* owner) -> TComponent* { return new C(owner); };
    if constexpr (std::is_base_of_v<TCollectionItem, C> && !std::is_abstract_v<C>
        && std::is_constructible_v<C, TCollection*>)
        meta->CreateItem = [](TCollection* collection) -> TCollectionItem* { return new C(collection); };
    return meta;
}

// The body must finish before Seal, and the class is registered only once it is sealed.
template<class C, class Describe> void DescribeMetaClass(TMetaClass* meta, Describe describe)
{
    TClassBuilder<C> builder(*meta);
    describe(builder);
    meta->Seal();
    RegisterClass(meta);
}

// A class whose properties refer to the class itself asks for its own class while
// it is being described; it then gets the class, not yet sealed.
template<class C, class Describe> TClass MakeMetaClass(TMetaClass*& meta, bool& described, const char* name,
    TClass parent, Describe describe)
{
    if (!meta)
        meta = CreateMetaClass<C>(name, parent);
    if (!described) {
        // Set before the body runs. A property of type C* leads through TypeInfoOf back to
        // StaticClass; that inner call finds both meta and described set and returns at once,
        // where otherwise it would describe the class again without end.
        described = true;
        DescribeMetaClass<C>(meta, describe);
    }
    return meta;
}

// In the class body: GLOTTER_CLASS(TButton, TButtonControl). Leaves the access private.
#define GLOTTER_CLASS(Self, Parent)          \
public:                                      \
    using inherited = Parent;                \
    static TClass StaticClass();             \
    TClass ClassType() const override;       \
                                             \
private:

// In the .cpp, followed by the body that describes the published members with `c`.
#define GLOTTER_REGISTER_CLASS(Self)                                                               \
    static void GlotterDescribe##Self(TClassBuilder<Self>& c);                                     \
    TClass Self::StaticClass()                                                                     \
    {                                                                                              \
        static TMetaClass* meta = nullptr;                                                         \
        static bool described = false;                                                             \
        return MakeMetaClass<Self>(meta, described, #Self, Self::inherited::StaticClass(),         \
            [](TClassBuilder<Self>& builder) { GlotterDescribe##Self(builder); });                 \
    }                                                                                              \
    TClass Self::ClassType() const { return StaticClass(); }                                       \
    [[maybe_unused]] static const TClass GlotterRegistered##Self = Self::StaticClass();            \
    static void GlotterDescribe##Self([[maybe_unused]] TClassBuilder<Self>& c)
