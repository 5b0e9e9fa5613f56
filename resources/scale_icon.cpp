// Build-time tool: enlarges the pixel-art icon by whole pixels (nearest
// neighbour), so that every size stays as crisp as the 32 x 32 original.
// Usage: huebox_scale_icon INPUT SIZE OUTPUT.png
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: huebox_scale_icon INPUT SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage original(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (original.isNull() || size <= 0 || size % original.width() != 0) {
        std::fprintf(stderr, "huebox_scale_icon: cannot scale %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    const QImage scaled = original.convertToFormat(QImage::Format_RGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
