/*
 * Turns a live component tree into a TFormObject, which PrintForm can then render as text.
 * TFormBuilder does the walk: WriteComponent makes one node, has WriteObject fill its properties
 * and then calls itself for what ChildrenOf finds. WriteObject is also the way into sub-objects
 * and collection items, which differ in the path prefix and target list they pass. Two sets live
 * as long as the builder, FWritten for components and FActive for objects being written, and they
 * keep cyclic references from recursing forever. A value with no textual form raises EWriteError
 * and ends the whole walk.
 */
#include "platform/classes/FormWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormPrinter.h"
#include "platform/classes/Strings.h"

namespace {

// Published properties with ancestors first, each name once: a property that a
// descendant publishes again keeps its ancestor's place.
TPropList DeclarationOrder(TClass metaClass)
{
    std::vector<TClass> chain;
    for (TClass current = metaClass; current; current = current->Parent)
        chain.push_back(current);
    std::reverse(chain.begin(), chain.end());
    TPropList order;
    std::set<PPropInfo> seen;
    for (TClass current : chain)
        for (const auto& own : current->OwnProps) {
            // The lookup starts from metaClass, so a name found in an ancestor resolves to the
            // descendant's version. If A publishes X and Y, and B publishes X again and adds Z,
            // the order for B is B's X, Y, Z; the second X meets the same pointer in seen and is
            // dropped.
            PPropInfo effective = metaClass->FindProperty(own->Name);
            if (effective && seen.insert(effective).second) order.push_back(effective);
        }
    return order;
}

TFormValue Scalar(TFormValueKind kind, AnsiString text = AnsiString())
{
    TFormValue value;
    value.Kind = kind;
    value.Text = std::move(text);
    return value;
}

TFormValue IntegerValue(int64_t number)
{
    TFormValue value = Scalar(fvInteger);
    value.Integer = number;
    return value;
}

// Holds a state flag for one scope, also when an exception leaves it. A flag that was set
// beforehand stays set, so an inner guard does not end the state of an outer one.
class TStateGuard {
public:
    TStateGuard(TComponent* component, TComponentStateFlag flag)
        : FComponent(component)
        , FFlag(flag)
        , FWasSet(component->HasState(flag))
    {
        FComponent->IncludeState(FFlag);
    }
    ~TStateGuard()
    {
        if (!FWasSet) FComponent->ExcludeState(FFlag);
    }
    TStateGuard(const TStateGuard&) = delete;
    TStateGuard& operator=(const TStateGuard&) = delete;

private:
    TComponent* FComponent;
    TComponentStateFlag FFlag;
    bool FWasSet;
};

class TFormBuilder {
public:
    explicit TFormBuilder(TComponent* root)
        : FRoot(root)
    {
    }

    TFormObject Build() { return WriteComponent(FRoot); }

private:
    TFormObject WriteComponent(TComponent* component)
    {
        // Marked before the children are gathered, so a descendant that lists this component as
        // its child does not start the walk again.
        FWritten.insert(component);
        TStateGuard writing(component, csWriting);
        TFormObject node;
        node.Name = component->Name();
        node.ClassName = component->ClassName();
        WriteObject(component, AnsiString(), node.Properties);
        for (TComponent* child : ChildrenOf(component))
            node.Children.push_back(WriteComponent(child));
        return node;
    }

    std::vector<TComponent*> ChildrenOf(TComponent* component)
    {
        std::vector<TComponent*> children;
        auto add = [&](TComponent* child) {
            if (child && !FWritten.count(child)
                && std::find(children.begin(), children.end(), child) == children.end())
                children.push_back(child);
        };
        component->GetChildren(add, FRoot);
        if (component == FRoot)
            for (int i = 0; i < FRoot->ComponentCount(); ++i)
                if (!FRoot->Components(i)->HasParent()) add(FRoot->Components(i));
        return children;
    }

    // Published properties, then the lines of a string list, then the defined ones.
    void WriteObject(TPersistent* object, const AnsiString& prefix, std::vector<TFormProperty>& into)
    {
        if (!FActive.insert(object).second) return; // a sub-object that holds itself again
        for (PPropInfo prop : DeclarationOrder(object->ClassType()))
            if (IsStoredProp(object, prop)) WriteProperty(object, prop, prefix + prop->Name, into);
        if (auto* strings = dynamic_cast<TStrings*>(object)) WriteStrings(strings, prefix, into);
        TWriter writer(FRoot, prefix, into);
        object->DefineProperties(&writer);
        // Only objects on the current path count as active, so one sub-object held by two
        // properties is written under both.
        FActive.erase(object);
    }

    void WriteProperty(
        TPersistent* object, PPropInfo prop, const AnsiString& path, std::vector<TFormProperty>& into)
    {
        // Class properties leave before the default test, since their own branch decides by what
        // they hold whether anything is written.
        if (prop->Kind() == tkClass) {
            WriteClassProperty(object, prop, path, into);
            return;
        }
        if (!prop->Writable() || (!prop->AlwaysStored && IsDefaultPropValue(object, prop))) return;
        TFormValue value = ValueOf(object, prop, path);
        // An event without a handler name has nothing to write; enumeration names cannot be empty
        // here because NameOf raises first.
        if (value.Kind == fvIdent && value.Text.empty()) return;
        into.push_back({path, {}, std::move(value)});
    }

