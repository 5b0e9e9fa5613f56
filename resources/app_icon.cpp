#include "app_icon.h"

#include <QDirIterator>

QIcon HueboxIcon()
{
    QIcon icon(QStringLiteral(":/huebox/huebox.xpm"));
    // The enlargements made at build time; QIcon picks by size.
    QDirIterator enlargements(QStringLiteral(":/huebox/icons"));
    while (enlargements.hasNext())
        icon.addFile(enlargements.next());
    return icon;
}
