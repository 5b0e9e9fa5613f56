#include "colour_details.h"

#include "channels.h"
#include "code_forms.h"
#include "colour_details_testing.h"
#include "colour_spaces.h"
#include "colour_update.h"
#include "contrast.h"
#include "printed_colour.h"
#include "printed_inks.h"
#include "screen_inks.h"
#include "written_code.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>

namespace {

Rgb8 PrintedUnder(const PrintSource &condition, InkMix inks)
{
    return PrintedColour(condition, inks);
}

// A constant, so it needs no start-up code.
std::atomic<ScopedPrintedColourSource::Source> printedColourSource{PrintedUnder};

// Fixed decimals whatever the locale (the window's toolkit sets the user's).
std::string Decimals(double value, int decimals)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

// Two decimals, rounded down, so that a colour never seems to reach a
// threshold such as 4.5:1 that it misses.
std::string Ratio(double ratio)
{
    return Decimals(std::floor(ratio * 100) / 100, 2) + ":1";
}

std::string DeltaEText(double deltaE)
{
    return Decimals(deltaE, 1);
}

std::string Text(std::string_view text)
{
    return std::string(text);
}

// Where inks do not print: "on uncoated paper", "with Our Shop Coated".
std::string PaperOf(const PrintSource &condition)
{
    return condition.condition() ? "on " + Text(InfoFor(*condition.condition()).paper)
                                 : "with " + condition.label();
}

} // namespace

ScopedPrintedColourSource::ScopedPrintedColourSource(Source source)
    : previous_(printedColourSource.exchange(source))
{
}

ScopedPrintedColourSource::~ScopedPrintedColourSource()
{
    printedColourSource.store(previous_);
}

std::string TargetName(Rgb8 code, const std::optional<LabColour> &lab)
{
    if (!lab)
        return CodeOf(code);
    const RgbValues srgb = SrgbFromLab(*lab);
    return WrittenIn(CodeForm::Lab, code, lab) + ", shown as " + CodeOf(code) +
           (WithinGamut(srgb) ? "" : " (outside sRGB, shown clipped)");
}

std::optional<PastedInks> InksForCode(Rgb8 code, InkSource source, const PrintSource &condition,
                                      const std::optional<LabColour> &lab)
{
    PastedInks pasted{{}, condition, TargetName(code, lab), {}, code, source, lab};
    try {
        if (source == InkSource::Print) {
            PrintedInks found{};
            if (lab)
                FindPrintedInks(condition, 0, &*lab, &found, 1);
            else
                found = FindPrintedInks(condition, code);
            pasted.inks = found.inks;
            pasted.line = found.printable
                              ? "pasted " + pasted.code + ": these inks print \u0394E00 " +
                                    DeltaEText(found.deltaE) + " from it"
                              : "pasted " + pasted.code + " does not print " + PaperOf(condition) +
                                    "\nthese are the nearest inks, \u0394E00 " +
                                    DeltaEText(found.deltaE) + " from it";
            // Which mix the search answered with (the default rule).
            pasted.line += IsCleanRecipe(found.inks)
                               ? "\nclean recipe: no 1 or 2 % dots, the fewest inks within "
                                 "\u0394E00 0.5 of the nearest mix"
                               : "\nnearest mix: no clean recipe within \u0394E00 0.5 of it";
        } else {
            pasted.inks = ScreenInksFor(code);
            pasted.line = "pasted " + pasted.code + " by the screen formula";
            const InkMix &inks = pasted.inks;
            const LabColour printed = PrintedLab(condition, inks.c, inks.m, inks.y, inks.k);
            pasted.line += "\nthese inks print \u0394E00 " +
                           DeltaEText(DeltaE2000(lab ? *lab : ScreenLab(code), printed)) +
                           " from it";
        }
    } catch (...) {
        if (source == InkSource::Print)
            return std::nullopt;
    }
    return pasted;
}

