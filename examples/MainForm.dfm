object MainForm: TMainForm
  Left = 100
  Top = 80
  Caption = 'Expense notes'
  ClientHeight = 260
  ClientWidth = 380
  Menu = MainMenu1
  ShowHint = True
  object TitleLabel: TLabel
    Left = 12
    Top = 10
    Width = 356
    Height = 18
    Caption = 'Your expenses this month'
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object CategoryList: TListBox
    Left = 12
    Top = 36
    Width = 200
    Height = 120
    Items.Strings = (
      'Food'
      'Travel'
      'Books')
    TabOrder = 0
  end
  object AddButton: TButton
    Left = 228
    Top = 36
    Width = 140
    Height = 26
    Hint = 'Note a new expense'
    Caption = '&Add...'
    TabOrder = 1
  end
  object CloseButton: TButton
    Left = 228
    Top = 70
    Width = 140
    Height = 26
    Caption = '&Close'
    TabOrder = 2
  end
  object Glotter1: TGlotter
    Left = 228
    Top = 130
    Width = 140
    Height = 22
    DefaultLanguage = 'English'
    LanguageFile = '%EXEPATH%Examples.LAN'
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 238
    Width = 380
    Height = 22
    Panels = <
      item
        Text = 'Ready'
        Width = 200
      end>
    SimplePanel = False
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object OptionsItem: TMenuItem
        Caption = '&Options...'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
      end
    end
  end
end
