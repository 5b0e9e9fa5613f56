#pragma once

// Inside the print library only: the search for the inks of one code, from
// the profile's B2A table's answer to the whole-percent mix that prints
// nearest the code. FindPrintedInks (printed_inks.h) says how it goes.
#include "ink_answer.h" // PrintedInks, InkRule
#include "lab_colour.h"
#include "print_profile.h"

namespace print_internal {

// The inks for a code whose colour is `target` (ScreenLab), within `limit`
// percent of total ink, starting from `start` (C, M, Y, K: the B2A table's),
// chosen by `rule`.
PrintedInks SearchInks(const PrintProfile &profile, double limit, const LabColour &target,
                       const double start[4], InkRule rule);

} // namespace print_internal
