/*
 * Puts translated captions, titles and a font on the controls of the common dialogs while they are
 * shown. Each dialog class has a table of rows that ties a published caption to its field, default
 * and control; the constructor, the window procedure and the class registration all work from that
 * table. A message goes to the platform dialog first, then to TDialogTranslation::Due, and when
 * that returns true Apply writes the texts and delivers the fonts. The applied flag limits this to
 * one pass until the dialog window receives WM_SETFOCUS again.
 */
#include "controls/MDialogs.h"

#include "platform/design/Design.h"
#include "platform/rtl/CodePage.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

namespace {

// The classic dialogs copy a text into a buffer of 256 bytes, zero included.
constexpr int MaxTextBytes = 255;

// Addresses a control by counting siblings forward from a control with a known ID. Next(709, 2)
// means the second window after control 709. It suits labels that have no ID of their own to look
// up.
constexpr TDialogControl Next(int Id, int Steps = 1) { return {Id, GW_HWNDNEXT, Steps}; }
constexpr TDialogControl Previous(int Id) { return {Id, GW_HWNDPREV, 1}; }

// Relation 0 means the control with the ID itself, so GW_HWNDFIRST, whose value is also 0, cannot
// serve as a relation here. The walk stops as soon as a window is missing, either because the ID
// is not on the dialog or because the siblings run out, and the null result tells Apply to skip
// the entry.
HWND FindDialogControl(HWND Dialog, const TDialogControl& Control)
{
    HWND window = GetDlgItem(Dialog, Control.Id);
    if (Control.Relation == 0) return window;
    for (int step = 0; step < Control.Steps && window; ++step)
        window = GetWindow(window, Control.Relation);
    return window;
}

// Writes the fields directly through the member pointers in the table. The file dialogs must name
// TFileDialogTexts as C, since their rows point into that base class and the compiler would
// otherwise deduce two different types for C.
template<class C> void AssignDefaults(C* Dialog, const std::vector<TCaptionRow<C>>& Rows)
{
    for (const TCaptionRow<C>& row : Rows)
        Dialog->*row.Field = row.Default;
}

// Pairs the address of each caption field with its control. Nothing is copied, so the result is
// good only while Dialog lives; the window procedures build it afresh for each Apply and drop it
// afterwards, which also means that Apply sees the current captions.
template<class C>
std::vector<TDialogTranslation::TText> TextsOf(const C* Dialog, const std::vector<TCaptionRow<C>>& Rows)
{
    std::vector<TDialogTranslation::TText> texts;
    texts.reserve(Rows.size());
    for (const TCaptionRow<C>& row : Rows)
        texts.push_back({&(Dialog->*row.Field), row.Control});
    return texts;
}

// An empty caption leaves the control's own text alone, which a developer may have
// chosen on purpose: it is written to the form file like any other.
template<class B, class C> void PublishCaptions(TClassBuilder<B>& c, const std::vector<TCaptionRow<C>>& Rows)
{
    // The same member pointer serves for reading and for writing, so a property change only stores
    // the text. It reaches a shown dialog no earlier than the next Apply.
    for (const TCaptionRow<C>& row : Rows)
        c.Property(row.Name, row.Field, row.Field).AlwaysStored();
}

// The controls that get the font in both file dialogs. It covers the nine captioned controls and
// six more that have no caption property, so the list is kept by hand apart from the caption rows.
const TDialogControl FileFontControls[] = {{1090}, {1152}, {1120}, {1089}, {1136}, {-1}, {1088}, {1121},
    {1091}, {1137}, {1}, {2}, {1038}, {1040}, {1037}};

// Holds the controls of all the print captions plus five without one: 1088, 1152, 1153, 1036 and
// 1154. A new caption row does not extend this list by itself.
const TDialogControl PrintFontControls[] = {{1093}, {1088}, {1072}, {1056}, {1057}, {1058}, {1089}, {1152},
    {1090}, {1153}, {1091}, {1036}, {1040}, {1}, {2}, {1024}, {1038}, {1092}, {1154}, {1041}, {1075}, {1095},
    {1094}, {1097}, {1096}, {1073}, {1025}};

const TDialogControl PrinterSetupFontControls[] = {{1074}, {1058}, {1088}, {1059}, {1036}, {1072}, {1056},
    {1057}, {1073}, {1089}, {1090}, {1037}, {1039}, {1}, {2}, {1024}, {1038}};

const TDialogControl FindFontControls[]
    = {{-1}, {1152}, {1040}, {1041}, {1072}, {1056}, {1057}, {1}, {2}, {1038}};

// Next(1152) is the same address that the CaptionReplaceWith row uses, so that label gets both its
// text and the font. If one of the two changes, the other has to follow.
const TDialogControl ReplaceFontControls[]
    = {{-1}, {1152}, Next(1152), {1153}, {1040}, {1041}, {1}, {1024}, {1025}, {2}, {1038}};

// These controls receive the DisplayFont of TMFontDialog, not the font the user is choosing.
const TDialogControl FontFontControls[] = {{1088}, {1136}, {1072}, {1040}, {1041}, {1091}, {1139}, {1089},
    {1137}, {1073}, {1090}, {1138}, {1}, {2}, {1026}, {1038}, {1094}, {1093}};

// Derives the font list from the caption rows, so in the colour dialog a new caption row brings
// its control into the font list as well. The other dialogs use the fixed arrays above.
std::vector<TDialogControl> ControlsOf(const std::vector<TCaptionRow<TMColorDialog>>& Rows)
{
    std::vector<TDialogControl> controls;
    for (const TCaptionRow<TMColorDialog>& row : Rows)
        controls.push_back(row.Control);
    return controls;
}

} // namespace

