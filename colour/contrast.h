#pragma once

// WCAG 2 contrast ratio of two sRGB colours given as 0..255 channels: from
// 1 (none) to 21 (black on white).
#include "colour_types.h"

double ContrastRatio(Rgb8 first, Rgb8 second);
