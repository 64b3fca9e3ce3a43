#include <gtest/gtest.h>

#include <algorithm>

#include "apps/designer/ObjectInspector.h"
#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

// A designed form with a handler for events, and a component whose properties
// have editors of their own.
class TInspectedForm : public TForm {
    GLOTTER_CLASS(TInspectedForm, TForm)
public:
    using TForm::TForm;
    void Button1Click(TObject* Sender) { }
};

GLOTTER_REGISTER_CLASS(TInspectedForm) { c.Handler("Button1Click", &TInspectedForm::Button1Click); }

class TInspectSample : public TComponent {
    GLOTTER_CLASS(TInspectSample, TComponent)
public:
    using TComponent::TComponent;
    AnsiString About;
    AnsiString Mode = "Zeta";
    AnsiString Fails;
};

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
    TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    AnsiString GetValue() override { return "(Dbl click here ...)"; }
    void Edit() override { ++Edits; }
    static inline int Edits = 0;
};

// Picked from an unsorted list only.
class TSampleModeProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {paValueList, paReadOnly}; }
    void GetValues(const TGetStrProc& Proc) override
    {
        Proc("Zeta");
        Proc("Alpha");
    }
};

// A dialog that fails.
class TSampleFailsProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {paDialog}; }
    void Edit() override { throw Exception("The dialog could not open"); }
};

void RegisterSampleEditors()
{
    static bool done = false;
    if (done) return;
    done = true;
    auto type = [](const char* Name) { return GetPropInfo(TInspectSample::StaticClass(), Name)->PropType; };
    RegisterPropertyEditor(
        type("About"), TInspectSample::StaticClass(), "About", PropertyEditorClass<TSampleAboutProperty>());
    RegisterPropertyEditor(
        type("Mode"), TInspectSample::StaticClass(), "Mode", PropertyEditorClass<TSampleModeProperty>());
    RegisterPropertyEditor(
        type("Fails"), TInspectSample::StaticClass(), "Fails", PropertyEditorClass<TSampleFailsProperty>());
}

std::vector<AnsiString> ItemsOf(TComboBox* Combo)
{
    std::vector<AnsiString> items;
    for (int index = 0; index < Combo->Items()->Count(); ++index)
        items.push_back(Combo->Items()->Strings(index));
    return items;
}

bool Contains(const std::vector<AnsiString>& Paths, const AnsiString& Path)
{
    return std::find(Paths.begin(), Paths.end(), Path) != Paths.end();
}

class ObjectInspector : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterSampleEditors();
        Form = new TInspectedForm(nullptr);
        Form->SetName("Form1");
        Button1 = new TButton(Form);
        Button1->SetName("Button1");
        Button1->SetParent(Form);
        Button1->SetBounds(16, 8, 75, 25);
        Button1->SetCaption("OK");
        Edit1 = new TEdit(Form);
        Edit1->SetName("Edit1");
        Edit1->SetParent(Form);
        Sample = new TInspectSample(Form);
        Sample->SetName("Sample1");
        Designer = std::make_unique<TFormDesigner>(Form);
        Inspector = new TObjectInspector(nullptr);
        Inspector->OnChanged = [this] { ++Changes; };
    }

    void TearDown() override
    {
        delete Inspector;
        Designer.reset();
        delete Form;
    }

    // Answers every message box with OK and keeps its text.
    TModalHandlerScope AnswerBoxes()
    {
        return TModalHandlerScope([this](TCustomForm* Box) {
            if (auto* message = dynamic_cast<TMessageForm*>(Box))
                Boxes.push_back(message->Message()->Caption());
            CloseModal(Box, mrOk);
        });
    }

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
    std::vector<AnsiString> Boxes;
    int Changes = 0;
};

} // namespace

