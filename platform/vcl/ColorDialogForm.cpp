/*
 * Builds a colour picker out of two swatch grids, a hue and saturation field, a luminosity bar and
 * six number boxes, together with the integer conversions between RGB and HLS they rely on. The
 * form holds the current colour twice, as FColor and as FHls, because converting back and forth
 * rounds and a grey has no hue of its own. Each input updates both and then passes them to the
 * controls that show them; FShowingValues keeps that from coming back as user input. The
 * TColorDialog is read during construction and gets the colour and the custom colours back when OK
 * is clicked, so Cancel leaves them as they were.
 */
#include "platform/vcl/ColorDialogForm.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Hue, saturation and luminosity all run from 0 to 240. For the hue that is the full circle, so 80
// is a third of it and 40 a sixth.
constexpr int HlsMax = 240;
constexpr int RgbMax = 255;
// The hue given to greys, which have none: 240 * 2 / 3 = 160.
constexpr int UndefinedHue = HlsMax * 2 / 3;
// Must match the 8 by 2 grid of FCustom and the number of letters in CustomKeys.
constexpr int CustomCount = 16;

// Six rows of eight: pale, light, full, dark and deep shades of the hue circle,
// and the greys with black and white.
const TColor BasicPalette[48] = {
    RGBToColor(255, 128, 128),
    RGBToColor(255, 255, 128),
    RGBToColor(128, 255, 128),
    RGBToColor(0, 255, 128),
    RGBToColor(128, 255, 255),
    RGBToColor(0, 128, 255),
    RGBToColor(255, 128, 192),
    RGBToColor(255, 128, 255),
    RGBToColor(255, 0, 0),
    RGBToColor(255, 255, 0),
    RGBToColor(128, 255, 0),
    RGBToColor(0, 255, 64),
    RGBToColor(0, 255, 255),
    RGBToColor(0, 128, 192),
    RGBToColor(128, 128, 192),
    RGBToColor(255, 0, 255),
    RGBToColor(128, 64, 64),
    RGBToColor(255, 128, 64),
    RGBToColor(0, 255, 0),
    RGBToColor(0, 128, 128),
    RGBToColor(0, 64, 128),
    RGBToColor(128, 128, 255),
    RGBToColor(128, 0, 64),
    RGBToColor(255, 0, 128),
    RGBToColor(128, 0, 0),
    RGBToColor(255, 128, 0),
    RGBToColor(0, 128, 0),
    RGBToColor(0, 128, 64),
    RGBToColor(0, 0, 255),
    RGBToColor(0, 0, 160),
    RGBToColor(128, 0, 128),
    RGBToColor(128, 0, 255),
    RGBToColor(64, 0, 0),
    RGBToColor(128, 64, 0),
    RGBToColor(0, 64, 0),
    RGBToColor(0, 64, 64),
    RGBToColor(0, 0, 128),
    RGBToColor(0, 0, 64),
    RGBToColor(64, 0, 64),
    RGBToColor(64, 0, 128),
    RGBToColor(0, 0, 0),
    RGBToColor(128, 128, 0),
    RGBToColor(128, 128, 64),
    RGBToColor(128, 128, 128),
    RGBToColor(64, 128, 128),
    RGBToColor(192, 192, 192),
    RGBToColor(64, 0, 64),
    RGBToColor(255, 255, 255),
};

// Gives one channel, on the 0 to 240 scale, for a hue already turned by that channel's offset. It
// rises from Low to High up to 40, stays High up to 120, falls back by 160 and then stays Low.
// Adding 20 before dividing by 40 rounds to the nearest: Low 0, High 240 and Hue 20 give 4820 / 40
// = 120. One wrap is enough, as callers pass -80 to 320.
int HueToRgb(int Low, int High, int Hue)
{
    if (Hue < 0) Hue += HlsMax;
    if (Hue > HlsMax) Hue -= HlsMax;
    if (Hue < HlsMax / 6) return Low + ((High - Low) * Hue + HlsMax / 12) / (HlsMax / 6);
    if (Hue < HlsMax / 2) return High;
    if (Hue < HlsMax * 2 / 3)
        return Low + ((High - Low) * (HlsMax * 2 / 3 - Hue) + HlsMax / 12) / (HlsMax / 6);
    return Low;
}

