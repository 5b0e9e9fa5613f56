#pragma once

// Inside the print library only: a model of the difference from the code
// around a whole-percent mix, which ranks the mixes of a neighbourhood so
// that only those it cannot rule out are worked out through the transform.
#include "bounded_least_squares.h" // Residual
#include "lab_colour.h"
#include "remembered_differences.h"
#include "whole_mix.h"

#include <cstdint>
#include <vector>

namespace print_internal {

// A mix of a neighbourhood, as the model listed it.
struct Candidate
{
    WholeMix mix;
    float predicted;   // by the neighbourhood's model
    float margin;      // how far that model was seen to be off, and some
    double exact;      // worked out, or negative
    std::uint8_t inks; // how many inks it has
    bool clean;        // IsClean
};

// The difference's terms around a centre, from the mixes one point from it
// along each ink and each pair of inks: the change along each ink (slope and
// bend) and each pair's bend together; and the largest error seen along the
// colour's line of solutions.
class DifferenceModel
{
  public:
    // Points from its centre within which the model holds.
    static constexpr int kReach = 6;

    // Made anew around `centre`; inks marked in `zero` stay at 0.
    void build(const WholeMix &centre, const bool zero[4], RememberedDifferences &differences);

    // The predicted difference of a mix within kReach of the centre.
    double predict(const WholeMix &mix) const;

    // Appends to `listed` the mixes of the neighbourhood of `centre` (within
    // kReach - kNeighbourhoodReach of the model's) within `limit` whose
    // predicted difference is at most `reach`; their differences are left
    // to be asked for.
    void listAround(const WholeMix &centre, const bool zero[4], double reach, double limit,
                    std::vector<Candidate> &listed) const;

    const WholeMix &centre() const { return centre_; }
    // The largest error seen along the line of solutions.
    double error() const { return error_; }
    // The centre's printed colour, and its change along each ink (L, a, b).
    const LabColour &lab() const { return lab_; }
    double labSlope(int term, int ink) const { return labSlope_[term][ink]; }

  private:
    WholeMix centre_;
    Residual terms_;
    Residual part_[4][2 * kReach + 1]; // each ink's own change
    Residual cross_[4][4];             // [i][j], i < j
    double error_;
    LabColour lab_;
    double labSlope_[3][4];
};

} // namespace print_internal
