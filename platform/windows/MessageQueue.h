#pragma once
// The posted-message queue of the user-interface thread. Posted messages are
// delivered later, in posting order, by the event loop (PeekMessage and
// DispatchMessage) or by ProcessPostedMessages. A message to a window destroyed
// before delivery is dropped; handles are never reused, so it cannot reach another
// window.
#include <functional>

#include "platform/windows/Windows.h"

// Queues a message. A window of 0 posts a thread message (as WM_QUIT is);
// HWND_BROADCAST posts to every top-level window. FALSE with
// ERROR_INVALID_WINDOW_HANDLE for an invalid window.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int ExitCode);

// The first queued message for Wnd (0: any; (HWND)-1: thread messages only) in the
// range Min to Max (both 0: any message). PM_REMOVE takes it from the queue.
BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT Min, UINT Max, UINT RemoveMsg);
// Sends a retrieved message to its window; thread messages go nowhere.
LRESULT DispatchMessage(const MSG* Msg);

// Whether a message for a window waits. Thread messages do not count.
bool HasPostedMessages();
// Delivers the window messages queued now and those posted while delivering, until
// none is left. NOTE: a handler that posts anew on every delivery is cut off after
// a bounded number of rounds, so the loop always ends; the rest stays queued.
// Thread messages stay queued. Answers the number of messages delivered.
int ProcessPostedMessages();

// Called after every successful post, so that a real event loop can wake up and
// deliver. An empty function removes the handler.
void SetMessagePostedHandler(std::function<void()> Handler);

// Test support: drops every queued message.
void ClearPostedMessages();
