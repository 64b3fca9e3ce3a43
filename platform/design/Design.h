#pragma once
// The design-time interface: what a form designer offers to the packages it loads.
//
// Rules of the module:
// - Registrations are process-wide and last for the life of the program, as the
//   designer keeps a package loaded: palette pages with their component classes,
//   property editors by property type, component class and property name, and
//   component editors by component class.
// - A property editor is chosen among the registrations that match: the type is
//   the property's type (for class properties, also an ancestor class), the
//   component class, when given, is the inspected component's class or one of its
//   ancestors, and the property name, when given, is the property's name (ignoring
//   ASCII case). A registration naming the property beats one naming only the
//   component class, which beats one naming neither; an exact type beats an
//   ancestor class; among equals the later registration wins. Without a
//   registration the editor follows the property's kind (TIntegerProperty,
//   TEnumProperty, TStringProperty...).
// - A component editor is chosen by the nearest registered ancestor of the
//   component's class (the later registration for the same class wins); without
//   one the component gets a TComponentEditor with no commands.
// - A form under design has a TFormDesigner attached (SetDesignerHook); the
//   designer hears of modifications, knows the project's directory and sees the
//   mouse and keys of the form's controls first (IsDesignMsg). The tool
//   services, when the host provides them, give the current project's file name.
//
// Sections: palette, designer and tool services, property editors, component
// editors.
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"

class TControl;
class TCustomForm;
struct TMessage;

using TGetStrProc = std::function<void(const AnsiString& S)>;

// ------------------------------------------------------------------ palette

struct TPaletteEntry {
    AnsiString Page;
    TClass ComponentClass;
};

// Puts the classes on the palette page Page, in order; a class already on that
// page stays where it is.
void RegisterComponents(const AnsiString& Page, std::initializer_list<TClass> Classes);
void RegisterComponents(const AnsiString& Page, const std::vector<TClass>& Classes);
// Every registration in the order it was made.
const std::vector<TPaletteEntry>& RegisteredComponents();
// The page names in the order they first appeared.
std::vector<AnsiString> PalettePages();
// The classes on one page, in order (ignoring ASCII case in the page name).
std::vector<TClass> PaletteComponents(const AnsiString& Page);

// ------------------------------------------------------ designer and tool services

class TFormDesigner {
public:
    // Attaches itself to Form (may be nullptr) and detaches in its destructor.
    explicit TFormDesigner(TCustomForm* AForm = nullptr);
    virtual ~TFormDesigner();
    TFormDesigner(const TFormDesigner&) = delete;
    TFormDesigner& operator=(const TFormDesigner&) = delete;

    // The designed form; nullptr once the form is gone.
    TCustomForm* Form() const { return FForm; }

    // The form was changed and must be saved: counts and fires OnModified.
    virtual void Modified();
    int ModifiedCount() const { return FModifiedCount; }

    // The project's directory with its trailing separator: the one set here, else
    // the folder of the tool services' project file, else "".
    virtual AnsiString GetProjectDirectory() const;
    void SetProjectDirectory(const AnsiString& Value) { FProjectDirectory = Value; }

    // The components of the form (the form itself first) that are ClassType or
    // derive from it, in the form's component order.
    virtual void GetComponentNames(TClass ClassType, const TGetStrProc& Proc) const;
    // The form itself or one of its components by name (ignoring ASCII case).
    virtual TComponent* GetComponent(const AnsiString& Name) const;
    virtual AnsiString GetComponentName(const TComponent* Component) const;

    // A mouse or key message of a control of the designed form, before the control
    // sees it; true when the designer took it. None is taken by default.
    virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) { return false; }

    std::function<void()> OnModified;

private:
    friend void SetDesignerHook(TCustomForm* Form, TFormDesigner* Designer);
    friend class TDesignerWatcher;

    TCustomForm* FForm = nullptr;
    AnsiString FProjectDirectory;
    int FModifiedCount = 0;
};

// Attaches Designer to Form (nullptr detaches). A form has at most one designer;
// when the form is destroyed its designer forgets it.
void SetDesignerHook(TCustomForm* Form, TFormDesigner* Designer);
// The designer of Component's form: Component itself when it is a form with a
// designer, else the nearest owner that is; nullptr when there is none.
TFormDesigner* Designer(const TComponent* Component);

class TToolServices {
public:
    virtual ~TToolServices() = default;
    // The full file name of the current project; "" when no project is open.
    virtual AnsiString GetProjectName() const { return FProjectName; }
    void SetProjectName(const AnsiString& Value) { FProjectName = Value; }

private:
    AnsiString FProjectName;
};

