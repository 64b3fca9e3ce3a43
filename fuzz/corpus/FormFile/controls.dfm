object Form1: TFuzzForm
  Caption = 'Fuzz '#228' form'
  Font.Name = 'Arial'
  object Button1: TButton
    Caption = 'O''K'
    Hint =
      'a long' +
      ' hint'
    Font.Style = [fsBold]
  end
  object ListBox1: TListBox
    Items.Strings = (
      'One'
      'Two')
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'Ready'
      end>
  end
end
