object SampleForm: TSampleForm
  Left = 340
  Top = 40
  Width = 360
  Height = 232
  Caption = 'Sample'
  ClientHeight = 232
  ClientWidth = 360
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentFont = False
  Menu = MainMenu1
  PixelsPerInch = 96
  Visible = False
  TextHeight = 13
  object MainMenu1: TMainMenu
    Left = 176
    Top = 176
    object FileMenu: TMenuItem
      Caption = '&File'
      object ExitItem: TMenuItem
        Caption = 'E&xit'
      end
    end
  end
  object MOpenDialog1: TMOpenDialog
    Title = 'Open'
    CaptionFileName = 'Filename:'
    CaptionTypeList = 'File type:'
    CaptionDirectory = 'Directory'
    CaptionDrives = 'Drives'
    CaptionOK = '&OK'
    CaptionCancel = '&Cancel'
    CaptionHelp = '&Help'
    CaptionReadOnly = '&Read only'
    CaptionNetwork = '&Network'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Left = 208
    Top = 176
  end
  object NameLabel: TLabel
    Left = 16
    Top = 16
    Width = 77
    Height = 13
    Caption = 'Your notes:'
  end
  object NotesMemo: TMemo
    Left = 16
    Top = 40
    Width = 200
    Height = 104
    Lines.Strings = (
      'A first line')
    TabOrder = 0
  end
  object SizeGroup: TRadioGroup
    Left = 232
    Top = 40
    Width = 112
    Height = 104
    Caption = 'Size'
    Items.Strings = (
      'Small'
      'Large')
    TabOrder = 1
  end
  object OkButton: TButton
    Left = 264
    Top = 192
    Width = 80
    Height = 25
    Caption = 'OK'
    TabOrder = 2
  end
  object Glotter1: TGlotter
    Left = 16
    Top = 160
    Width = 144
    Height = 22
    Ctl3D = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Strings = (
      'English'
      'Deutsch')
    ShowHint = False
    Text = 'English'
    Visible = True
    DefaultLanguage = 'English'
    DisableBrowseAtRunTime = False
    LanguagesData = {
      053436333832000001000000000007456E676C69736800000100000001000744
      657574736368000000000000}
  end
end
