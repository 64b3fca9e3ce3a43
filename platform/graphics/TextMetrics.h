#pragma once
// Text measurement. Every canvas measures through the process-wide TTextMetrics;
// a widgetset that draws real text installs its own, so that layout matches what
// it shows.
//
// The headless metrics, the default, are fixed so that layout arithmetic is the
// same everywhere. With h = |Font.Height| (a height of 0 counts as 11):
//   character width  w = h * 0.6 rounded half up, at least 1   (h 11: w 7)
//   text height      H = h * 1.2 rounded half up               (h 11: H 13)
//   TextExtent(S)    = (w * number of characters of S, H), also for an empty S.
// Characters are counted in the system code page (UTF-8: code points). Style,
// pitch and name do not change the metrics, except that a font named "System"
// is measured as the default font (see ShownFontData). The raster painter draws each
// character other than a blank as a box of (w - 1, at least 1) x h pixels at the
// left bottom of its w x H cell, in the font colour.
#include "platform/graphics/Font.h"
#include "platform/graphics/Types.h"

class TTextMetrics {
public:
    virtual ~TTextMetrics() = default;
    virtual TSize TextExtent(const AnsiString& Text, const TFontData& Font) const = 0;
};

class THeadlessTextMetrics : public TTextMetrics {
public:
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) const override;

    static int PixelHeight(const TFontData& Font);
    static int CharWidth(const TFontData& Font);
    static int LineHeight(const TFontData& Font);
    static int CharCount(const AnsiString& Text);
};

const TTextMetrics& TextMetrics();
// The caller keeps Metrics alive while it is installed; nullptr goes back to the
// headless metrics.
void SetTextMetrics(const TTextMetrics* Metrics);
