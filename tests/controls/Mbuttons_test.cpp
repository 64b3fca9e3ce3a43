/*
 * Drives TMButtons, which replaces the window procedure of its owner form and, when that form
 * loses activation to another window, takes over that window too and puts its own title and
 * captions on it. The fixture shows an owner form and notes its window procedure while translation
 * is still off; comparing the noted value with the current one tells whether a window is taken
 * over. A TBoxWatcher must exist before a modal box is shown, because the box is looked at and
 * closed inside the call that shows it. What it records is the box after any recaptioning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controls/Mbuttons.h"
#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/WindowManager.h"

namespace {

struct TSeenBox {
    AnsiString Title;
    AnsiString Text;
    std::vector<AnsiString> Buttons;
};

// Notes the title, text and button captions of every box shown while it lives,
// then lets Act drive the box.
class TBoxWatcher {
public:
    explicit TBoxWatcher(std::function<void(TCustomForm*)> Act = nullptr)
        : FScope([this, Act](TCustomForm* Form) {
            TSeenBox seen;
            seen.Title = GetWindowText(Form->Handle());
            if (auto* box = dynamic_cast<TMessageForm*>(Form)) {
                seen.Text = box->Message()->Caption();
                for (TButton* button : box->Choices())
                    seen.Buttons.push_back(GetWindowText(button->Handle()));
            }
            // Recorded before Act runs, so Seen keeps the state at first display even when Act
            // changes captions or activates other windows.
            Seen.push_back(seen);
            if (Act) Act(Form);
        })
    {
    }
    std::vector<TSeenBox> Seen;

private:
    // Declared after Seen, so it is built last and destroyed first: the handler is gone before the
    // vector it fills.
    TModalHandlerScope FScope;
};

using TTexts = std::vector<AnsiString>;

// A line is the shown text, a bar and the new caption, or has no bar and fills an empty control.
// The list lives just for this call, yet the entries are applied later, when a window is
// activated.
void SetLines(TMButtons* Buttons, const TTexts& Lines)
{
    TStringList list;
    for (const AnsiString& line : Lines)
        list.Add(line);
    Buttons->SetCaptions(&list);
}

class MButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetCaption("Owner");
        // The form owns the component, so destroying Form destroys it too, and the raw pointer
        // must not be used afterwards.
        Buttons = new TMButtons(Form.get());
        Buttons->SetName("MButtons1");
        Form->Show();
        OwnerProc = GetWindowLong(Form->Handle(), GWL_WNDPROC);
    }

    // A modeless form with one button, shown and so activated.
    std::unique_ptr<TForm> ShowOther(const AnsiString& Caption)
    {
        auto other = std::make_unique<TForm>(nullptr);
        auto* button = new TButton(other.get());
        button->SetParent(other.get());
        button->SetCaption(Caption);
        // The window is made before Show because showing activates it, and activation is when a
        // take-over happens; read after Show, OtherProc could already be the component's
        // procedure.
        other->HandleNeeded();
        OtherProc = GetWindowLong(other->Handle(), GWL_WNDPROC);
        other->Show();
        return other;
    }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TMButtons* Buttons = nullptr;
    LONG_PTR OwnerProc = 0;
    LONG_PTR OtherProc = 0;
};

} // namespace

// No captions are set here, so the entries a new component starts with do the work: plain "Yes"
// becomes "&Yes". An empty Title leaves the box its own one, "Confirm", while "Frage" replaces
// "Question".
TEST_F(MButtons, TheDefaultCaptionsGoOnTheButtonsOfMessageBoxes)
{
    struct Case {
        const char* Name;
        AnsiString Title;
        std::function<void()> Show;
        TSeenBox Expected;
    } cases[] = {
        {"yes no", "",
            [] {
                MessageDlg("Save?", mtConfirmation, {mbYes, mbNo}, 0);
            },
            {"Confirm", "Save?", {"&Yes", "&No"}}},
        {"yes no cancel", "", [] { MessageDlg("Save?", mtConfirmation, mbYesNoCancel, 0); },
            {"Confirm", "Save?", {"&Yes", "&No", "&Cancel"}}},
        {"ok cancel with a title", "Frage",
            [] { Application->MessageBox("Go on?", "Question", MB_OKCANCEL); },
            {"Frage", "Go on?", {"&OK", "&Cancel"}}},
    };
    Buttons->SetTranslate(true);
    ASSERT_TRUE(Buttons->Translate());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Buttons->SetTitle(c.Title);
        TBoxWatcher watcher;
        c.Show();
        ASSERT_EQ(watcher.Seen.size(), 1u);
        EXPECT_EQ(watcher.Seen[0].Title, c.Expected.Title);
        EXPECT_EQ(watcher.Seen[0].Text, c.Expected.Text);
        EXPECT_EQ(watcher.Seen[0].Buttons, c.Expected.Buttons);
    }
}

TEST_F(MButtons, AnEntryRecaptionsTheFirstEnabledMatchAndLeavesADisabledOneAlone)
{
    SetLines(Buttons, {"Yes|&Ja", "No|&Nein", "Cancel|&Abbruch", "OK|&Gut"});
    Buttons->SetTranslate(true);
    {
        TBoxWatcher watcher;
        MessageDlg("Sichern?", mtConfirmation, mbYesNoCancel, 0);
        ASSERT_EQ(watcher.Seen.size(), 1u);
        EXPECT_EQ(watcher.Seen[0].Buttons, (TTexts {"&Ja", "&Nein", "&Abbruch"}));
    }
    std::unique_ptr<TForm> box(CreateMessageDialog("Weiter?", mtConfirmation, mbOKCancel));
    auto* message = static_cast<TMessageForm*>(box.get());
    // Cancel is the last choice. Disabled, it gives the "Cancel|&Abbruch" entry no match, so it
    // keeps "Cancel" while OK still turns into "&Gut".
    message->Choices().back()->SetEnabled(false);
    TBoxWatcher watcher;
    box->ShowModal();
    ASSERT_EQ(watcher.Seen.size(), 1u);
    EXPECT_EQ(watcher.Seen[0].Buttons, (TTexts {"&Gut", "Cancel"}));
}

// The input query offers an empty control, its edit field. "Anonymous" has no bar and lands there,
// and "|Leer" does so because its empty left part equals the empty text. New texts of 300
// characters end up as 255, whether they go into the edit field or onto the OK button.
TEST_F(MButtons, AnEntryWithoutABarFillsTheFirstEnabledEmptyControlAndTextsAreCut)
{
    struct Case {
        TTexts Lines;
        AnsiString Edit;
        AnsiString OK;
    } cases[] = {
        {{"Anonymous"}, "Anonymous", "OK"},
        {{AnsiString(300, 'x')}, AnsiString(255, 'x'), "OK"},
        {{"OK|" + AnsiString(300, 'o')}, "", AnsiString(255, 'o')},
        {{"|Leer"}, "Leer", "OK"},
    };
    Buttons->SetTranslate(true);
    for (const Case& c : cases) {
        SetLines(Buttons, c.Lines);
        AnsiString edit;
        AnsiString ok;
        TBoxWatcher watcher([&](TCustomForm* Form) {
            auto* input = static_cast<TInputQueryForm*>(Form);
            edit = input->Edit()->Text();
            ok = GetDlgItemText(Form->Handle(), IDOK);
            CloseModal(Form, mrOk);
        });
        AnsiString value;
        EXPECT_TRUE(InputQuery("Name", "Your name:", value));
        EXPECT_EQ(edit, c.Edit);
        EXPECT_EQ(value, c.Edit);
        EXPECT_EQ(ok, c.OK);
    }
}

TEST_F(MButtons, AControlsTextIsComparedByItsFirst254Characters)
{
    // The text is read into a buffer of 255 bytes, the terminating zero included.
    AnsiString shown(255, 'a');
    // The control shows 255 characters but is read as 254, so it equals the left part of the first
    // entry. The second entry holds all 255 and finds no match, although it is the full text.
    SetLines(Buttons, {AnsiString(254, 'a') + "|Cut", shown + "|Whole"});
    Buttons->SetTranslate(true);
    std::unique_ptr<TForm> other = ShowOther(shown);
    EXPECT_EQ(other->Controls(0)->Caption(), "Cut");
}

TEST_F(MButtons, EveryActivationOfTheTakenOverBoxAppliesTheCaptionsAgain)
{
    Buttons->SetTranslate(true);
    AnsiString titleBack;
    AnsiString yesBack;
    TBoxWatcher watcher([&](TCustomForm* Box) {
        HWND yes = GetDlgItem(Box->Handle(), IDYES);
        ASSERT_NE(yes, nullptr);
        SetActiveWindow(Form->Handle());
        // Puts the plain text back. With "&Yes" still there, the check at the end would pass even
        // if nothing were applied again.
        SetWindowText(yes, "Yes");
        Buttons->SetTitle("Zweimal");
        SetActiveWindow(Box->Handle());
        titleBack = GetWindowText(Box->Handle());
        yesBack = GetWindowText(yes);
    });
    Application->MessageBox("Really?", "Question", MB_YESNO);
    ASSERT_EQ(watcher.Seen.size(), 1u);
    EXPECT_EQ(watcher.Seen[0].Title, "Question");
    EXPECT_EQ(titleBack, "Zweimal");
    EXPECT_EQ(yesBack, "&Yes");
}

TEST_F(MButtons, OnceABoxIsGoneTheNextOneIsTakenOver)
{
    Buttons->SetTranslate(true);
    TBoxWatcher watcher;
    Application->MessageBox("One", "Box", MB_OKCANCEL);
    Application->MessageBox("Two", "Box", MB_OKCANCEL);
    ASSERT_EQ(watcher.Seen.size(), 2u);
    EXPECT_EQ(watcher.Seen[0].Buttons, (TTexts {"&OK", "&Cancel"}));
    EXPECT_EQ(watcher.Seen[1].Buttons, (TTexts {"&OK", "&Cancel"}));

    std::unique_ptr<TForm> other = ShowOther("OK");
    EXPECT_EQ(other->Controls(0)->Caption(), "&OK");
    other.reset();
    // The watched form has to be active again, since it is its loss of activation that hands over
    // the next window.
    SetActiveWindow(Form->Handle());
    std::unique_ptr<TForm> next = ShowOther("Cancel");
    EXPECT_EQ(next->Controls(0)->Caption(), "&Cancel");
}

TEST_F(MButtons, SwitchingOffOrDesigningLeavesTheWindowsTheirOwnProcedures)
{
    Buttons->SetTranslate(true);
    EXPECT_NE(GetWindowLong(Form->Handle(), GWL_WNDPROC), OwnerProc);
    Buttons->SetTranslate(false);
    EXPECT_EQ(GetWindowLong(Form->Handle(), GWL_WNDPROC), OwnerProc);
    {
        TBoxWatcher watcher;
        Application->MessageBox("Off", "Box", MB_OKCANCEL);
        EXPECT_EQ(watcher.Seen.at(0).Buttons, (TTexts {"OK", "Cancel"}));
    }

    Buttons->SetDesigning(true);
    Buttons->SetTranslate(true);
    EXPECT_FALSE(Buttons->Translate());
    EXPECT_EQ(GetWindowLong(Form->Handle(), GWL_WNDPROC), OwnerProc);
    TBoxWatcher watcher;
    Application->MessageBox("Designing", "Box", MB_OKCANCEL);
    EXPECT_EQ(watcher.Seen.at(0).Buttons, (TTexts {"OK", "Cancel"}));
}

TEST_F(MButtons, DestroyedWhileAWindowIsTakenOverItGivesBothWindowsTheirProceduresBack)
{
    Buttons->SetTranslate(true);
    std::unique_ptr<TForm> other = ShowOther("OK");
    EXPECT_EQ(other->Controls(0)->Caption(), "&OK");
    EXPECT_NE(GetWindowLong(other->Handle(), GWL_WNDPROC), OtherProc);

    delete Buttons;
    EXPECT_EQ(GetWindowLong(other->Handle(), GWL_WNDPROC), OtherProc);
    EXPECT_EQ(GetWindowLong(Form->Handle(), GWL_WNDPROC), OwnerProc);
    // Both windows still answer their messages.
    SetWindowText(other->Handle(), "Still here");
    EXPECT_EQ(other->Caption(), "Still here");
    EXPECT_EQ(GetWindowText(Form->Handle()), "Owner");
    SetActiveWindow(Form->Handle());
    EXPECT_TRUE(Form->Active());
}

TEST_F(MButtons, WhenTheWatchedWindowIsDestroyedTheWatchingEndsUntilSwitchedOnAgain)
{
    Buttons->SetTranslate(true);
    HWND before = Form->Handle();
    // Changing the border style recreates the window, so the handle the component had taken over
    // is gone. That ends the watching: Translate turns false by itself, and the new window is not
    // picked up until it is set to true again.
    Form->SetBorderStyle(bsDialog);
    ASSERT_FALSE(IsWindow(before));
    EXPECT_FALSE(Buttons->Translate());
    // The new window is made active so that the box takes activation from it; otherwise plain
    // captions would prove nothing.
    SetActiveWindow(Form->Handle());
    {
        TBoxWatcher watcher;
        Application->MessageBox("Not watched", "Box", MB_OKCANCEL);
        EXPECT_EQ(watcher.Seen.at(0).Buttons, (TTexts {"OK", "Cancel"}));
    }
    Buttons->SetTranslate(true);
    EXPECT_TRUE(Buttons->Translate());
    TBoxWatcher watcher;
    Application->MessageBox("Watched again", "Box", MB_OKCANCEL);
    EXPECT_EQ(watcher.Seen.at(0).Buttons, (TTexts {"&OK", "&Cancel"}));
}

TEST_F(MButtons, FreeingTheOwnerFormLetsGoOfTheTakenOverWindow)
{
    Buttons->SetTranslate(true);
    std::unique_ptr<TForm> other = ShowOther("OK");
    HWND owner = Form->Handle();
    // Destroys the component along with the form while other is still taken over; other has to get
    // its own procedure back, or its messages would go to a deleted object.
    Form.reset();
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(GetWindowLong(other->Handle(), GWL_WNDPROC), OtherProc);
}

TEST_F(MButtons, FailedTakeOversAreReportedAndAWindowlessDeactivationIsIgnored)
{
    TComponent notAForm(nullptr);
    // The owner is a component without a window, so there is nothing to take over. The switch
    // stays off and the failure is shown in a box, with the component's name and Windows error
    // 1400, invalid window handle.
    auto* orphan = new TMButtons(&notAForm);
    orphan->SetName("MButtons2");
    {
        TBoxWatcher watcher;
        orphan->SetTranslate(true);
        EXPECT_FALSE(orphan->Translate());
        ASSERT_EQ(watcher.Seen.size(), 1u);
        EXPECT_EQ(watcher.Seen[0].Text, "MButtons2 Owner Subclassing Error; 1400");
    }

    Buttons->SetTranslate(true);
    // Deactivation with a zero window handle names no window to take over: no error box appears
    // and the watching goes on, as the next box shows.
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    {
        TBoxWatcher watcher;
        Application->MessageBox("Taken", "Box", MB_OKCANCEL);
        ASSERT_EQ(watcher.Seen.size(), 1u);
        EXPECT_EQ(watcher.Seen[0].Text, "Taken");
        EXPECT_EQ(watcher.Seen[0].Buttons, (TTexts {"&OK", "&Cancel"}));
    }

    // A handle that was valid once. It is not zero, so a take-over is tried and fails with error
    // 1400.
    HWND gone = CreateWindow("STATIC", "gone", 0);
    DestroyWindow(gone);
    TBoxWatcher watcher;
    SetActiveWindow(Form->Handle());
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(gone));
    Application->MessageBox("Not taken", "Box", MB_OKCANCEL);
    ASSERT_EQ(watcher.Seen.size(), 2u);
    EXPECT_EQ(watcher.Seen[0].Text, "TMButtons Subclassing Created Sub Window Error; 1400");
    EXPECT_EQ(watcher.Seen[0].Buttons, (TTexts {"OK"}));
    EXPECT_EQ(watcher.Seen[1].Buttons, (TTexts {"OK", "Cancel"}));
}

TEST_F(MButtons, AnMDIChildWatchesTheMainForm)
{
    TForm mainForm(nullptr);
    mainForm.HandleNeeded();
    // Put back at the end, because mainForm is a local and the application must not keep a pointer
    // to it.
    TCustomForm* previousMain = Application->MainForm();
    Application->SetMainForm(&mainForm);
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    // Owned by child yet on the stack: declared after child, it is destroyed first, so child does
    // not try to delete it.
    TMButtons onChild(&child);
    LONG_PTR mainProc = GetWindowLong(mainForm.Handle(), GWL_WNDPROC);
    LONG_PTR childProc = GetWindowLong(child.Handle(), GWL_WNDPROC);
    onChild.SetTranslate(true);
    EXPECT_NE(GetWindowLong(mainForm.Handle(), GWL_WNDPROC), mainProc);
    EXPECT_EQ(GetWindowLong(child.Handle(), GWL_WNDPROC), childProc);
    onChild.SetTranslate(false);
    EXPECT_EQ(GetWindowLong(mainForm.Handle(), GWL_WNDPROC), mainProc);
    Application->SetMainForm(previousMain);
}

TEST(MButtonsRegistration, TheComponentGoesOnThePaletteMultiLingualWithItsProperties)
{
    RegisterMbuttons();
    std::vector<TClass> classes = PaletteComponents("Multi Lingual");
    EXPECT_NE(std::find(classes.begin(), classes.end(), TMButtons::StaticClass()), classes.end());
    TMButtons buttons(nullptr);
    PPropInfo captions = GetPropInfo(&buttons, "Captions");
    ASSERT_NE(captions, nullptr);
    auto* lines = static_cast<TStrings*>(GetObjectProp(&buttons, captions));
    ASSERT_EQ(lines->Count(), 4);
    EXPECT_EQ(lines->Strings(0), "OK|&OK");
    EXPECT_EQ(lines->Strings(3), "No|&No");
    SetStrProp(&buttons, "Title", "Titel");
    EXPECT_EQ(buttons.Title(), "Titel");
}
