// How huebox-convert reads its command line, run as a process: options
// spelled out whole, their arguments after "=" or as the next argument,
// values that start with "-", "--", and what is said of each mistake.
#include "run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kProgram = HUEBOX_CONVERT;
const std::string kTry = "Try 'huebox-convert --help' for more information.\n";

struct OptionCase
{
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string out; // "Usage:" for the help, which begins so
    std::string err;
};

std::string UsageError(const std::string &message)
{
    return "huebox-convert: " + message + "\n" + kTry;
}

TEST(ConvertOptions, CommandLines)
{
    const std::vector<OptionCase> cases = {
        // Spelled out whole, or unknown.
        {"a short part of a name", {"--hea"}, "", 2, "", UsageError("unknown option '--hea'")},
        {"a short part of two names",
         {"--in", "#fff"},
         "",
         2,
         "",
         UsageError("unknown option '--in'")},
        {"a short part with its value",
         {"--col=2-5"},
         "",
         2,
         "",
         UsageError("unknown option '--col=2-5'")},
        {"an argument to an option that takes none",
         {"--safe=1", "0", "0", "0", "0"},
         "",
         2,
         "",
         UsageError("unknown option '--safe=1'")},
        {"short options together", {"-hV"}, "", 2, "", UsageError("unknown option '-hV'")},
        {"a long name after one dash", {"-safe"}, "", 2, "", UsageError("unknown option '-safe'")},
        {"an unknown short option", {"-x"}, "", 2, "", UsageError("unknown option '-x'")},
        // Arguments after "=" or as the next argument.
        {"--form=FORM", {"--form=rgb", "0", "0", "0", "100"}, "", 0, "rgb(0, 0, 0)\n", ""},
        {"--form FORM", {"--form", "rgb", "0", "0", "0", "100"}, "", 0, "rgb(0, 0, 0)\n", ""},
        {"--columns LIST", {"--columns", "2-5"}, "name;0;0;0;100\n", 0, "#000000\n", ""},
        {"an option as another's argument",
         {"--form", "--safe"},
         "",
         2,
         "",
         UsageError("--form takes hex, rgb, lab, oklch or p3, not '--safe'")},
        {"an empty argument",
         {"--form="},
         "",
         2,
         "",
         UsageError("--form takes hex, rgb, lab, oklch or p3, not ''")},
        {"--form last",
         {"--form"},
         "",
         2,
         "",
         UsageError("--form takes hex, rgb, lab, oklch or p3")},
        {"--render last",
         {"--render"},
         "",
         2,
         "",
         UsageError("--render takes relative, bpc or paper")},
        {"--columns last",
         {"--columns"},
         "",
         2,
         "",
         UsageError("--columns needs a list of cells, such as 2-5")},
        {"--ink-limit last",
         {"--inks", "--print", "--ink-limit"},
         "",
         2,
         "",
         UsageError("--ink-limit needs a number")},
        {"--ink-limit out of range",
         {"--ink-limit=0"},
         "",
         2,
         "",
         UsageError("ink limit '0' is no whole number from 1 to 400")},
        {"--profile with no file",
         {"--profile="},
         "",
         2,
         "",
         UsageError("--profile needs a print profile's file (an .icc file)")},
        // --print takes the next argument only when it names a condition.
        {"--print NAME", {"--print", "fogra29", "0", "0", "0", "100"}, "", 0, "#544e4a\n", ""},
        {"--print before a value", {"--print", "0", "0", "0", "100"}, "", 0, "#2b2b2a\n", ""},
        {"the last --print counts",
         {"--print=fogra29", "--print", "0", "0", "0", "100"},
         "",
         0,
         "#2b2b2a\n",
         ""},
        {"--print NAME and --render HOW",
         {"--print", "FOGRA29", "--render", "paper", "--header"},
         "C M Y K\n",
         0,
         "printed code (FOGRA29, paper)\n",
         ""},
        {"--ink-limit N",
         {"--inks", "--print", "gracol", "--ink-limit", "260", "#fff"},
         "",
         0,
         "0 0 0 0\n",
         ""},
        // Values, files and the end of the options.
        {"values that start with a dash", {"-0", "0", "0", "100"}, "", 0, "#000000\n", ""},
        {"an option after the files", {"-", "--safe"}, "0 0 0 7\n", 0, "#ffffff\n", ""},
        {"the same option twice", {"--safe", "--safe", "0", "0", "0", "7"}, "", 0, "#ffffff\n", ""},
        {"after -- an option is a file",
         {"--", "-h"},
         "",
         1,
         "",
         "huebox-convert: cannot read -h: No such file or directory\n"},
        // --help and --version win before the first "--", as any argument.
        {"--help as another option's argument", {"--columns", "-h"}, "", 0, "Usage:", ""},
        {"--help past a -- that is another option's argument",
         {"--columns", "--", "--help"},
         "",
         2,
         "",
         UsageError("unknown option '--help'")},
        {"--version with an argument",
         {"--version=1"},
         "",
         2,
         "",
         UsageError("unknown option '--version=1'")},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramInput input;
        input.text = c.input;
        const ProgramRun run = RunProgram(kProgram, c.arguments, input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.out == "Usage:")
            EXPECT_EQ(run.out.rfind("Usage: huebox-convert", 0), 0u) << run.out;
        else
            EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
