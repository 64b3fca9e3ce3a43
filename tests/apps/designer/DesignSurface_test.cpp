// The design surface driven by the mouse and keys, as a user drives it.
#include "HostFixture.h"
#include "apps/designer/ObjectInspector.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/classes/FormWriter.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

namespace {

// Each test starts with HostFormText open and unmodified; File keeps its path for tests that open
// the form again.
class DesignSurface : public HostFixture {
protected:
    void SetUp() override
    {
        // The base creates Window, which OpenText needs.
        HostFixture::SetUp();
        File = OpenText(HostFormText);
    }

    // The centre of grab handle Index in its parent's client area.
    static TPoint HandleCentre(TControl* Handle)
    {
        // The result is in the coordinates of the handle's parent. It can be compared with a
        // control's bounds only because the handles are placed in that control's parent.
        return Point(Handle->Left() + Handle->Width() / 2, Handle->Top() + Handle->Height() / 2);
    }

    AnsiString File;
};

TEST(DesignSurfaceGrid, SnapsToTheNearestMultipleOfEight)
{
    // A value halfway between two grid lines goes up, also below zero: 4 gives 8, 12 gives 16 and
    // -12 gives -8. The negative cases matter because C++ division truncates towards zero: (-5 +
    // 4) / 8 * 8 would give 0, not -8.
    const std::pair<int, int> cases[]
        = {{0, 0}, {3, 0}, {4, 8}, {12, 16}, {16, 16}, {-3, 0}, {-5, -8}, {-12, -8}};
    for (auto [value, snapped] : cases)
        EXPECT_EQ(TDesignSurface::Snap(value), snapped) << value;
}

TEST_F(DesignSurface, AClickSelectsTheComponentWithAFrameOfEightHandlesAndInspectsIt)
{
    auto* button = Find<TButton>("OkButton");
    Click(button, 5, 5);
    EXPECT_EQ(Surface()->Selection(), button);
    EXPECT_EQ(Window->Inspector()->Inspected(), button);
    ASSERT_TRUE(Surface()->FrameShown());
    const TRect r = button->BoundsRect();
    // Handles are numbered clockwise from the top left corner, so even numbers are corners and odd
    // ones the middles of sides. The button spans 16, 24 to 88, 48, which puts handle 1 at 52, 24
    // and handle 4 at 88, 48.
    const TPoint expected[8] = {{r.Left, r.Top}, {(r.Left + r.Right) / 2, r.Top}, {r.Right, r.Top},
        {r.Right, (r.Top + r.Bottom) / 2}, {r.Right, r.Bottom}, {(r.Left + r.Right) / 2, r.Bottom},
        {r.Left, r.Bottom}, {r.Left, (r.Top + r.Bottom) / 2}};
    for (int i = 0; i < 8; ++i) {
        TControl* handle = Surface()->GrabHandle(i);
        // The button lies in Box, so its handles must be there too and not on the form.
        EXPECT_EQ(handle->Parent(), button->Parent()) << i;
        EXPECT_EQ(HandleCentre(handle), expected[i]) << i;
    }

    // This point is clear of the controls and icons, so the form itself is hit. A selected form is
    // inspected but gets no frame.
    Click(Form(), 340, 220);
    EXPECT_EQ(Surface()->Selection(), Form());
    EXPECT_FALSE(Surface()->FrameShown());
    EXPECT_EQ(Window->Inspector()->Inspected(), Form());
}

// Under design the controls never see the mouse: a check box is not toggled.
TEST_F(DesignSurface, ControlsUnderDesignDoNotReactToTheMouse)
{
    auto* check = Find<TCheckBox>("Check");
    int clicks = 0;
    // The counter catches what Checked alone could miss: two toggles, one from the click and one
    // from the double click, would leave the box unchecked again.
    check->OnClick = [&](TObject*) { ++clicks; };
    Click(check, 4, 4);
    Mouse(check, WM_LBUTTONDBLCLK, 4, 4);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Surface()->Selection(), check);
}

