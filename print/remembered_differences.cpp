// The table of differences worked out for the code in hand: open addressing
// over a few thousand slots, emptied for the next code by a new stamp
// rather than cleared.
#include "remembered_differences.h"

#include "ciede2000.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

using namespace print_internal;

namespace {

struct Remembered
{
    static constexpr int kSize = 4096;
    std::uint32_t key[kSize] = {};
    std::uint32_t stamp[kSize] = {};
    double deltaE[kSize] = {};
    std::uint32_t current = 0;
};
thread_local Remembered remembered;

std::uint32_t KeyOf(const WholeMix &mix)
{
    return static_cast<std::uint32_t>(mix[0] | mix[1] << 8 | mix[2] << 16 | mix[3] << 24);
}

std::uint32_t SlotOf(std::uint32_t key)
{
    return (key * 2654435761u) >> 20; // 12 bits: Remembered::kSize
}

// A difference remembered, or a negative number.
double Known(const WholeMix &mix)
{
    const std::uint32_t key = KeyOf(mix);
    for (std::uint32_t slot = SlotOf(key), tries = 0; tries < 16;
         ++tries, slot = (slot + 1) % Remembered::kSize) {
        if (remembered.stamp[slot] != remembered.current)
            return -1;
        if (remembered.key[slot] == key)
            return remembered.deltaE[slot];
    }
    return -1;
}

// Kept unless the slots it may take are all taken.
void Remember(const WholeMix &mix, double deltaE)
{
    const std::uint32_t key = KeyOf(mix);
    for (std::uint32_t slot = SlotOf(key), tries = 0; tries < 16;
         ++tries, slot = (slot + 1) % Remembered::kSize) {
        if (remembered.stamp[slot] != remembered.current || remembered.key[slot] == key) {
            remembered.stamp[slot] = remembered.current;
            remembered.key[slot] = key;
            remembered.deltaE[slot] = deltaE;
            return;
        }
    }
}

} // namespace

RememberedDifferences::RememberedDifferences(const PrintProfile &profile, const LabColour &target)
    : profile_(profile), target_(target)
{
    if (++remembered.current == 0) { // wrapped: old stamps could match again
        std::fill(std::begin(remembered.stamp), std::end(remembered.stamp), 0);
        remembered.current = 1;
    }
}

void RememberedDifferences::termsOf(const WholeMix *mixes, Residual *terms, int n, LabColour *labs)
{
    float in[4 * kBatch];
    double lab[3 * kBatch];
    for (int first = 0; first < n; first += kBatch) {
        const int count = std::min(kBatch, n - first);
        for (int j = 0; j < 4 * count; ++j)
            in[j] = static_cast<float>(mixes[first + j / 4][j % 4]);
        cmsDoTransform(profile_.toLab(), in, lab, static_cast<cmsUInt32Number>(count));
        for (int j = 0; j < count; ++j) {
            const LabColour colour = {lab[3 * j], lab[3 * j + 1], lab[3 * j + 2]};
            if (labs)
                labs[first + j] = colour;
            terms[first + j] = DeltaE2000Terms(target_, colour);
            Remember(mixes[first + j], Length(terms[first + j]));
        }
    }
}

void RememberedDifferences::deltaEsOf(const WholeMix *mixes, double *deltaEs, int n)
{
    WholeMix missing[kBatch] = {};
    int where[kBatch];
    Residual terms[kBatch];
    int count = 0;
    const auto flush = [&] {
        termsOf(missing, terms, count);
        for (int j = 0; j < count; ++j)
            deltaEs[where[j]] = Length(terms[j]);
        count = 0;
    };
    for (int i = 0; i < n; ++i) {
        deltaEs[i] = Known(mixes[i]);
        if (deltaEs[i] >= 0)
            continue;
        missing[count] = mixes[i];
        where[count++] = i;
        if (count == kBatch)
            flush();
    }
    flush();
}
