#pragma once
// The standard icons of message boxes: information, warning, error and question.
//
// They are painted here, from shapes, rather than taken from an icon set, so that
// every platform shows the same pictures at any size: a blue disc with a white
// "i" or "?", a yellow triangle with a dark "!", a red disc with a white cross.
// Edges are smoothed by sampling each pixel 4 x 4 times; outside the shape the
// image is transparent, so it sits on any background.
#include "platform/graphics/Raster.h"

enum TMessageIcon { icNone, icInformation, icWarning, icError, icQuestion };

// The icon, Size pixels square; an empty image for icNone or a size below 1.
TRasterImage MessageIconImage(TMessageIcon Icon, int Size);
