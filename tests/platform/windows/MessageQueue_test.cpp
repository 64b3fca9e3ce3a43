/*
 * Exercises the posted message queue: delivery order, filtering, dropped windows, messages posted
 * during delivery, and the wake-up callback. Posting only queues; ProcessPostedMessages later
 * delivers to the window procedures and returns how many it handled. The fixture watches three
 * message numbers, and TakeTrace shows which windows received them, so an empty trace after a post
 * proves that nothing ran early.
 */
#include "WindowTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The kit's cross-form notification, carrying a language name.
constexpr UINT WM_LANGUAGECHANGED = 46956;
// WM_USER is 1024, so this message appears in the traces as 1025.
constexpr UINT WM_START = WM_USER + 1;

class MessageQueueTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Watch({WM_LANGUAGECHANGED, WM_START, WM_USER + 2});
    }
    void TearDown() override
    {
        // The handler may hold a reference to a local of the test body, which is gone by now. It
        // is cleared first so that nothing posted during the base teardown can call it.
        SetMessagePostedHandler(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(MessageQueueTest, APostedMessageIsHandledAfterTheCurrentWork)
{
    HWND sender = TopLevel("Sender", WS_OVERLAPPED);
    HWND first = TopLevel("First", WS_OVERLAPPED);
    HWND second = TopLevel("Second", WS_OVERLAPPED);
    // A posted message carries just the pointer, so the characters must still exist at delivery,
    // after the posting code has returned.
    static const char language[] = "Deutsch";
    WNDPROC original = GetWindowLong(sender, GWL_WNDPROC);
    WNDPROC translating = MakeObjectInstance([&](TMessage& Message) {
        if (Message.Msg == WM_START) {
            PostMessage(first, WM_LANGUAGECHANGED, 0, reinterpret_cast<LPARAM>(language));
            PostMessage(second, WM_LANGUAGECHANGED, 0, reinterpret_cast<LPARAM>(language));
        }
        // The replaced procedure still gets each message, so the window keeps its former
        // behaviour.
        Message.Result = CallWindowProc(original, sender, Message.Msg, Message.WParam, Message.LParam);
    });
    SetWindowLong(sender, GWL_WNDPROC, translating);

    SendMessage(sender, WM_START, 0, 0);
    // SendMessage ran the sender's procedure at once, but the two posts made inside it have not
    // been delivered.
    EXPECT_THAT(TakeTrace(), ElementsAre("Sender message 1025"));
    EXPECT_TRUE(HasPostedMessages());

    EXPECT_EQ(ProcessPostedMessages(), 2);
    EXPECT_THAT(TakeTrace(), ElementsAre("First message 46956", "Second message 46956"));
    EXPECT_FALSE(HasPostedMessages());
    FreeObjectInstance(translating);
}

TEST_F(MessageQueueTest, MessagesToADestroyedWindowAreDropped)
{
    HWND gone = TopLevel("Gone", WS_OVERLAPPED);
    PostMessage(gone, WM_LANGUAGECHANGED, 0, 0);
    DestroyWindow(gone);
    HWND next = TopLevel("Next", WS_OVERLAPPED);
    // A new window must not take over the old handle, or messages meant for the dead window could
    // reach it.
    EXPECT_NE(next, gone);

    EXPECT_FALSE(HasPostedMessages());
    EXPECT_EQ(ProcessPostedMessages(), 0);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    SetLastError(0);
    EXPECT_FALSE(PostMessage(gone, WM_LANGUAGECHANGED, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// Answers WM_USER + 2 by posting it again with wParam one higher, so wParam counts the rounds.
LRESULT Reposting(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Msg == WM_USER + 2) PostMessage(Wnd, Msg, wParam + 1, lParam);
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

TEST_F(MessageQueueTest, MessagesPostedWhileDeliveringAreDeliveredInTheSameRunButTheRunEnds)
{
    HWND wnd = TopLevel("Form", WS_OVERLAPPED);
    HWND looping = CreateWindow("Looping", "", WS_OVERLAPPED, nullptr, 0, MakeWndProc(Reposting));
    WNDPROC original = GetWindowLong(wnd, GWL_WNDPROC);
    WNDPROC chaining = MakeObjectInstance([&](TMessage& Message) {
        if (Message.Msg == WM_START) PostMessage(wnd, WM_LANGUAGECHANGED, 0, 0);
        Message.Result = CallWindowProc(original, wnd, Message.Msg, Message.WParam, Message.LParam);
    });
    SetWindowLong(wnd, GWL_WNDPROC, chaining);
    PostMessage(wnd, WM_START, 0, 0);
    // The count covers WM_START and the message that its handling posted.
    EXPECT_EQ(ProcessPostedMessages(), 2);
    EXPECT_THAT(TakeTrace(), ElementsAre("Form message 1025", "Form message 46956"));

    PostMessage(looping, WM_USER + 2, 0, 0);
    // A run is bounded. After n deliveries the message still waiting carries wParam n, so more
    // than one delivery leaves a value above 1.
    EXPECT_GT(ProcessPostedMessages(), 1);
    EXPECT_TRUE(HasPostedMessages()) << "a message that always reposts itself cannot hang the loop";
    MSG next;
    ASSERT_TRUE(PeekMessage(&next, looping, 0, 0, PM_NOREMOVE));
    EXPECT_GT(next.wParam, 1u);
    FreeObjectInstance(chaining);
}

TEST_F(MessageQueueTest, PeekMessageFiltersAndThreadMessagesWaitForTheLoop)
{
    HWND a = TopLevel("A", WS_OVERLAPPED);
    HWND b = TopLevel("B", WS_OVERLAPPED);
    PostMessage(a, WM_START, 1, 0);
    // The quit request belongs to the thread and not to a window, so it is posted between two
    // window messages to show that delivery passes over it.
    PostQuitMessage(3);
    PostMessage(b, WM_LANGUAGECHANGED, 2, 0);

    MSG message;
    ASSERT_TRUE(PeekMessage(&message, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_LANGUAGECHANGED, WM_LANGUAGECHANGED, PM_NOREMOVE));
    EXPECT_EQ(message.hwnd, b);
    // PM_REMOVE takes out nothing when the filter matches nothing, so both window messages are
    // still there to be delivered below.
    EXPECT_FALSE(PeekMessage(&message, a, WM_USER + 10, WM_USER + 20, PM_REMOVE));

    EXPECT_EQ(ProcessPostedMessages(), 2);
    EXPECT_FALSE(HasPostedMessages());
    // A window handle of -1 asks for thread messages only. The quit code comes back in wParam.
    ASSERT_TRUE(PeekMessage(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, BroadcastPostsToEveryTopLevelWindowAndWakesTheLoop)
{
    TopLevel("A", WS_OVERLAPPED);
    HWND b = TopLevel("B", WS_OVERLAPPED);
    Child(b, "Inside");
    int wakeUps = 0;
    SetMessagePostedHandler([&] { ++wakeUps; });

    PostMessage(HWND_BROADCAST, WM_START, 0, 0);
    // One broadcast wakes the loop once, although two windows are to receive it. The child window
    // gets no copy.
    EXPECT_EQ(wakeUps, 1);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    ProcessPostedMessages();
    EXPECT_THAT(TakeTrace(), ElementsAre("A message 1025", "B message 1025"));
}

} // namespace