// ---------------------------------------------------------- TDialogTranslation

TDialogTranslation::TDialogTranslation(UINT Trigger, bool SendFonts)
    : FFont(std::make_unique<TFont>())
    , FTrigger(Trigger)
    , FSendFonts(SendFonts)
{
}

void TDialogTranslation::SetFont(TFont* Value)
{
    // A null Value leaves the owned font as it is. The second test avoids assigning the font to
    // itself, which would happen when a caller passes back what Font() returned.
    if (Value && Value != FFont.get()) FFont->Assign(Value);
}

// WM_SETFOCUS clears the flag and the trigger tests it. For the find dialog the sequence
// WM_SETFOCUS, WM_KILLFOCUS, WM_KILLFOCUS gives false, true, false, provided Apply runs after the
// true. Due does not set the flag itself, so a caller that skipped Apply would get true again at
// the next trigger. The flag starts out false, so the first trigger counts even before any
// WM_SETFOCUS.
bool TDialogTranslation::Due(const TMessage& Message)
{
    if (Message.Msg == WM_SETFOCUS) FApplied = false;
    return Message.Msg == FTrigger && !FApplied;
}

void TDialogTranslation::Apply(HWND Dialog, const AnsiString* Title, const std::vector<TText>& Texts,
    std::span<const TDialogControl> FontControls)
{
    // The file dialogs pass null, because their title belongs to the platform dialog. The cut
    // respects characters: 254 ASCII bytes followed by a two-byte character make 256 bytes, so the
    // whole last character goes and 254 bytes remain.
    if (Title && !Title->empty()) SetWindowText(Dialog, Utf8Truncate(*Title, MaxTextBytes));
    for (const TText& text : Texts) {
        if (text.Text->empty()) continue;
        if (HWND control = FindDialogControl(Dialog, text.Control))
            SetWindowText(control, Utf8Truncate(*text.Text, MaxTextBytes));
    }
    // Fonts do not depend on the captions: a control whose caption is empty keeps its text but
    // still gets the font if it is listed here.
    for (const TDialogControl& control : FontControls)
        if (HWND window = FindDialogControl(Dialog, control)) DeliverFont(window);
    // Set even if some controls were not found. A control that appears later gets its text only
    // after another WM_SETFOCUS and trigger.
    FApplied = true;
}

