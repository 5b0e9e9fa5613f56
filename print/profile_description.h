#pragma once

// Inside the print library only: a profile's description (its 'desc' tag)
// as UTF-8 text.
#include <lcms2.h>

#include <string>

namespace print_internal {

// The description in English, or in the profile's first language, as UTF-8,
// trailing blanks left out; empty when it has none. LittleCMS reads an ICC
// v4 description as UTF-16; of an ICC v2 one it reads the ASCII part, which
// profile makers fill with Latin-1 (or UTF-8) bytes as often as with ASCII:
// those bytes are taken as UTF-8 where they form it, else as Latin-1, so
// that "couché" reads as such either way. A code that is no character is
// U+FFFD.
std::string ProfileDescription(cmsHPROFILE profile);

} // namespace print_internal
