object OptionsForm: TOptionsForm
  Left = 160
  Top = 140
  BorderStyle = bsDialog
  Caption = 'Options'
  ClientHeight = 320
  ClientWidth = 420
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesigned
  ShowHint = True
  PixelsPerInch = 96
  TextHeight = 14
  object LanguageLabel: TLabel
    Left = 12
    Top = 16
    Width = 120
    Height = 16
    AutoSize = False
    Caption = 'Language:'
  end
  object Glotter1: TGlotter
    Left = 140
    Top = 12
    Width = 180
    Height = 22
    Hint = 'Every open window follows'
    ShowIcons = True
    Visible = True
    DefaultLanguage = 'English'
    LanguageFile = '%EXEPATH%Demo.LAN'
    OnTranslated = Glotter1Translated
  end
  object UnitsGroup: TRadioGroup
    Left = 12
    Top = 48
    Width = 190
    Height = 84
    Caption = 'Units'
    ItemIndex = 0
    Items.Strings = (
      'Metric'
      'Imperial')
    TabOrder = 1
  end
  object TipsCheck: TCheckBox
    Left = 216
    Top = 56
    Width = 192
    Height = 20
    Caption = 'Show tips at start-up'
    Checked = True
    TabOrder = 2
  end
  object SoundsCheck: TCheckBox
    Left = 216
    Top = 82
    Width = 192
    Height = 20
    Caption = 'Play sounds'
    TabOrder = 3
  end
  object UpdatesCheck: TCheckBox
    Left = 216
    Top = 108
    Width = 192
    Height = 20
    Caption = 'Look for updates'
    Checked = True
    TabOrder = 4
  end
  object SampleCaption: TLabel
    Left = 12
    Top = 146
    Width = 396
    Height = 16
    AutoSize = False
    Caption = 'Colour and font of this language:'
  end
  object SamplePanel: TPanel
    Left = 12
    Top = 166
    Width = 396
    Height = 100
    BevelOuter = bvLowered
    Color = clWhite
    ParentColor = False
    TabOrder = 5
    object SampleLabel: TLabel
      Left = 12
      Top = 10
      Width = 372
      Height = 80
      AutoSize = False
      Caption = 'The quick brown fox jumps over the lazy dog.'
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clNavy
      Font.Height = -20
      Font.Name = 'Arial'
      Font.Style = []
      ParentFont = False
      WordWrap = True
    end
  end
  object CloseButton: TButton
    Left = 320
    Top = 282
    Width = 88
    Height = 28
    Hint = 'Hide this window'
    Cancel = True
    Caption = '&Close'
    Default = True
    TabOrder = 6
    OnClick = CloseButtonClick
  end
end