// WM_SETFONT hands over the handle and not a copy of the font, so FFont must outlive the controls
// that use it. The last argument, 0, asks the control not to redraw at once. A posted message
// takes effect only when the message queue is processed, after the current window procedure call,
// while a sent one is finished on return.
void TDialogTranslation::DeliverFont(HWND Control) const
{
    WPARAM font = reinterpret_cast<WPARAM>(FFont->Handle());
    if (FSendFonts)
        SendMessage(Control, WM_SETFONT, font, 0);
    else
        PostMessage(Control, WM_SETFONT, font, 0);
}

// ---------------------------------------------------------------- file dialogs

const std::vector<TCaptionRow<TFileDialogTexts>>& TFileDialogTexts::CaptionRows()
{
    using C = TFileDialogTexts;
    // Built on the first call and shared by TMOpenDialog and TMSaveDialog. Being a static member,
    // the function may take the addresses of the protected fields, and other code then reaches
    // them through the rows. There is no Title row, since the platform dialogs have that property.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionFileName", &C::FCaptionFileName, "Filename:", {1090}},
        {"CaptionTypeList", &C::FCaptionTypeList, "File type:", {1089}},
        {"CaptionDirectory", &C::FCaptionDirectory, "Directory", {-1}},
        {"CaptionDrives", &C::FCaptionDrives, "Drives", {1091}},
        {"CaptionOK", &C::FCaptionOK, "&OK", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
        {"CaptionReadOnly", &C::FCaptionReadOnly, "&Read only", {1040}},
        {"CaptionNetwork", &C::FCaptionNetwork, "&Network", {1037}},
    };
    return rows;
}

TMOpenDialog::TMOpenDialog(TComponent* AOwner)
    : TOpenDialog(AOwner)
    , FTranslation(WM_WINDOWPOSCHANGED, true)
{
    // Starts the captions with the table defaults; values set later through the properties replace
    // them.
    AssignDefaults<TFileDialogTexts>(this, CaptionRows());
    SetTitle("Open");
}

void TMOpenDialog::WndProc(TMessage& Message)
{
    // The platform goes first, so whatever it does to the dialog on this message is already done
    // when the translated texts are written. The same order holds in every WndProc below.
    TOpenDialog::WndProc(Message);
    if (FTranslation.Due(Message))
        FTranslation.Apply(
            Handle(), nullptr, TextsOf<TFileDialogTexts>(this, CaptionRows()), FileFontControls);
}

GLOTTER_REGISTER_CLASS(TMOpenDialog)
{
    // The rows point to members of TFileDialogTexts, yet the properties are published on
    // TMOpenDialog, which inherits those fields. TMSaveDialog does the same.
    PublishCaptions(c, TFileDialogTexts::CaptionRows());
    c.Property("Font", &TMOpenDialog::Font, &TMOpenDialog::SetFont);
}

TMSaveDialog::TMSaveDialog(TComponent* AOwner)
    : TSaveDialog(AOwner)
    , FTranslation(WM_ENTERIDLE, false)
{
    AssignDefaults<TFileDialogTexts>(this, CaptionRows());
    // Must stay after AssignDefaults, which has just stored "&Read only" from the shared table; in
    // the opposite order the table value would win and the mnemonic would come back.
    SetCaptionReadOnly("Read only");
    SetTitle("Save");
}

void TMSaveDialog::WndProc(TMessage& Message)
{
    TSaveDialog::WndProc(Message);
    // WM_ENTERIDLE can arrive again and again while a dialog waits for input; the applied flag
    // inside Due keeps that from rewriting the texts each time.
    if (FTranslation.Due(Message))
        FTranslation.Apply(
            Handle(), nullptr, TextsOf<TFileDialogTexts>(this, CaptionRows()), FileFontControls);
}

GLOTTER_REGISTER_CLASS(TMSaveDialog)
{
    PublishCaptions(c, TFileDialogTexts::CaptionRows());
    c.Property("Font", &TMSaveDialog::Font, &TMSaveDialog::SetFont);
}

