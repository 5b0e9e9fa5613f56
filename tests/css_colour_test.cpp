// CSS Color 4's functions read and written: CSS Color 4's own sample
// colours, LittleCMS's transforms made directly, and Oklab's published
// values as oracles; the grammar's edges taken and refused.
#include "code_forms.h"
#include "colour_code.h"
#include "colour_spaces.h"

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Sample
{
    const char *text;
    Rgb8 code;
    bool outsideSrgb = false;
};

// CSS Color 4's sample conversions (four colours, each in lab(),
// lch(), oklab() and oklch()), and sRGB's functions at simple values.
const Sample kSamples[] = {
    {"lab(29.2345% 39.3825 20.0664)", {125, 35, 41}},
    {"lch(29.2345% 44.2 27)", {125, 35, 41}},
    {"oklab(40.101% 0.1147 0.0453)", {125, 35, 41}},
    {"oklch(40.101% 0.12332 21.555)", {125, 35, 41}},
    {"lab(52.2345% 40.1645 59.9971)", {198, 93, 6}},
    {"lch(52.2345% 72.2 56.2)", {198, 93, 6}},
    {"oklab(59.686% 0.1009 0.1192)", {198, 93, 6}},
    {"oklch(59.686% 0.15619 49.7694)", {198, 93, 6}},
    {"lab(60.2345% -5.3654 58.956)", {157, 147, 24}},
    {"lch(60.2345% 59.2 95.2)", {157, 147, 24}},
    {"oklab(65.125% -0.0320 0.1274)", {157, 147, 24}},
    {"oklch(65.125% 0.13138 104.097)", {157, 147, 24}},
    {"lab(62.2345% -34.9638 47.7721)", {104, 166, 57}},
    {"lch(62.2345% 59.2 126.2)", {104, 166, 57}},
    {"oklab(66.016% -0.1084 0.1114)", {104, 166, 57}},
    {"oklch(66.016% 0.15546 134.231)", {104, 166, 57}},
    {"hsl(120deg 100% 50%)", {0, 255, 0}},
    {"hsl(120, 100%, 25%)", {0, 128, 0}},
    {"HSLA(240, 100%, 50%, .5)", {0, 0, 255}},
    {"hsl(0.25turn 100 50 / 50%)", {128, 255, 0}},
    {"hsl(100grad 100% 50%)", {128, 255, 0}},
    {"hsl(3.14159265rad 100% 50%)", {0, 255, 255}},
    {"hsl(-120 100% 50%)", {0, 0, 255}},
    {"hsl(0 -20% 50%)", {128, 128, 128}}, // a negative saturation is none
    {"hwb(0 0% 0%)", {255, 0, 0}},
    {"hwb(120 0% 50%)", {0, 128, 0}},
    {"hwb(0 60% 60%)", {128, 128, 128}},
    {"hwb(none none none)", {255, 0, 0}},
    {"color(srgb 0.5 0.5 0.5)", {128, 128, 128}},
    {"color(srgb 100% 0% 0% / 0.5)", {255, 0, 0}},
    {"color(srgb-linear 1 1 1)", {255, 255, 255}},
    {"color(display-p3 1 0 0)", {255, 0, 0}, true},
    {"color(display-p3 0.9175 0.2003 0.1386)", {255, 0, 0}},
    {"lab(55 -37 -50)", {0, 151, 218}, true},
    {"lab(150 0 0)", {255, 255, 255}}, // lightness clamped to 100
    {"rgb(10%20%30%)", {26, 51, 77}},  // tokens need no blanks between
    {"lab(50-20 30)", {97, 128, 65}},
    {"rgb(none 0 0)", {0, 0, 0}},
    {"rgb(1e2 2.55e2 +0)", {100, 255, 0}},
    {"rgb( 1\n2\r3 )", {1, 2, 3}},
};

struct Refused
{
    const char *why;
    const char *text;
};

const Refused kRefused[] = {
    {"two components", "rgb(1 2)"},
    {"commas then blanks", "rgb(1, 2 3)"},
    {"no comma form for lab()", "lab(50, 20, 30)"},
    {"no comma form for hwb()", "hwb(0, 0%, 0%)"},
    {"legacy hsl() needs percentages", "hsl(120, 100, 50)"},
    {"legacy rgb() mixes numbers and percentages", "rgb(10%, 0, 0)"},
    {"no none in the comma form", "rgb(none, 0, 0)"},
    {"an unknown space", "color(rec2020 1 0 0)"},
    {"color() with two values", "color(srgb 1 0)"},
    {"color() with four values", "color(display-p3 1 0 0 0)"},
    {"alpha missing after slash", "lab(50 20 30 / )"},
    {"two alphas", "rgb(1 2 3 / 50% 1)"},
    {"a length for a hue", "oklch(0.5 0.1 10px)"},
    {"a unit glued to a percentage", "hsl(10deg10% 10%)"},
    {"a hue where a number is due", "lab(50 20deg 30)"},
    {"closed twice", "rgb(1 2 3))"},
    {"blank before the bracket", "rgb (1 2 3)"},
    {"not closed", "lab(50 20 30"},
    {"empty", "lab()"},
    {"beyond any number", "lab(50 1e400 0)"},
    {"calc()", "rgb(calc(1) 2 3)"},
    {"a comment", "rgb(1 2 /* */ 3)"},
    {"an unknown function", "hsv(0 100% 100%)"},
};

