// What the Qt views show: every property change reaches the widget at once, menus
// and item controls mirror their items, owner drawing paints through a TCanvas
// over QPainter, and the screen's cursor, fonts and metrics are Qt's.
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "QtFixture.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"
#include "widgetset/qt/QtMenus.h"
#include "widgetset/qt/QtPainter.h"
#include "widgetset/qt/QtTextMetrics.h"

namespace {

// The tests count on these starting values: Edit1, ListBox1 and ComboBox1 are empty, the first tab
// is chosen, and Large1 is the checked one of its group. The outline's tab characters set the
// depth, so 'Cat' and 'Dog' lie under 'Animals'. ShortCut 16463 is 16384 + 79, the Ctrl flag plus
// the letter O, which the menu shows as Ctrl+O. Widths matter as well, because some tests click at
// fixed x positions inside header sections.
const char* const ViewsFormText = R"(object ViewsForm: TForm
  Left = 20
  Top = 20
  Caption = 'Views'
  ClientHeight = 400
  ClientWidth = 600
  Menu = MainMenu1
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Button'
  end
  object Edit1: TEdit
    Left = 90
    Top = 8
    Width = 100
    Height = 21
  end
  object Memo1: TMemo
    Left = 200
    Top = 8
    Width = 120
    Height = 60
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 40
    Width = 90
    Height = 17
    Caption = 'Check'
  end
  object GroupBox1: TGroupBox
    Left = 330
    Top = 8
    Width = 120
    Height = 60
    Caption = 'Group'
  end
  object RadioGroup1: TRadioGroup
    Left = 460
    Top = 8
    Width = 130
    Height = 80
    Caption = 'Choice'
    Items.Strings = ('Red' 'Green')
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 70
    Width = 100
    Style = csDropDownList
  end
  object ListBox1: TListBox
    Left = 120
    Top = 70
    Width = 100
    Height = 60
  end
  object Outline1: TOutline
    Left = 8
    Top = 140
    Width = 150
    Height = 100
    Lines.Strings = ('Animals' #9'Cat' #9'Dog' 'Plants')
  end
  object StringGrid1: TStringGrid
    Left = 170
    Top = 140
    Width = 260
    Height = 100
    ColCount = 3
    RowCount = 3
  end
  object TabSet1: TTabSet
    Left = 8
    Top = 250
    Width = 300
    Height = 22
    Tabs.Strings = ('First' 'Second' 'Third')
    TabIndex = 0
  end
  object ListView1: TListView
    Left = 320
    Top = 250
    Width = 270
    Height = 80
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Name'
        Width = 120
      end
      item
        Caption = 'Size'
        Width = 60
      end>
  end
  object HeaderControl1: THeaderControl
    Left = 8
    Top = 340
    Width = 300
    Height = 20
    Align = alNone
    Sections = <
      item
        Text = 'Left'
        Width = 100
      end
      item
        Text = 'Right'
        Width = 100
      end>
  end
  object Image1: TImage
    Left = 450
    Top = 100
    Width = 40
    Height = 40
  end
  object BitBtn1: TBitBtn
    Left = 500
    Top = 100
    Width = 90
    Height = 25
    Kind = bkOK
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open'
        ShortCut = 16463
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Wrap1: TMenuItem
        Caption = '&Wrap'
        Checked = True
      end
    end
    object View1: TMenuItem
      Caption = '&View'
      object Small1: TMenuItem
        Caption = 'Small'
        GroupIndex = 1
        RadioItem = True
      end
      object Large1: TMenuItem
        Caption = 'Large'
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
    end
  end
end
)";

// Every test of this class starts with a fresh copy of the form, shown and settled, so changes
// made by one test are not seen by the next.
class ViewsTest : public QtFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the Qt scope, and without that there is no widgetset
        // for the form's widgets and Settle would go through a null pointer.
        QtFixture::SetUp();
        Form = MakeForm(ViewsFormText);
        Form->Show();
        Settle();
    }
    template<class T> T* Named(const char* Name) { return Find<T>(Form, Name); }

    // Borrowed from the fixture's Forms list, which deletes it. After FreeForms the pointer
    // dangles, so a test must not touch Form or its controls any more.
    TCustomForm* Form = nullptr;
};

