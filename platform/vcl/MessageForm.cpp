/*
 * Builds and runs the message boxes and the one-line input dialog. Two routes fill the same
 * TMessageForm: ShowPlatformMessageBox from MB_ flags and CreateMessageDialog from a set of dialog
 * buttons. Both set the message, add the choices from left to right and call Arrange last, since
 * the layout is computed from the text, the icon and the number of buttons. When neither a modal
 * handler nor an interactive widgetset can answer, the text goes to the error stream and a default
 * answer is returned in place of the modal result.
 */
#include "platform/vcl/MessageForm.h"

#include <algorithm>
#include <iostream>

#include "platform/graphics/TextMetrics.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ModalHandler.h"

namespace {

// The box's layout: the icon at the top left, the text beside it (centred on it
// when shorter), the buttons in a row below, all inside the same margin.
constexpr int Margin = 16;
constexpr int IconGap = 12;
constexpr int ButtonsGap = 16;
constexpr int ButtonGap = 8;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int IconSize = 32;
// Serves both as the width at which lines are broken for measuring and as the cap on the label's
// width in Arrange; the two must agree or the measured height would not fit.
constexpr int MaxTextWidth = 420;
constexpr int MinContentWidth = 120;
constexpr int MessageId = 0xFFFF;
constexpr int IconId = 20;

// The width is that of the widest line, the height the sum of all line heights.
TSize TextBlockExtent(const AnsiString& Text, const TFontData& Font)
{
    TSize block;
    for (const AnsiString& line : DialogTextLines(Text, Font, MaxTextWidth)) {
        TSize extent = TextMetrics().TextExtent(line, Font);
        block.cx = std::max(block.cx, extent.cx);
        block.cy += extent.cy;
    }
    return block;
}

} // namespace

TMessageForm::TMessageForm(TComponent* AOwner)
    : TDialogForm(AOwner)
{
    // The width of 100 is provisional; Arrange gives the label its real place and size.
    FMessage = AddText(MessageId, "", Margin, Margin, 100);
    // An "&" in a message is shown as it is, not taken as an accelerator mark.
    FMessage->SetShowAccelChar(false);
    FMessage->SetWordWrap(true);
}

void TMessageForm::SetMessage(const AnsiString& Text, TMessageIcon Icon)
{
    FMessage->SetCaption(Text);
    // The icon control is made once. A later call replaces the text and keeps the first icon.
    if (Icon == icNone || FIcon) return;
    FIconKind = Icon;
    FIcon = Add<TDialogIcon>(IconId, Margin, Margin, IconSize, IconSize);
    FIcon->SetImage(MessageIconImage(Icon, IconSize));
}

TButton* TMessageForm::AddChoice(
    int Id, const AnsiString& Name, const AnsiString& Caption, TModalResult Result)
{
    // Position 0, 0 holds until Arrange lays the row out in the order in which FChoices was
    // filled.
    TButton* button = AddButton(Id, Caption, 0, 0, ButtonWidth, ButtonHeight);
    button->SetName(Name);
    button->SetModalResult(Result);
    button->SetTabStop(true);
    FChoices.push_back(button);
    return button;
}

