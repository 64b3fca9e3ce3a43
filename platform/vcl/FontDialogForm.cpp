/*
 * Builds the font dialog in code and turns what the user picks or types back into a TFont. The
 * constructor creates the controls, fills the lists and then shows the dialog's current font in
 * them. A change of name, style, size, colour or effect runs UpdateSample, which tries the choices
 * on a scratch font, while OK and Apply write them into the dialog's own font. Both paths go
 * through ChosenFont, so the sample and the result pass the same checks.
 */
#include "platform/vcl/FontDialogForm.h"

#include "platform/classes/Strings.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

// FillLists adds these names in this order and ChosenFont uses the combo's item index as an index
// into this table, so both must keep the same order.
const TNamedColor FontColors[] = {
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
};

// The position is the value StyleIndex computes, and ChosenFont decodes it again: 1 and 3 are
// italic, 2 and 3 are bold. Reordering the names breaks both.
const char* const StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

int StyleIndex(TFontStyles Style)
{
    // Italic counts 1 and bold 2, so a bold italic font gives 3, "Bold Italic", and a plain one 0,
    // "Regular".
    return (Style.Contains(fsItalic) ? 1 : 0) + (Style.Contains(fsBold) ? 2 : 0);
}

} // namespace

TFontDialogForm::TFontDialogForm(TComponent* AOwner, TFontDialog* Dialog)
    : TDialogForm(AOwner)
    , FDialog(Dialog)
{
    SetCaption("Font");
    CreateControls();
    FillLists();
    // Comes after FillLists because ShowFont looks the font's name and size up in the filled
    // lists.
    ShowFont(Dialog->Font());
    UpdateSample();
    SetActiveControl(FNameCombo);
}

void TFontDialogForm::CreateControls()
{
    TFontDialogOptions options = FDialog->Options();
    bool effects = options.Contains(fdEffects);
    SetClientWidth(420);
    SetClientHeight(272);
    AddText(1088, "&Font:", 8, 6, 150);
    FNameCombo = AddComboBox(1136, csSimple, 8, 24, 150, 120);
    AddText(1089, "Font st&yle:", 166, 6, 100);
    FStyleCombo = AddComboBox(1137, csSimple, 166, 24, 100, 120);
    AddText(1090, "&Size:", 274, 6, 50);
    FSizeCombo = AddComboBox(1138, csSimple, 274, 24, 50, 120);
    AddGroupBox(1072, "Effects", 8, 152, 150, 112)->SetVisible(effects);
    FStrikeOut = AddCheckBox(1040, "Stri&keout", 16, 170, 120);
    FUnderline = AddCheckBox(1041, "&Underline", 16, 192, 120);
    AddText(1091, "&Color:", 16, 214, 120)->SetVisible(effects);
    FColorCombo = AddComboBox(1139, csDropDownList, 16, 232, 130);
    AddGroupBox(1073, "Sample", 166, 152, 246, 64);
    FSample = AddText(1092, "AaBbYyZz", 174, 170, 230, 40);
    // The text is shown literally, so an ampersand is not taken as an accelerator mark.
    FSample->SetShowAccelChar(false);
    FSample->SetAlignment(taCenter);
    FSample->SetParentFont(false);
    TDialogText* comment = AddText(1093, "", 166, 248, 246);
    comment->SetShowAccelChar(false);
    AddText(1094, "Sc&ript:", 166, 222, 50);
    FScriptCombo = AddComboBox(1140, csDropDownList, 220, 218, 192);
    TButton* ok = AddButton(IDOK, "OK", 336, 6);
    ok->SetDefault(true);
    ok->SetTabStop(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 336, 34);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetTabStop(true);
    TButton* apply = AddButton(1026, "&Apply", 336, 62);
    apply->SetVisible(options.Contains(fdApplyButton));
    TButton* help = AddButton(1038, "&Help", 336, 90);
    help->SetVisible(options.Contains(fdShowHelp));
    for (TControl* effect : {static_cast<TControl*>(FStrikeOut), static_cast<TControl*>(FUnderline),
             static_cast<TControl*>(FColorCombo)})
        effect->SetVisible(effects);

    // These handlers are in place before the lists are filled. UpdateSample asks ChosenFont not to
    // complain, so a half-filled form raises no message box.
    auto changed = [this](TObject*) { UpdateSample(); };
    FNameCombo->OnChange = changed;
    FStyleCombo->OnChange = changed;
    FSizeCombo->OnChange = changed;
    FColorCombo->OnChange = changed;
    FStrikeOut->OnClick = changed;
    FUnderline->OnClick = changed;
    // OK has no modal result of its own, unlike Cancel: the form closes with mrOk only once the
    // choices pass, and otherwise stays open for a correction.
    ok->OnClick = [this](TObject*) {
        if (TakeChoices(FDialog->Font())) SetModalResult(mrOk);
    };
    apply->OnClick = [this](TObject*) {
        if (TakeChoices(FDialog->Font())) FDialog->Apply(Handle());
    };
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
}