// The visible menu actions of a Qt menu, as "text" or "text [x]" for a checked
// one and "text (o)" for one in an exclusive group.
std::vector<QString> Actions(QWidget* Menu)
{
    std::vector<QString> shown;
    for (QAction* action : Menu->actions()) {
        // Hidden actions are left out, so positions in the result can differ from positions in the
        // Qt menu's own action list.
        if (!action->isVisible()) continue;
        QString text = action->isSeparator() ? QStringLiteral("---") : action->text();
        // The group mark is added before the check mark, so a chosen radio item always reads
        // "Large (o) [x]"; expected values have to keep that order.
        if (action->actionGroup() && action->actionGroup()->isExclusive()) text += QStringLiteral(" (o)");
        if (action->isChecked()) text += QStringLiteral(" [x]");
        shown.push_back(text);
    }
    return shown;
}

// Opens the submenu under the bar's action at Index, counted from 0, and returns it. The action
// must exist and have a menu, as neither is checked.
QMenu* SubMenu(QMenuBar* Bar, int Index)
{
    QMenu* menu = Bar->actions().at(Index)->menu();
    // popup shows the menu and returns at once, where exec would wait for the user. Qt signals
    // that the menu is about to show, so anything the widgetset does on opening is done before the
    // caller reads the actions.
    menu->popup(QPoint(0, 0));
    return menu;
}

} // namespace

