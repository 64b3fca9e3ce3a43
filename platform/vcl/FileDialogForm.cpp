/*
 * Runs the file-open and file-save form: it lists a folder, lets the user move about, and hands
 * the chosen paths to the dialog object it was built for. FFolder and FMask hold the state, and
 * ChangeFolder is the one place that fills both lists from them. The OK button and a double click
 * on a file both end in AcceptName, which may change the mask, enter a folder, or check the names
 * and close the form. Results reach the dialog through Accept only after every name has passed
 * CheckName and OnCanClose has agreed.
 */
#include "platform/vcl/FileDialogForm.h"

#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/windows/Files.h"

namespace {

constexpr int IdFileNameLabel = 1090;
constexpr int IdFileNameEdit = 1152;
constexpr int IdFileList = 1120;
constexpr int IdTypeLabel = 1089;
constexpr int IdTypeCombo = 1136;
constexpr int IdFolderText = 1088;
constexpr int IdFolderList = 1121;
constexpr int IdLookInLabel = 1091;
constexpr int IdLookInCombo = 1137;
constexpr int IdReadOnly = 1040;
constexpr int IdNetwork = 1037;

// Told apart from real folders by its text alone. No listed folder can clash with it, since
// ListFolder leaves out names beginning with a dot.
const char* const ParentItem = "..";

// Names of a multiple selection are typed, or put by the file list, in quotes.
std::vector<AnsiString> SplitQuotedNames(const AnsiString& Text)
{
    std::vector<AnsiString> names;
    size_t index = 0;
    while (index < Text.size()) {
        // Text outside the quotes is ignored: "a.txt" "b c.txt" gives two names, and the blank
        // between the pairs is skipped.
        size_t open = Text.find('"', index);
        if (open == AnsiString::npos) break;
        size_t close = Text.find('"', open + 1);
        // A missing closing quote lets the last name run to the end of the text.
        if (close == AnsiString::npos) close = Text.size();
        AnsiString name = Text.substr(open + 1, close - open - 1);
        if (!Trim(name).empty()) names.push_back(name);
        index = close + 1;
    }
    return names;
}

} // namespace

// The order matters: the controls must exist before they are filled, and both the mask from
// FillTypes and the list in FMounts must be ready before the first ChangeFolder, which uses them.
TFileDialogForm::TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog)
    : TDialogForm(AOwner)
    , FDialog(Dialog)
{
    SetCaption(Dialog->Title().empty() ? Dialog->DefaultTitle() : Dialog->Title());
    CreateControls(Dialog->IsSaveDialog());
    FillTypes();
    FMounts = MountPoints();
    FillMounts();
    AnsiString name;
    AnsiString start = StartFolder(name);
    FFileNameEdit->SetText(name);
    // FFolder is still empty here, so a start folder that cannot be read gives no message and the
    // root is tried instead.
    if (!ChangeFolder(start)) ChangeFolder("/");
    SetActiveControl(FFileNameEdit);
}