TEST_F(DesignSurface, DraggingMovesOnTheGridMarksTheFormAndRefreshesTheInspector)
{
    auto* memo = Find<TMemo>("NotesMemo");
    // The distance dragged is added to the old position and the sum is snapped, so where the memo
    // was grabbed does not matter. Both sums round up here, 29 to 32 and 37 to 40.
    Drag(memo, 10, 10, 13, 21);
    EXPECT_EQ(memo->Left(), 32); // 16 + 13 = 29
    EXPECT_EQ(memo->Top(), 40); // 16 + 21 = 37
    EXPECT_EQ(memo->Width(), 120);
    EXPECT_EQ(Window->Inspector()->RowValue("Left"), "32");
    // Handle 0 is the top left one, so it must sit at the memo's new corner.
    EXPECT_EQ(HandleCentre(Surface()->GrabHandle(0)), Point(32, 40));
    EXPECT_TRUE(Window->Document().Modified());
    EXPECT_EQ(Window->Caption(), "glotter-designer - Host.dfm *");
}

TEST_F(DesignSurface, AClickWithoutMovingLeavesTheFormUnmodified)
{
    // A click sends the same press and release as a drag, so selecting alone must not count as a
    // change.
    Click(Find<TMemo>("NotesMemo"), 10, 10);
    EXPECT_FALSE(Window->Document().Modified());
}

TEST_F(DesignSurface, HandlesResizeFromTheirSideOnTheGrid)
{
    struct TCase {
        int Handle;
        int DX, DY;
        TRect Bounds;
    };
    // The memo starts at 16, 16, 120 x 64: right 136, bottom 80.
    const TCase cases[] = {
        {4, 21, 9, Rect(16, 16, 160, 88)}, {0, -13, 3, Rect(0, 16, 136, 80)},
        {1, 30, -9, Rect(16, 8, 136, 80)},
        {3, -200, 50, Rect(16, 16, 24, 80)}, // never narrower than one grid step
    };
    auto* memo = Find<TMemo>("NotesMemo");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Handle);
        // Every case starts from the same bounds, so the results do not build on each other.
        memo->SetBounds(16, 16, 120, 64);
        Click(memo, 2, 2);
        TControl* handle = Surface()->GrabHandle(c.Handle);
        Drag(handle, 3, 3, c.DX, c.DY);
        EXPECT_EQ(memo->BoundsRect(), c.Bounds);
        // Whichever handle was dragged, the bottom right one must follow the new bounds.
        EXPECT_EQ(HandleCentre(Surface()->GrabHandle(4)), Point(c.Bounds.Right, c.Bounds.Bottom));
    }
    // The last case leaves the memo from 16 to 24, so the inspector must show 8.
    EXPECT_EQ(Window->Inspector()->RowValue("Width"), "8");
}

TEST_F(DesignSurface, ArrowsNudgeByAGridStepOrAPixelAndResizeWithShift)
{
    struct TCase {
        WORD Key;
        TShiftState Shift;
        TRect Bounds;
    };
    // Plain and Ctrl move the whole memo, by 8 and by 1, while Shift keeps the top left corner and
    // moves only the right or bottom edge. A step of one pixel is not snapped: Ctrl with Up gives
    // a top of 15.
    const TCase cases[] = {
        {VK_RIGHT, {}, Rect(24, 16, 144, 80)},
        {VK_UP, {ssCtrl}, Rect(16, 15, 136, 79)},
        {VK_DOWN, {ssShift}, Rect(16, 16, 136, 88)},
        {VK_LEFT, {ssShift, ssCtrl}, Rect(16, 16, 135, 80)},
    };
    auto* memo = Find<TMemo>("NotesMemo");
    Click(memo, 2, 2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        memo->SetBounds(16, 16, 120, 64);
        Key(memo, c.Key, c.Shift);
        EXPECT_EQ(memo->BoundsRect(), c.Bounds);
        EXPECT_EQ(memo->Lines()->Count(), 0); // no key reached the memo
    }
    EXPECT_TRUE(Window->Document().Modified());
}

