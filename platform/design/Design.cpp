/*
 * Keeps process-wide registries for palette classes, property editors and component editors, and
 * links each designed form to its designer. Registration calls append to static vectors; a lookup
 * scans its vector for the best match and runs that registration's factory, falling back to a
 * built-in editor. The inspector's path starts at GetComponentProperties, which makes one editor
 * per published property. An editor reads from its first object, writes to all of them and then
 * reports through Modified to the designer. A single watcher object holds the form-to-designer map
 * and clears a designer's form pointer when that form is destroyed. Nothing here takes a lock.
 */
#include "platform/design/Design.h"

#include <map>

#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

// ------------------------------------------------------------------ palette

namespace {

std::vector<TPaletteEntry>& Palette()
{
    // A function-local static is built on the first call, so static initializers in other source
    // files can register classes whatever order they run in.
    static std::vector<TPaletteEntry> palette;
    return palette;
}

// The same class may stand on several pages; only a repeat of class and page together counts. Page
// names differing only in ASCII case are the same page.
bool OnPage(const AnsiString& Page, TClass ComponentClass)
{
    for (const TPaletteEntry& entry : Palette())
        if (entry.ComponentClass == ComponentClass && SameText(entry.Page, Page)) return true;
    return false;
}

} // namespace

void RegisterComponents(const AnsiString& Page, const std::vector<TClass>& Classes)
{
    for (TClass componentClass : Classes) {
        // A null entry raises in the middle of the list, and the classes before it stay
        // registered.
        if (!componentClass) throw EComponentError("Cannot register a missing class on palette page " + Page);
        if (!OnPage(Page, componentClass)) Palette().push_back({Page, componentClass});
    }
}

void RegisterComponents(const AnsiString& Page, std::initializer_list<TClass> Classes)
{
    RegisterComponents(Page, std::vector<TClass>(Classes));
}

// The reference is to the live list, so a later RegisterComponents may invalidate iterators and
// element pointers taken from it.
const std::vector<TPaletteEntry>& RegisteredComponents() { return Palette(); }

std::vector<AnsiString> PalettePages()
{
    std::vector<AnsiString> pages;
    for (const TPaletteEntry& entry : Palette()) {
        bool known = false;
        // The spelling registered first is the one reported: entries for "Samples" and then
        // "SAMPLES" give the single page "Samples".
        for (const AnsiString& page : pages)
            known = known || SameText(page, entry.Page);
        if (!known) pages.push_back(entry.Page);
    }
    return pages;
}

std::vector<TClass> PaletteComponents(const AnsiString& Page)
{
    std::vector<TClass> classes;
    for (const TPaletteEntry& entry : Palette())
        if (SameText(entry.Page, Page)) classes.push_back(entry.ComponentClass);
    return classes;
}

// ------------------------------------------------------ designer and tool services

// Hears of the destruction of designed forms, so that no designer keeps a
// dangling form. It is never freed, like the forms' application.
class TDesignerWatcher : public TComponent {
public:
    TDesignerWatcher()
        : TComponent(nullptr)
    {
    }

    // Keyed by the base class pointer so that Notification can look up its argument without a
    // cast. Neither side is owned. For each entry, the designer's FForm points back at the key;
    // SetDesignerHook and Notification must change both together.
    std::map<const TComponent*, TFormDesigner*> Designers;

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        // Notices may concern components that are not designed forms; those are not in the map and
        // are ignored.
        auto found = Designers.find(AComponent);
        if (found == Designers.end()) return;
        // Cleared before the erase, because the iterator is invalid afterwards. With FForm null,
        // the designer's destructor will not touch the destroyed form.
        found->second->FForm = nullptr;
        Designers.erase(found);
    }
};

namespace {

TDesignerWatcher& Watcher()
{
    static TDesignerWatcher* watcher = new TDesignerWatcher;
    return *watcher;
}

TToolServices* ToolServicesInstance = nullptr;

// The result tells the sending control whether the message was taken. A control with no designer
// up its owner chain gets false and handles the message itself.
bool OfferToDesigner(TControl* Sender, TMessage& Message)
{
    TFormDesigner* designer = Designer(Sender);
    return designer && designer->IsDesignMsg(Sender, Message);
}

// Controls know nothing of designers; this library hands their messages on.
const bool DesignHookInstalled = (SetDesignMessageHook(OfferToDesigner), true);

} // namespace

