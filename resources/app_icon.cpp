#include "app_icon.h"

#include <QImage>
#include <QPixmap>

#include <cmath>

// The pixels, compiled in: an XPM file is C source. Reading it this way keeps
// Qt from scanning its image-format plugins at start-up, which a file or
// resource path would cost.
#include "huebox.xpm"

QIcon HueboxIcon(qreal devicePixelRatio)
{
    const QImage original(huebox_icon);
    QIcon icon(QPixmap::fromImage(original));
    const int largest = 32 * static_cast<int>(std::ceil(devicePixelRatio));
    for (int size = 64; size <= 256 && size / 2 < largest; size *= 2)
        icon.addPixmap(QPixmap::fromImage(
            original.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}
