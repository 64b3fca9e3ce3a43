/*
 * Builds the find box or the replace box for one dialog object and reports each button press back
 * to it. The constructor creates the controls, copies the dialog's text and options into them, and
 * then sets which buttons are enabled. After that a command button reads the controls when it is
 * clicked and passes their state to UserAction. The two layouts share the same members, and code
 * that serves both tests the replace edit and the direction controls before using them.
 */
#include "platform/vcl/FindDialogForm.h"

namespace {

constexpr int IdFindEdit = 1152;
constexpr int IdReplaceEdit = 1153;
constexpr int IdWholeWord = 1040;
constexpr int IdMatchCase = 1041;
constexpr int IdDirection = 1072;
constexpr int IdUp = 1056;
constexpr int IdDown = 1057;
constexpr int IdReplace = 1024;
constexpr int IdReplaceAll = 1025;

} // namespace

TFindDialogForm::TFindDialogForm(TComponent* AOwner, TFindDialog* Dialog)
    : TDialogForm(AOwner)
    , FDialog(Dialog)
{
    // The controls must exist before ShowOptions fills them, and the text must be set before
    // UpdateEnabled looks at it.
    if (Dialog->IsReplaceDialog()) {
        SetCaption("Replace");
        CreateReplaceControls();
    } else {
        SetCaption("Find");
        CreateFindControls();
    }
    ShowOptions();
    UpdateEnabled();
    SetActiveControl(FFindEdit);
    // One coordinate of zero or more is enough to place the form, and both are then used. With
    // both negative, PlaceAt is not called.
    if (Dialog->Left() >= 0 || Dialog->Top() >= 0) PlaceAt(Dialog->Left(), Dialog->Top());
}

TButton* TFindDialogForm::AddCommand(int Id, const AnsiString& Caption, int Top, TFindOption Action)
{
    TButton* button = AddButton(Id, Caption, 262, Top);
    button->SetTabStop(true);
    // Action is captured by value because it is a parameter and is gone by the time of the click.
    // The texts and options are read at the click, so later edits count. The find box has no
    // replace edit and passes an empty text.
    button->OnClick = [this, Action](TObject*) {
        AnsiString replace = FReplaceEdit ? FReplaceEdit->Text() : AnsiString();
        FDialog->UserAction(Action, FFindEdit->Text(), replace, ShownOptions());
    };
    // Being in this list is what ties a button to the find text. Cancel and Help are not in it and
    // stay usable when the text is empty.
    FCommands.push_back(button);
    return button;
}

void TFindDialogForm::CreateFindControls()
{
    SetClientWidth(346);
    SetClientHeight(96);
    AddText(-1, "Fi&nd what:", 8, 10, 64);
    FFindEdit = AddEdit(IdFindEdit, 74, 6, 180);
    FWholeWord = AddCheckBox(IdWholeWord, "Match &whole word only", 8, 40, 150);
    FMatchCase = AddCheckBox(IdMatchCase, "Match &case", 8, 64, 150);
    // The radio buttons lie inside this box by their coordinates: they run from 168 to 252, and
    // the box from 162 to 254.
    FDirection = AddGroupBox(IdDirection, "Direction", 162, 36, 92, 48);
    FUp = AddRadioButton(IdUp, "&Up", 168, 56, 40);
    FDown = AddRadioButton(IdDown, "&Down", 208, 56, 44);
    AddCommand(IDOK, "&Find Next", 6, frFindNext)->SetDefault(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 262, 34);
    cancel->SetCancel(true);
    cancel->SetTabStop(true);
    // Cancel goes through the dialog object, which owns the decision to close, and sets no modal
    // result here.
    cancel->OnClick = [this](TObject*) { FDialog->CloseDialog(); };
    TButton* help = FHelp = AddButton(IdHelp, "&Help", 262, 64);
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
    FFindEdit->OnChange = [this](TObject*) { UpdateEnabled(); };
}

