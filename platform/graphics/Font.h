#pragma once
// TFont: the font of a control or canvas, and the font handles of WM_SETFONT.
//
// Published as the classic class publishes it: Charset, Color, Height, Name,
// Pitch, Size, Style, so that Name is sub-property 3 in name order. Only Pitch
// has a stored default; the others are always written to a form file, as the
// classic form files show them ("Font.Charset = DEFAULT_CHARSET"). Size is a view
// of Height and is never stored:
//     Size = -Height * 72 / PixelsPerInch, Height = -Size * PixelsPerInch / 72,
// both rounded to the nearest integer, halves away from zero. A new font is
// 8 point "MS Sans Serif" (Height -11), clWindowText, no style, DEFAULT_CHARSET.
//
// Handle() gives a handle that stands for all attributes of the font, colour
// included: fonts with equal attributes have the same handle, and FromHandle
// gives back a font with those attributes, so the receiver of WM_SETFONT can take
// them over. Handles live as long as the process.
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/Windows.h"

GLOTTER_INTEGER_TYPE(TFontCharset, uint8_t)

constexpr TFontCharset ANSI_CHARSET = TFontCharset(0);
constexpr TFontCharset DEFAULT_CHARSET = TFontCharset(1);
constexpr TFontCharset SYMBOL_CHARSET = TFontCharset(2);
constexpr TFontCharset MAC_CHARSET = TFontCharset(77);
constexpr TFontCharset SHIFTJIS_CHARSET = TFontCharset(128);
constexpr TFontCharset HANGEUL_CHARSET = TFontCharset(129);
constexpr TFontCharset JOHAB_CHARSET = TFontCharset(130);
constexpr TFontCharset GB2312_CHARSET = TFontCharset(134);
constexpr TFontCharset CHINESEBIG5_CHARSET = TFontCharset(136);
constexpr TFontCharset GREEK_CHARSET = TFontCharset(161);
constexpr TFontCharset TURKISH_CHARSET = TFontCharset(162);
constexpr TFontCharset VIETNAMESE_CHARSET = TFontCharset(163);
constexpr TFontCharset HEBREW_CHARSET = TFontCharset(177);
constexpr TFontCharset ARABIC_CHARSET = TFontCharset(178);
constexpr TFontCharset BALTIC_CHARSET = TFontCharset(186);
constexpr TFontCharset RUSSIAN_CHARSET = TFontCharset(204);
constexpr TFontCharset THAI_CHARSET = TFontCharset(222);
constexpr TFontCharset EASTEUROPE_CHARSET = TFontCharset(238);
constexpr TFontCharset OEM_CHARSET = TFontCharset(255);

bool CharsetToIdent(int Charset, AnsiString& Ident);
bool IdentToCharset(const AnsiString& Ident, int& Charset); // ignoring ASCII case

GLOTTER_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
GLOTTER_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
GLOTTER_SET(TFontStyles, TFontStyle)
GLOTTER_SHORTSTRING_TYPE(TFontName)

constexpr int DefaultPixelsPerInch = 96;

// The attributes of a font, as painters and text metrics see them.
struct TFontData {
    AnsiString Name = "MS Sans Serif";
    int Height = -11;
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
    TFontStyles Style;
    TColor Color = clWindowText;

    bool operator==(const TFontData&) const = default;
};

// "System" names the platform's default system font, which, like the classic
// raster font of that name, comes in one size: a font of that name (ignoring
// ASCII case) shows as the default font, the name and height of a new TFontData,
// with its own style, pitch, charset and colour. The font keeps the name it was
// given; only measuring and drawing see the default font.
extern const char* const SystemFontName;
bool IsSystemFontName(const AnsiString& Name);
TFontData ShownFontData(const TFontData& Font);

class TFont : public TGraphicsObject {
    GLOTTER_CLASS(TFont, TGraphicsObject)
public:
    TFont() = default;

    TFontCharset Charset() const { return FData.Charset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FData.Color; }
    void SetColor(TColor Value);
    int Height() const { return FData.Height; }
    void SetHeight(int Value);
    const AnsiString& Name() const { return FData.Name; }
    void SetName(const AnsiString& Value); // an empty name is ignored
    TFontPitch Pitch() const { return FData.Pitch; }
    void SetPitch(TFontPitch Value);
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return FData.Style; }
    void SetStyle(TFontStyles Value);

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value); // keeps Height; values below 1 are refused

    const TFontData& Data() const { return FData; }
    void SetData(const TFontData& Value);

    HFONT Handle() const;
    // The font a handle of Handle() stands for; nullptr for any other value.
    static const TFont* FromHandle(HFONT Font);

    void Assign(TPersistent* Source) override;

private:
    TFontData FData;
    int FPixelsPerInch = DefaultPixelsPerInch;
    mutable HFONT FHandle = nullptr;
};
