/*
 * Runs the property picker from opening to commit. FormCreate restores the settings and makes an
 * empty SortList; FormActivate then has the editor fill DstList, records its paths in SortList and
 * builds SrcList from what is left. Clicks move nodes through ListExchange, and NewStringClick
 * adds user strings straight to DstList. Nothing reaches the store until OKBtnClick replaces the
 * language's texts with copies of DstList's entries. FormDestroy saves the filter settings and
 * disposes of the entries still held by the nodes.
 */
#include "picker/Addprop.h"

#include "controls/Mbuttons.h"
#include "editor/DialogHelp.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "engine/SortList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"

// Owned through a plain pointer: FormCreate replaces the list, FormDestroy deletes it and sets the
// pointer back to null.
TSortList* TAddPropertiesForm::SortList = nullptr;
bool TAddPropertiesForm::Initializing = false;
bool TAddPropertiesForm::SortListStale = false;

// The form file refers to handlers and controls by these strings, so a renamed member must keep
// its string here unless the form file changes with it.
GLOTTER_REGISTER_CLASS(TAddPropertiesForm)
{
    c.Handler("FormCreate", &TAddPropertiesForm::FormCreate);
    c.Handler("FormActivate", &TAddPropertiesForm::FormActivate);
    c.Handler("FormDestroy", &TAddPropertiesForm::FormDestroy);
    c.Handler("FormKeyDown", &TAddPropertiesForm::FormKeyDown);
    c.Handler("SrcListClick", &TAddPropertiesForm::SrcListClick);
    c.Handler("DstListClick", &TAddPropertiesForm::DstListClick);
    c.Handler("SrcListDblClick", &TAddPropertiesForm::SrcListDblClick);
    c.Handler("DstListDblClick", &TAddPropertiesForm::DstListDblClick);
    c.Handler("IncludeBtnClick", &TAddPropertiesForm::IncludeBtnClick);
    c.Handler("ExcludeBtnClick", &TAddPropertiesForm::ExcludeBtnClick);
    c.Handler("ExpandBtnClick", &TAddPropertiesForm::ExpandBtnClick);
    c.Handler("NewStringClick", &TAddPropertiesForm::NewStringClick);
    c.Handler("OKBtnClick", &TAddPropertiesForm::OKBtnClick);
    c.Handler("HelpBtnClick", &TAddPropertiesForm::HelpBtnClick);
    c.Handler("CaptionCheckBoxClick", &TAddPropertiesForm::CaptionCheckBoxClick);
    c.Handler("HintCheckBoxClick", &TAddPropertiesForm::HintCheckBoxClick);
    c.Handler("ItemsCheckBoxClick", &TAddPropertiesForm::ItemsCheckBoxClick);
    c.Handler("AllCheckBoxClick", &TAddPropertiesForm::AllCheckBoxClick);
    c.Handler("UserCheckBoxClick", &TAddPropertiesForm::UserCheckBoxClick);
    c.Field("SrcLabel", &TAddPropertiesForm::SrcLabel);
    c.Field("DstLabel", &TAddPropertiesForm::DstLabel);
    c.Field("SrcValue", &TAddPropertiesForm::SrcValue);
    c.Field("DstValue", &TAddPropertiesForm::DstValue);
    c.Field("SrcList", &TAddPropertiesForm::SrcList);
    c.Field("DstList", &TAddPropertiesForm::DstList);
    c.Field("IncludeBtn", &TAddPropertiesForm::IncludeBtn);
    c.Field("ExcludeBtn", &TAddPropertiesForm::ExcludeBtn);
    c.Field("ExpandBtn", &TAddPropertiesForm::ExpandBtn);
    c.Field("NewString", &TAddPropertiesForm::NewString);
    c.Field("GroupBox1", &TAddPropertiesForm::GroupBox1);
    c.Field("CaptionCheckBox", &TAddPropertiesForm::CaptionCheckBox);
    c.Field("HintCheckBox", &TAddPropertiesForm::HintCheckBox);
    c.Field("ItemsCheckBox", &TAddPropertiesForm::ItemsCheckBox);
    c.Field("AllCheckBox", &TAddPropertiesForm::AllCheckBox);
    c.Field("UserCheckBox", &TAddPropertiesForm::UserCheckBox);
    c.Field("FilterName", &TAddPropertiesForm::FilterName);
    c.Field("OKBtn", &TAddPropertiesForm::OKBtn);
    c.Field("CancelBtn", &TAddPropertiesForm::CancelBtn);
    c.Field("HelpBtn", &TAddPropertiesForm::HelpBtn);
    c.Field("Glotter1", &TAddPropertiesForm::Glotter1);
    c.Field("MButtons1", &TAddPropertiesForm::MButtons1);
}

