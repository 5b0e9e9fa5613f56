// The one description of a colour that the window shows on demand: what it
// says for each kind of colour, and that a failing print library costs only
// the printed colour.
#include "colour_details.h"
#include "colour_details_testing.h"
#include "colour_update.h"
#include "printed_colour.h"
#include "printed_inks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

DetailsRequest Request(InkMix inks, Rgb8 screen, PrintCondition condition = kDefaultPrintCondition)
{
    DetailsRequest request;
    request.inks = inks;
    request.screen = screen;
    request.condition = condition;
    return request;
}

struct DescribedCase
{
    const char *name;
    DetailsRequest request;
    std::string text;
};

class DescribeColourTest : public testing::TestWithParam<DescribedCase>
{
};

TEST_P(DescribeColourTest, SaysWhatTheWindowShows)
{
    EXPECT_EQ(DescribeColour(GetParam().request).text(), GetParam().text);
}

DetailsRequest Safe(DetailsRequest request)
{
    request.safeColors = true;
    return request;
}

DetailsRequest Missing()
{
    DetailsRequest request;
    request.missing = "No colour yet: K is empty.";
    return request;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescribeColourTest,
    testing::Values(DescribedCase{"placeholder", Missing(), "No colour yet: K is empty."},
                    DescribedCase{"coated", Request({20, 40, 60, 10}, {184, 138, 92}),
                                  "#b88a5c on screen, rgb(184, 138, 92)\n"
                                  "contrast 3.07:1 with white, 6.82:1 with black\n"
                                  "total ink 130 % (limit 330 %)\n"
                                  "#c5986c as printed on coated paper (FOGRA39)"},
                    DescribedCase{"over_the_limit", Request({100, 100, 100, 100}, {0, 0, 0}),
                                  "#000000 on screen, rgb(0, 0, 0)\n"
                                  "contrast 21.00:1 with white, 1.00:1 with black\n"
                                  "total ink 400 % (limit 330 %): over the limit\n"
                                  "#1c1b18 as printed on coated paper (FOGRA39)"},
                    DescribedCase{"web_safe", Safe(Request({20, 40, 60, 10}, {204, 153, 102})),
                                  "#cc9966 on screen, rgb(204, 153, 102)\n"
                                  "contrast 2.52:1 with white, 8.31:1 with black\n"
                                  "total ink 130 % (limit 330 %)\n"
                                  "#c5986c as printed on coated paper (FOGRA39)\n"
                                  "nearest web-safe: #cc9966"}),
    [](const testing::TestParamInfo<DescribedCase> &info) { return std::string(info.param.name); });

// The printed colour in the description is the print library's, under the
// condition asked for.
TEST(DescribeColour, PrintedColourFollowsTheCondition)
{
    for (const PrintConditionInfo &info : PrintConditions) {
        const InkMix inks{100, 0, 0, 0};
        const ColourDetails details = DescribeColour(Request(inks, {0, 255, 255}, info.condition));
        ASSERT_TRUE(details.printed);
        EXPECT_EQ(*details.printed, PrintedColour(info.condition, inks)) << info.key;
        EXPECT_EQ(details.inkLimit, info.inkLimit) << info.key;
    }
}

// Rendered another way, the printed colour is the library's under that
// rendering and the details name it after the condition (nothing for the
// default); the bare paper comes along only while it is simulated.
TEST(DescribeColour, NamesTheRenderingAndCarriesThePaperWhenSimulated)
{
    const struct
    {
        Rendering rendering;
        const char *said;
    } cases[] = {
        {Rendering::Relative, " as printed on uncoated paper (FOGRA29)"},
        {Rendering::BlackPointCompensation,
         " as printed on uncoated paper (FOGRA29) with black point compensation"},
        {Rendering::Paper, " as printed on uncoated paper (FOGRA29) with the paper simulated"}};
    const InkMix inks{0, 0, 0, 100};
    for (const auto &[rendering, said] : cases) {
        DetailsRequest request = Request(inks, {0, 0, 0});
        request.condition = PrintSource(PrintCondition::UncoatedFogra29).rendered(rendering);
        const ColourDetails details = DescribeColour(request);
        ASSERT_TRUE(details.printed);
        EXPECT_EQ(*details.printed, PrintedColour(request.condition, inks));
        EXPECT_EQ(details.text(), details.screenLines() + "\ntotal ink 100 % (limit 300 %)\n" +
                                      CodeOf(*details.printed) + said);
        EXPECT_EQ(details.paper.has_value(), rendering == Rendering::Paper);
        if (details.paper) {
            EXPECT_EQ(*details.paper, PrintedColour(request.condition, {0, 0, 0, 0}));
        }
    }
    // A failing library costs the paper with the printed colour.
    const ScopedPrintedColourSource failing([](const PrintSource &, InkMix) -> Rgb8 {
        throw std::runtime_error("the print profile is damaged");
    });
    DetailsRequest request = Request(inks, {0, 0, 0});
    request.condition = PrintSource(kDefaultPrintCondition).rendered(Rendering::Paper);
    const ColourDetails details = DescribeColour(request);
    EXPECT_FALSE(details.printed || details.paper);
    EXPECT_NE(details.text().find("printed colour on coated paper (FOGRA39) with the paper "
                                  "simulated unavailable: "),
              std::string::npos);
}

