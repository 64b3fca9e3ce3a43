#pragma once
// TCopyFromForm: fills the editor's selected (target) language in one step. It
// copies every text of a source language that the target lacks, or refreshes the
// target's own texts, and takes each value from the form's design value, from the
// source language, or from a component of the same name on another form of the
// language file.
//
// It changes the store of FGlotter in place while OK runs; Cancel changes nothing.
#include "platform/vcl/Forms.h"

class TBevel;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TCustomOutline;
class TGlotter;
class TGroupBox;
class TLabel;
class TLangEditorForm;
class TRadioButton;
struct TLangText;

class TCopyFromForm : public TForm {
    GLOTTER_CLASS(TCopyFromForm, TForm)
public:
    explicit TCopyFromForm(TComponent* AOwner);

    // Handlers bound by name from the form file.
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void LanguageListChange(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    // Controls
    TBevel* Bevel1 = nullptr;
    TLabel* CopyFromLabel = nullptr;
    TComboBox* LanguageList = nullptr;
    TCheckBox* Overwrite = nullptr;
    TGroupBox* SetValues = nullptr;
    TRadioButton* Design = nullptr;
    TRadioButton* Selected = nullptr;
    TRadioButton* ExternalProp = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;
    TGlotter* Glotter1 = nullptr;

    // Fields
    TGlotter* FGlotter = nullptr;
    TLangEditorForm* FEditor = nullptr;
    AnsiString FTargetLanguage;
    TCustomOutline* FPropList = nullptr;

private:
    AnsiString SourceLanguage() const;
    bool IsSourceChosen() const;
    void CopyEntries();
    TLangText* ListedTargetEntry(const TLangText& Source, int TargetID) const;
    void SetValue(TLangText* Entry, int SourceID);
    AnsiString ExternalText(TLangText* Entry);
    AnsiString DesignText(TLangText* Entry);

    // The lists are filled at the first activation only; later ones (after a box
    // or a nested editor closes) leave the developer's choices alone.
    bool FActivated = false;
};