void TFontDialogForm::FillLists()
{
    FNameCombo->Items()->Assign(Screen->Fonts());
    for (const char* style : StyleNames)
        FStyleCombo->Items()->Add(style);
    // A maximum of 0 means no upper limit. With fdLimitSize, a minimum of 10 and a maximum of 14
    // leave 10, 11, 12 and 14; a maximum of 0 leaves 10 to 72.
    bool limited = FDialog->Options().Contains(fdLimitSize);
    for (int size : StandardSizes) {
        if (limited
            && (size < FDialog->MinFontSize()
                || (FDialog->MaxFontSize() > 0 && size > FDialog->MaxFontSize())))
            continue;
        FSizeCombo->Items()->Add(IntToStr(size));
    }
    for (const TNamedColor& color : FontColors)
        FColorCombo->Items()->Add(color.Name);
    FScriptCombo->Items()->Add("Western");
    FScriptCombo->SetItemIndex(0);
}

// fdNoFaceSel, fdNoStyleSel and fdNoSizeSel leave that choice empty at first.
void TFontDialogForm::ShowFont(const TFont* Font)
{
    TFontDialogOptions options = FDialog->Options();
    if (!options.Contains(fdNoFaceSel)) {
        // A font that is not installed gives index -1 and selects nothing, so the text is set as
        // well to show its name. The size below works the same way, for example for 13, which is
        // not a standard size.
        FNameCombo->SetItemIndex(FNameCombo->Items()->IndexOf(Font->Name()));
        FNameCombo->SetText(Font->Name());
    }
    if (!options.Contains(fdNoStyleSel)) {
        FStyleCombo->SetItemIndex(StyleIndex(Font->Style()));
        FStyleCombo->SetText(StyleNames[StyleIndex(Font->Style())]);
    }
    if (!options.Contains(fdNoSizeSel)) {
        FSizeCombo->SetItemIndex(FSizeCombo->Items()->IndexOf(IntToStr(Font->Size())));
        FSizeCombo->SetText(IntToStr(Font->Size()));
    }
    FStrikeOut->SetChecked(Font->Style().Contains(fsStrikeOut));
    FUnderline->SetChecked(Font->Style().Contains(fsUnderline));
    int colorIndex = -1;
    // Both sides go through ColorToRGB, so a system colour matches an entry with the same RGB
    // value.
    for (int index = 0; index < static_cast<int>(std::size(FontColors)); ++index)
        if (ColorToRGB(FontColors[index].Color) == ColorToRGB(Font->Color())) colorIndex = index;
    FColorCombo->SetItemIndex(colorIndex < 0 ? 0 : colorIndex);
}

// Checks name, size and limits before it writes anything, so on false Font is unchanged. Complain
// decides whether a failed check shows a message or passes silently.
bool TFontDialogForm::ChosenFont(TFont* Font, bool Complain)
{
    TFontDialogOptions options = FDialog->Options();
    AnsiString name = Trim(FNameCombo->Text());
    bool known = FNameCombo->Items()->IndexOf(name) >= 0;
    if (name.empty() || (!known && options.Contains(fdForceFontExist))) {
        if (Complain)
            Ask("There is no font with that name.\nChoose a font from the list of fonts.",
                MB_OK | MB_ICONWARNING);
        return false;
    }
    int size = 0;
    // An empty or non-numeric text fails the conversion; zero and negative sizes are refused too.
    if (!TryStrToInt(Trim(FSizeCombo->Text()), size) || size <= 0) {
        if (Complain) Ask("Size must be a number.", MB_OK | MB_ICONWARNING);
        return false;
    }
    int minSize = FDialog->MinFontSize();
    int maxSize = FDialog->MaxFontSize();
    if (options.Contains(fdLimitSize) && (size < minSize || (maxSize > 0 && size > maxSize))) {
        if (Complain)
            Ask("Size must be between " + IntToStr(minSize) + " and " + IntToStr(maxSize) + " points.",
                MB_OK | MB_ICONWARNING);
        return false;
    }
    // A text that is not in the list, or an empty one, gives -1 and so neither italic nor bold.
    int styleIndex = FStyleCombo->Items()->IndexOf(Trim(FStyleCombo->Text()));
    TFontStyles style;
    if (styleIndex == 1 || styleIndex == 3) style << fsItalic;
    if (styleIndex >= 2) style << fsBold;
    if (options.Contains(fdEffects)) {
        if (FStrikeOut->Checked()) style << fsStrikeOut;
        if (FUnderline->Checked()) style << fsUnderline;
    } else {
        // Without the effects boxes the user cannot choose these two, so they are carried over
        // from Font. This has to be read before SetStyle replaces the old style.
        style = style + (Font->Style() * TFontStyles {fsStrikeOut, fsUnderline});
    }
    Font->SetName(name);
    Font->SetSize(size);
    Font->SetStyle(style);
    int colorIndex = FColorCombo->ItemIndex();
    if (options.Contains(fdEffects) && colorIndex >= 0
        && colorIndex < static_cast<int>(std::size(FontColors)))
        Font->SetColor(FontColors[colorIndex].Color);
    return true;
}

bool TFontDialogForm::TakeChoices(TFont* Font) { return ChosenFont(Font, true); }

void TFontDialogForm::UpdateSample()
{
    // Works on a copy, so the dialog's font stays as it was until OK or Apply. Starting from that
    // font also keeps what the controls do not set, such as the colour without fdEffects. While a
    // size is half typed the check fails and the last sample remains.
    TFont font;
    font.Assign(FDialog->Font());
    if (ChosenFont(&font, false)) FSample->SetFont(&font);
}

GLOTTER_REGISTER_CLASS(TFontDialogForm) { }
