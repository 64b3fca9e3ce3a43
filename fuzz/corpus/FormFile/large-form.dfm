object Form1: TFuzzForm
  Left = 10
  Top = 10
  Caption = 'Ansicht Datei Bearbeiten'
  ClientHeight = 600
  ClientWidth = 800
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsItalic]
  object Button1: TButton
    Left = 8
    Top = 8
    Caption = 'Datei '#195#150'ffnen'
    Hint = 
      'a long' +
      ' hint'
  end
  object Label0: TLabel
    Left = 8
    Top = 40
    Caption = 'Drucken Hilfe Abbrechen'
  end
  object Label1: TLabel
    Left = 9
    Top = 52
    Caption = 'Schrift Ersetzen Optionen'
  end
  object Label2: TLabel
    Left = 10
    Top = 64
    Caption = 'Datei Speichern Datei'
  end
  object Label3: TLabel
    Left = 11
    Top = 76
    Caption = 'Gr'#195#182#195#159'e Drucken Farbe'
  end
  object Label4: TLabel
    Left = 12
    Top = 88
    Caption = 'Ansicht Bearbeiten Spalte'
  end
  object Label5: TLabel
    Left = 13
    Top = 100
    Caption = 'Suchen '#195#150'ffnen Sprache'
  end
  object Label6: TLabel
    Left = 14
    Top = 112
    Caption = 'Schrift Fenster Gr'#195#182#195#159'e'
  end
  object Label7: TLabel
    Left = 15
    Top = 124
    Caption = 'Spalte Ersetzen Abbrechen'
  end
  object Label8: TLabel
    Left = 16
    Top = 136
    Caption = 'Datei Schlie'#195#159'en Sprache'
  end
  object Label9: TLabel
    Left = 17
    Top = 148
    Caption = 'Speichern Farbe Ansicht'
  end
  object Label10: TLabel
    Left = 18
    Top = 160
    Caption = 'Bearbeiten Datei Ansicht'
  end
  object Label11: TLabel
    Left = 19
    Top = 172
    Caption = 'Hilfe Farbe Schlie'#195#159'en'
  end
  object Label12: TLabel
    Left = 20
    Top = 184
    Caption = #195#150'ffnen Drucken Gr'#195#182#195#159'e'
  end
  object Label13: TLabel
    Left = 21
    Top = 196
    Caption = 'Gr'#195#182#195#159'e Fenster '#195#156'ber'
  end
  object Label14: TLabel
    Left = 22
    Top = 208
    Caption = 'Farbe Fenster Farbe'
  end
  object Label15: TLabel
    Left = 23
    Top = 220
    Caption = 'Sprache Datei Suchen'
  end
  object Label16: TLabel
    Left = 24
    Top = 232
    Caption = 'Spalte Abbrechen Ansicht'
  end
  object Label17: TLabel
    Left = 25
    Top = 244
    Caption = 'Schrift Zeile Zeile'
  end
  object Label18: TLabel
    Left = 26
    Top = 256
    Caption = 'Suchen Gr'#195#182#195#159'e Zeile'
  end
  object Label19: TLabel
    Left = 27
    Top = 268
    Caption = 'Datei Schrift Ersetzen'
  end
  object Label20: TLabel
    Left = 28
    Top = 280
    Caption = 'Datei Schlie'#195#159'en Optionen'
  end
  object Label21: TLabel
    Left = 29
    Top = 292
    Caption = 'Fenster Schrift Zeile'
  end
  object Label22: TLabel
    Left = 30
    Top = 304
    Caption = 'Datei Ersetzen Sprache'
  end
  object Label23: TLabel
    Left = 31
    Top = 316
    Caption = 'Hilfe '#195#156'ber Sprache'
  end
  object Label24: TLabel
    Left = 32
    Top = 328
    Caption = 'Spalte Sprache Farbe'
  end
  object Label25: TLabel
    Left = 33
    Top = 340
    Caption = 'Hilfe Fenster Zeile'
  end
  object Label26: TLabel
    Left = 34
    Top = 352
    Caption = 'Schrift Bearbeiten Optionen'
  end
  object Label27: TLabel
    Left = 35
    Top = 364
    Caption = #195#156'ber Gr'#195#182#195#159'e '#195#150'ffnen'
  end
  object Label28: TLabel
    Left = 36
    Top = 376
    Caption = 'Suchen Zeile '#195#156'ber'
  end
  object Label29: TLabel
    Left = 37
    Top = 388
    Caption = 'Ansicht Spalte Suchen'
  end
  object Label30: TLabel
    Left = 38
    Top = 400
    Caption = 'Spalte Schlie'#195#159'en Ersetzen'
  end
  object Label31: TLabel
    Left = 39
    Top = 412
    Caption = 'Zeile Suchen Ansicht'
  end
  object Label32: TLabel
    Left = 40
    Top = 424
    Caption = 'Spalte Farbe Suchen'
  end
  object Label33: TLabel
    Left = 41
    Top = 436
    Caption = 'Ersetzen Hilfe Abbrechen'
  end
  object Label34: TLabel
    Left = 42
    Top = 448
    Caption = 'Speichern Gr'#195#182#195#159'e Zeile'
  end
  object Label35: TLabel
    Left = 43
    Top = 460
    Caption = 'Spalte Drucken Abbrechen'
  end
  object Label36: TLabel
    Left = 44
    Top = 472
    Caption = #195#150'ffnen Bearbeiten Ersetzen'
  end
  object Label37: TLabel
    Left = 45
    Top = 484
    Caption = 'Spalte Ersetzen Drucken'
  end
  object Label38: TLabel
    Left = 46
    Top = 496
    Caption = 'Sprache '#195#156'ber Schlie'#195#159'en'
  end
  object Label39: TLabel
    Left = 47
    Top = 508
    Caption = 'Schlie'#195#159'en Hilfe Abbrechen'
  end
  object Label40: TLabel
    Left = 48
    Top = 520
    Caption = 'Gr'#195#182#195#159'e Abbrechen Farbe'
  end
  object Label41: TLabel
    Left = 49
    Top = 532
    Caption = 'Drucken Datei Abbrechen'
  end
  object Label42: TLabel
    Left = 50
    Top = 544
    Caption = 'Farbe Hilfe Schlie'#195#159'en'
  end
  object Label43: TLabel
    Left = 51
    Top = 556
    Caption = 'Fenster Abbrechen Bearbeiten'
  end
  object Label44: TLabel
    Left = 52
    Top = 568
    Caption = 'Farbe '#195#150'ffnen Farbe'
  end
  object Label45: TLabel
    Left = 53
    Top = 580
    Caption = 'Sprache Schrift Datei'
  end
  object Label46: TLabel
    Left = 54
    Top = 592
    Caption = 'Ersetzen Schrift Sprache'
  end
  object Label47: TLabel
    Left = 55
    Top = 604
    Caption = 'Gr'#195#182#195#159'e Farbe Hilfe'
  end
  object Label48: TLabel
    Left = 56
    Top = 616
    Caption = 'Ansicht Suchen Spalte'
  end
  object Label49: TLabel
    Left = 57
    Top = 628
    Caption = 'Optionen Fenster Fenster'
  end
  object Label50: TLabel
    Left = 58
    Top = 640
    Caption = 'Fenster Schrift Farbe'
  end
  object Label51: TLabel
    Left = 59
    Top = 652
    Caption = #195#150'ffnen '#195#156'ber Schrift'
  end
  object Label52: TLabel
    Left = 60
    Top = 664
    Caption = 'Abbrechen Fenster Abbrechen'
  end
  object Label53: TLabel
    Left = 61
    Top = 676
    Caption = 'Sprache '#195#150'ffnen Suchen'
  end
  object Label54: TLabel
    Left = 62
    Top = 688
    Caption = 'Speichern Abbrechen Schlie'#195#159'en'
  end
  object Label55: TLabel
    Left = 63
    Top = 700
    Caption = 'Hilfe Farbe Datei'
  end
  object Label56: TLabel
    Left = 64
    Top = 712
    Caption = #195#156'ber Hilfe Abbrechen'
  end
  object Label57: TLabel
    Left = 65
    Top = 724
    Caption = 'Gr'#195#182#195#159'e Speichern Sprache'
  end
  object Label58: TLabel
    Left = 66
    Top = 736
    Caption = 'Ersetzen Suchen Ersetzen'
  end
  object Label59: TLabel
    Left = 67
    Top = 748
    Caption = 'Datei Zeile Fenster'
  end
  object Label60: TLabel
    Left = 68
    Top = 760
    Caption = 'Gr'#195#182#195#159'e Fenster Fenster'
  end
  object Label61: TLabel
    Left = 69
    Top = 772
    Caption = 'Optionen '#195#150'ffnen Spalte'
  end
  object Label62: TLabel
    Left = 70
    Top = 784
    Caption = 'Zeile '#195#150'ffnen Abbrechen'
  end
  object Label63: TLabel
    Left = 71
    Top = 796
    Caption = 'Optionen Sprache Fenster'
  end
  object Label64: TLabel
    Left = 72
    Top = 808
    Caption = 'Hilfe Datei '#195#156'ber'
  end
  object Label65: TLabel
    Left = 73
    Top = 820
    Caption = 'Bearbeiten Optionen Datei'
  end
  object Label66: TLabel
    Left = 74
    Top = 832
    Caption = 'Fenster Farbe Farbe'
  end
  object Label67: TLabel
    Left = 75
    Top = 844
    Caption = 'Speichern Optionen Schlie'#195#159'en'
  end
  object Label68: TLabel
    Left = 76
    Top = 856
    Caption = 'Schrift Bearbeiten Speichern'
  end
  object Label69: TLabel
    Left = 77
    Top = 868
    Caption = 'Schlie'#195#159'en '#195#156'ber Hilfe'
  end
  object Label70: TLabel
    Left = 78
    Top = 880
    Caption = 'Speichern '#195#150'ffnen Schlie'#195#159'en'
  end
  object Label71: TLabel
    Left = 79
    Top = 892
    Caption = 'Zeile '#195#150'ffnen Optionen'
  end
  object Label72: TLabel
    Left = 80
    Top = 904
    Caption = 'Gr'#195#182#195#159'e Abbrechen Drucken'
  end
  object Label73: TLabel
    Left = 81
    Top = 916
    Caption = 'Farbe Hilfe Ansicht'
  end
  object Label74: TLabel
    Left = 82
    Top = 928
    Caption = 'Schrift Ansicht Hilfe'
  end
  object Label75: TLabel
    Left = 83
    Top = 940
    Caption = 'Optionen Ersetzen Speichern'
  end
  object Label76: TLabel
    Left = 84
    Top = 952
    Caption = 'Farbe Speichern Ersetzen'
  end
  object Label77: TLabel
    Left = 85
    Top = 964
    Caption = 'Drucken Schrift Suchen'
  end
  object Label78: TLabel
    Left = 86
    Top = 976
    Caption = 'Ersetzen Schlie'#195#159'en Zeile'
  end
  object Label79: TLabel
    Left = 87
    Top = 988
    Caption = 'Optionen '#195#156'ber Optionen'
  end
  object Label80: TLabel
    Left = 88
    Top = 1000
    Caption = 'Sprache Datei Ansicht'
  end
  object Label81: TLabel
    Left = 89
    Top = 1012
    Caption = 'Schlie'#195#159'en Drucken Sprache'
  end
  object Label82: TLabel
    Left = 90
    Top = 1024
    Caption = 'Hilfe Bearbeiten Zeile'
  end
  object Label83: TLabel
    Left = 91
    Top = 1036
    Caption = 'Spalte Schlie'#195#159'en Schlie'#195#159'en'
  end
  object Label84: TLabel
    Left = 92
    Top = 1048
    Caption = 'Optionen Speichern Speichern'
  end
  object Label85: TLabel
    Left = 93
    Top = 1060
    Caption = 'Datei Ersetzen Bearbeiten'
  end
  object Label86: TLabel
    Left = 94
    Top = 1072
    Caption = 'Schlie'#195#159'en Ansicht '#195#150'ffnen'
  end
  object Label87: TLabel
    Left = 95
    Top = 1084
    Caption = 'Spalte Hilfe Fenster'
  end
  object Label88: TLabel
    Left = 96
    Top = 1096
    Caption = #195#156'ber '#195#150'ffnen Optionen'
  end
  object Label89: TLabel
    Left = 97
    Top = 1108
    Caption = 'Farbe Bearbeiten Gr'#195#182#195#159'e'
  end
  object Label90: TLabel
    Left = 98
    Top = 1120
    Caption = 'Optionen Hilfe Drucken'
  end
  object Label91: TLabel
    Left = 99
    Top = 1132
    Caption = 'Ansicht Speichern Ansicht'
  end
  object Label92: TLabel
    Left = 100
    Top = 1144
    Caption = 'Fenster Gr'#195#182#195#159'e '#195#156'ber'
  end
  object Label93: TLabel
    Left = 101
    Top = 1156
    Caption = #195#150'ffnen Abbrechen Optionen'
  end
  object Label94: TLabel
    Left = 102
    Top = 1168
    Caption = 'Farbe Gr'#195#182#195#159'e Optionen'
  end
  object Label95: TLabel
    Left = 103
    Top = 1180
    Caption = 'Gr'#195#182#195#159'e Schrift Ansicht'
  end
  object Label96: TLabel
    Left = 104
    Top = 1192
    Caption = 'Gr'#195#182#195#159'e Suchen Ersetzen'
  end
  object Label97: TLabel
    Left = 105
    Top = 1204
    Caption = 'Sprache '#195#156'ber Suchen'
  end
  object Label98: TLabel
    Left = 106
    Top = 1216
    Caption = 'Ansicht Abbrechen Fenster'
  end
  object Label99: TLabel
    Left = 107
    Top = 1228
    Caption = 'Schrift Ansicht Gr'#195#182#195#159'e'
  end
  object Label100: TLabel
    Left = 108
    Top = 1240
    Caption = 'Drucken '#195#156'ber Farbe'
  end
  object Label101: TLabel
    Left = 109
    Top = 1252
    Caption = 'Bearbeiten Schrift Schrift'
  end
  object Label102: TLabel
    Left = 110
    Top = 1264
    Caption = 'Hilfe Optionen Suchen'
  end
  object Label103: TLabel
    Left = 111
    Top = 1276
    Caption = 'Gr'#195#182#195#159'e Gr'#195#182#195#159'e Spalte'
  end
  object Label104: TLabel
    Left = 112
    Top = 1288
    Caption = 'Farbe Optionen Ersetzen'
  end
  object Label105: TLabel
    Left = 113
    Top = 1300
    Caption = #195#156'ber Farbe Zeile'
  end
  object Label106: TLabel
    Left = 114
    Top = 1312
    Caption = 'Bearbeiten Bearbeiten '#195#150'ffnen'
  end
  object Label107: TLabel
    Left = 115
    Top = 1324
    Caption = 'Gr'#195#182#195#159'e Optionen Schlie'#195#159'en'
  end
  object Label108: TLabel
    Left = 116
    Top = 1336
    Caption = #195#150'ffnen Zeile Speichern'
  end
  object Label109: TLabel
    Left = 117
    Top = 1348
    Caption = 'Datei '#195#150'ffnen Fenster'
  end
  object Label110: TLabel
    Left = 118
    Top = 1360
    Caption = 'Schlie'#195#159'en Gr'#195#182#195#159'e Optionen'
  end
  object Label111: TLabel
    Left = 119
    Top = 1372
    Caption = 'Schrift Bearbeiten Optionen'
  end
  object Label112: TLabel
    Left = 120
    Top = 1384
    Caption = 'Speichern Hilfe Sprache'
  end
  object Label113: TLabel
    Left = 121
    Top = 1396
    Caption = 'Bearbeiten Sprache Schrift'
  end
  object Label114: TLabel
    Left = 122
    Top = 1408
    Caption = 'Schrift Bearbeiten Suchen'
  end
  object Label115: TLabel
    Left = 123
    Top = 1420
    Caption = 'Schrift Zeile Optionen'
  end
  object Label116: TLabel
    Left = 124
    Top = 1432
    Caption = 'Suchen Ansicht Datei'
  end
  object Label117: TLabel
    Left = 125
    Top = 1444
    Caption = 'Bearbeiten Farbe Schlie'#195#159'en'
  end
  object Label118: TLabel
    Left = 126
    Top = 1456
    Caption = #195#150'ffnen Schlie'#195#159'en Fenster'
  end
  object Label119: TLabel
    Left = 127
    Top = 1468
    Caption = 'Ersetzen Bearbeiten Suchen'
  end
  object Label120: TLabel
    Left = 128
    Top = 1480
    Caption = 'Speichern Zeile Drucken'
  end
  object Label121: TLabel
    Left = 129
    Top = 1492
    Caption = 'Abbrechen Ansicht Gr'#195#182#195#159'e'
  end
  object Label122: TLabel
    Left = 130
    Top = 1504
    Caption = 'Optionen Optionen Gr'#195#182#195#159'e'
  end
  object Label123: TLabel
    Left = 131
    Top = 1516
    Caption = 'Drucken Farbe Speichern'
  end
  object Label124: TLabel
    Left = 132
    Top = 1528
    Caption = #195#150'ffnen Hilfe Drucken'
  end
  object Label125: TLabel
    Left = 133
    Top = 1540
    Caption = 'Schlie'#195#159'en Hilfe Abbrechen'
  end
  object Label126: TLabel
    Left = 134
    Top = 1552
    Caption = 'Datei '#195#156'ber Suchen'
  end
  object Label127: TLabel
    Left = 135
    Top = 1564
    Caption = 'Ansicht Suchen Schlie'#195#159'en'
  end
  object Label128: TLabel
    Left = 136
    Top = 1576
    Caption = 'Farbe Farbe Suchen'
  end
  object Label129: TLabel
    Left = 137
    Top = 1588
    Caption = #195#150'ffnen Bearbeiten Suchen'
  end
  object Label130: TLabel
    Left = 138
    Top = 1600
    Caption = 'Speichern Drucken Ersetzen'
  end
  object Label131: TLabel
    Left = 139
    Top = 1612
    Caption = 'Farbe Datei Speichern'
  end
  object Label132: TLabel
    Left = 140
    Top = 1624
    Caption = 'Bearbeiten Gr'#195#182#195#159'e Ansicht'
  end
  object Label133: TLabel
    Left = 141
    Top = 1636
    Caption = #195#150'ffnen Schrift Suchen'
  end
  object Label134: TLabel
    Left = 142
    Top = 1648
    Caption = 'Fenster Hilfe Gr'#195#182#195#159'e'
  end
  object Label135: TLabel
    Left = 143
    Top = 1660
    Caption = #195#156'ber '#195#150'ffnen Bearbeiten'
  end
  object Label136: TLabel
    Left = 144
    Top = 1672
    Caption = 'Schrift Speichern '#195#150'ffnen'
  end
  object Label137: TLabel
    Left = 145
    Top = 1684
    Caption = 'Speichern Suchen Ersetzen'
  end
  object Label138: TLabel
    Left = 146
    Top = 1696
    Caption = #195#150'ffnen Datei Schrift'
  end
  object Label139: TLabel
    Left = 147
    Top = 1708
    Caption = 'Bearbeiten Abbrechen Gr'#195#182#195#159'e'
  end
  object Label140: TLabel
    Left = 148
    Top = 1720
    Caption = 'Spalte Fenster Schrift'
  end
  object Label141: TLabel
    Left = 149
    Top = 1732
    Caption = 'Zeile Sprache Ersetzen'
  end
  object Label142: TLabel
    Left = 150
    Top = 1744
    Caption = 'Sprache Bearbeiten Drucken'
  end
  object Label143: TLabel
    Left = 151
    Top = 1756
    Caption = 'Schrift Schlie'#195#159'en Optionen'
  end
  object Label144: TLabel
    Left = 152
    Top = 1768
    Caption = 'Schrift Gr'#195#182#195#159'e Optionen'
  end
  object Label145: TLabel
    Left = 153
    Top = 1780
    Caption = 'Optionen Speichern Hilfe'
  end
  object Label146: TLabel
    Left = 154
    Top = 1792
    Caption = 'Speichern Hilfe Schlie'#195#159'en'
  end
  object Label147: TLabel
    Left = 155
    Top = 1804
    Caption = 'Hilfe Gr'#195#182#195#159'e Ansicht'
  end
  object Label148: TLabel
    Left = 156
    Top = 1816
    Caption = 'Ansicht Hilfe Abbrechen'
  end
  object Label149: TLabel
    Left = 157
    Top = 1828
    Caption = 'Fenster Optionen Abbrechen'
  end
  object Label150: TLabel
    Left = 158
    Top = 1840
    Caption = 'Drucken Abbrechen Fenster'
  end
  object Label151: TLabel
    Left = 159
    Top = 1852
    Caption = #195#150'ffnen Schrift Fenster'
  end
  object Label152: TLabel
    Left = 160
    Top = 1864
    Caption = 'Speichern Ersetzen Sprache'
  end
  object Label153: TLabel
    Left = 161
    Top = 1876
    Caption = 'Spalte '#195#150'ffnen Farbe'
  end
  object Label154: TLabel
    Left = 162
    Top = 1888
    Caption = 'Gr'#195#182#195#159'e Optionen Zeile'
  end
  object Label155: TLabel
    Left = 163
    Top = 1900
    Caption = 'Abbrechen Optionen Suchen'
  end
  object Label156: TLabel
    Left = 164
    Top = 1912
    Caption = 'Gr'#195#182#195#159'e Farbe Speichern'
  end
  object Label157: TLabel
    Left = 165
    Top = 1924
    Caption = #195#150'ffnen Optionen Ansicht'
  end
  object Label158: TLabel
    Left = 166
    Top = 1936
    Caption = 'Fenster Drucken Spalte'
  end
  object Label159: TLabel
    Left = 167
    Top = 1948
    Caption = 'Farbe Datei Suchen'
  end
  object Label160: TLabel
    Left = 168
    Top = 1960
    Caption = 'Fenster Abbrechen Schrift'
  end
  object Label161: TLabel
    Left = 169
    Top = 1972
    Caption = #195#150'ffnen '#195#156'ber Schrift'
  end
  object Label162: TLabel
    Left = 170
    Top = 1984
    Caption = 'Drucken Schlie'#195#159'en Optionen'
  end
  object Label163: TLabel
    Left = 171
    Top = 1996
    Caption = #195#150'ffnen Abbrechen Zeile'
  end
  object Label164: TLabel
    Left = 172
    Top = 2008
    Caption = 'Abbrechen Datei Farbe'
  end
  object Label165: TLabel
    Left = 173
    Top = 2020
    Caption = 'Sprache '#195#156'ber Gr'#195#182#195#159'e'
  end
  object Label166: TLabel
    Left = 174
    Top = 2032
    Caption = 'Ersetzen Hilfe Bearbeiten'
  end
  object Label167: TLabel
    Left = 175
    Top = 2044
    Caption = 'Gr'#195#182#195#159'e Suchen Gr'#195#182#195#159'e'
  end
  object Label168: TLabel
    Left = 176
    Top = 2056
    Caption = 'Schlie'#195#159'en Ersetzen '#195#156'ber'
  end
  object Label169: TLabel
    Left = 177
    Top = 2068
    Caption = 'Schrift Sprache Drucken'
  end
  object Label170: TLabel
    Left = 178
    Top = 2080
    Caption = 'Datei Spalte Fenster'
  end
  object Label171: TLabel
    Left = 179
    Top = 2092
    Caption = 'Optionen Farbe Sprache'
  end
  object Label172: TLabel
    Left = 180
    Top = 2104
    Caption = 'Suchen Datei Schlie'#195#159'en'
  end
  object Label173: TLabel
    Left = 181
    Top = 2116
    Caption = 'Hilfe Ansicht Optionen'
  end
  object Label174: TLabel
    Left = 182
    Top = 2128
    Caption = 'Bearbeiten Schlie'#195#159'en Gr'#195#182#195#159'e'
  end
  object Label175: TLabel
    Left = 183
    Top = 2140
    Caption = 'Zeile Speichern Farbe'
  end
  object Label176: TLabel
    Left = 184
    Top = 2152
    Caption = #195#150'ffnen Gr'#195#182#195#159'e Optionen'
  end
  object Label177: TLabel
    Left = 185
    Top = 2164
    Caption = 'Schrift Abbrechen Suchen'
  end
  object Label178: TLabel
    Left = 186
    Top = 2176
    Caption = 'Sprache Schlie'#195#159'en Ansicht'
  end
  object Label179: TLabel
    Left = 187
    Top = 2188
    Caption = 'Gr'#195#182#195#159'e Zeile Suchen'
  end
  object Label180: TLabel
    Left = 188
    Top = 2200
    Caption = 'Fenster Bearbeiten Spalte'
  end
  object Label181: TLabel
    Left = 189
    Top = 2212
    Caption = 'Ansicht Speichern Gr'#195#182#195#159'e'
  end
  object Label182: TLabel
    Left = 190
    Top = 2224
    Caption = #195#156'ber '#195#150'ffnen Gr'#195#182#195#159'e'
  end
  object Label183: TLabel
    Left = 191
    Top = 2236
    Caption = 'Sprache Sprache Ersetzen'
  end
  object Label184: TLabel
    Left = 192
    Top = 2248
    Caption = 'Schlie'#195#159'en Speichern Drucken'
  end
  object Label185: TLabel
    Left = 193
    Top = 2260
    Caption = 'Spalte Zeile Schrift'
  end
  object Label186: TLabel
    Left = 194
    Top = 2272
    Caption = 'Sprache Bearbeiten Abbrechen'
  end
  object Label187: TLabel
    Left = 195
    Top = 2284
    Caption = 'Schrift Drucken Bearbeiten'
  end
  object Label188: TLabel
    Left = 196
    Top = 2296
    Caption = 'Drucken Zeile Drucken'
  end
  object Label189: TLabel
    Left = 197
    Top = 2308
    Caption = 'Spalte Sprache '#195#150'ffnen'
  end
  object Label190: TLabel
    Left = 198
    Top = 2320
    Caption = 'Bearbeiten '#195#156'ber Farbe'
  end
  object Label191: TLabel
    Left = 199
    Top = 2332
    Caption = 'Sprache Suchen Datei'
  end
  object Label192: TLabel
    Left = 200
    Top = 2344
    Caption = 'Farbe '#195#156'ber Speichern'
  end
  object Label193: TLabel
    Left = 201
    Top = 2356
    Caption = 'Sprache Hilfe Gr'#195#182#195#159'e'
  end
  object Label194: TLabel
    Left = 202
    Top = 2368
    Caption = 'Ersetzen '#195#156'ber Abbrechen'
  end
  object Label195: TLabel
    Left = 203
    Top = 2380
    Caption = 'Schrift Drucken Zeile'
  end
  object Label196: TLabel
    Left = 204
    Top = 2392
    Caption = 'Sprache Zeile '#195#150'ffnen'
  end
  object Label197: TLabel
    Left = 205
    Top = 2404
    Caption = 'Gr'#195#182#195#159'e Schlie'#195#159'en Schrift'
  end
  object Label198: TLabel
    Left = 206
    Top = 2416
    Caption = 'Ansicht Hilfe Zeile'
  end
  object Label199: TLabel
    Left = 207
    Top = 2428
    Caption = 'Ersetzen Fenster Hilfe'
  end
  object ListBox1: TListBox
    Items.Strings = (
      #195#156'ber'
      'Sprache'
      'Suchen'
      'Schrift'
      'Zeile'
      'Gr'#195#182#195#159'e'
      'Bearbeiten'
      'Datei'
      'Hilfe'
      'Ansicht'
      'Schlie'#195#159'en'
      'Fenster'
      'Spalte'
      'Ansicht'
      'Abbrechen'
      'Speichern'
      'Ersetzen'
      'Speichern'
      'Fenster'
      'Zeile'
      'Schrift'
      'Ansicht'
      'Hilfe'
      'Farbe'
      'Bearbeiten'
      'Spalte'
      #195#156'ber'
      'Ersetzen'
      'Farbe'
      'Optionen'
      'Gr'#195#182#195#159'e'
      'Optionen'
      'Zeile'
      'Bearbeiten'
      'Ansicht'
      'Fenster'
      'Farbe'
      'Gr'#195#182#195#159'e'
      'Hilfe'
      'Farbe')
  end
  object Panel1: TPanel
    Color = clBtnFace
    object Edit1: TEdit
      Text = 'x'
    end
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'Drucken'
        Width = 100
      end
      item
        Text = 'Schlie'#195#159'en'
        Width = 100
      end
      item
        Text = 'Suchen'
        Width = 100
      end
      item
        Text = 'Abbrechen'
        Width = 100
      end
      item
        Text = 'Farbe'
        Width = 100
      end>
  end
  object Glotter1: TGlotter
    LanguagesData = {
      053335353938000001000000000007456E676C69736800000100000001000744
      6575747363680000010000000200075376656E736B6100000100000003000946
      72616EC3A7616973000000000100010001000FC39C6265722041626272656368
      656E07427574746F6E310743617074696F6EFFFF010001000100175A65696C65
      2053706569636865726E20C39666666E656E064C6162656C300743617074696F
      6EFFFF0100010001000653756368656E084C697374426F7831054974656D7300
      00010001000100145370616C74652046656E7374657220C39C626572064C6162
      656C310743617074696F6EFFFF0100010001000746656E73746572084C697374
      426F7831054974656D7301000100010001001546656E7374657220C39666666E
      656E204461746569064C6162656C320743617074696F6EFFFF01000100010007
      4772C3B6C39F65084C697374426F7831054974656D7302000100010001001747
      72C3B6C39F652053706569636865726E204661726265064C6162656C33074361
      7074696F6EFFFF0100010001000753636872696674084C697374426F78310549
      74656D7303000100010001001D5363686C6965C39F656E2046656E7374657220
      5363686C6965C39F656E064C6162656C340743617074696F6EFFFF0100010001
      00065370616C7465084C697374426F7831054974656D73040001000100010015
      447275636B656E2048696C6665204772C3B6C39F65064C6162656C3507436170
      74696F6EFFFF0100010001000A5363686C6965C39F656E084C697374426F7831
      054974656D730500010001000100154F7074696F6E656E2053756368656E2048
      696C6665064C6162656C360743617074696F6EFFFF0100010001000746656E73
      746572084C697374426F7831054974656D730600010001000100174661726265
      2041626272656368656E2053636872696674064C6162656C370743617074696F
      6EFFFF0100010001000A5363686C6965C39F656E084C697374426F7831054974
      656D730700010001000100194772C3B6C39F652046656E737465722053706569
      636865726E064C6162656C380743617074696F6EFFFF01000100010007536368
      72696674084C697374426F7831054974656D7308000100010001001645727365
      747A656E20C39666666E656E20C39C626572064C6162656C390743617074696F
      6EFFFF0100010001000746656E73746572084C697374426F7831054974656D73
      09000100010001001244617465692044617465692053756368656E074C616265
      6C31300743617074696F6EFFFF010001000100065370616C7465084C69737442
      6F7831054974656D730A00010001000100195363686C6965C39F656E20537563
      68656E20447275636B656E074C6162656C31310743617074696F6EFFFF010001
      0001000753707261636865084C697374426F7831054974656D730B0001000100
      010017447275636B656E20536368726966742053636872696674074C6162656C
      31320743617074696F6EFFFF0100010001000A5363686C6965C39F656E084C69
      7374426F7831054974656D730C0001000100010013C39666666E656E20446174
      65692048696C6665074C6162656C31330743617074696F6EFFFF010001000100
      084F7074696F6E656E084C697374426F7831054974656D730D00010001000100
      1641626272656368656E20C39C6265722053756368656E074C6162656C313407
      43617074696F6EFFFF0100010001000941626272656368656E084C697374426F
      7831054974656D730E0001000100010017447275636B656E204772C3B6C39F65
      2046656E73746572074C6162656C31350743617074696F6EFFFF010001000100
      07C39666666E656E084C697374426F7831054974656D730F0001000100010016
      416E73696368742053756368656E2053707261636865074C6162656C31360743
      617074696F6EFFFF0100010001000653756368656E084C697374426F78310549
      74656D7310000100010001001D46656E73746572205363686C6965C39F656E20
      4265617262656974656E074C6162656C31370743617074696F6EFFFF01000100
      01000746656E73746572084C697374426F7831054974656D7311000100010001
      0017C39666666E656E20447275636B656E204772C3B6C39F65074C6162656C31
      380743617074696F6EFFFF010001000100054661726265084C697374426F7831
      054974656D7312000100010001001741626272656368656E2046656E73746572
      204461746569074C6162656C31390743617074696F6EFFFF0100010001000746
      656E73746572084C697374426F7831054974656D731300010001000100174772
      C3B6C39F65205370616C74652045727365747A656E074C6162656C3230074361
      7074696F6EFFFF0100010001000653756368656E084C697374426F7831054974
      656D7314000100010001001C4265617262656974656E20C39666666E656E2053
      706569636865726E074C6162656C32310743617074696F6EFFFF010001000100
      0953706569636865726E084C697374426F7831054974656D7315000100010001
      001853706569636865726E204772C3B6C39F652053756368656E074C6162656C
      32320743617074696F6EFFFF0100010001000845727365747A656E084C697374
      426F7831054974656D7316000100010001001C4265617262656974656E205363
      686C6965C39F656E205370616C7465074C6162656C32330743617074696F6EFF
      FF01000100010007C39666666E656E084C697374426F7831054974656D731700
      0100010001001B4F7074696F6E656E2045727365747A656E2041626272656368
      656E074C6162656C32340743617074696F6EFFFF010001000100054461746569
      084C697374426F7831054974656D7318000100010001001A5A65696C65204265
      617262656974656E2041626272656368656E074C6162656C3235074361707469
      6F6EFFFF0100010001000753707261636865084C697374426F7831054974656D
      7319000100010001001653756368656E2053706569636865726E2048696C6665
      074C6162656C32360743617074696F6EFFFF0100010001000653756368656E08
      4C697374426F7831054974656D731A000100010001001453756368656E20C396
      66666E656E204461746569074C6162656C32370743617074696F6EFFFF010001
      00010007C39666666E656E084C697374426F7831054974656D731B0001000100
      01001941626272656368656E2046656E737465722046656E73746572074C6162
      656C32380743617074696F6EFFFF0100010001000953706569636865726E084C
      697374426F7831054974656D731C00010001000100184772C3B6C39F65204572
      7365747A656E20C39666666E656E074C6162656C32390743617074696F6EFFFF
      010001000100054461746569084C697374426F7831054974656D731D00010001
      0001001853706569636865726E204772C3B6C39F652053756368656E074C6162
      656C33300743617074696F6EFFFF0100010001000653756368656E084C697374
      426F7831054974656D731E000100010001001553756368656E204F7074696F6E
      656E2048696C6665074C6162656C33310743617074696F6EFFFF010001000100
      0953706569636865726E084C697374426F7831054974656D731F000100010001
      001853707261636865205363686C6965C39F656E20C39C626572074C6162656C
      33320743617074696F6EFFFF0100010001000753707261636865084C69737442
      6F7831054974656D732000010001000100194265617262656974656E20C39666
      666E656E2053756368656E074C6162656C33330743617074696F6EFFFF010001
      0001000953706569636865726E084C697374426F7831054974656D7321000100
      0100010015C39C62657220537072616368652046656E73746572074C6162656C
      33340743617074696F6EFFFF010001000100054661726265084C697374426F78
      31054974656D732200010001000100134461746569204661726265204772C3B6
      C39F65074C6162656C33350743617074696F6EFFFF010001000100074772C3B6
      C39F65084C697374426F7831054974656D7323000100010001001748696C6665
      205363686C6965C39F656E2053756368656E074C6162656C3336074361707469
      6F6EFFFF0100010001000753707261636865084C697374426F7831054974656D
      7324000100010001001C537072616368652053706569636865726E2042656172
      62656974656E074C6162656C33370743617074696F6EFFFF0100010001000753
      636872696674084C697374426F7831054974656D732500010001000100174F70
      74696F6E656E2053756368656E20C39666666E656E074C6162656C3338074361
      7074696F6EFFFF0100010001000753636872696674084C697374426F78310549
      74656D732600010001000100115A65696C6520C39C6265722048696C6665074C
      6162656C33390743617074696F6EFFFF01000100010007416E7369636874084C
      697374426F7831054974656D732700010001000100174772C3B6C39F65204472
      75636B656E2053707261636865074C6162656C34300743617074696F6EFFFF01
      00010001000845727365747A656E084C697374426F7831054974656D73280001
      00010001001646656E737465722053756368656E20416E7369636874074C6162
      656C34310743617074696F6EFFFF0100010001000941626272656368656E084C
      697374426F7831054974656D732900010001000100145370616C7465205A6569
      6C652046656E73746572074C6162656C34320743617074696F6EFFFF01000100
      01000845727365747A656E084C697374426F7831054974656D732A0001000100
      0100165A65696C65204265617262656974656E20C39C626572074C6162656C34
      330743617074696F6EFFFF010001000100065370616C7465084C697374426F78
      31054974656D732B000100010001001848696C6665204772C3B6C39F65204265
      617262656974656E074C6162656C34340743617074696F6EFFFF010001000100
      0548696C6665084C697374426F7831054974656D732C00010001000100164472
      75636B656E2053756368656E20C39666666E656E074C6162656C343507436170
      74696F6EFFFF010001000100074772C3B6C39F65084C697374426F7831054974
      656D732D000100010001001353636872696674205A65696C6520C39C62657207
      4C6162656C34360743617074696F6EFFFF010001000100084F7074696F6E656E
      084C697374426F7831054974656D732E00010001000100135370616C74652053
      756368656E2048696C6665074C6162656C34370743617074696F6EFFFF010001
      0001000548696C6665084C697374426F7831054974656D732F00010001000100
      125A65696C65205370616C7465205A65696C65074C6162656C34380743617074
      696F6EFFFF01000100010007447275636B656E084C697374426F783105497465
      6D7330000100010001001553707261636865204772C3B6C39F6520C39C626572
      074C6162656C34390743617074696F6EFFFF0100010001000653756368656E08
      4C697374426F7831054974656D7331000100010001001853706569636865726E
      205370616C74652053636872696674074C6162656C35300743617074696F6EFF
      FF0100010001000548696C6665084C697374426F7831054974656D7332000100
      010001001253756368656E205A65696C65204661726265074C6162656C353107
      43617074696F6EFFFF0100010001000941626272656368656E084C697374426F
      7831054974656D7333000100010001001541626272656368656E204461746569
      205A65696C65074C6162656C35320743617074696F6EFFFF0100010001000653
      756368656E084C697374426F7831054974656D73340001000100010015537061
      6C7465204772C3B6C39F652053756368656E074C6162656C3533074361707469
      6F6EFFFF0100010001000746656E73746572084C697374426F7831054974656D
      7335000100010001001246617262652044617465692053756368656E074C6162
      656C35340743617074696F6EFFFF010001000100065370616C7465084C697374
      426F7831054974656D7336000100010001001A5363686C6965C39F656E205370
      6569636865726E205A65696C65074C6162656C35350743617074696F6EFFFF01
      0001000100084F7074696F6E656E084C697374426F7831054974656D73370001
      000100010016C39666666E656E204F7074696F6E656E204661726265074C6162
      656C35360743617074696F6EFFFF010001000100074772C3B6C39F65084C6973
      74426F7831054974656D7338000100010001001946656E737465722053756368
      656E204265617262656974656E074C6162656C35370743617074696F6EFFFF01
      00010001000653756368656E084C697374426F7831054974656D733900010001
      00010016C39666666E656E2046656E73746572205370616C7465074C6162656C
      35380743617074696F6EFFFF01000100010007447275636B656E084C69737442
      6F7831054974656D733A000100010001001B5370616C74652053706569636865
      726E205363686C6965C39F656E074C6162656C35390743617074696F6EFFFF01
      00010001000A4265617262656974656E084C697374426F7831054974656D733B
      000100010001001B41626272656368656E204772C3B6C39F6520416262726563
      68656E074C6162656C36300743617074696F6EFFFF0100010001000744727563
      6B656E084C697374426F7831054974656D733C00010001000100175A65696C65
      20447275636B656E2041626272656368656E074C6162656C3631074361707469
      6F6EFFFF01000100010005C39C626572084C697374426F7831054974656D733D
      00010001000100115A65696C65205A65696C65205A65696C65074C6162656C36
      320743617074696F6EFFFF0100010001000941626272656368656E084C697374
      426F7831054974656D733E0001000100010015C39C6265722053636872696674
      2053707261636865074C6162656C36330743617074696F6EFFFF010001000100
      0753636872696674084C697374426F7831054974656D733F0001000100010016
      C39C626572204461746569205363686C6965C39F656E074C6162656C36340743
      617074696F6EFFFF0100010001000845727365747A656E084C697374426F7831
      054974656D7340000100010001001544617465692041626272656368656E2048
      696C6665074C6162656C36350743617074696F6EFFFF01000100010007416E73
      69636874084C697374426F7831054974656D734100010001000100155370616C
      7465204661726265204F7074696F6E656E074C6162656C36360743617074696F
      6EFFFF010001000100074772C3B6C39F65084C697374426F7831054974656D73
      4200010001000100164265617262656974656E2044617465692048696C666507
      4C6162656C36370743617074696F6EFFFF0100010001000A4265617262656974
      656E084C697374426F7831054974656D734300010001000100164F7074696F6E
      656E2053707261636865204661726265074C6162656C36380743617074696F6E
      FFFF01000100010007416E7369636874084C697374426F7831054974656D7344
      000100010001001646656E737465722053756368656E2053636872696674074C
      6162656C36390743617074696F6EFFFF01000100010007416E7369636874084C
      697374426F7831054974656D73450001000100010016C39C6265722045727365
      747A656E20416E7369636874074C6162656C37300743617074696F6EFFFF0100
      01000100054461746569084C697374426F7831054974656D7346000100010001
      001A4265617262656974656E205370616C74652045727365747A656E074C6162
      656C37310743617074696F6EFFFF010001000100054661726265084C69737442
      6F7831054974656D7347000100010001001B41626272656368656E2041626272
      656368656E2046656E73746572074C6162656C37320743617074696F6EFFFF01
      0001000100055A65696C65084C697374426F7831054974656D73480001000100
      01001548696C6665205370726163686520C39666666E656E074C6162656C3733
      0743617074696F6EFFFF010001000100065370616C7465084C697374426F7831
      054974656D7349000100010001001B5363686C6965C39F656E20447275636B65
      6E2045727365747A656E074C6162656C37340743617074696F6EFFFF0000}
  end
end
