#pragma once
// The form of TFindDialog and TReplaceDialog: the classic find and replace
// templates.
//
// Find, in sibling order: -1 "Fi&nd what:", 1152 edit, 1040 "Match &whole word
// only", 1041 "Match &case", 1072 "Direction" frame, 1056 "&Up", 1057 "&Down",
// 1 "&Find Next", 2 "Cancel", 1038 "&Help".
// Replace: -1 "Fi&nd what:", 1152 edit, -1 "Re&place with:", 1153 edit, 1040,
// 1041, 1 "&Find Next", 1024 "&Replace", 1025 "Replace &All", 2 "Cancel",
// 1038 "&Help".
// The options hide (frHide...) or disable (frDisable...) the check boxes and the
// direction; Help shows with frShowHelp. The buttons that search are enabled
// while the text to find is not empty.
#include <vector>

#include "platform/vcl/DialogForms.h"
#include "platform/vcl/Dialogs.h"

class TFindDialogForm : public TDialogForm {
    GLOTTER_CLASS(TFindDialogForm, TDialogForm)
public:
    TFindDialogForm(TComponent* AOwner, TFindDialog* Dialog);

    TEdit* FindEdit() const { return FFindEdit; }
    TEdit* ReplaceEdit() const { return FReplaceEdit; }

private:
    void CreateFindControls();
    void CreateReplaceControls();
    TButton* AddCommand(int Id, const AnsiString& Caption, int Top, TFindOption Action);
    void ShowOptions();
    void UpdateEnabled();
    // The options as the controls show them.
    TFindOptions ShownOptions() const;

    TFindDialog* FDialog;
    TEdit* FFindEdit = nullptr;
    TEdit* FReplaceEdit = nullptr;
    TCheckBox* FWholeWord = nullptr;
    TCheckBox* FMatchCase = nullptr;
    TGroupBox* FDirection = nullptr;
    TRadioButton* FUp = nullptr;
    TRadioButton* FDown = nullptr;
    std::vector<TButton*> FCommands;
    TButton* FHelp = nullptr;
};