namespace {

// NOTE: a damaged settings file must not lock the developer out of the dialog,
// so a number that does not convert gives the default.
bool ReadCheckSetting(const char* Key, bool Default)
{
    int value = 0;
    if (!TryStrToInt(ReadGlotterSetting(Key, Default ? "1" : "0"), value)) return Default;
    // Any number but zero counts as checked, so "2" and "-1" read as true although CheckSetting
    // writes only "1" and "0".
    return value != 0;
}

const char* CheckSetting(const TCheckBox* Box) { return Box->Checked() ? "1" : "0"; }

bool HasBothCtrlAndAlt(TShiftState Shift) { return Shift.Contains(ssCtrl) && Shift.Contains(ssAlt); }

} // namespace

TAddPropertiesForm::TAddPropertiesForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "AddPropertiesForm.dfm");
}

// OnDestroy uses the dialog's own members, so it runs before they go.
TAddPropertiesForm::~TAddPropertiesForm() { DoDestroy(); }

void TAddPropertiesForm::FormCreate(TObject* Sender)
{
    // The check boxes' click handlers rebuild SrcList. The flag marks the time in which the boxes
    // are merely being loaded and there is no list to build yet.
    Initializing = true;
    FExpanded = false;
    const AnsiString languageFile = ReadGlotterSetting("LanguageFile", "");
    // The file is set before Translate, which needs it to find the language. Without the setting
    // Glotter1 keeps the file it has.
    if (!languageFile.empty()) Glotter1->SetLanguageFile(languageFile);
    Glotter1->Translate(ReadGlotterSetting("Language", "English"), false);
    FilterName->SetText(ReadGlotterSetting("UserFilterName", ""));
    UserCheckBox->SetChecked(ReadCheckSetting("UserFilterState", false));
    CaptionCheckBox->SetChecked(ReadCheckSetting("FilterCaption", true));
    ItemsCheckBox->SetChecked(ReadCheckSetting("FilterItems", true));
    HintCheckBox->SetChecked(ReadCheckSetting("FilterHint", true));
    AllCheckBox->SetChecked(ReadCheckSetting("FilterAll", false));
    Initializing = false;
    delete SortList;
    SortList = new TSortList;
    SortListStale = false;
}

void TAddPropertiesForm::FormActivate(TObject* Sender)
{
    // The order of the steps matters: DstList must be full before its paths go into SortList,
    // SortList must be current before SrcList leaves those paths out, and the buttons depend on
    // the item counts of both outlines.
    if (!FEditor) return;
    TCustomOutline* outline = DstList;
    FEditor->AddUsedProp(outline, FLanguageName, true);
    UpdateSortList();
    CreatePropertyList();
    SetButtons();
}

void TAddPropertiesForm::FormDestroy(TObject* Sender)
{
    // FilterName is null when the controls were never loaded; then there are no settings to save
    // and no nodes to clear.
    if (!FilterName) return;
    delete SortList;
    SortList = nullptr;
    // The settings are written however the dialog was closed, so a changed filter outlasts a
    // Cancel.
    WriteGlotterSetting("UserFilterName", FilterName->Text());
    WriteGlotterSetting("UserFilterState", CheckSetting(UserCheckBox));
    WriteGlotterSetting("FilterCaption", CheckSetting(CaptionCheckBox));
    WriteGlotterSetting("FilterItems", CheckSetting(ItemsCheckBox));
    WriteGlotterSetting("FilterHint", CheckSetting(HintCheckBox));
    WriteGlotterSetting("FilterAll", CheckSetting(AllCheckBox));
    // DstList's entries go too, even after OK, because the store received copies and not the
    // entries themselves.
    DisposeNodes(SrcList);
    DisposeNodes(DstList);
}

void TAddPropertiesForm::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    // Glotter1 holds the dialog's own texts, so Ctrl+Alt+E edits those and not the texts of the
    // form being translated, which belong to FGlotter.
    if (Key == 'E' && HasBothCtrlAndAlt(Shift)) Glotter1->Edit(nullptr);
}

void TAddPropertiesForm::SetButtons()
{
    ExcludeBtn->SetEnabled(DstList->ItemCount() > 0);
    IncludeBtn->SetEnabled(SrcList->ItemCount() > 0);
}

