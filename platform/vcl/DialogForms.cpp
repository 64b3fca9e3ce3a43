/*
 * Supplies windowed static texts, icons and radio buttons, and a form that creates and positions
 * such controls. Painted text goes from Paint through DialogTextLines, which splits at line breaks
 * and passes each piece to WrapLine when a width is given; measuring code that passes the same
 * text, font and width gets the same lines. The Add helpers go through the Add template, so
 * bounds, parent and ID are in place before a caption, style or tab stop is set. The order of
 * those calls becomes the order of the children. PlaceAt only records a position, which the first
 * Activate with a window applies.
 */
#include "platform/vcl/DialogForms.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/windows/WindowManager.h"

// ----------------------------------------------------------------- TDialogText

TDialogText::TDialogText(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() << csSetCaption);
    SetTabStop(false);
    SetParentColor(true);
}

void TDialogText::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TDialogText::SetShowAccelChar(bool Value)
{
    if (Value == FShowAccelChar) return;
    FShowAccelChar = Value;
    Invalidate();
}

void TDialogText::SetWordWrap(bool Value)
{
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    Invalidate();
}

void TDialogText::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    TRect client = Rect(0, 0, Width(), Height());
    canvas->FillRect(client);
    // Accelerator marks are stripped before the text is split, so wrapping and alignment measure
    // the characters that are drawn.
    AnsiString shown = FShowAccelChar ? StripAccelChars(Caption()) : Caption();
    int top = 0;
    // A width of 0 turns wrapping off, leaving only the line breaks in the text itself.
    for (const AnsiString& line : DialogTextLines(shown, Font()->Data(), FWordWrap ? Width() : 0)) {
        int x = 0;
        // A line wider than the control gets a negative x. At width 100 a line of 130 starts at
        // -30 when right-aligned and at -15 when centred, so the clipping cuts its left end or
        // both ends.
        if (FAlignment == taRightJustify)
            x = Width() - canvas->TextWidth(line);
        else if (FAlignment == taCenter)
            x = (Width() - canvas->TextWidth(line)) / 2;
        int lineHeight = canvas->TextHeight(line);
        // The bottom is clamped to the control: at height 20 with lines of 13, the second line
        // gets the rectangle from 13 to 20.
        canvas->TextRect(Rect(0, top, Width(), std::min(Height(), top + lineHeight)), x, top, line);
        top += lineHeight;
    }
}

void TDialogText::CreateParams(TCreateParams& Params)
{
    // The inherited call comes first because it fills Params; the class name and style below then
    // override what it chose.
    TCustomControl::CreateParams(Params);
    Params.WinClassName = "STATIC";
    Params.Style &= ~WS_TABSTOP;
}

namespace {

// Fills lines greedily, carrying the word that no longer fits to the next one. If "one two"
// measures 40 and "one two three" 70, a Width of 50 gives "one two" and "three". An empty Line
// still adds one empty entry, which keeps blank lines in the text.
void WrapLine(const AnsiString& Line, const TFontData& Font, int Width, std::vector<AnsiString>& Lines)
{
    const TTextMetrics& metrics = TextMetrics();
    AnsiString current;
    size_t start = 0;
    // The bound includes size() because a trailing blank leaves start there; that last pass takes
    // an empty word and ends the loop.
    while (start <= Line.size()) {
        size_t blank = Line.find(' ', start);
        AnsiString word = Line.substr(start, blank == AnsiString::npos ? AnsiString::npos : blank - start);
        AnsiString longer = current.empty() ? word : current + " " + word;
        // Without the test for an empty current, a first word wider than Width would push an empty
        // line ahead of itself.
        if (!current.empty() && metrics.TextExtent(longer, Font).cx > Width) {
            Lines.push_back(current);
            current = word;
        } else {
            current = longer;
        }
        if (blank == AnsiString::npos) break;
        start = blank + 1;
    }
    Lines.push_back(current);
}

} // namespace

// Returns at least one line: empty Text gives one empty line, and "a\n" gives "a" and an empty
// line.
std::vector<AnsiString> DialogTextLines(const AnsiString& Text, const TFontData& Font, int Width)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    for (;;) {
        size_t end = Text.find('\n', start);
        AnsiString line = Text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
        if (Width > 0)
            WrapLine(line, Font, Width, lines);
        else
            lines.push_back(line);
        if (end == AnsiString::npos) return lines;
        start = end + 1;
    }
}

GLOTTER_REGISTER_CLASS(TDialogText)
{
    // The defaults here repeat the field initialisers in the class, so change both together.
    c.Property("Alignment", &TDialogText::Alignment, &TDialogText::SetAlignment).Default(taLeftJustify);
    PublishCaption(c);
    c.Property("ShowAccelChar", &TDialogText::ShowAccelChar, &TDialogText::SetShowAccelChar).Default(true);
    c.Property("WordWrap", &TDialogText::WordWrap, &TDialogText::SetWordWrap).Default(false);
}

// ----------------------------------------------------------------- TDialogIcon

TDialogIcon::TDialogIcon(TComponent* AOwner)
    : TDialogText(AOwner)
    , FPicture(std::make_unique<TBitmap>())
{
}

// Defined here because the header only forward-declares TBitmap, and unique_ptr needs the complete
// type to delete it.
TDialogIcon::~TDialogIcon() = default;

void TDialogIcon::SetImage(const TRasterImage& Value)
{
    FPicture->SetImage(Value);
    Invalidate();
}

