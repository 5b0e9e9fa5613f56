#pragma once

// Inside the print library only: the one place print profiles are kept. Each
// is opened on its first use, once, whichever thread and whichever part of
// the library (printed colours, the search for inks) asks first: a
// condition's for the life of the program, a file's while it is in use.
#include "print_condition.h"
#include "print_profile.h"

#include <memory>
#include <string>

namespace print_internal {

// The profile of a print condition, as the program carries it, with its
// transforms by `rendering` (each rendering an entry of its own). Safe to call
// from several threads; throws std::runtime_error (with LittleCMS's reason)
// if it cannot be read, and tries again on the next call.
const PrintProfile &ProfileOf(PrintCondition condition, Rendering rendering = Rendering::Relative);

// A CMYK output profile read from a file, its ink limit read from its B2A
// table; shared by all that use it while the file stays as it was, and read
// again once it has changed (another file, or the same written again).
// Throws std::runtime_error that names the file and says why it cannot be
// used (not a regular file, unreadable, empty, not an ICC profile, no
// printer's profile of CMYK inks, tables LittleCMS cannot use, with
// LittleCMS's own reason where it gave one), and tries again on the next
// call.
std::shared_ptr<const PrintProfile> ProfileOfFile(const std::string &path,
                                                  Rendering rendering = Rendering::Relative);

// Whether any profile has been opened yet.
bool AnyProfileOpened();

} // namespace print_internal
