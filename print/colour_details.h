#pragma once

// What Huebox says about a colour beside its code: one description, worked
// out in one call from the inks and the print condition, that the tooltip,
// the focused code's details, the code's menu and the screen reader all
// show. The one place the window asks the print library for a colour;
// whatever the library throws stops here and becomes part of the
// description, so the window goes on without the printed colour.
#include "colour_types.h"
#include "lab_colour.h"
#include "print_condition.h"
#include "print_source.h"

#include <optional>
#include <string>

// Where the inks for a pasted or dropped colour code come from: those that
// print closest to it under the print condition (within its ink limit), or
// the screen formula backwards.
enum class InkSource
{
    Print,
    ScreenFormula
};

// Inks pasted for a colour code, and what the details say of them while the
// fields hold those inks under the same condition.
struct PastedInks
{
    InkMix inks;
    PrintSource condition;
    std::string code; // "#1e90ff"
    std::string line; // "pasted #1e90ff: these inks print ΔE00 0.2 from it"
    Rgb8 colour{};    // the pasted colour itself, as a screen shows it
    InkSource source = InkSource::Print;
    std::optional<LabColour> lab; // its own CIELAB, when no code holds it (lab())
};

// The colour a paste set out to match: the details compare the inks with it,
// however they change, until another paste or until the user forgets it.
struct ColourTarget
{
    Rgb8 colour{};
    InkSource source = InkSource::Print;
    bool alphaIgnored = false; // the code carried an alpha, which inks cannot
    // Set once a change of condition has given the inks for it anew.
    std::optional<PrintSource> rederivedFor;
    // Its own CIELAB, when no code holds it (lab(), a colour beyond sRGB):
    // the inks aim at this, `colour` is what a screen shows of it.
    std::optional<LabColour> lab;

    bool operator==(const ColourTarget &other) const
    {
        const auto sameLab = [](const std::optional<LabColour> &a,
                                const std::optional<LabColour> &b) {
            return a.has_value() == b.has_value() &&
                   (!a || (a->L == b->L && a->a == b->a && a->b == b->b));
        };
        return colour == other.colour && source == other.source &&
               alphaIgnored == other.alphaIgnored && rederivedFor == other.rederivedFor &&
               sameLab(lab, other.lab);
    }
};

// The inks for a colour code, and the line the details show about them.
// Nothing when the print library fails while looking for them (the screen
// formula never fails; only the line's ΔE00 is then left out).
// A colour no code holds comes with its `lab`: the inks aim at it, and it is
// named as lab().
std::optional<PastedInks> InksForCode(Rgb8 code, InkSource source, const PrintSource &condition,
                                      const std::optional<LabColour> &lab = {});

// How the details name a colour to match: its code, or lab() for one no code
// holds ("lab(55 -37 -50), shown as #0097da").
std::string TargetName(Rgb8 code, const std::optional<LabColour> &lab);

// What the details are asked about.
struct DetailsRequest
{
    std::optional<InkMix> inks; // nothing while the fields make no colour
    Rgb8 screen{};              // the code's colour, when there are inks
    std::string missing;        // otherwise, what keeps the fields from it
    bool safeColors = false;
    PrintSource condition = kDefaultPrintCondition;
    const PastedInks *pasted = nullptr;   // the last paste, if any
    const ColourTarget *target = nullptr; // the colour to match, if any
    std::string forgetKey;                // the key that forgets it, as the window names it
};

struct ColourDetails
{
    std::optional<Rgb8> screen; // nothing while there is no colour
    std::string missing;        // what keeps the fields from making one
    double contrastWithWhite = 1;
    double contrastWithBlack = 1;
    std::optional<Rgb8> printed;         // the inks as printed; nothing if unavailable
    std::optional<LabColour> printedLab; // the same, unclipped (for CSS's lab() and the like)
    bool printedOutsideSrgb = false;     // beyond sRGB: `printed` is clipped
    std::optional<Rgb8> paper;           // the bare paper, while it is simulated
    std::string printError;              // why the printed colour is unavailable
    std::optional<Rgb8> printedSafe;     // its nearest web-safe colour, with "safe colors"
    std::string condition;               // "coated paper (FOGRA39)" + RenderingSuffix
    int inkTotal = 0;                    // C + M + Y + K in percent
    int inkLimit = 0;                    // the condition's limit on it
    std::string pasted;                  // how pasted inks print, while the fields hold them
    std::optional<Rgb8> target;          // the colour to match, while one is set
    std::optional<LabColour> targetLab;  // its own CIELAB, when no code holds it
    std::optional<double> targetDeltaE;  // CIEDE2000 from it to the inks as printed
    std::string targetNotes;             // what else the details say of it

    // What the details say, line by line: the screen colour's lines (or what
    // is missing), the target's, then the printed colour's.
    std::string text() const;
    std::string screenLines() const;
    std::string targetLines() const;
    std::string printedLines() const;
};

ColourDetails DescribeColour(const DetailsRequest &request);
