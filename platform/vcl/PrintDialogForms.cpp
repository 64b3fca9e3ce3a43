/*
 * Builds and runs two modal forms, one for printing and one for printer setup, over a shared base
 * that lists the printers and describes the chosen one. The base takes its printer list at
 * construction, and combo rows match that list by position. Each constructor creates the controls,
 * fills the printers, shows the current choices and then sets what is enabled, an order in which
 * each step relies on the one before. Input stays in the controls until OK, when AcceptChoices
 * writes it out and sets the modal result. The chosen printer's name passes between the two forms
 * through PrinterSettings().
 */
#include "platform/vcl/PrintDialogForms.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace {

constexpr int IdPrinterFrame = 1075;
constexpr int IdNameLabel = 1093;
constexpr int IdProperties = 1025;
constexpr int IdStatusLabel = 1095;
constexpr int IdStatus = 1099;
constexpr int IdTypeLabel = 1094;
constexpr int IdType = 1098;
constexpr int IdWhereLabel = 1097;
constexpr int IdWhere = 1101;
constexpr int IdCommentLabel = 1096;
constexpr int IdComment = 1100;

const char* const NoPrinters = "No printers are installed";

} // namespace

// ----------------------------------------------------------- TPrinterDialogForm

TPrinterDialogForm::TPrinterDialogForm(TComponent* AOwner)
    : TDialogForm(AOwner)
    , FPrinters(SystemPrinters())
{
}

// The combo's id is a parameter because the forms number their controls differently: the print
// form passes 1139 and uses 1136 for its quality list, while the setup form passes 1136 here. Must
// run before FillPrinters or ShowPrinterLines, which use the combo and the four value texts
// without a null check.
void TPrinterDialogForm::CreatePrinterControls(int ComboId, int Left, int Top)
{
    AddText(IdNameLabel, "&Name:", Left, Top + 3, 60);
    FPrinterCombo = AddComboBox(ComboId, csDropDownList, Left + 64, Top, 200);
    // NOTE: no printer driver offers properties on this platform.
    AddButton(IdProperties, "&Properties", Left + 272, Top)->SetEnabled(false);
    // Each entry holds the address of the field that receives its value text, so the loop both
    // creates the control and stores it. With Top = 22 the lines land at 50, 68, 86 and 104.
    const struct {
        int LabelId;
        const char* Label;
        int ValueId;
        TDialogText** Value;
    } lines[] = {
        {IdStatusLabel, "Status:", IdStatus, &FStatus},
        {IdTypeLabel, "Type:", IdType, &FType},
        {IdWhereLabel, "Where:", IdWhere, &FWhere},
        {IdCommentLabel, "Comment:", IdComment, &FComment},
    };
    int top = Top + 28;
    for (const auto& line : lines) {
        AddText(line.LabelId, line.Label, Left, top, 60);
        *line.Value = AddText(line.ValueId, "", Left + 64, top, 280);
        (*line.Value)->SetShowAccelChar(false);
        top += 18;
    }
    FPrinterCombo->OnChange = [this](TObject*) { ShowPrinterLines(); };
}

// Adds rows in the order of FPrinters, which ChosenPrinter depends on, so the combo must not be
// sorted or filled twice.
void TPrinterDialogForm::FillPrinters()
{
    const AnsiString& wanted = PrinterSettings().PrinterName;
    int chosen = -1;
    for (size_t index = 0; index < FPrinters.size(); ++index) {
        FPrinterCombo->Items()->Add(FPrinters[index].Name);
        // A stored name selects its own row; the default printer counts only when no name is
        // stored. With printers A and B, B being the default, an empty name gives row 1 and "A"
        // gives row 0.
        if (FPrinters[index].Name == wanted || (chosen < 0 && wanted.empty() && FPrinters[index].IsDefault))
            chosen = static_cast<int>(index);
    }
    // A stored name that matches no printer ends at the first row. With no printers the index
    // stays -1, and ChosenPrinter then answers nullptr.
    if (chosen < 0 && !FPrinters.empty()) chosen = 0;
    FPrinterCombo->SetItemIndex(chosen);
    ShowPrinterLines();
}

// The pointer refers into FPrinters, so it is valid only while that list is unchanged. Answers
// nullptr before the combo exists and when no row is chosen.
const TPrinterInfo* TPrinterDialogForm::ChosenPrinter() const
{
    int index = FPrinterCombo ? FPrinterCombo->ItemIndex() : -1;
    if (index < 0 || index >= static_cast<int>(FPrinters.size())) return nullptr;
    return &FPrinters[index];
}

