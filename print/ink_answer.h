#pragma once

// What the search for inks answers for a code: the inks, how they print, and
// the rule that chose them among the mixes near it.
#include "colour_types.h"

// Inks for one code, and how they print.
struct PrintedInks
{
    InkMix inks;    // whole percentages, total at most the ink limit
    Rgb8 printed;   // what they print as: PrintedColour(condition, inks)
    double deltaE;  // CIEDE2000 from the code's colour to the inks' printed colour
    bool printable; // deltaE <= kPrintableDeltaE: the press can print the code
};

// A code counts as printable when its inks print within this CIEDE2000 of it.
inline constexpr double kPrintableDeltaE = 1.0;

// Which of the whole-percent mixes near the code is the answer.
enum class InkRule
{
    // The clean recipe: of the mixes that print within kCleanRecipeDeltaE of
    // the nearest mix's difference from the code, one with no ink at 1 or
    // 2 % (dots a press does not hold), and of those the fewest inks, then
    // the nearest; the nearest mix itself when none is clean. A code the
    // nearest mix prints (kPrintableDeltaE) stays printable.
    Clean,
    // The nearest mix, stray dots and all.
    Nearest,
};

// How much farther from the code than the nearest mix a clean recipe may
// print, in CIEDE2000.
inline constexpr double kCleanRecipeDeltaE = 0.5;
