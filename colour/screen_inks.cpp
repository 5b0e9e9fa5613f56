#include "screen_inks.h"

#include "channels.h"

#include <algorithm>
#include <cstdint>

namespace {

// One ink of the formula as the fraction numerator / denominator of a percent.
struct Fraction
{
    std::int64_t numerator, denominator;
    std::int32_t Floor() const { return static_cast<std::int32_t>(numerator / denominator); }
    std::int32_t Ceiling() const
    {
        return static_cast<std::int32_t>((numerator + denominator - 1) / denominator);
    }
};

} // namespace

InkMix ScreenInksFor(Rgb8 code)
{
    const std::int32_t rgb[3] = {code.r, code.g, code.b};
    const std::int32_t max = std::max({rgb[0], rgb[1], rgb[2]});
    if (max == 0)
        return {0, 0, 0, 100};
    // C, M, Y over max; K over 255.
    const Fraction formula[4] = {{100 * std::int64_t{max - rgb[0]}, max},
                                 {100 * std::int64_t{max - rgb[1]}, max},
                                 {100 * std::int64_t{max - rgb[2]}, max},
                                 {100 * std::int64_t{255 - max}, 255}};

    InkMix best{};
    std::int64_t bestCodeDistance = -1, bestInkDistance = 0;
    for (int corner = 0; corner < 16; ++corner) {
        std::int32_t inks[4];
        for (int i = 0; i < 4; ++i)
            inks[i] = (corner >> (3 - i)) & 1 ? formula[i].Ceiling() : formula[i].Floor();
        if (corner != 0) { // a corner that repeats an earlier one changes nothing
            bool repeat = false;
            for (int i = 0; i < 4; ++i)
                repeat |= ((corner >> (3 - i)) & 1) && formula[i].Ceiling() == formula[i].Floor();
            if (repeat)
                continue;
        }
        std::int64_t codeDistance = 0;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t d = ChannelFromPercents(inks[3], inks[i]) - rgb[i];
            codeDistance += d * d;
        }
        // Squared distance to the formula's inks, over the common denominator
        // (max * 255)^2, so that it stays exact.
        std::int64_t inkDistance = 0;
        for (int i = 0; i < 4; ++i) {
            const std::int64_t scale = 255 * std::int64_t{max} / formula[i].denominator;
            const std::int64_t d =
                (inks[i] * formula[i].denominator - formula[i].numerator) * scale;
            inkDistance += d * d;
        }
        if (bestCodeDistance < 0 || codeDistance < bestCodeDistance ||
            (codeDistance == bestCodeDistance && inkDistance < bestInkDistance)) {
            bestCodeDistance = codeDistance;
            bestInkDistance = inkDistance;
            best = {static_cast<std::uint8_t>(inks[0]), static_cast<std::uint8_t>(inks[1]),
                    static_cast<std::uint8_t>(inks[2]), static_cast<std::uint8_t>(inks[3])};
        }
    }
    return best;
}