// --------------------------------------------------------------- print dialogs

const std::vector<TCaptionRow<TMPrintDialog>>& TMPrintDialog::CaptionRows()
{
    using C = TMPrintDialog;
    // To add a caption, declare its field and accessors in the header and add a row here. Without
    // the row it would get no default, no published property and no place on the dialog. Whether
    // its control also gets the font is decided by PrintFontControls.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionPrinterName", &C::FCaptionPrinterName, "Printer name", {1093}},
        {"CaptionPrinter", &C::FCaptionPrinter, "Printer", {1075}},
        {"CaptionRange", &C::FCaptionRange, "Range", {1072}},
        {"CaptionRangeAll", &C::FCaptionRangeAll, "All", {1056}},
        {"CaptionRangeSelection", &C::FCaptionRangeSelection, "Selection", {1057}},
        {"CaptionRangePages", &C::FCaptionRangePages, "Pages", {1058}},
        {"CaptionRangeFrom", &C::FCaptionRangeFrom, "From", {1089}},
        {"CaptionRangeTo", &C::FCaptionRangeTo, "To", {1090}},
        {"CaptionQuality", &C::FCaptionQuality, "Quality", {1091}},
        {"CaptionFileOption", &C::FCaptionFileOption, "File", {1040}},
        {"CaptionOK", &C::FCaptionOK, "&OK", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionSetup", &C::FCaptionSetup, "&Setup", {1024}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
        {"CaptionCopies", &C::FCaptionCopies, "Copies", {1073}},
        {"CaptionNrOfCopies", &C::FCaptionNrOfCopies, "Nr", {1092}},
        {"CaptionCollate", &C::FCaptionCollate, "Collate", {1041}},
        {"CaptionStatus", &C::FCaptionStatus, "Status", {1095}},
        {"CaptionType", &C::FCaptionType, "Type", {1094}},
        {"CaptionWhere", &C::FCaptionWhere, "Where", {1097}},
        {"CaptionComment", &C::FCaptionComment, "Comment", {1096}},
        {"CaptionProperties", &C::FCaptionProperties, "&Properties", {1025}},
    };
    return rows;
}

TMPrintDialog::TMPrintDialog(TComponent* AOwner)
    : TPrintDialog(AOwner)
    , FTitle("Print")
    , FTranslation(WM_WINDOWPOSCHANGED, false)
{
    // C needs no explicit type here, because the rows and the object are of the same class.
    AssignDefaults(this, CaptionRows());
}

void TMPrintDialog::WndProc(TMessage& Message)
{
    TPrintDialog::WndProc(Message);
    // The title is this class's own FTitle, passed by address so that Apply reads its current
    // value and can tell an empty title from a set one.
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), PrintFontControls);
}

GLOTTER_REGISTER_CLASS(TMPrintDialog)
{
    PublishCaptions(c, TMPrintDialog::CaptionRows());
    // Title is published apart from the captions because it labels the dialog window itself and so
    // has no control to name in a row.
    c.Property("Title", &TMPrintDialog::Title, &TMPrintDialog::SetTitle);
    c.Property("Font", &TMPrintDialog::Font, &TMPrintDialog::SetFont);
}

