/*
 * Keeps the list of demo languages and paints a flag for each of them in code. MakeFlagIcon picks
 * a painter by language code, asks it for the colour of each pixel in the flag's rows and turns
 * the raster into an icon. A painter sees flag coordinates, x from 0 to 31 and y from 0 to 21, and
 * knows nothing of the icon's empty rows.
 */
#include "apps/demo/DemoLanguages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/graphics/Icon.h"
#include "platform/graphics/Raster.h"

namespace {

constexpr int IconSide = 32;
// Flags are 3:2 and centred; the rows above and below stay transparent.
constexpr int FlagTop = 5;
constexpr int FlagHeight = 22;

using TFlagPainter = std::function<TColor(int X, int Y)>;

TColor Thirds(int Position, int Length, TColor First, TColor Second, TColor Third)
{
    // Integer division makes the bands: over 22 rows, 0 to 7 give 0, 8 to 14 give 1 and 15 to 21
    // give 2.
    int third = Position * 3 / Length;
    return third == 0 ? First : third == 1 ? Second : Third;
}

TColor GermanFlag(int X, int Y) { return Thirds(Y, FlagHeight, clBlack, clRed, clYellow); }

TColor FrenchFlag(int X, int Y) { return Thirds(X, IconSide, clBlue, clWhite, clRed); }

TColor SwedishFlag(int X, int Y)
{
    bool cross = (X >= 9 && X < 14) || (Y >= 9 && Y < 13);
    return cross ? clYellow : clBlue;
}

// Simplified: the diagonals are not counterchanged.
TColor BritishFlag(int X, int Y)
{
    double cx = X + 0.5 - IconSide / 2.0;
    double cy = Y + 0.5 - FlagHeight / 2.0;
    double slope = static_cast<double>(FlagHeight) / IconSide;
    double diagonal = std::min(std::abs(cy - cx * slope), std::abs(cy + cx * slope));
    double cross = std::min(std::abs(cx), std::abs(cy));
    // The upright cross is tested first, so it covers the diagonals where they meet.
    if (cross < 2) return clRed;
    if (cross < 4) return clWhite;
    if (diagonal < 1) return clRed;
    if (diagonal < 2.5) return clWhite;
    return clNavy;
}

TFlagPainter FlagOf(const AnsiString& Code)
{
    if (Code == "en") return BritishFlag;
    if (Code == "de") return GermanFlag;
    if (Code == "sv") return SwedishFlag;
    if (Code == "fr") return FrenchFlag;
    throw Exception("No flag for the language code " + Code);
}

} // namespace

const std::vector<TDemoLanguage>& DemoLanguages()
{
    // The French name is split into two literals because the a of "ais" is a hex digit and would
    // join the escape before it.
    static const std::vector<TDemoLanguage> languages = {
        {"English", "en"},
        {"Deutsch", "de"},
        {"Svenska", "sv"},
        {"Fran\xC3\xA7"
         "ais",
            "fr"},
    };
    return languages;
}

TIcon* MakeFlagIcon(const AnsiString& Code)
{
    TFlagPainter paint = FlagOf(Code);
    TRasterImage raster(IconSide, IconSide);
    for (int y = 0; y < FlagHeight; ++y) {
        for (int x = 0; x < IconSide; ++x)
            raster.SetPixel(x, FlagTop + y, ColorToRgba(paint(x, y)));
    }
    auto icon = std::make_unique<TIcon>();
    icon->SetRaster(raster);
    icon->Make766();
    return icon.release();
}