// Each case changes a property of the control and then reads the widget straight away. There is no
// Settle in between, so a view that waited for the event loop to catch up would fail.
TEST_F(ViewsTest, EveryChangeReachesTheWidgetAtOnce)
{
    // What names the case in a failure message, Change acts on the control, and Shown reads the
    // widget back as text so that captions, states and sizes can share one comparison.
    struct TMirrorCase {
        const char* What;
        std::function<void()> Change;
        std::function<QString()> Shown;
        QString Expected;
    };
    // The cases run in this order on one form and their changes stay. Button1, for instance, is
    // renamed, given a hint, disabled and then moved, and Edit1 is already hidden when its font
    // changes. A new case must not rely on the form text's values for something an earlier case
    // has altered.
    const std::vector<TMirrorCase> cases = {
        {"form caption", [&] { Form->SetCaption("Renamed"); }, [&] { return WidgetOf(Form)->windowTitle(); },
            "Renamed"},
        {"button caption", [&] { Named<TButton>("Button1")->SetCaption("&Press"); },
            [&] { return WidgetOf<QPushButton>(Named<TButton>("Button1"))->text(); }, "&Press"},
        {"edit text",
            [&] {
                // The literal is split before the "e" because a hex escape takes in every hex
                // digit that follows: "\x9Fe" would be read as one oversized character. The bytes
                // are UTF-8, C3 BC for ü and C3 9F for ß.
                Named<TEdit>("Edit1")->SetText("Gr\xC3\xBC\xC3\x9F"
                                               "e");
            },
            [&] { return WidgetOf<QLineEdit>(Named<TEdit>("Edit1"))->text(); }, QString::fromUtf8("Grüße")},
        {"memo lines", [&] { Named<TMemo>("Memo1")->Lines()->Add("second"); },
            [&] { return WidgetOf<QPlainTextEdit>(Named<TMemo>("Memo1"))->toPlainText(); }, "second"},
        {"check state",
            [&] {
                // The grey state is allowed first and then chosen. Qt's matching value is
                // PartiallyChecked, and both sides are compared as numbers in text form.
                Named<TCheckBox>("CheckBox1")->SetAllowGrayed(true);
                Named<TCheckBox>("CheckBox1")->SetState(cbGrayed);
            },
            [&] { return QString::number(WidgetOf<QCheckBox>(Named<TCheckBox>("CheckBox1"))->checkState()); },
            QString::number(Qt::PartiallyChecked)},
        {"group caption", [&] { Named<TGroupBox>("GroupBox1")->SetCaption("Box"); },
            [&] { return WidgetOf<QGroupBox>(Named<TGroupBox>("GroupBox1"))->title(); }, "Box"},
        {"radio group items", [&] { Named<TRadioGroup>("RadioGroup1")->Items()->Put(1, "Blue"); },
            [&] { return WidgetOf<QRadioButton>(Named<TRadioGroup>("RadioGroup1")->Buttons(1))->text(); },
            "Blue"},
        {"combo items and index",
            [&] {
                Named<TComboBox>("ComboBox1")->Items()->Add("One");
                Named<TComboBox>("ComboBox1")->Items()->Add("Two");
                // The combo box starts empty, so index 1 is the second of the two items just
                // added, "Two".
                Named<TComboBox>("ComboBox1")->SetItemIndex(1);
            },
            [&] { return WidgetOf<QComboBox>(Named<TComboBox>("ComboBox1"))->currentText(); }, "Two"},
        {"list box items",
            [&] {
                Named<TListBox>("ListBox1")->Items()->Add("x");
                // Inserting at 0 moves "x" down to row 1. Row 0 then reads "first" only if the
                // view follows the position and does not simply append.
                Named<TListBox>("ListBox1")->Items()->Insert(0, "first");
            },
            [&] { return WidgetOf<QListWidget>(Named<TListBox>("ListBox1"))->item(0)->text(); }, "first"},
        {"outline node", [&] { Named<TOutline>("Outline1")->Items(2)->SetText("Kitten"); },
            [&] {
                // The outline numbers its nodes from 1 in text order: Animals 1, Cat 2, Dog 3,
                // Plants 4. Node 2 is therefore child 0 of the tree's top-level item 0.
                return WidgetOf<QTreeWidget>(Named<TOutline>("Outline1"))->topLevelItem(0)->child(0)->text(0);
            },
            "Kitten"},
        {"tab text", [&] { Named<TTabSet>("TabSet1")->Tabs()->Put(2, "Last"); },
            [&] { return WidgetOf<QTabBar>(Named<TTabSet>("TabSet1"))->tabText(2); }, "Last"},
        {"list view column", [&] { Named<TListView>("ListView1")->Columns()->Items(1)->SetCaption("Bytes"); },
            [&] { return WidgetOf<QTreeWidget>(Named<TListView>("ListView1"))->headerItem()->text(1); },
            "Bytes"},
        {"list view item",
            [&] {
                TListItem* item = Named<TListView>("ListView1")->Items()->Add();
                item->SetCaption("file.txt");
                // The caption fills column 0 and the first sub-item column 1, which gives
                // "file.txt|12".
                item->SubItems()->Add("12");
            },
            [&] {
                QTreeWidgetItem* row = WidgetOf<QTreeWidget>(Named<TListView>("ListView1"))->topLevelItem(0);
                // A row that never arrived gives an empty string, so the case fails with a message
                // instead of crashing.
                return row ? row->text(0) + "|" + row->text(1) : QString();
            },
            "file.txt|12"},
        {"header section",
            [&] { Named<THeaderControl>("HeaderControl1")->Sections()->Items(0)->SetText("West"); },
            [&] {
                QHeaderView* header = WidgetOf<QHeaderView>(Named<THeaderControl>("HeaderControl1"));
                // The section's text is read from the header's model, since QHeaderView itself
                // stores no captions.
                return header->model()->headerData(0, Qt::Horizontal).toString();
            },
            "West"},
        {"hint",
            [&] {
                // Only the part before the bar is the tool tip; the long part must not show up in
                // it.
                Named<TButton>("Button1")->SetHint("Short|Long help");
                Named<TButton>("Button1")->SetShowHint(true);
            },
            [&] { return WidgetOf(Named<TButton>("Button1"))->toolTip(); }, "Short"},
        {"visibility", [&] { Named<TEdit>("Edit1")->SetVisible(false); },
            [&] { return QString::number(WidgetOf(Named<TEdit>("Edit1"))->isHidden()); }, "1"},
        {"enabled", [&] { Named<TButton>("Button1")->SetEnabled(false); },
            [&] { return QString::number(WidgetOf(Named<TButton>("Button1"))->isEnabled()); }, "0"},
        {"bounds", [&] { Named<TButton>("Button1")->SetBounds(12, 14, 80, 30); },
            [&] {
                // geometry is relative to the parent widget, so it can be compared with the
                // control's own bounds without converting coordinates.
                QRect r = WidgetOf(Named<TButton>("Button1"))->geometry();
                return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            },
            "12,14,80,30"},
        {"font",
            [&] {
                // Two translations are checked here: "MS Sans Serif" comes out as the DejaVu Sans
                // family, and the negative height -15 as a pixel size of 15. The bold flag prints
                // as 1.
                Named<TEdit>("Edit1")->Font()->SetName("MS Sans Serif");
                Named<TEdit>("Edit1")->Font()->SetHeight(-15);
                Named<TEdit>("Edit1")->Font()->SetStyle({fsBold});
            },
            [&] {
                QFont font = WidgetOf(Named<TEdit>("Edit1"))->font();
                return QStringLiteral("%1 %2 %3").arg(font.family()).arg(font.pixelSize()).arg(font.bold());
            },
            "DejaVu Sans 15 1"},
    };
    for (const TMirrorCase& entry : cases) {
        entry.Change();
        // Change has to run before Shown is called, and a mismatch does not stop the cases after
        // it.
        EXPECT_EQ(entry.Shown(), entry.Expected) << entry.What;
    }
}

