#include "convert_options.h"

#include "colour_code.h"
#include "convert_option_table.h"
#include "css_colour.h"
#include "ink_value.h"
#include "installed_profiles.h"
#include "printed_inks.h"
#include "shown_text.h"

#include <getopt.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// "-5" is a value to read (and refuse), not an option; "-" is standard input.
bool LooksLikeOption(std::string_view argument)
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

// A --print value that names a file rather than a condition.
bool IsProfilePath(std::string_view name)
{
    return name.find('/') != std::string_view::npos || HasProfileEnding(name);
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
    if (options.inkLimit != 0 && !(options.inks && options.print.printed))
        return "--ink-limit goes with --inks --print";
    if (options.nearest && !(options.inks && options.print.printed))
        return "--nearest goes with --inks --print";
    if (options.print.rendering && !options.print.printed)
        return "--render goes with --print";
    return "";
}

// --help or --version, spelled out whole ("-h", "--help"), or nothing.
std::optional<OptionId> WinningOption(std::string_view argument)
{
    for (const ConvertOption &option : kConvertOptions) {
        if (option.id != OptionId::Help && option.id != OptionId::Version)
            continue;
        const bool isShort =
            argument.size() == 2 && argument[0] == '-' && argument[1] == option.shortName;
        if (isShort || (argument.substr(0, 2) == "--" && argument.substr(2) == option.name))
            return option.id;
    }
    return std::nullopt;
}

// getopt_long's codes for the options: their place in the table, above any
// character it returns.
constexpr int kFirstOptionCode = 0x100;

const std::vector<option> &LongOptions()
{
    static const std::vector<option> options = [] {
        std::vector<option> made;
        int code = kFirstOptionCode;
        for (const ConvertOption &each : kConvertOptions)
            made.push_back({each.name,
                            each.argument == OptionArgument::None       ? no_argument
                            : each.argument == OptionArgument::Required ? required_argument
                                                                        : optional_argument,
                            nullptr, code++});
        made.push_back({});
        return made;
    }();
    return options;
}

// The option getopt_long found for `argument` by `code`, when the argument
// spells out its whole name: getopt_long also takes a short part of one
// ("--hea"), which huebox-convert never has.
const ConvertOption *SpelledOut(std::string_view argument, int code)
{
    const std::size_t index = static_cast<std::size_t>(code - kFirstOptionCode);
    if (code < kFirstOptionCode || index >= std::size(kConvertOptions))
        return nullptr;
    const ConvertOption &option = kConvertOptions[index];
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    return name == option.name ? &option : nullptr;
}

// Reads the options and gathers the other arguments, in order.
class CommandLineReader
{
  public:
    CommandLineReader(int argc, const char *const *argv, ConvertOptions &options)
        : argc_(argc), argv_(argv), options_(options)
    {
    }

    // What is wrong with the command line, or "".
    std::string read();

    std::vector<std::string> operands;
    std::optional<std::string> columns; // --columns' list, read once --inks is known

  private:
    // Sets what `option` says; `value` is its argument, nullptr for none.
    std::string take(const ConvertOption &option, const char *value);
    void takePrint(const char *value);

    int argc_;
    const char *const *argv_;
    ConvertOptions &options_;
    int next_ = 1; // the argument to read next
};

std::string CommandLineReader::read()
{
    // getopt_long wants char *const *, but writes to argv only to move
    // operands behind the options, which "+" (in order) rules out.
    char *const *arguments = const_cast<char *const *>(argv_);
    opterr = 0; // huebox-convert's own messages
    while (next_ < argc_) {
        const char *const argument = argv_[next_];
        if (!LooksLikeOption(argument)) {
            operands.emplace_back(argument);
            ++next_;
            continue;
        }
        // Each option is read from where it stands, getopt_long started
        // afresh (optind 0), so that nothing of an earlier command line or
        // option stays behind in it: huebox-convert may run more than once
        // in one process. "+": nothing is reordered; ":": a missing
        // argument comes back as ':', not as an unknown option's '?'.
        optind = 0;
        const int code = getopt_long(argc_ - next_ + 1, arguments + next_ - 1,
                                     "+:", LongOptions().data(), nullptr);
        next_ += optind - 1;
        if (code == -1) { // "--": the rest are values or files
            operands.insert(operands.end(), argv_ + next_, argv_ + argc_);
            break;
        }
        const ConvertOption *option = SpelledOut(argument, code == ':' ? optopt : code);
        // --help and --version were looked for first (ParseCommandLine); one
        // found here stands past a "--" that is another option's value
        // (--columns --), where that look stopped, and is no option there.
        if (!option || code == '?' || option->id == OptionId::Help ||
            option->id == OptionId::Version)
            return "unknown option " + Shown(argument);
        std::string error = take(*option, code == ':' ? nullptr : optarg);
        if (!error.empty())
            return error;
    }
    return "";
}

