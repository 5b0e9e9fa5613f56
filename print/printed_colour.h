#pragma once

// How ink mixes look when printed, as screen codes and as CIELAB.

#include "ciede2000.h"    // DeltaE2000
#include "colour_types.h" // InkMix, Rgb8
#include "lab_colour.h"   // LabColour
#include "print_source.h"
#include "srgb_codes.h" // ScreenLab

#include <cstddef>
#include <cstdint>

// How ink mixes look when printed under a condition, as sRGB: through the
// condition's output profile with the relative colorimetric intent (the
// paper shows as white) and no black point compensation; each channel is
// clipped to 0..255 and rounded. The transform is evaluated in floating
// point, so a result depends only on the profile, never on a resampled table.
// Converts `count` mixes at once; safe to call from several threads.
void PrintedColours(const PrintSource &source, const InkMix *mixes, Rgb8 *colours,
                    std::size_t count);
Rgb8 PrintedColour(const PrintSource &source, InkMix mix);

// The same prediction as CIELAB, before it meets sRGB's gamut; any ink
// amounts 0..100, fractions included.
LabColour PrintedLab(const PrintSource &source, double c, double m, double y, double k);

// Whether any profile has been loaded yet: each loads on its first use.
bool AnyPrintProfileLoaded();
