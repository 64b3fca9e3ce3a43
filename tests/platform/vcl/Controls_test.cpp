/*
 * Checks a tree of controls from two sides: through the controls' own properties and through
 * Windows-style calls on their handles. The fixture builds the tree without asking for a handle,
 * so a test decides for itself whether windows exist. Asking the form for its handle gives the
 * whole tree its windows, while Perform runs a control's window procedure with none. What the
 * widgetset was told is read from the headless view of a control. The cursor test at the end needs
 * no controls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestControls.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/WindowManager.h"

namespace {

// A form with a panel holding two edits, and OK and Cancel buttons; all owned by
// the form, the edits parented by the panel.
struct ControlsFixture : testing::Test {
    // The order of the SetParent calls is the sibling order that the tests count on: Panel, OK,
    // Cancel in the form, and Edit1 before Edit2 in the panel. Nothing here may ask for a handle,
    // as the first test expects the form to start without one.
    ControlsFixture()
    {
        Form->SetName("Form1");
        Panel->SetName("Panel1");
        Panel->SetParent(Form.get());
        for (TCoreEdit* edit : {Edit1, Edit2}) {
            edit->SetParent(Panel);
            edit->SetName(edit == Edit1 ? "Edit1" : "Edit2");
        }
        OK->SetName("OK");
        OK->SetCaption("&OK");
        OK->ModalResult = mrOk;
        OK->Default = true;
        OK->SetParent(Form.get());
        Cancel->SetName("Cancel");
        Cancel->SetCaption("Cancel");
        Cancel->ModalResult = mrCancel;
        Cancel->Cancel = true;
        Cancel->SetParent(Form.get());
    }

    // Form has to be declared first, because members are initialised in this order and the others
    // pass Form.get() as their owner. The form frees them, so the raw pointers need no delete,
    // though a test may delete one early.
    std::unique_ptr<TRecordingForm> Form = std::make_unique<TRecordingForm>(nullptr);
    TCorePanel* Panel = new TCorePanel(Form.get());
    TCoreEdit* Edit1 = new TCoreEdit(Form.get());
    TCoreEdit* Edit2 = new TCoreEdit(Form.get());
    TCoreButton* OK = new TCoreButton(Form.get());
    TCoreButton* Cancel = new TCoreButton(Form.get());
};

// A graphic control that fills itself with its colour.
class TSwatch : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
};

// Starts at the topmost child and follows GW_HWNDNEXT until it gives null, so the result is in
// sibling order, and empty for a window without children.
std::vector<HWND> ChildWindows(HWND Parent)
{
    std::vector<HWND> windows;
    for (HWND child = GetWindow(Parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        windows.push_back(child);
    return windows;
}

} // namespace

TEST_F(ControlsFixture, WindowsFollowTheControlTreeInSiblingOrderWithTheirIds)
{
    EXPECT_FALSE(Form->HandleAllocated());
    // The id is set while there is no window yet; the window made on the next line has to take it
    // over for GetDlgItem to find it.
    Edit2->SetCtlID(1152);
    HWND form = Form->Handle();
    EXPECT_TRUE(Edit1->HandleAllocated());
    EXPECT_EQ(ChildWindows(form), (std::vector<HWND> {Panel->Handle(), OK->Handle(), Cancel->Handle()}));
    EXPECT_EQ(ChildWindows(Panel->Handle()), (std::vector<HWND> {Edit1->Handle(), Edit2->Handle()}));
    EXPECT_EQ(GetDlgItem(Panel->Handle(), 1152), Edit2->Handle());
    EXPECT_EQ(GetParent(Edit2->Handle()), Panel->Handle());
    EXPECT_EQ(FindControl(Edit2->Handle()), Edit2);

    // A control parented once the parent has its window gets one at once, last.
    auto* late = new TCoreButton(Form.get());
    // The id comes before the parent because SetParent creates the window on the spot here.
    late->SetCtlID(7);
    late->SetParent(Form.get());
    EXPECT_EQ(ChildWindows(form).back(), late->Handle());
    EXPECT_EQ(GetDlgItem(form, 7), late->Handle());
}

TEST_F(ControlsFixture, WindowTextsAndStateAreTheControlsOwn)
{
    HWND ok = OK->Handle();
    EXPECT_EQ(GetWindowText(ok), "&OK");
    SetWindowText(ok, "&Yes");
    EXPECT_EQ(OK->Caption(), "&Yes");
    OK->SetCaption("Ja");
    EXPECT_EQ(GetWindowText(ok), "Ja");
    EXPECT_EQ(GetWindowTextLength(ok), 2);
    // No control got an id in this test, so several share id 0. The lookup takes the first in
    // sibling order, which is the panel.
    SetDlgItemText(Form->Handle(), 0, "first with id 0");
    EXPECT_EQ(Panel->Caption(), "first with id 0");

    TFont arial;
    arial.SetName("Arial");
    arial.SetSize(12);
    // A font sent by message becomes the button's own, which ends its following of the parent's
    // font. The local arial stays alive past WM_GETFONT, so its handle can still be compared
    // there.
    SendMessage(ok, WM_SETFONT, reinterpret_cast<WPARAM>(arial.Handle()), TRUE);
    EXPECT_EQ(OK->Font()->Name(), "Arial");
    EXPECT_EQ(OK->Font()->Size(), 12);
    EXPECT_FALSE(OK->ParentFont());
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(ok, WM_GETFONT, 0, 0)), arial.Handle());

    EnableWindow(ok, FALSE);
    EXPECT_FALSE(OK->Enabled());
    OK->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(ok));
    Edit1->Hide();
    EXPECT_FALSE(IsWindowVisible(Edit1->Handle()));

    // The arguments are left, top, width and height. A client rectangle starts at 0, so its right
    // edge is the width, 80, and not 10 + 80 = 90.
    OK->SetBounds(10, 20, 80, 30);
    RECT rect;
    GetClientRect(ok, &rect);
    EXPECT_EQ(rect.right, 80);
    MoveWindow(ok, 5, 6, 70, 20, TRUE);
    EXPECT_EQ(OK->BoundsRect(), Bounds(5, 6, 70, 20));
}

TEST_F(ControlsFixture, PerformRunsTheWindowProcedureWithoutAWindow)
{
    EXPECT_EQ(OK->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Go")), TRUE);
    EXPECT_EQ(OK->Caption(), "Go");
    // Two bytes hold one character and the closing null, so "Go" is cut to "G". The result, 1,
    // counts the copied characters without the null.
    char buffer[2];
    EXPECT_EQ(OK->Perform(WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, "G");
    EXPECT_FALSE(OK->HandleAllocated());
}

TEST_F(ControlsFixture, MouseMessagesClickEnabledControlsOnly)
{
    std::vector<std::string> log;
    OK->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
        log.push_back("down " + std::to_string(X) + "," + std::to_string(Y)
            + (Shift.Contains(ssShift) ? " shift" : ""));
    };
    OK->OnClick = [&](TObject*) { log.push_back("click"); };
    OK->Perform(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(3, 4));
    OK->Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    // Without MK_SHIFT the entry has no " shift". The button is 75 wide from its constructor, so
    // the release at x 300 misses it and the log gets the press alone.
    OK->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    OK->Perform(WM_LBUTTONUP, 0, MAKELPARAM(300, 4)); // released outside: no click
    // A disabled button must report neither the press nor the click, so the log stays at three
    // entries.
    OK->SetEnabled(false);
    OK->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    OK->Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(log, (std::vector<std::string> {"down 3,4 shift", "click", "down 3,4"}));
}

TEST_F(ControlsFixture, DestroyingAContainerDetachesItsChildrenWithoutFreeingThem)
{
    // The handle is kept in a variable so that IsWindow can be asked about it once the edit has
    // lost its window.
    HWND edit = Edit1->Handle();
    // The form owns the panel too and must forget it here. That leaves OK and Cancel as controls 0
    // and 1, so the edit placed again below gets index 2.
    delete Panel;
    EXPECT_EQ(Edit1->Parent(), nullptr);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(Edit1->HandleAllocated());
    EXPECT_EQ(Form->ControlCount(), 2);
    // The orphan can be placed again, and dies with its owner.
    Edit1->SetParent(Form.get());
    EXPECT_EQ(Form->Controls(2), Edit1);
    // The owner has to drop a component that is deleted early, or the form's destructor would free
    // it a second time.
    delete Edit2;
    EXPECT_EQ(Form->FindComponent("Edit2"), nullptr);
}

TEST_F(ControlsFixture, ControlsGoInFormFilesOnlyIntoContainers)
{
    EXPECT_NO_THROW(Edit1->SetParentComponent(Form.get()));
    // A button does not accept controls, while the form does; the panel gets that right from
    // csAcceptsControls in its constructor. A refused call must leave the old parent in place, as
    // the check on Edit2 shows.
    EXPECT_THROW(Edit2->SetParentComponent(OK), EReadError);
    EXPECT_THROW(Edit2->SetParentComponent(Application), EReadError);
    EXPECT_EQ(Edit2->Parent(), Panel);
    // Edit2 sits in the panel, so this would close a ring of parents, as would making the panel
    // its own parent.
    EXPECT_THROW(Panel->SetParent(Edit2), EInvalidOperation);
    EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
    EXPECT_EQ(Panel->Parent(), Form.get());
}

TEST_F(ControlsFixture, ChangesReachTheWidgetsetOnlyWhenTheyChangeSomething)
{
    Form->HandleNeeded();
    const THeadlessView* view = HeadlessWidgetset()->View(OK);
    ASSERT_NE(view, nullptr);
    // The count is taken after HandleNeeded, so that updates from building the windows do not blur
    // the comparison. The four calls below set values that the button already has.
    int updates = view->Updates;
    OK->SetCaption(OK->Caption());
    OK->SetBounds(OK->Left(), OK->Top(), OK->Width(), OK->Height());
    OK->SetColor(OK->Color());
    OK->SetVisible(true);
    EXPECT_EQ(view->Updates, updates);
    OK->SetCaption("Other");
    // Index -2 from the end is the last change but one: the caption is reported first and the
    // repaint after it.
    EXPECT_EQ(view->Changes.end()[-2], vcCaption);
    EXPECT_EQ(view->Changes.back(), vcInvalidate);
    EXPECT_GT(view->Invalidations, 0);
    delete OK;
    EXPECT_EQ(HeadlessWidgetset()->View(OK), nullptr);
}

TEST_F(ControlsFixture, ChildrenFollowTheirParentsFontAndColourUntilGivenTheirOwn)
{
    Form->Font()->SetName("Arial");
    EXPECT_EQ(Edit1->Font()->Name(), "Arial");
    // Changing one attribute makes the whole font the edit's own. It keeps the name Arial that it
    // had by then, while Edit1 goes on to Courier New with the form.
    Edit2->Font()->SetSize(14);
    EXPECT_FALSE(Edit2->ParentFont());
    Form->Font()->SetName("Courier New");
    EXPECT_EQ(Edit1->Font()->Name(), "Courier New");
    EXPECT_EQ(Edit2->Font()->Name(), "Arial");

    Panel->SetParentColor(true);
    EXPECT_EQ(Panel->Color(), clBtnFace);
    Form->SetColor(clRed);
    EXPECT_EQ(Panel->Color(), clRed);
    // Giving the panel a colour of its own ends its following of the form.
    Panel->SetColor(clBlue);
    EXPECT_FALSE(Panel->ParentColor());
}

TEST_F(ControlsFixture, AlignedChildrenShareTheClientArea)
{
    auto* top = new TCorePanel(Form.get());
    auto* client = new TCorePanel(Form.get());
    auto* bottom = new TCorePanel(Form.get());
    Form->SetBounds(0, 0, 300, 200);
    // The panels are added in another order than they will lie in, so the layout has to come from
    // Align.
    for (TCorePanel* panel : {client, bottom, top})
        panel->SetParent(Form.get());
    top->SetAlign(alTop);
    bottom->SetAlign(alBottom);
    client->SetAlign(alClient);
    // The panels are 41 high from their constructor. The bottom one therefore starts at 200 - 41 =
    // 159, and 200 - 41 - 41 = 118 is left for the client panel. The fixture's own controls have
    // no alignment and take no share.
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 300, 41));
    EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 159, 300, 41));
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 41, 300, 118));
    Form->SetWidth(400);
    EXPECT_EQ(client->Width(), 400);
    // A hidden panel gives its strip back: the client panel moves up to 0 and grows from 118 to
    // 118 + 41 = 159.
    top->Hide();
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 400, 159));
}

TEST_F(ControlsFixture, GraphicControlsPaintOnTheirOwnSurfaceOrALentPainter)
{
    auto* swatch = new TSwatch(Form.get());
    swatch->SetParent(Panel);
    swatch->SetBounds(0, 0, 12, 6);
    swatch->SetColor(clRed);
    // With no painter given, the control draws on a surface of its own size. Pixel (11,5) is the
    // last one of 12 by 6, so it shows that the fill reaches the far corner.
    swatch->PaintTo(nullptr);
    TBitmap* surface = swatch->ControlCanvas()->Surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 12);
    EXPECT_EQ(surface->Pixel(11, 5), clRed);
    TRecordingPainter painter;
    swatch->PaintTo(&painter);
    EXPECT_EQ(painter.Log(), std::vector<AnsiString> {"FillRect(0,0,12,6,clRed)"});
    Form->HandleNeeded();
    // A graphic control has no window, yet the widgetset must have a view for it once the form has
    // its own.
    EXPECT_NE(HeadlessWidgetset()->View(swatch), nullptr);
}

TEST(Cursors, IdentifiersBothWays)
{
    struct {
        int Cursor;
        const char* Ident;
    } const cases[] = {{crDefault, "crDefault"}, {crHourGlass, "crHourGlass"}, {crSize, "crSize"},
        {crHandPoint, "crHandPoint"}, {crSQLWait, "crSQLWait"}};
    for (const auto& entry : cases) {
        AnsiString ident;
        EXPECT_TRUE(CursorToIdent(entry.Cursor, ident));
        EXPECT_EQ(ident, entry.Ident);
        // crDefault is 0, so starting from 1 shows up a lookup that returns true without writing
        // the result.
        int cursor = 1;
        EXPECT_TRUE(IdentToCursor(AnsiString(entry.Ident), cursor));
        EXPECT_EQ(cursor, entry.Cursor);
    }
    int cursor = 0;
    EXPECT_TRUE(IdentToCursor("CRHOURGLASS", cursor));
    EXPECT_FALSE(IdentToCursor("crNothing", cursor));
    AnsiString ident;
    EXPECT_FALSE(CursorToIdent(5, ident));
}
