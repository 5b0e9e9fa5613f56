// The least-squares solver of the search for inks: damped Gauss-Newton steps
// (Levenberg-Marquardt) on forward differences, with the inks held within
// 0..100 and the ink limit. Knows nothing of colour.
#include "bounded_least_squares.h"

#include "linear_algebra.h"

#include <algorithm>
#include <cmath>

using namespace print_internal;

namespace {

constexpr int kIterations = 30;
constexpr double kGoodEnough2 = 0.01 * 0.01;
constexpr double kProbe = 0.05; // percent

// One damped Gauss-Newton step over the moving inks: solves
// (N + lambda diag N) delta = -g, with sum(delta) = 0 as well when
// `keepTotal`; inks that do not move get 0.
bool Step(int n, const double normal[4][4], const double gradient[4], const bool moving[4],
          double lambda, bool keepTotal, double delta[4])
{
    int index[4], m = 0;
    for (int j = 0; j < n; ++j)
        if (moving[j])
            index[m++] = j;
    if (m == 0 || (keepTotal && m < 2))
        return false;
    const int size = keepTotal ? m + 1 : m;
    double a[5][5] = {}, b[5] = {}, x[5] = {};
    for (int p = 0; p < m; ++p) {
        for (int q = 0; q < m; ++q)
            a[p][q] = normal[index[p]][index[q]];
        a[p][p] += lambda * normal[index[p]][index[p]] + 1e-9;
        b[p] = -gradient[index[p]];
        if (keepTotal)
            a[p][m] = a[m][p] = 1; // a Lagrange multiplier for the total
    }
    if (!SolveLinear(size, a, b, x))
        return false;
    for (int j = 0; j < n; ++j)
        delta[j] = 0;
    for (int p = 0; p < m; ++p)
        delta[index[p]] = x[p];
    return true;
}

Residual ResidualAt(ResidualFunction &function, const Inks &inks)
{
    Residual residual;
    function.evaluate(&inks, &residual, 1);
    return residual;
}

} // namespace

double print_internal::ProbeStep(double x)
{
    return x + kProbe > 100 ? -kProbe : kProbe;
}

void print_internal::KeepWithinLimits(Inks &inks, const bool free[4], double limit)
{
    double fixed = 0;
    for (int i = 0; i < 4; ++i) {
        if (free[i])
            inks[i] = std::clamp(inks[i], 0.0, 100.0);
        else
            fixed += inks[i];
    }
    const auto total = [&](double cut) {
        double sum = fixed;
        for (int i = 0; i < 4; ++i)
            if (free[i])
                sum += std::max(0.0, inks[i] - cut);
        return sum;
    };
    if (total(0) <= limit)
        return;
    double low = 0, high = 100;
    for (int step = 0; step < 50; ++step) {
        const double middle = (low + high) / 2;
        (total(middle) > limit ? low : high) = middle;
    }
    for (int i = 0; i < 4; ++i)
        if (free[i])
            inks[i] = std::max(0.0, inks[i] - high);
}

double print_internal::MinimiseWithinLimits(ResidualFunction &function, Inks &inks,
                                            const bool free[4], double limit)
{
    int freeIndex[4], n = 0;
    for (int i = 0; i < 4; ++i)
        if (free[i])
            freeIndex[n++] = i;
    KeepWithinLimits(inks, free, limit);
    Residual residual = ResidualAt(function, inks);
    double cost = Length2(residual);
    double lambda = 1e-3;
    for (int iteration = 0; iteration < kIterations && cost > kGoodEnough2; ++iteration) {
        // The Jacobian by forward differences, each step pointing inwards.
        Inks probes[4];
        double steps[4];
        for (int j = 0; j < n; ++j) {
            probes[j] = inks;
            const int i = freeIndex[j];
            steps[j] = ProbeStep(inks[i]);
            probes[j][i] += steps[j];
        }
        Residual probed[4];
        function.evaluate(probes, probed, n);
        double jacobian[3][4];
        for (int j = 0; j < n; ++j)
            for (int e = 0; e < 3; ++e)
                jacobian[e][j] = (probed[j][e] - residual[e]) / steps[j];
        double normal[4][4], gradient[4];
        for (int j = 0; j < n; ++j) {
            gradient[j] = 0;
            for (int e = 0; e < 3; ++e)
                gradient[j] += jacobian[e][j] * residual[e];
            for (int k = 0; k < n; ++k) {
                normal[j][k] = 0;
                for (int e = 0; e < 3; ++e)
                    normal[j][k] += jacobian[e][j] * jacobian[e][k];
            }
        }
        double total = 0;
        for (int i = 0; i < 4; ++i)
            total += inks[i];
        const bool atLimit = total >= limit - 1e-6;

        // Damped steps, each more damped than the last, until one lowers
        // the difference; at the ink limit, a step that would add ink
        // moves along the limit instead.
        const auto tryStep = [&](const bool moving[4], double &damping) {
            for (int attempt = 0; attempt < 12; ++attempt) {
                double delta[4] = {};
                if (!Step(n, normal, gradient, moving, damping, false, delta) ||
                    (atLimit && delta[0] + delta[1] + delta[2] + delta[3] > 0 &&
                     !Step(n, normal, gradient, moving, damping, true, delta))) {
                    damping *= 10;
                    continue;
                }
                Inks next = inks;
                for (int j = 0; j < n; ++j)
                    next[freeIndex[j]] += delta[j];
                const Inks wanted = next;
                KeepWithinLimits(next, free, limit);
                const Residual nextResidual = ResidualAt(function, next);
                const double nextCost = Length2(nextResidual);
                if (nextCost < cost) {
                    double moved = 0, cut = 0;
                    for (int i = 0; i < 4; ++i) {
                        moved = std::max(moved, std::fabs(next[i] - inks[i]));
                        cut = std::max(cut, std::fabs(next[i] - wanted[i]));
                    }
                    // A step that 0, 100 or the limit cut short is no
                    // sign of having arrived: the next may go elsewhere.
                    const bool settled =
                        moved < 0.01 ||
                        (cut < 1e-6 && std::sqrt(cost) - std::sqrt(nextCost) < 0.002);
                    inks = next;
                    residual = nextResidual;
                    cost = nextCost;
                    damping = std::max(damping / 4, 1e-7);
                    if (settled) // far below a whole percent
                        iteration = kIterations;
                    return true;
                }
                damping *= 4;
            }
            return false;
        };
        // Inks at 0 or 100 that the step would push further out stay where
        // they are.
        bool moving[4];
        for (int j = 0; j < n; ++j) {
            const double x = inks[freeIndex[j]];
            moving[j] = !((x <= 0 && gradient[j] > 0) || (x >= 100 && gradient[j] < 0));
        }
        if (tryStep(moving, lambda))
            continue;
        // No step helps while inks at 0 or 100 may leave it: hold them
        // all there and try once more with the rest (at the limit, the
        // trade between two inks is often all that is left).
        bool held = false;
        for (int j = 0; j < n; ++j) {
            const double x = inks[freeIndex[j]];
            if (moving[j] && (x <= 0 || x >= 100)) {
                moving[j] = false;
                held = true;
            }
        }
        lambda = 1e-3;
        if (!held || !tryStep(moving, lambda))
            break;
    }
    return std::sqrt(cost);
}
