#pragma once
// PNG images inside icon files, decoded with libpng.
#include "platform/graphics/Dib.h"

bool IsPng(const TByteSpan& Span);
// Raises EInvalidGraphic for damaged data and for an image wider or higher than MaxSide.
TRasterImage DecodePng(const TByteSpan& Span, int MaxSide);
