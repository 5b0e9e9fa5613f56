#pragma once

#include <QIcon>
#include <QImage>

// The icon's picture at `size` x `size` pixels: the 32 x 32 original, or an
// enlargement of it by whole pixels (nearest neighbour), so that every size
// is as crisp as the original. `size` is a multiple of 32.
QImage HueboxIconImage(int size);

// The program's icon: the original and those enlargements (64, 128, 256, the
// same as the icon theme's) that a screen with this device pixel ratio can
// use. Every size given to a window is sent to the window system at start-up,
// so a 1x screen gets the original alone.
QIcon HueboxIcon(qreal devicePixelRatio);