ColourDetails DescribeColour(const DetailsRequest &request)
{
    ColourDetails details;
    if (!request.inks) {
        details.missing = request.missing;
        return details;
    }
    const InkMix inks = *request.inks;
    details.screen = request.screen;
    details.contrastWithWhite = ContrastRatio(request.screen, Rgb8{255, 255, 255});
    details.contrastWithBlack = ContrastRatio(request.screen, Rgb8{0, 0, 0});
    details.condition = request.condition.label() + RenderingSuffix(request.condition.rendering());
    details.inkTotal = inks.c + inks.m + inks.y + inks.k;
    details.inkLimit = request.condition.inkLimit();
    if (request.pasted && request.pasted->inks == inks &&
        request.pasted->condition == request.condition)
        details.pasted = request.pasted->line;
    if (request.target) {
        const ColourTarget &target = *request.target;
        details.target = target.colour;
        details.targetLab = target.lab;
        try {
            details.targetDeltaE =
                DeltaE2000(target.lab ? *target.lab : ScreenLab(target.colour),
                           PrintedLab(request.condition, inks.c, inks.m, inks.y, inks.k));
        } catch (...) {
            // said with the printed colour below
        }
        if (target.rederivedFor == request.condition)
            details.targetNotes += "inks for " + TargetName(target.colour, target.lab) + " on " +
                                   details.condition + "\n";
        if (target.alphaIgnored)
            details.targetNotes += "its alpha is left out: inks print opaque\n";
        details.targetNotes += request.forgetKey.empty()
                                   ? "the code's menu forgets it"
                                   : request.forgetKey + " or the code's menu forgets it";
    }
    try {
        details.printed = printedColourSource.load()(request.condition, inks);
    } catch (const std::exception &error) {
        details.printError = error.what();
    } catch (...) {
        details.printError = "the print library failed";
    }
    // The printed colour unclipped: whether a screen can show it, and for
    // CSS's functions, which hold it whole.
    if (details.printed) {
        try {
            details.printedLab = PrintedLab(request.condition, inks.c, inks.m, inks.y, inks.k);
            details.printedOutsideSrgb = !WithinGamut(SrgbFromLab(*details.printedLab));
        } catch (...) {
            // the code alone is shown
        }
    }
    // The paper in its own colour, for the printed colour to stand on.
    if (details.printed && request.condition.rendering() == Rendering::Paper) {
        try {
            details.paper = printedColourSource.load()(request.condition, InkMix{0, 0, 0, 0});
        } catch (...) {
            // the printed colour stands alone
        }
    }
    if (details.printed && request.safeColors) {
        std::int32_t rgb[3] = {details.printed->r, details.printed->g, details.printed->b};
        for (std::int32_t &channel : rgb)
            SnapToSafe(channel);
        details.printedSafe =
            Rgb8{static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                 static_cast<std::uint8_t>(rgb[2])};
    }
    return details;
}

std::string ColourDetails::screenLines() const
{
    if (!screen)
        return missing;
    return CodeOf(*screen) + " on screen, " + RgbFunction(*screen) + "\ncontrast " +
           Ratio(contrastWithWhite) + " with white, " + Ratio(contrastWithBlack) + " with black";
}

// The colour to match and how far the inks print from it, then what else
// is said of it; nothing while none is set.
std::string ColourDetails::targetLines() const
{
    if (!screen || !target)
        return {};
    std::string lines = "target " + TargetName(*target, targetLab);
    if (targetDeltaE)
        lines += ": the inks print \u0394E00 " + DeltaEText(*targetDeltaE) + " from it";
    if (!targetNotes.empty())
        lines += "\n" + targetNotes;
    return lines;
}

// The inks' total against the condition's limit, then how they print (what
// is called printed is the printed colour itself; its web-safe neighbour,
// when asked for, is named as such); after a paste, last, how far that is
// from the pasted code.
std::string ColourDetails::printedLines() const
{
    if (!screen)
        return {};
    std::string lines =
        "total ink " + std::to_string(inkTotal) + " % (limit " + std::to_string(inkLimit) + " %)";
    if (inkTotal > inkLimit)
        lines += ": over the limit";
    lines += "\n";
    if (!printed)
        lines += "printed colour on " + condition + " unavailable: " + printError;
    else
        lines += CodeOf(*printed) + " as printed on " + condition +
                 (printedOutsideSrgb ? "\noutside sRGB, shown clipped" : "");
    if (printed && printedSafe)
        lines += "\nnearest web-safe: " + CodeOf(*printedSafe);
    if (!pasted.empty())
        lines += "\n" + pasted;
    return lines;
}

std::string ColourDetails::text() const
{
    std::string text = screenLines();
    for (const std::string &part : {targetLines(), printedLines()})
        if (!part.empty())
            text += "\n" + part;
    return text;
}
