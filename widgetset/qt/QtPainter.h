#pragma once
// TQtPainter: a platform painter over a QPainter, so that a TCanvas draws on a Qt
// widget (owner-drawn items, grid cells, controls that paint themselves). Also the
// conversions between the platform's values and Qt's that every view uses.
//
// Text is converted from the system code page; colours go through ColorToRGB and
// clNone draws nothing; graphics are drawn from their RGBA rasters.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Raster.h"

class TQtPainter : public TPainter {
public:
    explicit TQtPainter(QPainter& Painter);

    void FillRect(const TRect& Rect, TColor Color) override;
    void DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
        const std::optional<TRect>& Clip, const std::optional<TColor>& Background) override;
    TSize TextExtent(const AnsiString& Text, const TFontData& Font) override;
    void DrawGraphic(int X, int Y, const TGraphic& Graphic) override;
    void StretchDraw(const TRect& Rect, const TGraphic& Graphic) override;
    void Line(TPoint From, TPoint To, TColor Color, int Width) override;

private:
    QPainter& FPainter;
};

QString QtString(const AnsiString& Text);
AnsiString FromQtString(const QString& Text);
// The number of QChar units in the first Bytes bytes of Text, and back.
int QtOffset(const AnsiString& Text, int Bytes);
int ByteOffset(const QString& Text, int Units);

QColor QtColor(TColor Color);
QRect QtRect(const TRect& Rect);
TRect FromQtRect(const QRect& Rect);
QImage QtImage(const TRasterImage& Raster);
TRasterImage FromQtImage(const QImage& Image);
