#include "channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// True when v is 255 * n / 10000 rounded to nearest with ties to even,
// judged in exact integers: |255n - 10000v| is at most half a step.
bool IsNearestEvenChannel(std::int64_t n, std::int64_t v)
{
    const std::int64_t error = std::llabs(255 * n - 10000 * v);
    return error < 5000 || (error == 5000 && v % 2 == 0);
}

TEST(ChannelFromProduct, EveryProductRoundsToNearestEven)
{
    for (std::int32_t n = 0; n <= 10000; ++n)
        ASSERT_TRUE(IsNearestEvenChannel(n, ChannelFromProduct(n))) << "n = " << n;
}

TEST(ChannelFromProduct, AgreesWithTheExtendedPrecisionProduct)
{
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double here is not the 64-bit-mantissa extended format";
    const long double factor = 0.0255L;
    for (std::int32_t n = 0; n <= 10000; ++n)
        ASSERT_EQ(ChannelFromProduct(n), std::nearbyintl(n * factor)) << "n = " << n;
}

TEST(ChannelFromProduct, ExactHalvesGoToTheEvenNeighbour)
{
    struct Tie
    {
        std::int32_t n, channel;
    };
    for (const Tie tie :
         {Tie{1000, 26}, Tie{3000, 76}, Tie{5000, 128}, Tie{7000, 178}, Tie{9000, 230}})
        EXPECT_EQ(ChannelFromProduct(tie.n), tie.channel) << "n = " << tie.n;
}

TEST(ChannelFromPercents, EveryPairOfUsablePercents)
{
    for (std::int32_t k = 0; k <= 100; ++k)
        for (std::int32_t x = 0; x <= 100; ++x) {
            const std::int32_t v = ChannelFromPercents(k, x);
            ASSERT_TRUE(IsNearestEvenChannel((100 - k) * (100 - x), v)) << k << ", " << x;
            ASSERT_TRUE(v >= 0 && v <= 255);
        }
    EXPECT_EQ(ChannelFromPercents(70, 0), 76);
    EXPECT_EQ(ChannelFromPercents(0, 70), 76);
    EXPECT_EQ(ChannelFromPercents(100, 0), 0);
}

TEST(SnapToSafe, BandEdges)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},     {25, 0},    {26, 51},   {76, 51},   {77, 102},  {127, 102},
        {128, 153}, {178, 153}, {179, 204}, {229, 204}, {230, 255}, {255, 255},
    };
    for (const auto &[channel, snapped] : cases) {
        std::int32_t v = channel;
        SnapToSafe(v);
        EXPECT_EQ(v, snapped) << "from " << channel;
    }
}

TEST(SnapToSafe, EveryChannelGoesToTheNearestLevel)
{
    for (std::int32_t channel = 0; channel <= 255; ++channel) {
        std::int32_t v = channel;
        SnapToSafe(v);
        EXPECT_EQ(v % 51, 0) << channel;
        EXPECT_LE(std::abs(v - channel), 25) << channel;
    }
}

TEST(HexDigitValue, TheSixteenDigitsInEitherCaseAndNoOtherByte)
{
    const std::string lower = "0123456789abcdef", upper = "0123456789ABCDEF";
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        const std::size_t at = std::min(lower.find(ch), upper.find(ch));
        EXPECT_EQ(HexDigitValue(ch), at == std::string::npos ? -1 : static_cast<int>(at)) << byte;
    }
}

TEST(ByteToHex, EveryByteIsTwoLowercaseDigits)
{
    for (std::int32_t v = 0; v <= 255; ++v) {
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02x", static_cast<unsigned>(v));
        EXPECT_EQ(ByteToHex(v), expected);
    }
}

} // namespace
