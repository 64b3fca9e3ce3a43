// TLangEditorForm: moving texts between the stores and files. A ".LAN" file
// takes or gives the current form's store whole; a text file takes the chosen
// forms and languages, each form visited through the form list so that pending
// edits are written back and stores are loaded as the developer's own choice
// would do it. Also the copy-from dialog, which fills a language in one step.
#include <memory>

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "editor/Copyfrom.h"
#include "editor/Langedit.h"
#include "editor/Load.h"
#include "editor/Save.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Files.h"

namespace {

// Switches MButtons1's translation on for the lifetime of one box.
class TTranslatedButtons {
public:
    explicit TTranslatedButtons(TMButtons* Buttons)
        : FButtons(Buttons)
    {
        FButtons->SetTranslate(true);
    }
    ~TTranslatedButtons() { FButtons->SetTranslate(false); }
    TTranslatedButtons(const TTranslatedButtons&) = delete;
    TTranslatedButtons& operator=(const TTranslatedButtons&) = delete;

private:
    TMButtons* FButtons;
};

int Box(TLangEditorForm* Editor, const AnsiString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons)
{
    TTranslatedButtons translated(Editor->MButtons1);
    return MessageDlg(Message, Type, Buttons, 0);
}

AnsiString Message(TLangEditorForm* Editor, const char* Key, std::initializer_list<TVarRec> Args)
{
    return Format(Editor->Glotter1->GetString(Key), Args);
}

bool IsLanFile(const AnsiString& FileName) { return UpperCase(ExtractFileExt(FileName)) == ".LAN"; }

void CollectSelected(TListBox* List, TStrings* Into)
{
    for (int i = 0; i < List->Items()->Count(); ++i)
        if (List->Selected(i)) Into->Add(List->Items()->Get(i));
}

AnsiString SelectedForm(TLangEditorForm* Editor)
{
    const int item = Editor->FormList->ItemIndex();
    return item < 0 ? AnsiString() : Editor->FormList->Items()->Get(item);
}

// Selects a form as the developer does, so that the form list's change handler
// writes back the form being left and makes the chosen form's store current.
void SelectFormAndChange(TLangEditorForm* Editor, int Item)
{
    Editor->FormList->SetItemIndex(Item);
    if (Editor->FormList->OnChange) Editor->FormList->OnChange(Editor->FormList);
}

bool ChooseFile(TLangEditorForm* Editor, const AnsiString& FileName)
{
    TMOpenDialog* dialog = Editor->MOpenDialog1;
    dialog->SetFilter(Editor->Glotter1->GetString("LoadBtn_Filter"));
    dialog->SetTitle(Editor->Glotter1->GetString("LoadBtn_Title"));
    dialog->SetDefaultExt("LAN");
    dialog->SetFileName(FileName);
    return dialog->Execute();
}

// A file that does not exist yet is created and deleted again, so that a folder
// that takes no new files is known before anything is written.
bool CanCreate(const AnsiString& FileName)
{
    THandle handle = FileCreate(FileName);
    const bool created = handle != INVALID_HANDLE_VALUE;
    if (created) FileClose(handle);
    DeleteFile(FileName);
    return created;
}

// NOTE: a new file that cannot be created is reported like a failed save;
// saying nothing would leave the developer believing the texts were saved.
bool MayWrite(TLangEditorForm* Editor, const AnsiString& FileName)
{
    if (FileExists(FileName)) {
        if (!IsLanFile(FileName) || TGlotter::IsLanguageFile(FileName)) return true;
        return Box(Editor, Message(Editor, "SaveBtn_NoLangFile", {FileName}), mtConfirmation,
                   {mbYes, mbNo, mbCancel})
            == mrYes;
    }
    if (CanCreate(FileName)) return true;
    Box(Editor, Message(Editor, "SaveBtn_Fail", {FileName}), mtError, {mbOK});
    return false;
}

void SaveLanguageFile(TLangEditorForm* Editor, const AnsiString& FileName)
{
    const AnsiString section = SelectedForm(Editor);
    if (Editor->FGlotter->SaveToFile(FileName, section))
        Box(Editor, Message(Editor, "SaveBtn_Success", {FileName, section}), mtInformation, {mbOK});
    else
        Box(Editor, Message(Editor, "SaveBtn_Fail", {FileName}), mtError, {mbOK});
}

void ExportForms(TLangEditorForm* Editor, const AnsiString& FileName, TStrings* Forms, TStrings* Languages)
{
    const int remembered = Editor->FormList->ItemIndex();
    {
        TScreenCursorScope busy;
        for (int i = 0; i < Forms->Count(); ++i) {
            const int item = Editor->FormList->Items()->IndexOf(Forms->Get(i));
            if (item == -1) continue;
            SelectFormAndChange(Editor, item);
            Editor->FGlotter->Export(FileName, Forms->Get(i), Languages);
        }
    }
    SelectFormAndChange(Editor, remembered);
}

void ImportText(TLangEditorForm* Editor, const AnsiString& FileName)
{
    auto dialog = std::make_unique<TLoadFrom>(Editor);
    dialog->FFileName = FileName;
    dialog->FEditor = Editor;
    Editor->FLoading = true;
    if (dialog->ShowModal() != mrOk) return;
    TStringList forms;
    TStringList languages;
    CollectSelected(dialog->FormList, &forms);
    CollectSelected(dialog->LangList, &languages);
    dialog.reset();
    if (forms.Count() == 0 || languages.Count() == 0) return;
    TScreenCursorScope busy;
    for (int i = 0; i < forms.Count(); ++i) {
        const int item = Editor->FormList->Items()->IndexOf(forms.Get(i));
        if (item == -1) continue;
        SelectFormAndChange(Editor, item);
        Editor->FGlotter->Import(FileName, forms.Get(i), &languages);
        // NOTE: a component without a language file keeps its texts in the form
        // itself: there is no file to write them back to.
        if (!Editor->FGlotter->LanguageFile().empty()) Editor->FModified = true;
    }
}

} // namespace