Byte ToByte(int Value) { return static_cast<Byte>(std::clamp(Value, 0, RgbMax)); }

const char* const CustomKeys = "ABCDEFGHIJKLMNOP";

} // namespace

THls ColorToHls(TColor Color)
{
    TColor rgb = ColorToRGB(Color);
    int red = GetRValue(rgb);
    int green = GetGValue(rgb);
    int blue = GetBValue(rgb);
    int high = std::max({red, green, blue});
    int low = std::min({red, green, blue});
    THls hls;
    // The mean of the strongest and weakest channel, scaled to 240 and rounded. Pure red gives
    // (255 * 240 + 255) / 510 = 120.
    hls.Luminosity = ((high + low) * HlsMax + RgbMax) / (2 * RgbMax);
    // Greys leave here, since the range divided by below would be zero.
    if (high == low) {
        hls.Hue = UndefinedHue;
        return hls;
    }
    int range = high - low;
    // Saturation is the range relative to the widest one possible at this luminosity, which
    // shrinks towards black and towards white. RGB 255, 128, 128 has luminosity 180, so the second
    // form applies: range 127 over 510 - 383 = 127 gives the full 240. Neither divisor can be zero
    // once high and low differ.
    if (hls.Luminosity <= HlsMax / 2)
        hls.Saturation = (range * HlsMax + (high + low) / 2) / (high + low);
    else
        hls.Saturation = (range * HlsMax + (2 * RgbMax - high - low) / 2) / (2 * RgbMax - high - low);
    // How far each channel lies below the strongest, from 0 for the strongest to 40 for the
    // weakest. The strongest channel then picks the base hue, 0, 80 or 160, and the other two
    // shift it. RGB 255, 128, 0 gives a green delta of 20 and a blue delta of 40, so the hue is
    // 20.
    int redDelta = ((high - red) * (HlsMax / 6) + range / 2) / range;
    int greenDelta = ((high - green) * (HlsMax / 6) + range / 2) / range;
    int blueDelta = ((high - blue) * (HlsMax / 6) + range / 2) / range;
    if (red == high)
        hls.Hue = blueDelta - greenDelta;
    else if (green == high)
        hls.Hue = HlsMax / 3 + redDelta - blueDelta;
    else
        hls.Hue = 2 * HlsMax / 3 + greenDelta - redDelta;
    // Reds leaning to blue come out negative: RGB 255, 0, 128 gives 20 - 40 = -20, which wraps to
    // 220.
    if (hls.Hue < 0) hls.Hue += HlsMax;
    if (hls.Hue > HlsMax) hls.Hue -= HlsMax;
    return hls;
}

// Works out the strongest and weakest channel values, then reads red, green and blue off the hue
// circle a third of a turn apart. Hue 0, saturation 240 and luminosity 120 give high 240 and low
// 0, hence pure red. Out of range input is clamped, and with saturation 0 the hue has no effect.
TColor HlsToColor(const THls& Hls)
{
    int hue = std::clamp(Hls.Hue, 0, HlsMax);
    int saturation = std::clamp(Hls.Saturation, 0, HlsMax);
    int luminosity = std::clamp(Hls.Luminosity, 0, HlsMax);
    if (saturation == 0) {
        Byte grey = ToByte((luminosity * RgbMax + HlsMax / 2) / HlsMax);
        return RGBToColor(grey, grey, grey);
    }
    int high = luminosity <= HlsMax / 2
        ? (luminosity * (HlsMax + saturation) + HlsMax / 2) / HlsMax
        : luminosity + saturation - (luminosity * saturation + HlsMax / 2) / HlsMax;
    // The luminosity is the mean of high and low, so low lies as far below it as high lies above.
    int low = 2 * luminosity - high;
    auto channel = [&](int Hue) { return ToByte((HueToRgb(low, high, Hue) * RgbMax + HlsMax / 2) / HlsMax); };
    return RGBToColor(channel(hue + HlsMax / 3), channel(hue), channel(hue - HlsMax / 3));
}