TEST_F(ObjectInspector, ShowsARowPerPropertyInNameOrderWithValuesAndExpandsSubProperties)
{
    Inspector->Inspect(Button1, Designer.get());

    std::vector<AnsiString> paths = Inspector->RowPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end(),
        [](const AnsiString& a, const AnsiString& b) { return CompareText(a, b) < 0; }));
    EXPECT_TRUE(Contains(paths, "Caption"));
    EXPECT_TRUE(Contains(paths, "Name"));
    EXPECT_FALSE(Contains(paths, "OnClick")) << "events have their own page";
    EXPECT_FALSE(Contains(paths, "Font.Name")) << "sub-properties start collapsed";
    EXPECT_EQ(Inspector->RowValue("Caption"), "OK");
    EXPECT_EQ(Inspector->RowValue("Left"), "16");
    EXPECT_EQ(Inspector->RowValue("Font"), "(TFont)");
    EXPECT_EQ(Inspector->RowValue("Font.Name"), Button1->Font()->Name());
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Left")), "16");
    EXPECT_EQ(Inspector->Grid()->Cells(0, GridRowOf("Font")), "+ Font");
    EXPECT_EQ(Inspector->Header()->Caption(), "Button1: TButton");

    ASSERT_TRUE(Inspector->SelectRow("Font.Name"));
    EXPECT_TRUE(Inspector->IsExpanded("Font"));
    EXPECT_EQ(Inspector->SelectedPath(), "Font.Name");
    int font = GridRowOf("Font");
    EXPECT_EQ(Inspector->Grid()->Cells(0, font), "- Font");
    // The font's own properties follow it, in their name order: Name is the fourth.
    EXPECT_EQ(GridRowOf("Font.Charset"), font + 1);
    EXPECT_EQ(GridRowOf("Font.Name"), font + 4);
    EXPECT_EQ(Inspector->Grid()->Cells(0, font + 4), "    Name");
    EXPECT_EQ(Inspector->Grid()->Cells(1, font + 4), Button1->Font()->Name());
    EXPECT_EQ(Inspector->Grid()->Row(), font + 4);

    ASSERT_TRUE(Inspector->SetExpanded("Font", false));
    EXPECT_FALSE(Contains(Inspector->RowPaths(), "Font.Name"));
    EXPECT_EQ(Inspector->SelectedPath(), "Font") << "closing a row selects it in place of its hidden child";
    EXPECT_FALSE(Inspector->SetExpanded("Caption", true));
    EXPECT_FALSE(Inspector->SelectRow("NoSuchProperty"));
    EXPECT_FALSE(Inspector->SelectRow("Font.NoSuchProperty"));
}

TEST_F(ObjectInspector, SetsASubPropertyAndReadsTheRowsThatFollowIt)
{
    Inspector->Inspect(Button1, Designer.get());
    ASSERT_TRUE(Inspector->EnterValue("Font.Size", "20"));

    EXPECT_EQ(Button1->Font()->Size(), 20);
    // Height follows Size; its row was read again with the set.
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Font.Height")), IntToStr(Button1->Font()->Height()));
    EXPECT_EQ(Inspector->Grid()->Cells(1, GridRowOf("Font.Size")), "20");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Designer->ModifiedCount(), 1);
    EXPECT_TRUE(Inspector->IsExpanded("Font")) << "a set keeps what was open";
    EXPECT_EQ(Inspector->SelectedPath(), "Font.Size");
}

TEST_F(ObjectInspector, RefreshShowsValuesChangedElsewhere)
{
    Inspector->Inspect(Button1, Designer.get());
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
    for (const AnsiString& path : events)
        EXPECT_EQ(GetPropInfo(Button1, path)->Kind(), tkMethod) << path;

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
    ChooseItem(Inspector->PageTabs(), 1);
    EXPECT_TRUE(Inspector->EventsPageShown());
}

// Every refused text leaves the object, the designer and the shown value as they were.
TEST_F(ObjectInspector, RefusesBadValuesWithAMessageAndKeepsTheOldValue)
{
    struct TCase {
        const char* Path;
        const char* Text;
        const char* Message;
    };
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
        AnsiString shown = Inspector->ValueList()->Visible() ? Inspector->ValueList()->Text()
                                                             : Inspector->ValueEdit()->Text();
        EXPECT_EQ(shown, before) << "the value box shows the old value again";
    }
    EXPECT_EQ(Button1->Name(), "Button1");
    EXPECT_EQ(Button1->Left(), 16);
    EXPECT_EQ(Button1->DragMode(), dmManual);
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