TFormDesigner::TFormDesigner(TCustomForm* AForm)
{
    // FForm is still null here from its member initializer; SetDesignerHook sets it, and first
    // detaches a designer the form already had.
    if (AForm) SetDesignerHook(AForm, this);
}

TFormDesigner::~TFormDesigner()
{
    // A null FForm means that the form was destroyed first, or was detached or given to another
    // designer, so there is no map entry left to remove.
    if (FForm) SetDesignerHook(FForm, nullptr);
}

void TFormDesigner::Modified()
{
    // Counted before the callback runs, so a handler that reads ModifiedCount sees the new number.
    ++FModifiedCount;
    // Calling an empty std::function would throw, hence the test.
    if (OnModified) OnModified();
}

AnsiString TFormDesigner::GetProjectDirectory() const
{
    // A directory set by hand wins over the tool services. It may be stored without a trailing
    // delimiter, which is added here on each read.
    if (!FProjectDirectory.empty()) return IncludeTrailingPathDelimiter(FProjectDirectory);
    if (ToolServicesInstance) {
        AnsiString project = ToolServicesInstance->GetProjectName();
        if (!project.empty()) return ExtractFilePath(project);
    }
    return "";
}

void TFormDesigner::GetComponentNames(TClass ClassType, const TGetStrProc& Proc) const
{
    if (!FForm) return;
    // Components without a name are left out, as GetComponent could not find them again from the
    // chosen text.
    if (FForm->InheritsFrom(ClassType) && !FForm->Name().empty()) Proc(FForm->Name());
    for (int index = 0; index < FForm->ComponentCount(); ++index) {
        TComponent* component = FForm->Components(index);
        if (component->InheritsFrom(ClassType) && !component->Name().empty()) Proc(component->Name());
    }
}

TComponent* TFormDesigner::GetComponent(const AnsiString& Name) const
{
    // An empty name is refused up front, so that it cannot match an unnamed form or component.
    if (!FForm || Name.empty()) return nullptr;
    if (SameText(FForm->Name(), Name)) return FForm;
    return FForm->FindComponent(Name);
}

AnsiString TFormDesigner::GetComponentName(const TComponent* Component) const
{
    return Component ? Component->Name() : AnsiString();
}

// Moves both ends of the link in step: the old designer of the form lets go, then the new designer
// leaves its old form, then the new pair is joined. Giving a form the designer it already has
// changes nothing.
void SetDesignerHook(TCustomForm* Form, TFormDesigner* Designer)
{
    if (!Form) return;
    TDesignerWatcher& watcher = Watcher();
    auto found = watcher.Designers.find(Form);
    if (found != watcher.Designers.end()) {
        if (found->second == Designer) return;
        // The replaced designer must forget the form, or its destructor would later detach the new
        // designer.
        found->second->FForm = nullptr;
        watcher.Designers.erase(found);
        // Paired with the FreeNotification at the end, so the watcher is not left registered with
        // a form it no longer tracks.
        Form->RemoveFreeNotification(&watcher);
    }
    if (!Designer) return;
    // A designer serves one form at a time. The nested call passes nullptr and so ends at the test
    // above, after clearing the old form's map entry.
    if (Designer->FForm) SetDesignerHook(Designer->FForm, nullptr);
    Designer->FForm = Form;
    watcher.Designers[Form] = Designer;
    // Asks the form to tell the watcher when it is destroyed; without this the map and FForm would
    // keep a dangling pointer.
    Form->FreeNotification(&watcher);
}

TFormDesigner* Designer(const TComponent* Component)
{
    const std::map<const TComponent*, TFormDesigner*>& designers = Watcher().Designers;
    // The walk begins at the component itself, so a form finds its own designer before that of an
    // owner further up.
    for (const TComponent* current = Component; current; current = current->Owner()) {
        auto found = designers.find(current);
        if (found != designers.end()) return found->second;
    }
    return nullptr;
}

TToolServices* ToolServices() { return ToolServicesInstance; }

