object LangEditorForm: TLangEditorForm
  Left = 180
  Top = 120
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Language Editor'
  ClientHeight = 351
  ClientWidth = 491
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 14
  object Panel1: TPanel
    Left = 6
    Top = 6
    Width = 356
    Height = 38
    TabOrder = 0
    object Label4: TLabel
      Left = 8
      Top = 12
      Caption = 'Form:'
    end
    object FormList: TMComboBox
      Left = 84
      Top = 8
      Width = 168
      Height = 22
      Enabled = False
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clGrayText
      Font.Height = -11
      Font.Name = 'Arial'
      Font.Style = []
      ShowIcons = True
      ResizeIcon = True
      Visible = True
      OnChange = FormListChange
    end
    object FormDeleteBtn: TButton
      Left = 260
      Top = 7
      Width = 88
      Height = 24
      Caption = 'Re&move'
      Enabled = False
      TabOrder = 1
      OnClick = FormDeleteBtnClick
    end
  end
  object Panel2: TPanel
    Left = 6
    Top = 48
    Width = 356
    Height = 100
    TabOrder = 1
    object Label1: TLabel
      Left = 8
      Top = 14
      Caption = 'Language:'
    end
    object LanguageListBox: TMComboBox
      Left = 84
      Top = 6
      Width = 264
      Height = 29
      ItemHeight = 23
      ShowIcons = True
      ResizeIcon = True
      Visible = True
      OnChange = LanguageListBoxChange
    end
    object LangAddBtn: TButton
      Left = 84
      Top = 40
      Width = 84
      Height = 24
      Caption = '&Add'
      TabOrder = 1
      OnClick = LangAddBtnClick
    end
    object LangDeleteBtn: TButton
      Left = 170
      Top = 40
      Width = 80
      Height = 24
      Caption = '&Delete'
      Enabled = False
      TabOrder = 2
      OnClick = LangDeleteBtnClick
    end
    object LangRenameBtn: TButton
      Left = 252
      Top = 40
      Width = 100
      Height = 24
      Caption = '&Rename'
      Enabled = False
      TabOrder = 3
      OnClick = LangRenameBtnClick
    end
    object Label3: TLabel
      Left = 8
      Top = 74
      Caption = 'Icon:'
    end
    object LangImageBrowse: TButton
      Left = 84
      Top = 69
      Width = 84
      Height = 24
      Caption = '&Load'
      Enabled = False
      TabOrder = 4
      OnClick = LangImageBrowseClick
    end
    object LangImageClear: TButton
      Left = 170
      Top = 69
      Width = 80
      Height = 24
      Caption = 'C&lear'
      Enabled = False
      TabOrder = 5
      OnClick = LangImageClearClick
    end
  end
  object PropertiesWindow: TPanel
    Left = 6
    Top = 152
    Width = 356
    Height = 193
    TabOrder = 2
    object Label2: TLabel
      Left = 8
      Top = 4
      Caption = 'Properties:'
    end
    object Label6: TLabel
      Left = 176
      Top = 4
      Caption = 'Values:'
    end
    object Label5: TLabel
      Left = 176
      Top = 76
      Caption = 'New Value:'
    end
    object PropList: TOutline
      Left = 8
      Top = 20
      Width = 160
      Height = 165
      TabOrder = 0
      OnClick = PropListClick
    end
    object GridValues: TStringGrid
      Left = 176
      Top = 20
      Width = 172
      Height = 52
      ColCount = 2
      DefaultDrawing = False
      FixedCols = 0
      RowCount = 1
      FixedRows = 0
      Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
      ScrollBars = ssVertical
      TabOrder = 1
      OnClick = GridValuesClick
      OnDblClick = GridValuesDblClick
      OnDrawCell = GridValuesDrawCell
    end
    object EditDropDown: TComboBox
      Left = 176
      Top = 92
      Width = 172
      Height = 22
      Style = csSimple
      Enabled = False
      MaxLength = 4000
      TabOrder = 2
      OnExit = EditDropDownExit
      OnKeyDown = EditDropDownKeyDown
    end
    object PropAddBtn: TButton
      Left = 176
      Top = 141
      Width = 76
      Height = 24
      Caption = '&Browse'
      Enabled = False
      TabOrder = 3
      OnClick = PropAddBtnClick
    end
    object CopyFromBtn: TButton
      Left = 256
      Top = 141
      Width = 92
      Height = 24
      Caption = 'Co&py from'
      Enabled = False
      TabOrder = 4
      OnClick = CopyFromBtnClick
    end
    object ExpandAllBtn: TButton
      Left = 176
      Top = 166
      Width = 128
      Height = 24
      Caption = 'E&xpand All'
      Enabled = False
      TabOrder = 5
      OnClick = ExpandAllBtnClick
    end
    object LookupText: TCheckBox
      Left = 176
      Top = 119
      Width = 172
      Height = 20
      Caption = 'Look&up'
      TabOrder = 6
      OnClick = LookupTextClick
    end
  end
  object OKBtn: TBitBtn
    Left = 368
    Top = 6
    Width = 117
    Height = 25
    Kind = bkOK
    TabOrder = 3
    OnClick = OKBtnClick
  end
  object CancelBtn: TBitBtn
    Left = 368
    Top = 36
    Width = 117
    Height = 25
    Kind = bkCancel
    TabOrder = 4
    OnClick = OKBtnClick
  end
  object HelpBtn: TBitBtn
    Left = 368
    Top = 66
    Width = 117
    Height = 25
    Kind = bkHelp
    TabOrder = 5
    OnClick = HelpBtnClick
  end
  object LoadBtn: TButton
    Left = 368
    Top = 106
    Width = 117
    Height = 25
    Caption = 'Load &from'
    TabOrder = 6
    OnClick = LoadBtnClick
  end
  object SaveBtn: TButton
    Left = 368
    Top = 136
    Width = 117
    Height = 25
    Caption = '&Save to'
    Enabled = False
    TabOrder = 7
    OnClick = SaveBtnClick
  end
  object Glotter1: TGlotter
    Left = 368
    Top = 321
    Width = 117
    Height = 22
    Visible = True
    OnClick = Glotter1Click
    DefaultLanguage = 'English'
  end
  object Directional: TCheckBox
    Left = 368
    Top = 296
    Width = 117
    Height = 17
    Caption = 'Right-To-Left'
    TabOrder = 9
    Visible = False
  end
  object Image1: TImage
    Left = 368
    Top = 176
    Width = 32
    Height = 32
    Visible = False
  end
  object MOpenDialog1: TMOpenDialog
  end
  object MButtons1: TMButtons
    Captions.Strings = (
      'OK|&OK'
      'Cancel|&Cancel'
      'Yes|&Yes'
      'No|&No')
  end
end