void TAddPropertiesForm::ShowValue(TOutline* Outline, TEdit* Value)
{
    SetButtons();
    // Items are numbered from 1, so zero or less means no selection. The edit box then keeps its
    // former text, as it does for a node without an entry.
    if (Outline->ItemCount() == 0 || Outline->SelectedItem() <= 0) return;
    auto* entry = static_cast<PLangText>(Outline->Items(Outline->SelectedItem())->Data());
    if (entry) Value->SetText(entry->Text);
}

void TAddPropertiesForm::SrcListClick(TObject* Sender) { ShowValue(SrcList, SrcValue); }

void TAddPropertiesForm::DstListClick(TObject* Sender) { ShowValue(DstList, DstValue); }

void TAddPropertiesForm::SrcListDblClick(TObject* Sender)
{
    const int selected = SrcList->SelectedItem();
    // A double click moves only a node without children; whole branches move with the include and
    // exclude buttons.
    if (selected > 0 && !SrcList->Items(selected)->HasItems()) ListExchange(DstList, SrcList, selected);
}

void TAddPropertiesForm::DstListDblClick(TObject* Sender)
{
    const int selected = DstList->SelectedItem();
    if (selected > 0 && !DstList->Items(selected)->HasItems()) ListExchange(SrcList, DstList, selected);
}

void TAddPropertiesForm::IncludeBtnClick(TObject* Sender)
{
    // For an empty outline the index is -1, which ListExchange turns down along with everything
    // else below 1.
    ListExchange(DstList, SrcList, SrcList->ItemCount() > 0 ? SrcList->SelectedItem() : -1);
    SortListStale = true;
    // A move can change the selection in both outlines, so both value boxes are filled again.
    SrcListClick(this);
    DstListClick(this);
    SetButtons();
}

void TAddPropertiesForm::ExcludeBtnClick(TObject* Sender)
{
    ListExchange(SrcList, DstList, DstList->ItemCount() > 0 ? DstList->SelectedItem() : -1);
    SortListStale = true;
    SrcListClick(this);
    DstListClick(this);
    SetButtons();
}

void TAddPropertiesForm::ExpandBtnClick(TObject* Sender)
{
    // FExpanded flips only after the loop, so both outlines get the same treatment. Starting from
    // false, both are expanded, the caption becomes the "ExpandBtn_Collapse" text, naming what the
    // next click does, and FExpanded turns true. ListExchange later reads the flag to bring
    // DstList back to this state after a move.
    for (TOutline* outline : {SrcList, DstList}) {
        outline->BeginUpdate();
        if (FExpanded)
            outline->FullCollapse();
        else
            outline->FullExpand();
        outline->EndUpdate();
    }
    ExpandBtn->SetCaption(Glotter1->GetString(FExpanded ? "ExpandBtn_Expand" : "ExpandBtn_Collapse"));
    FExpanded = !FExpanded;
}

void TAddPropertiesForm::NewStringClick(TObject* Sender)
{
    MButtons1->SetTranslate(true);
    // Translate has to go off again on every way out: a cancelled query, a refused name or an
    // error.
    struct TTranslateOff {
        TMButtons* Buttons;
        ~TTranslateOff() { Buttons->SetTranslate(false); }
    } off {MButtons1};

    AnsiString value;
    if (!InputQuery(Glotter1->GetString("NewString_Title"), Glotter1->GetString("NewString_Name"), value)
        || value.empty() || !FGlotter)
        return;
    const int id = FGlotter->FindLanguage(FLanguageName, true);
    const AnsiString owner = FGlotter->Name();
    // With the owner "Glotter1" the name "Save" gives the path "Glotter1/#Save". The name "a/b"
    // would give "Glotter1/#a/b", which reads as three levels instead of two, and is refused
    // below.
    const AnsiString key = "#" + value;
    if (key.find(DstList->ItemSeparator()) != AnsiString::npos) return; // no path could address it

    // The new entry belongs to the caller until a node takes it, hence the disposal in both catch
    // blocks below. PropName is left to the caller, as the owner's head node gets none.
    auto makeEntry = [&](const AnsiString& Text) {
        PLangText entry = nullptr;
        FGlotter->MakeNew(entry);
        entry->Kind = rkProperty;
        entry->LanguageID = id;
        TGlotter::AssignString(entry->ComponentName, owner);
        entry->Instance = FGlotter;
        TGlotter::AssignString(entry->Text, Text);
        return entry;
    };

    // An earlier include or exclude may have left SortList behind DstList, and the index found
    // here is used as the parent of the new node.
    EnsureSortList();
    int parent = 0; // Find then answers the item index it holds
    if (!SortList->Find(owner, parent)) {
        PLangText head = makeEntry(owner);
        try {
            parent = DstList->AddObject(0, owner, head);
        } catch (...) {
            FGlotter->DisposeLangText(head);
            throw;
        }
    }
    int slot = 0;
    // A string that DstList already lists is not added twice; its node and text stay as they are.
    if (!SortList->Find(owner + DstList->ItemSeparator() + key, slot)) {
        PLangText entry = makeEntry("");
        TGlotter::AssignString(entry->PropName, key);
        try {
            DstList->AddChildObject(parent, key, entry);
        } catch (...) {
            FGlotter->DisposeLangText(entry);
            throw;
        }
    }
    // Brings the new paths into SortList. Without this, the next new string would not find the
    // owner there and would add a second head node for it.
    UpdateSortList();
}

