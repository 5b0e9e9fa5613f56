#pragma once

// Inside the print library only: the one place print profiles are kept. Each
// is opened on its first use, once, whichever thread and whichever part of
// the library (printed colours, the search for inks) asks first, and kept for
// the life of the program.
#include "print_condition.h"
#include "print_profile.h"

namespace print_internal {

// The profile of a print condition, as the program carries it. Safe to call
// from several threads; throws std::runtime_error (with LittleCMS's reason)
// if it cannot be read, and tries again on the next call.
const PrintProfile &ProfileOf(PrintCondition condition);

// Whether any profile has been opened yet.
bool AnyProfileOpened();

} // namespace print_internal
