/*
 * Checks the standard controls (labels, edits, memos, buttons, check and radio buttons, combo and
 * list boxes) through form files, published properties, window messages and simulated user input.
 * The StdCtrlsForm tests load one form from text and fetch its controls by name; the StdCtrlsCombo
 * tests share a bare form with a single combo box that logs its events. A distinction runs through
 * them: input by the user fires events, while changes made in code mostly do it silently or not at
 * all. Painting and repaints are observed through a recording painter, a bitmap and the headless
 * widgetset's counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/WindowManager.h"

namespace {

// Some entries test the loader by their order. Label1 names Edit1 as its FocusControl before Edit1
// is defined, so the link has to be settled later. The combo box is declared sorted before its
// items arrive unsorted, and its ItemIndex comes after them because it needs them.
const char* const StdFormText = R"(object StdForm: TForm
  Left = 100
  Top = 100
  Caption = 'Standard controls'
  ClientHeight = 300
  ClientWidth = 400
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = '&Name:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 8
    Top = 24
    MaxLength = 10
    TabOrder = 0
    Text = 'Alice'
  end
  object Memo1: TMemo
    Left = 8
    Top = 56
    Lines.Strings = (
      'first line'
      'second line')
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object Button1: TButton
    Left = 300
    Top = 8
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 160
    AllowGrayed = True
    Caption = 'Remember me'
    State = cbGrayed
    TabOrder = 3
  end
  object GroupBox1: TGroupBox
    Left = 200
    Top = 160
    Caption = 'Options'
    TabOrder = 4
    object RadioButton1: TRadioButton
      Left = 8
      Top = 16
      Caption = 'Inside'
      Checked = True
      TabOrder = 0
    end
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 200
    Style = csDropDownList
    Sorted = True
    TabOrder = 5
    Items.Strings = (
      'Svenska'
      'English'
      'Deutsch')
    ItemIndex = 1
  end
  object ListBox1: TListBox
    Left = 8
    Top = 230
    MultiSelect = True
    TabOrder = 6
    Items.Strings = (
      'one'
      'two'
      'three')
  end
end
)";

// A published property as text: enumerations by name, other ordinals as
// numbers, strings as they are, string lists as their comma text.
std::string PropText(TObject* Instance, const std::string& Name)
{
    PPropInfo prop = GetPropInfo(Instance, Name);
    // A missing property gives a readable marker instead of a crash, so the failed comparison
    // shows which name was not found.
    if (!prop) return "<no " + Name + ">";
    switch (prop->Kind()) {
    case tkEnumeration:
        // Boolean properties come this way too, which is why the expected values read "True" and
        // "False" and not 1 and 0.
        return GetEnumName(prop->PropType, GetOrdProp(Instance, prop));
    case tkString:
    case tkLString:
        return GetStrProp(Instance, prop);
    case tkClass:
        if (auto* strings = dynamic_cast<TStrings*>(GetObjectProp(Instance, prop)))
            return strings->CommaText();
        return "<object>";
    default:
        return std::to_string(GetOrdProp(Instance, prop));
    }
}

struct StdCtrlsForm : testing::Test {
    std::unique_ptr<TCustomForm> Form {CreateFormFromText(StdFormText, nullptr)};
    // Gives null both for an unknown name and for a component of another class, so the type named
    // in the call has to fit the form text.
    template<class T> T* Get(const char* Name) { return dynamic_cast<T*>(Form->FindComponent(Name)); }
};

} // namespace

TEST_F(StdCtrlsForm, AFormFileFillsEveryControlAndRTTIReadsItBack)
{
    // Several rows are absent from the form text and check defaults: AutoSize, BorderStyle,
    // Alignment, DropDownCount and the list box's ItemIndex of -1. A grayed check box reads as not
    // checked, and the combo box's Text follows from its selected item.
    struct Case {
        const char* component;
        const char* property;
        const char* expected;
    } cases[] = {
        {"Label1", "Caption", "&Name:"},
        {"Label1", "AutoSize", "True"},
        {"Edit1", "Text", "Alice"},
        {"Edit1", "MaxLength", "10"},
        {"Edit1", "BorderStyle", "bsSingle"},
        {"Memo1", "Lines", "\"first line\",\"second line\""},
        {"Memo1", "ReadOnly", "True"},
        {"Memo1", "ScrollBars", "ssVertical"},
        {"Button1", "Caption", "OK"},
        {"Button1", "Default", "True"},
        {"Button1", "ModalResult", "1"},
        {"CheckBox1", "State", "cbGrayed"},
        {"CheckBox1", "Checked", "False"},
        {"CheckBox1", "Alignment", "taRightJustify"},
        {"RadioButton1", "Checked", "True"},
        {"GroupBox1", "Caption", "Options"},
        {"ComboBox1", "Style", "csDropDownList"},
        {"ComboBox1", "Items", "Deutsch,English,Svenska"},
        {"ComboBox1", "ItemIndex", "1"},
        {"ComboBox1", "Text", "English"},
        {"ComboBox1", "DropDownCount", "8"},
        {"ListBox1", "Items", "one,two,three"},
        {"ListBox1", "MultiSelect", "True"},
        {"ListBox1", "ItemIndex", "-1"},
    };
    for (const Case& test : cases) {
        TComponent* component = Form->FindComponent(test.component);
        ASSERT_NE(component, nullptr) << test.component;
        EXPECT_EQ(PropText(component, test.property), test.expected)
            << test.component << "." << test.property;
    }
    EXPECT_EQ(Get<TLabel>("Label1")->FocusControl(), Get<TEdit>("Edit1"));
    // The radio button is found through the form although it sits in the group box: the nesting in
    // the text sets the parent, while the form can still look it up by name.
    EXPECT_EQ(Get<TRadioButton>("RadioButton1")->Parent(), Get<TGroupBox>("GroupBox1"));
    // The declared type's own name is kept, so Text shows as TCaption and not as a plain string.
    EXPECT_EQ(GetPropInfo(Get<TEdit>("Edit1"), "Text")->PropType->Name, "TCaption");
    EXPECT_EQ(GetPropInfo(Get<TCheckBox>("CheckBox1"), "Alignment")->PropType->Name, "TLeftRight");
    EXPECT_EQ(GetPropInfo(Get<TComboBox>("ComboBox1"), "OnDrawItem")->PropType->Name, "TDrawItemEvent");
}

TEST_F(StdCtrlsForm, WritingTheFormAndReadingItAgainGivesTheSameText)
{
    AnsiString written = WriteComponentToText(Form.get());
    std::unique_ptr<TCustomForm> again(CreateFormFromText(written, nullptr));
    // Compares written text with written text, not with StdFormText, because writing leaves out
    // defaults and puts the combo box's items in sorted order.
    EXPECT_EQ(WriteComponentToText(again.get()), written);
    EXPECT_NE(written.find("Style = csDropDownList"), AnsiString::npos);
    EXPECT_NE(written.find("State = cbGrayed"), AnsiString::npos);
    // Checked is carried by State and the defaults are left out.
    EXPECT_EQ(written.find("Checked = False"), AnsiString::npos);
    EXPECT_EQ(written.find("DropDownCount"), AnsiString::npos);
}

TEST_F(StdCtrlsForm, ClassicDefaultSizes)
{
    struct Case {
        const char* className;
        int width;
        int height;
    } cases[] = {
        {"TLabel", 65, 17},
        {"TEdit", 121, 21},
        {"TMemo", 185, 89},
        {"TButton", 75, 25},
        {"TCheckBox", 97, 17},
        {"TRadioButton", 113, 17},
        {"TGroupBox", 185, 105},
        {"TComboBox", 145, 21},
        {"TListBox", 121, 97},
    };
    for (const Case& test : cases) {
        // Made by class name, as a form loader does it, and without an owner, so the unique_ptr is
        // what frees it. No form text sets a size here, so the control shows its own defaults.
        std::unique_ptr<TComponent> made(GetClass(test.className)->CreateComponent(nullptr));
        auto* control = dynamic_cast<TControl*>(made.get());
        ASSERT_NE(control, nullptr) << test.className;
        EXPECT_EQ(control->Width(), test.width) << test.className;
        EXPECT_EQ(control->Height(), test.height) << test.className;
    }
}

TEST_F(StdCtrlsForm, TypingHonoursMaxLengthReadOnlyAndCharCase)
{
    auto* edit = Get<TEdit>("Edit1");
    auto* memo = Get<TMemo>("Memo1");
    int changes = 0;
    edit->OnChange = [&changes](TObject*) { ++changes; };
    {
        // The handler runs inside ShowModal and has to close the form itself; CloseModal supplies
        // the result that ShowModal returns.
        TModalHandlerScope handler([&](TCustomForm* Shown) {
            TypeText(edit, "Bob Marley Jr"); // focusing selects all, so the text is replaced
            TypeText(memo, "ignored");
            CloseModal(Shown, mrOk);
        });
        EXPECT_EQ(Form->ShowModal(), mrOk);
    }
    EXPECT_EQ(edit->Text(), "Bob Marley");
    EXPECT_TRUE(edit->Modified());
    // "Bob Marley" is exactly the ten characters that MaxLength allows. Each of them fires
    // OnChange once, the first one while replacing "Alice", and the three characters of " Jr" are
    // refused without an event.
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(memo->Lines()->CommaText(), "\"first line\",\"second line\"");

    // The new case is applied to the text already there as well as to later text, and the edit no
    // longer counts as modified afterwards.
    edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(edit->Text(), "BOB MARLEY");
    EXPECT_FALSE(edit->Modified());
    // Code is not held to MaxLength.
    edit->SetText("a much longer text");
    EXPECT_EQ(edit->Text(), "A MUCH LONGER TEXT");
}

TEST_F(StdCtrlsForm, TypedUtf8CharactersAreNeverSplitByMaxLength)
{
    auto* edit = Get<TEdit>("Edit1");
    // MaxLength counts bytes. Five are used, so one is free: the two-byte character would need
    // seven and is dropped whole, and "!" then fills the sixth.
    edit->SetMaxLength(6);
    edit->SetText("abcde");
    Form->Show();
    // Puts the caret behind the last letter, so that the typed bytes are added and do not replace
    // a selection.
    edit->SetSelStart(5);
    // "ä" takes two bytes and no longer fits; "!" does; backspace takes a whole character.
    const unsigned char typed[] = {0xC3, 0xA4, '!'};
    // Each byte arrives in a message of its own, so the edit cannot decide on the first byte
    // alone; half a character would otherwise stay in the text.
    for (unsigned char byte : typed)
        SendMessage(edit->Handle(), WM_CHAR, byte, 0);
    EXPECT_EQ(edit->Text(), "abcde!");
    edit->SetText("x\xC3\xA4");
    // Character 8 is backspace. It removes both bytes of the last character, leaving "x".
    SendMessage(edit->Handle(), WM_CHAR, 8, 0);
    EXPECT_EQ(edit->Text(), "x");
}

TEST_F(StdCtrlsForm, AMemoTypesLineBreaksAndKeepsItsTextInItsLines)
{
    auto* memo = Get<TMemo>("Memo1");
    // The form text makes this memo read-only, and typing would be ignored without this.
    memo->SetReadOnly(false);
    memo->SetText("one\ntwo");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    Form->Show();
    memo->SetSelStart(3);
    // The return character splits the text at the caret, behind "one", and is stored as a single
    // line feed. The cast to unsigned char keeps bytes above 127 from becoming negative message
    // parameters.
    for (char ch : std::string("\rmore"))
        SendMessage(memo->Handle(), WM_CHAR, static_cast<unsigned char>(ch), 0);
    EXPECT_EQ(memo->Lines()->CommaText(), "one,more,two");
    // Lines and Text are two views of one content: a line added here shows in Text and in the
    // window's text.
    memo->Lines()->Add("three");
    EXPECT_EQ(memo->Text(), "one\nmore\ntwo\nthree");
    EXPECT_EQ(GetWindowText(memo->Handle()), "one\nmore\ntwo\nthree");
}

TEST_F(StdCtrlsForm, WindowTextAndEnabledStateReachTheControls)
{
    auto* button = Get<TButton>("Button1");
    HWND window = button->Handle();
    // The window functions and the control's properties have to agree in both directions: text set
    // through the handle arrives in Caption, and disabling the control reaches the window.
    SetWindowText(window, "&Fine");
    EXPECT_EQ(button->Caption(), "&Fine");
    EXPECT_EQ(GetWindowText(window), "&Fine");
    button->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(window));
    EnableWindow(window, TRUE);
    EXPECT_TRUE(button->Enabled());
    EXPECT_EQ(GetClassName(window), "BUTTON");
    // Default = True in the form text shows up as a style bit of the window.
    EXPECT_NE(GetWindowLong(window, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
}

TEST_F(StdCtrlsForm, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    // The form is the owner and frees the button; SetParent is still needed to place it on the
    // form. Cancel makes it react to Escape, and ModalResult is what ends the modal run.
    auto* cancel = new TButton(Form.get());
    cancel->SetParent(Form.get());
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    int okClicks = 0;
    Get<TButton>("Button1")->OnClick = [&okClicks](TObject*) { ++okClicks; };
    {
        // The key goes to the focused edit, which has no use for Enter, so it reaches the default
        // button and its ModalResult of 1 closes the form.
        TModalHandlerScope handler([&](TCustomForm*) { PressKey(Get<TEdit>("Edit1"), VK_RETURN); });
        EXPECT_EQ(Form->ShowModal(), mrOk);
    }
    {
        TModalHandlerScope handler([&](TCustomForm*) { PressKey(Get<TEdit>("Edit1"), VK_ESCAPE); });
        EXPECT_EQ(Form->ShowModal(), mrCancel);
    }
    {
        // Enter on another focused button clicks that one, not the default.
        TModalHandlerScope handler([&](TCustomForm*) { PressKey(cancel, VK_RETURN); });
        EXPECT_EQ(Form->ShowModal(), mrCancel);
    }
    // The same form was shown three times, but only the first run clicked OK; Enter on the focused
    // Cancel button did not reach the default button.
    EXPECT_EQ(okClicks, 1);
}

TEST_F(StdCtrlsForm, CheckBoxesToggleAndRadioButtonsExcludeTheirSiblings)
{
    auto* check = Get<TCheckBox>("CheckBox1");
    auto* group = Get<TGroupBox>("GroupBox1");
    auto* first = Get<TRadioButton>("RadioButton1");
    auto* second = new TRadioButton(Form.get());
    // Radio buttons exclude each other within one parent, so the second has to sit in the same
    // group box as the first.
    second->SetParent(group);
    std::vector<std::string> clicks;
    check->OnClick = [&](TObject*) {
        clicks.push_back("check " + GetEnumName(TypeInfoOf<TCheckBoxState>(), check->State()));
    };
    second->OnClick = [&](TObject*) { clicks.push_back("second"); };
    Form->Show();
    // grayed -> checked -> unchecked -> grayed, by the mouse, a click and the space key
    check->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    check->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ClickControl(check);
    PressKey(check, VK_SPACE);
    // a press released outside the box is no click
    check->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The box is 97 wide, so a release at x = 500 is far outside. The state stays grayed, as the
    // BM_GETCHECK answer below confirms.
    check->Perform(WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(clicks, (std::vector<std::string> {"check cbChecked", "check cbUnchecked", "check cbGrayed"}));
    EXPECT_EQ(SendMessage(check->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);

    clicks.clear();
    ClickControl(second);
    ClickControl(second); // already checked: nothing happens
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
    // Checking in code unchecks the sibling too, but its OnClick stays silent: the list still
    // holds the single entry from the user's click.
    first->SetChecked(true);
    EXPECT_FALSE(second->Checked());
    EXPECT_EQ(clicks, (std::vector<std::string> {"second"}));
}

// ------------------------------------------------------------------- combo boxes

namespace {

struct StdCtrlsCombo : testing::Test {
    // Declared before Combo, because the combo box is created with this form as its owner, and the
    // form frees it.
    TForm Form {nullptr};
    TComboBox* Combo = new TComboBox(&Form);
    std::vector<std::string> Events;

    StdCtrlsCombo()
    {
        Combo->SetParent(&Form);
        Combo->SetStyle(csDropDownList);
        Combo->Items()->SetCommaText("alpha,beta,gamma,delta");
        // Each entry records the text at the moment of the event, so the tests see both the order
        // of the events and whether the new text was already in place.
        Combo->OnChange = [this](TObject*) { Events.push_back("change " + Combo->Text()); };
        Combo->OnClick = [this](TObject*) { Events.push_back("click " + Combo->Text()); };
    }
};

} // namespace

TEST_F(StdCtrlsCombo, ItemIndexFollowsItsItemAndNeverPointsPastTheItems)
{
    struct Case {
        const char* change;
        int expected;
    } cases[] = {
        {"insert before", 3},
        {"delete before", 1},
        {"delete after", 2},
        {"delete selected", -1},
        {"sort", 3},
        {"exchange", 3},
        {"clear", -1},
    };
    for (const Case& test : cases) {
        // Each case starts afresh with "gamma" selected at index 2. The selection follows the
        // item: an insert at 0 moves it to 3, and sorting gives alpha, beta, delta, gamma, which
        // is 3 again. Deleting the item itself leaves -1 and does not select a neighbour.
        Combo->Items()->SetCommaText("alpha,beta,gamma,delta");
        Combo->SetItemIndex(2);
        std::string change = test.change;
        TStrings* items = Combo->Items();
        if (change == "insert before") items->Insert(0, "zero");
        if (change == "delete before") items->Delete(0);
        if (change == "delete after") items->Delete(3);
        if (change == "delete selected") items->Delete(2);
        // Sort belongs to TStringList, so the cast relies on the combo box keeping its items in
        // one.
        if (change == "sort") static_cast<TStringList*>(items)->Sort();
        if (change == "exchange") items->Exchange(2, 3);
        if (change == "clear") items->Clear();
        EXPECT_EQ(Combo->ItemIndex(), test.expected) << test.change;
        if (test.expected >= 0) {
            EXPECT_EQ(Combo->Text(), "gamma") << test.change;
        }
    }
    EXPECT_TRUE(Events.empty());
}

TEST_F(StdCtrlsCombo, CodeSelectsQuietlyAndTheUserFiresClickThenChange)
{
    for (int bad : {4, 17, -2}) {
        // A valid selection comes first, so that -1 afterwards proves that the bad index cleared
        // it and was not merely ignored. With four items, 4 is the first index past the end.
        Combo->SetItemIndex(1);
        Combo->SetItemIndex(bad);
        EXPECT_EQ(Combo->ItemIndex(), -1) << bad;
        EXPECT_EQ(Combo->Text(), "") << bad;
    }
    // A drop-down list cannot hold free text, so setting Text looks for an item, ignoring case,
    // and selects it.
    Combo->SetText("GAMMA");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_TRUE(Events.empty());

    ChooseItem(Combo, 3);
    // An index without an item returns false and fires nothing, so the log holds only the two
    // events of the choice before it.
    EXPECT_FALSE(Combo->SelectItem(9));
    EXPECT_EQ(Events, (std::vector<std::string> {"click delta", "change delta"}));

    // Items->Strings(5) of four lines is refused and changes nothing.
    EXPECT_THROW(
        {
            try {
                Combo->Items()->Put(5, "epsilon");
            } catch (const EStringListError& error) {
                EXPECT_STREQ(error.what(), "List index out of bounds (5)");
                // The message has been checked; throwing again lets the outer check see the
                // exception's type.
                throw;
            }
        },
        EStringListError);
    EXPECT_EQ(Combo->Items()->CommaText(), "alpha,beta,gamma,delta");
}

TEST_F(StdCtrlsCombo, AnEditableComboTypesIntoItsTextAndFiresChange)
{
    Combo->SetStyle(csDropDown);
    Combo->SetMaxLength(4);
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->Text(), "beta");
    Form.Show();
    // Backspace turns "beta" into "bet" and "x" fills the fourth place. "y" and "z" go past
    // MaxLength and are refused without an event, so two changes are logged, and no click.
    TypeText(Combo, "\bxyz");
    EXPECT_EQ(Combo->Text(), "betx");
    EXPECT_EQ(Events, (std::vector<std::string> {"change bet", "change betx"}));
}

TEST_F(StdCtrlsCombo, TheHeightFollowsTheItemHeightAndStyleChangesMakeANewWindow)
{
    // The height is derived and cannot be set: it is the item height plus 6. The default font
    // gives 13 + 2 + 6 = 21, and an item height of 23 gives 29 below, whatever SetHeight asks for.
    Combo->SetHeight(40);
    EXPECT_EQ(Combo->Height(), 21); // the font's text height 13, + 2, + 6
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->SetItemHeight(23);
    EXPECT_EQ(Combo->Height(), 29);
    Combo->SetHeight(40);
    EXPECT_EQ(Combo->Height(), 29);
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETITEMHEIGHT, 0, 0), 23);

    // Sorting is a style that a window gets when it is created, so switching it replaces the
    // window. A handle taken before is dead afterwards and has to be fetched again; the items and
    // the owner-draw style carry over.
    HWND before = Combo->Handle();
    Combo->SetSorted(true);
    HWND sorted = Combo->Handle();
    EXPECT_NE(sorted, before);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_NE(GetWindowLong(sorted, GWL_STYLE) & CBS_SORT, 0);
    EXPECT_NE(GetWindowLong(sorted, GWL_STYLE) & CBS_OWNERDRAWFIXED, 0);
    EXPECT_EQ(Combo->Items()->CommaText(), "alpha,beta,delta,gamma");

    int dropDowns = 0;
    Combo->OnDropDown = [&dropDowns](TObject*) { ++dropDowns; };
    SendMessage(sorted, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(dropDowns, 1);
}

namespace {

// Watches the resize messages of its window, as an owner-drawn combo box of the
// kit does.
class TSizeWatchingCombo : public TComboBox {
public:
    using TComboBox::TComboBox;
    std::vector<int> Heights;
    void WndProc(TMessage& Message) override
    {
        // The base class handles the message first. For WM_SIZE the high word of LParam is the new
        // height; the cast to an unsigned type makes extracting it well behaved.
        TComboBox::WndProc(Message);
        if (Message.Msg == WM_SIZE) Heights.push_back(HIWORD(static_cast<uintptr_t>(Message.LParam)));
    }
};

} // namespace

TEST_F(StdCtrlsCombo, ItsWindowHearsOfEveryNewHeightAndUnchangedValuesRepaintNothing)
{
    auto* combo = new TSizeWatchingCombo(&Form);
    combo->SetParent(&Form);
    combo->SetStyle(csOwnerDrawFixed);
    combo->Items()->SetCommaText("one,two");
    // The window has to exist before the item height changes, or there would be none to receive
    // the size message. The list then holds just 30 + 6 = 36, so creating the window added no
    // entry.
    combo->HandleNeeded();
    combo->SetItemHeight(30);
    EXPECT_EQ(combo->Heights, (std::vector<int> {36}));

    const THeadlessView* view = HeadlessWidgetset()->View(combo);
    ASSERT_NE(view, nullptr);
    // Copied as a number, because the view goes on counting. The four calls after it set values
    // that already hold, and -1 is the index of a list with nothing selected.
    int invalidations = view->Invalidations;
    combo->SetItemHeight(30);
    combo->SetSorted(false);
    combo->SetColor(combo->Color());
    combo->SetItemIndex(-1);
    EXPECT_EQ(view->Invalidations, invalidations);
    combo->SetItemIndex(0);
    EXPECT_GT(view->Invalidations, invalidations);
}

TEST_F(StdCtrlsCombo, OwnerDrawnItemsAreDrawnOnAPreparedCanvas)
{
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->SetItemHeight(16);
    Combo->SetColor(clYellow);
    Combo->Font()->SetColor(clNavy);
    Combo->SetItemIndex(1);
    // Keeps the colours as they are when the handler runs, because the canvas is set up again for
    // each item.
    struct TDrawn {
        int Index;
        TRect Rect;
        bool Selected;
        TColor Brush;
        TColor Text;
    };
    std::vector<TDrawn> drawn;
    Combo->OnDrawItem = [&](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        TCanvas* canvas = static_cast<TComboBox*>(Control)->Canvas();
        drawn.push_back(
            {Index, Rect, State.Contains(odSelected), canvas->Brush()->Color(), canvas->Font()->Color()});
        canvas->FillRect(Rect);
    };
    TRecordingPainter painter;
    Combo->PaintItems(&painter);
    ASSERT_EQ(drawn.size(), 4u);
    // Rows are 16 high and as wide as the default combo box, 145, so item 1 covers y 16 to 32.
    EXPECT_EQ(drawn[1].Rect, Rect(0, 16, 145, 32));
    EXPECT_TRUE(drawn[1].Selected);
    EXPECT_EQ(drawn[1].Brush, clHighlight);
    EXPECT_EQ(drawn[1].Text, clHighlightText);
    EXPECT_FALSE(drawn[2].Selected);
    EXPECT_EQ(drawn[2].Brush, clYellow);
    EXPECT_EQ(drawn[2].Text, clNavy);
    // The second log entry is already the fill of item 1, so preparing the canvas itself draws
    // nothing.
    EXPECT_EQ(painter.Log()[1], "FillRect(0,16,145,32,clHighlight)");

    // Without a handler the control fills the item and writes its text; the
    // bitmap shows the colours.
    Combo->OnDrawItem = nullptr;
    // Without a painter the items go to the control's own bitmap, 4 * 16 = 64 high. The pixel at y
    // = 20 lies in the selected item 1 and y = 40 in item 2; x = 140 is to the right of the text.
    Combo->PaintItems();
    TBitmap* bitmap = Combo->ItemsBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Height(), 64);
    EXPECT_EQ(bitmap->Pixel(140, 20), ColorToRGB(clHighlight));
    EXPECT_EQ(bitmap->Pixel(140, 40), ColorToRGB(clYellow));
    EXPECT_EQ(bitmap->Pixel(4, 40), ColorToRGB(clNavy)); // the first letter of "gamma"
}

// -------------------------------------------------------------------- list boxes

TEST(StdCtrlsListBox, SelectionWithAndWithoutMultiSelect)
{
    TForm form(nullptr);
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->Items()->SetCommaText("one,two,three");
    int clicks = 0;
    list->OnClick = [&clicks](TObject*) { ++clicks; };

    list->SetItemIndex(1);
    EXPECT_TRUE(list->Selected(1));
    // A list box without multiple selection has no count and answers -1, even with an item
    // selected.
    EXPECT_EQ(list->SelCount(), -1);
    list->SetSelected(1, false);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);

    list->SetMultiSelect(true);
    ChooseItem(list, 0);
    {
        // Holding Ctrl adds row 2 to the selection; a plain click would replace row 0. The scope's
        // end releases the key, so the later click is a plain one.
        TKeyboardShiftScope ctrl({ssCtrl});
        ChooseItem(list, 2);
    }
    EXPECT_EQ(list->SelCount(), 2);
    // The marks belong to the items, so "one" and "three" move to 1 and 3 while the new row starts
    // unselected. ItemIndex follows the item clicked last.
    list->Items()->Insert(0, "zero");
    EXPECT_FALSE(list->Selected(0));
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_EQ(list->ItemIndex(), 3);
    // Sorting moves the marks as well: "one" is now at 0 and "three" at 1, where ItemIndex goes
    // with it.
    list->SetSorted(true);
    EXPECT_EQ(list->Items()->CommaText(), "one,three,two,zero");
    EXPECT_TRUE(list->Selected(0));
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(list->ItemIndex(), 1);
    // A click at the third row picks it alone.
    list->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2 * list->ItemHeight() + 1));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(clicks, 3);
    EXPECT_THROW(list->Selected(5), EListError);
    try {
        list->SetSelected(-1, true);
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (-1)");
    }
}

TEST(StdCtrlsFonts, AControlInTheSystemFontHasTheDefaultFontsMetrics)
{
    // Large and Sys differ only in the font's name, and both give up the parent's font so that
    // their own settings count. The labels fit their size to the text, so their width and height
    // show which metrics were used.
    std::unique_ptr<TCustomForm> form(CreateFormFromText(R"(object FontForm: TForm
  object Plain: TLabel
    Caption = 'Wide text'
  end
  object Large: TLabel
    Caption = 'Wide text'
    Font.Height = -20
    Font.Name = 'Arial'
    ParentFont = False
  end
  object Sys: TLabel
    Caption = 'Wide text'
    Font.Height = -20
    Font.Name = 'System'
    ParentFont = False
  end
end
)",
        nullptr));
    auto* plain = dynamic_cast<TLabel*>(form->FindComponent("Plain"));
    auto* large = dynamic_cast<TLabel*>(form->FindComponent("Large"));
    auto* sys = dynamic_cast<TLabel*>(form->FindComponent("Sys"));
    ASSERT_TRUE(plain && large && sys);
    EXPECT_GT(large->Width(), plain->Width());
    // For the System font the asked height of -20 does not affect the size: the label is as large
    // as one in the default font. The font object still reports the name and height it was given.
    EXPECT_EQ(sys->Width(), plain->Width());
    EXPECT_EQ(sys->Height(), plain->Height());
    EXPECT_EQ(sys->Font()->Name(), "System") << "the font keeps the name it was given";
    EXPECT_EQ(sys->Font()->Height(), -20);
}
