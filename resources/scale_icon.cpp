// Build-time tool: writes the icon at one size as a PNG for the icon theme.
// Usage: huebox_scale_icon SIZE OUTPUT.png
#include "app_icon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size % 32 != 0) {
        std::fputs("usage: huebox_scale_icon SIZE OUTPUT.png (SIZE a multiple of 32)\n", stderr);
        return 2;
    }
    return HueboxIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