// Reads the bar and its submenus through Actions, first as loaded from the form text and then
// after a check and a caption have changed.
TEST_F(ViewsTest, TheMainMenuIsTheMenuBarWithChecksAndRadioGroups)
{
    auto* bar = qobject_cast<QMenuBar*>(WidgetOf(Form)->findChild<QMenuBar*>());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Actions(bar), (std::vector<QString> {"&File", "&View"}));
    // Qt shows what follows the tab in an action's text as the shortcut column, so the key is part
    // of the text compared here.
    EXPECT_EQ(Actions(SubMenu(bar, 0)), (std::vector<QString> {"&Open\tCtrl+O", "---", "&Wrap [x]"}));
    EXPECT_EQ(Actions(SubMenu(bar, 1)), (std::vector<QString> {"Small (o)", "Large (o) [x]"}));

    auto* small = Named<TMenuItem>("Small1");
    // Small1 and Large1 are radio items with the same GroupIndex 1, so checking one has to clear
    // the other. The test sets only Small1 and expects the mark to leave Large1.
    small->SetChecked(true);
    EXPECT_EQ(Actions(SubMenu(bar, 1)), (std::vector<QString> {"Small (o) [x]", "Large (o)"}));

    Named<TMenuItem>("View1")->SetCaption("&Look");
    // The bar is read again only after pending events have run, unlike the properties in the
    // mirror test, which must arrive at once.
    Settle();
    EXPECT_EQ(Actions(bar), (std::vector<QString> {"&File", "&Look"}));
    // The bar grows the window, not the client area.
    EXPECT_EQ(WidgetOf(Form)->height(), Form->Height() + bar->height());
}

