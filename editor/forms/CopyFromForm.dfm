object CopyFromForm: TCopyFromForm
  Left = 220
  Top = 160
  ActiveControl = OKBtn
  BorderStyle = bsDialog
  Caption = 'Copy from dialog'
  ClientHeight = 214
  ClientWidth = 431
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  TextHeight = 14
  object Bevel1: TBevel
    Left = 8
    Top = 8
    Width = 320
    Height = 198
    Shape = bsFrame
  end
  object CopyFromLabel: TLabel
    Left = 18
    Top = 16
    Caption = 'Copy properties from language:'
  end
  object LanguageList: TComboBox
    Left = 18
    Top = 34
    Width = 300
    Height = 22
    Style = csDropDownList
    TabOrder = 0
    OnChange = LanguageListChange
    Items.Strings = (
      'None (only update values)')
  end
  object Overwrite: TCheckBox
    Left = 18
    Top = 64
    Width = 300
    Height = 18
    Caption = 'Overwrite existing properties in %s'
    Enabled = False
    TabOrder = 1
  end
  object SetValues: TGroupBox
    Left = 18
    Top = 90
    Width = 300
    Height = 106
    Caption = 'Set property values based on:'
    TabOrder = 2
    object Design: TRadioButton
      Left = 10
      Top = 22
      Width = 284
      Height = 18
      Caption = 'Design time language'
      Checked = True
      TabOrder = 0
    end
    object Selected: TRadioButton
      Left = 10
      Top = 48
      Width = 284
      Height = 18
      Caption = 'Language selected above'
      TabOrder = 1
    end
    object ExternalProp: TRadioButton
      Left = 10
      Top = 74
      Width = 284
      Height = 18
      Caption = 'Other forms properties that has the same object names'
      Enabled = False
      TabOrder = 2
    end
  end
  object OKBtn: TBitBtn
    Left = 336
    Top = 8
    Width = 87
    Height = 25
    Kind = bkOK
    Caption = '&OK'
    TabOrder = 3
    OnClick = OKBtnClick
  end
  object CancelBtn: TBitBtn
    Left = 336
    Top = 40
    Width = 87
    Height = 25
    Kind = bkCancel
    Caption = '&Cancel'
    TabOrder = 4
  end
  object HelpBtn: TBitBtn
    Left = 336
    Top = 72
    Width = 87
    Height = 25
    Kind = bkHelp
    TabOrder = 5
    OnClick = HelpBtnClick
  end
  object Glotter1: TGlotter
    Left = 336
    Top = 184
    Width = 87
    Height = 22
    ShowIcons = False
    Visible = False
    DefaultLanguage = 'English'
  end
end
