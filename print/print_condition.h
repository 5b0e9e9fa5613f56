#pragma once

// The print conditions: their table, and finding one by name.

#include "print_condition_list.h" // the enum PrintCondition, made from print_conditions.txt

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Everything the program says or needs about one condition. The help, the
// error messages, the menu, the tests and the profile script all take their
// lists from the one table below, which the build makes of
// print_conditions.txt (tools/make-print-profiles reads that file too).
struct PrintConditionInfo
{
    PrintCondition condition;
    std::string_view key;            // on the command line: "fogra39"
    std::string_view paper;          // "coated paper"
    std::string_view dataSet;        // "FOGRA39"
    std::string_view menuLabel;      // "coated paper (FOGRA39)"
    std::string_view names;          // the standards' own names, blank-separated: "GRACoL TR006"
    std::string_view measurements;   // the characterization data in icc-profiles-free: "TR006.ti3"
    int inkLimit;                    // total ink in percent (total area coverage): 330
    std::string_view inkLimitSource; // where that limit comes from
};

// Every condition, the default (coated paper, FOGRA39) first.
extern const std::array<PrintConditionInfo, kPrintConditionCount> PrintConditions;

inline constexpr PrintCondition kDefaultPrintCondition = PrintCondition::CoatedFogra39;

const PrintConditionInfo &InfoFor(PrintCondition condition);

// The condition named by its command-line key ("fogra39") or by one of its
// standards' names ("FOGRA39", "GRACoL", "TR006", "SWOP", "TR003"), in any
// case (ASCII only, so no locale is involved); nothing for any other text.
std::optional<PrintCondition> PrintConditionFromName(std::string_view name);

// "fogra39, fogra29, ... or swop5", for help and error messages.
std::string PrintConditionKeyList();