// Both ways to the same item are tried on one counter: the action triggered from the open menu,
// then Ctrl+O typed while an edit has the focus.
TEST_F(ViewsTest, TriggeringAMenuActionOrItsShortCutClicksTheItem)
{
    int opens = 0;
    Named<TMenuItem>("Open1")->OnClick = [&](TObject*) { ++opens; };
    auto* bar = WidgetOf(Form)->findChild<QMenuBar*>();
    QMenu* file = SubMenu(bar, 0);
    file->actions().at(0)->trigger();
    EXPECT_EQ(opens, 1);
    // The menu is closed before the key test, because an open popup takes the keyboard input for
    // itself.
    file->hide();

    auto* edit = Named<TEdit>("Edit1");
    // The key goes to an edit on purpose: the shortcut must work even when the focused widget
    // could take the key.
    edit->SetFocus();
    QTest::keyClick(WidgetOf(edit), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opens, 2);
    // The count of 2 shows that the shortcut fired; the empty text shows that the key did not also
    // reach the edit as input.
    EXPECT_EQ(edit->Text(), "");
    // The OnClick handler holds a reference to the local opens, so the form has to be gone before
    // this function returns.
    FreeForms();
}

// Takes the actions from an open menu, frees the item behind the first one and triggers both. The
// stale action must do nothing, while the other one still finds its own item.
TEST_F(ViewsTest, AnItemFreedWhileItsMenuIsOpenIsNotClicked)
{
    auto* bar = WidgetOf(Form)->findChild<QMenuBar*>();
    QMenu* file = SubMenu(bar, 0);
    // Both actions are fetched before the delete. Position 1 is the separator, so Wrap is at 2;
    // its text is checked below in case the order changes.
    QAction* open = file->actions().at(0);
    QAction* wrap = file->actions().at(2);
    ASSERT_EQ(wrap->text(), "&Wrap");
    // The freed item's handler would still count if its stale action reached it,
    // and every other item counts a click that lands on the wrong one.
    int freedClicks = 0;
    int otherClicks = 0;
    int wrapClicks = 0;
    auto* freed = Named<TMenuItem>("Open1");
    freed->OnClick = [&](TObject*) { ++freedClicks; };
    for (const char* name : {"File1", "View1", "Small1", "Large1"})
        Named<TMenuItem>(name)->OnClick = [&](TObject*) { ++otherClicks; };
    Named<TMenuItem>("Wrap1")->OnClick = [&](TObject*) { ++wrapClicks; };
    delete freed;
    // The action is used after its item is gone, so the open menu has to keep the QAction itself
    // alive and must not reach the freed item through it.
    open->trigger();
    EXPECT_EQ(freedClicks, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(wrapClicks, 0);
    // The same menu still clicks the items that live.
    wrap->trigger();
    // Exactly one click on Wrap1 shows that the link from action to item did not shift when an
    // item before it went away.
    EXPECT_EQ(wrapClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    FreeForms();
}

// Sends the list box a context menu event and checks that its popup menu is asked for, then fills
// a separate Qt menu to see what it would contain.
TEST_F(ViewsTest, ARightClickPopsUpTheControlsMenu)
{
    // Menu and item are owned by the form and go with it in FreeForms, so they are not deleted
    // here.
    auto* popup = new TPopupMenu(Form);
    auto* item = new TMenuItem(Form);
    item->SetCaption("Copy");
    popup->Items()->Add(item);
    int popups = 0;
    popup->OnPopup = [&](TObject*) { ++popups; };
    auto* list = Named<TListBox>("ListBox1");
    list->SetPopupMenu(popup);
    auto* widget = WidgetOf<QListWidget>(list);
    // What Qt's window sends for a right click or the menu key.
    QContextMenuEvent request(
        QContextMenuEvent::Mouse, QPoint(5, 5), widget->viewport()->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers the event before it returns, so the counters can be read right after it.
    // The event goes to the viewport, the part of a Qt list that receives the mouse.
    QApplication::sendEvent(widget->viewport(), &request);
    EXPECT_EQ(popups, 1);
    // The popup menu records which control it was opened for, so a handler shared between controls
    // can tell them apart.
    EXPECT_EQ(popup->PopupComponent(), list);
    EXPECT_EQ(Qt->Widgetset()->PopupMenus(), 1);

    QMenu shown;
    // FillQtMenu builds the entries into a local menu, which allows their texts to be checked
    // without reaching for the one the widgetset popped up.
    FillQtMenu(&shown, popup, popup->Items());
    EXPECT_EQ(Actions(&shown), std::vector<QString> {"Copy"});
    FreeForms();
}

// Goes both ways: mouse clicks in the tree must change the outline and fire its events, and a
// change to the outline must show in the tree.
TEST_F(ViewsTest, TheOutlineIsATreeThatTheUserExpandsAndChoosesIn)
{
    auto* outline = Named<TOutline>("Outline1");
    auto* tree = WidgetOf<QTreeWidget>(outline);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* animals = tree->topLevelItem(0);
    EXPECT_EQ(animals->childCount(), 2);
    EXPECT_FALSE(animals->isExpanded());
    int expands = 0;
    int clicks = 0;
    // Adds up the node numbers instead of counting calls, so the expected 1 means a single event
    // and for node 1; two events, or one for another node, would give more.
    outline->OnExpand = [&](TObject*, int Index) { expands += Index; };
    outline->OnClick = [&](TObject*) { ++clicks; };

    QRect row = tree->visualItemRect(animals);
    // visualItemRect leaves out the indentation, where Qt draws the expand mark. Half an
    // indentation to the left of it hits the middle of that mark; with an indentation of 20 that
    // is 10 pixels left of the row's rectangle.
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree->indentation() / 2, row.center().y()));
    EXPECT_TRUE(outline->Items(1)->Expanded());
    EXPECT_EQ(expands, 1);
    EXPECT_TRUE(animals->isExpanded());

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(animals->child(1)).center());
    // The second child is 'Dog', node 3 when counted from 1. Its row can only be clicked because
    // Animals was expanded above.
    EXPECT_EQ(outline->SelectedItem(), 3);
    // The handler was already set when the expand mark was clicked, so a total of 1 also shows
    // that expanding alone is not reported as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tree->currentItem(), animals->child(1));

    outline->Items(1)->Collapse();
    EXPECT_FALSE(animals->isExpanded());
    // The chosen child is hidden by the collapse, so the current item moves up to its parent.
    EXPECT_EQ(tree->currentItem(), animals);
    FreeForms();
}

