#pragma once

// Inside the print library only: from the continuous search's answer to whole
// percentages. The nearest whole-percent mix around a point, found without
// missing one within 2 points of each ink, and the clean recipe among the
// mixes seen that print almost as near.
#include "bounded_least_squares.h"
#include "lab_colour.h"
#include "print_profile.h"
#include "printed_inks.h"

#include <array>
#include <cstdint>
#include <vector>

namespace print_internal {

using WholeMix = std::array<int, 4>; // C, M, Y, K in whole percent

// A whole-percent mix and its CIEDE2000 from the code (as the length of
// DeltaE2000Terms: within a few parts in ten thousand of DeltaE2000).
struct MixFound
{
    WholeMix mix;
    double deltaE;
};

// No ink at 1 or 2 %: the dots a press does not hold.
bool IsClean(const WholeMix &mix);

class WholePercentSearch
{
  public:
    WholePercentSearch(const PrintProfile &profile, double limit, const LabColour &target);

    // The nearest whole-percent mix, within the limit, of those within 2
    // points of each ink of `point` rounded; while the nearest lies on that
    // neighbourhood's edge, the neighbourhood moves there. Inks marked in
    // `zero` stay at 0. Every mix of the neighbourhoods is kept, with its
    // predicted difference, for cleanRecipe().
    MixFound nearestAround(const Inks &point, const bool zero[4]);

    // From `nearest` (just found by nearestAround with no ink held at 0),
    // the mixes up to 6 points along the colour's line of solutions (less
    // black, more cyan, magenta and yellow), beyond the neighbourhood's
    // reach: the nearest where one of them prints nearer, followed further
    // while that holds. Only towards less black: beyond the gamut, more
    // black greys a colour down to one CIEDE2000 rates nearer (FOGRA29's
    // #0000ff as 100 34 0 64), not the one a designer asks for.
    MixFound alongValley(MixFound nearest);

    // From `best`, the mix that no mix within 2 points of each ink prints
    // nearer than, every one of them worked out (some hundreds of
    // transforms: for the nearest mix asked for itself).
    MixFound nearestOfAll(MixFound best, const bool zero[4]);

    // Of the clean mixes kept that print within `tolerance` of the code:
    // those with the fewest inks, and of them the nearest; `nearest` when
    // there is none.
    MixFound cleanRecipe(const MixFound &nearest, double tolerance);

    // The fewest inks of a clean mix known to print within `tolerance`, or 5.
    int fewestCleanInks(double tolerance) const;

  private:
    struct Candidate
    {
        WholeMix mix;
        float predicted;   // by the neighbourhood's model
        float margin;      // how far that model was seen to be off, and some
        double exact;      // worked out, or negative
        std::uint8_t inks; // how many inks it has
        bool clean;        // IsClean
    };

    // A model of the difference's terms around a mix, from the mixes one
    // point from it along each ink and each pair of inks: the change along
    // each ink (slope and bend) and each pair's bend together; and the
    // largest error seen along the colour's line of solutions.
    static constexpr int kModelReach = 6;
    struct Model
    {
        WholeMix centre;
        Residual terms;
        Residual part[4][2 * kModelReach + 1]; // each ink's own change
        Residual cross[4][4];                  // [i][j], i < j
        double error;
        LabColour lab;         // the centre's printed colour
        double labSlope[3][4]; // its change along each ink: L, a, b
    };
    void buildModel(const WholeMix &centre, const bool zero[4]);
    double predict(const WholeMix &mix) const;
    // Appends the mixes within 2 points of each ink of `centre` whose
    // predicted difference is at most `reach`.
    void listAround(const WholeMix &centre, const bool zero[4], double reach);

    // The printed colours of up to 9 mixes.
    void labsOf(const Inks *mixes, LabColour *labs, int n);
    // The difference's terms of several mixes, remembered as differences too.
    // (With `labs`, their printed colours too.)
    void termsOf(const WholeMix *mixes, Residual *terms, int n, LabColour *labs = nullptr);
    // The differences of several mixes, from memory or worked out.
    void deltaEsOf(const WholeMix *mixes, double *deltaEs, int n);
    // A difference remembered, or a negative number.
    double known(const WholeMix &mix) const;
    void remember(const WholeMix &mix, double deltaE);
    bool allowed(const WholeMix &mix) const;

    const PrintProfile &profile_;
    double limit_;
    LabColour target_;
    Model model_;
    std::vector<WholeMix> box_;
    std::vector<double> boxDeltaEs_;
    std::vector<Candidate> candidates_;
    std::vector<std::size_t> pool_; // the candidates looked at in a round
};

} // namespace print_internal