// Only the pointer is kept. The caller must keep the object alive until it sets another one or
// nullptr, because GetProjectDirectory calls through it.
void SetToolServices(TToolServices* Services) { ToolServicesInstance = Services; }

// ---------------------------------------------------------- property editors

TPropertyEditor::TPropertyEditor(TFormDesigner* ADesigner, TPersistent* Instance, PPropInfo PropInfo)
    : FDesigner(ADesigner)
{
    // Guarantees at least one entry with a non-null object and property, which the getters and
    // GetPropInfo rely on when they use the front entry unchecked.
    if (!Instance || !PropInfo) throw EPropertyError("A property editor needs an object and a property");
    FEntries.push_back({Instance, PropInfo});
}

void TPropertyEditor::AddPropEntry(TPersistent* Instance, PPropInfo PropInfo)
{
    if (!Instance || !PropInfo) throw EPropertyError("A property editor needs an object and a property");
    FEntries.push_back({Instance, PropInfo});
}

// The base class does not know how to compare values, so it claims equality only for a single
// object. Editors for a concrete kind override this with a real comparison.
bool TPropertyEditor::AllEqual() { return FEntries.size() == 1; }

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

AnsiString TPropertyEditor::GetName() const { return GetPropInfo()->Name; }

TPersistent* TPropertyEditor::GetComponent(int Index) const
{
    if (Index < 0 || Index >= PropCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FEntries[Index].Instance;
}

AnsiString TPropertyEditor::GetStrValue() const
{
    return GetStrProp(FEntries.front().Instance, GetPropInfo());
}

void TPropertyEditor::SetStrValue(const AnsiString& Value)
{
    // Each object is written through its own property record. If a write raises, the objects
    // before it keep the new value and Modified is not reached.
    for (const TPropEntry& entry : FEntries)
        SetStrProp(entry.Instance, entry.Prop, Value);
    // Called once after the loop, so a change to five selected objects counts as one modification.
    Modified();
}

int64_t TPropertyEditor::GetOrdValue() const { return GetOrdProp(FEntries.front().Instance, GetPropInfo()); }

void TPropertyEditor::SetOrdValue(int64_t Value)
{
    for (const TPropEntry& entry : FEntries)
        SetOrdProp(entry.Instance, entry.Prop, Value);
    Modified();
}

double TPropertyEditor::GetFloatValue() const
{
    return GetFloatProp(FEntries.front().Instance, GetPropInfo());
}

void TPropertyEditor::SetFloatValue(double Value)
{
    for (const TPropEntry& entry : FEntries)
        SetFloatProp(entry.Instance, entry.Prop, Value);
    Modified();
}

TMethod TPropertyEditor::GetMethodValue() const
{
    return GetMethodProp(FEntries.front().Instance, GetPropInfo());
}

void TPropertyEditor::SetMethodValue(const TMethod& Value)
{
    for (const TPropEntry& entry : FEntries)
        SetMethodProp(entry.Instance, entry.Prop, Value);
    Modified();
}

TObject* TPropertyEditor::GetObjectValue() const
{
    return GetObjectProp(FEntries.front().Instance, GetPropInfo());
}

void TPropertyEditor::SetObjectValue(TObject* Value)
{
    for (const TPropEntry& entry : FEntries)
        SetObjectProp(entry.Instance, entry.Prop, Value);
    Modified();
}

void TPropertyEditor::Modified()
{
    // An editor may be made without a designer; the values are still written, but nobody is told.
    if (FDesigner) FDesigner->Modified();
}

bool TOrdinalProperty::AllEqual()
{
    int64_t first = GetOrdValue();
    // Starts at 1, since the first object supplies the value to compare with. The others are read
    // through the first entry's property record, so all entries must be of the same property.
    for (int index = 1; index < PropCount(); ++index)
        if (GetOrdProp(GetComponent(index), GetPropInfo()) != first) return false;
    return true;
}

AnsiString TIntegerProperty::GetValue()
{
    AnsiString ident;
    int64_t value = GetOrdValue();
    // The identifier lookup takes an int, so the range is tested before the cast; a value outside
    // 32 bits would otherwise be cut and could match a wrong identifier. It is shown as a plain
    // number instead.
    if (value >= INT32_MIN && value <= INT32_MAX && FindIntToIdent(GetPropType(), static_cast<int>(value), ident))
        return ident;
    return IntToStr(value);
}

void TIntegerProperty::SetValue(const AnsiString& Value)
{
    int identified = 0;
    // Identifiers are tried before numbers, and a match is stored without the range check below.
    if (FindIdentToInt(GetPropType(), Trim(Value), identified)) {
        SetOrdValue(identified);
        return;
    }
    int64_t number = 0;
    if (!TryStrToInt64(Trim(Value), number))
        throw EPropertyError("'" + Value + "' is not a valid integer value");
    PTypeInfo type = GetPropType();
    // The limits apply only when the type has a real range; equal minimum and maximum mean no
    // check. With limits 0 and 100, "150" raises and nothing is written.
    if (type->MinValue < type->MaxValue && (number < type->MinValue || number > type->MaxValue))
        throw EPropertyError(
            "Value must be between " + IntToStr(type->MinValue) + " and " + IntToStr(type->MaxValue));
    SetOrdValue(number);
}

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

AnsiString TCharProperty::GetValue()
{
    int64_t code = GetOrdValue();
    // Space, control characters and codes from 127 up are shown by number, as they would be hard
    // to see: 65 gives "A", 32 gives "#32".
    if (code > ' ' && code < 127) return AnsiString(1, static_cast<char>(code));
    return "#" + IntToStr(code);
}

void TCharProperty::SetValue(const AnsiString& Value)
{
    // A single character stands for itself, even a digit or "#": "7" stores 55, while "#7" stores
    // 7. The text is not trimmed, so one space is a valid value. The cast to unsigned char keeps
    // codes above 127 from turning negative.
    if (Value.size() == 1) {
        SetOrdValue(static_cast<unsigned char>(Value[0]));
        return;
    }
    int code = 0;
    // The length test leaves a lone "#" to the branch above. Codes run from 0 to 255, so "#256"
    // raises.
    if (Value.size() > 1 && Value[0] == '#' && TryStrToInt(Value.substr(1), code) && code >= 0
        && code <= 255) {
        SetOrdValue(code);
        return;
    }
    throw EPropertyError("Invalid property value");
}

AnsiString TEnumProperty::GetValue() { return GetEnumName(GetPropType(), GetOrdValue()); }

void TEnumProperty::GetValues(const TGetStrProc& Proc)
{
    for (const AnsiString& name : GetPropType()->EnumNames)
        Proc(name);
}

void TEnumProperty::SetValue(const AnsiString& Value)
{
    int64_t value = GetEnumValue(GetPropType(), Trim(Value));
    // A result below the type's lowest value is rejected before any object is written.
    if (value < GetPropType()->MinValue) throw EPropertyError("Invalid property value");
    SetOrdValue(value);
}

AnsiString TSetProperty::GetValue() { return SetToString(GetPropType(), GetOrdValue()); }

void TSetProperty::SetValue(const AnsiString& Value) { SetOrdValue(StringToSet(GetPropType(), Value)); }

void TSetProperty::GetProperties(const TGetPropEditProc& Proc)
{
    PTypeInfo elements = GetPropType()->CompType;
    // Without an element type there are no names or bounds to list, so the set shows no
    // sub-properties.
    if (!elements) return;
    // The ordinal of each element is also its bit number in the set's value, which is how
    // TSetElementProperty uses it.
    for (int64_t element = elements->MinValue; element <= elements->MaxValue; ++element)
        Proc(std::make_unique<TSetElementProperty>(
            Designer(), GetComponent(0), GetPropInfo(), static_cast<int>(element)));
}

TSetElementProperty::TSetElementProperty(
    TFormDesigner* ADesigner, TPersistent* Instance, PPropInfo PropInfo, int Element)
    : TPropertyEditor(ADesigner, Instance, PropInfo)
    , FElement(Element)
{
}

bool TSetElementProperty::AllEqual()
{
    bool first = GetValue() == "True";
    // Only this element's bit is compared, not the whole set. For element 1, the values 2 and 6
    // are equal because both have bit 1 set.
    for (int index = 1; index < PropCount(); ++index)
        if (((GetOrdProp(GetComponent(index), GetPropInfo()) >> FElement) & 1) != first) return false;
    return true;
}

AnsiString TSetElementProperty::GetName() const { return GetEnumName(GetPropType()->CompType, FElement); }

// For a set value of 5, binary 101, elements 0 and 2 show "True" and element 1 shows "False".
AnsiString TSetElementProperty::GetValue() { return (GetOrdValue() >> FElement) & 1 ? "True" : "False"; }

void TSetElementProperty::GetValues(const TGetStrProc& Proc)
{
    Proc("False");
    Proc("True");
}

void TSetElementProperty::SetValue(const AnsiString& Value)
{
    // The 1 is widened before the shift, so that elements from 31 up do not overflow an int. On a
    // value of 5, "True" for element 1 gives 7, and "False" for element 0 gives 4.
    int64_t bit = int64_t(1) << FElement;
    if (SameText(Trim(Value), "True"))
        SetOrdValue(GetOrdValue() | bit);
    else if (SameText(Trim(Value), "False"))
        SetOrdValue(GetOrdValue() & ~bit);
    else
        throw EPropertyError("Invalid property value");
}

bool TFloatProperty::AllEqual()
{
    double first = GetFloatValue();
    // The comparison is exact, with no tolerance, so values that print alike may still count as
    // different.
    for (int index = 1; index < PropCount(); ++index)
        if (GetFloatProp(GetComponent(index), GetPropInfo()) != first) return false;
    return true;
}

AnsiString TFloatProperty::GetValue() { return FloatToStr(GetFloatValue()); }

void TFloatProperty::SetValue(const AnsiString& Value)
{
    double number = 0;
    if (!TryStrToFloat(Trim(Value), number))
        throw EPropertyError("'" + Value + "' is not a valid floating point value");
    SetFloatValue(number);
}

bool TStringProperty::AllEqual()
{
    AnsiString first = GetStrValue();
    for (int index = 1; index < PropCount(); ++index)
        if (GetStrProp(GetComponent(index), GetPropInfo()) != first) return false;
    return true;
}

int TStringProperty::GetEditLimit()
{
    PTypeInfo type = GetPropType();
    // Replaces the base class limit of 255: only a tkString type has a stored maximum length, and
    // 0 lifts the limit for the other string kinds.
    return type->Kind == tkString ? static_cast<int>(type->MaxLength) : 0;
}

void TClassProperty::GetProperties(const TGetPropEditProc& Proc)
{
    // The cast yields null both for an unset property and for an object that is not a TPersistent;
    // either way there is nothing to expand.
    auto* object = dynamic_cast<TPersistent*>(GetObjectValue());
    // Goes back through GetPropertyEditor for each nested property, so registered editors apply at
    // this level too, and the nested editors report to the same designer.
    if (object) GetComponentProperties(object, tkProperties, Designer(), Proc);
}

AnsiString TClassProperty::GetValue() { return "(" + GetPropType()->Name + ")"; }

AnsiString TComponentProperty::GetValue()
{
    auto* component = dynamic_cast<TComponent*>(GetObjectValue());
    if (!component) return "";
    // Asking the designer first lets a derived designer override how a component is named.
    return Designer() ? Designer()->GetComponentName(component) : component->Name();
}

void TComponentProperty::GetValues(const TGetStrProc& Proc)
{
    if (Designer() && GetPropType()->ClassType) Designer()->GetComponentNames(GetPropType()->ClassType, Proc);
}

void TComponentProperty::SetValue(const AnsiString& Value)
{
    AnsiString name = Trim(Value);
    if (name.empty()) {
        SetObjectValue(nullptr);
        return;
    }
    // Names are resolved only through the designer, so without one any non-empty text raises.
    TComponent* component = Designer() ? Designer()->GetComponent(name) : nullptr;
    // A component that exists but is of the wrong class is refused like an unknown name, before
    // anything is written.
    if (!component || !component->InheritsFrom(GetPropType()->ClassType))
        throw EPropertyError("Invalid property value");
    SetObjectValue(component);
}

bool TMethodProperty::AllEqual()
{
    AnsiString first = GetValue();
    // Handlers are compared by name only; the object each one is bound to plays no part.
    for (int index = 1; index < PropCount(); ++index)
        if (GetMethodProp(GetComponent(index), GetPropInfo()).Name != first) return false;
    return true;
}

AnsiString TMethodProperty::GetValue() { return GetMethodValue().Name; }

void TMethodProperty::GetValues(const TGetStrProc& Proc)
{
    TCustomForm* form = Designer() ? Designer()->Form() : nullptr;
    if (!form) return;
    // Walks from the form's own class up to the root, so its own handlers are offered before
    // inherited ones.
    for (TClass current = form->ClassType(); current; current = current->Parent)
        for (const THandlerInfo& handler : current->Handlers)
            Proc(handler.Name);
}

void TMethodProperty::SetValue(const AnsiString& Value)
{
    AnsiString name = Trim(Value);
    if (name.empty()) {
        // An empty TMethod unbinds the event on every inspected object.
        SetMethodValue(TMethod());
        return;
    }
    TCustomForm* form = Designer() ? Designer()->Form() : nullptr;
    const THandlerInfo* handler = form ? form->ClassType()->FindHandler(name) : nullptr;
    if (!handler) throw EPropertyError("Invalid property value");
    // The handler is bound to the designed form, not to the inspected component, so the form is
    // the object it will run on.
    SetMethodValue(handler->Bind(form));
}

namespace {

// ComponentClass may be null and PropertyName may be empty; each then matches anything.
// PropertyType and EditorClass are checked when the entry is made.
struct TPropertyEditorRegistration {
    PTypeInfo PropertyType;
    TClass ComponentClass;
    AnsiString PropertyName;
    TPropertyEditorClass EditorClass;
};

std::vector<TPropertyEditorRegistration>& PropertyEditors()
{
    static std::vector<TPropertyEditorRegistration> editors;
    return editors;
}

// Higher is more specific; -1: the registration does not apply.
int MatchRank(const TPropertyEditorRegistration& Registration, const TPersistent* Instance, PPropInfo Prop)
{
    PTypeInfo type = Prop->PropType;
    bool exactType = Registration.PropertyType == type;
    // Only class types match through an ancestor; every other kind needs the very same type
    // record.
    bool ancestorType = !exactType && type->Kind == tkClass && Registration.PropertyType->Kind == tkClass
        && type->ClassType && Registration.PropertyType->ClassType
        && type->ClassType->InheritsFrom(Registration.PropertyType->ClassType);
    if (!exactType && !ancestorType) return -1;
    if (Registration.ComponentClass && !Instance->InheritsFrom(Registration.ComponentClass)) return -1;
    if (!Registration.PropertyName.empty() && !SameText(Registration.PropertyName, Prop->Name)) return -1;
    // The weights 1, 2 and 4 make each criterion outweigh all lesser ones together. A registration
    // naming the property with an ancestor type ranks 4, and beats an exact type with a component
    // class, which ranks 1 + 2 = 3.
    int rank = exactType ? 1 : 0;
    if (Registration.ComponentClass) rank += 2;
    if (!Registration.PropertyName.empty()) rank += 4;
    return rank;
}

TPropertyEditorPtr DefaultPropertyEditor(TFormDesigner* ADesigner, TPersistent* Instance, PPropInfo Prop)
{
    switch (Prop->Kind()) {
    case tkInteger:
        // TColor shares the integer kind, so it must be picked out by its type before the general
        // integer editor is chosen.
        if (Prop->PropType == TypeInfoOf<TColor>()) return std::make_unique<TColorProperty>(ADesigner, Instance, Prop);
        return std::make_unique<TIntegerProperty>(ADesigner, Instance, Prop);
    case tkChar:
    case tkWChar:
        return std::make_unique<TCharProperty>(ADesigner, Instance, Prop);
    case tkEnumeration:
        return std::make_unique<TEnumProperty>(ADesigner, Instance, Prop);
    case tkSet:
        return std::make_unique<TSetProperty>(ADesigner, Instance, Prop);
    case tkFloat:
        return std::make_unique<TFloatProperty>(ADesigner, Instance, Prop);
    case tkString:
    case tkLString:
    case tkWString:
        return std::make_unique<TStringProperty>(ADesigner, Instance, Prop);
    case tkClass:
        // A property of a component class is a reference chosen by name; any other object is
        // expanded into its own properties.
        if (Prop->PropType->ClassType && Prop->PropType->ClassType->InheritsFrom(TComponent::StaticClass()))
            return std::make_unique<TComponentProperty>(ADesigner, Instance, Prop);
        return std::make_unique<TClassProperty>(ADesigner, Instance, Prop);
    case tkMethod:
        return std::make_unique<TMethodProperty>(ADesigner, Instance, Prop);
    default:
        // The base editor shows an empty value and ignores what is typed, so an unsupported kind
        // is still listed.
        return std::make_unique<TPropertyEditor>(ADesigner, Instance, Prop);
    }
}

} // namespace

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const AnsiString& PropertyName,
    TPropertyEditorClass EditorClass)
{
    if (!PropertyType || !EditorClass)
        throw EPropertyError("A property editor registration needs a type and an editor class");
    // Repeats are kept rather than replaced; GetPropertyEditor lets the later of two equals win.
    PropertyEditors().push_back({PropertyType, ComponentClass, PropertyName, std::move(EditorClass)});
}

