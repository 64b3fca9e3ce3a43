/*
 * Tests how window procedures are replaced, chained, restored and freed, and how window longs are
 * read and written. WindowProcTest creates a window whose base procedure answers WM_PROBE with 42,
 * and each TSubclasser put on top adds its name to the shared Calls list before passing the
 * message on. Probe sends one such message and returns the names in the order of the calls, which
 * makes the current chain visible. The later tests free instances at awkward moments and check
 * which error a failing call leaves.
 */
#include "WindowTestSupport.h"

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr UINT WM_PROBE = WM_USER + 1;

// A subclasser as a component writes one: it installs a procedure bound to itself,
// keeps the procedure it replaced, passes every message on to it, and hands it back
// to let go.
class TSubclasser {
public:
    TSubclasser(std::string Name, std::vector<std::string>& Calls)
        : FName(std::move(Name))
        , FCalls(Calls)
    {
        // The instance refers to this object through the captured pointer, which is why the class
        // cannot be copied and why the destructor frees the instance.
        FInstance = MakeObjectInstance([this](TMessage& Message) { WndProc(Message); });
    }
    ~TSubclasser() { FreeObjectInstance(FInstance); }
    TSubclasser(const TSubclasser&) = delete;
    TSubclasser& operator=(const TSubclasser&) = delete;

    // Keeps the procedure that was current until now as the next link. Installing over another
    // subclasser therefore chains to that one's instance.
    void Install(HWND Wnd)
    {
        FWnd = Wnd;
        FOldProc = SetWindowLong(Wnd, GWL_WNDPROC, FInstance);
    }
    // Answers the procedure the window had at the time of the call: this object's own instance if
    // it is the newest, otherwise that of a later subclasser.
    LONG_PTR Restore() { return SetWindowLong(FWnd, GWL_WNDPROC, FOldProc); }
    WNDPROC Instance() const { return FInstance; }

    std::function<void(TMessage&)> OnMessage;

private:
    // Records the name, runs the hook and only then passes the message on, so the hook can change
    // the chain during a message. A result set by the hook is overwritten by the answer from
    // further down.
    void WndProc(TMessage& Message)
    {
        if (Message.Msg == WM_PROBE) FCalls.push_back(FName);
        if (OnMessage) OnMessage(Message);
        Message.Result = CallWindowProc(FOldProc, FWnd, Message.Msg, Message.WParam, Message.LParam);
    }

    std::string FName;
    std::vector<std::string>& FCalls;
    WNDPROC FInstance = 0;
    WNDPROC FOldProc = 0;
    HWND FWnd = nullptr;
};

// BaseProc is a plain function and cannot capture the fixture, so it finds the list through this
// pointer, which is set from SetUp to the end of TearDown.
std::vector<std::string>* BaseCalls = nullptr;

LRESULT BaseProc(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Msg == WM_PROBE) {
        BaseCalls->push_back("base");
        return 42;
    }
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

class WindowProcTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        BaseCalls = &Calls;
        Wnd = CreateWindow("Form", "", WS_OVERLAPPED, nullptr, 0, MakeWndProc(BaseProc));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        BaseCalls = nullptr;
    }

    // Starts with an empty list each time. The answer is checked only if somebody was called; a
    // chain that reaches the base must bring its 42 back unchanged.
    std::vector<std::string> Probe()
    {
        Calls.clear();
        LRESULT result = SendMessage(Wnd, WM_PROBE, 0, 0);
        if (!Calls.empty()) {
            EXPECT_EQ(result, 42) << "the original procedure's answer comes back through the chain";
        }
        return Calls;
    }

    std::vector<std::string> Calls;
    HWND Wnd = nullptr;
};

TEST_F(WindowProcTest, SubclassersPassMessagesOnAndLetGoInReverseOrder)
{
    TSubclasser first("first", Calls);
    TSubclasser second("second", Calls);
    first.Install(Wnd);
    second.Install(Wnd);
    EXPECT_THAT(Probe(), ElementsAre("second", "first", "base"));

    EXPECT_EQ(second.Restore(), second.Instance());
    EXPECT_THAT(Probe(), ElementsAre("first", "base"));
    EXPECT_EQ(first.Restore(), first.Instance());
    EXPECT_THAT(Probe(), ElementsAre("base"));
    // Relies on MakeWndProc giving the same value each time for the same function.
    EXPECT_EQ(GetWindowLong(Wnd, GWL_WNDPROC), MakeWndProc(BaseProc));
}

TEST_F(WindowProcTest, SubclassersMayLetGoInAnyOrder)
{
    auto first = std::make_unique<TSubclasser>("first", Calls);
    TSubclasser second("second", Calls);
    TSubclasser third("third", Calls);
    first->Install(Wnd);
    second.Install(Wnd);
    third.Install(Wnd);

    // The second subclasser lets go from the middle of the chain. The third still holds the
    // second's instance as its old procedure, yet a message must now pass from the third straight
    // to the first.
    EXPECT_EQ(second.Restore(), third.Instance()) << "the window keeps its newest procedure";
    EXPECT_THAT(Probe(), ElementsAre("third", "first", "base"));
    first->Restore();
    first.reset();
    EXPECT_THAT(Probe(), ElementsAre("third", "base")) << "the freed procedure is passed over, not called";
    third.Restore();
    EXPECT_THAT(Probe(), ElementsAre("base"));
    EXPECT_EQ(GetWindowLong(Wnd, GWL_WNDPROC), MakeWndProc(BaseProc));
}