// Falls back to the first printer when none is marked as default, so nullptr means that the list
// is empty.
const TPrinterInfo* TPrinterDialogForm::DefaultPrinter() const
{
    for (const TPrinterInfo& printer : FPrinters)
        if (printer.IsDefault) return &printer;
    return FPrinters.empty() ? nullptr : &FPrinters.front();
}

// Called explicitly after the row is set from code, as well as from the combo's OnChange, to keep
// the four lines in step with the row.
void TPrinterDialogForm::ShowPrinterLines()
{
    const TPrinterInfo* printer = ChosenPrinter();
    FStatus->SetCaption(printer ? printer->Status : AnsiString(NoPrinters));
    FType->SetCaption(printer ? printer->Model : AnsiString());
    FWhere->SetCaption(printer ? printer->Location : AnsiString());
    FComment->SetCaption(printer ? printer->Comment : AnsiString());
}

GLOTTER_REGISTER_CLASS(TPrinterDialogForm) { }

// ------------------------------------------------------------- TPrintDialogForm

TPrintDialogForm::TPrintDialogForm(TComponent* AOwner, TPrintDialog* Dialog)
    : TPrinterDialogForm(AOwner)
    , FDialog(Dialog)
{
    SetCaption("Print");
    CreateControls();
    FillPrinters();
    ShowChoices();
    // Comes last because it reads the page range and print-to-file boxes that ShowChoices has just
    // set.
    UpdateEnabled();
}

void TPrintDialogForm::CreateControls()
{
    SetClientWidth(440);
    SetClientHeight(300);
    AddGroupBox(IdPrinterFrame, "Printer", 8, 4, 424, 132);
    CreatePrinterControls(1139, 16, 22);
    FToFile = AddCheckBox(1040, "Print to fi&le", 300, 112, 120);
    AddGroupBox(1072, "Print range", 8, 142, 200, 110);
    FAll = AddRadioButton(1056, "&All", 16, 160, 120);
    FSelection = AddRadioButton(1057, "&Selection", 16, 180, 120);
    FPages = AddRadioButton(1058, "Pa&ges", 16, 200, 60);
    AddText(1089, "&from:", 80, 202, 30);
    FFrom = AddEdit(1152, 110, 200, 30);
    AddText(1090, "&to:", 146, 202, 20);
    FTo = AddEdit(1153, 166, 200, 30);
    AddText(1091, "Print &quality:", 16, 230, 80);
    FQuality = AddComboBox(1136, csDropDownList, 100, 226, 100);
    for (const char* quality : {"High", "Medium", "Low", "Draft"})
        FQuality->Items()->Add(quality);
    AddGroupBox(1073, "Copies", 216, 142, 216, 110);
    AddText(1092, "Number of &copies:", 224, 162, 110);
    FCopies = AddEdit(1154, 340, 160, 40);
    FCollate = AddCheckBox(1041, "C&ollate", 224, 190, 100);
    FOK = AddButton(IDOK, "OK", 188, 266);
    FOK->SetDefault(true);
    FOK->SetTabStop(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 270, 266);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetTabStop(true);
    TButton* setup = AddButton(1024, "&Setup...", 8, 266);
    TButton* help = AddButton(IdHelp, "&Help", 352, 266);
    help->SetVisible(FDialog->Options().Contains(poHelp));

    FToFile->OnClick = [this](TObject*) { UpdateEnabled(); };
    FPages->OnClick = [this](TObject*) { UpdateEnabled(); };
    // The result is not needed here: a refused input leaves the modal result unset, so the form
    // stays open for correction.
    FOK->OnClick = [this](TObject*) { AcceptChoices(); };
    setup->OnClick = [this](TObject* Sender) { SetupButtonClick(Sender); };
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
}

void TPrintDialogForm::ShowChoices()
{
    TPrintDialogOptions options = FDialog->Options();
    FToFile->SetVisible(options.Contains(poPrintToFile));
    FToFile->SetEnabled(!options.Contains(poDisablePrintToFile));
    FToFile->SetChecked(FDialog->PrintToFile());
    FSelection->SetEnabled(options.Contains(poSelection));
    FPages->SetEnabled(options.Contains(poPageNums));
    // A stored range whose option is not offered falls back to All, so a disabled button is never
    // the one checked here.
    switch (FDialog->PrintRange()) {
    case prSelection:
        (options.Contains(poSelection) ? FSelection : FAll)->SetChecked(true);
        break;
    case prPageNums:
        (options.Contains(poPageNums) ? FPages : FAll)->SetChecked(true);
        break;
    default:
        FAll->SetChecked(true);
    }
    FFrom->SetText(IntToStr(FDialog->FromPage()));
    FTo->SetText(IntToStr(FDialog->ToPage()));
    FQuality->SetItemIndex(0);
    // A stored count of 0 or less is shown as 1, the lowest number AcceptChoices takes.
    FCopies->SetText(IntToStr(std::max(1, FDialog->Copies())));
    FCollate->SetChecked(FDialog->Collate());
}

