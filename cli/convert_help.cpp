#include "convert_help.h"

#include "convert_option_table.h"
#include "print_condition.h"

#include <string_view>
#include <vector>

namespace {

const char kUsage[] = R"(Usage: huebox-convert [OPTIONS] [FILE...]
       huebox-convert [OPTIONS] C M Y K
       huebox-convert --inks [OPTIONS] [FILE... | CODE...]

Turns the ink percentages of print colours (cyan, magenta, yellow, black)
into HTML colour codes, as the Huebox window does.

With four values, prints the code of that colour. Otherwise reads each FILE
in turn (- or none: standard input), one colour a line, and answers one
line for each line read, in order, as soon as it is read. Four arguments
that are all values are one colour; write a file named like a number as
./20. A line that cannot be converted is answered #------ and named on
standard error (FILE:LINE: when files are given).

A line holds four values, separated by blanks or tabs, or by a comma or a
semicolon (with blanks around it or not). A value is a whole number from 0
to 100, read as the window's fields read it (leading blanks, an optional
sign, or hexadecimal with $, x, X, 0x or 0X), and may end in % and stand in
double quotes. An empty cell (two separators with only blanks between, or
one at the start or end of a line) is a missing value. A blank line (or an
empty row: only separators) and a line starting with # are answered with an
empty line, but a line holding only a colour code (#1e90ff) is named: it
wants --inks. A % after one blank (46 %) belongs to its value. A byte order
mark at the start of a file and CR LF line ends are fine.

With --append, each answer line is the line read, then the answer as cells
of the same row, after the line's own separator (; or , outside quotes, else
a tab, else a blank), quoted when its cells are, with its own line end; a
byte order mark stays first, blank and comment lines come back as they are.
--columns=LIST picks the cells that hold the four values (with --inks, the
code), numbered from 1 as cut does (2-5, 2,3,4,5, 3-, -4); a line with a ;
or , outside quotes is cut there, so a name with blanks is one cell, else at
blanks and tabs.

With --inks, the other way: reads colour codes (#rrggbb, rrggbb, #rgb, a
CSS colour name, or CSS Color 4's rgb(), hsl(), hwb(), lab(), lch(),
oklab(), oklch() or color(), in any case, in double quotes or not; an alpha
is left out), one a line by the same rules, or takes them as
arguments (when all of them look like codes), and answers each with four
whole ink percentages, C M Y K, which huebox-convert
reads back. Without --print, the screen formula backwards: inks whose code
is the code itself or within one level a channel. With --print, inks that
print near the code under that condition, their total within its ink
limit: a clean recipe, that is, of the mixes that print within dE00 0.5 of
the nearest mix's distance, one with no ink at 1 or 2 %, and of those the
fewest inks, then the nearest (greys often come back as black alone;
--nearest gives the nearest mix). A code the press cannot print (more than
dE00 1 away; dE00 is CIEDE2000) is still answered, with the nearest mix,
and named on standard error; that is no failure. A line without a code is
answered - - - - and named. Here # opens a code: a comment line is one
whose # is followed by a blank, another # or nothing ("# brand colours").

Options:
@OPTIONS@
Print conditions, named in any case or by their standards' names
@NAMES@
@CONDITIONS@
Exit status: 0 when every colour was converted (with --inks, codes that do
not print were converted too), 1 when any value, line or file could not be
(or the output could not be written), 2 for a usage error.

Examples:
  huebox-convert 20 40 60 10             #b88a5c
  huebox-convert --print 0 0 0 100       #2b2b2a
  huebox-convert palette.txt | paste palette.txt -
  huebox-convert --append --header --print=FOGRA39 inks.csv
    (inks.csv as a spreadsheet exports it: C;M;Y;K then "20";"40";"60";"10%")
  huebox-convert --append --columns=2-5 colours.csv
    (colours.csv:  Brand red;0;90;80;0  gets  ;#ff1a33)
  huebox-convert --inks '#1e90ff'                     88 44 0 0
  huebox-convert --inks --print --details '#c5986c'   0 32 53 28 #c5986c 0.18
)";

std::string ReplaceOnce(std::string text, const std::string &marker, const std::string &with)
{
    return text.replace(text.find(marker), marker.size(), with);
}

// "(FOGRA39, FOGRA29, ...):", broken at blanks into lines of at most 79
// columns.
std::string ConditionNames()
{
    std::vector<std::string> names;
    for (const PrintConditionInfo &info : PrintConditions) {
        std::string_view rest = info.names;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            names.emplace_back(rest.substr(0, blank));
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
    }
    std::string text = "(";
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string word = names[i] + (i + 1 < names.size() ? "," : "):");
        if (i > 0) {
            const bool fits = text.size() - lineStart + 1 + word.size() <= 79;
            text += fits ? " " : "\n";
            if (!fits)
                lineStart = text.size();
        }
        text += word;
    }
    return text;
}

// "      --print[=NAME]  the colour as printed ...": each option, its
// spelling in a column of 22 (or two blanks after a longer one), its help
// lines beside it.
std::string OptionList()
{
    constexpr std::size_t kHelpColumn = 22;
    std::string list;
    for (const ConvertOption &option : kConvertOptions) {
        std::string line =
            option.shortName ? std::string("  -") + option.shortName + ", " : "      ";
        line += "--" + std::string(option.name);
        if (option.argument == OptionArgument::Required)
            line += "=" + std::string(option.argumentName);
        else if (option.argument == OptionArgument::Optional)
            line += "[=" + std::string(option.argumentName) + "]";
        line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
        std::string_view help = option.help;
        for (std::size_t newline; (newline = help.find('\n')) != std::string_view::npos;) {
            list += line + std::string(help.substr(0, newline + 1));
            line.assign(kHelpColumn, ' ');
            help.remove_prefix(newline + 1);
        }
        list += line + std::string(help) + "\n";
    }
    return list;
}

} // namespace

std::string ConvertHelp()
{
    std::string conditions;
    for (const PrintConditionInfo &info : PrintConditions) {
        std::string key(info.key);
        key.resize(10, ' ');
        conditions += "  " + key + std::string(info.paper) + " (" + std::string(info.dataSet) +
                      ")" + (info.condition == kDefaultPrintCondition ? ", the default" : "") +
                      ", ink limit " + std::to_string(info.inkLimit) + " %\n";
    }
    return ReplaceOnce(
        ReplaceOnce(ReplaceOnce(kUsage, "@OPTIONS@", OptionList()), "@NAMES@", ConditionNames()),
        "@CONDITIONS@", conditions);
}