TEST(DescribeColour, FailingPrintLibraryCostsOnlyThePrintedColour)
{
    const ScopedPrintedColourSource failing([](const PrintSource &, InkMix) -> Rgb8 {
        throw std::runtime_error("the print profile is damaged");
    });
    const ColourDetails details = DescribeColour(Request({20, 40, 60, 10}, {184, 138, 92}));
    EXPECT_FALSE(details.printed);
    EXPECT_EQ(details.text(), "#b88a5c on screen, rgb(184, 138, 92)\n"
                              "contrast 3.07:1 with white, 6.82:1 with black\n"
                              "total ink 130 % (limit 330 %)\n"
                              "printed colour on coated paper (FOGRA39) unavailable: "
                              "the print profile is damaged");
}

// A paste's line shows while the fields hold its inks under its condition,
// and only then.
TEST(DescribeColour, PastedLineOnlyWhileItsInksAndConditionHold)
{
    const auto pasted = InksForCode({0x1e, 0x90, 0xff}, InkSource::Print, kDefaultPrintCondition);
    ASSERT_TRUE(pasted);
    const PrintedInks found = FindPrintedInks(kDefaultPrintCondition, Rgb8{0x1e, 0x90, 0xff});
    EXPECT_EQ(pasted->inks, found.inks);
    EXPECT_EQ(pasted->line, "pasted #1e90ff does not print on coated paper\n"
                            "these are the nearest inks, \u0394E00 5.0 from it\n"
                            "clean recipe: no 1 or 2 % dots, the fewest inks within "
                            "\u0394E00 0.5 of the nearest mix");

    DetailsRequest request = Request(pasted->inks, {0x4a, 0xa6, 0xff});
    request.pasted = &*pasted;
    EXPECT_EQ(DescribeColour(request).pasted, pasted->line);
    request.condition = PrintCondition::UncoatedFogra29;
    EXPECT_EQ(DescribeColour(request).pasted, "");
    request.condition = kDefaultPrintCondition;
    request.inks = InkMix{71, 35, 0, 1};
    EXPECT_EQ(DescribeColour(request).pasted, "");
}

// By the screen formula the line says how far those inks print from the
// code, by the print library's own CIEDE2000.
TEST(InksForCode, ScreenFormulaSaysHowFarItsInksPrint)
{
    const Rgb8 code{0x80, 0x80, 0x80};
    const auto pasted = InksForCode(code, InkSource::ScreenFormula, kDefaultPrintCondition);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->inks, (InkMix{0, 0, 0, 50}));
    const double deltaE =
        DeltaE2000(ScreenLab(code), PrintedLab(kDefaultPrintCondition, 0, 0, 0, 50));
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.1f", deltaE);
    EXPECT_EQ(pasted->line, std::string("pasted #808080 by the screen formula\n"
                                        "these inks print \u0394E00 ") +
                                expected + " from it");
}

// A target shows whatever the inks: how far they print from it by the print
// library's CIEDE2000, the inks for it anew after a change of condition, a
// left-out alpha, and how to forget it; it comes before the printed lines.
TEST(DescribeColour, TargetLinesFollowTheInks)
{
    const Rgb8 target{0x1e, 0x90, 0xff};
    ColourTarget set{target, InkSource::Print, true, PrintCondition::UncoatedFogra29, {}};
    for (const InkMix inks : {InkMix{71, 35, 0, 0}, InkMix{80, 40, 0, 10}}) {
        DetailsRequest request = Request(inks, {0x4a, 0xa6, 0xff});
        request.condition = PrintCondition::UncoatedFogra29;
        request.target = &set;
        request.forgetKey = "Ctrl+Shift+Del";
        const ColourDetails details = DescribeColour(request);
        const double deltaE =
            DeltaE2000(ScreenLab(target),
                       PrintedLab(PrintCondition::UncoatedFogra29, inks.c, inks.m, inks.y, inks.k));
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.1f", deltaE);
        EXPECT_EQ(details.targetLines(),
                  std::string("target #1e90ff: the inks print \u0394E00 ") + expected +
                      " from it\ninks for #1e90ff on uncoated paper (FOGRA29)\n"
                      "its alpha is left out: inks print opaque\n"
                      "Ctrl+Shift+Del or the code's menu forgets it");
        EXPECT_NE(details.text().find(details.targetLines() + "\ntotal ink"), std::string::npos);
        // Under another condition the note on the inks anew is left out.
        request.condition = kDefaultPrintCondition;
        EXPECT_EQ(DescribeColour(request).targetLines().find("inks for"), std::string::npos);
    }
}

} // namespace
