#pragma once

#include "code_writer.h"
#include "print_condition.h"

#include <optional>
#include <string>
#include <vector>

struct ConvertOptions
{
    bool safeColors = false;
    std::optional<PrintCondition> print;
    AnswerFormat format = AnswerFormat::Code;
    bool header = false; // the first line of each input holds column titles
    bool help = false;
    bool version = false;
    std::vector<std::string> values; // one colour from the command line: four values, or none
    std::vector<std::string> files;  // the inputs in order, "-" for standard input; none: standard input
};

// The command line, or what is wrong with it (a usage error).
struct ParsedCommandLine
{
    ConvertOptions options;
    std::string error;
};

// --help and --version win over anything else on the command line. Four
// arguments that all read as values are one colour; other arguments name
// the inputs.
ParsedCommandLine ParseCommandLine(int argc, const char *const *argv);

std::string ConvertHelp();

// The title of the answers' column, for --header: "code", "safe printed rgb (FOGRA39)".
std::string AnswerTitle(const ConvertOptions &options);