void TFileDialogForm::CreateControls(bool Save)
{
    TOpenOptions options = FDialog->Options();
    SetClientWidth(384);
    SetClientHeight(236);
    AddText(IdFileNameLabel, "File &name:", 8, 6, 140);
    FFileNameEdit = AddEdit(IdFileNameEdit, 8, 24, 140);
    FFileList = AddListBox(IdFileList, 8, 50, 140, 120);
    FFileList->SetMultiSelect(options.Contains(ofAllowMultiSelect));
    AddText(IdTypeLabel, "Files of &type:", 8, 180, 140);
    FTypeCombo = AddComboBox(IdTypeCombo, csDropDownList, 8, 198, 140);
    AddText(-1, "&Folders:", 156, 6, 130);
    FFolderText = AddText(IdFolderText, "", 156, 24, 130);
    // A folder name may contain "&", which would otherwise be taken as an accelerator mark and not
    // shown.
    FFolderText->SetShowAccelChar(false);
    FFolderList = AddListBox(IdFolderList, 156, 50, 130, 120);
    AddText(IdLookInLabel, "Look &in:", 156, 180, 130);
    FLookInCombo = AddComboBox(IdLookInCombo, csDropDownList, 156, 198, 130);
    TButton* ok = AddButton(IDOK, Save ? "&Save" : "&Open", 300, 6);
    ok->SetDefault(true);
    ok->SetTabStop(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 300, 34);
    cancel->SetCancel(true);
    // Cancel closes the form through its modal result alone. The OK button gets none, because
    // AcceptName must be able to keep the form open.
    cancel->SetModalResult(mrCancel);
    cancel->SetTabStop(true);
    TButton* help = AddButton(IdHelp, "&Help", 300, 62);
    help->SetVisible(options.Contains(ofShowHelp));
    FReadOnlyCheck = AddCheckBox(IdReadOnly, "&Read only", 300, 98, 80);
    FReadOnlyCheck->SetVisible(!options.Contains(ofHideReadOnly));
    FReadOnlyCheck->SetChecked(options.Contains(ofReadOnly));
    // NOTE: the platform browses no network, so the button is never shown.
    AddButton(IdNetwork, "Net&work...", 300, 126)->SetVisible(false);

    FFileList->OnClick = [this](TObject* Sender) { FileListClick(Sender); };
    FFileList->OnDblClick = [this](TObject* Sender) { FileListDblClick(Sender); };
    FFolderList->OnDblClick = [this](TObject* Sender) { FolderListDblClick(Sender); };
    FTypeCombo->OnChange = [this](TObject* Sender) { TypeComboChange(Sender); };
    FLookInCombo->OnChange = [this](TObject* Sender) { LookInComboChange(Sender); };
    ok->OnClick = [this](TObject* Sender) { OKButtonClick(Sender); };
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
}

void TFileDialogForm::FillTypes()
{
    FFilters = ParseFileFilter(FDialog->Filter());
    for (const TFileFilterItem& item : FFilters)
        FTypeCombo->Items()->Add(item.Description);
    // FilterIndex counts from 1 and the list from 0, so 2 selects the second filter. A value out
    // of range falls back to the first one. Without filters FMask stays empty, and every file is
    // listed.
    int index = FDialog->FilterIndex() - 1;
    if (index < 0 || index >= static_cast<int>(FFilters.size())) index = 0;
    if (!FFilters.empty()) {
        FTypeCombo->SetItemIndex(index);
        FMask = FFilters[index].Mask;
    }
}

void TFileDialogForm::FillMounts()
{
    // The items go in the order of FMounts, because LookInComboChange uses the item index as an
    // index into that vector.
    for (const AnsiString& mount : FMounts)
        FLookInCombo->Items()->Add(mount);
}

// The folder to start in and the name to show: a folder in FileName comes first,
// then InitialDir, then the current directory.
AnsiString TFileDialogForm::StartFolder(AnsiString& Name) const
{
    AnsiString current = CurrentFolder();
    AnsiString fileName = FDialog->FileName();
    // The name is handed back even when its folder does not exist and a later choice supplies the
    // folder.
    Name = ExtractFileName(fileName);
    if (!ExtractFilePath(fileName).empty()) {
        AnsiString folder = ResolvePath(current, ExtractFilePath(fileName));
        if (DirectoryExists(folder)) return folder;
    }
    if (!FDialog->InitialDir().empty()) {
        AnsiString folder = ResolvePath(current, FDialog->InitialDir());
        if (DirectoryExists(folder)) return folder;
    }
    return current;
}

// The new folder is listed before anything on the form changes, so a failure leaves the old
// folder, its lists and FFolder as they were. A relative Path is taken from the folder shown, or
// from the current directory when none is shown yet.
bool TFileDialogForm::ChangeFolder(const AnsiString& Path)
{
    AnsiString folder = ResolvePath(FFolder.empty() ? CurrentFolder() : FFolder, Path);
    TFolderListing listing = ListFolder(folder, FMask);
    if (!listing.Readable) {
        if (!FFolder.empty()) Ask(folder + "\nThe folder cannot be opened.", MB_OK | MB_ICONWARNING);
        return false;
    }
    FFolder = folder;
    FFolderText->SetCaption(folder);
    TStrings* folders = FFolderList->Items();
    folders->BeginUpdate();
    folders->Clear();
    // The root has no parent to go back to.
    if (folder != "/") folders->Add(ParentItem);
    for (const AnsiString& name : listing.Folders)
        folders->Add(name);
    folders->EndUpdate();
    TStrings* files = FFileList->Items();
    files->BeginUpdate();
    files->Clear();
    for (const AnsiString& name : listing.Files)
        files->Add(name);
    files->EndUpdate();
    AnsiString mount = MountPointOf(folder, FMounts);
    // FMounts starts with "/", so MountPointOf returns one of the combo's own items.
    FLookInCombo->SetItemIndex(FLookInCombo->Items()->IndexOf(mount));
    // Called last, when FFolder and both lists already agree. It also fires for the first folder,
    // while the form is being constructed, and after each successful Refresh.
    if (FDialog->OnFolderChange) FDialog->OnFolderChange(FDialog);
    return true;
}

