/*
 * Runs the dialog in which the languages of one TGlotter are added, deleted, renamed and given
 * icons, and in which the used properties of the selected language are listed. FGlotter is the
 * object being edited, while Glotter1 supplies the dialog's own texts. FormCreate reads the
 * remembered settings, FormShow rebuilds the language list from the store, and
 * LanguageListBoxChange brings the other controls in line with the selection, so code that changes
 * list or selection runs it afterwards. Language changes reach the store at once and do not wait
 * for OK.
 */
#include "editor/Langedit.h"

#include "editor/DialogHelp.h"

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "engine/Glotter.h"
#include "picker/Addprop.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/IconExtract.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"


// The strings are the names used in the form file, so renaming a handler or control means changing
// both places.
GLOTTER_REGISTER_CLASS(TLangEditorForm)
{
    c.Handler("FormCreate", &TLangEditorForm::FormCreate);
    c.Handler("FormShow", &TLangEditorForm::FormShow);
    c.Handler("FormDestroy", &TLangEditorForm::FormDestroy);
    c.Handler("FormKeyDown", &TLangEditorForm::FormKeyDown);
    c.Handler("LanguageListBoxChange", &TLangEditorForm::LanguageListBoxChange);
    c.Handler("LangAddBtnClick", &TLangEditorForm::LangAddBtnClick);
    c.Handler("LangDeleteBtnClick", &TLangEditorForm::LangDeleteBtnClick);
    c.Handler("LangRenameBtnClick", &TLangEditorForm::LangRenameBtnClick);
    c.Handler("LangImageBrowseClick", &TLangEditorForm::LangImageBrowseClick);
    c.Handler("LangImageClearClick", &TLangEditorForm::LangImageClearClick);
    c.Handler("SaveBtnClick", &TLangEditorForm::SaveBtnClick);
    c.Handler("LoadBtnClick", &TLangEditorForm::LoadBtnClick);
    c.Handler("CopyFromBtnClick", &TLangEditorForm::CopyFromBtnClick);
    c.Handler("OKBtnClick", &TLangEditorForm::OKBtnClick);
    c.Handler("HelpBtnClick", &TLangEditorForm::HelpBtnClick);
    c.Handler("PropAddBtnClick", &TLangEditorForm::PropAddBtnClick);
    c.Handler("Glotter1Click", &TLangEditorForm::Glotter1Click);
    c.Handler("FormListChange", &TLangEditorForm::FormListChange);
    c.Handler("FormDeleteBtnClick", &TLangEditorForm::FormDeleteBtnClick);
    c.Handler("PropListClick", &TLangEditorForm::PropListClick);
    c.Handler("ExpandAllBtnClick", &TLangEditorForm::ExpandAllBtnClick);
    c.Handler("LookupTextClick", &TLangEditorForm::LookupTextClick);
    c.Handler("EditDropDownExit", &TLangEditorForm::EditDropDownExit);
    c.Handler("EditDropDownKeyDown", &TLangEditorForm::EditDropDownKeyDown);
    c.Handler("GridValuesClick", &TLangEditorForm::GridValuesClick);
    c.Handler("GridValuesDblClick", &TLangEditorForm::GridValuesDblClick);
    c.Handler("GridValuesDrawCell", &TLangEditorForm::GridValuesDrawCell);
    c.Field("Panel1", &TLangEditorForm::Panel1);
    c.Field("Label4", &TLangEditorForm::Label4);
    c.Field("FormList", &TLangEditorForm::FormList);
    c.Field("FormDeleteBtn", &TLangEditorForm::FormDeleteBtn);
    c.Field("Panel2", &TLangEditorForm::Panel2);
    c.Field("Label1", &TLangEditorForm::Label1);
    c.Field("LanguageListBox", &TLangEditorForm::LanguageListBox);
    c.Field("LangAddBtn", &TLangEditorForm::LangAddBtn);
    c.Field("LangDeleteBtn", &TLangEditorForm::LangDeleteBtn);
    c.Field("LangRenameBtn", &TLangEditorForm::LangRenameBtn);
    c.Field("Label3", &TLangEditorForm::Label3);
    c.Field("LangImageBrowse", &TLangEditorForm::LangImageBrowse);
    c.Field("LangImageClear", &TLangEditorForm::LangImageClear);
    c.Field("PropertiesWindow", &TLangEditorForm::PropertiesWindow);
    c.Field("Label2", &TLangEditorForm::Label2);
    c.Field("Label6", &TLangEditorForm::Label6);
    c.Field("Label5", &TLangEditorForm::Label5);
    c.Field("PropList", &TLangEditorForm::PropList);
    c.Field("PropAddBtn", &TLangEditorForm::PropAddBtn);
    c.Field("CopyFromBtn", &TLangEditorForm::CopyFromBtn);
    c.Field("ExpandAllBtn", &TLangEditorForm::ExpandAllBtn);
    c.Field("LookupText", &TLangEditorForm::LookupText);
    c.Field("GridValues", &TLangEditorForm::GridValues);
    c.Field("EditDropDown", &TLangEditorForm::EditDropDown);
    c.Field("OKBtn", &TLangEditorForm::OKBtn);
    c.Field("CancelBtn", &TLangEditorForm::CancelBtn);
    c.Field("HelpBtn", &TLangEditorForm::HelpBtn);
    c.Field("Glotter1", &TLangEditorForm::Glotter1);
    c.Field("LoadBtn", &TLangEditorForm::LoadBtn);
    c.Field("SaveBtn", &TLangEditorForm::SaveBtn);
    c.Field("Directional", &TLangEditorForm::Directional);
    c.Field("Image1", &TLangEditorForm::Image1);
    c.Field("MOpenDialog1", &TLangEditorForm::MOpenDialog1);
    c.Field("MButtons1", &TLangEditorForm::MButtons1);
}