// ------------------------------------------------------------------ TColorSwatches

TColorSwatches::TColorSwatches(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FColors(8, clWhite)
{
    SetTabStop(true);
}

// Starts the grid afresh, with white cells and nothing selected, so colours must be set after it.
// At least one column and one row are kept because SwatchRect divides by both.
void TColorSwatches::SetLayout(int Columns, int Rows)
{
    FColumns = std::max(1, Columns);
    FRows = std::max(1, Rows);
    FColors.assign(static_cast<size_t>(FColumns * FRows), clWhite);
    FItemIndex = -1;
    Invalidate();
}

TColor TColorSwatches::Colors(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FColors[static_cast<size_t>(Index)];
}

void TColorSwatches::SetColors(int Index, TColor Value)
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    if (FColors[static_cast<size_t>(Index)] == Value) return;
    FColors[static_cast<size_t>(Index)] = Value;
    Invalidate();
}

// An index out of range means no selection. OnChange is not raised, so code can move the selection
// without choosing a colour.
void TColorSwatches::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    Invalidate();
}

// The path of a user's choice. The index is set before OnChange because the form's handlers read
// ItemIndex(). Choosing the selected swatch again still raises OnChange, which brings its colour
// back after other edits.
bool TColorSwatches::UserChooseItem(int Index)
{
    if (Index < 0 || Index >= Count() || !Enabled()) return false;
    SetItemIndex(Index);
    if (OnChange) OnChange(this);
    return true;
}

// Cells run row by row. In a grid 208 by 138 with 8 columns and 6 rows a cell is 26 by 23, so
// index 10 lies in column 2, row 1 and gives 55, 26, 75, 43. The 3 pixel inset leaves room for the
// selection frame, which Paint draws 2 pixels outside the swatch.
TRect TColorSwatches::SwatchRect(int Index) const
{
    int cellWidth = std::max(1, Width() / FColumns);
    int cellHeight = std::max(1, Height() / FRows);
    int left = (Index % FColumns) * cellWidth;
    int top = (Index / FColumns) * cellHeight;
    return Rect(left + 3, top + 3, left + cellWidth - 3, top + cellHeight - 3);
}

void TColorSwatches::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    for (int index = 0; index < Count(); ++index) {
        TRect swatch = SwatchRect(index);
        canvas->Brush()->SetColor(FColors[static_cast<size_t>(index)]);
        canvas->FillRect(swatch);
        canvas->Brush()->SetColor(index == FItemIndex ? clWindowText : clBtnShadow);
        canvas->FrameRect(index == FItemIndex
                ? Rect(swatch.Left - 2, swatch.Top - 2, swatch.Right + 2, swatch.Bottom + 2)
                : swatch);
    }
}

void TColorSwatches::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || Width() <= 0 || Height() <= 0) return;
    // The whole cell reacts, including the gap around the swatch: X = 60 in a width of 208 gives
    // 480 / 208 = column 2.
    int column = X * FColumns / Width();
    int row = Y * FRows / Height();
    if (column >= 0 && column < FColumns && row >= 0 && row < FRows) UserChooseItem(row * FColumns + column);
}

GLOTTER_REGISTER_CLASS(TColorSwatches) { }

// --------------------------------------------------------------------- TColorField

TColorField::TColorField(TComponent* AOwner)
    : TCustomControl(AOwner)
{
}

void TColorField::SetHls(const THls& Value)
{
    if (Value == FHls) return;
    FHls = Value;
    Invalidate();
}

