/*
 * Measures text by arithmetic on the font height and the number of decoded characters, unless
 * other metrics have been installed. TextMetrics() looks up the pointer on each call, so
 * SetTextMetrics takes effect at the next measurement.
 */
#include "platform/graphics/TextMetrics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/CodePage.h"

namespace {

constexpr int DefaultPixelHeight = 11;

const THeadlessTextMetrics HeadlessMetrics;
const TTextMetrics* InstalledMetrics = nullptr;

} // namespace

int THeadlessTextMetrics::PixelHeight(const TFontData& Font)
{
    // ShownFontData comes first, so width and line height both follow the font that is shown.
    // Widening to 64 bits lets std::abs take the lowest int.
    int height = ShownFontData(Font).Height;
    if (height == 0) return DefaultPixelHeight;
    // Kept within a range where the arithmetic below cannot overflow.
    return static_cast<int>(std::min<int64_t>(std::abs(static_cast<int64_t>(height)), 0x100000));
}

int THeadlessTextMetrics::CharWidth(const TFontData& Font)
{
    return std::max(1, (PixelHeight(Font) * 6 + 5) / 10);
}

int THeadlessTextMetrics::LineHeight(const TFontData& Font) { return (PixelHeight(Font) * 12 + 5) / 10; }

int THeadlessTextMetrics::CharCount(const AnsiString& Text)
{
    int count = 0;
    for (size_t offset = 0; offset < Text.size(); ++count) {
        char32_t code = 0;
        // Advancing by at least one byte guarantees that the loop ends.
        offset += std::max<size_t>(1, DecodeAnsiChar(Text, offset, code));
    }
    return count;
}

TSize THeadlessTextMetrics::TextExtent(const AnsiString& Text, const TFontData& Font) const
{
    // At the largest pixel height a character is 629146 wide, so 3414 characters would already
    // pass INT32_MAX; the product is therefore formed in 64 bits and capped.
    int64_t width = static_cast<int64_t>(CharWidth(Font)) * CharCount(Text);
    return {static_cast<int>(std::min<int64_t>(width, INT32_MAX)), LineHeight(Font)};
}

const TTextMetrics& TextMetrics() { return InstalledMetrics ? *InstalledMetrics : HeadlessMetrics; }

void SetTextMetrics(const TTextMetrics* Metrics) { InstalledMetrics = Metrics; }
