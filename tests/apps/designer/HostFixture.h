#pragma once
// The design host in-process: its main window (headless unless a test installs
// the Qt widgetset), a form file in a fresh folder, and the user's mouse and keys
// as the controls' messages.
#include <gtest/gtest.h>

#include <vector>

#include "apps/designer/DesignSurface.h"
#include "apps/designer/DesignerWindow.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "support/TempDir.h"

// A form with a menu, a memo, a radio group, a group box with a button, a
// TGlotter without a store and a dialog shown as an icon.
extern const char* const HostFormText;

class HostFixture : public testing::Test {
protected:
    void SetUp() override { Window = new TDesignerWindow(nullptr); }
    void TearDown() override { delete Window; }

    // Writes Text as Name into the test's folder and opens it; the file's name.
    AnsiString OpenText(const AnsiString& Text, const AnsiString& Name = "Host.dfm")
    {
        AnsiString file = Dir.File(Name);
        WriteWholeFile(file, Text);
        EXPECT_TRUE(Window->OpenFile(file)) << Window->LastError();
        return file;
    }
    TCustomForm* Form() const { return Window->Document().Form(); }
    TDesignSurface* Surface() const { return Window->Surface(); }
    template<class T = TControl> T* Find(const AnsiString& Name) const
    {
        auto* found = dynamic_cast<T*>(Form()->FindComponent(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }

    static void Mouse(TControl* Control, UINT Msg, int X, int Y, WPARAM Keys = 0)
    {
        Control->Perform(Msg, Keys, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
    }
    static void Click(TControl* Control, int X, int Y)
    {
        Mouse(Control, WM_LBUTTONDOWN, X, Y, MK_LBUTTON);
        Mouse(Control, WM_LBUTTONUP, X, Y);
    }
    // Where Control's client area is on its form.
    static TPoint OriginInForm(const TControl* Control)
    {
        TPoint origin;
        for (; Control && Control->Parent(); Control = Control->Parent()) {
            origin.X += Control->Left();
            origin.Y += Control->Top();
        }
        return origin;
    }
    // Presses at X, Y of Control, moves the mouse by DX, DY in two steps and lets
    // go. The mouse stays where it is on the form while the control moves under it.
    static void Drag(TControl* Control, int X, int Y, int DX, int DY)
    {
        const TPoint start = OriginInForm(Control);
        auto at = [&](int FormX, int FormY) {
            TPoint origin = OriginInForm(Control);
            return std::make_pair(FormX - origin.X, FormY - origin.Y);
        };
        Mouse(Control, WM_LBUTTONDOWN, X, Y, MK_LBUTTON);
        for (int step = 1; step <= 2; ++step) {
            auto [x, y] = at(start.X + X + DX * step / 2, start.Y + Y + DY * step / 2);
            Mouse(Control, WM_MOUSEMOVE, x, y, MK_LBUTTON);
        }
        auto [x, y] = at(start.X + X + DX, start.Y + Y + DY);
        Mouse(Control, WM_LBUTTONUP, x, y);
    }
    static void Key(TControl* Control, WORD Key, TShiftState Shift = {})
    {
        TKeyboardShiftScope scope(Shift);
        // The key may delete Control; its release goes to the form then.
        TCustomForm* form = GetParentForm(Control);
        Control->Perform(WM_KEYDOWN, Key, 0);
        form->Perform(WM_KEYUP, Key, 0);
    }

    // Answers every message box with its first button and keeps its text.
    TModalHandlerScope KeepBoxes()
    {
        return TModalHandlerScope([this](TCustomForm* Box) {
            if (auto* message = dynamic_cast<TMessageForm*>(Box))
                Boxes.push_back(message->Message()->Caption());
            CloseModal(Box, mrOk);
        });
    }

    TempDir Dir;
    TDesignerWindow* Window = nullptr;
    std::vector<AnsiString> Boxes;
};
