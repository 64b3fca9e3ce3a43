/*
 * Holds posted messages in one shared queue, which PostMessage fills and which either PeekMessage
 * with DispatchMessage or ProcessPostedMessages drains. A window is checked when a message is
 * posted and again before delivery, because it may be destroyed in between. The queue has no lock,
 * so its functions belong on one thread. Handlers may post, or drain the queue themselves, while a
 * delivery is running.
 */
#include "platform/windows/MessageQueue.h"

#include <deque>
#include <optional>

#include "platform/windows/WindowManager.h"

namespace {

// Rounds of ProcessPostedMessages: each round delivers what was queued when it
// began, so a message that reposts itself gets this many deliveries per call.
constexpr int MaxDeliveryRounds = 64;

struct TMessageQueue {
    std::deque<MSG> Messages;
    std::function<void()> PostedHandler;
};

TMessageQueue& Queue()
{
    // Allocated once and not deleted, so the queue stays usable while other static objects are
    // being destroyed.
    static TMessageQueue& queue = *new TMessageQueue;
    return queue;
}

void Enqueue(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    MSG message;
    message.hwnd = Wnd;
    message.message = Msg;
    message.wParam = wParam;
    message.lParam = lParam;
    Queue().Messages.push_back(message);
}

void NotifyPosted()
{
    // A copy, so that the handler may replace itself.
    std::function<void()> handler = Queue().PostedHandler;
    if (handler) handler();
}

bool Deliverable(const MSG& Message) { return !Message.hwnd || IsWindow(Message.hwnd); }

void DropUndeliverable()
{
    std::erase_if(Queue().Messages, [](const MSG& m) { return !Deliverable(m); });
}

bool Matches(const MSG& Message, HWND Wnd, UINT Min, UINT Max)
{
    HWND threadOnly = reinterpret_cast<HWND>(~std::uintptr_t {0});
    // For the thread-only value, a message with a window is rejected; otherwise a non-null Wnd
    // rejects other windows' messages and a null Wnd rejects none.
    if (Wnd == threadOnly ? Message.hwnd != nullptr : Wnd && Message.hwnd != Wnd) return false;
    return (Min == 0 && Max == 0) || (Message.message >= Min && Message.message <= Max);
}

std::optional<MSG> TakeWindowMessage()
{
    std::deque<MSG>& messages = Queue().Messages;
    for (auto message = messages.begin(); message != messages.end(); ++message) {
        if (message->hwnd) {
            // Copied before the erase, which ends the life of the element. Thread messages passed
            // on the way keep their places.
            MSG taken = *message;
            messages.erase(message);
            return taken;
        }
    }
    return std::nullopt;
}

std::size_t CountWindowMessages()
{
    DropUndeliverable();
    std::size_t count = 0;
    for (const MSG& message : Queue().Messages)
        count += message.hwnd ? 1 : 0;
    return count;
}

} // namespace

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Wnd == HWND_BROADCAST) {
        EnumWindows([=](HWND target) {
            Enqueue(target, Msg, wParam, lParam);
            return true;
        });
    } else if (Wnd && !IsWindow(Wnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    } else {
        Enqueue(Wnd, Msg, wParam, lParam);
    }
    // Called once per post, even for a broadcast, and after queueing, so a handler that delivers
    // at once finds the messages.
    NotifyPosted();
    return TRUE;
}

void PostQuitMessage(int ExitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(ExitCode), 0); }

BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT Min, UINT Max, UINT RemoveMsg)
{
    DropUndeliverable();
    std::deque<MSG>& messages = Queue().Messages;
    for (auto message = messages.begin(); message != messages.end(); ++message) {
        if (!Matches(*message, Wnd, Min, Max)) continue;
        if (Msg) *Msg = *message;
        if (RemoveMsg & PM_REMOVE) messages.erase(message);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* Msg)
{
    if (!Msg || !Msg->hwnd || !IsWindow(Msg->hwnd)) return 0;
    return SendMessage(Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam);
}

bool HasPostedMessages() { return CountWindowMessages() > 0; }

int ProcessPostedMessages()
{
    int delivered = 0;
    for (int round = 0; round < MaxDeliveryRounds; ++round) {
        // Messages posted during this round lie behind the counted ones and wait for the next
        // round.
        std::size_t pending = CountWindowMessages();
        if (pending == 0) break;
        for (; pending > 0; --pending) {
            std::optional<MSG> message = TakeWindowMessage();
            // A handler may have drained or cleared the queue, leaving fewer messages than were
            // counted.
            if (!message) break;
            // An earlier message of this round may have destroyed the window.
            if (IsWindow(message->hwnd)) {
                DispatchMessage(&*message);
                ++delivered;
            }
        }
    }
    return delivered;
}

void SetMessagePostedHandler(std::function<void()> Handler) { Queue().PostedHandler = std::move(Handler); }

void ClearPostedMessages() { Queue().Messages.clear(); }
