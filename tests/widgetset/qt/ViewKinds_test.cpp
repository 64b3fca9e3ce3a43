/*
 * Checks which kind of Qt widget stands behind each sort of control. One form text holds a gallery
 * of controls, and a table pairs control names with the Qt class expected, or with none where the
 * control paints itself. The test builds and shows the form, lets Qt settle, then looks up each
 * table entry by name and examines its widget. The simple combo box gets a closer look at the end,
 * because its widget is made of two parts.
 */
#include <QLineEdit>
#include <QListWidget>

#include "QtFixture.h"

namespace {

// Names here must match those in the test's table, which finds the controls through FindComponent.
// The table does not list RadioButton2, BitBtn2 or the menu, so they only have to load and show
// without trouble. Items and columns are filled in so that the views are built with content.
const char* const GalleryForm = R"(object GalleryForm: TForm
  Left = 10
  Top = 10
  Caption = 'Gallery'
  ClientHeight = 460
  ClientWidth = 640
  Menu = MainMenu1
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 160
    Height = 80
    Caption = 'Group'
    object RadioButton1: TRadioButton
      Left = 8
      Top = 20
      Width = 100
      Height = 17
      Caption = 'Radio A'
      Checked = True
    end
    object RadioButton2: TRadioButton
      Left = 8
      Top = 44
      Width = 100
      Height = 17
      Caption = 'Radio B'
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 176
    Top = 8
    Width = 140
    Height = 80
    Caption = 'Radio group'
    Items.Strings = ('First' 'Second')
    ItemIndex = 1
  end
  object Panel1: TPanel
    Left = 324
    Top = 8
    Width = 120
    Height = 40
    Caption = 'Panel'
  end
  object Bevel1: TBevel
    Left = 324
    Top = 56
    Width = 120
    Height = 30
  end
  object Memo1: TMemo
    Left = 452
    Top = 8
    Width = 180
    Height = 80
    Lines.Strings = ('Line one' 'Line two')
  end
  object BitBtn1: TBitBtn
    Left = 8
    Top = 96
    Width = 90
    Height = 25
    Kind = bkOK
  end
  object BitBtn2: TBitBtn
    Left = 104
    Top = 96
    Width = 90
    Height = 25
    Kind = bkCancel
  end
  object SpeedButton1: TSpeedButton
    Left = 200
    Top = 96
    Width = 60
    Height = 25
    Caption = 'Speed'
  end
  object ComboBox1: TComboBox
    Left = 268
    Top = 96
    Width = 100
    Height = 21
    Text = 'Drop'
    Items.Strings = ('a' 'b')
  end
  object ComboBox2: TComboBox
    Left = 376
    Top = 96
    Style = csSimple
    Width = 100
    Height = 80
    Text = 'Simple'
    Items.Strings = ('x' 'y' 'z')
  end
  object ComboBox3: TComboBox
    Left = 484
    Top = 96
    Width = 100
    Height = 21
    Style = csOwnerDrawFixed
    ItemHeight = 16
    Items.Strings = ('Owner' 'Drawn')
    ItemIndex = 0
  end
  object Outline1: TOutline
    Left = 8
    Top = 180
    Width = 150
    Height = 100
    Lines.Strings = ('Root' #9'Child 1' #9'Child 2' 'Other')
  end
  object StringGrid1: TStringGrid
    Left = 166
    Top = 180
    Width = 200
    Height = 100
  end
  object TabSet1: TTabSet
    Left = 374
    Top = 180
    Width = 250
    Height = 22
    Tabs.Strings = ('Tab one' 'Tab two' 'Tab three')
    TabIndex = 0
  end
  object ListView1: TListView
    Left = 374
    Top = 210
    Width = 250
    Height = 70
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Name'
        Width = 100
      end
      item
        Caption = 'Value'
        Width = 80
      end>
  end
  object HeaderControl1: THeaderControl
    Left = 8
    Top = 290
    Width = 300
    Height = 20
    Sections = <
      item
        Text = 'Section A'
        Width = 100
      end
      item
        Text = 'Section B'
        Width = 100
      end>
  end
  object DBGrid1: TDBGrid
    Left = 316
    Top = 290
    Width = 300
    Height = 80
    Columns = <
      item
        FieldName = 'NAME'
        Title.Caption = 'Name title'
      end
      item
        FieldName = 'CITY'
      end>
  end
  object TabbedNotebook1: TTabbedNotebook
    Left = 8
    Top = 318
    Width = 300
    Height = 100
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 440
    Width = 640
    Height = 20
    Panels = <
      item
        Text = 'Panel one'
        Width = 120
      end
      item
        Text = 'Panel two'
        Width = 120
      end>
    SimplePanel = False
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open'
        ShortCut = 16463
      end
    end
    object Language1: TMenuItem
      Caption = '&Language'
    end
  end
end
)";

} // namespace