const std::vector<TCaptionRow<TMPrinterSetupDialog>>& TMPrinterSetupDialog::CaptionRows()
{
    using C = TMPrinterSetupDialog;
    // An ID has a meaning only within its own dialog: 1089 is the "From" label of the print dialog
    // but the "Size" label here, and 1058 changes from "Pages" to "Default". Rows therefore cannot
    // be copied between the tables without checking their IDs.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionPrinter", &C::FCaptionPrinter, "Printer", {1075}},
        {"CaptionPrinterName", &C::FCaptionPrinterName, "Name", {1093}},
        {"CaptionDefault", &C::FCaptionDefault, "Default", {1058}},
        {"CaptionDefaultText", &C::FCaptionDefaultText, "", {1088}},
        {"CaptionSpecific", &C::FCaptionSpecific, "", {1059}},
        {"CaptionOrientation", &C::FCaptionOrientation, "Orientation", {1072}},
        {"CaptionPortrait", &C::FCaptionPortrait, "Portrait", {1056}},
        {"CaptionLandscape", &C::FCaptionLandscape, "Landscape", {1057}},
        {"CaptionPaper", &C::FCaptionPaper, "Paper", {1073}},
        {"CaptionSize", &C::FCaptionSize, "Size", {1089}},
        {"CaptionSource", &C::FCaptionSource, "Source", {1090}},
        {"CaptionOK", &C::FCaptionOK, "&OK", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionOptions", &C::FCaptionOptions, "&Options", {1024}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
        {"CaptionStatus", &C::FCaptionStatus, "Status", {1095}},
        {"CaptionType", &C::FCaptionType, "Type", {1094}},
        {"CaptionWhere", &C::FCaptionWhere, "Where", {1097}},
        {"CaptionComment", &C::FCaptionComment, "Comment", {1096}},
        {"CaptionProperties", &C::FCaptionProperties, "&Properties", {1025}},
    };
    return rows;
}

// The trigger is fixed here for the object's lifetime, and false chooses posted fonts.
TMPrinterSetupDialog::TMPrinterSetupDialog(TComponent* AOwner)
    : TPrinterSetupDialog(AOwner)
    , FTitle("Printer setup")
    , FTranslation(WM_WINDOWPOSCHANGED, false)
{
    AssignDefaults(this, CaptionRows());
}

void TMPrinterSetupDialog::WndProc(TMessage& Message)
{
    TPrinterSetupDialog::WndProc(Message);
    // Uses the same sequence as TMPrintDialog with its own rows and font list.
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), PrinterSetupFontControls);
}

GLOTTER_REGISTER_CLASS(TMPrinterSetupDialog)
{
    PublishCaptions(c, TMPrinterSetupDialog::CaptionRows());
    c.Property("Title", &TMPrinterSetupDialog::Title, &TMPrinterSetupDialog::SetTitle);
    c.Property("Font", &TMPrinterSetupDialog::Font, &TMPrinterSetupDialog::SetFont);
}

// ------------------------------------------------------- find and replace dialogs

const std::vector<TCaptionRow<TMFindDialog>>& TMFindDialog::CaptionRows()
{
    using C = TMFindDialog;
    // The search label is reached as the window just before control 1152 in sibling order.
    // Inserting another window between the two would send this caption to the wrong control.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionFind", &C::FCaptionFind, "Find text", Previous(1152)},
        {"CaptionMatchWord", &C::FCaptionMatchWord, "Match word", {1040}},
        {"CaptionMatchCase", &C::FCaptionMatchCase, "Match case", {1041}},
        {"CaptionDirection", &C::FCaptionDirection, "Direction", {1072}},
        {"CaptionUp", &C::FCaptionUp, "Up", {1056}},
        {"CaptionDown", &C::FCaptionDown, "Down", {1057}},
        {"CaptionFindNext", &C::FCaptionFindNext, "&Find next", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
    };
    return rows;
}

// WM_KILLFOCUS as the trigger pairs with the reset on WM_SETFOCUS: each time the dialog window
// gains the focus and then loses it, the texts and fonts are put on again.
TMFindDialog::TMFindDialog(TComponent* AOwner)
    : TFindDialog(AOwner)
    , FTitle("Find")
    , FTranslation(WM_KILLFOCUS, false)
{
    AssignDefaults(this, CaptionRows());
}

void TMFindDialog::WndProc(TMessage& Message)
{
    TFindDialog::WndProc(Message);
    // Captions changed while the dialog is open therefore show after the next gain and loss of
    // focus by the dialog window.
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), FindFontControls);
}

