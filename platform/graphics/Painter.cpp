/*
 * Builds the default rectangle out of FillRect calls: the inside first, then four outline strips
 * over it.
 */
#include "platform/graphics/Painter.h"

#include <algorithm>

void TPainter::Rectangle(
    const TRect& Rect, const std::optional<TColor>& Color, int Width, const std::optional<TColor>& Fill)
{
    if (Rect.IsEmpty()) return;
    if (Fill) FillRect(Rect, *Fill);
    if (!Color) return;
    // The return for an empty Rect keeps the upper bound at 1 or more, as std::clamp requires.
    int edge = std::clamp(Width, 1, std::min(Rect.Width(), Rect.Height()));
    FillRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + edge}, *Color);
    FillRect({Rect.Left, Rect.Bottom - edge, Rect.Right, Rect.Bottom}, *Color);
    FillRect({Rect.Left, Rect.Top + edge, Rect.Left + edge, Rect.Bottom - edge}, *Color);
    FillRect({Rect.Right - edge, Rect.Top + edge, Rect.Right, Rect.Bottom - edge}, *Color);
}
