/*
 * Checks the design-time layer: the component palette, property editors, component editors and the
 * form designer that connects them. Sample classes publish properties of several kinds; a test
 * asks for the editor of one property or component, drives it with text as an object inspector
 * would, and checks the object behind it. Successful edits made with a designer are counted by it
 * as modifications. Registrations go into global tables that are not reset, so they remain in
 * force for tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classes/Events.h"
#include "platform/design/Design.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// The property editor lists and accepts these enumerator names as text.
GLOTTER_ENUM(TDesignShade, dsLight, dsMedium, dsDark)
GLOTTER_SHORTSTRING_TYPE(TDesignCaption)

class TDesignSample : public TComponent {
    GLOTTER_CLASS(TDesignSample, TComponent)
public:
    using TComponent::TComponent;
    AnsiString Caption;
    AnsiString About;
    AnsiString Hint;
    int Count = 0;
    // Must agree with the default given in the registration below.
    TDesignShade Shade = dsMedium;
    TComponent* Buddy = nullptr;
    TNotifyEvent OnClick;
};

// Adds nothing of its own. It exists so that editors registered for a base class and for a derived
// class can be told apart.
class TDesignSampleChild : public TDesignSample {
    GLOTTER_CLASS(TDesignSampleChild, TDesignSample)
public:
    using TDesignSample::TDesignSample;
};

// Publishes the fields as properties. About and Hint keep the plain string type, while Caption is
// given TDesignCaption, which brings the limit of 255 characters tested below.
GLOTTER_REGISTER_CLASS(TDesignSample)
{
    c.Property("About", &TDesignSample::About, &TDesignSample::About);
    c.Property("Buddy", &TDesignSample::Buddy, &TDesignSample::Buddy);
    c.Property("Caption", &TDesignSample::Caption, &TDesignSample::Caption).Type(TDesignCaption::Info());
    c.Property("Count", &TDesignSample::Count, &TDesignSample::Count).Default(0);
    c.Property("Hint", &TDesignSample::Hint, &TDesignSample::Hint);
    c.Property("OnClick", &TDesignSample::OnClick, &TDesignSample::OnClick);
    c.Property("Shade", &TDesignSample::Shade, &TDesignSample::Shade).Default(dsMedium);
}

GLOTTER_REGISTER_CLASS(TDesignSampleChild) { }

class TDesignForm : public TForm {
    GLOTTER_CLASS(TDesignForm, TForm)
public:
    using TForm::TForm;
    // Never needs to do anything: the tests use it as a named method that an event can be bound
    // to.
    void SampleClick(TObject* Sender) { }
};

// Registers the method under its name, which is how the designer can offer it for OnClick and find
// it again from text.
GLOTTER_REGISTER_CLASS(TDesignForm) { c.Handler("SampleClick", &TDesignForm::SampleClick); }

namespace {

// Shows a fixed text instead of the property's value, so a test can see that this editor was
// chosen.
class TAboutProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    AnsiString GetValue() override { return "(Dbl click here ...)"; }
    void Edit() override { ++Edits; }
    // Shared by all instances, because a new editor is made for each request. It is not reset, so
    // the expected count of 1 holds for a single Edit call in the process.
    static inline int Edits = 0;
};

// The "!" in front of the value marks this editor, as the "." marks the next one.
class TShoutingProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    AnsiString GetValue() override { return "!" + GetStrValue(); }
};

class TWhisperProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    AnsiString GetValue() override { return "." + GetStrValue(); }
};

PPropInfo Prop(const AnsiString& Name) { return GetPropInfo(TDesignSample::StaticClass(), Name); }

// Looks the property up in the instance's own class, so a derived instance can get a different
// editor. The editor is a temporary that is gone after the call.
AnsiString ValueOf(TPersistent* Instance, const AnsiString& Name, TFormDesigner* Designer = nullptr)
{
    return GetPropertyEditor(Instance, GetPropInfo(Instance, Name), Designer)->GetValue();
}

// Turns an interface that reports values through a callback into a vector that can be compared.
std::vector<AnsiString> Collect(const std::function<void(const TGetStrProc&)>& Source)
{
    std::vector<AnsiString> values;
    Source([&](const AnsiString& value) { values.push_back(value); });
    return values;
}

} // namespace

TEST(DesignPalette, RecordsPagesAndClassesInOrderWithoutDuplicates)
{
    RegisterComponents("Design Test A", {TDesignSample::StaticClass(), TDesignSampleChild::StaticClass()});
    RegisterComponents("Design Test B", {TDesignSampleChild::StaticClass()});
    // Page names ignore case, so this names the first page again. Its class is already there, and
    // the page stays as it was.
    RegisterComponents("design test a", {TDesignSample::StaticClass()});

    EXPECT_EQ(PaletteComponents("Design Test A"),
        (std::vector<TClass> {TDesignSample::StaticClass(), TDesignSampleChild::StaticClass()}));
    EXPECT_EQ(PaletteComponents("Design Test B"), (std::vector<TClass> {TDesignSampleChild::StaticClass()}));
    std::vector<AnsiString> pages = PalettePages();
    // The pages are searched for and only their relative order is checked, since other tests may
    // have added pages of their own.
    auto a = std::find(pages.begin(), pages.end(), "Design Test A");
    auto b = std::find(pages.begin(), pages.end(), "Design Test B");
    ASSERT_NE(a, pages.end());
    ASSERT_NE(b, pages.end());
    EXPECT_LT(a, b);
    EXPECT_THROW(RegisterComponents("Design Test A", {nullptr}), EComponentError);
}

TEST(DesignPropertyEditors, TheMostSpecificRegistrationWinsAndLaterBeatsEarlier)
{
    PTypeInfo longString = Prop("About")->PropType;
    // Tied to a class and a property name, the narrowest kind of registration.
    RegisterPropertyEditor(
        longString, TDesignSample::StaticClass(), "About", PropertyEditorClass<TAboutProperty>());
    // An empty name covers the properties of this type on the class. The next call registers the
    // same key once more and must win.
    RegisterPropertyEditor(
        longString, TDesignSampleChild::StaticClass(), "", PropertyEditorClass<TWhisperProperty>());
    RegisterPropertyEditor(
        longString, TDesignSampleChild::StaticClass(), "", PropertyEditorClass<TShoutingProperty>());

    TDesignSample sample(nullptr);
    sample.Hint = "hi";
    TDesignSampleChild child(nullptr);
    child.Hint = "hi";
    struct Case {
        TPersistent* instance;
        const char* property;
        const char* shown;
    } cases[] = {
        {&sample, "About", "(Dbl click here ...)"}, // by name on the class
        {&child, "about", "(Dbl click here ...)"}, // the name beats the class, ignoring case
        {&child, "Hint", "!hi"}, // the later of two equal registrations
        {&sample, "Hint", "hi"}, // no registration: the string editor
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(c.instance, c.property), c.shown) << c.property;

    TPropertyEditorPtr about = GetPropertyEditor(&sample, Prop("About"), nullptr);
    EXPECT_EQ(about->GetAttributes(), (TPropertyAttributes {paDialog, paReadOnly}));
    about->Edit();
    EXPECT_EQ(TAboutProperty::Edits, 1);
    EXPECT_EQ(about->GetComponent(0), &sample);
    // The editor was made for a single object, so index 1 does not exist.
    EXPECT_THROW(about->GetComponent(1), EListError);
}

TEST(DesignPropertyEditors, KindEditorsReadWriteAndRefuseBadValues)
{
    TDesignSample sample(nullptr);
    sample.Count = 7;
    TPropertyEditorPtr count = GetPropertyEditor(&sample, Prop("Count"), nullptr);
    EXPECT_EQ(count->GetValue(), "7");
    // Blanks around a number are accepted. Text that is no number raises an error and leaves the
    // property at 42.
    count->SetValue(" 42 ");
    EXPECT_EQ(sample.Count, 42);
    EXPECT_THROW(count->SetValue("many"), EPropertyError);
    EXPECT_EQ(sample.Count, 42);

    TPropertyEditorPtr shade = GetPropertyEditor(&sample, Prop("Shade"), nullptr);
    EXPECT_TRUE(shade->GetAttributes().Contains(paValueList));
    EXPECT_EQ(Collect([&](const TGetStrProc& p) { shade->GetValues(p); }),
        (std::vector<AnsiString> {"dsLight", "dsMedium", "dsDark"}));
    shade->SetValue("dsDark");
    EXPECT_EQ(sample.Shade, dsDark);
    EXPECT_THROW(shade->SetValue("dsPurple"), EPropertyError);
    EXPECT_EQ(shade->GetValue(), "dsDark");

    TPropertyEditorPtr caption = GetPropertyEditor(&sample, Prop("Caption"), nullptr);
    EXPECT_EQ(caption->GetEditLimit(), 255);
    // A value that is too long is cut to 255 characters without an error.
    caption->SetValue(AnsiString(300, 'x'));
    EXPECT_EQ(sample.Caption.size(), 255u);
}

TEST(DesignPropertyEditors, ColoursCursorsAndSetElementsShowAsTheFormFilesWriteThem)
{
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetColor(clBtnFace);
    TPropertyEditorPtr color = GetPropertyEditor(label, GetPropInfo(label, "Color"), nullptr);
    EXPECT_EQ(color->GetValue(), "clBtnFace");
    EXPECT_TRUE(color->GetAttributes().Contains(paValueList));
    std::vector<AnsiString> colours = Collect([&](const TGetStrProc& p) { color->GetValues(p); });
    EXPECT_EQ(colours.front(), "clBlack");
    EXPECT_NE(std::find(colours.begin(), colours.end(), "clWindow"), colours.end());
    color->SetValue("clRed");
    EXPECT_EQ(label->Color(), clRed);
    // 255 is the number of clRed, so the name comes back. 123456 has no name and is shown as a
    // number.
    color->SetValue("255");
    EXPECT_EQ(color->GetValue(), "clRed") << "a number with a name shows the name";
    color->SetValue("123456");
    EXPECT_EQ(color->GetValue(), "123456");
    EXPECT_THROW(color->SetValue("clPurpleish"), EPropertyError);
    EXPECT_EQ(label->Color(), TColor(123456));

    TPropertyEditorPtr cursor = GetPropertyEditor(label, GetPropInfo(label, "Cursor"), nullptr);
    EXPECT_EQ(cursor->GetValue(), "crDefault");
    cursor->SetValue("crIBeam");
    EXPECT_EQ(label->Cursor(), crIBeam);

    TFont* font = label->Font();
    font->SetStyle({fsItalic});
    std::vector<TPropertyEditorPtr> elements;
    // A set property offers one sub-editor per element. The editor of the whole set is a
    // temporary, so the elements moved into the vector must work after it is gone.
    GetPropertyEditor(font, GetPropInfo(font, "Style"), nullptr)->GetProperties([&](TPropertyEditorPtr element) {
        elements.push_back(std::move(element));
    });
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0]->GetName(), "fsBold");
    EXPECT_EQ(elements[0]->GetValue(), "False");
    EXPECT_EQ(elements[1]->GetName(), "fsItalic");
    EXPECT_EQ(elements[1]->GetValue(), "True");
    // Starting from italic alone, the first write gives bold and italic, the second leaves bold.
    // Each write has to start from the current set, or it would undo the one before.
    elements[0]->SetValue("True");
    elements[1]->SetValue("false");
    EXPECT_EQ(font->Style(), TFontStyles({fsBold}));
    EXPECT_THROW(elements[2]->SetValue("maybe"), EPropertyError);
    EXPECT_EQ(font->Style(), TFontStyles({fsBold}));
}

TEST(DesignPropertyEditors, MultipleSelectionWritesAllAndReportsEquality)
{
    TDesignSample first(nullptr);
    TDesignSample second(nullptr);
    second.Count = 3;
    TPropertyEditorPtr count = GetPropertyEditor(&first, Prop("Count"), nullptr);
    // Adds a second object to the same editor. The counts 0 and 3 differ at first; one SetValue
    // then writes 5 to both.
    count->AddPropEntry(&second, Prop("Count"));
    EXPECT_FALSE(count->AllEqual());
    count->SetValue("5");
    EXPECT_TRUE(count->AllEqual());
    EXPECT_EQ(second.Count, 5);
}

TEST(DesignDesigner, ComponentReferencesHandlersAndModificationsGoThroughTheFormsDesigner)
{
    // Created with new because the form is deleted below while the designer still exists.
    auto* form = new TDesignForm(nullptr);
    form->SetName("DesignForm1");
    auto* sample = new TDesignSample(form);
    sample->SetName("Sample1");
    auto* other = new TDesignSample(form);
    other->SetName("Other");
    TFormDesigner designer(form);
    // A component finds the designer through the form that owns it, and the form finds it
    // directly.
    EXPECT_EQ(Designer(sample), &designer);
    EXPECT_EQ(Designer(form), &designer);

    TPropertyEditorPtr buddy = GetPropertyEditor(sample, Prop("Buddy"), Designer(sample));
    // The form itself comes first, then its components in the order of their creation.
    EXPECT_EQ(Collect([&](const TGetStrProc& p) { buddy->GetValues(p); }),
        (std::vector<AnsiString> {"DesignForm1", "Sample1", "Other"}));
    // The name is matched ignoring case, and the editor then shows the component's own spelling.
    buddy->SetValue("other");
    EXPECT_EQ(sample->Buddy, other);
    EXPECT_EQ(buddy->GetValue(), "Other");
    EXPECT_THROW(buddy->SetValue("Nobody"), EPropertyError);
    EXPECT_EQ(sample->Buddy, other);

    TPropertyEditorPtr onClick = GetPropertyEditor(sample, Prop("OnClick"), &designer);
    // The candidates are the handlers registered for the form's class.
    EXPECT_EQ(Collect([&](const TGetStrProc& p) { onClick->GetValues(p); }),
        (std::vector<AnsiString> {"SampleClick"}));
    onClick->SetValue("SampleClick");
    EXPECT_TRUE(static_cast<bool>(sample->OnClick));
    EXPECT_EQ(onClick->GetValue(), "SampleClick");
    // One for Buddy and one for OnClick. The refused "Nobody" does not count as a modification.
    EXPECT_EQ(designer.ModifiedCount(), 2);

    delete form;
    // Deleting the form clears the designer's pointer to it, so no dangling pointer stays behind.
    EXPECT_EQ(designer.Form(), nullptr);
}

TEST(DesignDesigner, ProjectDirectoryComesFromTheDesignerOrTheToolServices)
{
    TDesignForm form(nullptr);
    TFormDesigner designer(&form);
    EXPECT_EQ(designer.GetProjectDirectory(), "");

    TToolServices services;
    services.SetProjectName("/home/dev/project/demo.bpr");
    SetToolServices(&services);
    EXPECT_EQ(ToolServices()->GetProjectName(), "/home/dev/project/demo.bpr");
    // Without a directory of its own the designer uses the one of the project file, ending in a
    // slash.
    EXPECT_EQ(designer.GetProjectDirectory(), "/home/dev/project/");
    // The designer's own setting comes before the tool services, and the missing slash is added.
    designer.SetProjectDirectory("/srv/other");
    EXPECT_EQ(designer.GetProjectDirectory(), "/srv/other/");
    // The services object is local to this test, so the global pointer must be cleared before it
    // goes out of scope.
    SetToolServices(nullptr);

    TDesignSample loose(nullptr);
    EXPECT_EQ(Designer(&loose), nullptr);
    // Removing the hook cuts the link on both sides: the form has no designer and the designer has
    // no form.
    SetDesignerHook(&form, nullptr);
    EXPECT_EQ(Designer(&form), nullptr);
    EXPECT_EQ(designer.Form(), nullptr);
}

namespace {

// Notes which verbs were run. Verb 1 also reports a modification, but only if there is a designer,
// since an editor can be requested with none.
class TSampleEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() override { return 2; }
    AnsiString GetVerb(int Index) override { return Index == 0 ? "About ..." : "Edit Samples"; }
    void ExecuteVerb(int Index) override
    {
        Executed.push_back(Index);
        if (Index == 1 && Designer()) Designer()->Modified();
    }
    std::vector<int> Executed;
};

// Its verb count and text differ from those of TSampleEditor, so a test can see which editor was
// found.
class TChildEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() override { return 1; }
    AnsiString GetVerb(int Index) override { return "Child"; }
};

} // namespace

TEST(DesignComponentEditors, TheNearestRegisteredAncestorGivesTheEditor)
{
    RegisterComponentEditor(TDesignSample::StaticClass(), ComponentEditorClass<TSampleEditor>());
    TDesignForm form(nullptr);
    TFormDesigner designer(&form);
    // An instance of the derived class, while the editor is registered for its base, so the lookup
    // has to climb one level.
    auto* sample = new TDesignSampleChild(&form);

    TComponentEditorPtr editor = GetComponentEditor(sample, &designer);
    ASSERT_EQ(editor->GetVerbCount(), 2);
    EXPECT_EQ(editor->GetVerb(1), "Edit Samples");
    // Edit runs verb 0, as the recorded 0, 1 shows. That verb reports nothing, so the designer
    // counts one modification.
    editor->Edit();
    editor->ExecuteVerb(1);
    EXPECT_EQ(static_cast<TSampleEditor*>(editor.get())->Executed, (std::vector<int> {0, 1}));
    EXPECT_EQ(designer.ModifiedCount(), 1);
    EXPECT_EQ(editor->Component(), sample);

    // A registration for the class itself now beats the inherited one. The base class keeps its
    // editor with two verbs, and the form, which has no registration, gets an editor without
    // verbs.
    RegisterComponentEditor(TDesignSampleChild::StaticClass(), ComponentEditorClass<TChildEditor>());
    EXPECT_EQ(GetComponentEditor(sample, &designer)->GetVerb(0), "Child");
    TDesignSample plain(nullptr);
    EXPECT_EQ(GetComponentEditor(&plain, nullptr)->GetVerbCount(), 2);
    EXPECT_EQ(GetComponentEditor(&form, &designer)->GetVerbCount(), 0);
}
