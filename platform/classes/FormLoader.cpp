/*
 * Turns the text of a form into live components. The text is parsed first, a root is created or
 * supplied, and the loader then fills it: each object's properties before its children, with
 * references to components put aside until all of them exist. Afterwards it resolves those
 * references, binds the root's fields and calls Loaded. Its lists of read and created components
 * serve both these last steps and the clean-up after an error. ReadForm gives the loader a root to
 * free on failure, whereas ReadRootInto leaves the root to its caller.
 */
#include "platform/classes/FormLoader.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The fallback for a root whose class name GetClass does not know; an empty Factory means that
// there is none.
struct TDynamicRoot {
    TClass Base = nullptr;
    TDynamicRootFactory Factory;
};

TDynamicRoot& DynamicRoot()
{
    static TDynamicRoot root;
    return root;
}

// Font.Name gives Font and Name. A path without a dot comes back whole, so the result has at least
// one part and callers may use back().
std::vector<AnsiString> SplitPath(const AnsiString& path)
{
    std::vector<AnsiString> parts;
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != AnsiString::npos; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

// Runs Step and gives any error of the runtime the position of the culprit.
template<class F> void At(TFormPosition position, F&& step)
{
    // An EReadError passes unchanged, so the innermost position wins and nested calls do not put a
    // second one in front. Its handler must stand before the general one, which would catch it
    // otherwise.
    try {
        step();
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& error) {
        RaiseFormError(position, error.Message());
    }
}

[[noreturn]] void Invalid(const TFormValue& value, const AnsiString& name, const AnsiString& expected)
{
    RaiseFormError(value.Position, "Invalid value for property " + name + ": " + expected + " expected");
}

// Compares the class itself and not just its name, so a class made on the fly for an unknown name
// does not count as registered.
bool IsRegisteredClass(const TComponent* component)
{
    return GetClass(component->ClassName()) == component->ClassType();
}

// Holds the state of a single load; its lists are not reset for another, so each load makes a new
// loader.
class TFormLoader {
public:
    TFormLoader(TComponent* root, bool ownsRoot)
        : FRoot(root)
        , FOwnsRoot(ownsRoot)
    {
    }

    // The order matters: references may name components that come later in the text, and fields
    // are bound before the first Loaded runs, so that it can use them. On any error the work is
    // undone and the same exception goes on to the caller.
    void Load(const TFormObject& tree)
    {
        try {
            ReadRoot(tree);
            ResolveFixups();
            AssignFields(tree);
            FinishReading();
            CallLoaded();
        } catch (...) {
            Abandon();
            throw;
        }
    }

private:
    // A component reference waits until the whole tree is read. Anchors are the
    // collection items on the way to the instance: clearing their collection
    // frees them, and then the reference must go too.
    struct TFixup {
        TPersistent* Instance;
        PPropInfo Prop;
        AnsiString Reference;
        TFormPosition Position;
        std::vector<const TObject*> Anchors;
    };

    void ReadRoot(const TFormObject& tree)
    {
        // Comes before naming, so that SetName already sees the root in its loading state.
        BeginReading(FRoot, tree.Position);
        At(tree.Position, [&] { NameRoot(tree.Name); });
        ReadBody(FRoot, tree);
    }

    void NameRoot(const AnsiString& name)
    {
        // A nameless root in the file, or one that differs only in case, leaves the present name
        // alone.
        if (name.empty() || SameText(FRoot->Name(), name)) return;
        AnsiString unique = name;
        TComponent* owner = FRoot->Owner();
        // Counts up until the owner has no other component of that name: with Form1 and Form1_1
        // taken, a new Form1 becomes Form1_2. The root finding itself is no clash, and without an
        // owner the name is used as it is.
        for (int i = 1; owner && owner->FindComponent(unique) && owner->FindComponent(unique) != FRoot; ++i)
            unique = name + "_" + std::to_string(i);
        FRoot->SetName(unique);
    }

    void ReadBody(TComponent* component, const TFormObject& node)
    {
        // Properties come first, so children are attached to a parent that already has its stored
        // settings.
        ReadProperties(component, node.Properties);
        for (const TFormObject& child : node.Children)
            ReadChild(child, component);
    }

    void ReadChild(const TFormObject& node, TComponent* parent)
    {
        // An inherited object that the root does not hold yet is created like an ordinary one.
        TComponent* component = node.Kind == okInherited ? FindInherited(node) : nullptr;
        if (!component) component = CreateChild(node);
        BeginReading(component, node.Position);
        At(node.Position, [&] {
            if (!node.Name.empty()) component->SetName(node.Name);
            // The parent is the enclosing object, while the owner is the root at any depth. It is
            // set before the properties are read, so their setters can rely on it.
            component->SetParentComponent(parent);
        });
        ReadBody(component, node);
    }

    TComponent* FindInherited(const TFormObject& node)
    {
        TComponent* existing = FRoot->FindComponent(node.Name);
        if (!existing) return nullptr;
        TClass wanted = GetClass(node.ClassName);
        // The existing component may be of a class derived from the one in the file, but not of an
        // unrelated one or a base class.
        if (!wanted || !existing->InheritsFrom(wanted))
            RaiseFormError(node.Position,
                "Component " + node.Name + " is a " + existing->ClassName() + ", not a " + node.ClassName);
        // FRead also tells which components this load has met, including those it created, so a
        // second object of the same name is caught here.
        if (std::find(FRead.begin(), FRead.end(), existing) != FRead.end())
            RaiseFormError(node.Position, "Component " + node.Name + " is read twice");
        return existing;
    }

    TComponent* CreateChild(const TFormObject& node)
    {
        TClass metaClass = GetClass(node.ClassName);
        if (!metaClass) RaiseFormError(node.Position, "Class " + node.ClassName + " not found");
        if (!metaClass->CreateComponent)
            RaiseFormError(node.Position, "Class " + node.ClassName + " is not a component");
        TComponent* component = nullptr;
        // The root becomes the owner, which is why FindComponent on the root later finds
        // components from every level.
        At(node.Position, [&] { component = metaClass->CreateComponent(FRoot); });
        // Recorded at once, before naming or reading can raise, so that Abandon can free it.
        FCreated.push_back(component);
        return component;
    }

    void BeginReading(TComponent* component, TFormPosition position)
    {
        component->IncludeState(csLoading);
        component->IncludeState(csReading);
        FRead.push_back(component);
        // Kept for AssignFields, which reports a misfit long after the node itself was read.
        FPositions[component] = position;
    }

    void ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& properties)
    {
        for (const TFormProperty& property : properties)
            At(property.Position, [&] { ReadProperty(instance, property); });
    }

    void ReadProperty(TPersistent* instance, const TFormProperty& property)
    {
        std::vector<AnsiString> path = SplitPath(property.Name);
        TPersistent* target = instance;
        // Walks every part but the last: for Font.Name it moves to the Font object and leaves Name
        // to be set on it.
        for (size_t i = 0; i + 1 < path.size(); ++i)
            target = SubObject(target, path[i], property);
        // A published property takes precedence; only a name that is not published is offered to
        // DefineProperties.
        PPropInfo prop = GetPropInfo(target, path.back());
        if (prop)
            AssignPublished(target, prop, property.Value, property.Name);
        else
            ReadDefined(target, path.back(), property);
    }

    TPersistent* SubObject(TPersistent* instance, const AnsiString& name, const TFormProperty& property)
    {
        PPropInfo prop = GetPropInfo(instance, name);
        if (!prop) RaiseFormError(property.Position, "Property " + property.Name + " does not exist");
        if (prop->Kind() != tkClass)
            RaiseFormError(
                property.Position, "Property " + name + " of " + property.Name + " is not an object");
        // The cast of a null pointer is null, so an unset property and an object that is not
        // persistent end in the same error.
        auto* object = dynamic_cast<TPersistent*>(GetObjectProp(instance, prop));
        if (!object)
            RaiseFormError(
                property.Position, "Property " + name + " of " + property.Name + " holds no object");
        return object;
    }

    void AssignPublished(
        TPersistent* instance, PPropInfo prop, const TFormValue& value, const AnsiString& name)
    {
        // The declared type of the property picks the conversion, and each conversion then checks
        // that the stored value is of a fitting kind.
        switch (prop->Kind()) {
        case tkInteger:
            SetOrdProp(instance, prop, IntegerValue(prop, value, name));
            break;
        case tkChar:
        case tkWChar:
            SetOrdProp(instance, prop, CharValue(value, name));
            break;
        case tkEnumeration:
            SetOrdProp(instance, prop, EnumValue(prop->PropType, value, name));
            break;
        case tkSet:
            SetOrdProp(instance, prop, SetValue(prop->PropType, value, name));
            break;
        case tkFloat:
            SetFloatProp(instance, prop, FloatValue(value, name));
            break;
        case tkString:
        case tkLString:
        case tkWString:
            if (value.Kind != fvString) Invalid(value, name, "string");
            SetStrProp(instance, prop, value.Text);
            break;
        case tkMethod:
            AssignMethod(instance, prop, value, name);
            break;
        case tkClass:
            AssignObject(instance, prop, value, name);
            break;
        default:
            RaiseFormError(value.Position, "Property " + name + " cannot be read from a form file");
        }
    }

    static int64_t IntegerValue(PPropInfo prop, const TFormValue& value, const AnsiString& name)
    {
        // An identifier is valid only if names were registered for this very type.
        if (value.Kind == fvIdent) {
            int named = 0;
            if (!FindIdentToInt(prop->PropType, value.Text, named)) Invalid(value, name, "integer");
            return named;
        }
        if (value.Kind != fvInteger) Invalid(value, name, "integer");
        // $FFFFFFFF is the bit pattern of -1 for a signed 32-bit type.
        if (value.Hex && value.Integer > INT32_MAX && value.Integer <= UINT32_MAX
            && prop->PropType->MinValue == INT32_MIN)
            return static_cast<int32_t>(static_cast<uint32_t>(value.Integer));
        // Other numbers pass unchanged: $FFFFFFFF stays 4294967295 for a type with a different
        // minimum, as does the same number written in decimal.
        return value.Integer;
    }

    static int64_t CharValue(const TFormValue& value, const AnsiString& name)
    {
        // The cast keeps a high byte positive: 0xE9 gives 233 where a signed char would give -23.
        if (value.Kind == fvString && value.Text.size() == 1)
            return static_cast<unsigned char>(value.Text[0]);
        if (value.Kind == fvInteger) return value.Integer;
        Invalid(value, name, "character");
    }

    static int64_t EnumValue(PTypeInfo type, const TFormValue& value, const AnsiString& name)
    {
        if (value.Kind != fvIdent) Invalid(value, name, type->Name + " identifier");
        int64_t number = GetEnumValue(type, value.Text);
        if (number < 0)
            RaiseFormError(value.Position,
                "Invalid value for property " + name + ": " + value.Text + " is not a value of "
                    + type->Name);
        return number;
    }

    static int64_t SetValue(PTypeInfo type, const TFormValue& value, const AnsiString& name)
    {
        if (value.Kind != fvSet) Invalid(value, name, "set");
        uint32_t bits = 0;
        for (const AnsiString& element : value.Elements) {
            int64_t number = GetEnumValue(type->CompType, element);
            // The set is a 32-bit mask, so shifting by more than 31 has to be ruled out as well as
            // unknown names.
            if (number < 0 || number > 31)
                RaiseFormError(value.Position,
                    "Invalid value for property " + name + ": " + element + " is not an element of "
                        + type->Name);
            // The ordinal is the bit number: elements 0 and 3 give 9. A repeated element changes
            // nothing.
            bits |= 1u << number;
        }
        return bits;
    }

    static double FloatValue(const TFormValue& value, const AnsiString& name)
    {
        if (value.Kind == fvFloat) return value.Float;
        if (value.Kind == fvInteger) return static_cast<double>(value.Integer);
        Invalid(value, name, "number");
    }

    void AssignMethod(TPersistent* instance, PPropInfo prop, const TFormValue& value, const AnsiString& name)
    {
        if (value.Kind != fvIdent) Invalid(value, name, "event handler name");
        // Tested before the lookup, so nil clears the event even if a handler had that name.
        if (SameText(value.Text, "nil")) {
            SetMethodProp(instance, prop, TMethod());
            return;
        }
        // Handlers are looked up in the root's class and bound to the root, also for events of
        // components and items deep in the tree.
        const THandlerInfo* handler = FRoot->ClassType()->FindHandler(value.Text);
        if (handler) {
            SetMethodProp(instance, prop, handler->Bind(FRoot));
            return;
        }
        // NOTE: a form of an unknown class has no code; its handler names are
        // kept without a handler, so that such a form can still be opened and is
        // written back as it was.
        if (IsRegisteredClass(FRoot))
            RaiseFormError(value.Position,
                "Event handler " + value.Text + " of " + name + " not found in " + FRoot->ClassName());
        TMethod named;
        named.Name = value.Text;
        SetMethodProp(instance, prop, named);
    }

    void AssignObject(TPersistent* instance, PPropInfo prop, const TFormValue& value, const AnsiString& name)
    {
        // Must come before the reference case, which would otherwise look for a component called
        // nil.
        if (value.Kind == fvIdent && SameText(value.Text, "nil")) {
            SetObjectProp(instance, prop, nullptr);
        } else if (value.Kind == fvIdent && prop->PropType->ClassType
            && prop->PropType->ClassType->InheritsFrom(TComponent::StaticClass())) {
            // Only noted here, together with a copy of the collection items open at this moment;
            // ResolveFixups does the assignment.
            FFixups.push_back({instance, prop, value.Text, value.Position, FAnchors});
        } else if (value.Kind == fvCollection) {
            // A collection is filled in place and not replaced, so the object must already have
            // one.
            auto* collection = dynamic_cast<TCollection*>(GetObjectProp(instance, prop));
            if (!collection) Invalid(value, name, "value other than a collection");
            ReadCollection(collection, value);
        } else {
            Invalid(value, name,
                prop->PropType->ClassType ? prop->PropType->ClassType->Name + " reference" : "object");
        }
    }

    void ReadCollection(TCollection* collection, const TFormValue& value)
    {
        // Matters when a file sets the same collection twice. It has to run before Clear, while
        // the old items can still be listed; a reference kept past that point would write into a
        // freed item.
        DropFixupsOf(collection);
        collection->BeginUpdate();
        try {
            collection->Clear();
            for (const TFormCollectionItem& item : value.CollectionItems)
                ReadItem(collection, item);
        } catch (...) {
            // Balances BeginUpdate on the error path too, so the collection is not left with
            // updates held back.
            collection->EndUpdate();
            throw;
        }
        collection->EndUpdate();
    }

    void ReadItem(TCollection* collection, const TFormCollectionItem& item)
    {
        TCollectionItem* added = nullptr;
        At(item.Position, [&] { added = collection->Add(); });
        // Stays on the stack while the item's properties are read, so a reference in a nested
        // collection carries the outer item as well as the inner one.
        FAnchors.push_back(added);
        try {
            ReadProperties(added, item.Properties);
        } catch (...) {
            FAnchors.pop_back();
            throw;
        }
        FAnchors.pop_back();
    }

    void DropFixupsOf(const TCollection* collection)
    {
        // Only addresses are compared. One match anywhere among the anchors is enough, so clearing
        // an outer collection also drops references noted in collections nested in its items.
        std::set<const TObject*> items;
        for (int i = 0; i < collection->Count(); ++i)
            items.insert(collection->Items(i));
        std::erase_if(FFixups, [&](const TFixup& fixup) {
            return std::any_of(fixup.Anchors.begin(), fixup.Anchors.end(),
                [&](const TObject* anchor) { return items.count(anchor) > 0; });
        });
    }

    void ReadDefined(TPersistent* instance, const AnsiString& name, const TFormProperty& property)
    {
        TReader reader(FRoot, name, property.Value);
        // The object declares its pseudo-properties to the reader, which reads the value inside
        // this call if a name matches.
        instance->DefineProperties(&reader);
        if (reader.Handled()) return;
        // String lists get a built-in Strings property, used only when the object's own
        // definitions did not claim the name.
        auto* strings = dynamic_cast<TStrings*>(instance);
        if (strings && SameText(name, "Strings"))
            ReadStrings(strings, property);
        else
            RaiseFormError(property.Position, "Property " + property.Name + " does not exist");
    }

    static void ReadStrings(TStrings* strings, const TFormProperty& property)
    {
        if (property.Value.Kind != fvList) Invalid(property.Value, property.Name, "list of strings");
        // Checks every line before anything is cleared, so a bad line leaves the old strings in
        // place.
        for (const TFormValue& line : property.Value.Items)
            if (line.Kind != fvString) Invalid(line, property.Name, "string");
        strings->BeginUpdate();
        try {
            strings->Clear();
            for (const TFormValue& line : property.Value.Items)
                strings->Add(line.Text);
        } catch (...) {
            strings->EndUpdate();
            throw;
        }
        strings->EndUpdate();
    }

    void ResolveFixups()
    {
        for (const TFixup& fixup : FFixups) {
            // By now every component of the file exists and has its name, so a reference may point
            // forwards, backwards or to the root.
            TComponent* target = FindReference(fixup.Reference);
            if (!target)
                RaiseFormError(fixup.Position,
                    "Component " + fixup.Reference + " not found for property " + fixup.Prop->Name);
            At(fixup.Position, [&] { SetObjectProp(fixup.Instance, fixup.Prop, target); });
        }
        FFixups.clear();
    }

    // "Button1" among the root's components, or "Form2.Button1" among those of
    // another form that the root's owner holds.
    TComponent* FindReference(const AnsiString& reference) const
    {
        // The root is not among its own components, so its name has to be tested separately.
        if (SameText(reference, FRoot->Name())) return FRoot;
        size_t dot = reference.find('.');
        if (dot == AnsiString::npos) return FRoot->FindComponent(reference);
        AnsiString rootName = reference.substr(0, dot);
        // A prefix equal to the root's own name stays within the root. Any other form is sought
        // through the owner, so a root without one cannot refer to other forms.
        TComponent* other = SameText(rootName, FRoot->Name()) ? FRoot
            : FRoot->Owner()                                  ? FRoot->Owner()->FindComponent(rootName)
                                                              : nullptr;
        return other ? other->FindComponent(reference.substr(dot + 1)) : nullptr;
    }

    void AssignFields(const TFormObject& tree)
    {
        // Climbs to the base classes, so fields they declare are bound as well.
        for (TClass metaClass = FRoot->ClassType(); metaClass; metaClass = metaClass->Parent)
            for (const TFieldInfo& field : metaClass->Fields) {
                TComponent* component = FRoot->FindComponent(field.Name);
                // A field without a component of its name is left as it was; Assign returns false
                // when the component's class does not fit.
                if (!component || field.Assign(FRoot, component)) continue;
                auto found = FPositions.find(component);
                // A component that was not read from the file, such as one made by the root's
                // constructor, has no position; the start of the form stands in.
                RaiseFormError(found != FPositions.end() ? found->second : tree.Position,
                    "Component " + field.Name + " is a " + component->ClassName()
                        + ", which does not fit the field " + field.Name + " of " + metaClass->Name);
            }
    }

    void FinishReading()
    {
        // Done for all components before the first Loaded, so none of them is still marked as
        // reading when another's Loaded looks at it.
        for (TComponent* component : FRead)
            component->ExcludeState(csReading);
    }

    void CallLoaded()
    {
        // The root comes first and a container before its contents. The loading state is taken
        // away here only after the last call has returned.
        for (TComponent* component : FRead)
            component->Loaded();
        for (TComponent* component : FRead)
            component->ExcludeState(csLoading);
    }

    // NOTE: runs while an error is on its way to the caller, so nothing here may
    // raise another. What was created is torn down as going away, not as removed
    // from a living form, and the components that stay keep their loading state
    // until it is gone, so that nobody takes the half-read tree for a finished one.
    void Abandon() noexcept
    {
        // The root owns what was created and frees it, so returning here avoids deleting those
        // components twice.
        if (FOwnsRoot) {
            delete FRoot;
            return;
        }
        std::set<TComponent*> created(FCreated.begin(), FCreated.end());
        std::vector<TComponent*> kept;
        // Picks out the root and the inherited components, which existed before the load. This has
        // to be a separate list, because FRead also points to the ones deleted below.
        for (TComponent* component : FRead)
            if (!created.count(component)) kept.push_back(component);
        // Marks all of them before the first is deleted, so one that hears of another's removal
        // can tell that it is going away itself.
        for (TComponent* component : FCreated)
            component->Destroying();
        // Last first, so that a container goes after what it holds.
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            delete *it;
        for (TComponent* component : kept) {
            component->ExcludeState(csReading);
            component->ExcludeState(csLoading);
        }
    }

    TComponent* FRoot;
    // Tells Abandon whether to delete the root or only what was added to it.
    bool FOwnsRoot;
    std::vector<TComponent*> FRead; // root first, in reading order
    // In creation order. Neither the root nor inherited components are listed, so they outlive a
    // failed load of a supplied root.
    std::vector<TComponent*> FCreated;
    std::map<const TComponent*, TFormPosition> FPositions;
    std::vector<TFixup> FFixups;
    // The collection items being read right now, innermost last; empty outside collections.
    std::vector<const TObject*> FAnchors;
};

