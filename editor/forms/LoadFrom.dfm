object LoadFrom: TLoadFrom
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Load from %s'
  ClientHeight = 354
  ClientWidth = 485
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnActivate = FormActivate
  PixelsPerInch = 96
  TextHeight = 14
  object OKBtn: TButton
    Left = 392
    Top = 8
    Width = 85
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object CancelBtn: TButton
    Left = 392
    Top = 40
    Width = 85
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 376
    Height = 338
    TabOrder = 0
    object Label4: TLabel
      Left = 8
      Top = 8
      Caption = 'Select the forms to import:'
    end
    object FormList: TListBox
      Left = 8
      Top = 26
      Width = 360
      Height = 86
      MultiSelect = True
      TabOrder = 0
    end
    object Label1: TLabel
      Left = 8
      Top = 118
      Caption = 'Select languages to import:'
    end
    object LangList: TListBox
      Left = 8
      Top = 136
      Width = 360
      Height = 72
      MultiSelect = True
      TabOrder = 1
    end
    object Label3: TLabel
      Left = 8
      Top = 214
      Caption = 'Forms which does not exist in this context:'
    end
    object InvalidFormList: TListBox
      Left = 8
      Top = 232
      Width = 174
      Height = 98
      Color = clBtnFace
      Enabled = False
      TabOrder = 2
    end
    object Label2: TLabel
      Left = 194
      Top = 214
      Caption = 'Languages which will be created:'
    end
    object CreateLangList: TListBox
      Left = 194
      Top = 232
      Width = 174
      Height = 98
      Color = clBtnFace
      Enabled = False
      TabOrder = 3
    end
  end
  object Glotter1: TGlotter
    Left = 392
    Top = 320
    Width = 85
    Height = 22
    Visible = False
    DefaultLanguage = 'English'
  end
end
