#include "convert_options.h"

#include "colour_code.h"
#include "css_colour.h"
#include "ink_value.h"
#include "installed_profiles.h"
#include "printed_inks.h"
#include "shown_text.h"

#include <sys/stat.h>

#include <cstring>
#include <string_view>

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
      --safe          snap channels to the web-safe levels (00 33 66 99 cc ff)
      --print[=NAME]  the colour as printed under a print condition, not the
                      screen formula (NAME as below; fogra39 when left out;
                      --print NAME works too when NAME is one of the names
                      or a file ending in .icc or .icm)
      --profile=FILE  the colour as printed under a printer's own CMYK
                      profile (an .icc file; also --print=FILE), its ink
                      limit read from its table for the deepest black;
                      --print=NAME also takes an installed profile's
                      description or file name
      --render=HOW    with --print: relative (the paper as white, the
                      default), bpc (black point compensation: the press's
                      black as the screen's) or paper (the paper in its own
                      colour, black as the press prints it)
      --list-conditions  list the conditions: built in, and the printers'
                      profiles installed (in ~/.local/share/color/icc,
                      /usr/share/color/icc, ...), and exit
      --rgb           write rgb(r, g, b) instead of #rrggbb (--form=rgb)
      --form=FORM     write each colour as hex (#rrggbb, the default), rgb,
                      lab, oklch or p3 (color(display-p3 r g b)); with --print
                      the last three hold the printed colour unclipped
      --header        the first line of each file holds column titles: it is
                      answered with a title for the answers' column
      --append        each answer after its line, in the line's own cells
      --columns=LIST  the cells that hold the values (or with --inks the code)
      --inks          colour codes to inks (above)
      --ink-limit=N   with --inks --print: the highest total ink, 1 to 400
                      (percent), instead of the condition's own limit
      --nearest       with --inks --print: the nearest mix itself, stray dots
                      and all, instead of the clean recipe
      --details       with --inks: after the inks, the code they give (with
                      --print: print as) and its dE00 from the code read
  -h, --help          show this help and exit
  -V, --version       show the version and exit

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

// "-5" is a value to read (and refuse), not an option; "-" is standard input.
bool LooksLikeOption(const std::string &argument)
{
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

bool IsValue(const std::string &argument)
{
    return InkValue(argument).has_value();
}

// A code argument: whatever opens as a code does ("#12345" is a code to
// refuse, not a file), and six hexadecimal digits.
bool LooksLikeCode(const std::string &argument)
{
    return (!argument.empty() && argument[0] == '#') || OpensCssColourFunction(argument) ||
           ReadColourCode(argument).has_value();
}

// The options that belong to one direction, given to the other.
std::string InkOptionsProblem(const ConvertOptions &options)
{
    if (options.inks &&
        (options.safeColors || (options.format != CodeForm::Hex && !options.details)))
        return "--safe, --rgb and --form are for codes: with --inks, --form is for --details' "
               "printed colour";
    if (!options.inks && options.details)
        return "--details goes with --inks";
    if (options.inkLimit != 0 && !(options.inks && options.print))
        return "--ink-limit goes with --inks --print";
    if (options.nearest && !(options.inks && options.print))
        return "--nearest goes with --inks --print";
    if (options.rendering && !options.print)
        return "--render goes with --print";
    return "";
}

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

bool HasProfileEnding(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string ending(name.substr(name.size() - 4));
    for (char &ch : ending)
        ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    return ending == ".icc" || ending == ".icm";
}

// A --print value that names a file rather than a condition.
bool IsProfilePath(std::string_view name)
{
    return name.find('/') != std::string_view::npos || HasProfileEnding(name);
}

// For a column title: "FOGRA39", "FOGRA39, paper" (how it is rendered,
// unless relative).
std::string ShortPrintName(const PrintSource &print)
{
    return print.shortName() + (print.rendering() == Rendering::Relative
                                    ? ""
                                    : ", " + std::string(RenderingKey(print.rendering())));
}

std::string UnknownConditionText(const std::string &name)
{
    return "unknown print condition " + Shown(name) + " (" + PrintConditionKeyList() +
           "; a print profile's file: --profile=FILE; installed ones: --list-conditions)";
}

enum class Valued
{
    No,      // not this option
    Taken,   // its value is in `value`
    Missing, // the option ends the command line
};

// The value of option `name` when argv[i] is that option, written
// `name=VALUE` or `name VALUE` (then i moves on to the value).
Valued ValueOf(std::string_view name, int argc, const char *const *argv, int &i, std::string &value)
{
    const std::string_view argument = argv[i];
    if (argument == name) {
        if (i + 1 == argc)
            return Valued::Missing;
        value = argv[++i];
        return Valued::Taken;
    }
    if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
        argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        return Valued::Taken;
    }
    return Valued::No;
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
    return ReplaceOnce(ReplaceOnce(kUsage, "@NAMES@", ConditionNames()), "@CONDITIONS@",
                       conditions);
}

std::vector<std::string> AnswerTitles(const ConvertOptions &options)
{
    if (!options.inks)
        return {AnswerTitle(options)};
    std::string condition;
    if (options.print)
        condition = " (" + ShortPrintName(*options.print) + ")";
    std::vector<std::string> titles;
    for (const char *ink : {"C", "M", "Y", "K"})
        titles.push_back(ink + condition);
    if (options.details) {
        titles.push_back(options.print ? "printed" + condition : "code");
        titles.push_back("dE00");
    }
    return titles;
}

std::string AnswerTitle(const ConvertOptions &options)
{
    if (options.inks) {
        std::string title = "C M Y K";
        if (options.print)
            title += " as printed " + options.print->where() +
                     RenderingSuffix(options.print->rendering());
        return title + (options.details ? (options.print ? ", printed dE00" : " code dE00") : "");
    }
    std::string title = options.safeColors ? "safe " : "";
    if (options.print)
        title += "printed ";
    title += options.format == CodeForm::Hex ? std::string("code")
                                             : std::string(CodeFormKey(options.format));
    if (options.print)
        title += " (" + ShortPrintName(*options.print) + ")";
    return title;
}

std::string OpenPrintProfile(ConvertOptions &options)
{
    // A name is an installed profile's, unless it is a file here.
    struct stat status;
    if (!options.printName.empty() &&
        (options.printFile.empty() || stat(options.printFile.c_str(), &status) != 0)) {
        const std::vector<InstalledProfile> installed = FindInstalledProfiles();
        const InstalledProfile *found = FindInstalledProfile(installed, options.printName);
        if (found)
            options.printFile = found->path;
        else if (options.printFile.empty())
            throw UnknownCondition(UnknownConditionText(options.printName));
    }
    const Rendering rendering = options.rendering.value_or(Rendering::Relative);
    if (options.printFile.empty()) {
        if (options.print)
            options.print = options.print->rendered(rendering);
        return "";
    }
    options.print = PrintSource::FromFile(options.printFile, rendering);
    if (!options.print->inkLimitAssumed() || !options.inks || options.inkLimit != 0)
        return "";
    return "the print profile " + Escaped(options.printFile) +
           " has no usable table from colours to inks to read its ink limit from: " +
           std::to_string(options.print->inkLimit()) + " % assumed (--ink-limit=N sets it)";
}

ParsedCommandLine ParseCommandLine(int argc, const char *const *argv)
{
    ParsedCommandLine parsed;
    ConvertOptions &options = parsed.options;
    // The first of --help and --version wins, whatever else is there.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string argument = argv[i];
        options.help = argument == "-h" || argument == "--help";
        options.version = argument == "-V" || argument == "--version";
        if (options.help || options.version)
            return parsed;
    }

    std::vector<std::string> operands;
    bool optionsEnded = false;
    std::string columnsText;
    bool columnsGiven = false;
    std::string value; // of an option that takes one
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--safe") {
            options.safeColors = true;
        } else if (argument == "--rgb") {
            options.format = CodeForm::Rgb;
        } else if (const Valued form = ValueOf("--form", argc, argv, i, value);
                   form != Valued::No) {
            const auto named = CodeFormFromKey(value);
            if (form == Valued::Missing || !named) {
                parsed.error = "--form takes hex, rgb, lab, oklch or p3" +
                               (form == Valued::Missing ? std::string() : ", not " + Shown(value));
                return parsed;
            }
            options.format = *named;
        } else if (argument == "--header") {
            options.header = true;
        } else if (argument == "--append") {
            options.append = true;
        } else if (const Valued columns = ValueOf("--columns", argc, argv, i, value);
                   columns != Valued::No) {
            if (columns == Valued::Missing) {
                parsed.error = "--columns needs a list of cells, such as 2-5";
                return parsed;
            }
            columnsText = value;
            columnsGiven = true;
        } else if (argument == "--inks") {
            options.inks = true;
        } else if (argument == "--details") {
            options.details = true;
        } else if (argument == "--nearest") {
            options.nearest = true;
        } else if (const Valued inkLimit = ValueOf("--ink-limit", argc, argv, i, value);
                   inkLimit != Valued::No) {
            if (inkLimit == Valued::Missing) {
                parsed.error = "--ink-limit needs a number";
                return parsed;
            }
            const auto limit = InkValue(value);
            if (!limit || *limit < 1 || *limit > kMaxInkLimit) {
                parsed.error = "ink limit " + Shown(value) + " is no whole number from 1 to " +
                               std::to_string(kMaxInkLimit);
                return parsed;
            }
            options.inkLimit = *limit;
        } else if (argument == "--print") {
            // "--print NAME": the next argument, when it names a condition or
            // ends in .icc or .icm (a profile's file); any other value or
            // input file stays what it is.
            const auto named = i + 1 < argc ? PrintConditionFromName(argv[i + 1]) : std::nullopt;
            options.print = named.value_or(kDefaultPrintCondition);
            options.printFile.clear();
            options.printName.clear();
            if (!named && i + 1 < argc && HasProfileEnding(argv[i + 1]))
                options.printFile = argv[++i];
            i += named ? 1 : 0;
        } else if (argument.rfind("--print=", 0) == 0) {
            const std::string name = argument.substr(std::strlen("--print="));
            options.print = PrintConditionFromName(name);
            options.printFile.clear();
            options.printName.clear();
            if (!options.print && IsProfilePath(name)) {
                options.print = kDefaultPrintCondition; // until the file is opened
                options.printFile = name;
                if (name.find('/') == std::string::npos) // or an installed one's file name
                    options.printName = name;
            } else if (!options.print) {
                options.print = kDefaultPrintCondition; // until the installed one is found
                options.printName = name;
            }
        } else if (const Valued profile = ValueOf("--profile", argc, argv, i, value);
                   profile != Valued::No) {
            if (profile == Valued::Missing || value.empty()) {
                parsed.error = "--profile needs a print profile's file (an .icc file)";
                return parsed;
            }
            options.print = kDefaultPrintCondition; // until the file is opened
            options.printFile = value;
            options.printName.clear();
        } else if (const Valued render = ValueOf("--render", argc, argv, i, value);
                   render != Valued::No) {
            options.rendering = RenderingFromName(value);
            if (render == Valued::Missing || !options.rendering) {
                parsed.error =
                    "--render takes relative, bpc or paper" +
                    (render == Valued::Missing ? std::string() : ", not " + Shown(value));
                return parsed;
            }
        } else if (argument == "--list-conditions") {
            options.listConditions = true;
        } else {
            parsed.error = "unknown option " + Shown(argument);
            return parsed;
        }
    }

    parsed.error = InkOptionsProblem(options);
    if (!parsed.error.empty())
        return parsed;
    if (columnsGiven) {
        ParsedColumnList list = ParseColumnList(columnsText, options.inks ? 1 : 4);
        if (!list.list) {
            parsed.error = list.error;
            return parsed;
        }
        options.columns = std::move(list.list);
    }
    if (options.inks) {
        bool allCodes = !operands.empty();
        for (const std::string &operand : operands)
            allCodes = allCodes && LooksLikeCode(operand);
        (allCodes ? options.codes : options.files) = std::move(operands);
        return parsed;
    }

    bool allValues = !operands.empty();
    for (const std::string &operand : operands)
        allValues = allValues && IsValue(operand);
    if (!allValues)
        options.files = std::move(operands);
    else if (operands.size() == 4)
        options.values = std::move(operands);
    else
        parsed.error = "expected four values (C M Y K), got " + std::to_string(operands.size()) +
                       " (write a file named like a number as ./" + Escaped(operands[0]) + ")";
    return parsed;
}

std::string ConditionList(std::vector<std::string> &problems)
{
    std::string list;
    const auto line = [&list](const std::string &name, const std::string &description, int inkLimit,
                              const std::string &where) {
        list += name + "\t" + description + "\t" + std::to_string(inkLimit) + " %\t" + where + "\n";
    };
    for (const PrintConditionInfo &info : PrintConditions)
        line(std::string(info.key), std::string(info.menuLabel), info.inkLimit, "built in");
    for (const InstalledProfile &installed : FindInstalledProfiles(&problems)) {
        try {
            const PrintSource source = PrintSource::FromFile(installed.path);
            line(Escaped(installed.fileName), Escaped(installed.description), source.inkLimit(),
                 Escaped(installed.path));
        } catch (const std::runtime_error &error) {
            problems.push_back(error.what());
        }
    }
    return list;
}