// The handler paints a single cell red through the grid's canvas, and the grabbed picture shows
// whether the paint landed in that cell and nowhere near cell (1, 1).
TEST_F(ViewsTest, OwnerDrawnGridCellsArePaintedThroughTheCanvas)
{
    auto* grid = Named<TStringGrid>("StringGrid1");
    grid->SetCells(1, 0, "Title");
    // The handler captures only the grid pointer, by value, and leaves the other cells alone.
    // CellRect takes column and row in the same order as the handler.
    grid->OnDrawCell = [grid](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        if (ACol == 2 && ARow == 2) {
            grid->Canvas()->Brush()->SetColor(clRed);
            grid->Canvas()->FillRect(Rect);
        }
    };
    grid->Invalidate();
    // grab renders the widget straight into a pixmap, so the handler runs here without waiting for
    // a paint event.
    QImage image = WidgetOf(grid)->grab().toImage();
    TRect cell = grid->CellRect(2, 2);
    // The middle of the cell is sampled to stay clear of grid lines and of rounding at the edges.
    EXPECT_EQ(image.pixelColor(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2), QColor(Qt::red));
    TRect other = grid->CellRect(1, 1);
    EXPECT_NE(
        image.pixelColor(other.Left + other.Width() / 2, other.Top + other.Height() / 2), QColor(Qt::red));
    FreeForms();
}