TPropertyEditorPtr GetPropertyEditor(TPersistent* Instance, PPropInfo Prop, TFormDesigner* ADesigner)
{
    const TPropertyEditorRegistration* best = nullptr;
    int bestRank = -1;
    for (const TPropertyEditorRegistration& registration : PropertyEditors()) {
        int rank = MatchRank(registration, Instance, Prop);
        // Using >= rather than > lets a later registration of equal rank take over, so a package
        // can override one loaded before it.
        if (rank >= 0 && rank >= bestRank) {
            best = &registration;
            bestRank = rank;
        }
    }
    if (best) return best->EditorClass(ADesigner, Instance, Prop);
    return DefaultPropertyEditor(ADesigner, Instance, Prop);
}

void GetComponentProperties(
    TPersistent* Instance, TTypeKinds Kinds, TFormDesigner* ADesigner, const TGetPropEditProc& Proc)
{
    // Each editor is handed to Proc as a unique_ptr; an editor Proc does not keep is destroyed.
    for (PPropInfo prop : GetPropList(Instance, Kinds))
        Proc(GetPropertyEditor(Instance, prop, ADesigner));
}

// --------------------------------------------------------- component editors

TComponentEditor::TComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner)
    : FComponent(AComponent)
    , FDesigner(ADesigner)
{
}

