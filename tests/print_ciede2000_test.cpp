// CIEDE2000, both forms, against LittleCMS's cmsCIE2000DeltaE called
// directly: on Sharma, Wu and Dalal's published test pairs and on random
// pairs, far apart and near (where the search for inks works).
#include "ciede2000.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

double LittleCms(const LabColour &first, const LabColour &second)
{
    const cmsCIELab a = {first.L, first.a, first.b};
    const cmsCIELab b = {second.L, second.a, second.b};
    return cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
}

double Length(const std::array<double, 3> &terms)
{
    return std::sqrt(terms[0] * terms[0] + terms[1] * terms[1] + terms[2] * terms[2]);
}

// The terms take CIEDE2000's hue weights from a table in whole degrees:
// within a thousandth of the difference (the worst of the random pairs below
// is 6.2e-4, blues near the rotation's peak), and a millionth near zero,
// where rounding in the hue term's square root shows.
constexpr double kTermsRelative = 1e-3;
constexpr double kTermsAbsolute = 1e-6;

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula" (2005),
// table 1: the 34 pairs and their differences, to four decimals.
const struct
{
    LabColour first, second;
    double deltaE;
} kSharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(DeltaE2000, SharmaPairs)
{
    for (const auto &pair : kSharmaPairs) {
        SCOPED_TRACE(testing::Message()
                     << pair.first.L << ' ' << pair.first.a << ' ' << pair.first.b << " / "
                     << pair.second.L << ' ' << pair.second.a << ' ' << pair.second.b);
        const double littleCms = LittleCms(pair.first, pair.second);
        EXPECT_NEAR(littleCms, pair.deltaE, 5e-5); // the table's rounding
        EXPECT_EQ(DeltaE2000(pair.first, pair.second), littleCms);
        EXPECT_NEAR(Length(print_internal::DeltaE2000Terms(pair.first, pair.second)), littleCms,
                    kTermsRelative * littleCms + kTermsAbsolute);
    }
}

// Random pairs anywhere in CIELAB, and pairs a small step apart, as the
// search meets them; in both orders.
TEST(DeltaE2000, RandomPairs)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> lightness(0, 100), axis(-128, 128), step(-3, 3);
    double worstTerms = 0;
    for (int i = 0; i < 200000; ++i) {
        const LabColour first = {lightness(random), axis(random), axis(random)};
        const LabColour second = i % 2 ? LabColour{lightness(random), axis(random), axis(random)}
                                       : LabColour{first.L + step(random), first.a + step(random),
                                                   first.b + step(random)};
        for (const auto &[x, y] : {std::pair(first, second), std::pair(second, first)}) {
            const double littleCms = LittleCms(x, y);
            ASSERT_EQ(DeltaE2000(x, y), littleCms);
            const double terms = Length(print_internal::DeltaE2000Terms(x, y));
            ASSERT_NEAR(terms, littleCms, kTermsRelative * littleCms + kTermsAbsolute)
                << x.L << ' ' << x.a << ' ' << x.b << " / " << y.L << ' ' << y.a << ' ' << y.b;
            if (littleCms > 0)
                worstTerms = std::max(worstTerms, std::fabs(terms - littleCms) / littleCms);
        }
    }
    RecordProperty("worst_relative_error_of_terms", std::to_string(worstTerms));
}

// Greys, one colour against itself, and colours opposite in hue: where the
// formula takes its special cases.
TEST(DeltaE2000, SpecialCases)
{
    const LabColour rows[][2] = {
        {{50, 0, 0}, {50, 0, 0}},     {{50, 0, 0}, {60, 0, 0}},     {{0, 0, 0}, {100, 0, 0}},
        {{50, 20, 30}, {50, 20, 30}}, {{50, 0, 0}, {50, 10, 0}},    {{50, 10, 0}, {50, -10, 0}},
        {{50, 0, 10}, {50, 0, -10}},  {{50, 30, 5}, {50, -30, -4}}, {{70, -5, 60}, {40, 5, -60}},
    };
    for (const auto &row : rows) {
        const double littleCms = LittleCms(row[0], row[1]);
        EXPECT_EQ(DeltaE2000(row[0], row[1]), littleCms);
        EXPECT_NEAR(Length(print_internal::DeltaE2000Terms(row[0], row[1])), littleCms,
                    kTermsRelative * littleCms + kTermsAbsolute)
            << row[0].L << ' ' << row[0].a << ' ' << row[0].b << " / " << row[1].L << ' '
            << row[1].a << ' ' << row[1].b;
    }
}

} // namespace
