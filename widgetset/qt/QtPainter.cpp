/*
 * Draws the platform's graphics calls through a QPainter and converts values between platform and
 * Qt types. Text passes through UTF-8 in both directions, and offsets into it are converted by
 * measuring the converted prefix. Images are copied row by row as four-byte RGBA pixels. The
 * drawing methods that change pen, font or clip save the painter's state and restore it, so calls
 * do not affect each other.
 */
#include "widgetset/qt/QtPainter.h"

#include <cstring>

#include "platform/graphics/Graphic.h"
#include "platform/rtl/CodePage.h"
#include "widgetset/qt/QtTextMetrics.h"

// The painter is held by reference and must outlive this object.
TQtPainter::TQtPainter(QPainter& Painter)
    : FPainter(Painter)
{
}

void TQtPainter::FillRect(const TRect& Rect, TColor Color)
{
    // clNone means nothing is painted, and an empty or inverted rectangle is skipped.
    if (Color == clNone || Rect.Width() <= 0 || Rect.Height() <= 0) return;
    FPainter.fillRect(QtRect(Rect), QtColor(Color));
}

// X, Y is the top left corner of the text. The background covers just the text's advance and line
// height and is painted first; a font colour of clNone leaves only that background.
void TQtPainter::DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
    const std::optional<TRect>& Clip, const std::optional<TColor>& Background)
{
    QFont font = QtFont(Font);
    QFontMetrics metrics(font);
    QString text = QtString(Text);
    FPainter.save();
    // Intersecting keeps the text inside a clip that the caller has already set.
    if (Clip) FPainter.setClipRect(QtRect(*Clip), Qt::IntersectClip);
    if (Background && *Background != clNone)
        FPainter.fillRect(
            QRect(X, Y, metrics.horizontalAdvance(text), metrics.height()), QtColor(*Background));
    if (Font.Color != clNone) {
        FPainter.setFont(font);
        FPainter.setPen(QtColor(Font.Color));
        // Qt places text by its baseline: with Y = 10 and an ascent of 12 it is drawn at 22.
        FPainter.drawText(X, Y + metrics.ascent(), text);
    }
    FPainter.restore();
}

TSize TQtPainter::TextExtent(const AnsiString& Text, const TFontData& Font)
{
    return QtTextExtent(Text, Font);
}

void TQtPainter::DrawGraphic(int X, int Y, const TGraphic& Graphic)
{
    if (Graphic.Empty()) return;
    FPainter.drawImage(X, Y, QtImage(Graphic.ToRaster()));
}

void TQtPainter::StretchDraw(const TRect& Rect, const TGraphic& Graphic)
{
    if (Graphic.Empty() || Rect.Width() <= 0 || Rect.Height() <= 0) return;
    FPainter.drawImage(QtRect(Rect), QtImage(Graphic.ToRaster()));
}

void TQtPainter::Line(TPoint From, TPoint To, TColor Color, int Width)
{
    if (Color == clNone || From == To) return;
    // The end point is left out, as LineTo leaves it out.
    int dx = To.X > From.X ? -1 : To.X < From.X ? 1 : 0;
    // Each axis moves the end one pixel back towards the start: a line from 0,0 to 10,0 is drawn
    // to 9,0. From 0,0 to 1,0 both ends meet on one pixel, which the square cap still covers.
    int dy = To.Y > From.Y ? -1 : To.Y < From.Y ? 1 : 0;
    QPen pen(QtColor(Color));
    pen.setWidth(std::max(Width, 1));
    pen.setCapStyle(Qt::SquareCap);
    FPainter.save();
    FPainter.setPen(pen);
    FPainter.drawLine(From.X, From.Y, To.X + dx, To.Y + dy);
    FPainter.restore();
}

QString QtString(const AnsiString& Text)
{
    AnsiString utf8 = AnsiToUtf8(Text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

AnsiString FromQtString(const QString& Text)
{
    QByteArray utf8 = Text.toUtf8();
    return Utf8ToAnsi(AnsiString(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// Turns a byte offset into a count of UTF-16 units, clamped to the text. Where a character takes
// two bytes, offset 2 becomes 1.
int QtOffset(const AnsiString& Text, int Bytes)
{
    size_t length = std::min(static_cast<size_t>(std::max(Bytes, 0)), Text.size());
    return static_cast<int>(QtString(Text.substr(0, length)).size());
}

// The reverse of QtOffset; a negative count gives 0 and one past the end gives the whole length.
int ByteOffset(const QString& Text, int Units)
{
    return static_cast<int>(FromQtString(Text.left(std::max(Units, 0))).size());
}

QColor QtColor(TColor Color)
{
    TRgba pixel = ColorToRgba(Color);
    return QColor(pixel.R, pixel.G, pixel.B);
}

QRect QtRect(const TRect& Rect) { return QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); }

TRect FromQtRect(const QRect& Rect)
{
    // QRect::right() is left + width - 1, while TRect's right edge lies outside. A rectangle at 5
    // with width 10 must give 15, not 14, so the edges are computed from the size.
    return TRect {Rect.left(), Rect.top(), Rect.left() + Rect.width(), Rect.top() + Rect.height()};
}

QImage QtImage(const TRasterImage& Raster)
{
    static_assert(sizeof(TRgba) == 4, "TRgba is four bytes, as QImage::Format_RGBA8888 expects");
    QImage image(Raster.Width(), Raster.Height(), QImage::Format_RGBA8888);
    // Each side supplies its own row address, so the copy does not depend on how rows are spaced
    // in memory.
    for (int y = 0; y < Raster.Height(); ++y)
        std::memcpy(image.scanLine(y), Raster.Row(y), static_cast<size_t>(Raster.Width()) * sizeof(TRgba));
    return image;
}

TRasterImage FromQtImage(const QImage& Image)
{
    // The source may have any pixel format; the row copy needs the byte order of TRgba.
    QImage rgba = Image.convertToFormat(QImage::Format_RGBA8888);
    TRasterImage raster(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(raster.Row(y), rgba.constScanLine(y), static_cast<size_t>(rgba.width()) * sizeof(TRgba));
    return raster;
}
