#pragma once
// The form of TFontDialog: the classic font template over Screen->Fonts().
//
// In sibling order: 1088 "&Font:", 1136 font name combo, 1089 "Font st&yle:",
// 1137 style combo, 1090 "&Size:", 1138 size combo, 1072 "Effects" frame,
// 1040 "Stri&keout", 1041 "&Underline", 1091 "&Color:", 1139 colour combo,
// 1073 "Sample" frame, 1092 the sample text, 1093 the comment line,
// 1094 "Sc&ript:", 1140 script combo, 1 "OK", 2 "Cancel", 1026 "&Apply",
// 1038 "&Help". The effects show with fdEffects, Apply with fdApplyButton, Help
// with fdShowHelp. The sample shows the chosen font as it changes.
#include "platform/vcl/DialogForms.h"
#include "platform/vcl/Dialogs.h"

class TFontDialogForm : public TDialogForm {
    GLOTTER_CLASS(TFontDialogForm, TDialogForm)
public:
    TFontDialogForm(TComponent* AOwner, TFontDialog* Dialog);

    TComboBox* NameCombo() const { return FNameCombo; }
    TComboBox* StyleCombo() const { return FStyleCombo; }
    TComboBox* SizeCombo() const { return FSizeCombo; }
    TDialogText* Sample() const { return FSample; }
    // Checks the choices; true when they make a font, which Font then holds.
    bool TakeChoices(TFont* Font);

private:
    void CreateControls();
    void FillLists();
    void ShowFont(const TFont* Font);
    void UpdateSample();
    bool ChosenFont(TFont* Font, bool Complain);

    TFontDialog* FDialog;
    TComboBox* FNameCombo = nullptr;
    TComboBox* FStyleCombo = nullptr;
    TComboBox* FSizeCombo = nullptr;
    TCheckBox* FStrikeOut = nullptr;
    TCheckBox* FUnderline = nullptr;
    TComboBox* FColorCombo = nullptr;
    TDialogText* FSample = nullptr;
    TComboBox* FScriptCombo = nullptr;
};