// Example: text of 200 x 13 with an icon and two buttons. The label is 201 wide, the icon takes
// 44, and the buttons need 2 * 75 + 8 = 158. The client width is max(245, 158, 120) + 32 = 277.
// The label stands at 60, 25, the buttons at 59 and 142 with top 64, and the client height is 64 +
// 23 + 16 = 103. Call it again after a change of text or buttons.
void TMessageForm::Arrange()
{
    TSize text = TextBlockExtent(FMessage->Caption(), FMessage->Font()->Data());
    // One pixel more than measured, so that rounding in the painter clips nothing.
    int textWidth = std::min(text.cx, MaxTextWidth) + 1;
    int iconSpace = FIcon ? IconSize + IconGap : 0;
    int contentHeight = std::max(text.cy, FIcon ? IconSize : 0);
    int count = static_cast<int>(FChoices.size());
    // There is one gap fewer than buttons; the max keeps an empty row at 0 instead of -8.
    int buttonsWidth = count * ButtonWidth + std::max(0, count - 1) * ButtonGap;
    int clientWidth = std::max({iconSpace + textWidth, buttonsWidth, MinContentWidth}) + 2 * Margin;
    // Half of the spare height goes above the text, which centres a short text on the icon; a text
    // taller than the icon has no spare height.
    FMessage->SetBounds(Margin + iconSpace, Margin + (contentHeight - text.cy) / 2, textWidth, text.cy);
    if (FIcon) FIcon->SetBounds(Margin, Margin, IconSize, IconSize);
    int buttonsTop = Margin + contentHeight + ButtonsGap;
    int left = (clientWidth - buttonsWidth) / 2;
    for (TButton* button : FChoices) {
        button->SetBounds(left, buttonsTop, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }
    SetClientWidth(clientWidth);
    // Without buttons the row and the gap above it are left out.
    SetClientHeight(count ? buttonsTop + ButtonHeight + Margin : Margin + contentHeight + Margin);
}

GLOTTER_REGISTER_CLASS(TMessageForm) { }

// -------------------------------------------------------------- TInputQueryForm

TInputQueryForm::TInputQueryForm(TComponent* AOwner)
    : TDialogForm(AOwner)
{
    FPrompt = AddText(-1, "", 8, 8, 240);
    // The edit's 240 plus a margin of 8 on each side makes up the client width of 256 set below.
    FEdit = AddEdit(-1, 8, 28, 240);
    FEdit->SetMaxLength(255);
    FOK = AddButton(IDOK, "OK", 92, 62);
    FOK->SetModalResult(mrOk);
    FOK->SetDefault(true);
    FOK->SetTabStop(true);
    FCancel = AddButton(IDCANCEL, "Cancel", 173, 62);
    FCancel->SetModalResult(mrCancel);
    FCancel->SetCancel(true);
    FCancel->SetTabStop(true);
    SetClientWidth(256);
    SetClientHeight(97);
    // Typing can begin at once, without a click into the edit.
    SetActiveControl(FEdit);
}

void TInputQueryForm::Setup(const AnsiString& Caption, const AnsiString& Prompt, const AnsiString& Value)
{
    SetCaption(Caption);
    FPrompt->SetCaption(Prompt);
    FEdit->SetText(Value);
    // With the whole value selected, the first key typed replaces it.
    FEdit->SelectAll();
}

GLOTTER_REGISTER_CLASS(TInputQueryForm) { }

// ---------------------------------------------------------------- message boxes

void ReportUnansweredBox(const AnsiString& Caption, const AnsiString& Text)
{
    // std::endl flushes, so the text is out even if the program stops right afterwards.
    std::cerr << Caption << ": " << Text << std::endl;
}

namespace {

// Id does double duty: ShowPlatformMessageBox passes it as the control's id and as its modal
// result, so the result of ShowModal can be returned as the box's answer.
struct TBoxButton {
    int Id;
    const char* Name;
    const char* Caption;
};

const TBoxButton BoxOK = {IDOK, "OK", "OK"};
const TBoxButton BoxCancel = {IDCANCEL, "Cancel", "Cancel"};
const TBoxButton BoxAbort = {IDABORT, "Abort", "&Abort"};
const TBoxButton BoxRetry = {IDRETRY, "Retry", "&Retry"};
const TBoxButton BoxIgnore = {IDIGNORE, "Ignore", "&Ignore"};
const TBoxButton BoxYes = {IDYES, "Yes", "&Yes"};
const TBoxButton BoxNo = {IDNO, "No", "&No"};

std::vector<TBoxButton> BoxButtons(UINT Flags)
{
    // The low four bits select the button set. Any value not listed, MB_OK among them, gives a
    // single OK.
    switch (Flags & 0x000F) {
    case MB_OKCANCEL:
        return {BoxOK, BoxCancel};
    case MB_ABORTRETRYIGNORE:
        return {BoxAbort, BoxRetry, BoxIgnore};
    case MB_YESNOCANCEL:
        return {BoxYes, BoxNo, BoxCancel};
    case MB_YESNO:
        return {BoxYes, BoxNo};
    case MB_RETRYCANCEL:
        return {BoxRetry, BoxCancel};
    default:
        return {BoxOK};
    }
}

// Answers for a box that ended without one of its buttons: Cancel if the box offers it, as with
// MB_YESNOCANCEL, otherwise the default for the flags.
int AnswerOfClosedBox(const std::vector<TBoxButton>& Buttons, UINT Flags)
{
    for (const TBoxButton& button : Buttons)
        if (button.Id == IDCANCEL) return IDCANCEL;
    return DefaultMessageBoxButton(Flags);
}

} // namespace

TMessageIcon MessageBoxIcon(UINT Flags)
{
    // The icon kind sits in the second group of four bits; other flags are masked off.
    switch (Flags & 0x00F0) {
    case MB_ICONHAND:
        return icError;
    case MB_ICONQUESTION:
        return icQuestion;
    case MB_ICONEXCLAMATION:
        return icWarning;
    case MB_ICONASTERISK:
        return icInformation;
    default:
        return icNone;
    }
}

int ShowPlatformMessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags)
{
    std::vector<TBoxButton> buttons = BoxButtons(Flags);
    AnsiString title = Caption.empty() ? AnsiString("Error") : Caption;
    TMessageForm form(nullptr);
    form.SetCaption(title);
    form.SetMessage(Text, MessageBoxIcon(Flags));
    // Bits 8 to 11 hold the number of the default button, counted from 0: MB_DEFBUTTON2 is 0x100
    // and gives 1, which is No in a Yes/No box. A number beyond the last button falls back to the
    // first.
    size_t defaultIndex = (Flags & 0x0F00) >> 8;
    if (defaultIndex >= buttons.size()) defaultIndex = 0;
    for (size_t index = 0; index < buttons.size(); ++index) {
        const TBoxButton& choice = buttons[index];
        TButton* button = form.AddChoice(choice.Id, choice.Name, choice.Caption, choice.Id);
        // A lone OK also acts as the cancel button, so Esc can dismiss a box that has no Cancel.
        button->SetCancel(choice.Id == IDCANCEL || buttons.size() == 1);
        if (index == defaultIndex) {
            button->SetDefault(true);
            form.SetActiveControl(button);
        }
    }
    form.Arrange();
    // Asked before the box is shown, so the answer describes the state in which the showing began.
    bool answerable = HasModalHandler() || Widgetset()->Interactive();
    // The form is shown even when nobody can answer; its result is then ignored.
    int result = form.ShowModal();
    if (!answerable) {
        ReportUnansweredBox(title, Text);
        return DefaultMessageBoxButton(Flags);
    }
    // A result counts only if it is the id of a button this box really has.
    for (const TBoxButton& button : buttons)
        if (button.Id == result) return result;
    return AnswerOfClosedBox(buttons, Flags);
}

