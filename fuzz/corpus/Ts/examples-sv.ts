<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="en">
  <context>
    <name>TOptionsFormGlotter1</name>
    <message>
      <source>Your options are saved.</source>
      <comment>#Saved</comment>
      <extracomment>user string</extracomment>
      <translation>Dina alternativ är sparade.</translation>
    </message>
    <message>
      <source>Options</source>
      <comment>TOptionsForm.Caption</comment>
      <extracomment>property</extracomment>
      <translation>Alternativ</translation>
    </message>
    <message>
      <source>Show &amp;tips at start-up</source>
      <comment>ShowTipsBox.Caption</comment>
      <extracomment>property</extracomment>
      <translation>Visa &amp;tips vid start</translation>
    </message>
    <message>
      <source>Show a tip each time the program starts</source>
      <comment>ShowTipsBox.Hint</comment>
      <extracomment>property</extracomment>
      <translation>Visa ett tips varje gång programmet startar</translation>
    </message>
    <message>
      <source>&amp;Round amounts to whole units</source>
      <comment>RoundBox.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Avrunda belopp till hela enheter</translation>
    </message>
    <message>
      <source>Cancel</source>
      <comment>CancelButton.Caption</comment>
      <extracomment>property</extracomment>
      <translation>Avbryt</translation>
    </message>
  </context>
  <context>
    <name>TMainFormGlotter1</name>
    <message>
      <source>Expense notes</source>
      <comment>#AppName</comment>
      <extracomment>user string</extracomment>
      <translation>Utgiftsboken</translation>
    </message>
    <message>
      <source>Welcome to &amp;AppName&amp;!</source>
      <comment>#Welcome</comment>
      <extracomment>user string</extracomment>
      <translation>Välkommen till &amp;AppName&amp;!</translation>
    </message>
    <message>
      <source>Total: %s</source>
      <comment>#Total</comment>
      <extracomment>user string</extracomment>
      <translation>Summa: %s</translation>
    </message>
    <message>
      <source>Expense notes</source>
      <comment>TMainForm.Caption</comment>
      <extracomment>property</extracomment>
      <translation>Utgiftsboken</translation>
    </message>
    <message>
      <source>Your expenses this month</source>
      <comment>TitleLabel.Caption</comment>
      <extracomment>property</extracomment>
      <translation>Dina utgifter denna månad</translation>
    </message>
    <message>
      <source>Arial</source>
      <comment>TitleLabel.Font[3]</comment>
      <extracomment>list line or item</extracomment>
      <translation>DejaVu Sans</translation>
    </message>
    <message>
      <source>Food</source>
      <comment>CategoryList.Items[0]</comment>
      <extracomment>list line or item</extracomment>
      <translation>Mat</translation>
    </message>
    <message>
      <source>Travel</source>
      <comment>CategoryList.Items[1]</comment>
      <extracomment>list line or item</extracomment>
      <translation>Resor</translation>
    </message>
    <message>
      <source>Books</source>
      <comment>CategoryList.Items[2]</comment>
      <extracomment>list line or item</extracomment>
      <translation>Böcker</translation>
    </message>
    <message>
      <source>&amp;Add...</source>
      <comment>AddButton.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Lägg till...</translation>
    </message>
    <message>
      <source>Note a new expense</source>
      <comment>AddButton.Hint</comment>
      <extracomment>property</extracomment>
      <translation>Anteckna en ny utgift</translation>
    </message>
    <message>
      <source>&amp;Close</source>
      <comment>CloseButton.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Stäng</translation>
    </message>
    <message>
      <source>Ready</source>
      <comment>StatusBar1.Panels[0]</comment>
      <extracomment>list line or item</extracomment>
      <translation>Klar</translation>
    </message>
    <message>
      <source>&amp;File</source>
      <comment>FileMenu.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Arkiv</translation>
    </message>
    <message>
      <source>&amp;Options...</source>
      <comment>OptionsItem.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Alternativ...</translation>
    </message>
    <message>
      <source>E&amp;xit</source>
      <comment>ExitItem.Caption</comment>
      <extracomment>property</extracomment>
      <translation>&amp;Avsluta</translation>
    </message>
    <message>
      <source>$</source>
      <comment>Glotter1.CurrencyString</comment>
      <extracomment>property</extracomment>
      <translation>kr</translation>
    </message>
    <message>
      <source>.</source>
      <comment>Glotter1.DecimalSeparator</comment>
      <extracomment>property</extracomment>
      <translation>,</translation>
    </message>
    <message>
      <source>,</source>
      <comment>Glotter1.ThousandSeparator</comment>
      <extracomment>property</extracomment>
      <translation> </translation>
    </message>
    <message>
      <source>M/d/yyyy</source>
      <comment>Glotter1.ShortDateFormat</comment>
      <extracomment>property</extracomment>
      <translation>yyyy-MM-dd</translation>
    </message>
    <message>
      <source>January</source>
      <comment>Glotter1.LongMonthNames1</comment>
      <extracomment>property</extracomment>
      <translation>januari</translation>
    </message>
  </context>
</TS>
