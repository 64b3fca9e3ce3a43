object AboutBox: TAboutBox
  Left = 200
  Top = 180
  BorderStyle = bsDialog
  Caption = 'About the demo'
  ClientHeight = 190
  ClientWidth = 360
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 14
  object FlagImage: TImage
    Left = 16
    Top = 16
    Width = 32
    Height = 32
  end
  object TitleLabel: TLabel
    Left = 64
    Top = 16
    Width = 280
    Height = 20
    AutoSize = False
    Caption = 'Glotter demo'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -17
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object VersionLabel: TLabel
    Left = 64
    Top = 40
    Width = 280
    Height = 16
    AutoSize = False
    Caption = 'Version 1.0'
  end
  object AboutText: TLabel
    Left = 16
    Top = 68
    Width = 328
    Height = 64
    AutoSize = False
    Caption = 
      'Three windows, translated at run time into four languages by one ' +
      'component on each window.'
    WordWrap = True
  end
  object OKButton: TButton
    Left = 256
    Top = 150
    Width = 88
    Height = 28
    Cancel = True
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
  object Glotter1: TGlotter
    OnTranslated = Glotter1Translated
    Left = 16
    Top = 150
    Width = 120
    Height = 22
    DefaultLanguage = 'English'
    LanguageFile = '%EXEPATH%Demo.LAN'
  end
end
