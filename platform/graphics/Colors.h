#pragma once
// Colours: TColor and the colour identifiers of the classic library.
//
// A TColor is 0x00BBGGRR for a fixed colour. A negative value (high bit set) names
// a system colour by its COLOR_ index in the low byte; clNone and clDefault are
// markers that only the code drawing with them interprets.
//
// The identifier table, in the order GetColorValues reports it: the sixteen fixed
// colours clBlack ... clWhite, the system colours clScrollBar ... clInfoBk in
// COLOR_ index order, then clNone and clDefault. clLtGray and clDkGray are other
// names of clSilver and clGray and have no identifier of their own.
#include <cstdint>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include "platform/typinfo/TypInfo.h"

GLOTTER_INTEGER_TYPE(TColor, int32_t)

constexpr TColor SystemColor(int Index) { return static_cast<TColor>(INT32_MIN | Index); }

constexpr TColor clBlack = TColor(0x000000);
constexpr TColor clMaroon = TColor(0x000080);
constexpr TColor clGreen = TColor(0x008000);
constexpr TColor clOlive = TColor(0x008080);
constexpr TColor clNavy = TColor(0x800000);
constexpr TColor clPurple = TColor(0x800080);
constexpr TColor clTeal = TColor(0x808000);
constexpr TColor clGray = TColor(0x808080);
constexpr TColor clSilver = TColor(0xC0C0C0);
constexpr TColor clRed = TColor(0x0000FF);
constexpr TColor clLime = TColor(0x00FF00);
constexpr TColor clYellow = TColor(0x00FFFF);
constexpr TColor clBlue = TColor(0xFF0000);
constexpr TColor clFuchsia = TColor(0xFF00FF);
constexpr TColor clAqua = TColor(0xFFFF00);
constexpr TColor clLtGray = TColor(0xC0C0C0);
constexpr TColor clDkGray = TColor(0x808080);
constexpr TColor clWhite = TColor(0xFFFFFF);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// True and the identifier ("clBtnFace") when Color has one.
bool ColorToIdent(int Color, AnsiString& Ident);
// True and the colour when Ident is an identifier of the table, ignoring ASCII case.
bool IdentToColor(const AnsiString& Ident, int& Color);
// The identifier, or "$" and eight upper-case hexadecimal digits ("$00FF8040").
AnsiString ColorToString(TColor Color);
// An identifier or an integer (decimal or "$" hexadecimal); raises EConvertError.
TColor StringToColor(const AnsiString& S);
// Calls Proc with each identifier of the table, in table order.
void GetColorValues(const std::function<void(const AnsiString&)>& Proc);

// The fixed colour that Color stands for. System colours come from a fixed light
// theme (the classic Windows standard scheme), so that drawing is the same on
// every machine:
//   clScrollBar $C8C8C8, clBackground $808000, clActiveCaption $800000,
//   clInactiveCaption $808080, clMenu $C0C0C0, clWindow $FFFFFF, clWindowFrame 0,
//   clMenuText 0, clWindowText 0, clCaptionText $FFFFFF, clActiveBorder $C0C0C0,
//   clInactiveBorder $C0C0C0, clAppWorkSpace $808080, clHighlight $800000,
//   clHighlightText $FFFFFF, clBtnFace $C0C0C0, clBtnShadow $808080,
//   clGrayText $808080, clBtnText 0, clInactiveCaptionText $C0C0C0,
//   clBtnHighlight $FFFFFF, cl3DDkShadow 0, cl3DLight $DFDFDF, clInfoText 0,
//   clInfoBk $E1FFFF.
// A system colour beyond clInfoBk gives 0. Fixed colours, clNone and clDefault
// come back unchanged.
TColor ColorToRGB(TColor Color);

constexpr TColor RGBToColor(Byte R, Byte G, Byte B) { return TColor(R | (G << 8) | (B << 16)); }
constexpr Byte GetRValue(TColor Color) { return static_cast<Byte>(Color & 0xFF); }
constexpr Byte GetGValue(TColor Color) { return static_cast<Byte>((Color >> 8) & 0xFF); }
constexpr Byte GetBValue(TColor Color) { return static_cast<Byte>((Color >> 16) & 0xFF); }
