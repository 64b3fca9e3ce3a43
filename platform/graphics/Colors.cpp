/*
 * Translates colours between numbers, identifiers and fixed RGB values using two constant tables.
 * ColorIdents serves both directions of name lookup and the listing, and the string functions fall
 * back to plain numbers when it has no match. SystemColors gives ColorToRGB the value behind a
 * system colour. The name lookups are also registered for the TColor type during static
 * initialisation, so code working from type information can use them.
 */
#include "platform/graphics/Colors.h"

#include <array>

#include "platform/classes/Filer.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TColorIdent {
    TColor Value;
    const char* Name;
};

// The count is 16 fixed colours, 25 system colours and 2 markers. Keep it equal to the number of
// rows: a surplus slot would hold a null Name, which the lookups and GetColorValues would then
// use.
constexpr std::array<TColorIdent, 43> ColorIdents {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

// The standard light scheme, indexed by COLOR_ index, as 0x00BBGGRR.
constexpr std::array<int32_t, 25> SystemColors {
    0xC8C8C8, // scroll bar
    0x808000, // background
    0x800000, // active caption
    0x808080, // inactive caption
    0xC0C0C0, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0x808080, // application work space
    0x800000, // highlight
    0xFFFFFF, // highlight text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC0C0C0, // inactive caption text
    0xFFFFFF, // button highlight
    0x000000, // 3D dark shadow
    0xDFDFDF, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
};

// The variable exists for the side effect of its initialiser, which registers the two conversions
// without an explicit call.
[[maybe_unused]] const bool ColorIdentsRegistered = [] {
    RegisterIntegerConsts(TypeInfoOf<TColor>(), IdentToColor, ColorToIdent);
    return true;
}();

} // namespace

// A linear search by exact value. Ident is left untouched when nothing matches, so callers must
// test the result.
bool ColorToIdent(int Color, AnsiString& Ident)
{
    for (const TColorIdent& entry : ColorIdents) {
        if (entry.Value == Color) {
            Ident = entry.Name;
            return true;
        }
    }
    return false;
}

bool IdentToColor(const AnsiString& Ident, int& Color)
{
    for (const TColorIdent& entry : ColorIdents) {
        // SameText ignores case, so "CLRED" finds clRed. Color keeps its former value when no name
        // matches.
        if (SameText(entry.Name, Ident)) {
            Color = entry.Value;
            return true;
        }
    }
    return false;
}

AnsiString ColorToString(TColor Color)
{
    AnsiString ident;
    if (ColorToIdent(Color, ident)) return ident;
    // The unsigned cast prints the bit pattern of a negative colour: system index 25, which has no
    // name, becomes "$80000019".
    return "$" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(const AnsiString& S)
{
    int color = 0;
    // Names are tried first, and text that matches none goes to StrToInt, whose error is passed on
    // to the caller.
    if (IdentToColor(S, color)) return TColor(color);
    return TColor(StrToInt(S));
}

void GetColorValues(const std::function<void(const AnsiString&)>& Proc)
{
    // Proc runs during the loop, so an exception from it ends the listing early.
    for (const TColorIdent& entry : ColorIdents)
        Proc(entry.Name);
}

TColor ColorToRGB(TColor Color)
{
    // The sign alone separates system colours from the rest. clNone and clDefault are positive, so
    // they pass through here.
    if (Color >= 0) return Color;
    // clBtnFace is $8000000F: its low byte is 15, and entry 15 of the table is $C0C0C0.
    int index = Color & 0xFF;
    // The low byte can reach 255 but the table ends at 24, so this test keeps the index inside it.
    if (index >= static_cast<int>(SystemColors.size())) return clBlack;
    return TColor(SystemColors[index]);
}
