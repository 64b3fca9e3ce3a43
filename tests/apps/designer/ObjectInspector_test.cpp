/*
 * Drives a TObjectInspector through its own calls and through simulated keys, clicks and focus
 * moves, and checks what it shows against the real properties behind it. The fixture builds a form
 * with a button, an edit and a sample component, puts a designer over the form, and leaves it to
 * each test to call Inspect, which fills the rows. A value is then compared in up to three places:
 * the object itself, RowValue and the grid cell. Whether a set went through is read from two
 * counters, Changes (raised by OnChanged) and the designer's ModifiedCount. Tests that expect
 * message boxes keep the scope from AnswerBoxes alive while they run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/designer/ObjectInspector.h"
#include "designer/GlotReg2.h"
#include "engine/Glotter.h"
#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"
#include "platform/windows/WindowManager.h"
#include "support/StoreRecords.h"

// A designed form with a handler for events, and a component whose properties
// have editors of their own.
class TInspectedForm : public TForm {
    GLOTTER_CLASS(TInspectedForm, TForm)
public:
    using TForm::TForm;
    // The body is empty because no test fires the event; only the registered name matters, which
    // the OnClick row offers and binds.
    void Button1Click(TObject* Sender) { }
};

GLOTTER_REGISTER_CLASS(TInspectedForm) { c.Handler("Button1Click", &TInspectedForm::Button1Click); }

class TInspectSample : public TComponent {
    GLOTTER_CLASS(TInspectSample, TComponent)
public:
    using TComponent::TComponent;
    AnsiString About;
    // Starts as the first entry of TSampleModeProperty's list, so the row shows "Zeta" before
    // anything is set.
    AnsiString Mode = "Zeta";
    AnsiString Fails;
};

// These names are the ones RegisterSampleEditors looks up. Getter and setter are both the field
// itself, so a set that passes the editor lands in the field without a further check.
GLOTTER_REGISTER_CLASS(TInspectSample)
{
    c.Property("About", &TInspectSample::About, &TInspectSample::About);
    c.Property("Fails", &TInspectSample::Fails, &TInspectSample::Fails);
    c.Property("Mode", &TInspectSample::Mode, &TInspectSample::Mode);
}

namespace {

// Read-only, with a dialog: counts the dialogs it opened.
class TSampleAboutProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    // The two attributes work independently: paReadOnly refuses typed text, while paDialog still
    // gives the row its ellipsis button and double click.
    TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    // Fixed text, whatever the property holds. A test that wants to know if typing got through
    // must therefore look at Sample->About, not at the row.
    AnsiString GetValue() override { return "(Dbl click here ...)"; }
    // Sets no property, yet the inspector raises OnChanged after it, since it cannot tell what a
    // dialog did.
    void Edit() override { ++Edits; }
    // Static because the inspector makes the editors and a test has no pointer to them. The count
    // outlives a test, so a test that uses it sets it to 0 first.
    static inline int Edits = 0;
};

// Picked from an unsorted list only.
class TSampleModeProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    // No sorting attribute is given, so the list keeps the order of GetValues. paReadOnly blocks
    // typing but not a pick from the list.
    TPropertyAttributes GetAttributes() override { return {paValueList, paReadOnly}; }
    void GetValues(const TGetStrProc& Proc) override
    {
        // Out of alphabetical order on purpose of the check: sorting would give Alpha, Zeta and
        // show at once. It also makes Zeta the item at index 0, which a test picks by index.
        Proc("Zeta");
        Proc("Alpha");
    }
};

// A dialog that fails.
class TSampleFailsProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    // Not read-only, so this row can be typed into and also has a dialog; the test of a typed
    // value followed by a dialog needs both.
    TPropertyAttributes GetAttributes() override { return {paDialog}; }
    // Throws before anything is set. The message is the text the tests expect in the box, so the
    // two must stay the same.
    void Edit() override { throw Exception("The dialog could not open"); }
};

// Must run before the sample is inspected, or its rows would get the editors their type has by
// default.
void RegisterSampleEditors()
{
    // SetUp runs for each test, but the registrations last as long as the process; the flag keeps
    // them from piling up.
    static bool done = false;
    if (done) return;
    done = true;
    // The property must be registered under exactly this name, as the result of GetPropInfo is
    // used without a check.
    auto type = [](const char* Name) { return GetPropInfo(TInspectSample::StaticClass(), Name)->PropType; };
    // All three properties are AnsiString, so the class and the property name are what tie each
    // editor to its own row and keep it off other string rows such as Caption.
    RegisterPropertyEditor(
        type("About"), TInspectSample::StaticClass(), "About", PropertyEditorClass<TSampleAboutProperty>());
    RegisterPropertyEditor(
        type("Mode"), TInspectSample::StaticClass(), "Mode", PropertyEditorClass<TSampleModeProperty>());
    RegisterPropertyEditor(
        type("Fails"), TInspectSample::StaticClass(), "Fails", PropertyEditorClass<TSampleFailsProperty>());
}

// Copies the items in the order shown, so that one comparison checks content, order and the
// absence of extra entries.
std::vector<AnsiString> ItemsOf(TComboBox* Combo)
{
    std::vector<AnsiString> items;
    for (int index = 0; index < Combo->Items()->Count(); ++index)
        items.push_back(Combo->Items()->Strings(index));
    return items;
}

// Compares whole paths: "Name" does not match a row "Font.Name", which lets tests tell a property
// from a sub-property of the same name.
bool Contains(const std::vector<AnsiString>& Paths, const AnsiString& Path)
{
    return std::find(Paths.begin(), Paths.end(), Path) != Paths.end();
}

// Holds one form, designer and inspector per test. Boxes and Changes start empty and add up over
// the whole test, so the expected totals include what earlier steps did.
class ObjectInspector : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterSampleEditors();
        // Made without an owner, so TearDown has to delete it. The components below are owned by
        // the form and go with it.
        Form = new TInspectedForm(nullptr);
        Form->SetName("Form1");
        Button1 = new TButton(Form);
        Button1->SetName("Button1");
        Button1->SetParent(Form);
        // Left 16 and Top 8 come back as the texts "16" and "8" in the tests below.
        Button1->SetBounds(16, 8, 75, 25);
        Button1->SetCaption("OK");
        // Gets no bounds, so its Left reads "0". It serves as the second object to inspect and as
        // the holder of a name that Button1 may not take.
        Edit1 = new TEdit(Form);
        Edit1->SetName("Edit1");
        Edit1->SetParent(Form);
        Sample = new TInspectSample(Form);
        Sample->SetName("Sample1");
        Designer = std::make_unique<TFormDesigner>(Form);
        // Has no owner either; it shows nothing until a test calls Inspect.
        Inspector = new TObjectInspector(nullptr);
        Inspector->OnChanged = [this] { ++Changes; };
    }

    // Takes things down from the user to the used: the inspector while its designer and object
    // still exist, then the designer, then the form with its components. No component is touched
    // by name here, so a test may delete Edit1 itself.
    void TearDown() override
    {
        delete Inspector;
        Designer.reset();
        delete Form;
    }

    // Answers every message box with OK and keeps its text.
    TModalHandlerScope AnswerBoxes()
    {
        // The caller must keep the returned scope in a variable; a discarded one would end at once
        // and leave the boxes unanswered. The handler writes to this fixture, so it must not
        // outlive the test.
        return TModalHandlerScope([this](TCustomForm* Box) {
            // Other modal forms are closed as well but leave no text, so the size of Boxes counts
            // message boxes only.
            if (auto* message = dynamic_cast<TMessageForm*>(Box))
                Boxes.push_back(message->Message()->Caption());
            CloseModal(Box, mrOk);
        });
    }

    // The grid has no heading row, so the place of a path in RowPaths is its grid row: the first
    // path is row 0. Gives -1 for a row that is not shown, such as a child of a closed parent.
    // Opening or closing a row moves those below it, so a result must be asked for again
    // afterwards.
    int GridRowOf(const AnsiString& Path) const
    {
        std::vector<AnsiString> paths = Inspector->RowPaths();
        auto found = std::find(paths.begin(), paths.end(), Path);
        return found == paths.end() ? -1 : static_cast<int>(found - paths.begin());
    }

    TInspectedForm* Form = nullptr;
    TButton* Button1 = nullptr;
    TEdit* Edit1 = nullptr;
    TInspectSample* Sample = nullptr;
    std::unique_ptr<TFormDesigner> Designer;
    TObjectInspector* Inspector = nullptr;
    // Texts of the answered message boxes, oldest first. Tests compare the whole list or clear it,
    // so a surprising extra box fails them.
    std::vector<AnsiString> Boxes;
    // Calls of OnChanged so far. A failed set must not raise it, and a dialog that returns raises
    // it even without a set.
    int Changes = 0;
};

} // namespace

// Looks at the closed state first and then opens Font by selecting a child, since the order, the
// markers and the row numbers differ between the two.
TEST_F(ObjectInspector, ShowsARowPerPropertyInNameOrderWithValuesAndExpandsSubProperties)
{
    Inspector->Inspect(Button1, Designer.get());

    std::vector<AnsiString> paths = Inspector->RowPaths();
    ASSERT_FALSE(paths.empty());
    // CompareText ignores case, so this is the order a reader expects. It holds for the top level
    // only, which is why it is checked before any row is open.
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end(),
        [](const AnsiString& a, const AnsiString& b) { return CompareText(a, b) < 0; }));
    EXPECT_TRUE(Contains(paths, "Caption"));
    EXPECT_TRUE(Contains(paths, "Name"));
    EXPECT_FALSE(Contains(paths, "OnClick")) << "events have their own page";
    EXPECT_FALSE(Contains(paths, "Font.Name")) << "sub-properties start collapsed";
    EXPECT_EQ(Inspector->RowValue("Caption"), "OK");
    EXPECT_EQ(Inspector->RowValue("Left"), "16");
    EXPECT_EQ(Inspector->RowValue("Font"), "(TFont)");
    // RowValue reads a sub-property even while its parent is closed and no grid row exists for it.
    EXPECT_EQ(Inspector->RowValue("Font.Name"), Button1->Font()->Name());
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Left")), "16");
    EXPECT_EQ(Inspector->Grid()->Cells(0, GridRowOf("Font")), "+ Font");
    EXPECT_EQ(Inspector->Header()->Caption(), "Button1: TButton");

    // Selecting a hidden child opens its parent, so no SetExpanded is needed before it.
    ASSERT_TRUE(Inspector->SelectRow("Font.Name"));
    EXPECT_TRUE(Inspector->IsExpanded("Font"));
    EXPECT_EQ(Inspector->SelectedPath(), "Font.Name");
    int font = GridRowOf("Font");
    EXPECT_EQ(Inspector->Grid()->Cells(0, font), "- Font");
    // The font's own properties follow it, in their name order: Name is the fourth.
    EXPECT_EQ(GridRowOf("Font.Charset"), font + 1);
    EXPECT_EQ(GridRowOf("Font.Name"), font + 4);
    // The name cell holds only the last part of the path, indented by four spaces; the full path
    // comes from RowPaths.
    EXPECT_EQ(Inspector->Grid()->Cells(0, font + 4), "    Name");
    EXPECT_EQ(Inspector->Grid()->Cells(1, font + 4), Button1->Font()->Name());
    EXPECT_EQ(Inspector->Grid()->Row(), font + 4);

    ASSERT_TRUE(Inspector->SetExpanded("Font", false));
    EXPECT_FALSE(Contains(Inspector->RowPaths(), "Font.Name"));
    EXPECT_EQ(Inspector->SelectedPath(), "Font") << "closing a row selects it in place of its hidden child";
    // Caption has no sub-properties, so there is nothing to open and the call reports failure.
    // Unknown names fail in the same way, at the top level and below Font.
    EXPECT_FALSE(Inspector->SetExpanded("Caption", true));
    EXPECT_FALSE(Inspector->SelectRow("NoSuchProperty"));
    EXPECT_FALSE(Inspector->SelectRow("Font.NoSuchProperty"));
}

TEST_F(ObjectInspector, SetsASubPropertyAndReadsTheRowsThatFollowIt)
{
    Inspector->Inspect(Button1, Designer.get());
    // No row was selected or opened before: EnterValue goes to the row itself, which leaves Font
    // open and Font.Size selected.
    ASSERT_TRUE(Inspector->EnterValue("Font.Size", "20"));

    EXPECT_EQ(Button1->Font()->Size(), 20);
    // Height follows Size; its row was read again with the set.
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Font.Height")), IntToStr(Button1->Font()->Height()));
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Font.Size")), "20");
    // Two rows show new text, Size and Height, but it was one set and counts once.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Designer->ModifiedCount(), 1);
    EXPECT_TRUE(Inspector->IsExpanded("Font")) << "a set keeps what was open";
    EXPECT_EQ(Inspector->SelectedPath(), "Font.Size");
}

TEST_F(ObjectInspector, RefreshShowsValuesChangedElsewhere)
{
    Inspector->Inspect(Button1, Designer.get());
    // Goes past the inspector, so its cell keeps the old "16" until Refresh reads the object
    // again.
    Button1->SetLeft(40);
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Left")), "16");
    Inspector->Refresh();
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Left")), "40");
    EXPECT_EQ(Changes, 0) << "reading is no change";
}

TEST_F(ObjectInspector, TheEventsPageShowsHandlerNamesAndBindsThem)
{
    Inspector->Inspect(Button1, Designer.get());
    Inspector->ShowEventsPage(true);
    EXPECT_TRUE(Inspector->EventsPageShown());
    EXPECT_EQ(Inspector->PageTabs()->TabIndex(), 1);
    EXPECT_EQ(Inspector->PageTabs()->Tabs()->Strings(1), "Events");
    std::vector<AnsiString> events = Inspector->RowPaths();
    EXPECT_TRUE(Contains(events, "OnClick"));
    EXPECT_FALSE(Contains(events, "Caption"));
    // Checks the page from the other side: not only is OnClick there, but no row of another kind
    // slipped in.
    for (const AnsiString& path : events)
        EXPECT_EQ(GetPropInfo(Button1, path)->Kind(), tkMethod) << path;

    // The list is filled with the handlers of the designed form; TInspectedForm registers one, so
    // exactly one item is expected.
    ASSERT_TRUE(Inspector->DropDown("OnClick"));
    EXPECT_EQ(ItemsOf(Inspector->ValueList()), std::vector<AnsiString> {"Button1Click"});
    ASSERT_TRUE(Inspector->EnterValue("OnClick", "Button1Click"));
    EXPECT_EQ(Button1->OnClick.HandlerName(), "Button1Click");
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("OnClick")), "Button1Click");

    // A row of the other page switches pages.
    ASSERT_TRUE(Inspector->SelectRow("Caption"));
    EXPECT_FALSE(Inspector->EventsPageShown());
    EXPECT_EQ(Inspector->PageTabs()->TabIndex(), 0);
    EXPECT_EQ(Inspector->RowValue("OnClick"), "Button1Click") << "values of the other page can be read";
    // Switches pages as a user's click on the tab would, where ShowEventsPage did it by call.
    ChooseItem(Inspector->PageTabs(), 1);
    EXPECT_TRUE(Inspector->EventsPageShown());
}

// Every refused text leaves the object, the designer and the shown value as they were.
TEST_F(ObjectInspector, RefusesBadValuesWithAMessageAndKeepsTheOldValue)
{
    struct TCase {
        const char* Path;
        const char* Text;
        // A part of the expected text, searched for with find, so the wording around it may
        // differ.
        const char* Message;
    };
    // Covers text that is no number, a number too large for a 32-bit integer (99999999999 against
    // 2147483647), an unknown enumeration name and bad component names. Names clash regardless of
    // case, so "edit1" is refused because of Edit1, and the form's own name is taken too.
    const TCase cases[] = {
        {"Left", "abc", "'abc' is not a valid integer value"},
        {"Left", "99999999999", "Value must be between"},
        {"DragMode", "dmSometimes", "Invalid property value"},
        {"Name", "1Button", "'1Button' is not a valid component name"},
        {"Name", "Edit1", "A component named Edit1 already exists"},
        {"Name", "edit1", "A component named edit1 already exists"},
        {"Name", "Form1", "A component named Form1 already exists"},
        {"Name", "", "A component needs a name"},
    };
    auto boxes = AnswerBoxes();
    Inspector->Inspect(Button1, Designer.get());
    for (const TCase& c : cases) {
        SCOPED_TRACE(AnsiString(c.Path) + " = '" + c.Text + "'");
        AnsiString before = Inspector->RowValue(c.Path);
        Boxes.clear();
        EXPECT_FALSE(Inspector->EnterValue(c.Path, c.Text));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find(c.Message), AnsiString::npos) << Boxes[0];
        EXPECT_EQ(Inspector->RowValue(c.Path), before);
        EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf(c.Path)), before);
        // A row uses one of the two boxes: DragMode has a list, Left and Name the plain edit. The
        // visible one is what the user would see.
        AnsiString shown = Inspector->ValueList()->Visible() ? Inspector->ValueList()->Text()
                                                             : Inspector->ValueEdit()->Text();
        EXPECT_EQ(shown, before) << "the value box shows the old value again";
    }
    // The rows were compared above; this asks the button itself, in case a row showed the old
    // value over a changed property.
    EXPECT_EQ(Button1->Name(), "Button1");
    EXPECT_EQ(Button1->Left(), 16);
    EXPECT_EQ(Button1->DragMode(), dmManual);
    EXPECT_EQ(Designer->ModifiedCount(), 0);
    EXPECT_EQ(Changes, 0);
    // The shown text entered again sets nothing, as typing it would not.
    EXPECT_TRUE(Inspector->EnterValue("Left", "16"));
    EXPECT_EQ(Designer->ModifiedCount(), 0);
    EXPECT_EQ(Changes, 0);

    Boxes.clear();
    // A good name still goes through, and a name that differs in case only is the component's own.
    EXPECT_TRUE(Inspector->EnterValue("Name", "OkButton"));
    EXPECT_TRUE(Inspector->EnterValue("Name", "OKBUTTON"));
    EXPECT_EQ(Button1->Name(), "OKBUTTON");
    EXPECT_EQ(Inspector->Header()->Caption(), "OKBUTTON: TButton");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(ObjectInspector, AValueListRowOffersItsValuesSortedAndAPickSetsIt)
{
    Inspector->Inspect(Button1, Designer.get());
    ASSERT_TRUE(Inspector->DropDown("DragMode"));
    EXPECT_TRUE(Inspector->ValueList()->Visible());
    EXPECT_FALSE(Inspector->ValueEdit()->Visible());
    EXPECT_TRUE(Inspector->ValueList()->DroppedDown());
    EXPECT_EQ(Inspector->ValueList()->Style(), csDropDown) << "an enumeration can also be typed";
    // Declared dmManual, dmAutomatic; offered sorted.
    EXPECT_EQ(ItemsOf(Inspector->ValueList()), (std::vector<AnsiString> {"dmAutomatic", "dmManual"}));
    EXPECT_EQ(Inspector->ValueList()->Text(), "dmManual");

    EXPECT_TRUE(Inspector->PickValue("DragMode", "dmAutomatic"));
    EXPECT_EQ(Button1->DragMode(), dmAutomatic);
    EXPECT_EQ(Inspector->RowValue("DragMode"), "dmAutomatic");
    // The count runs on through the test: the pick makes 1, the typed dmManual 2, the refused
    // calls add nothing, and the Enter at the end makes 3.
    EXPECT_EQ(Changes, 1);
    // A typed name of the list is taken as well.
    EXPECT_TRUE(Inspector->EnterValue("DragMode", "dmManual"));
    EXPECT_EQ(Button1->DragMode(), dmManual);

    EXPECT_FALSE(Inspector->PickValue("DragMode", "dmSometimes"));
    EXPECT_FALSE(Inspector->DropDown("Caption")) << "a row without a list";
    // "OK" is the caption already, but a pick needs a list, and this row has none.
    EXPECT_FALSE(Inspector->PickValue("Caption", "OK"));
    EXPECT_EQ(Changes, 2);

    // Typed into the list's own box and confirmed with Enter.
    Inspector->Show();
    ASSERT_TRUE(Inspector->SelectRow("DragMode"));
    // Emptied first, as the typed characters would otherwise join the text already there.
    Inspector->ValueList()->SetText("");
    TypeText(Inspector->ValueList(), "dmAutomatic");
    // The complete name stands in the box, yet nothing is set before Enter.
    EXPECT_EQ(Button1->DragMode(), dmManual);
    PressKey(Inspector->ValueList(), VK_RETURN);
    EXPECT_EQ(Button1->DragMode(), dmAutomatic);
    EXPECT_EQ(Changes, 3);
}

TEST_F(ObjectInspector, ReadOnlyRowsRefuseTypingAndAListOfThemIsPickedFrom)
{
    // Tests that type, press keys or click show the inspector first, so that the input reaches
    // visible controls.
    Inspector->Show();
    Inspector->Inspect(Sample, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("About"));
    EXPECT_EQ(Inspector->RowValue("About"), "(Dbl click here ...)");
    EXPECT_TRUE(Inspector->ValueEdit()->Visible());
    EXPECT_TRUE(Inspector->ValueEdit()->ReadOnly());
    TypeText(Inspector->ValueEdit(), "typed");
    PressKey(Inspector->ValueEdit(), VK_RETURN);
    EXPECT_EQ(Inspector->ValueEdit()->Text(), "(Dbl click here ...)");
    EXPECT_FALSE(Inspector->EnterValue("About", "typed"));
    EXPECT_EQ(Sample->About, "");

    ASSERT_TRUE(Inspector->SelectRow("Mode"));
    EXPECT_TRUE(Inspector->ValueList()->Visible());
    EXPECT_EQ(Inspector->ValueList()->Style(), csDropDownList);
    EXPECT_EQ(ItemsOf(Inspector->ValueList()), (std::vector<AnsiString> {"Zeta", "Alpha"}))
        << "kept unsorted";
    EXPECT_EQ(Inspector->ValueList()->Text(), "Zeta");
    // EnterValue counts as typing, so it is refused even for a text in the list; PickValue takes
    // the same text. "Omega" fails there because the list does not hold it.
    EXPECT_FALSE(Inspector->EnterValue("Mode", "Alpha"));
    EXPECT_EQ(Sample->Mode, "Zeta");
    EXPECT_FALSE(Inspector->PickValue("Mode", "Omega"));
    EXPECT_TRUE(Inspector->PickValue("Mode", "Alpha"));
    EXPECT_EQ(Sample->Mode, "Alpha");
    // A user's pick from the list itself.
    ChooseItem(Inspector->ValueList(), 0);
    EXPECT_EQ(Sample->Mode, "Zeta");

    // An object-valued row is read-only too.
    Inspector->Inspect(Button1, Designer.get());
    // Refused although it is the text shown. On a row that can be typed into, entering the shown
    // text succeeds and sets nothing.
    EXPECT_FALSE(Inspector->EnterValue("Font", "(TFont)"));
    // The two sets are the picks of Alpha and of Zeta on the sample; inspecting another object
    // does not reset either counter.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Designer->ModifiedCount(), 2);
}

TEST_F(ObjectInspector, TheEllipsisButtonAndDoubleClickRunTheDialogOfTheRow)
{
    auto boxes = AnswerBoxes();
    Inspector->Show();
    Inspector->Inspect(Sample, Designer.get());
    TSampleAboutProperty::Edits = 0;

    // Four ways lead to the same dialog, each raising the count by one: the call, the button, a
    // double click on the grid and one on the value box.
    ASSERT_TRUE(Inspector->EditRow("About"));
    EXPECT_EQ(TSampleAboutProperty::Edits, 1);
    EXPECT_TRUE(Inspector->EllipsisButton()->Visible());
    EXPECT_EQ(Inspector->EllipsisButton()->Caption(), "...");
    ClickControl(Inspector->EllipsisButton());
    EXPECT_EQ(TSampleAboutProperty::Edits, 2);
    Inspector->Grid()->DblClick();
    EXPECT_EQ(TSampleAboutProperty::Edits, 3);
    Inspector->ValueEdit()->DblClick();
    EXPECT_EQ(TSampleAboutProperty::Edits, 4);
    EXPECT_EQ(Changes, 4) << "a dialog may have set anything";

    // A row without a dialog gives false, and the button that About had is gone afterwards.
    EXPECT_FALSE(Inspector->EditRow("Mode"));
    EXPECT_FALSE(Inspector->EllipsisButton()->Visible());
    EXPECT_EQ(TSampleAboutProperty::Edits, 4);

    // A dialog that fails is reported and changes nothing.
    EXPECT_TRUE(Inspector->EditRow("Fails"));
    EXPECT_EQ(Boxes, std::vector<AnsiString> {"The dialog could not open"});
    EXPECT_EQ(Changes, 4);
}

TEST_F(ObjectInspector, TypingIsSetOnEnterOnLeavingTheRowAndWhenTheFocusGoes)
{
    auto boxes = AnswerBoxes();
    Inspector->Show();
    Inspector->Inspect(Button1, Designer.get());
    // The same edit box serves one row after another, so this pointer stays good while the
    // selection moves.
    TEdit* value = Inspector->ValueEdit();

    ASSERT_TRUE(Inspector->SelectRow("Caption"));
    EXPECT_EQ(value->Text(), "OK");
    // Selects the old text so that typing replaces it: "OK" becomes "Go", not a mix of both.
    value->SelectAll();
    TypeText(value, "Go");
    EXPECT_EQ(Button1->Caption(), "OK") << "nothing is set while typing";
    PressKey(value, VK_RETURN);
    EXPECT_EQ(Button1->Caption(), "Go");
    EXPECT_EQ(Changes, 1);

    // Another row, chosen on the grid.
    value->SelectAll();
    TypeText(value, "Stop");
    ChooseItem(Inspector->Grid(), GridRowOf("Left"));
    EXPECT_EQ(Button1->Caption(), "Stop");
    EXPECT_EQ(Inspector->SelectedPath(), "Left");
    EXPECT_EQ(value->Text(), "16");

    // The focus going to the grid.
    value->SelectAll();
    TypeText(value, "30");
    Inspector->Grid()->SetFocus();
    EXPECT_EQ(Button1->Left(), 30);

    // Escape puts the shown value back; the arrow keys move to the next row.
    value->SelectAll();
    TypeText(value, "77");
    PressKey(value, VK_ESCAPE);
    EXPECT_EQ(value->Text(), "30");
    // After Escape nothing typed is pending, so leaving the row sets nothing.
    PressKey(value, VK_DOWN);
    EXPECT_NE(Inspector->SelectedPath(), "Left");
    EXPECT_EQ(Button1->Left(), 30);
    // Go, Stop and 30, one for each way of confirming: Enter, another row, and the focus leaving.
    EXPECT_EQ(Changes, 3);
    EXPECT_TRUE(Boxes.empty());

    // A bad value typed, then another row: reported, the old value kept, and the row left.
    ASSERT_TRUE(Inspector->SelectRow("Left"));
    value->SelectAll();
    TypeText(value, "x");
    ChooseItem(Inspector->Grid(), GridRowOf("Top"));
    EXPECT_EQ(Boxes, std::vector<AnsiString> {"'x' is not a valid integer value"});
    EXPECT_EQ(Button1->Left(), 30);
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Left")), "30");
    EXPECT_EQ(Inspector->SelectedPath(), "Top");
    EXPECT_EQ(value->Text(), "8");
    EXPECT_EQ(Changes, 3);
}

TEST_F(ObjectInspector, KeysAndTheMarkerOnTheGridOpenRowsAndTypingGoesToTheValue)
{
    Inspector->Show();
    Inspector->Inspect(Button1, Designer.get());
    TStringGrid* grid = Inspector->Grid();
    ASSERT_TRUE(Inspector->SelectRow("Font"));
    // Sent straight to the grid's window, so the value box, which would take the character as
    // text, is not involved.
    SendMessage(grid->Handle(), WM_CHAR, '+', 0);
    EXPECT_TRUE(Inspector->IsExpanded("Font"));
    SendMessage(grid->Handle(), WM_CHAR, '-', 0);
    EXPECT_FALSE(Inspector->IsExpanded("Font"));

    // A click on the marker, left in the name cell.
    TRect cell = grid->CellRect(0, GridRowOf("Font"));
    // An empty rectangle would mean there is no cell on screen to click, and the positions below
    // would hit something else.
    ASSERT_GT(cell.Height(), 0);
    SendMessage(grid->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(cell.Left + 3, cell.Top + 3));
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(cell.Left + 3, cell.Top + 3));
    EXPECT_TRUE(Inspector->IsExpanded("Font"));
    // A click on the name itself only selects.
    int name = GridRowOf("Font.Name");
    TRect nameCell = grid->CellRect(0, name);
    // Four pixels in from the right edge is well away from the marker, which was hit three pixels
    // in from the left.
    SendMessage(grid->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(nameCell.Right - 4, nameCell.Top + 3));
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(nameCell.Right - 4, nameCell.Top + 3));
    EXPECT_EQ(Inspector->SelectedPath(), "Font.Name");
    EXPECT_TRUE(Inspector->IsExpanded("Font"));

    // The value box sits on the value cell of the selected row.
    TRect value = grid->CellRect(1, name);
    EXPECT_EQ(Inspector->ValueEdit()->Parent(), grid);
    // The box is a child of the grid, so its position and the cell rectangle use the same
    // coordinates and compare directly.
    EXPECT_EQ(Inspector->ValueEdit()->Left(), value.Left);
    EXPECT_EQ(Inspector->ValueEdit()->Top(), value.Top);

    ASSERT_TRUE(Inspector->SelectRow("Caption"));
    grid->SetFocus();
    // The key lands on the grid but starts a new value: "OK" is replaced by "n", and the focus
    // moves on so that further keys follow it.
    PressKey(grid, 'N');
    EXPECT_EQ(Inspector->ValueEdit()->Text(), "n");
    EXPECT_TRUE(Inspector->ValueEdit()->Focused());
    PressKey(Inspector->ValueEdit(), VK_RETURN);
    EXPECT_EQ(Button1->Caption(), "n");
}

TEST_F(ObjectInspector, ShowsNothingOnceTheObjectIsGoneOrForNone)
{
    Inspector->Inspect(Edit1, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("Text"));
    // Deleted while it is shown with a row selected, and no Inspect follows; the inspector has to
    // drop it by itself.
    delete Edit1;
    EXPECT_EQ(Inspector->Inspected(), nullptr);
    EXPECT_TRUE(Inspector->RowPaths().empty());
    EXPECT_FALSE(Inspector->ValueEdit()->Visible());
    EXPECT_EQ(Inspector->Grid()->Cells(0, 0), "");
    EXPECT_EQ(Inspector->Header()->Caption(), "");
    EXPECT_FALSE(Inspector->SelectRow("Text"));

    Inspector->Inspect(Button1, Designer.get());
    EXPECT_FALSE(Inspector->RowPaths().empty());
    Inspector->Inspect(nullptr, nullptr);
    EXPECT_TRUE(Inspector->RowPaths().empty());
    // With no object, reading gives an empty text and setting gives false, so callers need not ask
    // first whether anything is shown.
    EXPECT_EQ(Inspector->RowValue("Caption"), "");
    EXPECT_FALSE(Inspector->EnterValue("Caption", "x"));
}

TEST_F(ObjectInspector, ADesignerThatRefreshesOrInspectsAnotherObjectDuringASetIsSafe)
{
    // Runs inside EnterValue, while the set is still under way. The rows are rebuilt and then
    // replaced by those of Edit1, so nothing EnterValue held about the old row can be relied on
    // after the call.
    Designer->OnModified = [this] {
        Inspector->Refresh();
        Inspector->Inspect(Edit1, Designer.get());
    };
    Inspector->Inspect(Button1, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("Font.Name"));
    EXPECT_TRUE(Inspector->EnterValue("Font.Name", "Courier New"));
    EXPECT_EQ(Button1->Font()->Name(), "Courier New");
    EXPECT_EQ(Inspector->Inspected(), Edit1);
    EXPECT_EQ(Inspector->Header()->Caption(), "Edit1: TEdit");
    // The set on Button1 still counts once, though the inspector shows Edit1 by then; the refresh
    // and the switch add nothing.
    EXPECT_EQ(Changes, 1);
}

TEST_F(ObjectInspector, AValueBeingTypedIsSetBeforeAnotherObjectIsShown)
{
    Inspector->Show();
    Inspector->Inspect(Button1, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("Caption"));
    Inspector->ValueEdit()->SelectAll();
    TypeText(Inspector->ValueEdit(), "Go");
    // The pending text must go to Button1 before the rows change, or it would be lost or end up in
    // the form's Caption.
    Inspector->Inspect(Form, Designer.get());
    EXPECT_EQ(Button1->Caption(), "Go");
    EXPECT_EQ(Inspector->Header()->Caption(), "Form1: TInspectedForm");

    // The form cannot take the name of one of its components, which its own SetName allows.
    auto boxes = AnswerBoxes();
    EXPECT_FALSE(Inspector->EnterValue("Name", "Button1"));
    EXPECT_EQ(Form->Name(), "Form1");
    EXPECT_EQ(Boxes, std::vector<AnsiString> {"A component named Button1 already exists"});
}

// The kit's own rows, with its design package loaded: a TGlotter on a form with
// a menu, a memo and a radio group.
TEST_F(ObjectInspector, ShowsTheRowsOfTheKitsPropertyEditors)
{
    RegisterDesignPackage();
    // Turned on before the components below are created, so they come into a form that is already
    // in design mode.
    Form->SetDesigning(true);
    auto* glotter = new TGlotter(Form);
    glotter->SetName("Glotter1");
    glotter->SetParent(Form);
    auto* menu = new TMainMenu(Form);
    menu->SetName("MainMenu1");
    auto* item = new TMenuItem(Form);
    // The item is owned by the form as well as placed in the menu; both it and the menu are
    // offered for AdoptOn later.
    item->SetName("File1");
    menu->Items()->Add(item);
    auto* memo = new TMemo(Form);
    memo->SetName("Memo1");
    memo->SetParent(Form);
    auto* group = new TRadioGroup(Form);
    group->SetName("RadioGroup1");
    group->SetParent(Form);
    ASSERT_TRUE(glotter->AddLanguage("Svenska", nullptr));
    AddLanguageText(glotter, "Svenska", "Memo1", "Text", "Hej");
    auto boxes = AnswerBoxes();
    Inspector->Inspect(glotter, Designer.get());

    for (const char* path : {"About", "Languages"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Inspector->SelectRow(path));
        EXPECT_TRUE(Inspector->ValueEdit()->ReadOnly());
        EXPECT_TRUE(Inspector->EllipsisButton()->Visible());
        EXPECT_FALSE(Inspector->EnterValue(path, "typed"));
    }
    EXPECT_EQ(Inspector->RowValue("About"), "(Dbl click here ...)");
    EXPECT_EQ(Inspector->RowValue("Languages"), "(Languages ...)");

    ASSERT_TRUE(Inspector->DropDown("DefaultLanguage"));
    EXPECT_EQ(Inspector->ValueList()->Style(), csDropDownList);
    // Only Svenska was added, so English is there without being added and comes first.
    EXPECT_EQ(ItemsOf(Inspector->ValueList()), (std::vector<AnsiString> {"English", "Svenska"}))
        << "the languages only, in store order";
    EXPECT_FALSE(Inspector->EnterValue("DefaultLanguage", "Svenska"));
    EXPECT_TRUE(Inspector->PickValue("DefaultLanguage", "Svenska"));
    EXPECT_EQ(glotter->DefaultLanguage(), "Svenska");

    // The base class's attributes sort the names.
    ASSERT_TRUE(Inspector->DropDown("AdoptOn"));
    // Button1, Edit1 and Memo1 are on the form too but are not offered; the list holds the menu,
    // its item and the radio group.
    EXPECT_EQ(
        ItemsOf(Inspector->ValueList()), (std::vector<AnsiString> {"File1", "MainMenu1", "RadioGroup1"}));
    EXPECT_TRUE(Inspector->PickValue("AdoptOn", "RadioGroup1"));
    EXPECT_EQ(glotter->AdoptOn(), group);
    EXPECT_EQ(Inspector->RowValue("AdoptOn"), "RadioGroup1");

    ASSERT_TRUE(Inspector->EditRow("About"));
    // One box in all, from About: the refused entries on the read-only rows above gave false
    // without a message.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].substr(0, Boxes[0].find('\n')), "Glotter version 1.3");
    // The picks of DefaultLanguage and AdoptOn. Running the About dialog does not mark the form as
    // modified.
    EXPECT_EQ(Designer->ModifiedCount(), 2);

    // The Languages row opens the Language Editor.
    std::vector<AnsiString> shown;
    // Set up while the scope from AnswerBoxes is still alive, and it gets the editor form in its
    // place. The parameter Form hides the fixture's member of that name.
    TModalHandlerScope editor([&shown](TCustomForm* Form) {
        shown.push_back(Form->ClassName());
        CloseModal(Form, mrCancel);
    });
    ASSERT_TRUE(Inspector->EditRow("Languages"));
    EXPECT_EQ(shown, std::vector<AnsiString> {"TLangEditorForm"});
    EXPECT_EQ(Inspector->RowValue("Languages"), "(Languages ...)");
}

TEST_F(ObjectInspector, ARowIsAlwaysSelectedAndTheSameRowsStaySelectedAndOpenAcrossObjects)
{
    Inspector->Inspect(Button1, Designer.get());
    EXPECT_EQ(Inspector->SelectedPath(), Inspector->RowPaths().front());
    EXPECT_EQ(Inspector->Grid()->Row(), 0);
    ASSERT_TRUE(Inspector->SetExpanded("Font", true));
    ASSERT_TRUE(Inspector->SelectRow("Left"));
    // Selection and open rows are kept by path, not by row number, so Left stays selected even if
    // it stands elsewhere among the edit's rows.
    Inspector->Inspect(Edit1, Designer.get());
    EXPECT_EQ(Inspector->SelectedPath(), "Left");
    EXPECT_TRUE(Inspector->IsExpanded("Font"));
    EXPECT_EQ(Inspector->Grid()->Row(), GridRowOf("Left"));
    EXPECT_EQ(Inspector->ValueEdit()->Text(), "0");

    ASSERT_TRUE(Inspector->SelectRow("Text"));
    Inspector->Inspect(Button1, Designer.get());
    EXPECT_EQ(Inspector->SelectedPath(), Inspector->RowPaths().front()) << "a button has no Text";

    // No path of the other page exists here, so the selection falls back to the first row, as it
    // does for an object without the old row.
    Inspector->ShowEventsPage(true);
    EXPECT_EQ(Inspector->SelectedPath(), Inspector->RowPaths().front());
    EXPECT_EQ(Inspector->Grid()->Row(), 0);
}

// A value being typed is set first when its row closes or its dialog opens.
TEST_F(ObjectInspector, ClosingTheParentOrOpeningTheDialogOfARowBeingTypedIntoSetsItFirst)
{
    auto boxes = AnswerBoxes();
    Inspector->Show();
    Inspector->Inspect(Button1, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("Font.Name"));
    Inspector->ValueEdit()->SelectAll();
    TypeText(Inspector->ValueEdit(), "Courier New");
    // The row being typed into disappears with this call, so its text has to be set before the
    // rows are rebuilt.
    ASSERT_TRUE(Inspector->SetExpanded("Font", false));
    EXPECT_EQ(Button1->Font()->Name(), "Courier New");
    EXPECT_EQ(Inspector->SelectedPath(), "Font");
    EXPECT_FALSE(Inspector->IsExpanded("Font"));

    Inspector->Inspect(Sample, Designer.get());
    ASSERT_TRUE(Inspector->SelectRow("Fails"));
    // Fails is still empty, so there is no old text to select first.
    TypeText(Inspector->ValueEdit(), "typed");
    ASSERT_TRUE(Inspector->EditRow("Fails"));
    EXPECT_EQ(Sample->Fails, "typed");
    EXPECT_EQ(Boxes, std::vector<AnsiString> {"The dialog could not open"}) << "the dialog ran after the set";
    // The font name and the typed text; the dialog that threw adds nothing.
    EXPECT_EQ(Changes, 2);
}
