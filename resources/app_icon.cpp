#include "app_icon.h"

#include <QPixmap>

#include <cmath>

// The pixels, compiled in: an XPM file is C source. Reading it this way keeps
// Qt from scanning its image-format plugins at start-up, which a file or
// resource path would cost.
#include "huebox.xpm"

QImage HueboxIconImage(int size)
{
    const QImage original = QImage(huebox_icon).convertToFormat(QImage::Format_RGB32);
    if (size == original.width())
        return original;
    return original.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon HueboxIcon(qreal devicePixelRatio)
{
    QIcon icon(QPixmap::fromImage(HueboxIconImage(32)));
    const int largest = 32 * static_cast<int>(std::ceil(devicePixelRatio));
    for (int size = 64; size <= 256 && size / 2 < largest; size *= 2)
        icon.addPixmap(QPixmap::fromImage(HueboxIconImage(size)));
    return icon;
}