void TFindDialogForm::CreateReplaceControls()
{
    SetClientWidth(346);
    SetClientHeight(150);
    AddText(-1, "Fi&nd what:", 8, 10, 76);
    FFindEdit = AddEdit(IdFindEdit, 86, 6, 168);
    AddText(-1, "Re&place with:", 8, 36, 76);
    FReplaceEdit = AddEdit(IdReplaceEdit, 86, 32, 168);
    FWholeWord = AddCheckBox(IdWholeWord, "Match &whole word only", 8, 70, 170);
    FMatchCase = AddCheckBox(IdMatchCase, "Match &case", 8, 94, 170);
    // The command buttons and Cancel stand 28 apart, at 6, 34, 62 and 90, so one more command
    // means moving Cancel and Help down.
    AddCommand(IDOK, "&Find Next", 6, frFindNext)->SetDefault(true);
    AddCommand(IdReplace, "&Replace", 34, frReplace);
    AddCommand(IdReplaceAll, "Replace &All", 62, frReplaceAll);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 262, 90);
    cancel->SetCancel(true);
    cancel->SetTabStop(true);
    cancel->OnClick = [this](TObject*) { FDialog->CloseDialog(); };
    TButton* help = FHelp = AddButton(IdHelp, "&Help", 262, 120);
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
    FFindEdit->OnChange = [this](TObject*) { UpdateEnabled(); };
}

void TFindDialogForm::ShowOptions()
{
    TFindOptions options = FDialog->Options();
    FFindEdit->SetText(FDialog->FindText());
    FFindEdit->SelectAll();
    // The cast relies on the constructor: a replace edit is created only when IsReplaceDialog is
    // true.
    if (FReplaceEdit) FReplaceEdit->SetText(static_cast<TReplaceDialog*>(FDialog)->ReplaceText());
    FWholeWord->SetChecked(options.Contains(frWholeWord));
    // Hiding or disabling a box does not clear its check mark, so an option the user cannot reach
    // still goes out with ShownOptions.
    FWholeWord->SetVisible(!options.Contains(frHideWholeWord));
    FWholeWord->SetEnabled(!options.Contains(frDisableWholeWord));
    FMatchCase->SetChecked(options.Contains(frMatchCase));
    FMatchCase->SetVisible(!options.Contains(frHideMatchCase));
    FMatchCase->SetEnabled(!options.Contains(frDisableMatchCase));
    if (FDirection) {
        (options.Contains(frDown) ? FDown : FUp)->SetChecked(true);
        bool hidden = options.Contains(frHideUpDown);
        bool disabled = options.Contains(frDisableUpDown);
        // The box and its two buttons are switched one by one, so that none stays visible or
        // usable without the others.
        for (TControl* control : {static_cast<TControl*>(FDirection), static_cast<TControl*>(FUp),
                 static_cast<TControl*>(FDown)}) {
            control->SetVisible(!hidden);
            control->SetEnabled(!disabled);
        }
    }
    FHelp->SetVisible(options.Contains(frShowHelp));
}

void TFindDialogForm::UpdateEnabled()
{
    // The text is not trimmed, so a single blank is a valid thing to search for.
    bool hasText = !FFindEdit->Text().empty();
    for (TButton* command : FCommands)
        command->SetEnabled(hasText);
}

TFindOptions TFindDialogForm::ShownOptions() const
{
    // Starts from an empty set, so the options that hide or disable controls are not passed to
    // UserAction. With "Match case" checked and "Up" chosen, the result is frMatchCase alone.
    TFindOptions options;
    if (FWholeWord->Checked()) options << frWholeWord;
    if (FMatchCase->Checked()) options << frMatchCase;
    // The replace box has no direction; it searches down.
    if (!FDown || FDown->Checked()) options << frDown;
    return options;
}

GLOTTER_REGISTER_CLASS(TFindDialogForm) { }
