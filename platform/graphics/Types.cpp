/*
 * Intersects rectangles; those that merely touch share no pixel and give the zero rectangle.
 */
#include "platform/graphics/Types.h"

#include <algorithm>

TRect IntersectRects(const TRect& A, const TRect& B)
{
    TRect result {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
        std::min(A.Bottom, B.Bottom)};
    if (result.IsEmpty()) return {};
    return result;
}
