/*
 * Builds the forms that the engine tests run on and gives access to their translation store. A
 * form starts as text: LanguagesDataHex encodes the languages and texts, GlotterObject wraps them
 * in a component block, PassFormText sets that block among sample controls, and TForms::Load turns
 * the result into a live form. The remaining functions find the TGlotter on a form and add or look
 * up entries in its store.
 */
#include "PassFixture.h"

#include <algorithm>

GLOTTER_REGISTER_CLASS(TPassGauge)
{
    c.Property("Flags", &TPassGauge::Flags, &TPassGauge::Flags);
    c.Property("Letter", &TPassGauge::Letter, &TPassGauge::Letter);
    c.Property("Level", &TPassGauge::Level, &TPassGauge::Level);
    c.Property("Mode", &TPassGauge::Mode, &TPassGauge::Mode);
    c.Property("OnPing", &TPassGauge::OnPing, &TPassGauge::OnPing);
    // Ratio is written through a setter, unlike the other properties, so that writing it can
    // record the screen cursor.
    c.Property("Ratio", &TPassGauge::Ratio, &TPassGauge::SetRatio);
}

GLOTTER_REGISTER_CLASS(TPassForm1) { }
GLOTTER_REGISTER_CLASS(TPassForm2) { }

// Notes the cursor at the moment of the write, so a test can tell after a pass which cursor was
// shown during it. A later write replaces the note.
void TPassGauge::SetRatio(double Value)
{
    FRatio = Value;
    CursorWhileWritten = Screen->Cursor();
}

namespace passfixture {

namespace {

class THexWriter {
public:
    // Low byte first, cut to 16 bits: 258 is written as 0201 and -1 as FFFF.
    void Short(int Value)
    {
        Byte(Value & 0xFF);
        Byte((Value >> 8) & 0xFF);
    }
    void String(const AnsiString& Text)
    {
        // A length of 255 already needs the long form, because FF is the mark for it. A text of
        // 300 bytes starts with FF2C010000, the length following as four bytes with the lowest
        // first.
        if (Text.size() < 255) {
            Byte(static_cast<int>(Text.size()));
        } else {
            Byte(0xFF);
            for (int shift = 0; shift < 32; shift += 8)
                Byte(static_cast<int>((Text.size() >> shift) & 0xFF));
        }
        for (char ch : Text)
            Byte(static_cast<unsigned char>(ch));
    }
    const AnsiString& Text() const { return FText; }

private:
    void Byte(int Value)
    {
        static const char digits[] = "0123456789ABCDEF";
        FText += digits[(Value >> 4) & 0xF];
        FText += digits[Value & 0xF];
    }
    AnsiString FText;
};

// An apostrophe inside the text is doubled, as form text requires: it's becomes 'it''s'.
AnsiString Quoted(const AnsiString& Text)
{
    AnsiString quoted = "'";
    for (char ch : Text) {
        quoted += ch;
        if (ch == '\'') quoted += ch;
    }
    return quoted + "'";
}

} // namespace

AnsiString LanguagesDataHex(const std::vector<TLanguage>& Languages, const std::vector<TText>& Texts)
{
    THexWriter hex;
    // The stamp is written as a string and not as a number, so it starts with its length:
    // 053335353938.
    hex.String("35598");
    hex.Short(0);
    // A 1 announces a further record and a 0 ends the block, so no count is stored. An empty list
    // is just the 0.
    for (const TLanguage& language : Languages) {
        hex.Short(1);
        hex.Short(rkLanguage);
        hex.Short(language.ID);
        hex.String(language.Name);
        hex.Short(0);
    }
    hex.Short(0);
    // The fields go out in a different order from TText: the text comes before the names. An
    // ObjectNr of -1 is written as FFFF.
    for (const TText& text : Texts) {
        hex.Short(1);
        hex.Short(rkProperty);
        hex.Short(text.LanguageID);
        hex.String(text.Text);
        hex.String(text.ComponentName);
        hex.String(text.PropName);
        hex.Short(text.ObjectNr);
    }
    hex.Short(0);
    return hex.Text();
}

AnsiString GlotterObject(const std::vector<TLanguage>& Languages, const std::vector<TText>& Texts,
    const AnsiString& DefaultLanguage, const AnsiString& Extra)
{
    AnsiString object = "  object Glotter1: TGlotter\n";
    if (!DefaultLanguage.empty()) object += "    DefaultLanguage = " + Quoted(DefaultLanguage) + "\n";
    // Extra is inserted as it stands, so it has to bring its own indentation and line ends.
    object += Extra;
    object += "    LanguagesData = {\n      " + LanguagesDataHex(Languages, Texts) + "}\n";
    return object + "  end\n";
}

// GlotterObjectText must be a complete object block with its own end, since the last line added
// here closes the form. Gauge1 leaves out Ratio, Mode and Flags, which keep the values its class
// starts with.
AnsiString PassFormText(const AnsiString& GlotterObjectText, const AnsiString& FormClass)
{
    return "object PassForm1: " + FormClass + R"(
  Caption = 'Pass'
  object Button1: TButton
    Caption = 'OK'
    Hint = 'Press'
  end
  object ListBox1: TListBox
    Items.Strings = (
      'One'
      'Two'
      'Three')
  end
  object Label1: TLabel
    Caption = 'Name'
    Color = clBtnFace
    Font.Name = 'Arial'
  end
  object Gauge1: TPassGauge
    Letter = 'q'
    Level = 7
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'Ready'
      end>
  end
  object ListView1: TListView
    Columns = <
      item
        Caption = 'Name'
      end>
  end
  object HeaderControl1: THeaderControl
    Sections = <
      item
        Text = 'Left'
      end>
  end
  object DBGrid1: TDBGrid
    Columns = <
      item
        Title.Caption = 'Amount'
      end>
  end
  object Notebook1: TTabbedNotebook
  end
)" + GlotterObjectText
        + "end\n";
}

