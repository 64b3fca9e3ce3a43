/*
 * Tests the window manager through its Win32-style functions, mostly by comparing a recorded
 * sequence of messages with an expected one. Windows made with TopLevel and Child log the watched
 * messages before default handling, while tests that need unusual behaviour pass a procedure of
 * their own. A typical test builds its windows, calls Watch or TakeTrace to drop the lines written
 * so far, performs one operation and then takes the trace. DialogTest and ActivationTest prepare a
 * fixed set of windows first, and the order in which they create them decides the sibling order
 * and activation that their tests expect.
 */
#include "WindowTestSupport.h"

#include <cstring>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class WindowManagerTest : public WindowTest { };

TEST_F(WindowManagerTest, DefWindowProcKeepsTheTextOfAWindowWithoutAControl)
{
    HWND wnd = CreateWindow("Static", "Filename:", WS_OVERLAPPED);
    EXPECT_EQ(GetWindowText(wnd), "Filename:");
    EXPECT_TRUE(SetWindowText(wnd, "&Open"));
    // The length counts the & like any other character and leaves out the terminator, so "&Open"
    // gives 5.
    EXPECT_EQ(GetWindowTextLength(wnd), 5);
    char buffer[255];
    EXPECT_EQ(SendMessage(wnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "&Open");
}

TEST_F(WindowManagerTest, GetTextCutsToTheBufferWithoutSplittingACharacter)
{
    struct TCase {
        const char* Text;
        int BufferSize;
        const char* Expected;
    };
    // One byte of the buffer goes to the terminator. Size 4 leaves three bytes for
    // "Gr\xC3\xBC...", and the third would be half of a two-byte UTF-8 character, so the cut falls
    // back to "Gr"; size 5 has room for the whole character. The three-byte character in the next
    // row does not fit in two bytes, which leaves an empty text. In the last row \xE9 is followed
    // by "!" and so starts no valid UTF-8 sequence: it counts as a single byte and is kept. The
    // literals are split because a hex escape would otherwise swallow the digit or letter after
    // it.
    const TCase cases[] = {
        {"Cancel", 255, "Cancel"},
        {"Cancel", 4, "Can"},
        {"Cancel", 1, ""},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
            4, "Gr"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
            5, "Gr\xC3\xBC"},
        {"\xE2\x82\xAC"
         "1",
            3, ""},
        {"caf\xE9!", 5, "caf\xE9"},
    };
    HWND wnd = CreateWindow("Static", "", WS_OVERLAPPED);
    for (const TCase& item : cases) {
        SetWindowText(wnd, item.Text);
        char buffer[300];
        // Filling the buffer with a visible character makes a missing terminator show up in the
        // string comparison.
        std::memset(buffer, 'x', sizeof buffer);
        int copied = GetWindowText(wnd, buffer, item.BufferSize);
        EXPECT_STREQ(buffer, item.Expected) << item.Text << " in " << item.BufferSize;
        EXPECT_EQ(copied, static_cast<int>(std::strlen(item.Expected)));
    }
    // With a size of 0 there is no room even for the terminator, so nothing may be written.
    char untouched = 'x';
    EXPECT_EQ(SendMessage(wnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&untouched)), 0);
    EXPECT_EQ(untouched, 'x');
}

