#pragma once

// Inside the print library only: a Levenberg-Marquardt least-squares solver
// over up to four variables, each kept within 0..100 and their total within
// a limit: ink percentages under an ink limit.
#include <array>
#include <cmath>

namespace print_internal {

using Inks = std::array<double, 4>;     // C, M, Y, K in percent
using Residual = std::array<double, 3>; // what is to be made small

// A residual's squared length, and its length.
inline double Length2(const Residual &v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}
inline double Length(const Residual &v)
{
    return std::sqrt(Length2(v));
}

// The residuals of several points, in one call (a transform takes a batch).
class ResidualFunction
{
  public:
    virtual void evaluate(const Inks *points, Residual *residuals, int count) = 0;

  protected:
    ~ResidualFunction() = default;
};

// The step of a forward difference at `x`, 0.05 %, pointing inwards from 100.
double ProbeStep(double x);

// Keeps the free inks within 0..100 and the total within the limit: takes the
// same amount off every free ink (none below 0) until the total fits, which
// is the nearest point within the limit.
void KeepWithinLimits(Inks &inks, const bool free[4], double limit);

// Levenberg-Marquardt on the residual over the free inks, from `inks`, which
// it leaves at the best point found within 0..100 and `limit`; returns the
// residual's length there. Stops once that is below 0.01, once a step moves
// no ink by 0.01 or gains less than 0.002, or after 30 steps.
double MinimiseWithinLimits(ResidualFunction &residual, Inks &inks, const bool free[4],
                            double limit);

} // namespace print_internal