// Frees the form loaded last first. Free takes the form off the list, which is what ends the loop.
TForms::~TForms()
{
    while (!FForms.empty())
        Free(FForms.back());
}

TCustomForm* TForms::Load(const AnsiString& Text)
{
    TCustomForm* form = CreateFormFromText(Text, Application);
    FForms.push_back(form);
    return form;
}

// The entry is removed before the form is deleted, so the destructor does not delete it a second
// time. A test that wants a loaded form gone early must therefore come through here.
void TForms::Free(TCustomForm* Form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    delete Form;
}

// Returns nullptr when the name is absent or belongs to a component of another class.
TGlotter* GlotterOf(TComponent* Form, const AnsiString& Name) { return Find<TGlotter>(Form, Name); }

// User strings are stored with the kind rkProperty too; a PropName starting with # sets them
// apart. The pointer returned is the entry now in the store, so changing it changes the store.
PLangText AddText(TGlotter* Glotter, const TText& Text)
{
    PLangText entry = nullptr;
    Glotter->MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = Text.LanguageID;
    entry->ComponentName = Text.ComponentName;
    entry->PropName = Text.PropName;
    entry->ObjectNr = Text.ObjectNr;
    entry->Text = Text.Text;
    Glotter->Languages()->Add(entry);
    return entry;
}

PLangText FindText(const TGlotter* Glotter, int LanguageID, const AnsiString& ComponentName,
    const AnsiString& PropName, int ObjectNr)
{
    // The store may hold empty slots and also keeps the language records, so both are passed over.
    // The first match wins.
    for (PLangText entry : *Glotter->Languages())
        if (entry && entry->Kind != rkLanguage && entry->LanguageID == LanguageID
            && entry->ComponentName == ComponentName && entry->PropName == PropName
            && entry->ObjectNr == ObjectNr)
            return entry;
    return nullptr;
}

std::vector<PLangText> DesignTexts(const TGlotter* Glotter)
{
    std::vector<PLangText> texts;
    // The kind alone does not exclude user strings, hence the additional test.
    for (PLangText entry : *Glotter->Languages())
        if (entry && entry->Kind == rkProperty && entry->LanguageID == 0 && !entry->IsUserString())
            texts.push_back(entry);
    return texts;
}

} // namespace passfixture