void TAddPropertiesForm::OKBtnClick(TObject* Sender)
{
    if (!FGlotter) return;
    TScreenCursorScope busy;
    // The language is emptied first, so that a property moved out of DstList loses its text; what
    // DstList still holds is then added afresh.
    FGlotter->EmptyLanguage(FLanguageName);
    const int count = DstList->ItemCount();
    // The loop passes over nodes of every level but acts on level 1 only, since AddProperties
    // takes the children from there. A head node without children adds nothing.
    for (int i = 1; i <= count; ++i) {
        TOutlineNode* node = DstList->Items(i);
        if (node->Level() == 1 && node->HasItems()) AddProperties(i);
    }
    FGlotter->UpdateDesignProperties();
    RemoveLoneDesignUserStrings();
}

void TAddPropertiesForm::AddProperties(int Index)
{
    TOutlineNode* node = DstList->Items(Index);
    for (int position = 0; position < node->ChildCount(); ++position) {
        auto* entry = static_cast<PLangText>(node->Child(position)->Data());
        if (!entry) continue;
        // The node keeps its own entry until FormDestroy, so the store gets a copy. That copy
        // belongs to the store once Add succeeds; if Add throws, it is disposed of here.
        PLangText copy = FGlotter->CopyLangText(entry);
        try {
            FGlotter->Languages()->Add(copy);
        } catch (...) {
            FGlotter->DisposeLangText(copy);
            throw;
        }
    }
}

// Deletes the user strings of language 0 whose name no other language uses. If "#A" exists in
// languages 0 and 2 and "#B" only in 0, designStrings holds both, shared holds "#A", and "#B" is
// deleted.
void TAddPropertiesForm::RemoveLoneDesignUserStrings()
{
    TLangTextList* store = FGlotter->Languages();
    TSortList designStrings;
    for (int i = 0; i < store->Count(); ++i) {
        PLangText entry = store->Items(i);
        if (entry && entry->Kind == rkProperty && entry->LanguageID == 0 && entry->IsUserString())
            designStrings.Insert(entry->PropName, i);
    }
    if (designStrings.Count() == 0) return;
    TSortList shared;
    for (PLangText entry : *store) {
        if (!entry || entry->Kind != rkProperty || entry->LanguageID == 0 || !entry->IsUserString()) continue;
        int slot = -1;
        if (!designStrings.Find(entry->PropName, slot)) continue;
        slot = -1;
        if (!shared.Find(entry->PropName, slot)) shared.Insert(entry->PropName, 0);
    }
    bool deleted = false;
    for (int i = 0; i < designStrings.Count(); ++i) {
        int slot = -1;
        if (shared.Find(designStrings.Strings(i), slot)) continue;
        FGlotter->DeleteResource(designStrings.Values(i));
        deleted = true;
    }
    // Packing waits until the loop is done, because designStrings holds positions in the store,
    // and closing gaps earlier would shift the ones still to be deleted.
    if (deleted) store->Pack();
}

void TAddPropertiesForm::HelpBtnClick(TObject* Sender) { ShowDialogHelp(Glotter1); }

// All five boxes filter what SrcList offers, so each click builds that list anew.
void TAddPropertiesForm::CaptionCheckBoxClick(TObject* Sender) { CreatePropertyList(); }
void TAddPropertiesForm::HintCheckBoxClick(TObject* Sender) { CreatePropertyList(); }
void TAddPropertiesForm::ItemsCheckBoxClick(TObject* Sender) { CreatePropertyList(); }
void TAddPropertiesForm::AllCheckBoxClick(TObject* Sender) { CreatePropertyList(); }
void TAddPropertiesForm::UserCheckBoxClick(TObject* Sender) { CreatePropertyList(); }