// Reports the picked point without changing FHls. The mark moves when the owner answers with
// SetHls.
void TColorField::Pick(int Across, int Up)
{
    if (OnPick) OnPick(std::clamp(Across, 0, HlsMax), std::clamp(Up, 0, HlsMax));
}

void TColorField::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    constexpr int Bands = 24;
    for (int band = 0; band < Bands; ++band) {
        // Dividing by Bands - 1 lets the first band show 240 and the last 0, so both ends of the
        // scale appear.
        int up = HlsMax - band * HlsMax / (Bands - 1);
        // Each edge is computed from the band number, so a band ends exactly where the next begins
        // and rounding leaves no gaps.
        int top = band * Height() / Bands;
        int bottom = (band + 1) * Height() / Bands;
        if (FLuminosityBar) {
            canvas->Brush()->SetColor(HlsToColor({FHls.Hue, FHls.Saturation, up}));
            canvas->FillRect(Rect(0, top, Width(), bottom));
            continue;
        }
        for (int column = 0; column < Bands; ++column) {
            int hue = column * HlsMax / (Bands - 1);
            // Drawn at the middle luminosity whatever the current one is, since near black or
            // white the hues could not be told apart.
            canvas->Brush()->SetColor(HlsToColor({hue, up, HlsMax / 2}));
            canvas->FillRect(Rect(column * Width() / Bands, top, (column + 1) * Width() / Bands, bottom));
        }
    }
    int markX = FLuminosityBar ? Width() / 2 : FHls.Hue * Width() / HlsMax;
    int markY = Height() - (FLuminosityBar ? FHls.Luminosity : FHls.Saturation) * Height() / HlsMax;
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(Rect(markX - 3, markY - 3, markX + 4, markY + 4));
}

void TColorField::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || Width() <= 0 || Height() <= 0) return;
    // Values grow upwards while Y grows downwards, hence Height() - Y. In a field 180 wide, X = 90
    // gives 120.
    Pick(X * HlsMax / Width(), (Height() - Y) * HlsMax / Height());
}

GLOTTER_REGISTER_CLASS(TColorField) { }

// ---------------------------------------------------------------- TColorDialogForm

TColorDialogForm::TColorDialogForm(TComponent* AOwner, TColorDialog* Dialog)
    : TDialogForm(AOwner)
    , FDialog(Dialog)
{
    SetCaption("Color");
    // The controls must exist before the custom colours and the current colour are written into
    // them.
    CreateControls();
    ReadCustomColors();
    SetCurrentColor(Dialog->Color());
    // When a colour occurs twice in the palette the last match stays selected: RGB 64, 0, 64
    // selects index 46, not 38.
    for (int index = 0; index < FBasic->Count(); ++index)
        if (FBasic->Colors(index) == FColor) FBasic->SetItemIndex(index);
    for (TControl* control : FDefinition)
        control->SetVisible(false);
    SetClientWidth(224);
    // The definition controls are hidden first, and OpenFully shows them again. It also checks
    // cdPreventFullOpen, which therefore wins when both options are set.
    if (Dialog->Options().Contains(cdFullOpen)) OpenFully();
    SetActiveControl(FBasic);
}

