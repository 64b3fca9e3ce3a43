/*
 * Keeps a font's attributes in one TFontData and gives equal attributes the same handle. The
 * attribute setters pass through SetData, which drops the cached handle and reports the change;
 * Handle then asks a process-wide table for a new one on demand. FromHandle looks up the same
 * table in the other direction. Charset names are translated both ways through one list, and Size
 * is calculated from Height and the resolution.
 */
#include "platform/graphics/Font.h"

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TFont)
{
    c.Property("Charset", &TFont::Charset, &TFont::SetCharset);
    c.Property("Color", &TFont::Color, &TFont::SetColor);
    c.Property("Height", &TFont::Height, &TFont::SetHeight);
    c.Property("Name", &TFont::Name, &TFont::SetName).Type(TFontName::Info());
    c.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    c.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    c.Property("Style", &TFont::Style, &TFont::SetStyle);
}

namespace {

struct TCharsetIdent {
    TFontCharset Value;
    const char* Name;
};

// The count must match the list: a larger one would leave entries with a null Name, which the
// lookups would then compare.
constexpr std::array<TCharsetIdent, 19> CharsetIdents {{
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
}};

// Exists for its side effect: the initializer registers both conversions during static
// initialization.
[[maybe_unused]] const bool CharsetIdentsRegistered = [] {
    RegisterIntegerConsts(TypeInfoOf<TFontCharset>(), IdentToCharset, CharsetToIdent);
    return true;
}();

// a * b / c rounded to the nearest integer, halves away from zero, as Win32 MulDiv.
int MulDiv(int a, int b, int c)
{
    // Widened to 64 bits so that the product of two ints can't overflow. MulDiv(-11, 72, 96) has
    // the magnitude (792 + 48) / 96 = 8 and returns -8. The divisor must not be 0.
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t half = (c < 0 ? -c : c) / 2;
    bool negative = (product < 0) != (c < 0);
    int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Every distinct set of attributes that asked for a handle, never forgotten.
class TFontHandles {
public:
    HFONT HandleOf(const TFontData& Data)
    {
        // The index of a new entry is the current size of FFonts, so map and vector must grow
        // together and nothing may be removed. The first font gets HandleBase, the second
        // HandleBase + 1.
        auto [found, added] = FIndex.try_emplace(Key(Data), FFonts.size());
        if (added) {
            FFonts.push_back(std::make_unique<TFont>());
            FFonts.back()->SetData(Data);
        }
        return reinterpret_cast<HFONT>(static_cast<uintptr_t>(HandleBase + found->second));
    }

    const TFont* FontOf(HFONT Handle) const
    {
        auto value = reinterpret_cast<uintptr_t>(Handle);
        // The lower bound is tested first because the unsigned subtraction would wrap for smaller
        // values.
        if (value < HandleBase || value - HandleBase >= FFonts.size()) return nullptr;
        return FFonts[value - HandleBase].get();
    }

private:
    static constexpr uintptr_t HandleBase = 0x0F000000;
    using TKey = std::tuple<AnsiString, int, int, int, uint32_t, int>;
    // Must cover every attribute in TFontData: a field left out would let differing fonts share a
    // handle. The resolution is not part of it.
    static TKey Key(const TFontData& Data)
    {
        return {Data.Name, Data.Height, Data.Charset, Data.Pitch, Data.Style.Bits(), Data.Color};
    }

    std::map<TKey, size_t> FIndex;
    // Held by pointer so that a font returned by FontOf stays in place when the vector grows.
    std::vector<std::unique_ptr<TFont>> FFonts;
};

TFontHandles& FontHandles()
{
    // Built on first use, so it is ready whenever the first handle is asked for.
    static TFontHandles handles;
    return handles;
}

} // namespace

const char* const SystemFontName = "System";

bool IsSystemFontName(const AnsiString& Name) { return SameText(SystemFontName, Name); }

TFontData ShownFontData(const TFontData& Font)
{
    if (!IsSystemFontName(Font.Name)) return Font;
    TFontData shown = Font;
    // Taken from a fresh TFontData, so a change of the defaults there carries over.
    shown.Name = TFontData().Name;
    shown.Height = TFontData().Height;
    return shown;
}

// Returns false for a charset without a name and leaves Ident untouched.
bool CharsetToIdent(int Charset, AnsiString& Ident)
{
    for (const TCharsetIdent& entry : CharsetIdents) {
        if (entry.Value == Charset) {
            Ident = entry.Name;
            return true;
        }
    }
    return false;
}

// Leaves Charset untouched when the name is unknown.
bool IdentToCharset(const AnsiString& Ident, int& Charset)
{
    for (const TCharsetIdent& entry : CharsetIdents) {
        if (SameText(entry.Name, Ident)) {
            Charset = entry.Value;
            return true;
        }
    }
    return false;
}

void TFont::SetCharset(TFontCharset Value)
{
    // Like the other attribute setters, changes a copy and leaves comparison, handle and
    // notification to SetData.
    TFontData data = FData;
    data.Charset = Value;
    SetData(data);
}

void TFont::SetColor(TColor Value)
{
    TFontData data = FData;
    data.Color = Value;
    SetData(data);
}

void TFont::SetHeight(int Value)
{
    TFontData data = FData;
    data.Height = Value;
    SetData(data);
}

void TFont::SetName(const AnsiString& Value)
{
    if (Value.empty()) return;
    TFontData data = FData;
    data.Name = Value;
    SetData(data);
}

void TFont::SetPitch(TFontPitch Value)
{
    TFontData data = FData;
    data.Pitch = Value;
    SetData(data);
}

// Height -11 at 96 pixels per inch gives size 8; a positive Height gives a negative size.
int TFont::Size() const { return -MulDiv(FData.Height, 72, FPixelsPerInch); }

// Size 10 at 96 pixels per inch gives (960 + 36) / 72 = 13, so Height becomes -13.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value)
{
    TFontData data = FData;
    data.Style = Value;
    SetData(data);
}

void TFont::SetPixelsPerInch(int Value)
{
    // Size reads differently afterwards: Height -11 is 8 point at 96 but 7 at 120. The handle
    // stays valid because the resolution is no part of FData.
    if (Value > 0) FPixelsPerInch = Value;
}

void TFont::SetData(const TFontData& Value)
{
    if (FData == Value) return;
    FData = Value;
    // Cleared before Changed, so a listener that calls Handle gets one for the new attributes.
    FHandle = nullptr;
    Changed();
}

HFONT TFont::Handle() const
{
    if (!FHandle) FHandle = FontHandles().HandleOf(FData);
    return FHandle;
}

const TFont* TFont::FromHandle(HFONT Font) { return FontHandles().FontOf(Font); }

void TFont::Assign(TPersistent* Source)
{
    auto* font = dynamic_cast<TFont*>(Source);
    if (!font) {
        inherited::Assign(Source);
        return;
    }
    TFontData data = font->FData;
    // The same point size on a device of another resolution.
    if (font->FPixelsPerInch != FPixelsPerInch) data.Height = -MulDiv(font->Size(), FPixelsPerInch, 72);
    // One call for all attributes, so listeners hear of the assignment once at most.
    SetData(data);
}
