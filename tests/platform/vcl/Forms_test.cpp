/*
 * Tests forms, the application object and the screen object on a headless widget set. Two form
 * classes load their controls from form texts in their constructors, the derived one after its
 * base, and registration ties names in those texts to fields and handlers. The tests send keys,
 * clicks and messages and compare the order of the resulting events with fixed logs. Modal tests
 * install a handler scope first, because ShowModal calls that handler to act as the user. Screen
 * and Application are shared by the tests, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

#include "CoreTestControls.h"
#include "platform/classes/Strings.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/SystemMenu.h"
#include "platform/windows/WindowManager.h"

// Form classes bound to form files, as the kit writes its dialogs.
class TCoreForm1 : public TForm {
    GLOTTER_CLASS(TCoreForm1, TForm)
public:
    // Ancestor is true when a derived form will load its own text afterwards. OnCreate then waits
    // for that last text, so it fires once per form and not once per text.
    explicit TCoreForm1(TComponent* AOwner, bool Ancestor = false);
    void FormCreate(TObject* Sender) { ++Creates; }
    void OKBtnClick(TObject* Sender) { ++OKClicks; }

    // Filled by the loader from the component of the same name. The null initialisers run before
    // the constructor body, so loading there is not overwritten.
    TCoreButton* OKBtn = nullptr;
    TCoreEdit* Edit1 = nullptr;
    int Creates = 0;
    int OKClicks = 0;
};

class TCoreForm2 : public TCoreForm1 {
    GLOTTER_CLASS(TCoreForm2, TCoreForm1)
public:
    explicit TCoreForm2(TComponent* AOwner);
    void ExtraBtnClick(TObject* Sender) { ++ExtraClicks; }

    // Initialised only after the TCoreForm1 constructor has finished, so only a load in this
    // class's own constructor body can fill it lastingly.
    TCoreButton* ExtraBtn = nullptr;
    int ExtraClicks = 0;
};

GLOTTER_REGISTER_CLASS(TCoreForm1)
{
    // The string is what the form text writes after an event name, as in OnCreate = FormCreate, so
    // the two must be kept equal.
    c.Handler("FormCreate", &TCoreForm1::FormCreate);
    c.Handler("OKBtnClick", &TCoreForm1::OKBtnClick);
    c.Field("OKBtn", &TCoreForm1::OKBtn);
    c.Field("Edit1", &TCoreForm1::Edit1);
}

GLOTTER_REGISTER_CLASS(TCoreForm2)
{
    c.Handler("ExtraBtnClick", &TCoreForm2::ExtraBtnClick);
    c.Field("ExtraBtn", &TCoreForm2::ExtraBtn);
}

namespace {

// Edit1 stands first but has TabOrder 1, and Edit2 has TabOrder 0, so tab order and file order
// differ. OKBtn is the default button with ModalResult 1, which is mrOk; the Enter key and modal
// tests depend on both.
const char* const Form1Text = R"(object CoreForm1: TCoreForm1
  Left = 200
  Top = 108
  BorderStyle = bsDialog
  Caption = 'Core form'
  ClientHeight = 120
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = True
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TCorePanel
    Left = 8
    Top = 8
    Width = 200
    Height = 60
    object Edit1: TCoreEdit
      Left = 8
      Top = 8
      Width = 121
      Height = 21
      Cursor = crIBeam
      TabOrder = 1
    end
    object Edit2: TCoreEdit
      Left = 8
      Top = 32
      Width = 121
      Height = 21
      TabOrder = 0
    end
  end
  object OKBtn: TCoreButton
    Left = 216
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = OKBtnClick
  end
end
)";

// An inherited entry changes a component that the ancestor's text already made: OKBtn gets a new
// caption and keeps its position, ModalResult and OnClick. An object entry adds a new component.
const char* const Form2Text = R"(inherited CoreForm2: TCoreForm2
  Caption = 'Derived form'
  inherited OKBtn: TCoreButton
    Caption = 'Fine'
  end
  object ExtraBtn: TCoreButton
    Left = 216
    Top = 40
    Caption = 'Extra'
    TabOrder = 2
    OnClick = ExtraBtnClick
  end
end
)";

// Records the focus messages of a control's window by subclassing it, as the
// kit's own controls watch windows.
class TFocusSpy {
public:
    TFocusSpy(TWinControl* Control, std::vector<std::string>& Log)
        : FWindow(Control->Handle())
    {
        std::string name = Control->Name();
        // The instance holds this and a reference to Log, so the spy must stay where it was built
        // and Log must outlive it. Each message is logged before it is passed on, which puts
        // "setfocus" ahead of the OnEnter it leads to.
        FSpy = MakeObjectInstance([this, name, &Log](TMessage& Message) {
            if (Message.Msg == WM_SETFOCUS) Log.push_back("setfocus " + name);
            if (Message.Msg == WM_KILLFOCUS) Log.push_back("killfocus " + name);
            Message.Result = CallWindowProc(FOld, FWindow, Message.Msg, Message.WParam, Message.LParam);
        });
        // Returns the procedure that was in place, which the spy needs for passing messages on.
        FOld = SetWindowLong(FWindow, GWL_WNDPROC, FSpy);
    }
    ~TFocusSpy()
    {
        // The window may already be gone. If it still exists, its old procedure must be back
        // before the instance is freed, or the next message would call freed memory.
        if (IsWindow(FWindow)) SetWindowLong(FWindow, GWL_WNDPROC, FOld);
        FreeObjectInstance(FSpy);
    }

private:
    HWND FWindow;
    WNDPROC FSpy = 0;
    WNDPROC FOld = 0;
};

std::vector<std::string> ActivationsOf(const TRecordingForm& Form)
{
    std::vector<std::string> activations;
    for (const std::string& line : Form.Log) {
        // Matches "deactivate" lines as well, since they contain the same word.
        if (line.find("activate") != std::string::npos) activations.push_back(line);
    }
    return activations;
}

struct FormsFixture : testing::Test {
    std::unique_ptr<TCoreForm1> Form = std::make_unique<TCoreForm1>(nullptr);
    // The form class has no field for Edit2, so it is found by name.
    TCoreEdit* Edit2() const { return dynamic_cast<TCoreEdit*>(Form->FindComponent("Edit2")); }
};

} // namespace

TCoreForm1::TCoreForm1(TComponent* AOwner, bool Ancestor)
    : TForm(AOwner)
{
    LoadFormText(this, Form1Text, Ancestor);
}

TCoreForm2::TCoreForm2(TComponent* AOwner)
    : TCoreForm1(AOwner, true)
{
    LoadFormText(this, Form2Text);
}

TEST_F(FormsFixture, AFormFileFillsTheFieldsBindsTheHandlersAndCreatesOnce)
{
    EXPECT_EQ(Form->Name(), "CoreForm1");
    EXPECT_EQ(Form->Caption(), "Core form");
    EXPECT_EQ(Form->ClientWidth(), 300);
    EXPECT_TRUE(Form->KeyPreview());
    EXPECT_EQ(Form->BorderStyle(), bsDialog);
    ASSERT_NE(Form->OKBtn, nullptr);
    EXPECT_EQ(Form->OKBtn, Form->FindComponent("OKBtn"));
    EXPECT_EQ(Form->OKBtn->ModalResult, mrOk);
    EXPECT_EQ(Form->Edit1->Cursor(), crIBeam);
    EXPECT_EQ(Form->Edit1->Parent()->Name(), "Panel1");
    EXPECT_EQ(Form->Creates, 1);
    ClickControl(Form->OKBtn); // nobody clicks a form that is not shown
    Form->Show();
    // Only this second click counts, so OKClicks is 1 after two calls.
    ClickControl(Form->OKBtn);
    EXPECT_EQ(Form->OKClicks, 1);
    // TabOrder from the file puts Edit2 first.
    EXPECT_EQ(Form->FindNextControl(nullptr, true, true, false), Edit2());
    EXPECT_EQ(GetPropInfo(Form.get(), "OnCreate")->PropType->Name, "TNotifyEvent");
    EXPECT_EQ(GetPropInfo(Form->OKBtn, "ModalResult")->PropType->Name, "TModalResult");
}

TEST(FormFiles, AnInheritedFormReadsItsAncestorsFileThenItsOwn)
{
    TCoreForm2 form(nullptr);
    // Two texts were loaded, yet OnCreate ran once.
    EXPECT_EQ(form.Creates, 1);
    EXPECT_EQ(form.Caption(), "Derived form");
    EXPECT_EQ(form.OKBtn->Caption(), "Fine");
    ASSERT_NE(form.ExtraBtn, nullptr);
    form.ExtraBtn->Click();
    EXPECT_EQ(form.ExtraClicks, 1);
    // The class that derives directly from TForm names the form's texts.
    TClass formClass = form.ClassType();
    // Climbs until the parent is TForm. Here it takes one step, from TCoreForm2 to TCoreForm1.
    while (formClass->Parent && formClass->Parent->Name != "TForm")
        formClass = formClass->Parent;
    EXPECT_EQ(formClass->Name, "TCoreForm1");
}

TEST(FormFiles, AnUnregisteredRootClassLoadsAsATFormOfThatName)
{
    std::unique_ptr<TCustomForm> form(CreateFormFromText(R"(object Sample: TSampleForm
  Caption = 'Dynamic'
  object Go: TCoreButton
    Caption = 'Go'
  end
end
)",
        nullptr));
    // The unknown class name is kept: the form reports it as its own class, with TForm as the
    // parent class.
    EXPECT_EQ(form->ClassName(), "TSampleForm");
    EXPECT_EQ(form->ClassParent(), TForm::StaticClass());
    EXPECT_TRUE(form->InheritsFrom(TForm::StaticClass()));
    EXPECT_EQ(form->Caption(), "Dynamic");
    EXPECT_EQ(FindControlByCaption(form.get(), "Go")->Name(), "Go");
    // A root whose registered class is not a form is refused. The next text has an acceptable root
    // but puts a button inside an edit, which cannot hold children.
    EXPECT_THROW(CreateFormFromText("object B: TCoreButton\nend\n", nullptr), EReadError);
    EXPECT_THROW(CreateFormFromText("object F: TOtherForm\n  object E: TCoreEdit\n    object X: TCoreButton\n"
                                    "    end\n  end\nend\n",
                     nullptr),
        EReadError);
}

TEST_F(FormsFixture, KeyPreviewShowsTheFormEveryKeyBeforeTheControl)
{
    std::vector<std::string> log;
    Form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState Shift) {
        log.push_back("form down " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
        // Setting Key to 0 hides the key-down from the edit but does not stop the character: "form
        // down 81" is followed by no "edit down", yet both press lines appear and the q is typed.
        // It is lower case because Shift is not held.
        if (Key == 'Q') Key = 0;
    };
    Form->OnKeyPress = [&](TObject*, char& Key) { log.push_back(std::string("form press ") + Key); };
    Form->OnKeyUp = [&](TObject*, WORD& Key, TShiftState) { log.push_back("form up"); };
    Form->Edit1->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { log.push_back("edit down"); };
    Form->Edit1->OnKeyPress = [&](TObject*, char& Key) { log.push_back(std::string("edit press ") + Key); };
    Form->Edit1->OnKeyUp = [&](TObject*, WORD& Key, TShiftState) { log.push_back("edit up"); };
    Form->Show();
    PressKey(Form->Edit1, 'A', {ssShift});
    PressKey(Form->Edit1, 'Q');
    EXPECT_EQ(log,
        (std::vector<std::string> {"form down 65 shift", "edit down", "form press A", "edit press A",
            "form up", "edit up", "form down 81", "form press q", "edit press q", "form up", "edit up"}));
    EXPECT_EQ(Form->Edit1->Text(), "Aq");

    // Enter is a dialog key: the default button takes it before any OnKeyDown.
    log.clear();
    // Neither a down nor a press line is logged for Enter, only the two up lines. The default
    // button's click also sets the form's ModalResult to mrOk.
    PressKey(Form->Edit1, VK_RETURN);
    EXPECT_EQ(Form->OKClicks, 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(log, (std::vector<std::string> {"form up", "edit up"}));
}

TEST_F(FormsFixture, FocusMovesThroughTheWindowManagerAndFiresExitThenEnter)
{
    std::vector<std::string> log;
    // The casts give the list one element type, as edits and buttons are different classes.
    for (TWinControl* control : {static_cast<TWinControl*>(Form->Edit1), static_cast<TWinControl*>(Edit2()),
             static_cast<TWinControl*>(Form->OKBtn)}) {
        control->OnEnter = [&log, control](TObject*) { log.push_back("enter " + control->Name()); };
        control->OnExit = [&log, control](TObject*) { log.push_back("exit " + control->Name()); };
    }
    // Placed before Show so that the first focus change is caught. OKBtn has no spy, so the log
    // shows its OnEnter without a "setfocus" line.
    TFocusSpy spyEdit1(Form->Edit1, log);
    TFocusSpy spyEdit2(Edit2(), log);
    Form->Show();
    // The first control in tab order gets the focus when the form is shown.
    EXPECT_EQ(Form->ActiveControl(), Edit2());
    EXPECT_TRUE(Edit2()->Focused());
    Form->Edit1->SetFocus();
    // Edit1 is last in the panel's tab order, so Tab leaves the panel and reaches OKBtn.
    PressKey(Form->Edit1, VK_TAB);
    EXPECT_EQ(Screen->ActiveControl(), Form->OKBtn);
    EXPECT_EQ(GetFocus(), Form->OKBtn->Handle());
    // The windows swap focus first, and only then do OnExit of the old control and OnEnter of the
    // new one follow.
    EXPECT_EQ(log,
        (std::vector<std::string> {"setfocus Edit2", "enter Edit2", "killfocus Edit2", "setfocus Edit1",
            "exit Edit2", "enter Edit1", "killfocus Edit1", "exit Edit1", "enter OKBtn"}));

    // A hidden control cannot take the focus, and loses it when hidden.
    Form->Edit1->Hide();
    EXPECT_THROW(Form->Edit1->SetFocus(), EInvalidOperation);
    // Disabling the focused button leaves no active control, and the keyboard focus falls back to
    // the form's own window.
    Form->OKBtn->SetEnabled(false);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), Form->Handle());
}

TEST(Forms, ActivationMessagesNameTheOtherWindowOnShowModalAndClose)
{
    TRecordingForm first(nullptr);
    TRecordingForm second(nullptr);
    TRecordingForm dialog(nullptr);
    first.SetName("First");
    second.SetName("Second");
    dialog.SetName("Dialog");
    first.Show();
    second.Show();
    {
        // Runs inside the ShowModal call below, when the dialog is already active. CloseModal
        // supplies the value that ShowModal returns.
        TModalHandlerScope handler([&](TCustomForm* Form) {
            EXPECT_EQ(Form, &dialog);
            EXPECT_TRUE(dialog.Active());
            CloseModal(Form, mrYes);
        });
        EXPECT_EQ(dialog.ShowModal(), mrYes);
    }
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(second.Active());
    second.Close();
    EXPECT_TRUE(first.Active());
    // Each line names the window on the other side of the change. The first form regains
    // activation only when the second closes, as the dialog went back to the second.
    EXPECT_EQ(ActivationsOf(first),
        (std::vector<std::string> {"activate, none", "deactivate, Second", "activate, Second"}));
    EXPECT_EQ(ActivationsOf(second),
        (std::vector<std::string> {
            "activate, First", "deactivate, Dialog", "activate, Dialog", "deactivate, First"}));
    EXPECT_EQ(ActivationsOf(dialog), (std::vector<std::string> {"activate, Second", "deactivate, Second"}));
    // The dialog's window got the focus on activation, handed it on, and was idle
    // before the handler ran and after the handler's action.
    std::vector<std::string> expected {"activate, Second", "setfocus", "idle", "idle", "deactivate, Second"};
    std::vector<std::string> seen;
    // The "killfocus" lines are dropped, so the comparison covers only the order of the other
    // events.
    for (const std::string& line : dialog.Log)
        if (line != "killfocus") seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

TEST_F(FormsFixture, ModalFormsAnswerWhatTheHandlerDoes)
{
    // With no handler installed nobody could answer, so ShowModal cancels instead of waiting
    // forever.
    EXPECT_EQ(Form->ShowModal(), mrCancel); // no handler
    {
        TModalHandlerScope typing([](TCustomForm* Shown) {
            TypeText(FindNamedControl<TCoreEdit>(Shown, "Edit1"), "Hello");
            ClickControl(FindControlByCaption(Shown, "OK"));
        });
        EXPECT_EQ(Form->ShowModal(), mrOk);
        EXPECT_EQ(Form->Edit1->Text(), "Hello");
        EXPECT_EQ(Form->OKClicks, 1);

        // A handler that sets nothing, and a form that refuses to close, cancel.
        TModalHandlerScope idle([](TCustomForm*) {});
        EXPECT_EQ(Form->ShowModal(), mrCancel);
        Form->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
        // The OK click asks for mrOk, but OnCloseQuery refuses the close, so the result is
        // mrCancel.
        TModalHandlerScope ok([](TCustomForm* Shown) { ClickControl(FindControlByCaption(Shown, "OK")); });
        EXPECT_EQ(Form->ShowModal(), mrCancel);
    }
    Form->OnCloseQuery = nullptr;
    Form->Show();
    // A form that is already visible cannot be shown modally.
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
}

TEST_F(FormsFixture, AModalFormOpenedFromAHandlerGetsTheInnermostHandler)
{
    TForm box(nullptr);
    box.SetCaption("Question");
    auto* yes = new TCoreButton(&box);
    yes->SetCaption("&Yes");
    yes->ModalResult = mrYes;
    yes->SetParent(&box);
    TModalResult inner = mrNone;
    // Replaces the handler bound from the form text. The chain is: Enter in Edit1, default button,
    // this handler, then the box's own modal loop. Once the box has closed, OKBtn's ModalResult
    // still ends the outer form with mrOk.
    Form->OKBtn->OnClick = [&](TObject*) {
        TModalHandlerScope answer(
            [](TCustomForm* Shown) { ClickControl(FindControlByCaption(Shown, "Yes")); });
        inner = box.ShowModal();
    };
    std::vector<TCustomForm*> seen;
    TModalHandlerScope outer([&](TCustomForm* Shown) {
        seen.push_back(Shown);
        PressKey(FindNamedControl<TCoreEdit>(Shown, "Edit1"), VK_RETURN);
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(inner, mrYes);
    // The outer handler saw only its own form; the box went to the inner scope, which ended with
    // the click handler.
    EXPECT_EQ(seen, std::vector<TCustomForm*> {Form.get()});
    EXPECT_FALSE(box.Visible());
}

TEST_F(FormsFixture, ObserversSeeEveryMessageAfterTheFormHandledIt)
{
    // Creates the window first, so that the messages of its creation are not observed.
    Form->HandleNeeded();
    std::vector<UINT> seen;
    int id = Form->AddMessageObserver([&](TCustomForm* Observed, TMessage& Message) {
        if (Message.Msg == WM_SETTEXT) {
            // The new caption is already in place here, because the observer is called after the
            // form's own handling.
            EXPECT_EQ(Observed->Caption(), "Renamed");
        }
        seen.push_back(Message.Msg);
    });
    SetWindowText(Form->Handle(), "Renamed");
    Form->RemoveMessageObserver(id);
    // Sent after the observer is removed, so it must not appear in the list.
    SendMessage(Form->Handle(), WM_NULL, 0, 0);
    EXPECT_EQ(seen, std::vector<UINT> {WM_SETTEXT});
}

TEST_F(FormsFixture, AModalLoopSendsTheMessagesOfAShownDialog)
{
    Form->HandleNeeded();
    std::vector<std::string> seen;
    Form->AddMessageObserver([&](TCustomForm*, TMessage& Message) {
        switch (Message.Msg) {
        case WM_WINDOWPOSCHANGING: {
            UINT flags = reinterpret_cast<WINDOWPOS*>(Message.LParam)->flags;
            // Both showing and hiding arrive as position changes and differ only in these flags. A
            // change with neither flag is logged as "move", here the centring.
            seen.push_back(flags & SWP_SHOWWINDOW ? "show" : flags & SWP_HIDEWINDOW ? "hide" : "move");
            break;
        }
        case WM_WINDOWPOSCHANGED:
            seen.push_back("changed");
            break;
        case WM_ACTIVATE:
            seen.push_back(LOWORD(Message.WParam) == WA_INACTIVE ? "inactive" : "active");
            break;
        case WM_SETFOCUS:
            seen.push_back("setfocus");
            break;
        case WM_KILLFOCUS:
            seen.push_back("killfocus");
            break;
        case WM_ENTERIDLE:
            seen.push_back("idle");
            break;
        }
    });
    TModalHandlerScope handler([](TCustomForm* Shown) { CloseModal(Shown, mrOk); });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    // Centred, shown and activated; observers hear of a message once it is handled,
    // so the focus that the activation gives the window, and that the window hands
    // on to its first control, comes before the activation itself.
    EXPECT_EQ(seen,
        (std::vector<std::string> {"move", "changed", "show", "killfocus", "setfocus", "active", "changed",
            "idle", "idle", "hide", "inactive", "changed"}));
}

TEST_F(FormsFixture, CloseHidesFreesOrIsRefused)
{
    Form->Show();
    // Without an OnClose handler, Close only hides the form and the object lives on.
    Form->Close();
    EXPECT_FALSE(Form->Visible());

    int formsBefore = Screen->FormCount();
    auto* transient = new TForm(nullptr);
    // With caFree the form deletes itself, so the pointer must not be used after the messages are
    // processed.
    transient->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
    transient->Show();
    // Posting only queues the message. The form closes in ProcessMessages, and the form count
    // returns to its earlier value.
    PostMessage(transient->Handle(), WM_CLOSE, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(Screen->FormCount(), formsBefore);

    TForm stubborn(nullptr);
    stubborn.Show();
    stubborn.OnClose = [](TObject*, TCloseAction& Action) { Action = caNone; };
    // The system menu's close command takes the same route through OnClose, where caNone keeps the
    // form open.
    SendMessage(stubborn.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(stubborn.Visible());
}

TEST_F(FormsFixture, TheSystemMenuIsTheWindowsAndDesignModeReachesEveryComponent)
{
    HMENU menu = GetSystemMenu(Form->Handle(), FALSE);
    EXPECT_EQ(GetMenuString(menu, SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    // An MDI child shows a different shortcut in its close item than a normal form does.
    EXPECT_EQ(GetMenuString(GetSystemMenu(child.Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND), "&Close\tCtrl+F4");

    // Set on the form, the state reaches the components it owns, and clearing it reaches them too.
    Form->SetDesigning(true);
    EXPECT_TRUE(Form->HasState(csDesigning));
    EXPECT_TRUE(Form->OKBtn->HasState(csDesigning));
    Form->SetDesigning(false);
    EXPECT_FALSE(Form->Edit1->HasState(csDesigning));
}

TEST(Application, OwnsTheFormsItCreatesAndKnowsTheProgram)
{
    // Counted first, because the application may already own components; all later checks are
    // relative to this number.
    int before = Application->ComponentCount();
    TCoreForm1* main = nullptr;
    TForm* other = nullptr;
    // The pointer's type selects the class to create, and the new form is stored in the pointer.
    // The first form created becomes the main form.
    Application->CreateForm(main);
    Application->CreateForm(other);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_EQ(Application->ComponentCount(), before + 2);
    EXPECT_EQ(Application->Components(before), main);
    EXPECT_EQ(Application->Components(before + 1), other);
    // Deleting a form takes it off the application's list and, for the main form, clears MainForm
    // as well.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
    delete other;
    EXPECT_EQ(Application->ComponentCount(), before);

    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    ASSERT_GT(length, 0);
    // readlink writes no terminating zero, so the string is built from the returned length.
    EXPECT_EQ(Application->ExeName(), std::string(buffer, static_cast<size_t>(length)));
}

TEST(Application, RunEndsWhenTerminatedOrNothingIsLeft)
{
    TForm form(nullptr);
    Application->SetMainForm(&form);
    int idles = 0;
    // Done stays false for two calls and becomes true on the third. With no messages left either,
    // Run then returns, which gives exactly three idles.
    Application->OnIdle = [&](TObject*, bool& Done) { Done = ++idles >= 3; };
    Application->Run();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(idles, 3);
    // Closing the main form terminates the loop.
    form.Close();
    EXPECT_TRUE(Application->Terminated());
    Application->OnIdle = nullptr;
    // Run returns at once because of the pending termination and clears the flag, so later runs
    // start fresh.
    Application->Run();
    EXPECT_FALSE(Application->Terminated());
    // The form is a local variable, so the application must drop its pointer before the test ends.
    Application->SetMainForm(nullptr);
}

TEST(Application, MessageBoxesWithoutAnyoneToAnswerGiveTheirDefaultButton)
{
    struct {
        UINT Flags;
        // The button that the default flag points to: the third of Yes, No and Cancel gives
        // IDCANCEL, and with no such flag the first one counts.
        int Answer;
    } const cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}, {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONERROR, IDRETRY}};
    for (const auto& entry : cases)
        EXPECT_EQ(DefaultMessageBoxButton(entry.Flags), entry.Answer) << entry.Flags;
    // The unanswered box writes its title and text to the error stream, so capturing must start
    // before the call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Application->MessageBox("Save changes?", "Editor", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Editor: Save changes?\n");
}

TEST(Screen, CursorFontsAndForms)
{
    EXPECT_EQ(Screen->Cursor(), crDefault);
    try {
        // The scope sets the hourglass and its destructor restores the old cursor, so the
        // exception thrown below cannot leave the screen busy.
        TScreenCursorScope busy;
        EXPECT_EQ(HeadlessWidgetset()->ScreenCursor(), crHourGlass);
        throw Exception("failed while busy");
    } catch (const Exception&) {
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(HeadlessWidgetset()->ScreenCursor(), crDefault);

    EXPECT_EQ(Screen->Fonts()->Count(), HeadlessFontCount);
    EXPECT_GE(Screen->Fonts()->IndexOf("MS Sans Serif"), 0);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);

    TForm a(nullptr);
    TForm b(nullptr);
    b.Show();
    a.Show();
    EXPECT_EQ(Screen->ActiveForm(), &a);
    EXPECT_EQ(Screen->Forms(0), &a);
    EXPECT_EQ(Screen->Forms(1), &b);
    // Valid indexes end at FormCount() - 1, so the count itself is already out of range.
    EXPECT_THROW(Screen->Forms(Screen->FormCount()), EListError);
}
