/*
 * Supplies the form text that the designer tests write to a file and open; the positions they
 * expect are worked out from the numbers in it.
 */
#include "HostFixture.h"

// Some tests insert lines by searching for exact text, indentation included, and one compares a
// whole file with it, so a changed space or number here can break them.
const char* const HostFormText = R"(object HostForm: THostForm
  Left = 300
  Top = 40
  Caption = 'Host'
  ClientHeight = 240
  ClientWidth = 360
  Menu = MainMenu1
  object NotesMemo: TMemo
    Left = 16
    Top = 16
    Width = 120
    Height = 64
    TabOrder = 0
  end
  object SizeGroup: TRadioGroup
    Left = 152
    Top = 16
    Width = 96
    Height = 64
    Caption = 'Size'
    TabOrder = 1
  end
  object Box: TGroupBox
    Left = 16
    Top = 96
    Width = 200
    Height = 96
    Caption = 'Box'
    TabOrder = 2
    object OkButton: TButton
      Left = 16
      Top = 24
      Width = 72
      Height = 24
      Caption = 'OK'
      TabOrder = 0
    end
    object Check: TCheckBox
      Left = 104
      Top = 24
      Width = 80
      Height = 24
      Caption = 'Check'
      TabOrder = 1
    end
  end
  object Glotter1: TGlotter
    Left = 232
    Top = 104
    Width = 120
    Height = 22
    Visible = True
  end
  object MainMenu1: TMainMenu
    Left = 232
    Top = 200
    object FileItem: TMenuItem
      Caption = '&File'
    end
  end
  object MOpenDialog1: TMOpenDialog
    Left = 272
    Top = 200
  end
end
)";