GLOTTER_REGISTER_CLASS(TMFindDialog)
{
    PublishCaptions(c, TMFindDialog::CaptionRows());
    c.Property("Title", &TMFindDialog::Title, &TMFindDialog::SetTitle);
    c.Property("Font", &TMFindDialog::Font, &TMFindDialog::SetFont);
}

const std::vector<TCaptionRow<TMReplaceDialog>>& TMReplaceDialog::CaptionRows()
{
    using C = TMReplaceDialog;
    // Control 1152 is the anchor for two labels: the sibling before it takes CaptionFind and the
    // sibling after it takes CaptionReplaceWith.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionFind", &C::FCaptionFind, "&Find", Previous(1152)},
        {"CaptionReplaceWith", &C::FCaptionReplaceWith, "Replace with", Next(1152)},
        {"CaptionMatchWord", &C::FCaptionMatchWord, "Match word", {1040}},
        {"CaptionMatchCase", &C::FCaptionMatchCase, "Match case", {1041}},
        {"CaptionReplace", &C::FCaptionReplace, "&Replace", {1024}},
        {"CaptionReplaceAll", &C::FCaptionReplaceAll, "Replace &all", {1025}},
        {"CaptionFindNext", &C::FCaptionFindNext, "&Find next", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
    };
    return rows;
}

TMReplaceDialog::TMReplaceDialog(TComponent* AOwner)
    : TReplaceDialog(AOwner)
    , FTitle("Replace")
    , FTranslation(WM_KILLFOCUS, false)
{
    AssignDefaults(this, CaptionRows());
}

void TMReplaceDialog::WndProc(TMessage& Message)
{
    TReplaceDialog::WndProc(Message);
    // FindDialogControl resolves the sibling addresses anew at every Apply, so no window handle is
    // kept from one showing of the dialog to the next.
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), ReplaceFontControls);
}

GLOTTER_REGISTER_CLASS(TMReplaceDialog)
{
    PublishCaptions(c, TMReplaceDialog::CaptionRows());
    c.Property("Title", &TMReplaceDialog::Title, &TMReplaceDialog::SetTitle);
    c.Property("Font", &TMReplaceDialog::Font, &TMReplaceDialog::SetFont);
}

// ------------------------------------------------------------------ font dialog

const std::vector<TCaptionRow<TMFontDialog>>& TMFontDialog::CaptionRows()
{
    using C = TMFontDialog;
    // IDs 1040 and 1041 are the strikeout and underline controls here, whereas in the find and
    // replace dialogs they are the match options.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionFont", &C::FCaptionFont, "Font", {1088}},
        {"CaptionEffects", &C::FCaptionEffects, "Effects", {1072}},
        {"CaptionStrikeout", &C::FCaptionStrikeout, "Strikout", {1040}},
        {"CaptionUnderline", &C::FCaptionUnderline, "Underline", {1041}},
        {"CaptionColor", &C::FCaptionColor, "Color", {1091}},
        {"CaptionFontStyle", &C::FCaptionFontStyle, "Style", {1089}},
        {"CaptionSample", &C::FCaptionSample, "Sample", {1073}},
        {"CaptionSize", &C::FCaptionSize, "Size", {1090}},
        {"CaptionScript", &C::FCaptionScript, "Script", {1094}},
        {"CaptionComment", &C::FCaptionComment, "", {1093}},
        {"CaptionOK", &C::FCaptionOK, "&OK", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionApply", &C::FCaptionApply, "&Apply", {1026}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
    };
    return rows;
}

TMFontDialog::TMFontDialog(TComponent* AOwner)
    : TFontDialog(AOwner)
    , FTitle("Font")
    , FTranslation(WM_WINDOWPOSCHANGED, false)
{
    AssignDefaults(this, CaptionRows());
}

void TMFontDialog::WndProc(TMessage& Message)
{
    TFontDialog::WndProc(Message);
    // The font that Apply delivers is the one behind DisplayFont; the inherited Font property
    // takes no part in this.
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), FontFontControls);
}

