#pragma once

#include "code_writer.h"
#include "column_list.h"
#include "print_condition.h"
#include "print_source.h"

#include <optional>
#include <string>
#include <vector>

struct ConvertOptions
{
    bool safeColors = false;
    std::optional<PrintSource> print; // --print; a file's is opened by OpenPrintProfile
    std::string printFile;            // --print=FILE, --profile=FILE
    AnswerFormat format = AnswerFormat::Code;
    bool header = false;               // the first line of each input holds column titles
    bool append = false;               // each answer after its line, in the line's own cells
    std::optional<ColumnList> columns; // the cells that hold the values (or the code)
    bool inks = false;                 // the other way: colour codes to inks (--inks)
    bool details = false;              // --inks: the inks' code and CIEDE2000 after them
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

// Opens the profile that --print=FILE or --profile=FILE names, into
// options.print; throws std::runtime_error naming the file and the reason
// it cannot be used. A warning to give (the ink limit it assumes), or "".
std::string OpenPrintProfile(ConvertOptions &options);

// The titles of the answers' cells, for --header: "code", "safe printed rgb
// (FOGRA39)"; with --inks "C" to "K" (with the condition they print under),
// then --details' two.
std::vector<std::string> AnswerTitles(const ConvertOptions &options);
// The same as one line: "C M Y K as printed on coated paper (FOGRA39)".
std::string AnswerTitle(const ConvertOptions &options);