TEST_F(WindowProcTest, AProcedureCanBeReplacedWhileItHandlesAMessage)
{
    TSubclasser watcher("watcher", Calls);
    TSubclasser late("late", Calls);
    watcher.OnMessage = [&](TMessage& Message) {
        // Swaps the subclassers while the watcher is still running. This message continues to the
        // base through the procedure the watcher saved, and the new one is called from the next
        // message on.
        if (Message.Msg == WM_PROBE) {
            watcher.Restore();
            late.Install(Wnd);
        }
    };
    watcher.Install(Wnd);
    EXPECT_THAT(Probe(), ElementsAre("watcher", "base")) << "the message being handled finishes its way";
    watcher.OnMessage = nullptr;
    EXPECT_THAT(Probe(), ElementsAre("late", "base"));
}

TEST_F(WindowProcTest, AProcedureInstalledAgainAfterLettingGoIsCalledAgain)
{
    TSubclasser watcher("watcher", Calls);
    // The second round matters: an instance that was let go is passed over, and installing it
    // again has to end that.
    for (int round = 0; round < 2; ++round) {
        watcher.Install(Wnd);
        EXPECT_THAT(Probe(), ElementsAre("watcher", "base"));
        watcher.Restore();
        EXPECT_THAT(Probe(), ElementsAre("base"));
    }
}

TEST_F(WindowProcTest, AFreedObjectInstanceIsNeverCalled)
{
    int calls = 0;
    WNDPROC instance = MakeObjectInstance([&](TMessage&) { ++calls; });
    SetWindowLong(Wnd, GWL_WNDPROC, instance);
    FreeObjectInstance(instance);

    // The freed instance was the window's current procedure, and nobody kept the one before it.
    // The message is answered with 0 and does not fall through to the base.
    EXPECT_EQ(SendMessage(Wnd, WM_PROBE, 0, 0), 0);
    EXPECT_EQ(CallWindowProc(instance, Wnd, WM_PROBE, 0, 0), 0);
    EXPECT_EQ(CallWindowProc(-1, Wnd, WM_PROBE, 0, 0), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(Calls, IsEmpty());
}

TEST_F(WindowProcTest, AnObjectInstanceMayFreeItselfWhileItRuns)
{
    WNDPROC instance = 0;
    std::string captured = "kept alive while running";
    // The instance is captured by reference because its value is known only after
    // MakeObjectInstance returns. The string is captured by value and read after the free, so the
    // function object must survive until the running call is over.
    instance = MakeObjectInstance([&instance, captured](TMessage& Message) {
        FreeObjectInstance(instance);
        Message.Result = static_cast<LRESULT>(captured.size());
    });
    SetWindowLong(Wnd, GWL_WNDPROC, instance);
    EXPECT_EQ(SendMessage(Wnd, WM_PROBE, 0, 0), static_cast<LRESULT>(captured.size()));
    EXPECT_EQ(SendMessage(Wnd, WM_PROBE, 0, 0), 0);
}

TEST_F(WindowProcTest, WindowLongsOfAnInvalidWindowFailWithTheWindowError)
{
    HWND gone = CreateWindow("Gone", "", WS_OVERLAPPED);
    DestroyWindow(gone);
    TSubclasser watcher("watcher", Calls);

    // Zero can also be a genuine previous value, so only the error code, cleared before each call,
    // tells a failure apart. A bad index on a living window gives a different error from a dead
    // window.
    SetLastError(0);
    EXPECT_EQ(SetWindowLong(gone, GWL_WNDPROC, watcher.Instance()), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    SetLastError(0);
    EXPECT_EQ(GetWindowLong(gone, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    SetLastError(0);
    EXPECT_EQ(SetWindowLong(Wnd, 12345, 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(WindowProcTest, WindowLongsAnswerTheirPreviousValue)
{
    struct TCase {
        int Index;
        LONG_PTR Value;
    };
    // The rows work on one window, so the second GWL_ID row must answer the 1090 stored by the
    // first. WS_POPUP sets the highest of 32 bits, and the widened value has to come back without
    // turning negative.
    const TCase cases[] = {{GWL_ID, 1090}, {GWL_ID, -1}, {GWL_USERDATA, 0x12345678},
        {GWL_EXSTYLE, WS_EX_MDICHILD}, {GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION)}};
    for (const TCase& item : cases) {
        LONG_PTR before = GetWindowLong(Wnd, item.Index);
        EXPECT_EQ(SetWindowLong(Wnd, item.Index, item.Value), before) << item.Index;
        EXPECT_EQ(GetWindowLong(Wnd, item.Index), item.Value) << item.Index;
    }
}

} // namespace