// Clicks one tab while changes are refused and another while they are allowed, and compares the
// control and the Qt bar each time.
TEST_F(ViewsTest, AClickOnATabAsksOnChangeAndTheBarShowsTheAnswer)
{
    auto* tabs = Named<TTabSet>("TabSet1");
    auto* bar = WidgetOf<QTabBar>(tabs);
    bool allow = false;
    int clicks = 0;
    // allow is captured by reference, so setting it to true further down changes the answer of
    // this same handler.
    tabs->OnChange = [&](TObject*, int, bool& AllowChange) { AllowChange = allow; };
    tabs->OnClick = [&](TObject*) { ++clicks; };
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs->TabIndex(), 0);
    // The Qt bar must show the old tab after a refusal. If it kept the tab Qt had switched to, bar
    // and control would disagree.
    EXPECT_EQ(bar->currentIndex(), 0);
    allow = true;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(bar->currentIndex(), 2);
    // Two clicks were made but only the allowed one counts, so a refused change must not fire
    // OnClick.
    EXPECT_EQ(clicks, 1);
    FreeForms();
}

TEST_F(ViewsTest, HeaderAndListViewClicksAreTheUsersChoices)
{
    auto* header = Named<THeaderControl>("HeaderControl1");
    THeaderSection* clicked = nullptr;
    header->OnSectionClick = [&](THeaderControl*, THeaderSection* Section) { clicked = Section; };
    auto* headerWidget = WidgetOf<QHeaderView>(header);
    // Each section is 100 wide, so x = 150 lies in the second one, which covers 100 to 199. The
    // point is well away from the border at 100, where Qt would start a resize instead.
    QTest::mouseClick(headerWidget->viewport(), Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(clicked, header->Sections()->Items(1));

    auto* view = Named<TListView>("ListView1");
    view->Items()->Add()->SetCaption("one");
    view->Items()->Add()->SetCaption("two");
    // One list collects both kinds of event, so the final comparison checks their order and that
    // nothing extra was reported.
    std::vector<AnsiString> events;
    view->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
        events.push_back(Item->Caption() + (Selected ? " on" : " off"));
    };
    view->OnColumnClick
        = [&](TObject*, TListColumn* Column) { events.push_back("column " + Column->Caption()); };
    auto* tree = WidgetOf<QTreeWidget>(view);
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
    // The first column is 120 wide, so x = 10 falls in "Name" and is clear of the border used for
    // resizing.
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    // No "off" event is expected, since no row was selected before the click on "two". The click
    // on the column must not change the selection either.
    EXPECT_EQ(events, (std::vector<AnsiString> {"two on", "column Name"}));
    EXPECT_TRUE(tree->topLevelItem(1)->isSelected());
    FreeForms();
}

// Compares pixels for the image, whose picture is known, but asks only whether the button has an
// icon, so the glyph's drawing may change freely.
TEST_F(ViewsTest, ImagesAndGlyphsShowTheirPictures)
{
    auto* image = Named<TImage>("Image1");
    TBitmap bitmap;
    // The bitmap is as large as the image control, 40 by 40, so the pixel at (20, 20) is inside
    // the picture however it is aligned.
    bitmap.SetSize(40, 40);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect(Rect(0, 0, 40, 40));
    image->Picture()->SetGraphic(&bitmap);
    QImage shown = WidgetOf(image)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::blue));

    auto* ok = Named<TBitBtn>("BitBtn1");
    EXPECT_FALSE(WidgetOf<QPushButton>(ok)->icon().isNull());
    // The form text gives this button no caption, only Kind = bkOK, so both the text and the icon
    // must follow from the kind.
    EXPECT_EQ(WidgetOf<QPushButton>(ok)->text(), QStringLiteral("OK"));
}

