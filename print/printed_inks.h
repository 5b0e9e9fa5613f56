#pragma once

// From a colour code to the inks that print as it: the printed colour
// (PrintedColour, PrintedLab) backwards.
#include "colour_types.h"
#include "ink_answer.h" // PrintedInks, InkRule
#include "ink_limit.h"  // kMaxInkLimit
#include "lab_colour.h"
#include "print_source.h"

#include <cstddef>

// No ink at 1 or 2 %.
bool IsCleanRecipe(InkMix inks);

// Finds, for each code, whole-percentage inks by `rule` among the mixes
// whose printed colour under the condition (the very transform of
// PrintedColour: floating point, relative colorimetric, no black point
// compensation) is nearest the code's colour (ScreenLab) by CIEDE2000, with
// C + M + Y + K at most `inkLimit` percent. `inkLimit` 0 means the
// condition's own limit (InfoFor(condition).inkLimit: FOGRA39 330, FOGRA29
// 300, GRACoL 320, SWOP 300, SNAP 240, ...); otherwise 1..kMaxInkLimit.
//
// How: the profile's B2A table (ArgyllCMS's ramp black generation, colprof
// -kr, within the condition's limit) gives the start; a Levenberg-Marquardt
// search on the CIEDE2000 difference moves C, M and Y (K too where those
// cannot reach), kept within 0..100 and the ink limit. Then the mixes
// within 2 points of each ink around the solution are ranked by a model of
// the difference there (each ink's slope and bend, each pair's bend), and
// those the model cannot rule out, by the error it was seen to make, are
// worked out through the transform; the neighbourhood moves to the nearest
// until that is its centre. Along the colour's line of solutions (black
// traded for cyan, magenta and yellow) a mix a few points farther often
// prints nearer still: for each black up to 6 points less, C, M and Y on
// that line (put back on the colour by one Newton step) are rounded and the
// likeliest worked out, and the search moves there while one is nearer.
// InkRule::Nearest then works out every mix within 2 points of each ink of
// it (moving again while one is nearer), so none there prints nearer; the
// clean recipe measures from the nearest found before that (rarely up to
// about 0.15 farther than the nearest of all), and also searches
// black alone (for a code near grey) and the mixes with each choice of the
// nearest's inks of at most 8 % left out, the same way.
//
// A code the press cannot print is answered with the nearest printable mix
// reached from the table's own gamut clipping (which keeps the hue), and
// `printable` is false. That is the nearest mix around it, not always the
// nearest of all: far beyond the gamut CIEDE2000 (a formula for small
// differences) can rate a grey nearer to a saturated violet than the
// deepest violet the inks print, and a designer asking for #ff00ff wants
// the magenta.
//
// Each code costs about a hundred evaluations of the transform (tens of
// microseconds; InkRule::Nearest some hundreds more); the first call for a condition also loads its
// profile (about a millisecond). Safe to call from several threads at once; split a large batch
// between threads as wanted. Throws std::invalid_argument for an ink limit outside 0..kMaxInkLimit,
// std::runtime_error if the profile cannot be read.
void FindPrintedInks(const PrintSource &source, int inkLimit, const Rgb8 *codes,
                     PrintedInks *results, std::size_t count, InkRule rule = InkRule::Clean);
PrintedInks FindPrintedInks(const PrintSource &source, Rgb8 code, int inkLimit = 0,
                            InkRule rule = InkRule::Clean);
// The same for colours given as CIELAB (D50, relative to white), such as
// CSS's lab() or a colour beyond sRGB: the search aims at the colour itself,
// not at its nearest code.
void FindPrintedInks(const PrintSource &source, int inkLimit, const LabColour *colours,
                     PrintedInks *results, std::size_t count, InkRule rule = InkRule::Clean);

// Loads a condition's profile and its table from colours to inks now, so
// that a fault shows before any code is read (for instance before starting
// threads); the grid of mixes a search may also want is made on first use.
void PrepareInkSearch(const PrintSource &source);
