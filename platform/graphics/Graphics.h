#pragma once
// The whole graphics module, as the classic unit of the same name gives it:
// colours, fonts, pens and brushes, canvases and painters, bitmaps, icons and
// pictures.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/RasterPainter.h"
#include "platform/graphics/RecordingPainter.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/graphics/Types.h"
