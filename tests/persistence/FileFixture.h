#pragma once
// Fixtures of the language-file, text-file and lookup tests: forms with a button
// and a TGlotter built in code, a recorder of the message boxes shown, and an
// independent reader and writer of the language file's bytes.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "support/TempDir.h"

class TMainForm : public TForm {
    GLOTTER_CLASS(TMainForm, TForm)
public:
    using TForm::TForm;
};

class TOtherForm : public TForm {
    GLOTTER_CLASS(TOtherForm, TForm)
public:
    using TForm::TForm;
};

class TThirdForm : public TForm {
    GLOTTER_CLASS(TThirdForm, TForm)
public:
    using TForm::TForm;
};

namespace filefixture {

// A form with Button1 (caption "OK") and Glotter1, whose base directory is BaseDirectory.
struct TTestForm {
    std::unique_ptr<TForm> Form;
    TButton* Button = nullptr;
    TGlotter* Glotter = nullptr;

    TTestForm(TForm* AForm, const AnsiString& BaseDirectory);
    // Adds the language (when new) and the text, and binds the store.
    void AddText(const AnsiString& Language, const AnsiString& ComponentName, const AnsiString& PropName,
        const AnsiString& Text, int ObjectNr = -1);
    // The same without binding, for many texts at once; answers the new entry.
    PLangText AddUnboundText(const AnsiString& Language, const AnsiString& ComponentName,
        const AnsiString& PropName, const AnsiString& Text, int ObjectNr = -1);
    void AddButtonCaption(const AnsiString& Language, const AnsiString& Text)
    {
        AddText(Language, "Button1", "Caption", Text);
    }
};

template<class F> TTestForm MakeForm(const AnsiString& BaseDirectory)
{
    return TTestForm(new F(nullptr), BaseDirectory);
}

// The entry of a slot in a language, nullptr when the store has none.
PLangText FindText(const TGlotter* Glotter, int LanguageID, const AnsiString& ComponentName,
    const AnsiString& PropName, int ObjectNr = -1);
// "Name=ID" of every language entry, in store order.
std::vector<AnsiString> LanguageList(const TGlotter* Glotter);

// A message box as the user saw it.
struct TShownBox {
    AnsiString Title;
    AnsiString Text;
    std::vector<AnsiString> Buttons;
    TCursor Cursor = crDefault;
};

// Records every message box shown while it lives and answers it with its first button.
class TBoxRecorder {
public:
    TBoxRecorder();
    const std::vector<TShownBox>& Boxes() const { return FBoxes; }
    std::vector<AnsiString> Texts() const;

private:
    std::vector<TShownBox> FBoxes;
    TModalHandlerScope FScope;
};

// Builds language-file bytes by hand.
class TFileBytes {
public:
    TFileBytes& Short(int Value);
    TFileBytes& Long(int32_t Value);
    TFileBytes& String(const AnsiString& Text);
    TFileBytes& Raw(const AnsiString& Bytes);
    const AnsiString& Bytes() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }

private:
    AnsiString FBytes;
};

// A languages block with the stamp 35598 and the named languages, IDs from 0.
AnsiString LanguagesBlock(const std::vector<AnsiString>& Names);
// A texts block of (language ID, component, property, text) records.
struct TTextRecord {
    int LanguageID;
    AnsiString ComponentName;
    AnsiString PropName;
    AnsiString Text;
    int ObjectNr = -1;
};
AnsiString TextsBlock(const std::vector<TTextRecord>& Records);

struct TFileSection {
    AnsiString Name;
    AnsiString Payload;
};
// Banner, the sections with their end positions, end marker.
AnsiString LanguageFileBytes(const std::vector<TFileSection>& Sections);
// The sections of a well-formed language file; a test failure when it is not one.
std::vector<TFileSection> ParseLanguageFile(const AnsiString& Bytes);
std::vector<AnsiString> SectionNames(const AnsiString& Bytes);

// The test folder with its trailing separator, as the forms' language file path.
inline AnsiString Base(const TempDir& Dir) { return Dir.Path().string() + "/"; }

// Every file of Dir but the language file LANG.LAN itself.
inline std::vector<AnsiString> TemporaryFiles(const TempDir& Dir)
{
    std::vector<AnsiString> names;
    for (const auto& item : std::filesystem::directory_iterator(Dir.Path())) {
        AnsiString name = item.path().filename().string();
        if (name != "LANG.LAN") names.push_back(name);
    }
    return names;
}

} // namespace filefixture
