#pragma once

#include "code_forms.h"
#include "input_options.h"
#include "print_choice.h"

#include <string>
#include <vector>

// What the command line asks for, as given: the print profile is opened
// later (OpenPrintProfile), and each direction gets its part.
struct ConvertOptions
{
    bool help = false;
    bool version = false;
    bool listConditions = false;     // --list-conditions
    PrintChoice print;               // --print, --profile, --render
    bool safeColors = false;         // --safe
    CodeForm format = CodeForm::Hex; // --form, --rgb
    bool inks = false;               // the other way: colour codes to inks (--inks)
    bool details = false;            // --inks: the inks' code and CIEDE2000 after them
    int inkLimit = 0;     // --inks --print: the highest total ink; 0 for the condition's own
    bool nearest = false; // --inks --print: the nearest mix, not the clean recipe
    InputOptions input;   // the files, --header, --append, --columns
    std::vector<std::string> values; // one colour from the command line: four values, or none
    std::vector<std::string> codes;  // --inks: colour codes from the command line, one answer each
};

// The command line, or what is wrong with it (a usage error).
struct ParsedCommandLine
{
    ConvertOptions options;
    std::string error;
};

// --help and --version win over anything else on the command line. Four
// arguments that all read as values are one colour; other arguments name
// the inputs. With --inks, arguments that all look like colour codes are
// codes.
ParsedCommandLine ParseCommandLine(int argc, const char *const *argv);