TEST_F(DesignSurface, DeleteRemovesTheSelectionWithTheControlsInsideIt)
{
    auto* box = Find<TGroupBox>("Box");
    // Both controls in Box end at a height of 48, so a click at 60 hits the group box itself.
    Click(box, 150, 60);
    ASSERT_EQ(Surface()->Selection(), box);
    Key(box, VK_DELETE);
    EXPECT_EQ(Form()->FindComponent("Box"), nullptr);
    EXPECT_EQ(Form()->FindComponent("OkButton"), nullptr);
    EXPECT_EQ(Form()->FindComponent("Check"), nullptr);
    EXPECT_EQ(Surface()->Selection(), Form());
    EXPECT_EQ(Window->Inspector()->Inspected(), Form());
    EXPECT_TRUE(Window->Document().Modified());
    const AnsiString text = WriteComponentToText(Form());
    EXPECT_EQ(text.find("OkButton"), AnsiString::npos);

    // A menu goes with its items.
    TComponent* menu = Find<TComponent>("MainMenu1");
    TControl* menuIcon = Surface()->IconOf(menu);
    ASSERT_NE(menuIcon, nullptr);
    Click(menuIcon, 3, 3);
    // The key goes to the form while the menu is selected: the selection decides what is deleted,
    // not the control that gets the key.
    Key(Form(), VK_DELETE);
    EXPECT_EQ(Form()->FindComponent("MainMenu1"), nullptr);
    EXPECT_EQ(Form()->FindComponent("FileItem"), nullptr);
    // The form's Menu property named this menu, so the reference has to be cleared with it.
    EXPECT_EQ(Form()->Menu(), nullptr);
    EXPECT_EQ(Surface()->IconOf(menu), nullptr);

    // The form itself is not deleted.
    Key(Form(), VK_DELETE);
    EXPECT_NE(Form(), nullptr);
    EXPECT_NE(Form()->FindComponent("NotesMemo"), nullptr);
}

TEST_F(DesignSurface, ComponentsThatAreNoVisibleControlsShowAsIconsThatMoveOnTheGrid)
{
    auto* dialog = Find<TComponent>("MOpenDialog1");
    auto* menu = Find<TComponent>("MainMenu1");
    TControl* icon = Surface()->IconOf(dialog);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(Surface()->IconOf(menu), nullptr);
    // A menu item is reached through its menu and gets no icon; Glotter1 gets none because it is a
    // visible control.
    EXPECT_EQ(Surface()->IconOf(Find<TComponent>("FileItem")), nullptr);
    EXPECT_EQ(Surface()->IconOf(Find<TComponent>("Glotter1")), nullptr);
    EXPECT_EQ(icon->Parent(), Form());
    EXPECT_EQ(icon->BoundsRect(), Bounds(272, 200, TDesignSurface::IconSize, TDesignSurface::IconSize));

    Drag(icon, 4, 4, -30, -20);
    EXPECT_EQ(Surface()->Selection(), dialog);
    // 180 is halfway between 176 and 184 and goes up.
    EXPECT_EQ(TDesignSurface::DesignPosition(dialog), Point(240, 184)); // 242, 180
    EXPECT_EQ(icon->Left(), 240);

    // A TGlotter made invisible becomes an icon; made visible again, a control.
    auto* glotter = Find<TGlotter>("Glotter1");
    Click(glotter, 3, 3);
    // The TGlotter stays selected through both changes, so the frame must go and come back without
    // another click.
    ASSERT_TRUE(Window->Inspector()->EnterValue("Visible", "False"));
    EXPECT_NE(Surface()->IconOf(glotter), nullptr);
    EXPECT_FALSE(Surface()->FrameShown());
    ASSERT_TRUE(Window->Inspector()->EnterValue("Visible", "True"));
    EXPECT_EQ(Surface()->IconOf(glotter), nullptr);
    EXPECT_TRUE(Surface()->FrameShown());
    // The icons are the surface's: the form does not own or write them.
    EXPECT_EQ(WriteComponentToText(Form()).find("TSurface"), AnsiString::npos);
    EXPECT_NE(icon->Owner(), Form());
}

