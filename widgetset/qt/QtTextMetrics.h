#pragma once
// Fonts and text metrics from Qt.
//
// A platform font becomes a QFont of its name, or of an installed stand-in when
// the name is a classic one that is not installed ("MS Sans Serif" and the other
// sans-serif names: DejaVu Sans; the serif names: DejaVu Serif; the fixed ones:
// DejaVu Sans Mono); any other missing name also becomes DejaVu Sans, so that
// text looks the same on every machine. A negative Height is the character
// height in pixels, a positive one the cell height. "System" is the
// application's default font, its family and its size, whatever the Height.
//
// TQtTextMetrics measures with QFontMetrics, so that the platform's layout
// (auto-sized labels, list item heights) matches what Qt draws.
#include <QFont>
#include <QStringList>

#include "platform/graphics/TextMetrics.h"

QFont QtFont(const TFontData& Font);
// The family Qt draws for a platform font name.
QString MappedFontFamily(const AnsiString& Name);
TSize QtTextExtent(const AnsiString& Text, const TFontData& Font);
// The installed families and the classic names that map to them, sorted
// ignoring letter case, without repeats.
QStringList QtFontNames();

class TQtTextMetrics : public TTextMetrics {
public:
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) const override;
};