double Distance(const LabColour &x, const LabColour &y)
{
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

} // namespace

TEST(CssColour, ReadsCssColour4sSamples)
{
    for (const Sample &sample : kSamples) {
        SCOPED_TRACE(sample.text);
        const auto read = ReadColourCodeWithAlpha(sample.text);
        ASSERT_TRUE(read);
        // The samples give four or five digits: a level either way.
        EXPECT_LE(std::abs(read->colour.r - sample.code.r), 1);
        EXPECT_LE(std::abs(read->colour.g - sample.code.g), 1);
        EXPECT_LE(std::abs(read->colour.b - sample.code.b), 1);
        EXPECT_EQ(read->outsideSrgb, sample.outsideSrgb);
    }
    // lch() and lab() of one colour are one CIELAB, as written.
    const auto lch = ReadColourCodeWithAlpha("lch(52.2345% 72.2 56.2)");
    ASSERT_TRUE(lch && lch->lab);
    EXPECT_LT(Distance(*lch->lab, {52.2345, 40.1645, 59.9971}), 0.01);
}

TEST(CssColour, RefusesWhatCssRefuses)
{
    for (const Refused &row : kRefused)
        EXPECT_FALSE(ReadColourCodeWithAlpha(row.text)) << row.why << ": " << row.text;
}

// A code that holds the colour exactly stays a code (the inks aim at it as
// at #rrggbb); anything else keeps its own CIELAB, and an alpha is noted.
TEST(CssColour, ExactCodesStayCodes)
{
    for (const char *text :
         {"rgb(30 144 255)", "hsl(0 100% 50%)", "color(srgb 1 0 0)", "hwb(240 0% 0% / 0.3)"})
        EXPECT_FALSE(ReadColourCodeWithAlpha(text).value().lab) << text;
    for (const char *text : {"rgb(30.5 144 255)", "lab(50 0 0)", "oklch(0.6 0.1 200)"})
        EXPECT_TRUE(ReadColourCodeWithAlpha(text).value().lab) << text;
    EXPECT_TRUE(ReadColourCodeWithAlpha("oklch(0.6 0.1 200 / none)").value().alpha);
}