TEST_F(DesignSurface, APaletteClassIsAddedWhereTheFormIsClickedWithAFreshName)
{
    struct TCase {
        const char* Page;
        const char* Class;
        const char* Clicked;
        int X, Y;
        const char* Name;
        const char* Parent;
        TPoint At;
    };
    // The point is relative to the control clicked and is snapped in the coordinates of the new
    // parent. A click at 2, 2 on OkButton, which holds no children, adds to Box at 16 + 2 and 24 +
    // 2, snapped to 16, 24. Names take the next free number, so the order of the cases matters:
    // Button2 follows from Button1, and MOpenDialog2 from the dialog already on the form.
    const TCase cases[] = {
        {"Standard", "TButton", "Box", 50, 61, "Button1", "Box", {48, 64}},
        {"Standard", "TButton", "OkButton", 2, 2, "Button2", "Box", {16, 24}},
        {"Standard", "TLabel", "NotesMemo", 10, 10, "Label1", "HostForm", {24, 24}},
        {"Multi Lingual", "TMOpenDialog", "HostForm", 100, 215, "MOpenDialog2", "", {104, 216}},
        {"Quenvale", "TGlotter", "HostForm", 300, 10, "Glotter2", "HostForm", {304, 8}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class);
        ASSERT_TRUE(Window->PickClass(c.Page, c.Class));
        TControl* clicked = SameText(c.Clicked, "HostForm") ? Form() : Find<TControl>(c.Clicked);
        Click(clicked, c.X, c.Y);
        TComponent* added = Form()->FindComponent(c.Name);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->ClassName(), c.Class);
        EXPECT_EQ(added->Owner(), Form());
        EXPECT_TRUE(added->HasState(csDesigning));
        EXPECT_EQ(TDesignSurface::DesignPosition(added), c.At);
        // A dialog is no TControl and has no parent to compare, which is why its case leaves
        // Parent empty.
        if (auto* control = dynamic_cast<TControl*>(added)) {
            EXPECT_EQ(control->Parent()->Name(), c.Parent);
        }
        EXPECT_EQ(Surface()->Selection(), added);
        // Placing a component uses up the pick, so each case has to pick its class again.
        EXPECT_EQ(Surface()->PendingClass(), nullptr);
        EXPECT_EQ(Window->PaletteClasses()->ItemIndex(), -1);
    }
    EXPECT_EQ(Find<TButton>("Button1")->Caption(), "Button1");
    EXPECT_NE(Surface()->IconOf(Find<TComponent>("MOpenDialog2")), nullptr);
    EXPECT_TRUE(Window->Document().Modified());

    // Without a pick, a click only selects.
    const int count = Form()->ComponentCount();
    Click(Form(), 300, 60);
    EXPECT_EQ(Form()->ComponentCount(), count);
}

TEST_F(DesignSurface, ThePalettePagesHoldThePlatformsControlsAndTheKitsClasses)
{
    std::vector<AnsiString> pages;
    for (int i = 0; i < Window->PalettePages()->Tabs()->Count(); ++i)
        pages.push_back(Window->PalettePages()->Tabs()->Strings(i));
    for (const char* page : {"Standard", "Additional", "Dialogs", "Quenvale", "Multi Lingual"})
        EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    EXPECT_TRUE(Window->PickClass("Standard", "TRadioGroup"));
    EXPECT_TRUE(Window->PickClass("Dialogs", "TFontDialog"));
    // A class is found only on its own page: TGlotter exists, but not under Standard.
    EXPECT_FALSE(Window->PickClass("Standard", "TGlotter"));
    EXPECT_FALSE(Window->PickClass("No such page", "TButton"));
}

TEST_F(DesignSurface, ARightClickShowsTheComponentEditorsCommands)
{
    auto* glotter = Find<TGlotter>("Glotter1");
    Mouse(glotter, WM_RBUTTONDOWN, 5, 5);
    Mouse(glotter, WM_RBUTTONUP, 5, 5);
    EXPECT_EQ(Surface()->Selection(), glotter);
    TPopupMenu* menu = Surface()->ContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->PopupCount(), 1);
    std::vector<AnsiString> captions;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        captions.push_back(menu->Items()->Items(i)->Caption());
    EXPECT_EQ(captions, (std::vector<AnsiString> {"About ...", "Help Contents", "Edit Languages"}));

    // A component without commands gets no menu.
    auto* memo = Find<TMemo>("NotesMemo");
    Mouse(memo, WM_RBUTTONDOWN, 5, 5);
    Mouse(memo, WM_RBUTTONUP, 5, 5);
    // The menu is asked for again after the second right-click. Its count is 0, where the
    // TGlotter's was 1, so an empty menu is made but not popped up.
    EXPECT_EQ(Surface()->ContextMenu()->Items()->Count(), 0);
    EXPECT_EQ(Surface()->ContextMenu()->PopupCount(), 0);
}