// Uses the plain fixture, as nothing but this one form is needed. A new kind of control is covered
// by adding it to the form text and a row to the table.
TEST_F(QtFixture, EveryControlGetsAViewOfItsKind)
{
    struct TViewCase {
        const char* Name;
        const char* QtClass; // nullptr: the control paints itself
    };
    // A class name matches subclasses too, so a widgetset class derived from QPushButton passes as
    // "QPushButton". For ComboBox2 the name "QWidget" would fit any widget; what it is made of is
    // checked after the loop.
    const TViewCase cases[] = {
        {"GroupBox1", "QGroupBox"},
        {"RadioButton1", "QRadioButton"},
        {"RadioGroup1", "QGroupBox"},
        {"Panel1", nullptr},
        {"Bevel1", nullptr},
        {"Memo1", "QPlainTextEdit"},
        {"BitBtn1", "QPushButton"},
        {"SpeedButton1", nullptr},
        {"ComboBox1", "QComboBox"},
        {"ComboBox2", "QWidget"},
        {"ComboBox3", "QComboBox"},
        {"Outline1", "QTreeWidget"},
        {"StringGrid1", nullptr},
        {"TabSet1", "QTabBar"},
        {"ListView1", "QTreeWidget"},
        {"HeaderControl1", "QHeaderView"},
        {"DBGrid1", nullptr},
        {"TabbedNotebook1", nullptr},
        {"StatusBar1", nullptr},
    };
    TCustomForm* form = MakeForm(GalleryForm);
    // Must come before the loop: isVisible is true only once the widget and all its parents up to
    // the window are shown.
    form->Show();
    Settle();
    EXPECT_TRUE(WidgetOf(form)->isWindow());
    // A missing control or widget ends the test, since the following lines would use a null
    // pointer. A wrong kind or a hidden widget is only recorded, so one run reports every
    // mismatch.
    for (const TViewCase& entry : cases) {
        // The cast goes to TControl because FindComponent also finds components without a view,
        // such as the menu items.
        auto* control = dynamic_cast<TControl*>(form->FindComponent(entry.Name));
        ASSERT_NE(control, nullptr) << entry.Name;
        QWidget* widget = ViewWidget(control);
        ASSERT_NE(widget, nullptr) << entry.Name;
        EXPECT_TRUE(widget->isVisible()) << entry.Name;
        // inherits takes the class name as text, which lets the table hold plain strings. Controls
        // that paint themselves are told apart by a C++ cast to the widgetset's own painted widget
        // instead. When the name does not fit, the message gives the class that was found.
        if (entry.QtClass)
            EXPECT_TRUE(widget->inherits(entry.QtClass))
                << entry.Name << " is a " << widget->metaObject()->className();
        else
            EXPECT_NE(dynamic_cast<TQtPaintedWidget*>(widget), nullptr) << entry.Name;
    }
    // The simple combo box is an edit over a list that is always shown.
    QWidget* simple = ViewWidget(dynamic_cast<TControl*>(form->FindComponent("ComboBox2")));
    ASSERT_NE(simple, nullptr);
    // findChild searches the children at every depth, so the edit and the list may sit inside a
    // layout or another container.
    EXPECT_NE(simple->findChild<QLineEdit*>(), nullptr);
    EXPECT_NE(simple->findChild<QListWidget*>(), nullptr);
    // The three entries are 'x', 'y' and 'z' from the form text; a list left unfilled would give
    // 0.
    EXPECT_EQ(simple->findChild<QListWidget*>()->count(), 3);
}
