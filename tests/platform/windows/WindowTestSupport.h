/*
 * Base fixture for the window tests: it resets the window manager around each test and records
 * messages as text. Windows from TopLevel and Child share one procedure, which appends a line to
 * the trace if the message is in the watched set and then calls the default handling. Watch
 * replaces that set, and TakeTrace hands the lines to the test and leaves the trace empty.
 */
#pragma once
// Windows whose procedure writes a readable line for each watched message, so a
// test can compare the order of messages with the order Windows sends them in.
// A window's name is its class name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

class WindowTest : public testing::Test {
protected:
    // The trace and the watched set are static because the recording procedure is called without a
    // fixture object.
    static std::vector<std::string>& Trace()
    {
        static std::vector<std::string> trace;
        return trace;
    }
    static std::set<UINT>& Watched()
    {
        static std::set<UINT> watched;
        return watched;
    }

    void SetUp() override
    {
        // Resetting comes before clearing, so a line written during the reset does not leak into
        // the test.
        ResetWindowManager();
        Trace().clear();
        // Other messages that Describe can word, such as WM_SIZE or WM_ENABLE, are recorded only
        // after a call to Watch.
        Watched() = {WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};
    }
    void TearDown() override
    {
        ResetWindowManager();
        Watched().clear();
        Trace().clear();
    }

    // Watches only these messages from now on; the trace starts afresh.
    static void Watch(std::set<UINT> Messages)
    {
        Watched() = std::move(Messages);
        Trace().clear();
    }

    // Visible by default, which also activates the window; pass a style without WS_VISIBLE to
    // avoid that.
    static HWND TopLevel(const std::string& Name, DWORD Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
        DWORD ExStyle = 0, HWND Owner = nullptr)
    {
        return CreateWindowEx(
            ExStyle, Name, Name, Style, 0, 0, 100, 50, Owner, 0, MakeWndProc(Recording), nullptr);
    }
    static HWND Child(HWND Parent, const std::string& Name, int Id = 0, DWORD Style = WS_CHILD | WS_VISIBLE)
    {
        return CreateWindowEx(
            0, Name, Name, Style, 0, 0, 10, 10, Parent, Id, MakeWndProc(Recording), nullptr);
    }

    // Takes the trace written so far.
    static std::vector<std::string> TakeTrace()
    {
        std::vector<std::string> taken;
        taken.swap(Trace());
        return taken;
    }

    static std::string NameOf(HWND Wnd) { return Wnd ? GetClassName(Wnd) : "-"; }

private:
    static LRESULT Recording(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
    {
        // The line is written before the default handling, so messages sent from there appear
        // after the one that caused them: "Main activate 1 Box" comes before "Main setfocus Box".
        if (Watched().count(Msg)) Trace().push_back(Describe(Wnd, Msg, wParam, lParam));
        return DefWindowProc(Wnd, Msg, wParam, lParam);
    }

    static std::string Describe(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
    {
        std::string name = NameOf(Wnd);
        switch (Msg) {
        case WM_CREATE:
            return name + " create";
        case WM_DESTROY:
            return name + " destroy";
        case WM_NCDESTROY:
            return name + " ncdestroy";
        case WM_ACTIVATE:
            // Only the low word holds the activation state; lParam is the other window and may be
            // null, which shows as a dash.
            return name + " activate " + std::to_string(LOWORD(wParam)) + " "
                + NameOf(reinterpret_cast<HWND>(lParam));
        case WM_SETFOCUS:
            return name + " setfocus " + NameOf(reinterpret_cast<HWND>(wParam));
        case WM_KILLFOCUS:
            return name + " killfocus " + NameOf(reinterpret_cast<HWND>(wParam));
        case WM_ENABLE:
            return name + " enable " + std::to_string(wParam);
        case WM_SHOWWINDOW:
            return name + " showwindow " + std::to_string(wParam);
        case WM_SIZE:
            // lParam packs the width into the low word and the height into the high word, giving
            // for example "100x50".
            return name + " size " + std::to_string(wParam) + " "
                + std::to_string(LOWORD(static_cast<WPARAM>(lParam))) + "x"
                + std::to_string(HIWORD(static_cast<WPARAM>(lParam)));
        case WM_WINDOWPOSCHANGING:
            return name + " poschanging";
        case WM_WINDOWPOSCHANGED:
            return name + " poschanged";
        case WM_WININICHANGE:
            // Needs a terminated string in lParam, so a test that watches this message must not
            // send it with 0.
            return name + " wininichange " + reinterpret_cast<const char*>(lParam);
        }
        return name + " message " + std::to_string(Msg);
    }
};