// The page fields open only while Pages is both checked and enabled. OK needs a printer, except
// when a visible print-to-file box is checked, since a file can be written without one.
void TPrintDialogForm::UpdateEnabled()
{
    bool pages = FPages->Checked() && FPages->Enabled();
    FFrom->SetEnabled(pages);
    FTo->SetEnabled(pages);
    FOK->SetEnabled(HasPrinters() || (FToFile->Visible() && FToFile->Checked()));
}

// Page is overwritten even when the check fails, so callers pass a local variable and not the
// dialog's own value.
bool TPrintDialogForm::CheckPage(TEdit* Edit, int& Page)
{
    int minPage = FDialog->MinPage();
    // Keeps the range from being empty: a minimum of 5 with a maximum of 0 accepts just page 5.
    int maxPage = std::max(minPage, FDialog->MaxPage());
    // The second argument lies one below the range, so if EditNumber hands it back the test below
    // refuses it.
    Page = EditNumber(Edit, minPage - 1);
    if (Page >= minPage && Page <= maxPage) return true;
    Ask("This value is not within the page range.\nEnter a number between " + IntToStr(minPage) + " and "
            + IntToStr(maxPage) + ".",
        MB_OK | MB_ICONWARNING);
    return false;
}

// All checks come before the first setter, so a refused input leaves the dialog's properties as
// they were.
bool TPrintDialogForm::AcceptChoices()
{
    // Guards calls that do not come from a click on the button.
    if (!FOK->Enabled()) return false;
    int copies = EditNumber(FCopies, 0);
    if (copies < 1 || copies > 9999) {
        Ask("The number of copies must be between 1 and 9999.", MB_OK | MB_ICONWARNING);
        return false;
    }
    TPrintRange range = FPages->Checked() ? prPageNums : FSelection->Checked() ? prSelection : prAllPages;
    int fromPage = FDialog->FromPage();
    int toPage = FDialog->ToPage();
    // The page fields are checked only for a page range; otherwise the dialog's present pages are
    // written back unchanged. A bad first page stops the test, so the user gets one message at a
    // time.
    if (range == prPageNums && (!CheckPage(FFrom, fromPage) || !CheckPage(FTo, toPage))) return false;
    if (range == prPageNums && fromPage > toPage) {
        Ask("The first page must not come after the last page.", MB_OK | MB_ICONWARNING);
        return false;
    }
    FDialog->SetCopies(copies);
    FDialog->SetCollate(FCollate->Checked());
    FDialog->SetPrintRange(range);
    FDialog->SetFromPage(fromPage);
    FDialog->SetToPage(toPage);
    FDialog->SetPrintToFile(FToFile->Visible() && FToFile->Checked());
    // With no printer chosen, as when printing to a file without any installed, the stored name is
    // kept.
    if (const TPrinterInfo* printer = ChosenPrinter()) PrinterSettings().PrinterName = printer->Name;
    SetModalResult(mrOk);
    return true;
}

void TPrintDialogForm::SetupButtonClick(TObject* Sender)
{
    TPrinterSetupDialog setup(nullptr);
    setup.SetHelpContext(FDialog->HelpContext());
    if (!setup.Execute()) return;
    // The setup may have changed the stored printer name, so the combo is moved to it. A name not
    // in this form's list leaves the row as it is.
    int index = PrinterCombo()->Items()->IndexOf(PrinterSettings().PrinterName);
    if (index >= 0) {
        PrinterCombo()->SetItemIndex(index);
        ShowPrinterLines();
    }
}

GLOTTER_REGISTER_CLASS(TPrintDialogForm) { }

// ------------------------------------------------------ TPrinterSetupDialogForm

TPrinterSetupDialogForm::TPrinterSetupDialogForm(TComponent* AOwner, TPrinterSetupDialog* Dialog)
    : TPrinterDialogForm(AOwner)
    , FDialog(Dialog)
{
    SetCaption("Print Setup");
    CreateControls();
    FillPrinters();
    ShowChoices();
    UpdateEnabled();
}

