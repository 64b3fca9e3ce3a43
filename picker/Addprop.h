#pragma once
// TAddPropertiesForm: the property picker. Two outlines side by side: SrcList
// offers the properties of the edited TGlotter's form that are not translated
// yet, DstList holds those that are. OK writes DstList into the store as the
// texts of one language; Cancel leaves the store alone.
//
// Rules of the module:
// - Both outlines use "/" as item separator, and every node owns one TLangText
//   entry: whoever removes a node disposes of its entry, so a node never lives
//   without its entry nor an entry without its node.
// - SortList holds the full paths of DstList's nodes as of the last
//   UpdateSortList; SrcList never offers a path that it holds. The include and
//   exclude buttons ask for an update that runs when the list is next read, so
//   that a move costs the same however many nodes DstList has.
// - The dialog's own texts are user strings of its own Glotter1; its filter
//   settings live in "GLOTTER.INI", section "Default".
//
// Sections: the form and its handlers (Addprop.cpp), building SrcList
// (AddpropTree.cpp), moving nodes between the outlines (AddpropMoves.cpp).
#include <unordered_map>
#include <vector>

#include "platform/rtl/SharedString.h"
#include "platform/vcl/Forms.h"

class TBitBtn;
class TCheckBox;
class TCustomOutline;
class TEdit;
class TGlotter;
class TGroupBox;
class TLabel;
class TLangEditorForm;
class TMButtons;
class TOutline;
class TOutlineNode;
class TSortList;
class TSpeedButton;
struct TLangText;

class TAddPropertiesForm : public TForm {
    GLOTTER_CLASS(TAddPropertiesForm, TForm)
public:
    explicit TAddPropertiesForm(TComponent* AOwner);
    ~TAddPropertiesForm() override;

    // Handlers bound by name from the form file.
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void SrcListClick(TObject* Sender);
    void DstListClick(TObject* Sender);
    void SrcListDblClick(TObject* Sender);
    void DstListDblClick(TObject* Sender);
    void IncludeBtnClick(TObject* Sender);
    void ExcludeBtnClick(TObject* Sender);
    void ExpandBtnClick(TObject* Sender);
    void NewStringClick(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void HelpBtnClick(TObject* Sender);
    void CaptionCheckBoxClick(TObject* Sender);
    void HintCheckBoxClick(TObject* Sender);
    void ItemsCheckBoxClick(TObject* Sender);
    void AllCheckBoxClick(TObject* Sender);
    void UserCheckBoxClick(TObject* Sender);

    // Building SrcList.
    void CreatePropertyList();
    void PropertyInsert(int Index, TCustomOutline* Outline, TComponent* Component, int LanguageID);
    bool ListProperty(const AnsiString& PropName) const;
    static bool ListOwnProperty(TComponent* Component, const AnsiString& PropName);
    // The name of pseudo-property ID (1 to 61); empty for any other ID.
    static void GetPropID(int ID, AnsiString& Name);
    void UpdateSortList();

    // Moving nodes between the outlines.
    void ListExchange(TCustomOutline* Target, TCustomOutline* Source, int Index);
    // The index in Target of the node with the full path of Node (a node of the
    // other outline), made with its ancestors where missing; 0 for no node.
    int CreatePath(TCustomOutline* Target, TOutlineNode* Node);
    void CopySubProp(TCustomOutline* Target, TCustomOutline* Source, int TargetIndex, int SourceIndex);
    void ListRemove(TCustomOutline* Outline, int Node);
    void SetButtons();

    // Committing: appends copies of the entries under level-1 node Index of DstList.
    void AddProperties(int Index);

    // Controls
    TLabel* SrcLabel = nullptr;
    TLabel* DstLabel = nullptr;
    TEdit* SrcValue = nullptr;
    TEdit* DstValue = nullptr;
    TOutline* SrcList = nullptr;
    TOutline* DstList = nullptr;
    TSpeedButton* IncludeBtn = nullptr;
    TSpeedButton* ExcludeBtn = nullptr;
    TSpeedButton* ExpandBtn = nullptr;
    TSpeedButton* NewString = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* CaptionCheckBox = nullptr;
    TCheckBox* HintCheckBox = nullptr;
    TCheckBox* ItemsCheckBox = nullptr;
    TCheckBox* AllCheckBox = nullptr;
    TCheckBox* UserCheckBox = nullptr;
    TEdit* FilterName = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;
    TGlotter* Glotter1 = nullptr;
    TMButtons* MButtons1 = nullptr;

    // Fields, set by the editor before the dialog is shown.
    TGlotter* FGlotter = nullptr;
    TLangEditorForm* FEditor = nullptr;
    AnsiString FLanguageName;
    bool FExpanded = false;

    // Shared by all pickers; one exists at a time.
    static TSortList* SortList;
    static bool Initializing;
    // UpdateSortList is due before SortList is read again.
    static bool SortListStale;

private:
    // Empties SrcList and fills it from the form; false when the language is unknown.
    bool FillSourceList();
    void ShowValue(TOutline* Outline, TEdit* Value);
    void DisposeNodes(TCustomOutline* Outline);
    // Takes the entries off Outline's nodes into FSpareEntries.
    void KeepEntriesForReuse(TCustomOutline* Outline);
    // A spare entry with its fields reset, or a new one.
    TLangText* NewEntry();
    void DisposeSpareEntries();
    void DisposeNodeEntry(TCustomOutline* Outline, int Node);
    void EnsureSortList();
    bool InSortList(const AnsiString& Path) const;
    // What a child's entry holds besides its place; Value, when given, is its text.
    struct TChildEntry {
        const TSharedString& ComponentName;
        const TSharedString& PropName;
        PPropInfo PropInfo;
        int ObjectNr;
        const AnsiString* Value;
    };
    void AddChildEntry(int Index, TCustomOutline* Outline, TComponent* Component, int LanguageID,
        const AnsiString& Text, const TChildEntry& Child);
    static TSharedString ComponentNameOf(TOutlineNode* Head);
    // A class's properties, each with its name as the store shares it.
    struct TClassProperties {
        TPropList List;
        std::vector<TSharedString> Names;
    };
    const TClassProperties& PropertiesOf(TClass Class);
    void RemoveLoneDesignUserStrings();

    // Looked up once per class while SrcList is filled.
    std::unordered_map<TClass, TClassProperties> FClassProperties;
    std::unordered_map<AnsiString, int> FTopLevel; // used while SrcList is filled
    std::vector<TLangText*> FSpareEntries; // owned; empty outside a fill
};