// Lists the same folder again, which is how a changed FMask takes effect.
void TFileDialogForm::Refresh() { ChangeFolder(FFolder); }

std::vector<AnsiString> TFileDialogForm::TypedNames() const
{
    AnsiString text = Trim(FFileNameEdit->Text());
    // Quotes have a meaning only at the start of the text and with multiple selection allowed.
    // Otherwise the whole trimmed text is a single name, blanks included.
    if (FDialog->Options().Contains(ofAllowMultiSelect) && !text.empty() && text[0] == '"')
        return SplitQuotedNames(text);
    if (text.empty()) return {};
    return {text};
}

// With the default "txt", "notes" becomes "notes.txt" and "notes.md" stays. The dot is added here,
// so DefaultExt is expected without one.
AnsiString TFileDialogForm::WithDefaultExt(const AnsiString& Path) const
{
    AnsiString extension = FDialog->DefaultExt();
    if (extension.empty() || !ExtractFileExt(ExtractFileName(Path)).empty()) return Path;
    // When opening, a file that really has no extension is taken as typed.
    if (!FDialog->IsSaveDialog() && FileExists(Path)) return Path;
    return Path + "." + extension;
}

// The tests run from the folder to the file, and the first one that fails shows its own message.
// AcceptName calls this for each name after the default extension is added, so the file tested is
// the one that will be returned.
bool TFileDialogForm::CheckName(const AnsiString& Path)
{
    TOpenOptions options = FDialog->Options();
    bool mustExist = options.Contains(ofFileMustExist);
    // ofFileMustExist implies the folder test, so a wrong folder is reported as such and not as a
    // missing file.
    if (!DirectoryExists(ExtractFileDir(Path)) && (mustExist || options.Contains(ofPathMustExist))) {
        Ask(Path + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!FileExists(Path)) {
        if (mustExist) {
            Ask(Path + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (options.Contains(ofCreatePrompt))
            return Ask(Path + "\nThis file does not exist.\nDo you want to create it?",
                       MB_YESNO | MB_ICONQUESTION)
                == IDYES;
        return true;
    }
    // From here on the file exists, so the read-only and overwrite questions are about a real
    // file.
    if (options.Contains(ofNoReadOnlyReturn) && IsReadOnlyFile(Path)) {
        Ask(Path + "\nThis file is set to read-only.\nTry again with a different file name.",
            MB_OK | MB_ICONWARNING);
        return false;
    }
    if (FDialog->IsSaveDialog() && options.Contains(ofOverwritePrompt))
        return Ask(Path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) == IDYES;
    return true;
}

// OnCanClose sees the dialog's FileName and Files as they would be; a refusal
// puts the previous ones back.
bool TFileDialogForm::AskCanClose(const std::vector<AnsiString>& Chosen)
{
    // Without a handler nobody can refuse, and the dialog's properties are left untouched. Chosen
    // must not be empty, since its first entry becomes FileName.
    if (!FDialog->OnCanClose) return true;
    AnsiString previousName = FDialog->FileName();
    TStringList previousFiles;
    // A copy is needed because the dialog's own list is cleared and refilled below.
    previousFiles.Assign(FDialog->Files());
    TOpenOptions previousOptions = FDialog->Options();
    int previousIndex = FDialog->FilterIndex();
    FDialog->SetFileName(Chosen.front());
    FDialog->Files()->Clear();
    for (const AnsiString& file : Chosen)
        FDialog->Files()->Add(file);
    bool canClose = true;
    FDialog->OnCanClose(FDialog, canClose);
    if (!canClose) {
        FDialog->SetFileName(previousName);
        FDialog->Files()->Assign(&previousFiles);
        // The handler is free to change the options and the filter index as well, so a refusal
        // undoes those too.
        FDialog->SetOptions(previousOptions);
        FDialog->SetFilterIndex(previousIndex);
    }
    return canClose;
}

bool TFileDialogForm::AcceptName()
{
    std::vector<AnsiString> names = TypedNames();
    if (names.empty()) {
        // With nothing typed, OK enters the folder selected in the folder list, if there is one.
        EnterFolderItem(FFolderList->ItemIndex());
        return false;
    }
    if (names.size() == 1) {
        // A typed mask such as "*.ico" replaces the one from the type combo until another type is
        // chosen or another mask typed. This and the folder test apply to a single name only.
        if (HasWildcards(names.front())) {
            FMask = names.front();
            Refresh();
            return false;
        }
        AnsiString path = ResolvePath(FFolder, names.front());
        if (DirectoryExists(path)) {
            // The edit is cleared only after the folder was entered, so a refused name remains
            // there to be corrected.
            if (ChangeFolder(path)) FFileNameEdit->SetText("");
            return false;
        }
    }
    std::vector<AnsiString> chosen;
    for (const AnsiString& name : names) {
        AnsiString path = WithDefaultExt(ResolvePath(FFolder, name));
        // One bad name stops the whole selection before the dialog has received anything.
        if (!CheckName(path)) return false;
        chosen.push_back(path);
    }
    if (!AskCanClose(chosen)) return false;
    // Back to counting from 1: the first item, index 0, is reported as 1. Without filters the
    // dialog keeps the index it had.
    int filterIndex = FFilters.empty() ? FDialog->FilterIndex() : FTypeCombo->ItemIndex() + 1;
    FDialog->Accept(chosen, filterIndex, FReadOnlyCheck->Checked());
    SetModalResult(mrOk);
    return true;
}

void TFileDialogForm::EnterFolderItem(int Index)
{
    // The index is -1 when no folder is selected, and then nothing happens.
    if (Index < 0 || Index >= FFolderList->Items()->Count()) return;
    AnsiString item = FFolderList->Items()->Strings(Index);
    ChangeFolder(item == ParentItem ? ParentFolder(FFolder) : ResolvePath(FFolder, item));
}

void TFileDialogForm::FileListClick(TObject* Sender)
{
    TStrings* items = FFileList->Items();
    std::vector<AnsiString> selected;
    for (int index = 0; index < items->Count(); ++index)
        if (FFileList->Selected(index)) selected.push_back(items->Strings(index));
    // One file is shown bare, several as "a.txt" "b.txt", the form that SplitQuotedNames reads
    // back. With none selected, the typed text is left alone.
    if (selected.size() == 1) {
        FFileNameEdit->SetText(selected.front());
    } else if (selected.size() > 1) {
        AnsiString text;
        for (const AnsiString& name : selected)
            text += (text.empty() ? "\"" : " \"") + name + "\"";
        FFileNameEdit->SetText(text);
    }
    if (FDialog->OnSelectionChange) FDialog->OnSelectionChange(FDialog);
}

void TFileDialogForm::FileListDblClick(TObject* Sender)
{
    // The name has to be in the edit first, because AcceptName reads the edit and not the list.
    FileListClick(Sender);
    AcceptName();
}

void TFileDialogForm::FolderListDblClick(TObject* Sender) { EnterFolderItem(FFolderList->ItemIndex()); }

void TFileDialogForm::TypeComboChange(TObject* Sender)
{
    int index = FTypeCombo->ItemIndex();
    if (index < 0 || index >= static_cast<int>(FFilters.size())) return;
    FMask = FFilters[index].Mask;
    // The list is refreshed before OnTypeChange, so the handler finds the files of the new type.
    // OnFolderChange fires on the way if the folder can be read.
    Refresh();
    if (FDialog->OnTypeChange) FDialog->OnTypeChange(FDialog);
}

void TFileDialogForm::LookInComboChange(TObject* Sender)
{
    int index = FLookInCombo->ItemIndex();
    if (index >= 0 && index < static_cast<int>(FMounts.size())) ChangeFolder(FMounts[index]);
}

// The result can be ignored, since AcceptName sets the modal result itself when it succeeds.
void TFileDialogForm::OKButtonClick(TObject* Sender) { AcceptName(); }

GLOTTER_REGISTER_CLASS(TFileDialogForm) { }
