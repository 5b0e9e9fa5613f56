#pragma once

#include <QIcon>

// The program's icon: the 32 x 32 original and those of its whole-pixel
// enlargements (64, 128, 256, the same as the icon theme's) that a screen
// with this device pixel ratio can use, so each scale gets crisp pixels.
// Every size given to a window is sent to the window system at start-up, so
// a 1x screen gets the original alone.
QIcon HueboxIcon(qreal devicePixelRatio);
