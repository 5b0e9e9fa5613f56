#pragma once

// Inside the print library only: the choice of the clean recipe
// (InkRule::Clean) among the mixes the neighbourhoods listed.
#include "difference_model.h" // Candidate
#include "remembered_differences.h"
#include "whole_mix.h"

#include <vector>

namespace print_internal {

// Of the clean mixes in `candidates` that print within `tolerance` of the
// code: those with the fewest inks, and of them the nearest; `nearest` when
// there is none. Works out those the model cannot rule out.
MixFound CleanRecipe(std::vector<Candidate> &candidates, RememberedDifferences &differences,
                     const MixFound &nearest, double tolerance);

// The fewest inks of a clean mix in `candidates` known to print within
// `tolerance`, or 5.
int FewestCleanInks(const std::vector<Candidate> &candidates, double tolerance);

} // namespace print_internal
