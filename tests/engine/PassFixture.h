#pragma once
// Fixtures of the translation-pass, lifecycle and capture tests: forms read from
// form text with a TGlotter whose LanguagesData holds several languages, and a
// small component with a property of every kind that a form file can hold.
#include <memory>
#include <vector>

#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"

GLOTTER_ENUM(TPassMode, pmIdle, pmBusy, pmDone)
GLOTTER_ENUM(TPassFlag, pfRed, pfGreen, pfBlue)
GLOTTER_SET(TPassFlags, TPassFlag)

// A non-visual component with a property of every kind; it notes the screen
// cursor each time its Ratio is written.
class TPassGauge : public TComponent {
    GLOTTER_CLASS(TPassGauge, TComponent)
public:
    using TComponent::TComponent;

    double Ratio() const { return FRatio; }
    void SetRatio(double Value);
    char Letter = 'a';
    int Level = 0;
    TPassMode Mode = pmIdle;
    TPassFlags Flags;
    TNotifyEvent OnPing;
    TCursor CursorWhileWritten = crDefault;

private:
    double FRatio = 0.5;
};

// A form class and one that inherits it; they share the form class name TPassForm1.
class TPassForm1 : public TForm {
    GLOTTER_CLASS(TPassForm1, TForm)
public:
    using TForm::TForm;
};

class TPassForm2 : public TPassForm1 {
    GLOTTER_CLASS(TPassForm2, TPassForm1)
public:
    using TPassForm1::TPassForm1;
};

namespace passfixture {

struct TLanguage {
    int ID;
    AnsiString Name;
};

// The languages most pass tests store, in store order.
inline const std::vector<TLanguage> ThreeLanguages = {{0, "English"}, {1, "Deutsch"}, {2, "Svenska"}};

struct TText {
    int LanguageID;
    AnsiString ComponentName;
    AnsiString PropName;
    int ObjectNr;
    AnsiString Text;
};

// LanguagesData in the hexadecimal form of a form file: the languages block
// (stamp 35598) followed by the texts block.
AnsiString LanguagesDataHex(const std::vector<TLanguage>& Languages, const std::vector<TText>& Texts);

// One "object Glotter1: TGlotter ... end" block, with DefaultLanguage when given.
AnsiString GlotterObject(const std::vector<TLanguage>& Languages, const std::vector<TText>& Texts,
    const AnsiString& DefaultLanguage = "", const AnsiString& Extra = "");

// A form of class TPassForm1 with a control for every kind of slot the pass writes:
// Button1 (Caption 'OK', Hint 'Press'), ListBox1 (One, Two, Three), Label1 (Caption
// 'Name', Color clBtnFace, Font.Name 'Arial'), Gauge1 (Level 7, Letter 'q', Ratio 0.5,
// Mode pmIdle, Flags []), StatusBar1 (panel 'Ready'), ListView1 (column 'Name'),
// HeaderControl1 (section 'Left'), DBGrid1 (column title 'Amount'), Notebook1
// (page 'Default'), and the given TGlotter object.
AnsiString PassFormText(const AnsiString& GlotterObjectText, const AnsiString& FormClass = "TPassForm1");

// Forms read from text, owned by the application and freed with the holder.
class TForms {
public:
    ~TForms();
    TCustomForm* Load(const AnsiString& Text);
    void Free(TCustomForm* Form);

private:
    std::vector<TCustomForm*> FForms;
};

TGlotter* GlotterOf(TComponent* Form, const AnsiString& Name = "Glotter1");
template<class T> T* Find(TComponent* Form, const AnsiString& Name)
{
    return dynamic_cast<T*>(Form->FindComponent(Name));
}

// Appends a text entry to the store, unbound.
PLangText AddText(TGlotter* Glotter, const TText& Text);
// The entry of a slot in a language; nullptr when the store has none.
PLangText FindText(const TGlotter* Glotter, int LanguageID, const AnsiString& ComponentName,
    const AnsiString& PropName, int ObjectNr = -1);
// The design-language entries (language 0) that are texts of properties, in store order.
std::vector<PLangText> DesignTexts(const TGlotter* Glotter);

} // namespace passfixture