// The initializer runs for its side effect, during the static initialization of this unit: it
// installs the function above as the message box function. The variable's value is not used.
[[maybe_unused]] static const bool PlatformMessageBoxInstalled = [] {
    SetMessageBoxFunction(ShowPlatformMessageBox);
    return true;
}();

// ------------------------------------------------------- message and input boxes

namespace {

// Result is what the dialog returns, Id what the control is known by. The choices All, NoToAll and
// YesToAll use their modal result as the id too. Help carries mrNone, so pressing it does not end
// the dialog.
struct TDialogChoice {
    const char* Name;
    const char* Caption;
    TModalResult Result;
    int Id;
};

// In the order of TMsgDlgBtn.
const TDialogChoice DialogButtons[] = {
    {"Yes", "&Yes", mrYes, IDYES},
    {"No", "&No", mrNo, IDNO},
    {"OK", "OK", mrOk, IDOK},
    {"Cancel", "Cancel", mrCancel, IDCANCEL},
    {"Abort", "&Abort", mrAbort, IDABORT},
    {"Retry", "&Retry", mrRetry, IDRETRY},
    {"Ignore", "&Ignore", mrIgnore, IDIGNORE},
    {"All", "&All", mrAll, mrAll},
    {"NoToAll", "N&o to All", mrNoToAll, mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll, mrYesToAll},
    {"Help", "&Help", mrNone, IDHELP},
};

// A type without a title of its own, such as mtCustom, shows the application's title.
AnsiString DialogTitle(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    default:
        return Application->Title();
    }
}

TMessageIcon DialogIcon(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning:
        return icWarning;
    case mtError:
        return icError;
    case mtInformation:
        return icInformation;
    case mtConfirmation:
        return icQuestion;
    default:
        return icNone;
    }
}

// Prefers OK, then Yes, then Retry. The last may be absent from Buttons, as with Abort and Ignore
// alone; then no button matches and the box has no default.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons Buttons)
{
    if (Buttons.Contains(mbOK)) return mbOK;
    return Buttons.Contains(mbYes) ? mbYes : mbRetry;
}

