object SaveTo: TSaveTo
  Left = 200
  Top = 140
  BorderStyle = bsDialog
  Caption = 'Save to'
  ClientHeight = 277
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
    Height = 261
    TabOrder = 0
    object Label4: TLabel
      Left = 8
      Top = 8
      Caption = 'Select the forms to export *:'
    end
    object FormList: TListBox
      Left = 8
      Top = 26
      Width = 360
      Height = 100
      MultiSelect = True
      TabOrder = 0
    end
    object Label1: TLabel
      Left = 8
      Top = 134
      Caption = 'Select languages to export *:'
    end
    object LangList: TListBox
      Left = 8
      Top = 152
      Width = 360
      Height = 80
      MultiSelect = True
      TabOrder = 1
    end
    object Label2: TLabel
      Left = 8
      Top = 238
      Caption = '* Only applicable on exports to textfiles'
    end
  end
  object Glotter1: TGlotter
    Left = 392
    Top = 244
    Width = 85
    Height = 22
    Visible = False
    DefaultLanguage = 'English'
  end
end
