// The model of the difference around a mix: fifteen mixes worked out make it,
// and a few along the colour's line of solutions, where it is weakest, say
// how far it may be off.
#include "difference_model.h"

#include <algorithm>
#include <cmath>

using namespace print_internal;

void DifferenceModel::build(const WholeMix &centre, const bool zero[4],
                            RememberedDifferences &differences)
{
    centre_ = centre;
    WholeMix probes[15];
    int probeCount = 0;
    probes[probeCount++] = centre;
    int plus[4] = {-1, -1, -1, -1}, minus[4] = {-1, -1, -1, -1}, side[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (zero[i])
            continue;
        if (centre[i] < 100) {
            plus[i] = probeCount;
            probes[probeCount] = centre;
            ++probes[probeCount++][i];
        }
        if (centre[i] > 0) {
            minus[i] = probeCount;
            probes[probeCount] = centre;
            --probes[probeCount++][i];
        }
        side[i] = plus[i] >= 0 ? 1 : minus[i] >= 0 ? -1 : 0;
    }
    int pair[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            pair[i][j] = -1;
            if (side[i] == 0 || side[j] == 0)
                continue;
            pair[i][j] = probeCount;
            probes[probeCount] = centre;
            probes[probeCount][i] += side[i];
            probes[probeCount++][j] += side[j];
        }
    Residual terms[15];
    LabColour labs[15];
    differences.termsOf(probes, terms, probeCount, labs);
    // The printed colour's slopes, for the line of solutions.
    lab_ = labs[0];
    for (int i = 0; i < 4; ++i) {
        const int up = plus[i] >= 0 ? plus[i] : 0, down = minus[i] >= 0 ? minus[i] : 0;
        const int step = (plus[i] >= 0) + (minus[i] >= 0);
        const double scale = step == 0 ? 0.0 : 1.0 / step;
        labSlope_[0][i] = (labs[up].L - labs[down].L) * scale;
        labSlope_[1][i] = (labs[up].a - labs[down].a) * scale;
        labSlope_[2][i] = (labs[up].b - labs[down].b) * scale;
    }
    const auto at = [&](int i, int s) { return terms[s > 0 ? plus[i] : minus[i]]; };
    terms_ = terms[0];
    Residual slope[4] = {}, bend[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 3; ++t) {
            if (plus[i] >= 0 && minus[i] >= 0) {
                slope[i][t] = (terms[plus[i]][t] - terms[minus[i]][t]) / 2;
                bend[i][t] = terms[plus[i]][t] + terms[minus[i]][t] - 2 * terms[0][t];
            } else if (side[i] != 0) {
                slope[i][t] = (at(i, side[i])[t] - terms[0][t]) * side[i];
            }
        }
    for (int i = 0; i < 4; ++i) {
        for (int d = -kReach; d <= kReach; ++d)
            for (int t = 0; t < 3; ++t)
                part_[i][d + kReach][t] = slope[i][t] * d + 0.5 * bend[i][t] * d * d;
        for (int j = 0; j < 4; ++j)
            cross_[i][j] = {};
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (pair[i][j] >= 0)
                for (int t = 0; t < 3; ++t)
                    cross_[i][j][t] = (terms[pair[i][j]][t] - at(i, side[i])[t] -
                                       at(j, side[j])[t] + terms[0][t]) *
                                      side[i] * side[j];

    // Along the colour's line of solutions (more black, less of the others)
    // the difference hardly changes and the profile's table bends most:
    // mixes along it show how far off the model is there.
    WholeMix along[2 * kNeighbourhoodReach];
    int count = 0;
    for (int j = -kNeighbourhoodReach; j <= kNeighbourhoodReach; ++j) {
        WholeMix mix = centre;
        bool inside = true;
        for (int i = 0; i < 4; ++i) {
            if (!zero[i])
                mix[i] += i == 3 ? j : -j;
            inside &= mix[i] >= 0 && mix[i] <= 100;
        }
        if (j != 0 && inside && mix != centre)
            along[count++] = mix;
    }
    double exact[2 * kNeighbourhoodReach];
    differences.deltaEsOf(along, exact, count);
    error_ = 0;
    for (int a = 0; a < count; ++a)
        error_ = std::max(error_, std::abs(exact[a] - predict(along[a])));
}

double DifferenceModel::predict(const WholeMix &mix) const
{
    int d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = mix[i] - centre_[i];
    Residual p = terms_;
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 3; ++t) {
            p[t] += part_[i][d[i] + kReach][t];
            for (int j = i + 1; j < 4; ++j)
                p[t] += cross_[i][j][t] * d[i] * d[j];
        }
    return Length(p);
}

void DifferenceModel::listAround(const WholeMix &centre, const bool zero[4], double reach,
                                 double limit, std::vector<Candidate> &listed) const
{
    // Summed ink by ink, the model's sums of the outer inks shared.
    int low[4], high[4], shift[4];
    for (int i = 0; i < 4; ++i) {
        shift[i] = centre[i] - centre_[i] + kReach;
        low[i] = zero[i] ? 0 : std::max(-kNeighbourhoodReach, -centre[i]);
        high[i] = zero[i] ? 0 : std::min(kNeighbourhoodReach, 100 - centre[i]);
    }
    const double reach2 = reach * reach;
    const int total = centre[0] + centre[1] + centre[2] + centre[3];
    Residual sum[4];
    int d[4], o[4]; // from the centre, from the model's centre
    for (d[0] = low[0]; d[0] <= high[0]; ++d[0]) {
        o[0] = d[0] + shift[0] - kReach;
        for (int t = 0; t < 3; ++t)
            sum[0][t] = terms_[t] + part_[0][d[0] + shift[0]][t];
        for (d[1] = low[1]; d[1] <= high[1]; ++d[1]) {
            o[1] = d[1] + shift[1] - kReach;
            for (int t = 0; t < 3; ++t)
                sum[1][t] =
                    sum[0][t] + part_[1][d[1] + shift[1]][t] + cross_[0][1][t] * o[0] * o[1];
            for (d[2] = low[2]; d[2] <= high[2]; ++d[2]) {
                o[2] = d[2] + shift[2] - kReach;
                for (int t = 0; t < 3; ++t)
                    sum[2][t] = sum[1][t] + part_[2][d[2] + shift[2]][t] +
                                (cross_[0][2][t] * o[0] + cross_[1][2][t] * o[1]) * o[2];
                for (d[3] = low[3]; d[3] <= high[3]; ++d[3]) {
                    // WithinLimit, from the centre's total: each mix passed
                    // over costs nothing more.
                    if (total + d[0] + d[1] + d[2] + d[3] > limit + 1e-9)
                        break; // and so is every mix with more black
                    o[3] = d[3] + shift[3] - kReach;
                    Residual &p = sum[3];
                    for (int t = 0; t < 3; ++t)
                        p[t] = sum[2][t] + part_[3][d[3] + shift[3]][t] +
                               (cross_[0][3][t] * o[0] + cross_[1][3][t] * o[1] +
                                cross_[2][3][t] * o[2]) *
                                   o[3];
                    const double length2 = Length2(p);
                    if (length2 > reach2)
                        continue;
                    const WholeMix mix = {centre[0] + d[0], centre[1] + d[1], centre[2] + d[2],
                                          centre[3] + d[3]};
                    // Worked out or not, from memory when it is asked for.
                    listed.push_back({mix, static_cast<float>(std::sqrt(length2)), 0.f, -1,
                                      static_cast<std::uint8_t>(InkCount(mix)), IsClean(mix)});
                }
            }
        }
    }
}