TEST_F(DesignSurface, ADoubleClickRunsTheComponentEditorsDefaultAction)
{
    auto* glotter = Find<TGlotter>("Glotter1");
    // The default action shows a modal box, so the handler must be in place before the double
    // click.
    auto boxes = KeepBoxes();
    Mouse(glotter, WM_LBUTTONDBLCLK, 5, 5);
    ASSERT_EQ(Boxes.size(), 1u);
    // rfind with position 0 looks only at the start, so this checks that the text begins with the
    // word.
    EXPECT_EQ(Boxes[0].rfind("Glotter", 0), 0u) << Boxes[0];
}

TEST_F(DesignSurface, TheInspectorSetsPropertiesAndTheFrameFollows)
{
    auto* memo = Find<TMemo>("NotesMemo");
    Click(memo, 2, 2);
    ASSERT_TRUE(Window->Inspector()->EnterValue("Width", "200"));
    EXPECT_EQ(memo->Width(), 200);
    // Left stays 16, so the right edge is 16 + 200 = 216; the bottom stays 80.
    EXPECT_EQ(HandleCentre(Surface()->GrabHandle(4)), Point(216, 80));
    EXPECT_TRUE(Window->Document().Modified());

    auto boxes = KeepBoxes();
    // One value is not a number and the other is the name of another component. Each refusal shows
    // one box and leaves the property as it was.
    EXPECT_FALSE(Window->Inspector()->EnterValue("Width", "wide"));
    EXPECT_FALSE(Window->Inspector()->EnterValue("Name", "SizeGroup"));
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(memo->Width(), 200);
    EXPECT_EQ(memo->Name(), "NotesMemo");
}

// The whole round: a TGlotter from the palette, a language added in the Language
// Editor opened from its context menu, the form saved and opened again.
TEST_F(DesignSurface, AGlotterFromThePaletteGetsALanguageThroughItsEditorAndKeepsItInTheFile)
{
    ASSERT_TRUE(Window->PickClass("Quenvale", "TGlotter"));
    Click(Form(), 296, 160);
    auto* glotter = dynamic_cast<TGlotter*>(Surface()->Selection());
    ASSERT_NE(glotter, nullptr);
    EXPECT_EQ(glotter->Name(), "Glotter2");

    std::vector<AnsiString> shown;
    // The handler runs once for each modal form and is entered again while still at work: the
    // click on LangAddBtn opens the input form, which is answered inside that click, and only then
    // is the editor's OK clicked. Any other form is cancelled and would show up in the list of
    // names.
    TModalHandlerScope scope([&](TCustomForm* Form) {
        shown.push_back(Form->ClassName());
        if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
            ClickControl(editor->LangAddBtn);
            ClickControl(FindControlByCaption(editor, "OK"));
        } else if (auto* input = dynamic_cast<TInputQueryForm*>(Form)) {
            TypeText(input->Edit(), "Deutsch");
            ClickControl(FindControlByCaption(input, "OK"));
        } else {
            CloseModal(Form, mrCancel);
        }
    });
    Mouse(glotter, WM_RBUTTONDOWN, 5, 5);
    Mouse(glotter, WM_RBUTTONUP, 5, 5);
    TMenuItem* edit = Surface()->ContextMenu()->Items()->Items(2);
    ASSERT_EQ(edit->Caption(), "Edit Languages");
    // Adding the TGlotter has already marked the form, so only a rising count shows that the
    // editor reported its change.
    const int modified = Surface()->ModifiedCount();
    edit->Click();
    EXPECT_EQ(shown, (std::vector<AnsiString> {"TLangEditorForm", "TInputQueryForm"}));
    EXPECT_GT(Surface()->ModifiedCount(), modified);
    EXPECT_EQ(Window->Inspector()->RowValue("Languages"), "(Languages ...)");

    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    const AnsiString saved = WriteComponentToText(Form());
    ASSERT_TRUE(Window->OpenFile(File)) << Window->LastError();
    EXPECT_EQ(WriteComponentToText(Form()), saved);
    auto* reopened = Find<TGlotter>("Glotter2");
    std::vector<AnsiString> languages;
    for (int i = 0; i < reopened->Languages()->Count(); ++i)
        if (reopened->Languages()->Items(i)->Kind == rkLanguage)
            languages.push_back(reopened->Languages()->Items(i)->Text);
    EXPECT_EQ(languages, (std::vector<AnsiString> {"English", "Deutsch"}));
    // 296 and 160 are multiples of 8, so the click position was kept unsnapped.
    EXPECT_EQ(TDesignSurface::DesignPosition(reopened), Point(296, 160));
}

} // namespace