TEST_F(ViewsTest, CursorFontsAndMetricsAreQts)
{
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Going back to the default has to remove the override, not set an arrow over it: an override
    // cursor left behind would hide the cursors of individual widgets.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    TStrings* fonts = Screen->Fonts();
    EXPECT_GE(fonts->IndexOf("DejaVu Sans"), 0);
    // "MS Sans Serif" must be offered too, although it is drawn with another family, so that forms
    // naming it find it in the list.
    EXPECT_GE(fonts->IndexOf("MS Sans Serif"), 0);

    TFontData font;
    // The expected size is measured by Qt itself with the same font data, which keeps the test
    // free of fixed pixel numbers that would depend on the installed fonts.
    QFontMetrics metrics(QtFont(font));
    TSize extent = TextMetrics().TextExtent("Wide text", font);
    EXPECT_EQ(extent.cx, metrics.horizontalAdvance(QStringLiteral("Wide text")));
    EXPECT_EQ(extent.cy, metrics.height());
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption("Wide text");
    // The label was given no width, so it must size itself to its caption, using the same
    // measurement as TextExtent.
    EXPECT_EQ(label->Width(), extent.cx);
}

// The name "System" stands for whatever font the application uses by default, and for that name
// the size asked for gives way as well.
TEST_F(ViewsTest, TheSystemFontIsTheApplicationsDefaultFont)
{
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption("Wide text");
    // The height of -20 is there to be ignored: if it were followed, the pixel size would be 20
    // and not the application's own.
    label->Font()->SetHeight(-20);
    label->Font()->SetName("System");
    Settle();
    QFont shown = WidgetOf(label)->font();
    EXPECT_EQ(shown.family(), QApplication::font().family());
    EXPECT_EQ(shown.pixelSize(), QApplication::font().pixelSize());
    QFontMetrics metrics(QApplication::font());
    // The label must also be measured with the font it is shown in, or its caption would be cut
    // off or leave a gap.
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QStringLiteral("Wide text")));
    // The lower-case spelling shows that the name is matched without regard to case.
    EXPECT_EQ(MappedFontFamily("system"), QApplication::font().family());
}

// A disabled caption is drawn in the system's grey text, whatever the style's own
// disabled colour, so that it stands out from the button face it is drawn on.
TEST_F(QtFixture, DisabledCaptionsAreDrawnInGreyText)
{
    // The two captions sit on different grounds, the check box on a panel and the label on the
    // form itself. They are also different kinds of control, so both ways of drawing a disabled
    // caption are covered.
    TCustomForm* form = MakeForm("object Form1: TForm\n"
                                 "  Width = 300\n"
                                 "  Height = 120\n"
                                 "  object Panel1: TPanel\n"
                                 "    Width = 260\n"
                                 "    Height = 36\n"
                                 "    object CheckBox1: TCheckBox\n"
                                 "      Left = 8\n"
                                 "      Top = 8\n"
                                 "      Width = 200\n"
                                 "      Height = 20\n"
                                 "      Caption = 'Look&up'\n"
                                 "      Enabled = False\n"
                                 "    end\n"
                                 "  end\n"
                                 "  object Label1: TLabel\n"
                                 "    Left = 8\n"
                                 "    Top = 40\n"
                                 "    Caption = 'Values:'\n"
                                 "    Enabled = False\n"
                                 "  end\n"
                                 "end\n");
    form->Show();
    Settle();
    // Lightness is compared instead of the exact colour because smoothed letters blend into the
    // ground. With a grey of 128, every pixel up to 138 would count as ink; a paler disabled
    // colour stays above the limit.
    const int grey = QtColor(clGrayText).lightness();
    for (const char* name : {"CheckBox1", "Label1"}) {
        auto* control = Find<TControl>(form, name);
        QImage image = WidgetOf(control)->grab().toImage();
        ASSERT_FALSE(image.isNull()) << name;
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() <= grey + 10) ++ink;
        // More than 20 pixels are asked for, so a few stray dark ones do not pass for a caption.
        // The check is an EXPECT, so a failure in the check box does not keep the label from being
        // tried.
        EXPECT_GT(ink, 20) << name << ": no caption drawn in grey text";
    }
}
