#pragma once
// TLangEditorForm: the Language Editor, the modal dialog through which a developer
// keeps the store of one TGlotter: its languages and their icons, and (through the
// property outline) the texts of each language.
//
// Rules of the module:
// - Every change goes straight into the store of FGlotter; there is no working
//   copy, so Cancel undoes nothing.
// - The editor's own texts are user strings of its own Glotter1, fetched with
//   GetString; every message and input box runs with MButtons1 translating its
//   buttons.
// - The settings live in "GLOTTER.INI", section "Default", through the platform's
//   private-profile functions, so the file lives in the platform's Windows folder.
// - Names held in the store are compared exactly; searches among the items of the
//   editor's lists ignore letter case.
//
// Sections: the form and its handlers, the used-property analysis.
#include "platform/vcl/Forms.h"

class TBitBtn;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomOutline;
class TGlotter;
class TImage;
class TLabel;
class TMButtons;
class TMComboBox;
class TMOpenDialog;
class TOutline;
class TPanel;
class TStringGrid;
class TStrings;
struct TLangText;

// The profile file and section of the design dialogs' settings.
extern const char* const GlotterSettingsFile; // "GLOTTER.INI"
extern const char* const GlotterSettingsSection; // "Default"

class TLangEditorForm : public TForm {
    GLOTTER_CLASS(TLangEditorForm, TForm)
public:
    explicit TLangEditorForm(TComponent* AOwner);
    ~TLangEditorForm() override;

    // Handlers bound by name from the form file.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void LanguageListBoxChange(TObject* Sender);
    void LangAddBtnClick(TObject* Sender);
    void LangDeleteBtnClick(TObject* Sender);
    void LangRenameBtnClick(TObject* Sender);
    void LangImageBrowseClick(TObject* Sender);
    void LangImageClearClick(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    // Browse: the property picker for the selected language.
    void PropAddBtnClick(TObject* Sender);
    void Glotter1Click(TObject* Sender);
    // Export, import and copy-from, with their dialogs.
    void SaveBtnClick(TObject* Sender);
    void LoadBtnClick(TObject* Sender);
    void CopyFromBtnClick(TObject* Sender);

    // The form list, outline and value panel; until they are built out they keep
    // their initial states.
    void EraseGridValues();
    void UpdateFormList();
    void SetNextProp();

    // Used-property analysis, also called by the property picker and the
    // copy-from dialog through the editor.
    // Fills Outline with the components and properties that have texts in
    // LanguageName; copy mode gives every node its own copy of the entry.
    bool AddUsedProp(TCustomOutline*& Outline, const AnsiString& LanguageName, bool CopyEntries);
    // The node whose full path is Path; -1 when there is none.
    int DoListContain(TCustomOutline*& Outline, const AnsiString& Path);
    // Releases the entry copies of an outline filled in copy mode.
    void DisposeList(TCustomOutline*& Outline);
    // True when Value is an acceptable text for the property of Entry.
    bool CanChangeProp(TLangText*& Entry, const AnsiString& Value);

    // Controls
    TPanel* Panel1 = nullptr;
    TLabel* Label4 = nullptr;
    TMComboBox* FormList = nullptr;
    TButton* FormDeleteBtn = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TMComboBox* LanguageListBox = nullptr;
    TButton* LangAddBtn = nullptr;
    TButton* LangDeleteBtn = nullptr;
    TButton* LangRenameBtn = nullptr;
    TLabel* Label3 = nullptr;
    TButton* LangImageBrowse = nullptr;
    TButton* LangImageClear = nullptr;
    TPanel* PropertiesWindow = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label5 = nullptr;
    TOutline* PropList = nullptr;
    TButton* PropAddBtn = nullptr;
    TButton* CopyFromBtn = nullptr;
    TButton* ExpandAllBtn = nullptr;
    TCheckBox* LookupText = nullptr;
    TStringGrid* GridValues = nullptr;
    TComboBox* EditDropDown = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;
    TGlotter* Glotter1 = nullptr;
    TButton* LoadBtn = nullptr;
    TButton* SaveBtn = nullptr;
    TCheckBox* Directional = nullptr;
    TImage* Image1 = nullptr;
    TMOpenDialog* MOpenDialog1 = nullptr;
    TMButtons* MButtons1 = nullptr;

    // Fields
    AnsiString FDesignLanguage;
    int FLastLanguageID = -1;
    bool FExpanded = false;
    AnsiString FCurrentForm;
    bool FLoading = false;
    TGlotter* FGlotter = nullptr;
    TStrings* FHiddenLanguages = nullptr;
    bool FModified = false;

private:
    AnsiString Text(const AnsiString& Key);
    // Message boxes with MButtons1 translating their buttons; Title, when given,
    // goes on the box too.
    void ShowError(const AnsiString& Message);
    bool Confirm(const AnsiString& Message, const AnsiString& Title);
    bool AskName(const AnsiString& Caption, const AnsiString& Prompt, AnsiString& Name);

    TLangText* SelectedLanguageEntry() const;
    AnsiString SelectedLanguage() const;
    void SelectLanguage(const AnsiString& Name);
    void SetLanguageButtons(bool Selected);
    void AttachIcon(int Item, TLangText* Entry);
    void AttachStoreIcons();
    static bool IsStorableLanguageName(const AnsiString& Name);
    void WriteLastLanguageID(int ID);

    AnsiString PropertyNodeText(TLangText* Entry);
};
