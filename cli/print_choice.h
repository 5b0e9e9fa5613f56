#pragma once

#include "print_condition.h"
#include "print_source.h"
#include "rendering.h"

#include <optional>
#include <stdexcept>
#include <string>

// What --print, --profile and --render chose, before any file is opened.
struct PrintChoice
{
    bool printed = false;                              // printed colours, not the screen formula
    PrintCondition condition = kDefaultPrintCondition; // a built-in one, unless ...
    std::string file;                   // ... a profile's file: --print=FILE, --profile=FILE
    std::string installedName;          // --print=NAME of no built-in condition: an installed one's
    std::optional<Rendering> rendering; // --render
};

// What the choice prints under, its profile opened (none: the screen
// formula), and a warning to give, or "": the ink limit it assumes for a
// profile that has none to read, when `inkLimitUsed` (--inks without
// --ink-limit). Throws std::runtime_error naming the file and the reason
// it cannot be used, and UnknownCondition for a name that no condition or
// installed profile has.
struct OpenedPrint
{
    std::optional<PrintSource> print;
    std::string warning;
};
OpenedPrint OpenPrintProfile(const PrintChoice &choice, bool inkLimitUsed);
struct UnknownCondition : std::invalid_argument
{
    using std::invalid_argument::invalid_argument;
};