// The host's tool services; nullptr when it offers none. Not owned.
TToolServices* ToolServices();
void SetToolServices(TToolServices* Services);

// ---------------------------------------------------------- property editors

GLOTTER_ENUM(TPropertyAttribute, paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate,
    paSortList, paReadOnly, paRevertable)
GLOTTER_SET(TPropertyAttributes, TPropertyAttribute)

class TPropertyEditor;
using TPropertyEditorPtr = std::unique_ptr<TPropertyEditor>;
using TGetPropEditProc = std::function<void(TPropertyEditorPtr Prop)>;

// Edits one published property of one or more inspected objects (all of the
// same property). Value texts are read from the first object and written to all.
class TPropertyEditor {
public:
    TPropertyEditor(TFormDesigner* ADesigner, TPersistent* Instance, PPropInfo PropInfo);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    // Adds another inspected object for a multiple selection.
    void AddPropEntry(TPersistent* Instance, PPropInfo PropInfo);

    // The inspector's calls, in the classic slot order.
    virtual void Activate() { }
    // True when every inspected object holds the same value.
    virtual bool AllEqual();
    // Double-click or the ellipsis button; nothing by default.
    virtual void Edit() { }
    virtual TPropertyAttributes GetAttributes();
    // The most bytes the inspector lets the user type; 0: no limit.
    virtual int GetEditLimit() { return 255; }
    virtual AnsiString GetName() const;
    // The editors of the sub-properties, for paSubProperties; none by default.
    virtual void GetProperties(const TGetPropEditProc& Proc) { }
    // The shown value; "" by default.
    virtual AnsiString GetValue() { return ""; }
    // The offered values, for paValueList; none by default.
    virtual void GetValues(const TGetStrProc& Proc) { }
    virtual void Initialize() { }
    // Takes a typed or chosen value; ignored by default.
    virtual void SetValue(const AnsiString& Value) { }

    TPersistent* GetComponent(int Index) const; // raises EListError out of range
    int PropCount() const { return static_cast<int>(FEntries.size()); }
    PPropInfo GetPropInfo() const { return FEntries.front().Prop; }
    PTypeInfo GetPropType() const { return GetPropInfo()->PropType; }
    TFormDesigner* Designer() const { return FDesigner; }

    // The value of the first object; the setters write every object and call Modified.
    AnsiString GetStrValue() const;
    void SetStrValue(const AnsiString& Value);
    int64_t GetOrdValue() const;
    void SetOrdValue(int64_t Value);
    double GetFloatValue() const;
    void SetFloatValue(double Value);
    TMethod GetMethodValue() const;
    void SetMethodValue(const TMethod& Value);
    TObject* GetObjectValue() const;
    void SetObjectValue(TObject* Value);
    // Tells the designer that the designed form changed.
    void Modified();

private:
    struct TPropEntry {
        TPersistent* Instance;
        PPropInfo Prop;
    };
    TFormDesigner* FDesigner;
    std::vector<TPropEntry> FEntries;
};

// Editors by kind, the classic ones a package derives from.
class TOrdinalProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
};

// A type with identifiers registered for the form files (RegisterIntegerConsts:
// colours, cursors) shows them and takes them besides numbers.
class TIntegerProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
    AnsiString GetValue() override;
    // Raises EPropertyError for a text that is neither an identifier of the type
    // nor a number of its range.
    void SetValue(const AnsiString& Value) override;
};

// A TColor: offers the colour identifiers (clBlack ... clWindowFrame).
class TColorProperty : public TIntegerProperty {
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paRevertable}; }
    void GetValues(const TGetStrProc& Proc) override;
};

class TCharProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
    // A printable character as itself, any other as "#n".
    AnsiString GetValue() override;
    void SetValue(const AnsiString& Value) override;
};

class TEnumProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override
    {
        return {paMultiSelect, paValueList, paSortList, paRevertable};
    }
    AnsiString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // Raises EPropertyError for a name that is not one of the type's.
    void SetValue(const AnsiString& Value) override;
};

class TSetProperty : public TOrdinalProperty {
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override
    {
        return {paMultiSelect, paSubProperties, paReadOnly, paRevertable};
    }
    AnsiString GetValue() override; // "[fsBold,fsItalic]"
    void SetValue(const AnsiString& Value) override;
    // One TSetElementProperty per element of the set's type, in the type's order.
    void GetProperties(const TGetPropEditProc& Proc) override;
};

