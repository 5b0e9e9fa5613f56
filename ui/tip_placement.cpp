#include "tip_placement.h"

#include <algorithm>
#include <initializer_list>

namespace {

int Clamp(int value, int low, int high)
{
    return std::max(
        low,
        std::min(value, high)); // low wins: a tip larger than the screen keeps its top-left on it
}

// The same rectangle moved along one axis to lie within `available`.
QRect ClampedX(QRect rect, const QRect &available)
{
    rect.moveLeft(Clamp(rect.left(), available.left(), available.right() - rect.width() + 1));
    return rect;
}
QRect ClampedY(QRect rect, const QRect &available)
{
    rect.moveTop(Clamp(rect.top(), available.top(), available.bottom() - rect.height() + 1));
    return rect;
}

} // namespace

QPoint PlaceTip(const QSize &tip, const QRect &code, const QRect &content, const QRect &available,
                std::optional<QPoint> pointer)
{
    const auto fits = [&](const QRect &rect) {
        return available.contains(rect) && !(pointer && rect.contains(*pointer));
    };
    const QRect beside[] = {
        ClampedX(QRect(QPoint(content.left(), content.bottom() + 1), tip), available),
        ClampedX(QRect(QPoint(content.left(), content.top() - tip.height()), tip), available),
        ClampedY(QRect(QPoint(content.right() + 1, code.top()), tip), available),
        ClampedY(QRect(QPoint(content.left() - tip.width(), code.top()), tip), available),
    };
    for (const QRect &rect : beside)
        if (fits(rect))
            return rect.topLeft();

    // Qt's own offsets: 2 right of the pointer and 16 below it, or 4 + the
    // width to its left and 24 + the height above it.
    const QPoint at = pointer.value_or(code.bottomLeft());
    const int right = at.x() + 2, left = at.x() - 4 - tip.width();
    const int below = at.y() + 16, above = at.y() - 24 - tip.height();
    for (const QPoint corner :
         {QPoint(right, below), QPoint(left, below), QPoint(right, above), QPoint(left, above)}) {
        // Slide along the side it stands on; the pointer stays clear of it.
        const QRect vertical = ClampedX(QRect(corner, tip), available);
        if (fits(vertical))
            return vertical.topLeft();
        const QRect horizontal = ClampedY(QRect(corner, tip), available);
        if (fits(horizontal))
            return horizontal.topLeft();
    }
    // A tip larger than the screen: its top-left corner stays on it.
    return ClampedY(ClampedX(QRect(QPoint(right, below), tip), available), available).topLeft();
}