namespace {

// The editor is what TGlotter::Edit opens.
TCustomForm* CreateLanguageEditor(TGlotter* Glotter, TStrings* HiddenLanguages)
{
    auto* editor = new TLangEditorForm(Application);
    // These are set after the constructor has returned, so nothing that runs inside it can use
    // them; FormShow and the later handlers can.
    editor->FGlotter = Glotter;
    editor->FHiddenLanguages = HiddenLanguages;
    return editor;
}

// The initializer matters for its side effect: it registers the factory during static
// initialization, and the comma operator then yields true as the constant's value.
const bool EditorRegistered = (SetLanguageEditorFactory(&CreateLanguageEditor), true);

// NOTE: a damaged settings file must not lock the developer out of the editor,
// so a number that does not convert gives the default.
int ReadIntegerSetting(const char* Key, int Default)
{
    int value = Default;
    // A missing key yields the default's own digits, so "-1" converts back to -1. For text that is
    // no number the default is returned explicitly, whatever the failed conversion left in value.
    return TryStrToInt(ReadGlotterSetting(Key, IntToStr(Default).c_str()), value) ? value : Default;
}

// Switches MButtons1's translation on for the lifetime of one box.
class TBoxButtons {
public:
    TBoxButtons(TMButtons* Buttons, const AnsiString& Title)
        : FButtons(Buttons)
        , FTitled(!Title.empty())
    {
        if (FTitled) FButtons->SetTitle(Title);
        FButtons->SetTranslate(true);
    }
    // Sets fixed values instead of restoring earlier ones, so two of these must not overlap on the
    // same TMButtons: the inner one would switch translation off for the outer box too.
    ~TBoxButtons()
    {
        FButtons->SetTranslate(false);
        if (FTitled) FButtons->SetTitle("");
    }
    TBoxButtons(const TBoxButtons&) = delete;
    TBoxButtons& operator=(const TBoxButtons&) = delete;

private:
    TMButtons* FButtons;
    bool FTitled;
};

bool HasBothCtrlAndAlt(TShiftState Shift) { return Shift.Contains(ssCtrl) && Shift.Contains(ssAlt); }

} // namespace

