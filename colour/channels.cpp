#include "channels.h"

#include <cmath>

std::int32_t ChannelFromProduct(std::int32_t n)
{
    // Done in integers: the exact rational value 255 * n / 10000 with ties to
    // even, which is what a 64-bit-mantissa x87 product rounded in the default
    // mode gives too. A double product would not: 5000 * 0.0255 falls just
    // below 127.5 there.
    const std::int64_t q = 255 * std::int64_t{n};
    const std::int64_t base = q / 10000;
    const std::int64_t twiceRest = 2 * (q % 10000);
    const bool roundUp = twiceRest > 10000 || (twiceRest == 10000 && base % 2 != 0);
    return static_cast<std::int32_t>(base + (roundUp ? 1 : 0));
}

std::int32_t ChannelFromPercents(std::int32_t k, std::int32_t x)
{
    return ChannelFromProduct((100 - k) * (100 - x));
}

void SnapToSafe(std::int32_t &v)
{
    // 51 is odd, so an integer v never falls on an exact half.
    v = static_cast<std::int32_t>(std::lround(v / 51.0)) * 51;
}

std::string ByteToHex(std::int32_t v)
{
    const char *pair = kHexPairs.pair[v & 0xff];
    return {pair[0], pair[1]};
}