void TLangEditorForm::SaveBtnClick(TObject* Sender)
{
    if (!FGlotter) return;
    auto dialog = std::make_unique<TSaveTo>(this);
    dialog->FEditor = this;
    TStringList languages;
    TStringList forms;
    if (dialog->ShowModal() != mrOk) return;
    CollectSelected(dialog->LangList, &languages);
    CollectSelected(dialog->FormList, &forms);
    dialog.reset();
    if (languages.Count() == 0 || forms.Count() == 0) return;
    if (!ChooseFile(this, FGlotter->PathName(FGlotter->LanguageFile()))) return;
    const AnsiString fileName = MOpenDialog1->FileName();
    if (!MayWrite(this, fileName)) return;
    if (IsLanFile(fileName))
        SaveLanguageFile(this, fileName);
    else
        ExportForms(this, fileName, &forms, &languages);
}

void TLangEditorForm::LoadBtnClick(TObject* Sender)
{
    if (!FGlotter) return;
    if (!ChooseFile(this, "")) return;
    const AnsiString fileName = MOpenDialog1->FileName();
    // Another form's store has no live form to show what it loaded.
    if (FormList->ItemIndex() != 0) FGlotter->SetRefreshAfterLoad(false);
    auto finish = [&] {
        FGlotter->SetRefreshAfterLoad(true);
        SelectFormAndChange(this, 0);
        FLoading = false;
    };
    try {
        if (IsLanFile(fileName)) {
            if (!FGlotter->LoadFromFile(fileName, SelectedForm(this)))
                Box(this, Message(this, "LoadBtn_InvalidName", {fileName}), mtError, {mbOK});
        } else {
            ImportText(this, fileName);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TLangEditorForm::CopyFromBtnClick(TObject* Sender)
{
    if (!FGlotter) return;
    auto dialog = std::make_unique<TCopyFromForm>(this);
    dialog->FGlotter = FGlotter;
    dialog->FEditor = this;
    dialog->FTargetLanguage = SelectedLanguage();
    dialog->FPropList = PropList;
    const bool copied = dialog->ShowModal() == mrOk;
    dialog.reset();
    if (copied) LanguageListBoxChange(LanguageListBox);
}
