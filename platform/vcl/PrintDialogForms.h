#pragma once
// The forms of TPrintDialog and TPrinterSetupDialog: the classic print and print
// set-up templates over the system's printers (Printers.h).
//
// Print, in sibling order: 1075 "Printer" frame, 1093 "&Name:", 1139 printer
// combo, 1025 "&Properties", 1095 "Status:" with 1099, 1094 "Type:" with 1098,
// 1097 "Where:" with 1101, 1096 "Comment:" with 1100, 1040 "Print to fi&le",
// 1072 "Print range" frame, 1056 "&All", 1057 "&Selection", 1058 "Pa&ges",
// 1089 "&from:", 1152, 1090 "&to:", 1153, 1091 "Print &quality:", 1136,
// 1073 "Copies" frame, 1092 "Number of &copies:", 1154, 1041 "C&ollate",
// 1 "OK", 2 "Cancel", 1024 "&Setup...", 1038 "&Help".
//
// Print set-up: 1075 "Printer" frame, 1058 "&Default printer", 1088 the default
// printer's name, 1059 "Specific &printer:", 1093 "&Name:", 1136 printer combo,
// 1025 "&Properties", the status lines 1095/1099, 1094/1098, 1097/1101,
// 1096/1100, 1072 "Orientation" frame, 1056 "P&ortrait", 1057 "L&andscape",
// 1073 "Paper" frame, 1089 "Si&ze:", 1137, 1090 "&Source:", 1138, 1 "OK",
// 2 "Cancel", 1024 "&Options...", 1038 "&Help", 1037 "&Network..." (hidden).
//
// NOTE: the platform has no printer drivers to configure, so "&Properties" and
// "&Options..." stay disabled.
#include <vector>

#include "platform/vcl/DialogForms.h"
#include "platform/vcl/Printers.h"

class TPrintDialog;
class TPrinterSetupDialog;

// What both forms share: the system's printers, the printer combo and the four
// status lines of the chosen printer.
class TPrinterDialogForm : public TDialogForm {
    GLOTTER_CLASS(TPrinterDialogForm, TDialogForm)
public:
    explicit TPrinterDialogForm(TComponent* AOwner);

    TComboBox* PrinterCombo() const { return FPrinterCombo; }
    bool HasPrinters() const { return !FPrinters.empty(); }
    // The printer chosen in the combo; nullptr when there is none.
    const TPrinterInfo* ChosenPrinter() const;

protected:
    // The "&Name:" label, the combo and "&Properties" at Top, the status lines below.
    void CreatePrinterControls(int ComboId, int Left, int Top);
    // Fills the combo and chooses PrinterSettings()'s printer (or the default).
    void FillPrinters();
    const TPrinterInfo* DefaultPrinter() const;
    void ShowPrinterLines();

private:
    std::vector<TPrinterInfo> FPrinters;
    TComboBox* FPrinterCombo = nullptr;
    TDialogText* FStatus = nullptr;
    TDialogText* FType = nullptr;
    TDialogText* FWhere = nullptr;
    TDialogText* FComment = nullptr;
};

class TPrintDialogForm : public TPrinterDialogForm {
    GLOTTER_CLASS(TPrintDialogForm, TPrinterDialogForm)
public:
    TPrintDialogForm(TComponent* AOwner, TPrintDialog* Dialog);

    // Checks the choices as OK does; true when the dialog ends with mrOk.
    bool AcceptChoices();

private:
    void CreateControls();
    void ShowChoices();
    void UpdateEnabled();
    bool CheckPage(TEdit* Edit, int& Page);
    void SetupButtonClick(TObject* Sender);

    TPrintDialog* FDialog;
    TCheckBox* FToFile = nullptr;
    TRadioButton* FAll = nullptr;
    TRadioButton* FSelection = nullptr;
    TRadioButton* FPages = nullptr;
    TEdit* FFrom = nullptr;
    TEdit* FTo = nullptr;
    TComboBox* FQuality = nullptr;
    TEdit* FCopies = nullptr;
    TCheckBox* FCollate = nullptr;
    TButton* FOK = nullptr;
};

class TPrinterSetupDialogForm : public TPrinterDialogForm {
    GLOTTER_CLASS(TPrinterSetupDialogForm, TPrinterDialogForm)
public:
    TPrinterSetupDialogForm(TComponent* AOwner, TPrinterSetupDialog* Dialog);

    // Takes the choices as OK does; true when the dialog ends with mrOk.
    bool AcceptChoices();

private:
    void CreateControls();
    void ShowChoices();
    void UpdateEnabled();

    TPrinterSetupDialog* FDialog;
    TDialogRadioButton* FDefault = nullptr;
    TDialogText* FDefaultName = nullptr;
    TDialogRadioButton* FSpecific = nullptr;
    TDialogRadioButton* FPortrait = nullptr;
    TDialogRadioButton* FLandscape = nullptr;
    TComboBox* FSize = nullptr;
    TComboBox* FSource = nullptr;
    TButton* FOK = nullptr;
};
