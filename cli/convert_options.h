#pragma once

#include "code_writer.h"
#include "column_list.h"
#include "print_condition.h"
#include "print_source.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct ConvertOptions
{
    bool safeColors = false;
    std::optional<PrintSource> print;   // --print; a file's is opened by OpenPrintProfile
    std::string printFile;              // --print=FILE, --profile=FILE
    std::string printName;              // --print=NAME of no built-in condition: an installed one's
    bool listConditions = false;        // --list-conditions
    std::optional<Rendering> rendering; // --render
    CodeForm format = CodeForm::Hex;    // --form, --rgb
    bool header = false;                // the first line of each input holds column titles
    bool append = false;                // each answer after its line, in the line's own cells
    std::optional<ColumnList> columns;  // the cells that hold the values (or the code)
    bool inks = false;                  // the other way: colour codes to inks (--inks)
    bool details = false;               // --inks: the inks' code and CIEDE2000 after them
    int inkLimit = 0;     // --inks --print: the highest total ink; 0 for the condition's own
    bool nearest = false; // --inks --print: the nearest mix, not the clean recipe
    bool help = false;
    bool version = false;
    std::vector<std::string> values; // one colour from the command line: four values, or none
    std::vector<std::string>
        files; // the inputs in order, "-" for standard input; none: standard input
    std::vector<std::string> codes; // --inks: colour codes from the command line, one answer each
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

std::string ConvertHelp();

// Opens the profile that --print=FILE or --profile=FILE names, or the
// installed one --print=NAME names, into options.print; throws
// std::runtime_error naming the file and the reason it cannot be used, and
// UnknownCondition for a name that no condition or installed profile has.
// A warning to give (the ink limit it assumes), or "".
std::string OpenPrintProfile(ConvertOptions &options);
struct UnknownCondition : std::invalid_argument
{
    using std::invalid_argument::invalid_argument;
};

// --list-conditions: one line for each condition, built in or installed:
// its name for --print, its description, its ink limit and "built in" or
// its file, separated by tabs. Installed profiles that cannot be used are
// named in `problems`.
std::string ConditionList(std::vector<std::string> &problems);

// The titles of the answers' cells, for --header: "code", "safe printed rgb
// (FOGRA39)"; with --inks "C" to "K" (with the condition they print under),
// then --details' two.
std::vector<std::string> AnswerTitles(const ConvertOptions &options);
// The same as one line: "C M Y K as printed on coated paper (FOGRA39)".
std::string AnswerTitle(const ConvertOptions &options);
