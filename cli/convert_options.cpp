#include "convert_options.h"

#include <cstring>

const char kConvertHelp[] =
    R"(Usage: huebox-convert [OPTIONS] [C M Y K]

Turns the ink percentages of print colours (cyan, magenta, yellow, black)
into HTML colour codes, as the Huebox window does.

With four values, prints the code of that colour. With none, reads standard
input: one colour a line, four values separated by blanks, tabs or commas,
and answers one line for each line read, in order; a line it cannot convert
is answered #------ and named on standard error.

A value is a whole number from 0 to 100, written as in the window's fields:
leading blanks, an optional sign, or hexadecimal with $, x, X, 0x or 0X.

Options:
      --safe          snap each channel to the web-safe levels (00 33 66 99 cc ff)
      --print[=NAME]  the colour as printed under a print condition, not the
                      screen formula (NAME as below; fogra39 when left out)
      --rgb           write rgb(r, g, b) instead of #rrggbb
  -h, --help          show this help and exit
  -V, --version       show the version and exit

Print conditions:
  fogra39   coated paper (FOGRA39), the default
  fogra29   uncoated paper (FOGRA29)
  gracol    US coated (GRACoL, CGATS TR 006)
  swop      US web coated (SWOP, CGATS TR 003)

Exit status: 0 when every colour was converted, 1 when any value or line
could not be (or the output could not be written), 2 for a usage error.

Examples:
  huebox-convert 20 40 60 10             #b88a5c
  huebox-convert --print 0 0 0 100       #2b2b2a
  huebox-convert < palette.txt | paste palette.txt -
)";

namespace {

// "-5" is a value to read (and refuse), not an option.
bool LooksLikeOption(const char *argument)
{
    return argument[0] == '-' && argument[1] != '\0' &&
           !(argument[1] >= '0' && argument[1] <= '9');
}

std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char *const *argv)
{
    ParsedCommandLine parsed;
    ConvertOptions &options = parsed.options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || !LooksLikeOption(argv[i])) {
            options.values.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--safe") {
            options.safeColors = true;
        } else if (argument == "--rgb") {
            options.format = AnswerFormat::Rgb;
        } else if (argument == "--print") {
            options.print = DefaultPrintCondition;
        } else if (argument.rfind("--print=", 0) == 0) {
            const std::string name = argument.substr(std::strlen("--print="));
            options.print = PrintConditionFromKey(name);
            if (!options.print) {
                parsed.error = "unknown print condition " + Quoted(name) +
                               " (fogra39, fogra29, gracol or swop)";
                return parsed;
            }
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "-V" || argument == "--version") {
            options.version = true;
        } else {
            parsed.error = "unknown option " + Quoted(argument);
            return parsed;
        }
    }
    for (const std::string &value : options.values)
        if (PrintConditionFromKey(value)) {
            parsed.error = "a print condition is named with --print=" + value;
            return parsed;
        }
    if (!options.values.empty() && options.values.size() != 4)
        parsed.error = "expected four values (C M Y K) or none, got " +
                       std::to_string(options.values.size());
    return parsed;
}
