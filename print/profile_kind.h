#pragma once

// Inside the print library only: whether a profile LittleCMS has read is one
// the library works with, a printer's profile of the four inks.
#include <lcms2.h>

namespace print_internal {

// Why `profile` is no printer's (output) profile of CMYK inks, to follow
// its name ("is a display profile, not a printer's (output) profile"), or
// nothing when it is one.
const char *NotForPrinting(cmsHPROFILE profile);

} // namespace print_internal