void TComponentEditor::Edit()
{
    // The default verb count is 0, so an editor without commands does nothing on double-click.
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

namespace {

struct TComponentEditorRegistration {
    TClass ComponentClass;
    TComponentEditorClass EditorClass;
};

std::vector<TComponentEditorRegistration>& ComponentEditors()
{
    static std::vector<TComponentEditorRegistration> editors;
    return editors;
}

// How many steps up the class chain Ancestor is; -1 when it is not an ancestor.
int ClassDistance(TClass Class, TClass Ancestor)
{
    int distance = 0;
    // A class is at distance 0 from itself, its parent at 1 and its grandparent at 2.
    for (TClass current = Class; current; current = current->Parent, ++distance)
        if (current == Ancestor) return distance;
    return -1;
}

} // namespace

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass)
{
    if (!ComponentClass || !EditorClass)
        throw EComponentError("A component editor registration needs a class and an editor class");
    ComponentEditors().push_back({ComponentClass, std::move(EditorClass)});
}

TComponentEditorPtr GetComponentEditor(TComponent* Component, TFormDesigner* ADesigner)
{
    const TComponentEditorRegistration* best = nullptr;
    int bestDistance = -1;
    for (const TComponentEditorRegistration& registration : ComponentEditors()) {
        int distance = ClassDistance(Component->ClassType(), registration.ComponentClass);
        // A negative bestDistance means nothing has matched yet. A smaller distance wins, so a
        // registration for the parent beats one for the grandparent, and <= gives a tie to the
        // later registration.
        if (distance >= 0 && (bestDistance < 0 || distance <= bestDistance)) {
            best = &registration;
            bestDistance = distance;
        }
    }
    if (best) return best->EditorClass(Component, ADesigner);
    // Callers therefore get an editor even for an unregistered class and need no null test in that
    // case.
    return std::make_unique<TComponentEditor>(Component, ADesigner);
}