// From CIELAB to sRGB and display-p3 and back, against LittleCMS's own
// transforms (floating point, unbounded) through its built-in sRGB profile
// and a display-p3 profile made from that space's primaries and sRGB's
// curve. The two D50 whites differ in the fifth digit (ICC's 0.9642, 1,
// 0.8249 against CSS's from x, y), hence the small tolerance.
TEST(CssColour, ConversionsMatchLittleCms)
{
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsCIExyY d65;
    cmsWhitePointFromTemp(&d65, 6504);
    d65 = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE p3Primaries = {
        {0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve *curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE p3 = cmsCreateRGBProfile(&d65, &p3Primaries, curves);
    const cmsUInt32Number unbounded = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
    cmsHTRANSFORM labToSrgb = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, unbounded);
    cmsHTRANSFORM p3ToLab = cmsCreateTransform(p3, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, unbounded);
    ASSERT_TRUE(labToSrgb && p3ToLab);
    double worstSrgb = 0, worstP3 = 0;
    for (double L = 10; L <= 90; L += 10)
        for (double a = -40; a <= 40; a += 20)
            for (double b = -40; b <= 40; b += 20) {
                const cmsCIELab colour = {L, a, b};
                double expected[3];
                cmsDoTransform(labToSrgb, &colour, expected, 1);
                const RgbValues ours = SrgbFromLab({L, a, b});
                if (!WithinGamut(ours))
                    continue; // LittleCMS's curves end at 0
                worstSrgb =
                    std::max({worstSrgb, std::fabs(ours.r - expected[0]),
                              std::fabs(ours.g - expected[1]), std::fabs(ours.b - expected[2])});
            }
    for (double r = 0; r <= 1; r += 0.25)
        for (double g = 0; g <= 1; g += 0.25)
            for (double b = 0; b <= 1; b += 0.25) {
                const double channels[3] = {r, g, b};
                cmsCIELab expected;
                cmsDoTransform(p3ToLab, channels, &expected, 1);
                const LabColour ours = LabFromDisplayP3({r, g, b});
                worstP3 = std::max(worstP3, Distance(ours, {expected.L, expected.a, expected.b}));
                // And back.
                const RgbValues back = DisplayP3FromLab(ours);
                EXPECT_NEAR(back.r, r, 1e-9);
                EXPECT_NEAR(back.g, g, 1e-9);
                EXPECT_NEAR(back.b, b, 1e-9);
            }
    EXPECT_LT(worstSrgb, 1e-3); // a quarter of a level
    EXPECT_LT(worstP3, 0.02);
    cmsDeleteTransform(labToSrgb);
    cmsDeleteTransform(p3ToLab);
    cmsFreeToneCurve(curve);
    for (cmsHPROFILE profile : {lab, srgb, p3})
        cmsCloseProfile(profile);
}

// Oklab's author's table of XYZ (D65) colours and their Oklab.
TEST(CssColour, OklabMatchesItsAuthorsTable)
{
    struct Row
    {
        XyzColour xyz;
        OklabColour oklab;
    };
    const Row rows[] = {{{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
                        {{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
                        {{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
                        {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}}};
    for (const Row &row : rows) {
        const LabColour lab = LabFromXyzD50(XyzD50FromD65(row.xyz));
        const OklabColour oklab = OklabFromLab(lab);
        EXPECT_NEAR(oklab.L, row.oklab.L, 0.002);
        EXPECT_NEAR(oklab.a, row.oklab.a, 0.002);
        EXPECT_NEAR(oklab.b, row.oklab.b, 0.002);
        // Read as CSS writes it, the colour comes back.
        const XyzColour back = XyzD65FromD50(XyzD50FromLab(LabFromOklab(row.oklab)));
        EXPECT_NEAR(back.x, row.xyz.x, 0.004);
        EXPECT_NEAR(back.y, row.xyz.y, 0.004);
        EXPECT_NEAR(back.z, row.xyz.z, 0.004);
    }
}

// Written forms: sRGB red as references give it, a code's lab() against
// LittleCMS, and every form read back as the colour it was written from.
TEST(CodeForms, WriteWhatReadsBack)
{
    const Rgb8 red = {255, 0, 0};
    EXPECT_EQ(WrittenIn(CodeForm::Hex, red), "#ff0000");
    EXPECT_EQ(WrittenIn(CodeForm::Rgb, red), "rgb(255, 0, 0)");
    EXPECT_EQ(WrittenIn(CodeForm::Oklch, red), "oklch(0.628 0.25768 29.23)");
    EXPECT_EQ(WrittenIn(CodeForm::DisplayP3, red), "color(display-p3 0.9175 0.2003 0.1386)");
    EXPECT_EQ(WrittenIn(CodeForm::Lab, {128, 128, 128}), "lab(53.59 0 0)");
    EXPECT_EQ(WrittenIn(CodeForm::Oklch, {128, 128, 128}), "oklch(0.5999 0 0)");
    EXPECT_EQ(WrittenIn(CodeForm::Lab, {0, 0, 0}, LabColour{55, -37, -50}), "lab(55 -37 -50)");

    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    for (int i = 0; i < (1 << 24); i += 251) {
        const Rgb8 code = {static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
                           static_cast<std::uint8_t>(i)};
        SCOPED_TRACE(WrittenIn(CodeForm::Hex, code));
        cmsCIELab expected;
        cmsDoTransform(toLab, &code, &expected, 1);
        const auto asLab = ReadColourCodeWithAlpha(WrittenIn(CodeForm::Lab, code));
        ASSERT_TRUE(asLab && asLab->lab);
        EXPECT_LT(Distance(*asLab->lab, {expected.L, expected.a, expected.b}), 0.02);
        for (const CodeForm form : kEveryCodeForm) {
            const auto read = ReadColourCodeWithAlpha(WrittenIn(form, code));
            ASSERT_TRUE(read) << WrittenIn(form, code);
            EXPECT_EQ(read->colour, code) << WrittenIn(form, code);
        }
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
}

TEST(CodeForms, KeysNameEachForm)
{
    for (const CodeForm form : kEveryCodeForm)
        EXPECT_EQ(CodeFormFromKey(CodeFormKey(form)), form);
    EXPECT_EQ(CodeFormFromKey("OKLCH"), CodeForm::Oklch);
    EXPECT_FALSE(CodeFormFromKey("hsl"));
    EXPECT_FALSE(CodeFormFromKey(""));
}