GLOTTER_REGISTER_CLASS(TMFontDialog)
{
    PublishCaptions(c, TMFontDialog::CaptionRows());
    c.Property("Title", &TMFontDialog::Title, &TMFontDialog::SetTitle);
    // Published as DisplayFont and not as Font, the name the other dialogs use, because in this
    // class Font means the font being chosen.
    c.Property("DisplayFont", &TMFontDialog::DisplayFont, &TMFontDialog::SetDisplayFont);
}

// ---------------------------------------------------------------- colour dialog

const std::vector<TCaptionRow<TMColorDialog>>& TMColorDialog::CaptionRows()
{
    using C = TMColorDialog;
    // Some labels are found by position. From control 709, one step forward is the "Color" label
    // and two steps are the "Solid" label; the "Custom" label is the window right after 720.
    // WndProc takes its font targets from these rows too, so a wrong address misplaces both text
    // and font.
    static const std::vector<TCaptionRow<C>> rows = {
        {"CaptionBasic", &C::FCaptionBasic, "&Basic", {-1}},
        {"CaptionCustom", &C::FCaptionCustom, "&Custom", Next(720)},
        {"CaptionDefine", &C::FCaptionDefine, "&Define", {719}},
        {"CaptionOK", &C::FCaptionOK, "&OK", {1}},
        {"CaptionCancel", &C::FCaptionCancel, "&Cancel", {2}},
        {"CaptionHelp", &C::FCaptionHelp, "&Help", {1038}},
        {"CaptionColor", &C::FCaptionColor, "Color", Next(709)},
        {"CaptionSolid", &C::FCaptionSolid, "Solid", Next(709, 2)},
        {"CaptionHue", &C::FCaptionHue, "Hue", {723}},
        {"CaptionSat", &C::FCaptionSat, "Sat", {724}},
        {"CaptionLum", &C::FCaptionLum, "Lum", {725}},
        {"CaptionRed", &C::FCaptionRed, "Red", {726}},
        {"CaptionGreen", &C::FCaptionGreen, "Green", {727}},
        {"CaptionBlue", &C::FCaptionBlue, "Blue", {728}},
        {"CaptionAdd", &C::FCaptionAdd, "&Add", {712}},
    };
    return rows;
}

// This is the one dialog here that reacts to WM_WINDOWPOSCHANGING, which Windows sends before a
// change of size, position or order takes effect.
TMColorDialog::TMColorDialog(TComponent* AOwner)
    : TColorDialog(AOwner)
    , FTitle("Color")
    , FTranslation(WM_WINDOWPOSCHANGING, false)
{
    AssignDefaults(this, CaptionRows());
}

void TMColorDialog::WndProc(TMessage& Message)
{
    TColorDialog::WndProc(Message);
    // Built at the first message of any colour dialog and shared by all of them. That works
    // because the rows are constant, and the static lifetime keeps the span passed to Apply valid.
    static const std::vector<TDialogControl> fontControls = ControlsOf(CaptionRows());
    if (FTranslation.Due(Message))
        FTranslation.Apply(Handle(), &FTitle, TextsOf(this, CaptionRows()), fontControls);
}

GLOTTER_REGISTER_CLASS(TMColorDialog)
{
    PublishCaptions(c, TMColorDialog::CaptionRows());
    c.Property("Title", &TMColorDialog::Title, &TMColorDialog::SetTitle);
    c.Property("Font", &TMColorDialog::Font, &TMColorDialog::SetFont);
}

// ------------------------------------------------------------------ registration

void RegisterMDialogs()
{
    // A new dialog class needs an entry in this list besides its own registration block, or this
    // call will not put it on the page.
    RegisterComponents("Multi Lingual",
        {TMOpenDialog::StaticClass(), TMSaveDialog::StaticClass(), TMPrintDialog::StaticClass(),
            TMPrinterSetupDialog::StaticClass(), TMFindDialog::StaticClass(), TMReplaceDialog::StaticClass(),
            TMFontDialog::StaticClass(), TMColorDialog::StaticClass()});
}
