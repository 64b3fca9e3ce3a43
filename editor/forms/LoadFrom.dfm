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
      Top = 6
      Caption = 'Select the forms to import:'
    end
    object FormList: TListBox
      Left = 8
      Top = 22
      Width = 360
      Height = 70
      MultiSelect = True
      TabOrder = 0
    end
    object Label1: TLabel
      Left = 8
      Top = 98
      Caption = 'Select languages to import:'
    end
    object LangList: TListBox
      Left = 8
      Top = 114
      Width = 360
      Height = 70
      MultiSelect = True
      TabOrder = 1
    end
    object Label3: TLabel
      Left = 8
      Top = 190
      Caption = 'Forms which does not exist in this context:'
    end
    object InvalidFormList: TListBox
      Left = 8
      Top = 206
      Width = 360
      Height = 50
      Color = clBtnFace
      Enabled = False
      TabOrder = 2
    end
    object Label2: TLabel
      Left = 8
      Top = 262
      Caption = 'Languages which will be created:'
    end
    object CreateLangList: TListBox
      Left = 8
      Top = 278
      Width = 360
      Height = 52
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