// Prefers Cancel, then No, then OK. Yes with No makes No the cancel button; OK alone is both
// default and cancel. Abort, Retry and Ignore leave the box without a cancel button.
TMsgDlgBtn CancelButtonOf(TMsgDlgButtons Buttons)
{
    if (Buttons.Contains(mbCancel)) return mbCancel;
    return Buttons.Contains(mbNo) ? mbNo : mbOK;
}

// What a box answers when nobody presses a button: its default button, else its
// cancel button, else its first.
TModalResult UnansweredResult(TMessageForm* Form)
{
    const std::vector<TButton*>& choices = Form->Choices();
    for (TButton* button : choices)
        if (button->Default()) return button->ModalResult();
    for (TButton* button : choices)
        if (button->Cancel()) return button->ModalResult();
    // A form without buttons has no first one to ask, so it counts as cancelled.
    return choices.empty() ? mrCancel : choices.front()->ModalResult();
}

// Works like the end of ShowPlatformMessageBox, but the fallback answer comes from the form's own
// buttons instead of the flags.
TModalResult RunMessageDialog(TMessageForm* Form, const AnsiString& Msg)
{
    bool answerable = HasModalHandler() || Widgetset()->Interactive();
    TModalResult result = Form->ShowModal();
    if (answerable) return result;
    ReportUnansweredBox(Form->Caption(), Msg);
    return UnansweredResult(Form);
}

} // namespace

// The form has no owner, so the caller must free it.
TForm* CreateMessageDialog(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    auto* form = new TMessageForm(nullptr);
    form->SetCaption(DialogTitle(DlgType));
    form->SetMessage(Msg, DialogIcon(DlgType));
    TMsgDlgBtn defaultButton = DefaultButtonOf(Buttons);
    TMsgDlgBtn cancelButton = CancelButtonOf(Buttons);
    // Walking the enumeration fixes the order on screen whatever order the set was written in. The
    // same index selects the entry in DialogButtons, so the table must follow TMsgDlgBtn exactly.
    for (int index = mbYes; index <= mbHelp; ++index) {
        auto kind = static_cast<TMsgDlgBtn>(index);
        if (!Buttons.Contains(kind)) continue;
        const TDialogChoice& choice = DialogButtons[index];
        TButton* button = form->AddChoice(choice.Id, choice.Name, choice.Caption, choice.Result);
        if (kind == mbHelp)
            button->OnClick = [form](TObject*) { Application->HelpContext(form->HelpContext()); };
        if (kind == defaultButton) {
            button->SetDefault(true);
            form->SetActiveControl(button);
        }
        // Called for each button, so at most one ends up as the cancel button.
        button->SetCancel(kind == cancelButton);
    }
    // Has to follow the loop, as the width and the row depend on how many buttons were added.
    form->Arrange();
    return form;
}

TModalResult MessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

TModalResult MessageDlgPos(
    const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y)
{
    std::unique_ptr<TForm> form(CreateMessageDialog(Msg, DlgType, Buttons));
    // The cast holds because CreateMessageDialog makes nothing but a TMessageForm; the unique_ptr
    // keeps it alive until the result has been read.
    auto* messageForm = static_cast<TMessageForm*>(form.get());
    messageForm->SetHelpContext(HelpCtx);
    messageForm->PlaceAt(X, Y);
    return RunMessageDialog(messageForm, Msg);
}

// The type mtCustom means the application's title and no icon. With OK as the one button there is
// no answer worth returning.
void ShowMessage(const AnsiString& Msg) { MessageDlg(Msg, mtCustom, {mbOK}, 0); }

// Value supplies the initial text and is overwritten only when the dialog ends with mrOk; any
// other end leaves it untouched and returns false.
bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value)
{
    TInputQueryForm form(nullptr);
    form.Setup(ACaption, APrompt, Value);
    if (form.ShowModal() != mrOk) return false;
    Value = form.Edit()->Text();
    return true;
}

// Returns the default when the dialog is cancelled, so a caller that must tell this from an
// accepted default needs InputQuery.
AnsiString InputBox(const AnsiString& ACaption, const AnsiString& APrompt, const AnsiString& ADefault)
{
    AnsiString value = ADefault;
    return InputQuery(ACaption, APrompt, value) ? value : ADefault;
}
