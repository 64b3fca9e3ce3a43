object OptionsForm: TOptionsForm
  Left = 140
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Options'
  ClientHeight = 150
  ClientWidth = 300
  object ShowTipsBox: TCheckBox
    Left = 12
    Top = 12
    Width = 276
    Height = 20
    Hint = 'Show a tip each time the program starts'
    Caption = 'Show &tips at start-up'
    TabOrder = 0
  end
  object RoundBox: TCheckBox
    Left = 12
    Top = 40
    Width = 276
    Height = 20
    Caption = '&Round amounts to whole units'
    TabOrder = 1
  end
  object OKButton: TButton
    Left = 120
    Top = 112
    Width = 80
    Height = 26
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 2
  end
  object CancelButton: TButton
    Left = 208
    Top = 112
    Width = 80
    Height = 26
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 3
  end
  object Glotter1: TGlotter
    Left = 12
    Top = 76
    Width = 140
    Height = 22
    LanguageFile = '%EXEPATH%Examples.LAN'
  end
end
