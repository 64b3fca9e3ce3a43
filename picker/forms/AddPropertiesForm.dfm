object AddPropertiesForm: TAddPropertiesForm
  Left = 200
  Top = 140
  ActiveControl = OKBtn
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Browse properties for '
  ClientHeight = 380
  ClientWidth = 490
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
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  TextHeight = 14
  object SrcLabel: TLabel
    Left = 16
    Top = 8
    Width = 173
    Height = 16
    AutoSize = False
    Caption = 'Available properties:'
  end
  object DstLabel: TLabel
    Left = 304
    Top = 8
    Width = 181
    Height = 16
    AutoSize = False
    Caption = 'Properties to change:'
  end
  object IncludeBtn: TSpeedButton
    Left = 184
    Top = 32
    Width = 112
    Height = 24
    Caption = '>> &INSERT >>'
    OnClick = IncludeBtnClick
  end
  object ExcludeBtn: TSpeedButton
    Left = 184
    Top = 65
    Width = 112
    Height = 24
    Caption = '<< &REMOVE<<'
    OnClick = ExcludeBtnClick
  end
  object ExpandBtn: TSpeedButton
    Left = 184
    Top = 124
    Width = 112
    Height = 24
    Caption = 'E&xpand All'
    OnClick = ExpandBtnClick
  end
  object NewString: TSpeedButton
    Left = 300
    Top = 276
    Width = 97
    Height = 24
    Caption = '&New string'
    OnClick = NewStringClick
  end
  object SrcValue: TEdit
    Left = 12
    Top = 24
    Width = 169
    Height = 21
    Color = clBtnFace
    ReadOnly = True
    TabOrder = 0
  end
  object DstValue: TEdit
    Left = 300
    Top = 24
    Width = 169
    Height = 21
    Color = clBtnFace
    ReadOnly = True
    TabOrder = 1
  end
  object SrcList: TOutline
    Left = 12
    Top = 44
    Width = 169
    Height = 221
    ItemHeight = 14
    ItemSeparator = '/'
    TabOrder = 2
    OnClick = SrcListClick
    OnDblClick = SrcListDblClick
  end
  object DstList: TOutline
    Left = 300
    Top = 44
    Width = 169
    Height = 221
    ItemHeight = 14
    ItemSeparator = '/'
    TabOrder = 3
    OnClick = DstListClick
    OnDblClick = DstListDblClick
  end
  object GroupBox1: TGroupBox
    Left = 12
    Top = 276
    Width = 169
    Height = 89
    Caption = 'Property filter:'
    TabOrder = 4
    object CaptionCheckBox: TCheckBox
      Left = 12
      Top = 16
      Width = 69
      Height = 17
      Caption = 'Caption'
      Checked = True
      State = cbChecked
      TabOrder = 0
      OnClick = CaptionCheckBoxClick
    end
    object HintCheckBox: TCheckBox
      Left = 12
      Top = 36
      Width = 69
      Height = 17
      Caption = 'Hint'
      Checked = True
      State = cbChecked
      TabOrder = 1
      OnClick = HintCheckBoxClick
    end
    object ItemsCheckBox: TCheckBox
      Left = 76
      Top = 16
      Width = 69
      Height = 17
      Caption = 'Items'
      Checked = True
      State = cbChecked
      TabOrder = 2
      OnClick = ItemsCheckBoxClick
    end
    object AllCheckBox: TCheckBox
      Left = 76
      Top = 36
      Width = 69
      Height = 17
      Caption = 'All'
      TabOrder = 3
      OnClick = AllCheckBoxClick
    end
    object UserCheckBox: TCheckBox
      Left = 12
      Top = 60
      Width = 13
      Height = 17
      TabOrder = 4
      OnClick = UserCheckBoxClick
    end
    object FilterName: TEdit
      Left = 28
      Top = 60
      Width = 85
      Height = 21
      MaxLength = 51
      TabOrder = 5
    end
  end
  object OKBtn: TBitBtn
    Left = 190
    Top = 332
    Width = 92
    Height = 27
    Kind = bkOK
    Caption = '&OK'
    TabOrder = 5
    OnClick = OKBtnClick
  end
  object CancelBtn: TBitBtn
    Left = 288
    Top = 332
    Width = 92
    Height = 27
    Kind = bkCancel
    Caption = '&Cancel'
    TabOrder = 6
  end
  object HelpBtn: TBitBtn
    Left = 386
    Top = 332
    Width = 92
    Height = 27
    Kind = bkHelp
    Caption = '&Help'
    TabOrder = 7
    OnClick = HelpBtnClick
  end
  object Glotter1: TGlotter
    Left = 400
    Top = 300
    Width = 69
    Height = 22
    Visible = False
    DefaultLanguage = 'English'
  end
  object MButtons1: TMButtons
    Captions.Strings = (
      'OK|&OK'
      'Cancel|&Cancel'
      'Yes|&Yes'
      'No|&No')
  end
end