// One element of a set property: True when the set holds it.
class TSetElementProperty : public TPropertyEditor {
public:
    TSetElementProperty(TFormDesigner* ADesigner, TPersistent* Instance, PPropInfo PropInfo, int Element);
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paSortList}; }
    AnsiString GetName() const override; // the element's name, "fsBold"
    AnsiString GetValue() override; // "True" or "False"
    void GetValues(const TGetStrProc& Proc) override;
    // Raises EPropertyError for a text other than True or False.
    void SetValue(const AnsiString& Value) override;

private:
    int FElement;
};

class TFloatProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
    AnsiString GetValue() override;
    void SetValue(const AnsiString& Value) override; // raises EPropertyError for a bad number
};

class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
    // A short string's byte limit; 0 for long strings.
    int GetEditLimit() override;
    AnsiString GetValue() override { return GetStrValue(); }
    void SetValue(const AnsiString& Value) override { SetStrValue(Value); }
};

// An object-valued property (a font, a string list): edited through its own
// published properties.
class TClassProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paReadOnly}; }
    void GetProperties(const TGetPropEditProc& Proc) override;
    AnsiString GetValue() override; // "(TFont)"
};

// A reference to another component of the designed form, chosen by name.
class TComponentProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override
    {
        return {paMultiSelect, paValueList, paSortList, paRevertable};
    }
    int GetEditLimit() override { return 127; }
    AnsiString GetValue() override; // the component's name, "" for none
    // The names the designer gives for the property's class.
    void GetValues(const TGetStrProc& Proc) override;
    // "" clears the reference; a name the designer does not know raises EPropertyError.
    void SetValue(const AnsiString& Value) override;
};

// An event: shows the name of the bound handler; binding by name looks the
// handler up in the designed form's class.
class TMethodProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override
    {
        return {paMultiSelect, paValueList, paSortList, paRevertable};
    }
    AnsiString GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // "" unbinds; a name the form class does not have raises EPropertyError.
    void SetValue(const AnsiString& Value) override;
};

using TPropertyEditorClass
    = std::function<TPropertyEditorPtr(TFormDesigner* Designer, TPersistent* Instance, PPropInfo PropInfo)>;

// The factory of editor class T, for RegisterPropertyEditor.
template<class T> TPropertyEditorClass PropertyEditorClass()
{
    return [](TFormDesigner* Designer, TPersistent* Instance, PPropInfo PropInfo) -> TPropertyEditorPtr {
        return std::make_unique<T>(Designer, Instance, PropInfo);
    };
}

// ComponentClass nullptr: any class; PropertyName "": any property of the type.
void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const AnsiString& PropertyName,
    TPropertyEditorClass EditorClass);
// The editor the registrations (or the property's kind) give for Prop of Instance.
TPropertyEditorPtr GetPropertyEditor(TPersistent* Instance, PPropInfo Prop, TFormDesigner* ADesigner);
// An editor for every published property of Instance of the given kinds, in name order.
void GetComponentProperties(
    TPersistent* Instance, TTypeKinds Kinds, TFormDesigner* ADesigner, const TGetPropEditProc& Proc);

// --------------------------------------------------------- component editors

// The context-menu commands ("verbs") and the double-click action of a component.
class TComponentEditor {
public:
    TComponentEditor(TComponent* AComponent, TFormDesigner* ADesigner);
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    // Double-click: runs command 0 when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(int Index) { }
    virtual AnsiString GetVerb(int Index) { return ""; }
    virtual int GetVerbCount() { return 0; }
    // Copies the component for the clipboard; the platform has no clipboard, so
    // nothing happens by default.
    virtual void Copy() { }

    TComponent* Component() const { return FComponent; }
    TFormDesigner* Designer() const { return FDesigner; }

private:
    TComponent* FComponent;
    TFormDesigner* FDesigner;
};

using TComponentEditorPtr = std::unique_ptr<TComponentEditor>;
using TComponentEditorClass
    = std::function<TComponentEditorPtr(TComponent* Component, TFormDesigner* Designer)>;

template<class T> TComponentEditorClass ComponentEditorClass()
{
    return [](TComponent* Component, TFormDesigner* Designer) -> TComponentEditorPtr {
        return std::make_unique<T>(Component, Designer);
    };
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
TComponentEditorPtr GetComponentEditor(TComponent* Component, TFormDesigner* ADesigner);
