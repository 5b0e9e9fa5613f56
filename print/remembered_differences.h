#pragma once

// Inside the print library only: the differences of whole-percent mixes from
// the code in hand, each worked out through the profile's transform once and
// remembered, so that a mix seen by two neighbourhoods costs one transform.
#include "bounded_least_squares.h" // Residual
#include "lab_colour.h"
#include "print_profile.h"
#include "whole_mix.h"

namespace print_internal {

class RememberedDifferences
{
  public:
    // The transform takes at most this many mixes a call.
    static constexpr int kBatch = 64;

    // Forgets the differences of the code before: one table a thread.
    RememberedDifferences(const PrintProfile &profile, const LabColour &target);

    // The difference's terms of several mixes (DeltaE2000Terms), remembered
    // as differences too; with `labs`, their printed colours too.
    void termsOf(const WholeMix *mixes, Residual *terms, int n, LabColour *labs = nullptr);
    // The differences of several mixes, from memory or worked out.
    void deltaEsOf(const WholeMix *mixes, double *deltaEs, int n);

    const PrintProfile &profile() const { return profile_; }
    const LabColour &target() const { return target_; }

  private:
    const PrintProfile &profile_;
    LabColour target_;
};

} // namespace print_internal
