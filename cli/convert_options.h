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
    bool help = false;
    bool version = false;
    std::vector<std::string> values; // from the command line, if any
};

// The command line, or what is wrong with it (a usage error).
struct ParsedCommandLine
{
    ConvertOptions options;
    std::string error;
};

ParsedCommandLine ParseCommandLine(int argc, const char *const *argv);

extern const char kConvertHelp[];
