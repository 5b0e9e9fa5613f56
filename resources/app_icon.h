#pragma once

#include <QIcon>

// The program's icon in every size it carries: the 32 x 32 original and its
// whole-pixel enlargements, so each screen scale gets crisp pixels.
QIcon HueboxIcon();
