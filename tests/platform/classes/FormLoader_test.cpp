/*
 * Reads form text into live component trees and checks the result through the fixture classes,
 * from single values to nested components, references, events and errors. ReadForm builds a new
 * root for a given owner, while ReadRootInto fills a root that the caller already has. Property
 * setters and Loaded report to the shared FormLog(), so a test that compares the log clears it
 * just before the step it watches. The registration of a dynamic root class is shared in the same
 * way, and the test that uses it resets it before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "FormFixtures.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormWriter.h"

// Notes how it hears of the end of another component: whether it is itself going
// away, and the loading state of its owner at that moment.
class TRemovalWitness : public TComponent {
    GLOTTER_CLASS(TRemovalWitness, TComponent)
public:
    using TComponent::TComponent;
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // The witness also hears of its own removal, which is left out. The destroying state is
        // the witness's own, not that of the component named in the note.
        if (Operation == opRemove && AComponent != this)
            FormLog().push_back(Name() + " hears of " + AComponent->Name()
                + (HasState(csDestroying) ? " while going" : " while living") + ", owner "
                + StatesOf(Owner()));
        TComponent::Notification(AComponent, Operation);
    }
};

// The reader looks classes up by name, so without this registration the text "object Witness:
// TRemovalWitness" would end in a "not found" error before the witness existed.
GLOTTER_REGISTER_CLASS(TRemovalWitness) { }

namespace {

// Looks a component up by name among those the root owns, so nested ones are found too. A missing
// name and a component of another class both give null. The failure noted here does not stop the
// test, so a caller that goes on to use the pointer needs its own ASSERT.
template<class T> T* Find(TComponent* root, const char* name)
{
    auto* found = dynamic_cast<T*>(root->FindComponent(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The form is read without an owner, so the caller owns the root, and the unique_ptr frees it
// together with the components it owns.
std::unique_ptr<TComponent> ReadSample()
{
    return std::unique_ptr<TComponent>(ReadForm(ReadFormFixture("Sample.dfm"), nullptr));
}

} // namespace

TEST(FormLoader, ReadsNestedComponentsWithEveryKindOfValue)
{
    auto root = ReadSample();
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption, "Main form");
    EXPECT_EQ(form->Font()->Name, "Arial");
    EXPECT_EQ(form->Font()->Style, (TTestStyles {tsBold, tsItalic}));
    // Counts the components the form owns at any depth of the parent tree, without the form
    // itself: Panel1, Button1, Data1 and Data2.
    EXPECT_EQ(form->ComponentCount(), 4);

    auto* panel = Find<TTestPanel>(form, "Panel1");
    auto* button = Find<TTestControl>(form, "Button1");
    ASSERT_TRUE(panel && button);
    EXPECT_EQ(panel->Parent(), form);
    // Parent and owner differ for a nested control: the panel holds the button visually, but the
    // form being read owns it, which is why one FindComponent on the form reaches it.
    EXPECT_EQ(button->Parent(), panel);
    EXPECT_EQ(button->Owner(), form);
    EXPECT_EQ(panel->Align, taTop);
    EXPECT_EQ(panel->Buddy, button) << "a reference to a component read later";

    EXPECT_EQ(button->Tag(), 3);
    EXPECT_EQ(button->Left(), -20);
    EXPECT_EQ(button->Caption, "O'K\r\nnow");
    EXPECT_EQ(button->Hint, "A long hint that goes on and on, longer than sixty-four bytes, so it wraps");
    EXPECT_FALSE(button->Visible);
    EXPECT_DOUBLE_EQ(button->Ratio, 1.5);
    EXPECT_EQ(button->Letter, 'x');
    EXPECT_EQ(button->Font()->Color, tcRed);
    EXPECT_EQ(button->Font()->Size, 12);
    // Text() ends each string with a line feed, so the three strings "first", "zweite Zeile ä" and
    // an empty one give two line feeds at the end. The non-ASCII letter is held as two UTF-8
    // bytes.
    EXPECT_EQ(button->Items()->Text(), "first\nzweite Zeile \xC3\xA4\n\n");

    ASSERT_EQ(button->Columns()->Count(), 2);
    auto* first = button->Columns()->ItemAs<TTestColumn>(0);
    auto* second = button->Columns()->ItemAs<TTestColumn>(1);
    EXPECT_EQ(first->Caption, "Name");
    EXPECT_EQ(first->Width, 64);
    // References inside collection items are resolved like those of components, although an item
    // is not a component itself.
    EXPECT_EQ(first->Link, panel);
    EXPECT_EQ(second->Width, 100);
    ASSERT_EQ(second->SubColumns()->Count(), 1);
    EXPECT_EQ(second->SubColumns()->ItemAs<TTestColumn>(0)->Caption, "Inner");

    // Reading the sample has already filled the log, so it is emptied to leave only what the click
    // adds.
    FormLog().clear();
    ASSERT_TRUE(button->OnClick);
    button->OnClick(button);
    // The event keeps the name of its handler beside the bound call. The writer needs that name to
    // put the event back into text.
    EXPECT_EQ(GetMethodProp(button, GetPropInfo(button, "OnClick")).Name, "ButtonClick");
    EXPECT_THAT(FormLog(), testing::ElementsAre("ButtonClick"));

    auto* data = Find<TTestData>(form, "Data1");
    ASSERT_NE(data, nullptr);
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end and compare as empty.
    EXPECT_EQ(data->Payload, AnsiString("\x00\x01\x02\x03\x04", 5));
    EXPECT_EQ(data->Extra, 7);
    // The reader also stores a component in the form's field of the same name, here Button1 and
    // Data1. A component without such a field, like Panel1, is reached by name only.
    EXPECT_EQ(form->Button1, button);
    EXPECT_EQ(form->Data1, data);
}

// Fixes the order that components may rely on: ordinary properties come first, then
// pseudo-properties, and Loaded runs only when the whole tree has been read.
TEST(FormLoader, PropertiesThenPseudoPropertiesThenLoadedForTheWholeTree)
{
    FormLog().clear();
    auto root = ReadSample();
    // Data1's payload note already shows 'file.lan', so Source was set before it. Data2 reports an
    // empty payload because that pseudo-property is always present. In Loaded the csReading state
    // is gone but csLoading remains, and Panel1 already sees Button1 as its buddy, so references
    // are resolved before the first Loaded, even those to components further down the text.
    EXPECT_THAT(FormLog(),
        testing::ElementsAre("Panel1.Left [csLoading,csReading]", "Button1.Left [csLoading,csReading]",
            "Data1.Source", "Data1.Payload 5 bytes, source 'file.lan'", "Data2.Payload 0 bytes, source ''",
            "Loaded MainForm [csLoading]", "Loaded Panel1 [csLoading] buddy Button1",
            "Loaded Button1 [csLoading]", "Loaded Data1 [csLoading]", "Loaded Data2 [csLoading]"));
    EXPECT_EQ(StatesOf(root.get()), "[]");
    for (int i = 0; i < root->ComponentCount(); ++i)
        EXPECT_EQ(StatesOf(root->Components(i)), "[]") << root->Components(i)->Name();
}

TEST(FormLoader, ScalarForms)
{
    // Values may be written in a form other than the usual one for their type. $FFFFFFFF fills 32
    // bits and is taken as -1, a whole number serves for the floating-point Ratio, and the
    // character code 66 gives 'B'. A nil event is accepted and stays unset.
    auto root = std::unique_ptr<TComponent>(ReadForm("object F: TTestForm\n"
                                                     "  Left = $FFFFFFFF\n"
                                                     "  Ratio = 2\n"
                                                     "  Letter = 66\n"
                                                     "  Font.Color = $000000FF\n"
                                                     "  Font.Style = []\n"
                                                     "  OnClick = nil\n"
                                                     "end\n",
        nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    EXPECT_EQ(form->Left(), -1);
    EXPECT_DOUBLE_EQ(form->Ratio, 2);
    EXPECT_EQ(form->Letter, 'B');
    EXPECT_EQ(form->Font()->Color, tcRed);
    EXPECT_TRUE(form->Font()->Style.Empty());
    EXPECT_FALSE(form->OnClick);
}

TEST(FormLoader, ReferencesReachTheRootAndOtherFormsOfTheOwner)
{
    // The application owns both forms and, through them, their components, so the plain pointers
    // in this test must not be deleted by hand. They go when it leaves scope.
    TComponent application(nullptr);
    auto* other = new TTestForm(&application);
    other->SetName("Other");
    auto* thing = new TTestControl(other);
    thing->SetName("Thing");

    // Other.Thing names a component of another form, which is found through the shared owner.
    // Inside B, the name Main means the root that is still being read.
    TComponent* root = ReadForm("object Main: TTestForm\n"
                                "  Buddy = Other.Thing\n"
                                "  object B: TTestControl\n"
                                "    Buddy = Main\n"
                                "  end\n"
                                "end\n",
        &application);
    auto* form = dynamic_cast<TTestForm*>(root);
    EXPECT_EQ(form->Owner(), &application);
    EXPECT_EQ(form->Buddy, thing);
    EXPECT_EQ(Find<TTestControl>(form, "B")->Buddy, form);

    // The application already owns a form called Main, so the second one becomes Main_1. Only a
    // root is renamed like this; a repeated name inside one form is an error, as the table of
    // damaged files shows.
    TComponent* second = ReadForm("object Main: TTestForm\nend\n", &application);
    EXPECT_EQ(second->Name(), "Main_1") << "the name of a root is made unique among its owner's";
}

// References are resolved after reading, so an item can be destroyed while its Link still waits.
// The first list leaves two such links, one in the item and one in its sub-item. Both must be
// forgotten when the second list replaces the items, or resolving would write into freed objects.
TEST(FormLoader, CollectionReadAgainDropsTheReferencesOfItsOldItems)
{
    auto root = std::unique_ptr<TComponent>(ReadForm("object F: TTestForm\n"
                                                     "  Columns = <\n"
                                                     "    item\n"
                                                     "      Link = F\n"
                                                     "      SubColumns = < item Link = F end >\n"
                                                     "    end>\n"
                                                     "  Columns = < item Caption = 'kept' end >\n"
                                                     "end\n",
        nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_EQ(form->Columns()->Count(), 1);
    EXPECT_EQ(form->Columns()->ItemAs<TTestColumn>(0)->Caption, "kept");
    // The new item names no Link, so null here shows that the waiting reference of the old item
    // was not handed on to it.
    EXPECT_EQ(form->Columns()->ItemAs<TTestColumn>(0)->Link, nullptr);
}

TEST(FormLoader, UnregisteredRootClassDerivesFromTheFormClass)
{
    // Clears whatever was registered before, so that the unknown root class is certain to raise an
    // error here.
    RegisterDynamicRootClass(nullptr, nullptr);
    EXPECT_THROW(ReadForm("object Form9: TUnknownForm9\nend\n", nullptr), EReadError);

    // The reader makes a class for the unknown name with TTestForm as its parent and passes it to
    // this creator. The object must keep it and answer it from ClassType, or ClassName would give
    // the name of the form class.
    RegisterDynamicRootClass(
        TTestForm::StaticClass(), [](TClass dynamicClass, TComponent* owner) -> TComponent* {
            return new TDynamicTestForm(owner, dynamicClass);
        });
    auto root = std::unique_ptr<TComponent>(ReadForm("object Form9: TUnknownForm9\n"
                                                     "  Caption = 'Loose'\n"
                                                     "  OnClick = HandlerWithoutCode\n"
                                                     "  object B: TTestControl\n"
                                                     "  end\n"
                                                     "end\n",
        nullptr));
    // The registration outlasts the read, so it is taken back to let unknown root classes raise an
    // error again in later tests.
    RegisterDynamicRootClass(nullptr, nullptr);

    EXPECT_EQ(root->ClassName(), "TUnknownForm9");
    EXPECT_EQ(root->ClassParent(), TTestForm::StaticClass());
    // The class made at run time belongs to this form alone and does not enter the class registry,
    // so a lookup by name still finds nothing.
    EXPECT_EQ(GetClass("TUnknownForm9"), nullptr);
    auto* form = dynamic_cast<TTestForm*>(root.get());
    EXPECT_EQ(form->Caption, "Loose");
    EXPECT_FALSE(form->OnClick) << "a form without code has no handlers to bind";
    EXPECT_EQ(form->OnClick.HandlerName(), "HandlerWithoutCode");
    // An unbound event still keeps its handler name, so reading and writing such a form does not
    // lose the line.
    EXPECT_NE(WriteComponentToText(form).find("  OnClick = HandlerWithoutCode\n"), AnsiString::npos);
    EXPECT_EQ(Find<TTestControl>(form, "B")->Parent(), form);
}

TEST(FormLoader, ReadRootIntoFillsAnExistingRootAndUndoesItsComponentsOnError)
{
    TTestForm form(nullptr);
    // The root exists already and belongs to the caller. The text still sets its name and
    // properties, and new components become its own.
    ReadRootInto(&form,
        "object MainForm: TTestForm\n"
        "  Caption = 'Mine'\n"
        "  object Button1: TTestControl\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(form.Name(), "MainForm");
    EXPECT_EQ(form.Caption, "Mine");
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Parent(), &form);

    // The error comes in the last component, after A, the nested B and C exist, so the undo has
    // finished components at two levels to take away as well as the one in progress.
    TTestForm failing(nullptr);
    EXPECT_THROW(ReadRootInto(&failing,
                     "object F: TTestForm\n"
                     "  object A: TTestPanel\n"
                     "    object B: TTestControl\n"
                     "    end\n"
                     "  end\n"
                     "  object C: TTestControl\n"
                     "    Wrong = 1\n"
                     "  end\n"
                     "end\n"),
        EReadError);
    EXPECT_EQ(failing.ComponentCount(), 0);
    // Ownership and the parent tree are separate lists, so both are checked. The root itself
    // survives, with its loading states cleared.
    EXPECT_EQ(failing.ControlCount(), 0);
    EXPECT_EQ(StatesOf(&failing), "[]");
}

TEST(FormLoader, AFailedReadTearsItsComponentsDownAsGoingAwayWhileTheRootIsStillLoading)
{
    TTestForm failing(nullptr);
    FormLog().clear();
    EXPECT_THROW(ReadRootInto(&failing,
                     "object F: TTestForm\n"
                     "  object Witness: TRemovalWitness\n"
                     "  end\n"
                     "  object A: TTestControl\n"
                     "  end\n"
                     "  object B: TTestControl\n"
                     "    Wrong = 1\n"
                     "  end\n"
                     "end\n"),
        EReadError);
    // The newest component goes first, so the witness, created before the others, lives long
    // enough to hear of B and then A. It is already marked as going when B is removed, so the
    // marking covers the new components before the first is freed. The root leaves its loading
    // states only afterwards.
    EXPECT_THAT(FormLog(),
        testing::ElementsAre("Witness hears of B while going, owner [csLoading,csReading]",
            "Witness hears of A while going, owner [csLoading,csReading]"));
    EXPECT_EQ(failing.ComponentCount(), 0);
    EXPECT_EQ(StatesOf(&failing), "[]");
}

TEST(FormLoader, DamagedFilesRaiseReadErrorWithLineAndColumnAndFreeWhatWasBuilt)
{
    struct Case {
        const char* body; // inside "object F: TTestForm" ... "end"
        const char* message;
    } cases[] = {
        {"  Caption = 'open\n", "Line 2, column 13: Unterminated string"},
        {"  object A: TTestControl\n", "Line 4, column 1: 'end' expected but end of file found"},
        {"  object D: TTestData\n    Payload = { 0A 0 }\n  end\n",
            "Line 3, column 15: Odd number of hexadecimal"},
        {"  object A: TTestControl\n  end\n  object X: TNoSuchClass\n  end\n",
            "Line 4, column 3: Class TNoSuchClass not found"},
        {"  object A: TTestControl\n    Foo = 1\n  end\n", "Line 3, column 5: Property Foo does not exist"},
        {"  Font.Foo = 1\n", "Line 2, column 3: Property Font.Foo does not exist"},
        {"  Caption.Size = 1\n", "Line 2, column 3: Property Caption of Caption.Size is not an object"},
        {"  Left = 'abc'\n", "Line 2, column 10: Invalid value for property Left: integer expected"},
        {"  Caption = 5\n", "Line 2, column 13: Invalid value for property Caption: string expected"},
        {"  Align = taMiddle\n",
            "Line 2, column 11: Invalid value for property Align: taMiddle is not a value"},
        {"  Visible = 1\n", "Line 2, column 13: Invalid value for property Visible: Boolean identifier"},
        {"  Font.Style = [tsBold, tsBlink]\n",
            "Line 2, column 16: Invalid value for property Font.Style: tsBlink"},
        {"  Font.Color = clNoSuch\n", "Line 2, column 16: Invalid value for property Font.Color: integer"},
        {"  Letter = 300\n", "Line 2, column 3: Invalid property value 300 for Letter"},
        {"  Font = <>\n",
            "Line 2, column 10: Invalid value for property Font: value other than a collection"},
        {"  Columns = < item Width = 'x' end >\n",
            "Line 2, column 28: Invalid value for property Width: integer expected"},
        {"  Items.Strings = ( 'a' 5 )\n",
            "Line 2, column 25: Invalid value for property Items.Strings: string"},
        {"  OnClick = NoSuchHandler\n",
            "Line 2, column 13: Event handler NoSuchHandler of OnClick not found"},
        {"  Buddy = Nobody\n", "Line 2, column 11: Component Nobody not found for property Buddy"},
        {"  Buddy = 'Nobody'\n",
            "Line 2, column 11: Invalid value for property Buddy: TTestControl reference"},
        {"  object A: TTestControl\n  end\n  object A: TTestControl\n  end\n",
            "Line 4, column 3: A component named A already exists"},
        {"  object Data1: TTestControl\n  end\n",
            "Line 2, column 3: Component Data1 is a TTestControl, which does "
            "not fit the field Data1 of TTestForm"},
        {"  object D: TTestData\n    Payload = 5\n  end\n",
            "Line 3, column 15: Invalid value for property Payload: "
            "binary data expected"},
        {"  object D: TTestData\n    Extra = { 00 }\n  end\n",
            "Line 3, column 13: Invalid value for property "
            "Extra: integer expected"},
        {"  object S: TStringList\n  end\n", "Line 2, column 3: Class TStringList is not a component"},
    };
    for (const Case& test : cases) {
        AnsiString text = AnsiString("object F: TTestForm\n") + test.body + "end\n";
        TComponent owner(nullptr);
        try {
            ReadForm(text, &owner);
            // Without this, a text that is read with no error would pass unnoticed.
            ADD_FAILURE() << "no error for:\n" << text;
        } catch (const EReadError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(test.message)) << text;
        }
        // The root would belong to this owner, so a count of zero shows that the half-built form
        // was freed and not left behind.
        EXPECT_EQ(owner.ComponentCount(), 0) << text;
    }
}