    TFormValue ValueOf(TPersistent* object, PPropInfo prop, const AnsiString& path) const
    {
        switch (prop->Kind()) {
        case tkInteger:
            return Integer(prop, GetOrdProp(object, prop));
        case tkChar:
        case tkWChar:
            return Char(GetOrdProp(object, prop));
        case tkEnumeration:
            return Scalar(fvIdent, NameOf(prop->PropType, GetOrdProp(object, prop), path));
        case tkSet:
            return Set(prop->PropType, GetOrdProp(object, prop), path);
        case tkFloat:
            return Float(GetFloatProp(object, prop), path);
        case tkString:
        case tkLString:
        case tkWString:
            return Scalar(fvString, GetStrProp(object, prop));
        case tkMethod:
            return Scalar(fvIdent, GetMethodProp(object, prop).Name);
        default:
            throw EWriteError("Property " + path + " cannot be written to a form file");
        }
    }

    static TFormValue Integer(PPropInfo prop, int64_t number)
    {
        AnsiString ident;
        // The lookup takes an int, so wider numbers must skip it: 4294967297 would be cast to 1
        // and could come out under the name of 1.
        if (number >= INT_MIN && number <= INT_MAX
            && FindIntToIdent(prop->PropType, static_cast<int>(number), ident))
            return Scalar(fvIdent, ident);
        return IntegerValue(number);
    }

    static TFormValue Char(int64_t code)
    {
        // One byte fits a string, so 65 becomes the string A; a code such as 8364 is beyond 0xFF
        // and is written as a number.
        if (code >= 0 && code <= 0xFF) return Scalar(fvString, AnsiString(1, static_cast<char>(code)));
        return IntegerValue(code);
    }

    static AnsiString NameOf(PTypeInfo type, int64_t number, const AnsiString& path)
    {
        AnsiString name = GetEnumName(type, number);
        if (name.empty())
            throw EWriteError(
                "Property " + path + " holds " + std::to_string(number) + ", no value of " + type->Name);
        return name;
    }

    static TFormValue Set(PTypeInfo type, int64_t bits, const AnsiString& path)
    {
        TFormValue value = Scalar(fvSet);
        // Bit n stands for the element with ordinal n: 5 is binary 101 and gives elements 0 and 2.
        // A set bit without a name raises in NameOf, and no bits give an empty set.
        for (int element = 0; element < 32; ++element)
            if ((static_cast<uint64_t>(bits) >> element) & 1u)
                value.Elements.push_back(NameOf(type->CompType, element, path));
        return value;
    }

    static TFormValue Float(double number, const AnsiString& path)
    {
        if (!std::isfinite(number))
            throw EWriteError("Property " + path + " holds a value that a form file cannot hold");
        TFormValue value = Scalar(fvFloat);
        value.Float = number;
        return value;
    }

    void WriteClassProperty(
        TPersistent* object, PPropInfo prop, const AnsiString& path, std::vector<TFormProperty>& into)
    {
        TObject* held = GetObjectProp(object, prop);
        // Components are tested first because they are persistent objects too, and the last branch
        // would write them out inline instead of by name. A null reference fails the three casts
        // and leaves no entry.
        if (auto* component = dynamic_cast<TComponent*>(held)) {
            AnsiString reference = ReferenceTo(component);
            if (prop->SetObject && !reference.empty()) into.push_back({path, {}, Scalar(fvIdent, reference)});
        } else if (auto* collection = dynamic_cast<TCollection*>(held)) {
            if (collection->Count() > 0) into.push_back({path, {}, Items(collection)});
        } else if (auto* persistent = dynamic_cast<TPersistent*>(held)) {
            WriteObject(persistent, path + ".", into);
        }
    }

    AnsiString ReferenceTo(const TComponent* component) const
    {
        // Names owned by the root stand alone. Otherwise one owner name is put in front, and an
        // empty result, when a name is missing or there is no owner, makes WriteClassProperty
        // leave the property out.
        if (component == FRoot || component->Owner() == FRoot) return component->Name();
        const TComponent* owner = component->Owner();
        if (!owner || owner->Name().empty() || component->Name().empty()) return AnsiString();
        return owner->Name() + "." + component->Name();
    }

    TFormValue Items(TCollection* collection)
    {
        TFormValue value = Scalar(fvCollection);
        for (int i = 0; i < collection->Count(); ++i) {
            TFormCollectionItem item;
            // Paths inside an item start afresh, relative to the item and not to the property that
            // holds the collection.
            WriteObject(collection->Items(i), AnsiString(), item.Properties);
            value.CollectionItems.push_back(std::move(item));
        }
        return value;
    }

    static void WriteStrings(
        const TStrings* strings, const AnsiString& prefix, std::vector<TFormProperty>& into)
    {
        if (strings->Count() == 0) return;
        TFormValue list = Scalar(fvList);
        for (int i = 0; i < strings->Count(); ++i)
            list.Items.push_back(Scalar(fvString, strings->Strings(i)));
        // With the prefix "Lines." the entry is named Lines.Strings.
        into.push_back({prefix + "Strings", {}, std::move(list)});
    }

    TComponent* FRoot;
    std::set<const TComponent*> FWritten;
    std::set<const TObject*> FActive;
};

} // namespace

TFormObject WriteComponentTree(TComponent* Root) { return TFormBuilder(Root).Build(); }

AnsiString WriteComponentToText(TComponent* Root) { return PrintForm(WriteComponentTree(Root)); }
