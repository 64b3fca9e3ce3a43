/*
 * Puts the Qt widgetset in place for one test and takes it away again, and keeps the list of forms
 * the test built. SetUp creates the scope that installs the widgetset, MakeForm adds each form to
 * Forms, and TearDown frees those forms before the scope goes. FreeForms empties the list, so a
 * test may call it early and TearDown then finds nothing left to delete.
 */
#include "QtFixture.h"

#include <QApplication>
#include <cstdlib>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

namespace {

// These live as long as the program because QApplication keeps references to argc and argv rather
// than copies.
int Argc = 1;
char Program[] = "test-widgetset-qt";
char* Argv[] = {Program, nullptr};

} // namespace

TQtScope::TQtScope()
{
    // The last argument 0 keeps a platform already set in the environment. It has to come before
    // the install, since Qt reads the variable when its application object is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    FWidgetset = InstallQtWidgetset(Argc, Argv);
}

TQtScope::~TQtScope() { SetWidgetset(nullptr); }

void QtFixture::SetUp() { Qt = std::make_unique<TQtScope>(); }

void QtFixture::FreeForms()
{
    // Newest first, so a form goes before the ones that were made earlier.
    for (auto form = Forms.rbegin(); form != Forms.rend(); ++form)
        delete *form;
    Forms.clear();
}

void QtFixture::TearDown()
{
    // The order matters: forms are freed while the widgetset behind their widgets is still
    // installed, and messages are cleared last so that none posted during the freeing reaches the
    // next test.
    FreeForms();
    Qt.reset();
    ClearPostedMessages();
}

TCustomForm* QtFixture::MakeForm(const AnsiString& Text)
{
    // With no owner given, the form belongs to Forms; a test that deletes it itself would cause a
    // second delete in FreeForms.
    TCustomForm* form = CreateFormFromText(Text, nullptr);
    Forms.push_back(form);
    return form;
}

const char* const InputFormText = R"(object InputForm: TForm
  Left = 40
  Top = 40
  Caption = 'Input'
  ClientHeight = 240
  ClientWidth = 320
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    TabOrder = 0
  end
  object Edit2: TEdit
    Left = 8
    Top = 36
    Width = 120
    Height = 21
    MaxLength = 3
    TabOrder = 1
  end
  object Button1: TButton
    Left = 8
    Top = 64
    Width = 75
    Height = 25
    Caption = '&Go'
    Default = True
    TabOrder = 2
  end
  object Button2: TButton
    Left = 90
    Top = 64
    Width = 75
    Height = 25
    Caption = 'Other'
    TabOrder = 3
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 96
    Width = 120
    Height = 17
    Caption = 'Check'
    TabOrder = 4
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 120
    Width = 120
    Style = csDropDownList
    Items.Strings = ('One' 'Two' 'Three')
    TabOrder = 5
  end
  object ListBox1: TListBox
    Left = 140
    Top = 8
    Width = 120
    Height = 80
    Items.Strings = ('Alpha' 'Beta' 'Gamma')
    TabOrder = 6
  end
end
)";

// NOTE: fontconfig, which Qt's font database loads, keeps a cache allocated until
// the process ends; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