// Keeps the caption itself and does not pass the three text messages on, so DefWindowProc never
// sees the new text. The "control: " prefix marks a text that went through here. The caption is
// static and therefore outlives the single call and is shared by all windows using this procedure.
LRESULT ControlOwnedText(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    static std::string caption = "kept by the control";
    switch (Msg) {
    case WM_SETTEXT:
        caption = std::string("control: ") + reinterpret_cast<const char*>(lParam);
        return TRUE;
    case WM_GETTEXT:
        return AnswerGetText(caption, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(caption.size());
    }
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

TEST_F(WindowManagerTest, TextFunctionsGoThroughTheWindowProcedure)
{
    HWND wnd = CreateWindow("Button", "", WS_OVERLAPPED, nullptr, 0, MakeWndProc(ControlOwnedText));
    SetWindowText(wnd, "OK");
    // The prefix can only come from the procedure, so this fails if either text function works on
    // the window's stored text without sending a message.
    EXPECT_EQ(GetWindowText(wnd), "control: OK");
}

TEST_F(WindowManagerTest, DestroyingSendsDestroyBeforeAndNcDestroyAfterTheChildren)
{
    HWND form = TopLevel("Form", WS_OVERLAPPED);
    HWND panel = Child(form, "Panel");
    Child(panel, "Edit");
    Child(form, "Button");
    Watch({WM_DESTROY, WM_NCDESTROY});

    EXPECT_TRUE(DestroyWindow(form));
    // WM_DESTROY travels from parent to child, and WM_NCDESTROY comes back once the children are
    // finished. Each child's subtree is completed before the next sibling starts, so Edit and
    // Panel are both gone before Button hears anything.
    EXPECT_THAT(TakeTrace(),
        ElementsAre("Form destroy", "Panel destroy", "Edit destroy", "Edit ncdestroy", "Panel ncdestroy",
            "Button destroy", "Button ncdestroy", "Form ncdestroy"));
    EXPECT_FALSE(IsWindow(form));
    EXPECT_FALSE(IsWindow(panel));
}

TEST_F(WindowManagerTest, OwnedWindowsGoBeforeTheirOwner)
{
    HWND form = TopLevel("Form", WS_OVERLAPPED);
    // Without WS_CHILD the window passed in the parent's place becomes the owner, and GetParent
    // answers that owner for a popup.
    HWND box = TopLevel("Box", WS_POPUP, 0, form);
    EXPECT_EQ(GetParent(box), form);
    EXPECT_EQ(GetWindow(box, GW_OWNER), form);
    EXPECT_EQ(GetAncestor(box, GA_ROOTOWNER), form);
    Watch({WM_DESTROY});

    DestroyWindow(form);
    EXPECT_THAT(TakeTrace(), ElementsAre("Box destroy", "Form destroy"));
    EXPECT_FALSE(IsWindow(box));
}

// Throws before the default handling is reached, for WM_DESTROY only, so creation and other
// messages work as usual.
LRESULT ThrowingOnDestroy(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Msg == WM_DESTROY) throw EInvalidOperation("cannot let go");
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

TEST_F(WindowManagerTest, AFailingDestroyHandlerStillEndsTheWindowAndReachesTheCaller)
{
    HWND form = TopLevel("Form", WS_OVERLAPPED);
    // The failing window is created before its sibling, so the exception strikes while the form
    // still has a child to destroy. The destruction has to finish for all three windows before the
    // exception reaches the caller.
    HWND broken = CreateWindow("Broken", "", WS_CHILD, form, 0, MakeWndProc(ThrowingOnDestroy));
    HWND sibling = Child(form, "Sibling");
    Watch({WM_DESTROY, WM_NCDESTROY});

    EXPECT_THROW(DestroyWindow(form), EInvalidOperation);
    // The broken window has no lines because its procedure does not record; its end is checked
    // through IsWindow below.
    EXPECT_THAT(
        TakeTrace(), ElementsAre("Form destroy", "Sibling destroy", "Sibling ncdestroy", "Form ncdestroy"));
    EXPECT_FALSE(IsWindow(form));
    EXPECT_FALSE(IsWindow(broken));
    EXPECT_FALSE(IsWindow(sibling));
}

TEST_F(WindowManagerTest, SystemCommandsChangeTheWindowState)
{
    HWND form = TopLevel("Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Watch({WM_SIZE});
    SendMessage(form, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(form));
    SendMessage(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(form));
    EXPECT_FALSE(IsZoomed(form));
    SendMessage(form, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(form));
    // The first number is the kind of size change: 2 for maximized, 1 for minimized, 0 for
    // restored. The extent stays at the 100x50 that TopLevel gives, so here the commands change
    // the state and not the size.
    EXPECT_THAT(TakeTrace(), ElementsAre("Form size 2 100x50", "Form size 1 100x50", "Form size 0 100x50"));
    EXPECT_TRUE(IsWindowVisible(form));
}

TEST_F(WindowManagerTest, HandlesOfDestroyedWindowsAreNeverReused)
{
    std::set<HWND> seen;
    for (int round = 0; round < 50; ++round) {
        HWND wnd = CreateWindow("Form", "", WS_OVERLAPPED);
        // insert answers false in its second member when the handle was seen before. Destroying
        // each window before the next is created gives a freed handle the chance to come back.
        EXPECT_TRUE(seen.insert(wnd).second);
        DestroyWindow(wnd);
    }
    HWND gone = *seen.begin();
    // Clearing the error first proves that the code read below was set by this SendMessage.
    SetLastError(0);
    EXPECT_EQ(SendMessage(gone, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(DestroyWindow(gone));
}

// Destroys its own window in the middle of a message and then goes on using the handle. The window
// was created with "text", so a text that survived would answer 4 + 2 = 6; the expected 2 means a
// length of 0 from a window that is gone, and 1 would mean it is still alive. The WM_DESTROY sent
// meanwhile re-enters this procedure and takes the default path.
LRESULT ClosingProc(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Msg == WM_USER) {
        DestroyWindow(Wnd);
        // The record outlives the call: asking about the window is safe and answers "gone".
        return IsWindow(Wnd) ? 1 : DefWindowProc(Wnd, WM_GETTEXTLENGTH, 0, 0) + 2;
    }
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

TEST_F(WindowManagerTest, AWindowMayBeDestroyedFromItsOwnProcedure)
{
    HWND wnd = CreateWindow("Form", "text", WS_OVERLAPPED, nullptr, 0, MakeWndProc(ClosingProc));
    EXPECT_EQ(SendMessage(wnd, WM_USER, 0, 0), 2);
    EXPECT_FALSE(IsWindow(wnd));

    HWND closed = CreateWindow("Form", "", WS_OVERLAPPED);
    // The default handling of the close command ends in the destruction of the window.
    SendMessage(closed, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(closed));
}

// Answers -1 to WM_CREATE, which makes the creation fail, when the creation parameter reads
// "refuse". The last argument of CreateWindow arrives in lpCreateParams; it must be a terminated
// string here, as strcmp reads it unchecked.
LRESULT RefusingProc(HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (Msg == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        return std::strcmp(static_cast<const char*>(create->lpCreateParams), "refuse") == 0 ? -1 : 0;
    }
    return DefWindowProc(Wnd, Msg, wParam, lParam);
}

TEST_F(WindowManagerTest, CreationFailsForARefusingProcedureOrAChildWithoutParent)
{
    char refuse[] = "refuse";
    char accept[] = "accept";
    EXPECT_EQ(
        CreateWindow("Form", "", WS_OVERLAPPED, nullptr, 0, MakeWndProc(RefusingProc), refuse), nullptr);
    EXPECT_NE(
        CreateWindow("Form", "", WS_OVERLAPPED, nullptr, 0, MakeWndProc(RefusingProc), accept), nullptr);
    // A child style needs a parent, so this fails and leaves an error code of its own.
    EXPECT_EQ(CreateWindow("Edit", "", WS_CHILD), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

// A hidden dialog with the children Label, Edit, Group and OK, in that order, and Inner inside
// Group. The creation order is the sibling order, so inserting or moving a Child call in SetUp
// changes what the walking, enumeration and ordering tests expect. The children carry the visible
// style although the dialog itself is not shown.
class DialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Dialog = TopLevel("Dialog", WS_POPUP);
        Label = Child(Dialog, "Label", -1);
        Edit = Child(Dialog, "Edit", 1152);
        Group = Child(Dialog, "Group", 1072);
        Inner = Child(Group, "Inner", 1056);
        Ok = Child(Dialog, "OK", IDOK);
    }
    HWND Dialog = nullptr, Label = nullptr, Edit = nullptr, Group = nullptr, Inner = nullptr, Ok = nullptr;
};

TEST_F(DialogTest, GetWindowWalksSiblingsInCreationOrder)
{
    struct TCase {
        HWND From;
        UINT Cmd;
        HWND Expected;
    };
    // The rows cover both ends of the sibling list, where the next or previous window is null, and
    // a window without children. First and last refer to the whole list and not to the window
    // asked about.
    const TCase cases[] = {
        {Edit, GW_HWNDPREV, Label},
        {Edit, GW_HWNDNEXT, Group},
        {Label, GW_HWNDPREV, nullptr},
        {Ok, GW_HWNDNEXT, nullptr},
        {Group, GW_HWNDFIRST, Label},
        {Label, GW_HWNDLAST, Ok},
        {Dialog, GW_CHILD, Label},
        {Group, GW_CHILD, Inner},
        {Ok, GW_CHILD, nullptr},
    };
    for (const TCase& item : cases)
        EXPECT_EQ(GetWindow(item.From, item.Cmd), item.Expected) << NameOf(item.From) << " " << item.Cmd;
}

TEST_F(DialogTest, SetWindowPosAndSetParentChangeTheSiblingOrder)
{
    // The zero position and size are ignored because of the two flags; only the place among the
    // siblings changes. HWND_TOP makes OK the first child, a window as second argument puts OK
    // right behind it, giving Label, Edit, OK, Group, and HWND_BOTTOM restores the order of
    // creation.
    SetWindowPos(Ok, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(Dialog, GW_CHILD), Ok);
    SetWindowPos(Ok, Edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(Edit, GW_HWNDNEXT), Ok);
    SetWindowPos(Ok, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(Dialog, GW_CHILD), Label);
    EXPECT_EQ(GetWindow(Label, GW_HWNDLAST), Ok);

    // SetParent answers the former parent and puts the window behind the children already there,
    // so Edit follows Inner and Label's next sibling is now Group.
    EXPECT_EQ(SetParent(Edit, Group), Dialog);
    EXPECT_EQ(GetWindow(Inner, GW_HWNDNEXT), Edit);
    EXPECT_EQ(GetWindow(Label, GW_HWNDNEXT), Group);
    // Inner lies inside Group, so this move would close a cycle in the tree. It is refused with
    // null and Group stays where it was.
    EXPECT_EQ(SetParent(Group, Inner), nullptr) << "a window cannot go inside itself";
    EXPECT_EQ(GetParent(Group), Dialog);
}

TEST_F(DialogTest, DialogItemsAreDirectChildrenFoundByControlId)
{
    EXPECT_EQ(GetDlgItem(Dialog, 1152), Edit);
    EXPECT_EQ(GetDlgItem(Dialog, -1), Label);
    EXPECT_EQ(GetDlgCtrlID(Ok), IDOK);
    SetLastError(0);
    EXPECT_EQ(GetDlgItem(Dialog, 1056), nullptr) << "a grandchild is no dialog item";
    EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);

    // Two controls may share an ID. The first in sibling order answers, and the second is found
    // only after the first is destroyed.
    HWND secondLabel = Child(Dialog, "Label2", -1);
    EXPECT_EQ(GetDlgItem(Dialog, -1), Label);
    DestroyWindow(Label);
    EXPECT_EQ(GetDlgItem(Dialog, -1), secondLabel);
}

TEST_F(DialogTest, DialogItemTextsAndMessagesReachTheControl)
{
    EXPECT_TRUE(SetDlgItemText(Dialog, IDOK, "&OK"));
    EXPECT_EQ(GetWindowText(Ok), "&OK");
    EXPECT_EQ(GetDlgItemText(Dialog, IDOK), "&OK");
    // Three bytes hold two characters and the terminator, so "&OK" comes back as "&O" and the
    // answer counts 2.
    char buffer[3];
    EXPECT_EQ(GetDlgItemText(Dialog, IDOK, buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "&O");
    EXPECT_FALSE(SetDlgItemText(Dialog, 4711, "nobody"));

    // The handle serves only as a value to compare: what WM_SETFONT stored must come back from
    // WM_GETFONT unchanged.
    HFONT font = reinterpret_cast<HFONT>(std::uintptr_t {0x5150});
    SendDlgItemMessage(Dialog, 1152, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessage(Edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(SendDlgItemMessage(Dialog, 4711, WM_GETFONT, 0, 0), 0);
}

// Adds the name before deciding, so the window that stops the enumeration is still in the list.
// lParam must point to a vector that lives until the enumeration ends.
BOOL CollectUntilInner(HWND Wnd, LPARAM lParam)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(lParam);
    names->push_back(GetClassName(Wnd));
    return names->back() == "Inner" ? FALSE : TRUE;
}

TEST_F(DialogTest, EnumChildWindowsVisitsDescendantsDepthFirstUntilStopped)
{
    std::vector<std::string> all;
    EnumChildWindows(Dialog, [&](HWND wnd) {
        all.push_back(GetClassName(wnd));
        return true;
    });
    EXPECT_THAT(all, ElementsAre("Label", "Edit", "Group", "Inner", "OK"));

    std::vector<std::string> stopped;
    EnumChildWindows(Dialog, CollectUntilInner, reinterpret_cast<LPARAM>(&stopped));
    EXPECT_THAT(stopped, ElementsAre("Label", "Edit", "Group", "Inner"));

    std::vector<std::string> survivors;
    EnumChildWindows(Dialog, [&](HWND wnd) {
        // Group and Inner are destroyed before their turn. The enumeration has to leave them out
        // and still reach OK, which comes after them.
        if (wnd == Edit) DestroyWindow(Group);
        survivors.push_back(GetClassName(wnd));
        return true;
    });
    EXPECT_THAT(survivors, ElementsAre("Label", "Edit", "OK"));
}

TEST_F(DialogTest, EnablingSendsWmEnableOnlyOnAChange)
{
    Watch({WM_ENABLE});
    // The answer tells whether the window was disabled before the call: no, then yes, then yes
    // again. The second call changes nothing and sends nothing, so three calls leave two lines in
    // the trace.
    EXPECT_FALSE(EnableWindow(Ok, FALSE)) << "answers whether it was disabled";
    EXPECT_FALSE(IsWindowEnabled(Ok));
    EXPECT_TRUE(EnableWindow(Ok, FALSE));
    EXPECT_TRUE(EnableWindow(Ok, TRUE));
    EXPECT_TRUE(IsWindowEnabled(Ok));
    EXPECT_THAT(TakeTrace(), ElementsAre("OK enable 0", "OK enable 1"));
}

TEST_F(DialogTest, AWindowIsVisibleOnlyWithAllItsAncestors)
{
    EXPECT_FALSE(IsWindowVisible(Inner)) << "the dialog is not shown yet";
    ShowWindow(Dialog, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(Inner));
    // ShowWindow answers whether the window was visible before. Hiding Group hides Inner without
    // touching Inner's own style, while OK, a sibling of Group, stays visible.
    EXPECT_TRUE(ShowWindow(Group, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(Inner));
    EXPECT_TRUE(IsWindowVisible(Ok));
}

TEST_F(WindowManagerTest, SetWindowPosLetsTheChangingHandlerAdjustAndSendsSize)
{
    HWND wnd = TopLevel("Form", WS_OVERLAPPED);
    WNDPROC original = GetWindowLong(wnd, GWL_WNDPROC);
    // Changes the width in the WINDOWPOS before the move takes place and then passes the message
    // to the recording procedure, so the trace is still written. It captures local variables by
    // reference and must not be called after this test returns.
    WNDPROC clamp = MakeObjectInstance([&](TMessage& Message) {
        if (Message.Msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(Message.LParam)->cx = 300;
        Message.Result = CallWindowProc(original, wnd, Message.Msg, Message.WParam, Message.LParam);
    });
    SetWindowLong(wnd, GWL_WNDPROC, clamp);
    Watch({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE});

    SetWindowPos(wnd, nullptr, 10, 20, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    // The width asked for was 640, but the handler's 300 counts, while the height of 480 is kept.
    // The edges follow from that: 10 + 300 = 310 on the right and 20 + 480 = 500 at the bottom.
    EXPECT_THAT(TakeTrace(), ElementsAre("Form poschanging", "Form poschanged", "Form size 0 300x480"));
    RECT rect;
    GetWindowRect(wnd, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 500);
    // The old procedure goes back before the instance is freed, so the window is not left with a
    // freed one.
    SetWindowLong(wnd, GWL_WNDPROC, original);
    FreeObjectInstance(clamp);
}

// Two visible forms with one control each. Box is created last, so it is active and has the focus
// when a test begins. SetUp throws away the lines written by the creation, and the default set of
// watched messages stays in force.
class ActivationTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Main = TopLevel("Main");
        Edit = Child(Main, "MainEdit");
        Box = TopLevel("Box");
        Button = Child(Box, "BoxButton");
        TakeTrace();
    }
    HWND Main = nullptr, Edit = nullptr, Box = nullptr, Button = nullptr;
};

TEST_F(ActivationTest, ShowingAWindowActivatesItAndNamesTheOtherWindow)
{
    EXPECT_EQ(GetActiveWindow(), Box);
    EXPECT_EQ(GetFocus(), Box) << "the default activation handling focuses the window";
    EXPECT_EQ(SetActiveWindow(Main), Box);
    // The window losing activation is told first and each side is given the other's name. The
    // focus follows only after both activation messages.
    EXPECT_THAT(TakeTrace(),
        ElementsAre("Box activate 0 Main", "Main activate 1 Box", "Box killfocus Main", "Main setfocus Box"));

    HWND dialog = TopLevel("Dialog", WS_POPUP);
    ShowWindow(dialog, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), Main) << "SW_SHOWNA shows without activating";
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_THAT(TakeTrace(),
        ElementsAre("Dialog create", "Main activate 0 Dialog", "Dialog activate 1 Main",
            "Main killfocus Dialog", "Dialog setfocus Main"));
}

TEST_F(ActivationTest, DestroyingTheActiveWindowActivatesThePreviousOne)
{
    // Builds an activation history of Main, Box and Hidden, with Hidden as the most recent. Once
    // Hidden is invisible again it may not be chosen, so destroying Box has to look further back
    // and find Main.
    SetActiveWindow(Main);
    SetActiveWindow(Box);
    HWND hidden = TopLevel("Hidden", WS_POPUP);
    SetActiveWindow(hidden);
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), Box) << "hiding the active window gives activation back";
    TakeTrace();
    Watch({WM_ACTIVATE, WM_DESTROY});

    DestroyWindow(Box);
    // Activation moves to Main while Box still exists, before its WM_DESTROY.
    EXPECT_THAT(TakeTrace(),
        ElementsAre("Box activate 0 Main", "Main activate 1 Box", "Box destroy", "BoxButton destroy"))
        << "the hidden window, active more recently than Main, is passed over";
    EXPECT_EQ(GetActiveWindow(), Main);
}

TEST_F(ActivationTest, FocusingAControlActivatesItsFormFirst)
{
    EXPECT_EQ(SetFocus(Edit), Box);
    // Main is activated on the way, but the focus goes from Box straight to the control: Main gets
    // no setfocus line of its own.
    EXPECT_THAT(TakeTrace(),
        ElementsAre(
            "Box activate 0 Main", "Main activate 1 Box", "Box killfocus MainEdit", "MainEdit setfocus Box"));
    EXPECT_EQ(GetFocus(), Edit);

    SetActiveWindow(Box);
    SetActiveWindow(Main);
    EXPECT_EQ(GetFocus(), Main) << "the default handling focuses the form itself";
    SetFocus(Edit);
    TakeTrace();
    DestroyWindow(Edit);
    // The dash stands for no window: the focus is taken away before the control is destroyed and
    // is not handed to its form.
    EXPECT_THAT(TakeTrace(), ElementsAre("MainEdit killfocus -", "MainEdit destroy", "MainEdit ncdestroy"));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(ActivationTest, TheSettingsChangeBroadcastReachesEveryTopLevelWindow)
{
    // Neither invisible nor disabled windows are left out of the broadcast. The controls record as
    // well, so their absence from the trace shows that only top-level windows are reached, in the
    // order of creation.
    HWND hidden = TopLevel("Hidden", WS_POPUP | WS_DISABLED);
    Watch({WM_WININICHANGE});
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"));
    EXPECT_THAT(TakeTrace(),
        ElementsAre("Main wininichange intl", "Box wininichange intl", "Hidden wininichange intl"));
    EXPECT_TRUE(IsWindow(hidden));
}

} // namespace
