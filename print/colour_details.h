#pragma once

// What Huebox says about a colour beside its code: one description, worked
// out in one call from the inks and the print condition, that the tooltip,
// the focused code's details, the code's menu and the screen reader all
// show. The one place the window asks the print library for a colour;
// whatever the library throws stops here and becomes part of the
// description, so the window goes on without the printed colour.
#include "colour_types.h"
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
    Rgb8 colour{};    // the pasted colour itself
    InkSource source = InkSource::Print;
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

    bool operator==(const ColourTarget &other) const
    {
        return colour == other.colour && source == other.source &&
               alphaIgnored == other.alphaIgnored && rederivedFor == other.rederivedFor;
    }
};

// The inks for a colour code, and the line the details show about them.
// Nothing when the print library fails while looking for them (the screen
// formula never fails; only the line's ΔE00 is then left out).
std::optional<PastedInks> InksForCode(Rgb8 code, InkSource source, const PrintSource &condition);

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
    std::optional<Rgb8> printed;        // the inks as printed; nothing if unavailable
    std::optional<Rgb8> paper;          // the bare paper, while it is simulated
    std::string printError;             // why the printed colour is unavailable
    std::optional<Rgb8> printedSafe;    // its nearest web-safe colour, with "safe colors"
    std::string condition;              // "coated paper (FOGRA39)" + RenderingSuffix
    int inkTotal = 0;                   // C + M + Y + K in percent
    int inkLimit = 0;                   // the condition's limit on it
    std::string pasted;                 // how pasted inks print, while the fields hold them
    std::optional<Rgb8> target;         // the colour to match, while one is set
    std::optional<double> targetDeltaE; // CIEDE2000 from it to the inks as printed
    std::string targetNotes;            // what else the details say of it

    // What the details say, line by line: the screen colour's lines (or what
    // is missing), the target's, then the printed colour's.
    std::string text() const;
    std::string screenLines() const;
    std::string targetLines() const;
    std::string printedLines() const;
};

ColourDetails DescribeColour(const DetailsRequest &request);
