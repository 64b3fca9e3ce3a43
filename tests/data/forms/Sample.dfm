object MainForm: TTestForm
  Caption = 'Main form'
  Font.Name = 'Arial'
  Font.Style = [tsBold, tsItalic]
  OnClick = ButtonClick
  object Panel1: TTestPanel
    Left = 8
    Align = taTop
    Buddy = Button1
    object Button1: TTestControl
      Tag = 3
      Left = -20
      Caption = 'O''K'#13#10'now'
      Hint =
        'A long hint that goes on and on, longer than sixty-four bytes, s' +
        'o it wraps'
      Visible = False
      Ratio = 1.5
      Letter = 'x'
      Font.Color = tcRed
      Font.Size = 12
      Items.Strings = (
        'first'
        'zweite Zeile ä'
        '')
      Columns = <
        item
          Caption = 'Name'
          Link = Panel1
        end
        item
          Width = 100
          SubColumns = <
            item
              Caption = 'Inner'
            end>
        end>
      OnClick = ButtonClick
    end
  end
  object Data1: TTestData
    Source = 'file.lan'
    Payload = {
      0001020304}
    Extra = 7
  end
  object Data2: TTestData
    Payload = {}
  end
end
