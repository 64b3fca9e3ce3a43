#pragma once
// PNG images inside icon files, decoded with libpng.
#include "platform/graphics/Dib.h"

bool IsPng(const TByteSpan& Span);
// Raises EInvalidGraphic for damaged data and for an image wider or higher than MaxSide.
TRasterImage DecodePng(const TByteSpan& Span, int MaxSide);
// Writes the image as a PNG file (RGBA); false for an empty image or a file that
// cannot be written.
bool SavePng(const TRasterImage& Image, const AnsiString& FileName);
