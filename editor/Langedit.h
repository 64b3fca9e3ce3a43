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
// Sections: the form and its handlers (Langedit.cpp), the form list, outline and
// value panel (LangeditTexts.cpp), the used-property analysis (LangeditAnalysis.cpp).
#include "editor/Settings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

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

// What UpdateEditDropDown lists: an enumeration's names, the screen's fonts or the
// named colours.
enum TListType : uint8_t { ltDefault, ltFonts, ltColors };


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

    // The form list, the property outline and the value panel.
    void UpdateFormList();
    void FormListChange(TObject* Sender);
    void FormDeleteBtnClick(TObject* Sender);
    void PropListClick(TObject* Sender);
    void ExpandAllBtnClick(TObject* Sender);
    void LookupTextClick(TObject* Sender);
    // Select the next (previous) leaf of the outline.
    void SetNextProp();
    void SetPrevProp();
    void UpdateEditDropDown(PTypeInfo TypeInfo, TListType ListType);
    void AddColors(const AnsiString& Name);
    void EditDropDownExit(TObject* Sender);
    void EditDropDownKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void UpdateGridValues(TLangText* Entry);
    void EraseGridValues();
    void GridValuesClick(TObject* Sender);
    void GridValuesDblClick(TObject* Sender);
    void GridValuesDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);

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
    void ShowInformation(const AnsiString& Message);
    void ShowPlain(const AnsiString& Message);
    void ShowFileErrorBox(const AnsiString& FileName, uint16_t ErrorCode);
    AnsiString SettingText(const char* Key);
    void WriteSettingText(const char* Key, const AnsiString& Value);

    TLangText* SelectedLanguageEntry() const;
    AnsiString SelectedLanguage() const;
    void SelectLanguage(const AnsiString& Name);
    void SetLanguageButtons(bool Selected);
    void AttachIcon(int Item, TLangText* Entry);
    void AttachStoreIcons();
    static bool IsStorableLanguageName(const AnsiString& Name);
    void WriteLastLanguageID(int ID);

    AnsiString PropertyNodeText(TLangText* Entry);

    TLangText* SelectedEntry() const;
    void ResetEditDropDown();
    void ChooseValueList(TLangText* Entry);
    void FillGridRow(int Row, TLangText* Entry);
    void SelectGridRow();
    void SelectLeaf(int Index, bool FocusFirst);
    void AddFileSections(const AnsiString& FileName);

    // Set while the value panel is being filled, so that a box shown meanwhile
    // does not commit the half-filled new-value box.
    bool FShowingValue = false;

protected:
    // Enter and Escape in the new-value box act on the box, not on the dialog's buttons.
    void WndProc(TMessage& Message) override;
};
