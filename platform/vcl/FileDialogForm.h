#pragma once
// The form of TOpenDialog and TSaveDialog: the classic file-open template.
//
// Controls in sibling order, with their control IDs and texts:
//   1090 "File &name:"      1152 file name edit     1120 file list
//   1089 "Files of &type:"  1136 file type combo
//   -1   "&Folders:"        1088 current folder     1121 folder list
//   1091 "Look &in:"        1137 mount point combo
//   1 "&Open" / "&Save"  2 "Cancel"  1038 "&Help" (ofShowHelp)
//   1040 "&Read only" (hidden by ofHideReadOnly)  1037 "Net&work..." (hidden)
// Choosing a file puts its name into the edit; a double click on a file accepts
// it, on a folder enters it; choosing a mount point enters it.
#include <vector>

#include "platform/vcl/DialogForms.h"
#include "platform/vcl/FileBrowsing.h"

class TOpenDialog;

class TFileDialogForm : public TDialogForm {
    GLOTTER_CLASS(TFileDialogForm, TDialogForm)
public:
    TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog);

    // The folder shown, an absolute path.
    const AnsiString& Folder() const { return FFolder; }
    // Shows Path; false (with a message) when it is not a readable folder.
    bool ChangeFolder(const AnsiString& Path);
    // Takes the edit's text as the OK button does; true when the dialog accepted
    // a file and ends with mrOk.
    bool AcceptName();

    TEdit* FileNameEdit() const { return FFileNameEdit; }
    TListBox* FileList() const { return FFileList; }
    TListBox* FolderList() const { return FFolderList; }
    TComboBox* TypeCombo() const { return FTypeCombo; }
    TComboBox* LookInCombo() const { return FLookInCombo; }

private:
    void CreateControls(bool Save);
    void FillTypes();
    void FillMounts();
    void Refresh();
    AnsiString StartFolder(AnsiString& Name) const;
    std::vector<AnsiString> TypedNames() const;
    AnsiString WithDefaultExt(const AnsiString& Path) const;
    bool CheckName(const AnsiString& Path);
    bool AskCanClose(const std::vector<AnsiString>& Chosen);
    void EnterFolderItem(int Index);

    void FileListClick(TObject* Sender);
    void FileListDblClick(TObject* Sender);
    void FolderListDblClick(TObject* Sender);
    void TypeComboChange(TObject* Sender);
    void LookInComboChange(TObject* Sender);
    void OKButtonClick(TObject* Sender);

    TOpenDialog* FDialog;
    std::vector<TFileFilterItem> FFilters;
    std::vector<AnsiString> FMounts;
    AnsiString FFolder;
    AnsiString FMask;
    TEdit* FFileNameEdit = nullptr;
    TListBox* FFileList = nullptr;
    TComboBox* FTypeCombo = nullptr;
    TDialogText* FFolderText = nullptr;
    TListBox* FFolderList = nullptr;
    TComboBox* FLookInCombo = nullptr;
    TCheckBox* FReadOnlyCheck = nullptr;
};