void TColorDialogForm::CreateControls()
{
    TColorDialogOptions options = FDialog->Options();
    SetClientHeight(302);
    AddText(-1, "&Basic colors:", 8, 6, 208);
    FBasic = Add<TColorSwatches>(720, 8, 24, 208, 138);
    FBasic->SetLayout(8, 6);
    for (int index = 0; index < 48; ++index)
        FBasic->SetColors(index, BasicPalette[index]);
    AddText(-1, "&Custom colors:", 8, 168, 208);
    FCustom = Add<TColorSwatches>(721, 8, 186, 208, 46);
    FCustom->SetLayout(8, 2);
    FDefine = AddButton(719, "&Define Custom Colors >>", 8, 240, 208);
    FDefine->SetEnabled(!options.Contains(cdPreventFullOpen));
    TButton* ok = AddButton(IDOK, "OK", 8, 270, 64);
    ok->SetDefault(true);
    ok->SetTabStop(true);
    TButton* cancel = AddButton(IDCANCEL, "Cancel", 78, 270, 64);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetTabStop(true);
    TButton* help = AddButton(1038, "&Help", 148, 270, 64);
    help->SetVisible(options.Contains(cdShowHelp));
    CreateDefinitionControls();

    FBasic->OnChange = [this](TObject*) { SetCurrentColor(FBasic->Colors(FBasic->ItemIndex())); };
    FCustom->OnChange = [this](TObject*) { SetCurrentColor(FCustom->Colors(FCustom->ItemIndex())); };
    FDefine->OnClick = [this](TObject*) { OpenFully(); };
    // OK has no modal result of its own. Its handler stores the results in the dialog first and
    // then sets mrOk.
    ok->OnClick = [this](TObject*) {
        FDialog->SetColor(FColor);
        WriteCustomColors();
        SetModalResult(mrOk);
    };
    help->OnClick = [this](TObject*) { FDialog->ShowHelp(); };
}

void TColorDialogForm::CreateDefinitionControls()
{
    FSpectrum = Add<TColorField>(710, 228, 6, 180, 150);
    FLuminosity = Add<TColorField>(702, 416, 6, 16, 150);
    FLuminosity->SetLuminosityBar(true);
    FCurrent = AddText(709, "", 228, 164, 64, 40);
    TDialogText* colorLabel = AddText(730, "Color", 228, 208, 32);
    TDialogText* solidLabel = AddText(731, "|S&olid", 262, 208, 32);
    FDefinition = {FSpectrum, FLuminosity, FCurrent, colorLabel, solidLabel};
    // Holds the address of each edit member, so that one loop can create the labels and boxes and
    // fill the members.
    const struct {
        int LabelId;
        const char* Label;
        int EditId;
        TEdit** Edit;
        int Left;
        int Top;
    } values[] = {
        {723, "Hu&e:", 703, &FHue, 300, 162},
        {724, "&Sat:", 704, &FSat, 300, 186},
        {725, "&Lum:", 705, &FLum, 300, 210},
        {726, "&Red:", 706, &FRed, 376, 162},
        {727, "&Green:", 707, &FGreen, 376, 186},
        {728, "Bl&ue:", 708, &FBlue, 376, 210},
    };
    for (const auto& value : values) {
        FDefinition.push_back(AddText(value.LabelId, value.Label, value.Left, value.Top + 2, 40));
        *value.Edit = AddEdit(value.EditId, value.Left + 42, value.Top, 30);
        FDefinition.push_back(*value.Edit);
    }
    TButton* add = AddButton(712, "&Add to Custom Colors", 228, 240, 218);
    FDefinition.push_back(add);

    FSpectrum->OnPick = [this](int Hue, int Saturation) {
        THls hls = {Hue, Saturation, FHls.Luminosity};
        // At luminosity 0 or 240 every hue comes out black or white, so a pick there moves to 120,
        // where the chosen hue can be seen.
        if (hls.Luminosity == 0 || hls.Luminosity == HlsMax) hls.Luminosity = HlsMax / 2;
        FHls = hls;
        FColor = HlsToColor(hls);
        ShowColorValues();
    };
    FLuminosity->OnPick = [this](int, int Luminosity) {
        // Changes FHls directly and derives FColor from it. Recomputing FHls from the colour would
        // lose hue and saturation as soon as the bar reaches black or white.
        FHls.Luminosity = Luminosity;
        FColor = HlsToColor(FHls);
        ShowColorValues();
    };
    for (TEdit* edit : {FHue, FSat, FLum})
        edit->OnChange = [this](TObject*) { ValuesEdited(true); };
    for (TEdit* edit : {FRed, FGreen, FBlue})
        edit->OnChange = [this](TObject*) { ValuesEdited(false); };
    add->OnClick = [this](TObject*) { AddToCustom(); };
}

