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
    Left = 4
    Top = 4
    Width = 423
    Height = 170
    Shape = bsFrame
  end
  object CopyFromLabel: TLabel
    Left = 12
    Top = 12
    Caption = 'Copy properties from language:'
  end
  object LanguageList: TComboBox
    Left = 12
    Top = 28
    Width = 407
    Height = 22
    Style = csDropDownList
    TabOrder = 0
    OnChange = LanguageListChange
    Items.Strings = (
      'None (only update values)')
  end
  object Overwrite: TCheckBox
    Left = 12
    Top = 56
    Width = 407
    Height = 18
    Caption = 'Overwrite existing properties in %s'
    Enabled = False
    TabOrder = 1
  end
  object SetValues: TGroupBox
    Left = 12
    Top = 78
    Width = 407
    Height = 90
    Caption = 'Set property values based on:'
    TabOrder = 2
    object Design: TRadioButton
      Left = 8
      Top = 18
      Width = 395
      Height = 18
      Caption = 'Design time language'
      Checked = True
      TabOrder = 0
    end
    object Selected: TRadioButton
      Left = 8
      Top = 42
      Width = 395
      Height = 18
      Caption = 'Language selected above'
      TabOrder = 1
    end
    object ExternalProp: TRadioButton
      Left = 8
      Top = 66
      Width = 395
      Height = 18
      Caption = 'Other forms properties that has the same object names'
      Enabled = False
      TabOrder = 2
    end
  end
  object OKBtn: TBitBtn
    Left = 139
    Top = 182
    Width = 92
    Height = 25
    Kind = bkOK
    Caption = '&OK'
    TabOrder = 3
    OnClick = OKBtnClick
  end
  object CancelBtn: TBitBtn
    Left = 237
    Top = 182
    Width = 92
    Height = 25
    Kind = bkCancel
    Caption = '&Cancel'
    TabOrder = 4
  end
  object HelpBtn: TBitBtn
    Left = 335
    Top = 182
    Width = 92
    Height = 25
    Kind = bkHelp
    TabOrder = 5
    OnClick = HelpBtnClick
  end
  object Glotter1: TGlotter
    Left = 4
    Top = 184
    Width = 81
    Height = 22
    ShowIcons = False
    Visible = False
    DefaultLanguage = 'English'
  end
end
