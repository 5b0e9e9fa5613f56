#pragma once

#include "colour_types.h"

// The screen formula backwards: the ink percentages whose screen code (the
// window's own formula, ChannelFromPercents) is nearest a given code.
//
// It starts from the usual formula, in exact fractions:
//   K = 100 (1 - max(R, G, B) / 255), C = 100 (max - R) / max, likewise M
//   from G and Y from B (all three 0 for black).
// Of the mixes that take each ink's floor or ceiling (at most 16), it answers
// the one whose screen code is nearest the code by the sum of squared channel
// differences; a tie goes to the mix nearest the formula's inks (sum of
// squared differences in percent), and a tie there to the floor rather than
// the ceiling of C, then of M, Y and K. The answer's screen code is the code
// itself or within one level per channel.
InkMix ScreenInksFor(Rgb8 code);