// Works once and one way: the form widens from 224 to 454, and the button that opened it is
// disabled.
void TColorDialogForm::OpenFully()
{
    if (FFullOpen || FDialog->Options().Contains(cdPreventFullOpen)) return;
    FFullOpen = true;
    for (TControl* control : FDefinition)
        control->SetVisible(true);
    SetClientWidth(454);
    FDefine->SetEnabled(false);
}

void TColorDialogForm::SetCurrentColor(TColor Value)
{
    FColor = ColorToRGB(Value);
    FHls = ColorToHls(FColor);
    ShowColorValues();
}

void TColorDialogForm::ShowColorValues()
{
    // Setting a box's text can raise its OnChange. Without the flag ValuesEdited would read boxes
    // that are half old and half new, and overwrite the colour being shown.
    FShowingValues = true;
    FHue->SetText(IntToStr(FHls.Hue));
    FSat->SetText(IntToStr(FHls.Saturation));
    FLum->SetText(IntToStr(FHls.Luminosity));
    FRed->SetText(IntToStr(GetRValue(FColor)));
    FGreen->SetText(IntToStr(GetGValue(FColor)));
    FBlue->SetText(IntToStr(GetBValue(FColor)));
    FShowingValues = false;
    FCurrent->SetColor(FColor);
    FSpectrum->SetHls(FHls);
    FLuminosity->SetHls(FHls);
}

// FromHls tells which three boxes to read; the other form of the colour is derived from them.
// Numbers are brought into range, so a hue of 300 counts as 240 and a red of 300 as 255. The boxes
// are not rewritten, which leaves the text being typed alone.
void TColorDialogForm::ValuesEdited(bool FromHls)
{
    if (FShowingValues) return;
    if (FromHls) {
        FHls = {std::clamp(EditNumber(FHue, 0), 0, HlsMax), std::clamp(EditNumber(FSat, 0), 0, HlsMax),
            std::clamp(EditNumber(FLum, 0), 0, HlsMax)};
        FColor = HlsToColor(FHls);
    } else {
        FColor = RGBToColor(
            ToByte(EditNumber(FRed, 0)), ToByte(EditNumber(FGreen, 0)), ToByte(EditNumber(FBlue, 0)));
        FHls = ColorToHls(FColor);
    }
    FCurrent->SetColor(FColor);
    FSpectrum->SetHls(FHls);
    FLuminosity->SetHls(FHls);
}

// Without a selection the first slot is filled. The selection then moves on, from 15 back to 0, so
// repeated additions fill the slots in turn. SetItemIndex raises no OnChange, so the current
// colour is not replaced by that of the next slot.
void TColorDialogForm::AddToCustom()
{
    int slot = std::max(0, FCustom->ItemIndex());
    FCustom->SetColors(slot, FColor);
    FCustom->SetItemIndex((slot + 1) % CustomCount);
}

void TColorDialogForm::ReadCustomColors()
{
    TStrings* lines = FDialog->CustomColors();
    for (int index = 0; index < CustomCount; ++index) {
        AnsiString value = Trim(lines->Values(AnsiString("Color") + CustomKeys[index]));
        int color = 0;
        // Values are hexadecimal without a prefix, so "$" is put in front for the conversion.
        // Missing, unreadable or out of range values are skipped, and the slot stays white from
        // SetLayout.
        if (!value.empty() && TryStrToInt("$" + value, color) && color >= 0 && color <= 0xFFFFFF)
            FCustom->SetColors(index, static_cast<TColor>(color));
    }
}

void TColorDialogForm::WriteCustomColors()
{
    TStrings* lines = FDialog->CustomColors();
    // All sixteen slots are written, unused white ones included, under the keys ColorA to ColorP
    // and in the six digit form ReadCustomColors reads.
    for (int index = 0; index < CustomCount; ++index)
        lines->SetValue(AnsiString("Color") + CustomKeys[index], IntToHex(FCustom->Colors(index), 6));
}

GLOTTER_REGISTER_CLASS(TColorDialogForm) { }
