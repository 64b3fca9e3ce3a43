/*
 * Checks the contract between controls and the widgetset that mirrors them, once with the headless
 * widgetset and once with a journal that logs the calls it gets. Views appear when windows do,
 * parents before children, and go away with the handle or the control. Posted messages wait in a
 * queue until the application processes them. The widgetset is global state, so a test that
 * replaces it must put the headless one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CoreTestControls.h"
#include "platform/classes/Strings.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

namespace {

// A widgetset that writes down what the platform asks of it.
class TJournalWidgetset : public TWidgetset {
public:
    // The journal is kept by reference, so the vector must outlive the widgetset and any control
    // still to be destroyed under it.
    explicit TJournalWidgetset(std::vector<std::string>& Journal)
        : FJournal(Journal)
    {
    }
    AnsiString Name() const override { return "journal"; }
    void CreateView(TControl* Control) override { FJournal.push_back("create " + Control->Name()); }
    void UpdateView(TControl* Control, TViewChange Change) override
    {
        if (Change == vcCaption) FJournal.push_back("caption " + Control->Name() + " " + Control->Caption());
    }
    void DestroyView(TControl* Control) override { FJournal.push_back("destroy " + Control->Name()); }
    void ProcessMessages() override { FJournal.push_back("process"); }
    bool HandleMessage() override { return false; }
    void RunEventLoop() override { }
    // Setting the result at once stands in for a user closing the form; ShowModal then returns
    // mrRetry without running a loop.
    void RunModal(TCustomForm* Form) override
    {
        FJournal.push_back("modal " + Form->Name());
        Form->SetModalResult(mrRetry);
    }
    void ShowPopupMenu(TPopupMenu* Menu, int X, int Y) override { }
    void SetScreenCursor(int Cursor) override { FJournal.push_back("cursor " + std::to_string(Cursor)); }
    void GetFonts(TStrings* Fonts) override { Fonts->SetText("Journal Sans"); }
    int ScreenWidth() override { return 640; }
    int ScreenHeight() override { return 480; }
    bool ShowHelp(const AnsiString& HelpFile, const THelpTopic& Topic) override { return false; }

private:
    std::vector<std::string>& FJournal;
};

// Puts the headless widgetset back, also when a test fails.
struct TWidgetsetSwap {
    explicit TWidgetsetSwap(std::unique_ptr<TWidgetset> Other) { SetWidgetset(std::move(Other)); }
    ~TWidgetsetSwap() { SetWidgetset(nullptr); }
};

// A control that keeps the posted messages it gets.
class TMailbox : public TCoreEdit {
public:
    using TCoreEdit::TCoreEdit;
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_APP + 1) Received.push_back(Message.LParam);
        TCoreEdit::WndProc(Message);
    }
    std::vector<LPARAM> Received;
};

} // namespace

TEST(Headless, ViewsLiveFromTheWindowToTheControlsEnd)
{
    auto* headless = HeadlessWidgetset();
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(Widgetset()->Name(), "headless");
    // The count is global to the widgetset, so the test compares against this starting value
    // instead of zero.
    int views = headless->ViewCount();
    {
        TForm form(nullptr);
        auto* panel = new TCorePanel(&form);
        panel->SetParent(&form);
        auto* edit = new TCoreEdit(&form);
        edit->SetParent(panel);
        EXPECT_EQ(headless->View(&form), nullptr);
        form.Show();
        EXPECT_EQ(headless->ViewCount(), views + 3);
        // Destroying the panel's handle takes the view of the edit inside it too, while the form
        // keeps its own. HandleNeeded on the panel later rebuilds both, even though the edit's
        // caption changed while it had no view.
        panel->DestroyHandle();
        EXPECT_EQ(headless->View(edit), nullptr);
        EXPECT_NE(headless->View(&form), nullptr);
        edit->SetCaption("again");
        panel->HandleNeeded();
        EXPECT_NE(headless->View(edit), nullptr);
    }
    EXPECT_EQ(headless->ViewCount(), views);
}

TEST(Headless, FixedFontsAndScreen)
{
    TStringList fonts;
    Widgetset()->GetFonts(&fonts);
    ASSERT_EQ(fonts.Count(), HeadlessFontCount);
    // Strictly less means sorted and without duplicates.
    for (int i = 1; i < fonts.Count(); ++i)
        EXPECT_LT(fonts[i - 1], fonts[i]);
    EXPECT_EQ(Screen->Width(), 1024);
    EXPECT_EQ(Screen->Height(), 768);
    TForm form(nullptr);
    form.SetPosition(poScreenCenter);
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    // Centring replaces the position but keeps the size: (1024 - 200) / 2 = 412 and (768 - 100) /
    // 2 = 334.
    EXPECT_EQ(form.BoundsRect(), Bounds(412, 334, 200, 100));
}

TEST(Headless, PostedMessagesArriveWhenTheApplicationProcessesMessages)
{
    TForm form(nullptr);
    auto* mailbox = new TMailbox(&form);
    mailbox->SetParent(&form);
    // Posting only queues, so nothing has arrived until ProcessMessages runs, and then the
    // messages come in the order they were posted.
    PostMessage(mailbox->Handle(), WM_APP + 1, 0, 11);
    PostMessage(mailbox->Handle(), WM_APP + 1, 0, 12);
    EXPECT_TRUE(mailbox->Received.empty());
    Application->ProcessMessages();
    EXPECT_EQ(mailbox->Received, (std::vector<LPARAM> {11, 12}));
    // A control that dies before delivery drops its mail.
    PostMessage(mailbox->Handle(), WM_APP + 1, 0, 13);
    delete mailbox;
    EXPECT_EQ(ProcessPostedMessages(), 0);
}

TEST(Widgetsets, AnotherWidgetsetMirrorsWhatThePlatformDoes)
{
    std::vector<std::string> journal;
    {
        // Declared before the form so that it is destroyed after it. That is how the two destroy
        // entries still reach the journal before the headless widgetset returns.
        TWidgetsetSwap swap(std::make_unique<TJournalWidgetset>(journal));
        TForm form(nullptr);
        form.SetName("Main");
        auto* button = new TCoreButton(&form);
        button->SetName("Go");
        button->SetParent(&form);
        EXPECT_EQ(form.ShowModal(), mrRetry);
        button->SetCaption("Went");
        Screen->SetCursor(crHourGlass);
        Screen->SetCursor(crDefault);
        Application->ProcessMessages();
        EXPECT_EQ(Screen->Fonts()->Text(), "Journal Sans\n");
    }
    // The font list follows the current widgetset; the journal's single font must not linger after
    // the swap.
    EXPECT_EQ(Screen->Fonts()->Count(), HeadlessFontCount);
    // No caption entry comes before "caption Go Went", because naming the button happens before it
    // has a view.
    EXPECT_EQ(journal,
        (std::vector<std::string> {"create Main", "create Go", "modal Main", "caption Go Went", "cursor -11",
            "cursor 0", "process", "destroy Go", "destroy Main"}));
    EXPECT_EQ(Widgetset()->Name(), "headless");
}