void TDialogIcon::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    // A picture larger than the control gets negative offsets, so it stays centred and loses its
    // edges on both sides.
    canvas->Draw((Width() - FPicture->Width()) / 2, (Height() - FPicture->Height()) / 2, FPicture.get());
}

GLOTTER_REGISTER_CLASS(TDialogIcon) { }

// ---------------------------------------------------------- TDialogRadioButton

TDialogRadioButton::TDialogRadioButton(TComponent* AOwner)
    : TCustomCheckBox(AOwner)
{
}

// Looks through the parent's direct children, so buttons with the same group number on another
// parent are untouched. The others are cleared before this one is checked, so two are not checked
// at once on the way. Without a parent the button just checks itself.
void TDialogRadioButton::Select()
{
    if (TWinControl* parent = Parent()) {
        for (int index = 0; index < parent->ControlCount(); ++index) {
            auto* other = dynamic_cast<TDialogRadioButton*>(parent->Controls(index));
            if (other && other != this && other->FGroup == FGroup && other->Checked())
                other->SetChecked(false);
        }
    }
    SetChecked(true);
}

void TDialogRadioButton::CreateParams(TCreateParams& Params)
{
    TCustomCheckBox::CreateParams(Params);
    // The low four bits hold one button type as a number, not as separate flags, so the old type
    // must be cleared first. BS_AUTOCHECKBOX (3) combined with BS_AUTORADIOBUTTON (9) would give
    // 11, a different type.
    Params.Style = (Params.Style & ~DWORD(0x000F)) | BS_AUTORADIOBUTTON;
}

GLOTTER_REGISTER_CLASS(TDialogRadioButton)
{
    PublishCaption(c);
    c.Property("Checked", &TDialogRadioButton::Checked, &TDialogRadioButton::SetChecked).Default(false);
    c.Property("Group", &TDialogRadioButton::Group, &TDialogRadioButton::SetGroup).Default(0);
}

// ----------------------------------------------------------------- TDialogForm

TDialogForm::TDialogForm(TComponent* AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poDesigned);
}

// Bounds are set before the parent, so the control joins the form at its final place instead of
// being moved there afterwards.
void TDialogForm::Place(TControl* Control, int Left, int Top, int Width, int Height)
{
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetParent(this);
}

TDialogText* TDialogForm::AddText(int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height)
{
    auto* text = Add<TDialogText>(Id, Left, Top, Width, Height);
    text->SetCaption(Caption);
    return text;
}

TButton* TDialogForm::AddButton(int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height)
{
    auto* button = Add<TButton>(Id, Left, Top, Width, Height);
    button->SetCaption(Caption);
    return button;
}

TCheckBox* TDialogForm::AddCheckBox(
    int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height)
{
    auto* box = Add<TCheckBox>(Id, Left, Top, Width, Height);
    box->SetCaption(Caption);
    return box;
}

TRadioButton* TDialogForm::AddRadioButton(
    int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height)
{
    auto* button = Add<TRadioButton>(Id, Left, Top, Width, Height);
    button->SetCaption(Caption);
    return button;
}

TGroupBox* TDialogForm::AddGroupBox(
    int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height)
{
    auto* box = Add<TGroupBox>(Id, Left, Top, Width, Height);
    box->SetCaption(Caption);
    return box;
}

TEdit* TDialogForm::AddEdit(int Id, int Left, int Top, int Width, int Height)
{
    auto* edit = Add<TEdit>(Id, Left, Top, Width, Height);
    // Edits, combo boxes and list boxes are made tab stops explicitly; the captioned helpers leave
    // that setting as the control's class has it.
    edit->SetTabStop(true);
    return edit;
}

TComboBox* TDialogForm::AddComboBox(int Id, TComboBoxStyle Style, int Left, int Top, int Width, int Height)
{
    auto* combo = Add<TComboBox>(Id, Left, Top, Width, Height);
    combo->SetStyle(Style);
    combo->SetTabStop(true);
    return combo;
}

TListBox* TDialogForm::AddListBox(int Id, int Left, int Top, int Width, int Height)
{
    auto* list = Add<TListBox>(Id, Left, Top, Width, Height);
    list->SetTabStop(true);
    return list;
}

int TDialogForm::Ask(const AnsiString& Text, UINT Flags)
{
    return Application->MessageBox(Text, Caption(), Flags);
}

// Has no effect once the form has been placed, since Activate reads these values a single time.
void TDialogForm::PlaceAt(int X, int Y)
{
    FPlaceX = X;
    FPlaceY = Y;
}

void TDialogForm::Activate()
{
    // Without a window the flag stays false, so a later activation tries again. It is set before
    // the move so that an activation arising from the move does not place the form twice.
    if (!FPlacedOnActivate && HandleAllocated()) {
        FPlacedOnActivate = true;
        // On a screen 1024 wide a form of 400 goes to 312; one of 1200 would get -88 and is held
        // at 0, keeping its left edge visible.
        int left = FPlaceX >= 0 ? FPlaceX : std::max(0, (Screen->Width() - Width()) / 2);
        int top = FPlaceY >= 0 ? FPlaceY : std::max(0, (Screen->Height() - Height()) / 2);
        SetWindowPos(Handle(), nullptr, left, top, Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TForm::Activate();
}

GLOTTER_REGISTER_CLASS(TDialogForm) { }

// Surrounding blanks are ignored, so " 12 " gives 12, while an empty or non-numeric text gives
// Default. The value is not checked against a range; that is up to the caller.
int EditNumber(TCustomEdit* Edit, int Default)
{
    int value = 0;
    return TryStrToInt(Trim(Edit->Text()), value) ? value : Default;
}
