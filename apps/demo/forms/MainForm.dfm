object MainForm: TMainForm
  Left = 120
  Top = 100
  BorderStyle = bsSingle
  Caption = 'Glotter demo'
  ClientHeight = 430
  ClientWidth = 600
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  Position = poScreenCenter
  ShowHint = True
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 14
  object WelcomeLabel: TLabel
    Left = 12
    Top = 10
    Width = 576
    Height = 20
    AutoSize = False
    Caption = 'Welcome to the Glotter demo'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -17
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object IntroLabel: TLabel
    Left = 12
    Top = 36
    Width = 576
    Height = 32
    AutoSize = False
    Caption = 
      'Pick a language in the Language menu or in the Options window: eve' +
      'ry open window follows at once.'
    WordWrap = True
  end
  object PriceCaption: TLabel
    Left = 12
    Top = 78
    Width = 200
    Height = 16
    AutoSize = False
    Caption = 'Price of the coffee machine:'
  end
  object PriceValue: TLabel
    Left = 220
    Top = 78
    Width = 368
    Height = 16
    AutoSize = False
    Caption = '0'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object DateCaption: TLabel
    Left = 12
    Top = 100
    Width = 200
    Height = 16
    AutoSize = False
    Caption = 'Today is:'
  end
  object DateValue: TLabel
    Left = 220
    Top = 100
    Width = 368
    Height = 16
    AutoSize = False
    Caption = '0'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object FruitLabel: TLabel
    Left = 12
    Top = 130
    Width = 170
    Height = 16
    AutoSize = False
    Caption = 'Fruit in stock:'
  end
  object OrdersLabel: TLabel
    Left = 196
    Top = 130
    Width = 392
    Height = 16
    AutoSize = False
    Caption = 'Orders of today:'
  end
  object ListBox1: TListBox
    Left = 12
    Top = 150
    Width = 170
    Height = 160
    ItemHeight = 16
    Items.Strings = (
      'Apples'
      'Pears'
      'Cherries'
      'Plums'
      'Oranges')
    TabOrder = 0
  end
  object ListView1: TListView
    Left = 196
    Top = 150
    Width = 392
    Height = 160
    OnSelectItem = ListView1SelectItem
    Columns = <
      item
        Caption = 'Product'
        Width = 170
      end
      item
        Caption = 'Quantity'
        Width = 90
      end
      item
        Caption = 'Price'
        Width = 120
      end>
    ReadOnly = True
    RowSelect = True
    TabOrder = 1
    ViewStyle = vsReport
  end
  object OptionsButton: TButton
    Left = 12
    Top = 326
    Width = 140
    Height = 28
    Hint = 'Open the options window'
    Caption = '&Options...'
    TabOrder = 2
    OnClick = OptionsClick
  end
  object AboutButton: TButton
    Left = 162
    Top = 326
    Width = 140
    Height = 28
    Hint = 'Who made this demo'
    Caption = '&About...'
    TabOrder = 3
    OnClick = AboutClick
  end
  object ExitButton: TButton
    Left = 448
    Top = 326
    Width = 140
    Height = 28
    Hint = 'Asks before the demo closes'
    Caption = 'E&xit'
    TabOrder = 4
    OnClick = ExitClick
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 408
    Width = 600
    Height = 22
    Panels = <
      item
        Text = 'Ready'
        Width = 200
      end
      item
        Width = 200
      end
      item
        Width = 200
      end>
    SimplePanel = False
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object OptionsItem: TMenuItem
        Caption = '&Options...'
        OnClick = OptionsClick
      end
      object TranslationsItem: TMenuItem
        Caption = '&Translations...'
        OnClick = TranslationsClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        OnClick = ExitClick
      end
    end
    object LanguageMenu: TMenuItem
      Caption = '&Language'
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object AboutItem: TMenuItem
        Caption = '&About...'
        OnClick = AboutClick
      end
    end
  end
  object Glotter1: TGlotter
    OnTranslated = Glotter1Translated
    Left = 400
    Top = 8
    Width = 130
    Height = 22
    ShowIcons = True
    AdoptOn = LanguageMenu
    DefaultLanguage = 'English'
    LanguageFile = '%EXEPATH%Demo.LAN'
  end
  object MButtons1: TMButtons
    Title = 'Please confirm'
  end
end