void TPrinterSetupDialogForm::CreateControls()
{
    SetClientWidth(440);
    SetClientHeight(300);
    AddGroupBox(IdPrinterFrame, "Printer", 8, 4, 424, 170);
    FDefault = Add<TDialogRadioButton>(1058, 16, 22, 140, 17);
    FDefault->SetCaption("&Default printer");
    FDefaultName = AddText(1088, "", 160, 22, 260);
    FDefaultName->SetShowAccelChar(false);
    FSpecific = Add<TDialogRadioButton>(1059, 16, 42, 140, 17);
    FSpecific->SetCaption("Specific &printer:");
    CreatePrinterControls(1136, 16, 62);
    AddGroupBox(1072, "Orientation", 8, 180, 150, 76);
    FPortrait = Add<TDialogRadioButton>(1056, 16, 198, 120, 17);
    FPortrait->SetCaption("P&ortrait");
    // A group of their own keeps the orientation buttons apart from the Default and Specific pair,
    // so choosing one does not clear the other.
    FPortrait->SetGroup(1);
    FLandscape = Add<TDialogRadioButton>(1057, 16, 222, 120, 17);
    FLandscape->SetCaption("L&andscape");
    FLandscape->SetGroup(1);
    AddGroupBox(1073, "Paper", 166, 180, 266, 76);
    AddText(1089, "Si&ze:", 174, 200, 50);
    FSize = AddComboBox(1137, csDropDownList, 230, 196, 190);
    AddText(1090, "&Source:", 174, 226, 50);
    FSource = AddComboBox(1138, csDropDownList, 230, 222, 190);
    FOK = AddButton(IDOK, "OK", 188, 266);
    FOK->SetDefault(true);
    FOK->SetTabStop(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 270, 266);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetTabStop(true);
    // NOTE: no printer driver offers options on this platform.
    AddButton(1024, "&Options...", 8, 266)->SetEnabled(false);
    TButton* help = AddButton(IdHelp, "&Help", 352, 266);
    help->SetVisible(FDialog->HelpContext() != 0);
    AddButton(1037, "&Network...", 90, 266)->SetVisible(false);

    FDefault->OnClick = [this](TObject*) { UpdateEnabled(); };
    FSpecific->OnClick = [this](TObject*) { UpdateEnabled(); };
    FOK->OnClick = [this](TObject*) { AcceptChoices(); };
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
}

void TPrinterSetupDialogForm::ShowChoices()
{
    const TPrinterSettings& settings = PrinterSettings();
    const TPrinterInfo* fallback = DefaultPrinter();
    FDefaultName->SetCaption(
        fallback ? "(currently " + fallback->Name + ")" : AnsiString("(no default printer)"));
    // Specific is preselected only when a stored name differs from the default printer's. With A
    // as the default, "B" selects Specific, while "A" or an empty name selects Default.
    bool specific = !settings.PrinterName.empty() && fallback && settings.PrinterName != fallback->Name;
    (specific ? FSpecific : FDefault)->Select();
    (settings.Orientation == poLandscape ? FLandscape : FPortrait)->Select();
    for (const AnsiString& size : PaperSizes())
        FSize->Items()->Add(size);
    // IndexOf gives -1 for a size that is not in the list, which max turns into the first entry;
    // the source below works the same way.
    FSize->SetItemIndex(std::max(0, FSize->Items()->IndexOf(settings.PaperSize)));
    for (const AnsiString& source : PaperSources())
        FSource->Items()->Add(source);
    FSource->SetItemIndex(std::max(0, FSource->Items()->IndexOf(settings.PaperSource)));
}

// While Default is checked the combo is disabled but still moves to the default printer, so the
// lines below describe the printer that OK would store. Going back to Specific keeps that row as
// the starting point.
void TPrinterSetupDialogForm::UpdateEnabled()
{
    PrinterCombo()->SetEnabled(FSpecific->Checked() && HasPrinters());
    if (FDefault->Checked() && HasPrinters()) {
        // DefaultPrinter() is used without a null check, which relies on HasPrinters() in the
        // condition above.
        int index = PrinterCombo()->Items()->IndexOf(DefaultPrinter()->Name);
        PrinterCombo()->SetItemIndex(index);
        ShowPrinterLines();
    }
    FOK->SetEnabled(HasPrinters());
}

bool TPrinterSetupDialogForm::AcceptChoices()
{
    if (!FOK->Enabled()) return false;
    TPrinterSettings& settings = PrinterSettings();
    // Default stores the printer's actual name, not an empty one; ShowChoices recognises it the
    // next time by comparing it with the default's name.
    const TPrinterInfo* printer = FDefault->Checked() ? DefaultPrinter() : ChosenPrinter();
    settings.PrinterName = printer ? printer->Name : AnsiString();
    settings.Orientation = FLandscape->Checked() ? poLandscape : poPortrait;
    // Without a chosen row the stored paper size is kept, and likewise the source.
    if (FSize->ItemIndex() >= 0) settings.PaperSize = FSize->Items()->Strings(FSize->ItemIndex());
    if (FSource->ItemIndex() >= 0) settings.PaperSource = FSource->Items()->Strings(FSource->ItemIndex());
    SetModalResult(mrOk);
    return true;
}

GLOTTER_REGISTER_CLASS(TPrinterSetupDialogForm) { }