// A registered class comes first. If it cannot create components that is an error, and the dynamic
// fallback is not tried.
TComponent* CreateRoot(const TFormObject& tree, TComponent* owner)
{
    TClass metaClass = GetClass(tree.ClassName);
    if (metaClass) {
        if (!metaClass->CreateComponent)
            RaiseFormError(tree.Position, "Class " + tree.ClassName + " is not a component");
        return metaClass->CreateComponent(owner);
    }
    const TDynamicRoot& dynamic = DynamicRoot();
    if (!dynamic.Factory) RaiseFormError(tree.Position, "Class " + tree.ClassName + " not found");
    // Makes a class under the name in the file on top of the registered base, so the root still
    // reports the name it was stored with.
    return dynamic.Factory(TMetaClass::CreateDynamic(tree.ClassName, dynamic.Base), owner);
}

} // namespace

void RegisterDynamicRootClass(TClass BaseClass, TDynamicRootFactory Factory)
{
    // A later registration replaces the earlier one.
    DynamicRoot() = {BaseClass, std::move(Factory)};
}

TComponent* ReadForm(const AnsiString& Text, TComponent* Owner)
{
    // Parsed before the root is made, so a syntax error leaves nothing to undo.
    TFormObject tree = ParseForm(Text);
    TComponent* root = CreateRoot(tree, Owner);
    // If this raises, the loader has already deleted the root. The return is reached only with a
    // complete form, which the caller then holds, or Owner if one was given.
    TFormLoader(root, true).Load(tree);
    return root;
}

void ReadRootInto(TComponent* Root, const AnsiString& Text)
{
    TFormObject tree = ParseForm(Text);
    // On failure the root survives and created components are removed, but properties already set
    // on it keep their new values.
    TFormLoader(Root, false).Load(tree);
}