std::string CommandLineReader::take(const ConvertOption &option, const char *value)
{
    switch (option.id) {
    case OptionId::Safe:
        options_.safeColors = true;
        break;
    case OptionId::Print:
        takePrint(value);
        break;
    case OptionId::Profile:
        if (!value || !*value)
            return "--profile needs a print profile's file (an .icc file)";
        options_.print.printed = true;
        options_.print.condition = kDefaultPrintCondition; // until the file is opened
        options_.print.file = value;
        options_.print.installedName.clear();
        break;
    case OptionId::Render:
        options_.print.rendering = value ? RenderingFromName(value) : std::nullopt;
        if (!options_.print.rendering)
            return "--render takes relative, bpc or paper" +
                   (value ? ", not " + Shown(value) : std::string());
        break;
    case OptionId::ListConditions:
        options_.listConditions = true;
        break;
    case OptionId::Rgb:
        options_.format = CodeForm::Rgb;
        break;
    case OptionId::Form: {
        const auto named = value ? CodeFormFromKey(value) : std::nullopt;
        if (!named)
            return "--form takes hex, rgb, lab, oklch or p3" +
                   (value ? ", not " + Shown(value) : std::string());
        options_.format = *named;
        break;
    }
    case OptionId::Header:
        options_.input.header = true;
        break;
    case OptionId::Append:
        options_.input.append = true;
        break;
    case OptionId::Columns:
        if (!value)
            return "--columns needs a list of cells, such as 2-5";
        columns = value;
        break;
    case OptionId::Inks:
        options_.inks = true;
        break;
    case OptionId::InkLimit: {
        if (!value)
            return "--ink-limit needs a number";
        const auto limit = InkValue(value);
        if (!limit || *limit < 1 || *limit > kMaxInkLimit)
            return "ink limit " + Shown(value) + " is no whole number from 1 to " +
                   std::to_string(kMaxInkLimit);
        options_.inkLimit = *limit;
        break;
    }
    case OptionId::Nearest:
        options_.nearest = true;
        break;
    case OptionId::Details:
        options_.details = true;
        break;
    case OptionId::Help:
    case OptionId::Version: // never taken here (read)
        break;
    }
    return "";
}

void CommandLineReader::takePrint(const char *value)
{
    PrintChoice &print = options_.print;
    print.printed = true;
    print.condition = kDefaultPrintCondition;
    print.file.clear();
    print.installedName.clear();
    if (!value) {
        // "--print NAME": the next argument, when it names a condition or
        // ends in .icc or .icm (a profile's file); any other value or input
        // file stays what it is.
        if (next_ == argc_)
            return;
        const char *const next = argv_[next_];
        if (const auto named = PrintConditionFromName(next)) {
            print.condition = *named;
            ++next_;
        } else if (HasProfileEnding(next)) {
            print.file = next;
            ++next_;
        }
        return;
    }
    if (const auto named = PrintConditionFromName(value)) {
        print.condition = *named;
    } else if (IsProfilePath(value)) {
        print.file = value;                     // the default condition until the file is opened
        if (std::strchr(value, '/') == nullptr) // or an installed one's file name
            print.installedName = value;
    } else {
        print.installedName = value; // until the installed one is found
    }
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char *const *argv)
{
    ParsedCommandLine parsed;
    ConvertOptions &options = parsed.options;
    // The first of --help and --version wins, whatever else is there.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::optional<OptionId> winning = WinningOption(argv[i]);
        options.help = winning == OptionId::Help;
        options.version = winning == OptionId::Version;
        if (winning)
            return parsed;
    }

    CommandLineReader reader(argc, argv, options);
    parsed.error = reader.read();
    if (parsed.error.empty())
        parsed.error = InkOptionsProblem(options);
    if (!parsed.error.empty())
        return parsed;
    if (reader.columns) {
        ParsedColumnList list = ParseColumnList(*reader.columns, options.inks ? 1 : 4);
        if (!list.list) {
            parsed.error = list.error;
            return parsed;
        }
        options.input.columns = std::move(list.list);
    }
    std::vector<std::string> &operands = reader.operands;
    if (options.inks) {
        bool allCodes = !operands.empty();
        for (const std::string &operand : operands)
            allCodes = allCodes && LooksLikeCode(operand);
        (allCodes ? options.codes : options.input.files) = std::move(operands);
        return parsed;
    }

    bool allValues = !operands.empty();
    for (const std::string &operand : operands)
        allValues = allValues && IsValue(operand);
    if (!allValues)
        options.input.files = std::move(operands);
    else if (operands.size() == 4)
        options.values = std::move(operands);
    else
        parsed.error = "expected four values (C M Y K), got " + std::to_string(operands.size()) +
                       " (write a file named like a number as ./" + Escaped(operands[0]) + ")";
    return parsed;
}