TLangEditorForm::TLangEditorForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "LangEditorForm.dfm");
}

// OnDestroy uses the editor's own members, so it runs before they go.
TLangEditorForm::~TLangEditorForm() { DoDestroy(); }

AnsiString TLangEditorForm::Text(const AnsiString& Key) { return Glotter1->GetString(Key); }

void TLangEditorForm::ShowError(const AnsiString& Message)
{
    // The scope object needs a name; an unnamed temporary would be destroyed before the box opens,
    // and its buttons would stay untranslated.
    TBoxButtons buttons(MButtons1, "");
    MessageDlg(Message, mtError, {mbOK}, 0);
}

bool TLangEditorForm::Confirm(const AnsiString& Message, const AnsiString& Title)
{
    TBoxButtons buttons(MButtons1, Title);
    // Anything but mrYes counts as a refusal, including a box that is closed without an answer.
    return MessageDlg(Message, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

void TLangEditorForm::ShowInformation(const AnsiString& Message)
{
    TBoxButtons buttons(MButtons1, "");
    MessageDlg(Message, mtInformation, {mbOK}, 0);
}

void TLangEditorForm::ShowPlain(const AnsiString& Message)
{
    TBoxButtons buttons(MButtons1, "");
    ShowMessage(Message);
}

void TLangEditorForm::ShowFileErrorBox(const AnsiString& FileName, uint16_t ErrorCode)
{
    TBoxButtons buttons(MButtons1, "");
    TGlotter::ShowFileError(FileName, ErrorCode);
}

AnsiString TLangEditorForm::SettingText(const char* Key) { return ReadGlotterSetting(Key, ""); }

void TLangEditorForm::WriteSettingText(const char* Key, const AnsiString& Value) { WriteGlotterSetting(Key, Value); }

// Name goes in as the proposed text and comes back as the answer, which lets the rename command
// offer the old name. False means the box was cancelled.
bool TLangEditorForm::AskName(const AnsiString& Caption, const AnsiString& Prompt, AnsiString& Name)
{
    TBoxButtons buttons(MButtons1, "");
    return InputQuery(Caption, Prompt, Name);
}

// ------------------------------------------------------------ creation and showing

void TLangEditorForm::FormCreate(TObject* Sender)
{
    AnsiString languageFile = ReadGlotterSetting("LanguageFile", "");
    if (!languageFile.empty()) Glotter1->SetLanguageFile(languageFile);
    Glotter1->Translate(ReadGlotterSetting("Language", "English"), false);
    // -1 stands for no remembered language; FormShow then chooses one by name.
    FLastLanguageID = ReadIntegerSetting("LastLanguageID", -1);
    LookupText->SetChecked(ReadIntegerSetting("LastLookupState", 0) != 0);
    FExpanded = false;
}

// Also called directly after a language is added or renamed, so it rebuilds the whole list and may
// run any number of times. The language with the remembered ID is selected first. Failing that,
// the name shown before the rebuild is tried or, if there was none, the default language and then
// the store's first entry. Item 0 is the last resort.
void TLangEditorForm::FormShow(TObject* Sender)
{
    EraseGridValues();
    // Has to be read before the list is cleared.
    const AnsiString remembered = LanguageListBox->GetText();
    LanguageListBox->SetItemIndex(-1);
    LanguageListBox->Clear();
    if (FGlotter) {
        for (PLangText entry : *FGlotter->Languages()) {
            if (!entry || entry->Kind != rkLanguage) continue;
            // Noted before the test for hidden languages, so the design language is known even
            // when it is not listed.
            if (entry->LanguageID == 0) FDesignLanguage = entry->Text;
            if (FHiddenLanguages && FHiddenLanguages->IndexOf(entry->Text) != -1) continue;
            int item = LanguageListBox->Items()->Add(entry->Text);
            AttachIcon(item, entry);
            if (FLastLanguageID != -1 && FLastLanguageID == entry->LanguageID)
                LanguageListBox->SetItemIndex(item);
        }
    }
    TStrings* items = LanguageListBox->Items();
    if (items->Count() > 0 && LanguageListBox->ItemIndex() == -1) {
        int item = -1;
        if (!remembered.empty()) {
            item = items->IndexOf(remembered);
        } else if (FGlotter) {
            item = items->IndexOf(FGlotter->DefaultLanguage());
            if (item == -1 && FGlotter->Languages()->Count() > 0)
                item = items->IndexOf(FGlotter->Languages()->Items(0)->Text);
        }
        LanguageListBox->SetItemIndex(item == -1 ? 0 : item);
    }
    LanguageListBoxChange(LanguageListBox);
    UpdateFormList();
    // A maximum length of 0 means no limit.
    EditDropDown->SetMaxLength(0);
}

void TLangEditorForm::FormDestroy(TObject* Sender)
{
    if (!FormList) return;
    TScreenCursorScope busy;
    TStrings* items = FormList->Items();
    // The objects attached to items 1 and up belong to this form and are deleted here; item 0 is
    // left alone. Each slot is set to null after its object is deleted, so the list never keeps a
    // dangling pointer.
    for (int i = 1; i < items->Count(); ++i) {
        delete items->Objects(i);
        items->PutObject(i, nullptr);
    }
}

void TLangEditorForm::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    // Ctrl+Alt+E opens another editor, this time for the dialog's own texts.
    if (Key == 'E' && HasBothCtrlAndAlt(Shift)) Glotter1->Edit(nullptr);
}

// ---------------------------------------------------------------------- languages

TLangText* TLangEditorForm::SelectedLanguageEntry() const
{
    if (!FGlotter || LanguageListBox->ItemIndex() < 0) return nullptr;
    // With false the result is a position in the store, negative if the name is unknown, so it can
    // index Items directly.
    int slot = FGlotter->FindLanguage(SelectedLanguage(), false);
    return slot < 0 ? nullptr : FGlotter->Languages()->Items(slot);
}

AnsiString TLangEditorForm::SelectedLanguage() const
{
    int item = LanguageListBox->ItemIndex();
    return item < 0 ? AnsiString() : LanguageListBox->Items()->Get(item);
}

void TLangEditorForm::SelectLanguage(const AnsiString& Name)
{
    // A name that is not in the list gives -1, which clears the selection.
    LanguageListBox->SetItemIndex(LanguageListBox->Items()->IndexOf(Name));
}

// An entry without an icon must detach actively: icons are kept by position, so the item would
// otherwise show the one left by its predecessor at that place.
void TLangEditorForm::AttachIcon(int Item, TLangText* Entry)
{
    if (Entry && Entry->Icon)
        LanguageListBox->AttachIcon(Item, Entry->Icon);
    else
        LanguageListBox->DetachIcon(Item);
}

void TLangEditorForm::AttachStoreIcons()
{
    TStrings* items = LanguageListBox->Items();
    for (int item = 0; item < items->Count(); ++item) {
        int slot = FGlotter->FindLanguage(items->Get(item), false);
        AttachIcon(item, slot < 0 ? nullptr : FGlotter->Languages()->Items(slot));
    }
    // After a deletion the list is one item shorter than the row of icons. With four languages and
    // one deleted, items 0 to 2 are set anew above and position 3 still holds the old last icon,
    // which is dropped here.
    LanguageListBox->DetachIcon(items->Count());
}

void TLangEditorForm::SetLanguageButtons(bool Selected)
{
    // The casts give the braced list a single element type; with the different button classes side
    // by side the compiler could not deduce one.
    for (TControl* button : {static_cast<TControl*>(LangImageBrowse), static_cast<TControl*>(LangImageClear),
             static_cast<TControl*>(LangRenameBtn), static_cast<TControl*>(LangDeleteBtn),
             static_cast<TControl*>(PropAddBtn), static_cast<TControl*>(CopyFromBtn),
             static_cast<TControl*>(ExpandAllBtn)})
        button->SetEnabled(Selected);
}

// Empties and locks the value editor, then sets the buttons from the general to the particular:
// all are switched on together, and the later tests switch off those that do not apply. The order
// matters, because each later SetEnabled overrides the earlier one.
void TLangEditorForm::LanguageListBoxChange(TObject* Sender)
{
    EditDropDown->SetEnabled(false);
    EditDropDown->SetText("");
    EditDropDown->SetColor(clBtnFace);
    EditDropDown->SetStyle(csSimple);
    EditDropDown->SetVisible(true);
    EraseGridValues();
    // Pending messages, repaints among them, are handled here and may run other handlers, so the
    // selection is read only after this call.
    Application->ProcessMessages();

    const int item = LanguageListBox->ItemIndex();
    SaveBtn->SetEnabled(true);
    if (item < 0) {
        // Without a selection there is nothing to act on, and the outline is emptied so that it
        // does not go on showing the previous language's properties.
        SetLanguageButtons(false);
        PropList->Clear();
        return;
    }
    SetLanguageButtons(true);
    LangImageClear->SetEnabled(LanguageListBox->GetIcon(item) != nullptr);
    PropertiesWindow->SetVisible(true);
    // Properties can be added at design time, and at run time unless DisableBrowseAtRunTime is
    // set. Without an edited object the button stays off.
    PropAddBtn->SetEnabled(FGlotter
        && (FGlotter->ComponentState().Contains(csDesigning) || !FGlotter->DisableBrowseAtRunTime()));

    const AnsiString language = SelectedLanguage();
    // The design language can be neither deleted nor filled here, and with any FormList item after
    // the first the same three commands are closed for every language. This has to follow the line
    // that enables PropAddBtn, or it would be undone.
    if (language == FDesignLanguage || FormList->ItemIndex() >= 1) {
        LangDeleteBtn->SetEnabled(false);
        PropAddBtn->SetEnabled(false);
        CopyFromBtn->SetEnabled(false);
    }
    TCustomOutline* outline = PropList;
    AddUsedProp(outline, language, false);
    SetNextProp();
}

// NOTE: the translator text format keeps a language in a section header and every
// key on one line, so a name with a line break or "]" could never be exported.
bool TLangEditorForm::IsStorableLanguageName(const AnsiString& Name)
{
    // Looks for any one of the three characters: "A]" is refused, while "A[" passes. An empty name
    // is refused as well.
    return !Name.empty() && Name.find_first_of("\r\n]") == AnsiString::npos;
}

void TLangEditorForm::LangAddBtnClick(TObject* Sender)
{
    AnsiString name;
    if (!FGlotter) return;
    // Cancelling and confirming an empty name both end without a message; other unusable names
    // reach the error box below.
    if (!AskName(Text("LangAddBtn_NewLangCaption"), Text("LangAddBtn_NewLangName"), name) || name.empty())
        return;
    // The name is tested first, so AddLanguage is never called with one that could not be
    // exported.
    if (IsStorableLanguageName(name) && FGlotter->AddLanguage(name, nullptr)) {
        FGlotter->UpdateList(false);
        FormShow(this);
        // FormShow selects by remembered ID or name, which need not be the new language, so that
        // is selected explicitly and the dependent controls are refreshed once more.
        SelectLanguage(name);
        LanguageListBoxChange(LanguageListBox);
    } else {
        ShowError(Format(Text("LangAddBtn_Fail"), {name}));
    }
}

void TLangEditorForm::LangDeleteBtnClick(TObject* Sender)
{
    const int item = LanguageListBox->ItemIndex();
    if (item < 0 || !FGlotter) return;
    const AnsiString name = SelectedLanguage();
    AnsiString prompt = Format(Text("LangDeleteBtn_Prompt"), {name});
    if (PropList->ItemCount() > 0) prompt += "\r\n" + Text("LangDeleteBtn_Prompt2");
    if (!Confirm(prompt, Text("LangDeleteBtn_Title"))) return;
    // The store goes first: if it refuses, the list is still untouched and goes on matching it.
    if (!FGlotter->DeleteLanguage(name)) {
        ShowError(Format(Text("LangDeleteBtn_Fail"), {name}));
        return;
    }
    LanguageListBox->Items()->Delete(item);
    // Icons stay by position, so the items after the deleted one take theirs again.
    AttachStoreIcons();
    const int count = LanguageListBox->Items()->Count();
    // Selects the language that moved into the gap, or else the last one. Of three languages,
    // deleting item 1 selects the former item 2, now at 1; deleting item 2 leaves a count of 2 and
    // selects item 1. When none is left, -1 clears the selection.
    LanguageListBox->SetItemIndex(item < count ? item : count - 1);
    LanguageListBoxChange(LanguageListBox);
}

void TLangEditorForm::LangRenameBtnClick(TObject* Sender)
{
    if (!FGlotter || LanguageListBox->ItemIndex() < 0) return;
    const AnsiString oldName = SelectedLanguage();
    AnsiString newName = oldName;
    if (!AskName(Format(Text("LangRenameBtn_Caption"), {oldName}), Text("LangRenameBtn_Name"), newName))
        return;
    const int slot = FGlotter->FindLanguage(oldName, false);
    // The old name is looked up again in the store, since the list holds only copies of the names.
    if (slot == -1 || !IsStorableLanguageName(newName)) {
        ShowError(Format(Text("LangRenameBtn_Fail"), {newName}));
        return;
    }
    // Store names are exact, so a name that differs only in letter case is free.
    if (FGlotter->FindLanguage(newName, false) != -1) {
        ShowError(Format(Text("LangRenameBtn_Exist"), {newName}));
        return;
    }
    PLangText entry = FGlotter->Languages()->Items(slot);
    // Only the language entry's name changes. The property texts refer to their language by
    // LanguageID, so they stay attached to it without being touched.
    TGlotter::AssignString(entry->Text, newName);
    // LanguageListBoxChange recognises the design language by name, so this copy has to follow the
    // rename.
    if (oldName == FDesignLanguage) FDesignLanguage = newName;
    WriteLastLanguageID(entry->LanguageID);
    FormShow(this);
}

void TLangEditorForm::WriteLastLanguageID(int ID) { WriteGlotterSetting("LastLanguageID", IntToStr(ID)); }

void TLangEditorForm::LangImageBrowseClick(TObject* Sender)
{
    const int item = LanguageListBox->ItemIndex();
    if (item < 0 || !FGlotter) return;
    const AnsiString language = SelectedLanguage();
    MOpenDialog1->SetFilter(Text("LangImageBrowse_Filter"));
    MOpenDialog1->SetTitle(Format(Text("LangImageBrowse_Title"), {language}));
    MOpenDialog1->SetDefaultExt("");
    if (!MOpenDialog1->Execute()) return;
    HICON handle = ExtractIcon(nullptr, MOpenDialog1->FileName(), 0);
    // 0: the file holds no icon; 1: it is no icon, executable or library file.
    if (handle == nullptr || handle == reinterpret_cast<HICON>(1)) return;
    // The handle from ExtractIcon has to be destroyed by its receiver, so both the normal and the
    // failing path do it, after the TIcon that uses it has left its scope.
    try {
        TIcon icon;
        icon.SetHandle(handle);
        FGlotter->AddIcon(language, &icon);
        LanguageListBox->AttachIcon(item, &icon);
        LanguageListBox->Invalidate();
    } catch (...) {
        DestroyIcon(handle);
        throw;
    }
    DestroyIcon(handle);
    LangImageClear->SetEnabled(true);
}

void TLangEditorForm::LangImageClearClick(TObject* Sender)
{
    const int item = LanguageListBox->ItemIndex();
    // An item without an icon has nothing to clear, so the store is not called.
    if (item < 0 || !LanguageListBox->GetIcon(item) || !FGlotter) return;
    LanguageListBox->DetachIcon(item);
    FGlotter->RemoveIcon(SelectedLanguage());
    LanguageListBox->Invalidate();
    // Matches LanguageListBoxChange, which enables this button only while the selected item has an
    // icon.
    LangImageClear->SetEnabled(false);
}

// -------------------------------------------------------------- closing and help

void TLangEditorForm::OKBtnClick(TObject* Sender)
{
    // The form list goes back to its first item, and its handler is called so that the rest of the
    // dialog follows, before the settings are written.
    if (FormList->ItemIndex() != 0 && FormList->Items()->Count() > 0) {
        FormList->SetItemIndex(0);
        FormListChange(FormList);
    }
    const AnsiString language = SelectedLanguage();
    // With no language selected -1 is saved, the same value FormCreate assumes when the setting is
    // missing, so the next session starts without a remembered language.
    WriteLastLanguageID(FGlotter && !language.empty() ? FGlotter->FindLanguage(language, true) : -1);
    WriteGlotterSetting("LastLookupState", LookupText->Checked() ? "1" : "0");
    auto* control = dynamic_cast<TComponent*>(Sender);
    // A sender named CancelBtn also passes through the code above, so its settings are saved too;
    // it is the only one for which this method closes the form itself.
    if (control && control->Name() == "CancelBtn") Close();
}

void TLangEditorForm::HelpBtnClick(TObject* Sender)
{
    ShowDialogHelp(Glotter1);
}

void TLangEditorForm::PropAddBtnClick(TObject* Sender)
{
    if (!FGlotter || LanguageListBox->ItemIndex() < 0) return;
    const AnsiString language = SelectedLanguage();
    const TCursor saved = Screen->Cursor();
    auto* picker = new TAddPropertiesForm(Application);
    try {
        // The language is appended to the caption, which works because each click creates a new
        // picker; a reused one would collect names.
        picker->SetCaption(picker->Caption() + language);
        // The picker gets its object, its editor and its language before ShowModal, because that
        // call returns only when the picker is closed.
        picker->FGlotter = FGlotter;
        picker->FEditor = this;
        picker->FLanguageName = language;
        const bool accepted = picker->ShowModal() == mrOk;
        // Set after the picker has closed, so the hourglass covers the rebuilding of the outline
        // but not the picker itself.
        Screen->SetCursor(crHourGlass);
        if (accepted) {
            TCustomOutline* outline = PropList;
            AddUsedProp(outline, language, false);
            // Outline items count from 1, so this is the first one. If it has children it is
            // expanded and its first child selected, which gives the click handler below a
            // property to show.
            if (PropList->ItemCount() > 0 && PropList->Items(1)->HasItems()) {
                Application->ProcessMessages();
                PropList->Items(1)->Expand();
                PropList->SetSelectedItem(PropList->Items(1)->GetFirstChild());
            }
            Application->ProcessMessages();
            if (PropList->OnClick) PropList->OnClick(PropList);
        }
    } catch (...) {
        // Frees the picker and puts the cursor back before passing the error on; the normal path
        // repeats both steps below.
        delete picker;
        Screen->SetCursor(saved);
        throw;
    }
    delete picker;
    Screen->SetCursor(saved);
    // Runs after a cancelled picker as well, so the value display matches the outline's selection
    // in either case.
    if (PropList->OnClick) PropList->OnClick(PropList);
}

void TLangEditorForm::Glotter1Click(TObject* Sender)
{
    // Remembers the language picked for the dialog's own texts. The next FormCreate reads it, here
    // and in the copy dialog, and uses English if it was never written.
    if (PLangText entry = Glotter1->SelectedLanguage()) WriteGlotterSetting("Language", entry->Text);
}
