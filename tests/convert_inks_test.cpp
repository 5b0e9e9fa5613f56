// huebox-convert --inks run as a process: colour codes to inks, checked
// through the other direction of the same program (the inks' code, or their
// printed code with --print).
#include "print_condition.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kProgram = HUEBOX_CONVERT;

ProgramRun Convert(const std::vector<std::string> &arguments, const std::string &input = "")
{
    ProgramInput in;
    in.text = input;
    return RunProgram(kProgram, arguments, in);
}

std::string JoinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

int HexPair(const std::string &code, int at)
{
    return std::stoi(code.substr(at, 2), nullptr, 16);
}

// An answer with --details: the inks, the code they give or print as, and
// the CIEDE2000 between that and the code read.
struct Detailed
{
    int inks[4] = {};
    std::string code;
    double deltaE = -1;
};

Detailed ReadDetailed(const std::string &line)
{
    Detailed read;
    std::istringstream stream(line);
    stream >> read.inks[0] >> read.inks[1] >> read.inks[2] >> read.inks[3] >> read.code >>
        read.deltaE;
    EXPECT_TRUE(stream && stream.eof()) << "not an answer with details: '" << line << "'";
    return read;
}

struct CodeLineCase
{
    const char *name;
    std::string line;
    const char *answer;  // "" is an empty line
    const char *problem; // what stderr says of it, or nullptr
};

// Every line of this table goes through one run, in order, so the answers
// must also line up with the input. The inks are the screen formula's:
// #1e90ff is C 225/255, M 111/255 of full blue, no yellow, no black.
const std::vector<CodeLineCase> kCodeLines = {
    {"byte order mark", "\xef\xbb\xbf#1e90ff", "88 44 0 0", nullptr},
    {"six digits", "#1e90ff", "88 44 0 0", nullptr},
    {"upper case", "#1E90FF", "88 44 0 0", nullptr},
    {"no hash", "1e90Ff", "88 44 0 0", nullptr},
    {"three digits", "#f80", "0 47 100 0", nullptr},
    {"three digits, upper case", "#F80", "0 47 100 0", nullptr},
    {"rgb()", "rgb(30, 144, 255)", "88 44 0 0", nullptr},
    {"RGB() without blanks", "RGB(30,144,255)", "88 44 0 0", nullptr},
    {"rgb() with blanks and tabs", "rgb( 30 ,\t144 , 255 )", "88 44 0 0", nullptr},
    {"rgb() quoted, as a spreadsheet writes it", "\"rgb(30, 144, 255)\"", "88 44 0 0", nullptr},
    {"quoted with blanks", "  \" #1e90ff \" ", "88 44 0 0", nullptr},
    {"blanks and tabs around", "\t #1e90ff \t", "88 44 0 0", nullptr},
    {"a long run of blanks after it", "#1e90ff" + std::string(200, ' '), "88 44 0 0", nullptr},
    {"crlf", "#1e90ff\r", "88 44 0 0", nullptr},
    {"black", "#000", "0 0 0 100", nullptr},
    {"white", "#ffffff", "0 0 0 0", nullptr},
    {"grey", "#808080", "0 0 0 50", nullptr},
    {"red", "#ff0000", "0 100 100 0", nullptr},
    {"blank line", "", "", nullptr},
    {"blanks only", " \t\r", "", nullptr},
    {"a spreadsheet's empty row", ";;", "", nullptr},
    {"comment", "# brand colours", "", nullptr},
    {"indented comment", "  ## print", "", nullptr},
    {"a blank after # makes a comment", "#\t1e90ff", "", nullptr},
    {"a lone #", "#", "", nullptr},
    {"five digits", "#12345", "- - - -",
     "'#12345' is no colour code (#rrggbb, rrggbb, #rgb, a CSS colour name or a function such "
     "as rgb(), hsl(), lab() or oklch())"},
    {"nine digits", "#1e90ffcc0", "- - - -", "'#1e90ffcc0' is no colour code"},
    {"three digits without a hash", "f80", "- - - -", "'f80' is no colour code"},
    {"no hex digit", "#1e90fg", "- - - -", "'#1e90fg' is no colour code"},
    {"two codes", "#1e90ff #ffffff", "- - - -", "'#1e90ff #ffffff' is no colour code"},
    {"two separators after it", "#1e90ff;;", "- - - -", "'#1e90ff;;' is no colour code"},
    {"rgb() above 255, clamped as CSS does", "rgb(256, 0, 0)", "0 100 100 0", nullptr},
    {"rgb() with two values", "rgb(1, 2)", "- - - -", "'rgb(1, 2)' is no colour code"},
    {"rgb() in percent", "rgb(100%,0%,0%)", "0 100 100 0", nullptr},
    {"hsl()", "hsl(0 100% 50%)", "0 100 100 0", nullptr},
    {"oklch() of sRGB's red", "oklch(0.628 0.25768 29.23)", "0 100 100 0", nullptr},
    {"rgb() in percent mixed with numbers", "rgb(100%, 0, 0)", "- - - -",
     "'rgb(100%, 0, 0)' is no colour code"},
    {"a function left open", "lab(50 20", "- - - -", "'lab(50 20' is no colour code"},
    {"inks", "20 40 60 10", "- - - -", "'20 40 60 10' is no colour code"},
    {"quote left open", "\"#1e90ff", "- - - -", "a double quote is not closed"},
    {"empty quotes", "\"\"", "- - - -", "the code is missing"},
    {"escape sequence", "\x1b[31m", "- - - -", "'\\x1b[31m' is no colour code"},
    {"invalid utf-8", "#1e90f\xff", "- - - -", "'#1e90f\\xff' is no colour code"},
    {"too long a line", "rgb(" + std::string(300, '0') + "1, 2, 3)", "- - - -",
     "'rgb(0000000000000000...' is no colour code"},
    {"back to normal", "#ffffff", "0 0 0 0", nullptr},
};

TEST(ConvertInks, EachLineIsAnsweredInOrder)
{
    std::string input;
    for (const CodeLineCase &c : kCodeLines)
        input += c.line + "\n";
    for (const std::size_t chunk : {0, 1, 5}) { // however the input arrives
        SCOPED_TRACE("written " + std::to_string(chunk) + " bytes at a time");
        ProgramInput in;
        in.text = input;
        in.chunk = chunk;
        const ProgramRun run = RunProgram(kProgram, {"--inks"}, in);
        const std::vector<std::string> answers = Lines(run.out);
        ASSERT_EQ(answers.size(), kCodeLines.size()) << run.out;
        std::vector<std::string> expectedProblems;
        for (std::size_t i = 0; i < kCodeLines.size(); ++i) {
            const CodeLineCase &c = kCodeLines[i];
            EXPECT_EQ(answers[i], c.answer) << c.name;
            if (c.problem)
                expectedProblems.push_back("line " + std::to_string(i + 1) + ": " + c.problem);
        }
        // Ten lines are named, then only counted.
        const std::vector<std::string> problems = Lines(run.err);
        ASSERT_EQ(problems.size(), 11u) << run.err;
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(problems[i].rfind("huebox-convert: " + expectedProblems[i], 0), 0u)
                << problems[i];
        EXPECT_EQ(problems[10], "huebox-convert: and " +
                                    std::to_string(expectedProblems.size() - 10) +
                                    " more lines could not be converted (" +
                                    std::to_string(expectedProblems.size()) + " in all)");
        EXPECT_EQ(run.exitCode, 1);
    }
}

// Past the tenth, the run above only counts them: each is named alone here.
TEST(ConvertInks, EachUnusableLineIsNamed)
{
    for (const CodeLineCase &c : kCodeLines) {
        if (!c.problem)
            continue;
        const ProgramRun run = Convert({"--inks"}, "#fff\n" + c.line + "\n");
        EXPECT_EQ(run.out, "0 0 0 0\n- - - -\n") << c.name;
        EXPECT_EQ(run.err.rfind(std::string("huebox-convert: line 2: ") + c.problem, 0), 0u)
            << c.name << ": " << run.err;
    }
}

struct CommandCase
{
    const char *name;
    std::vector<std::string> arguments;
    int exitCode;
    const char *out;
    const char *errPattern; // a regular expression that stderr matches as a whole
};

TEST(ConvertInks, CommandLines)
{
    const std::vector<CommandCase> cases = {
        {"codes as arguments",
         {"--inks", "#1e90ff", "#FFF", "rgb(0, 0, 0)"},
         0,
         "88 44 0 0\n0 0 0 0\n0 0 0 100\n",
         ""},
        {"a bad code among them",
         {"--inks", "#000", "#12345", "#fff"},
         1,
         "0 0 0 100\n- - - -\n0 0 0 0\n",
         "huebox-convert: '#12345' is no colour code \\(.*\\)\n"},
        {"details", {"--inks", "--details", "#1e90ff"}, 0, "88 44 0 0 #1f8fff 0.37\n", ""},
        {"an alpha, said with the details",
         {"--inks", "--details", "rgb(30 144 255 / 50%)"},
         0,
         "88 44 0 0 #1f8fff 0.37\n",
         "huebox-convert: its alpha is left out: inks print opaque\n"},
        {"an alpha, left out quietly without them", {"--inks", "#1e90ff80"}, 0, "88 44 0 0\n", ""},
        {"details of a bad code",
         {"--inks", "--details", "#xyz"},
         1,
         "- - - - #------ -\n",
         ".*\n"},
        {"anything else makes them files",
         {"--inks", "#000", "no-such-file"},
         1,
         "",
         "huebox-convert: cannot read #000: No such file or directory\n"
         "huebox-convert: cannot read no-such-file: No such file or directory\n"},
        {"values are no codes",
         {"--inks", "20", "40", "60", "10"},
         1,
         "",
         "(.*cannot read.*\n){4}"},
        {"ink limit needs --print",
         {"--inks", "--ink-limit=300", "#000"},
         2,
         "",
         "huebox-convert: --ink-limit goes with --inks --print\nTry .*\n"},
        {"ink limit needs --inks",
         {"--print", "--ink-limit=300", "0", "0", "0", "0"},
         2,
         "",
         "huebox-convert: --ink-limit goes with --inks --print\nTry .*\n"},
        {"ink limit 0",
         {"--inks", "--print", "--ink-limit=0", "#000"},
         2,
         "",
         "huebox-convert: ink limit '0' is no whole number from 1 to 400\nTry .*\n"},
        {"ink limit 401",
         {"--inks", "--print", "--ink-limit", "401", "#000"},
         2,
         "",
         "huebox-convert: ink limit '401' is no whole number from 1 to 400\nTry .*\n"},
        {"ink limit not a number",
         {"--inks", "--print", "--ink-limit=lots"},
         2,
         "",
         "huebox-convert: ink limit 'lots' is no whole number .*\nTry .*\n"},
        {"ink limit left out",
         {"--inks", "--print", "--ink-limit"},
         2,
         "",
         "huebox-convert: --ink-limit needs a number\nTry .*\n"},
        {"a grey by black alone, the clean recipe",
         {"--inks", "--print", "#e0e0e0"},
         0,
         "0 0 0 17\n",
         ""},
        {"the nearest mix asked for",
         {"--inks", "--print", "--nearest", "#e6007e"},
         0,
         "0 100 2 1\n",
         ""},
        {"the clean recipe of the same", {"--inks", "--print", "#e6007e"}, 0, "0 100 0 0\n", ""},
        {"nearest needs --print",
         {"--inks", "--nearest", "#000"},
         2,
         "",
         "huebox-convert: --nearest goes with --inks --print\nTry .*\n"},
        {"details need --inks",
         {"--details", "0", "0", "0", "0"},
         2,
         "",
         "huebox-convert: --details goes with --inks\nTry .*\n"},
        {"no safe colours",
         {"--inks", "--safe", "#000"},
         2,
         "",
         "huebox-convert: --safe, --rgb and --form are for codes: with --inks, --form is for "
         "--details' printed colour\nTry .*\n"},
        {"no rgb without details",
         {"--rgb", "--inks", "#000"},
         2,
         "",
         ".*--form is for --details.*\nTry .*\n"},
        {"rgb() for the details",
         {"--rgb", "--inks", "--details", "#000"},
         0,
         "0 0 0 100 rgb(0, 0, 0) 0.00\n",
         ""},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Convert(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.errPattern))) << run.err;
    }
}

TEST(ConvertInks, HelpNamesTheOptionsAndTheLimits)
{
    const ProgramRun run = Convert({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *words :
         {"--inks [OPTIONS] [FILE... | CODE...]", "--inks", "--ink-limit=N", "--details",
          "rgb(r, g, b)", "- - - -", "ink limit 330 %", "ink limit 300 %", "ink limit 320 %"})
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
}

// The screen formula backwards on many codes: each answer, given back to
// huebox-convert, gives the code itself or one within one level a channel,
// and --details names that code.
TEST(ConvertInks, ScreenInksGiveTheCodeBack)
{
    std::mt19937 random(18);
    std::vector<std::string> codes;
    for (int grey = 0; grey < 256; ++grey) {
        char code[8];
        std::snprintf(code, sizeof code, "#%02x%02x%02x", grey, grey, grey);
        codes.push_back(code);
    }
    for (int i = 0; i < 50000; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "#%06x", static_cast<unsigned>(random() & 0xffffff));
        codes.push_back(code);
    }
    const ProgramRun inks = Convert({"--inks", "--details"}, JoinLines(codes));
    ASSERT_EQ(inks.exitCode, 0) << inks.err;
    const std::vector<std::string> answers = Lines(inks.out);
    ASSERT_EQ(answers.size(), codes.size());
    std::string inkLines;
    for (const std::string &answer : answers)
        inkLines += answer.substr(0, answer.find('#')) + "\n";
    const std::vector<std::string> back = Lines(Convert({}, inkLines).out);
    ASSERT_EQ(back.size(), codes.size());
    int exact = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i] + " -> " + answers[i] + " -> " + back[i]);
        const Detailed detailed = ReadDetailed(answers[i]);
        ASSERT_EQ(detailed.code, back[i]);
        for (int channel = 1; channel <= 5; channel += 2)
            ASSERT_LE(std::abs(HexPair(codes[i], channel) - HexPair(back[i], channel)), 1);
        exact += codes[i] == back[i];
    }
    EXPECT_EQ(back[0], "#000000");
    EXPECT_EQ(back[255], "#ffffff");
    // Whole percentages cannot hit every code: about one random code in
    // eight comes back exactly, and 101 of the 256 greys (one a percent).
    EXPECT_GT(exact, 101);
}

// A few codes a condition (colours it prints, and colours no press prints):
// the printed code --details names is what the answered inks print as, the
// total ink stays within the condition's limit, and exactly the lines that
// print more than dE00 1 away are named.
TEST(ConvertInks, PrintedInksPrintAsTheirDetailsSay)
{
    const std::vector<std::string> codes = {
        "#1e90ff", "#00ffff", "#ff00ff", "#c5986c", "#2b2b2a", "#808080", "#ffffff",
        "#000000", "#00a1e4", "#b88a5c", "#e0d0b0", "#336699", "#7fff00", "#4b0082",
    };
    for (const PrintConditionInfo &condition : PrintConditions) {
        const std::string key(condition.key);
        SCOPED_TRACE(key);
        const ProgramRun inks =
            Convert({"--inks", "--print=" + key, "--details"}, JoinLines(codes));
        EXPECT_EQ(inks.exitCode, 0) << inks.err;
        const std::vector<std::string> answers = Lines(inks.out);
        ASSERT_EQ(answers.size(), codes.size());
        std::string inkLines;
        for (const std::string &answer : answers)
            inkLines += answer.substr(0, answer.find('#')) + "\n";
        const std::vector<std::string> printed = Lines(Convert({"--print=" + key}, inkLines).out);
        ASSERT_EQ(printed.size(), codes.size());

        const std::string paper =
            std::string(condition.paper) + " (" + std::string(condition.dataSet) + ")";
        std::vector<Detailed> details;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes[i] + " -> " + answers[i]);
            details.push_back(ReadDetailed(answers[i]));
            const Detailed &detailed = details.back();
            EXPECT_EQ(detailed.code, printed[i]);
            EXPECT_LE(detailed.inks[0] + detailed.inks[1] + detailed.inks[2] + detailed.inks[3],
                      condition.inkLimit);
        }
        // Each message names a line that prints more than dE00 1 away, as
        // its details say; every such line is named.
        const std::regex message("huebox-convert: line ([0-9]+): (#[0-9a-f]{6}) does not print on "
                                 "(.*); the nearest mix prints as (#[0-9a-f]{6}), dE00 ([0-9.]+)");
        std::vector<bool> named(codes.size(), false);
        for (const std::string &line : Lines(inks.err)) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, message)) << line;
            const std::size_t i = std::stoul(match.str(1)) - 1;
            ASSERT_LT(i, codes.size()) << line;
            named[i] = true;
            EXPECT_EQ(match.str(2), codes[i]) << line;
            EXPECT_EQ(match.str(3), paper) << line;
            EXPECT_EQ(match.str(4), details[i].code) << line;
            EXPECT_NEAR(std::stod(match.str(5)), details[i].deltaE, 0.051) << line;
        }
        for (std::size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(codes[i] + " -> " + answers[i]);
            if (details[i].deltaE > 1.005) {
                EXPECT_TRUE(named[i]);
            } else if (details[i].deltaE < 0.995) { // nearer to 1 it could go either way
                EXPECT_FALSE(named[i]);
            }
        }
        EXPECT_NE(inks.err.find("#00ffff does not print on " + paper), std::string::npos);
        EXPECT_EQ(inks.err.find("#ffffff"), std::string::npos);
    }
}

// A lower ink limit holds for every answer, dark colours above all, and a
// code that needs more ink is named with the limit.
TEST(ConvertInks, InkLimitOverridesTheCondition)
{
    const std::vector<std::string> codes = {"#000000", "#101018", "#2b2b2a", "#3a1f5d",
                                            "#4b0082", "#552200", "#808080", "#1e90ff"};
    for (const int limit : {120, 200, 260}) {
        SCOPED_TRACE(limit);
        const ProgramRun run = Convert(
            {"--inks", "--print=swop", "--ink-limit=" + std::to_string(limit)}, JoinLines(codes));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> answers = Lines(run.out);
        ASSERT_EQ(answers.size(), codes.size());
        for (const std::string &answer : answers) {
            int c, m, y, k;
            ASSERT_EQ(std::sscanf(answer.c_str(), "%d %d %d %d", &c, &m, &y, &k), 4) << answer;
            EXPECT_LE(c + m + y + k, limit) << answer;
        }
        EXPECT_NE(run.err.find("line 1: #000000 does not print on US web coated paper (SWOP, "
                               "CGATS TR 003) within " +
                               std::to_string(limit) + " % ink; the nearest mix prints as #"),
                  std::string::npos)
            << run.err;
    }
}

// Files and "-" in order, file:line in messages, --header's title, which
// --header reads back in the other direction.
TEST(ConvertInks, FilesHeaderAndTheWayBack)
{
    const std::string sheet = TemporaryFile("\xef\xbb\xbf"
                                            "colour\r\n\"#1E90FF\"\r\n#12\r\n");
    ProgramInput in;
    in.text = "code\n#ffffff\n";
    const ProgramRun run = RunProgram(kProgram, {"--inks", "--header", sheet, "-"}, in);
    EXPECT_EQ(run.out, "C M Y K\n88 44 0 0\n- - - -\nC M Y K\n0 0 0 0\n");
    EXPECT_EQ(run.err, "huebox-convert: " + sheet +
                           ":3: '#12' is no colour code (#rrggbb, rrggbb, #rgb, a CSS colour name "
                           "or a function such as rgb(), hsl(), lab() or oklch())\n");
    EXPECT_EQ(run.exitCode, 1);

    // The first file's answers, read back with their title.
    const std::vector<std::string> answers = Lines(run.out);
    const std::string inks =
        TemporaryFile(JoinLines(std::vector<std::string>(answers.begin(), answers.begin() + 3)));
    const ProgramRun back = RunProgram(kProgram, {"--header", inks});
    EXPECT_EQ(back.out, "code\n#1f8fff\n#------\n");
    std::remove(inks.c_str());
    std::remove(sheet.c_str());

    const ProgramRun titled = Convert({"--inks", "--print", "--details", "--header"}, "codes\n");
    EXPECT_EQ(titled.out, "C M Y K as printed on coated paper (FOGRA39), printed dE00\n");
}

// A script that writes one code and then waits gets its inks at once, also
// when they are searched for.
TEST(ConvertInks, AnswersEachLineAsItArrives)
{
    for (const std::vector<std::string> &arguments :
         std::vector<std::vector<std::string>>{{"--inks"}, {"--inks", "--print"}}) {
        SCOPED_TRACE(arguments.back());
        CoProcess convert(kProgram, arguments);
        convert.Write("#ffffff\n");
        EXPECT_EQ(convert.ReadLine(), "0 0 0 0");
        convert.Write("# comment\n#12\n");
        EXPECT_EQ(convert.ReadLine(), "");
        EXPECT_EQ(convert.ReadLine(), "- - - -");
        convert.Write("#00");
        convert.Write("0000\r\n");
        const std::string black = convert.ReadLine();
        EXPECT_TRUE(std::regex_match(black, std::regex("[0-9]+ [0-9]+ [0-9]+ [0-9]+"))) << black;
        EXPECT_EQ(convert.Finish(), 1);
        EXPECT_NE(convert.err.find("line 3: '#12' is no colour code"), std::string::npos)
            << convert.err;
    }
}

TEST(ConvertInks, AClosedPipeOrAFullDisk)
{
    std::string codes;
    for (int i = 0; i < 20000; ++i)
        codes += "#00ffff\n";
    const std::string path = TemporaryFile(codes);
    const ProgramRun run = RunProgram(
        "/bin/bash",
        {"-c", "\"$0\" --inks --print < \"$1\" | head -n 1; echo \"exit ${PIPESTATUS[0]}\" >&2",
         kProgram, path});
    std::remove(path.c_str());
    EXPECT_EQ(Lines(run.out).size(), 1u);
    EXPECT_EQ(run.err.substr(run.err.size() - 7), "exit 0\n");

    ProgramInput in;
    in.text = "#1e90ff\n";
    in.toFile = "/dev/full";
    const ProgramRun full = RunProgram(kProgram, {"--inks", "--print"}, in);
    EXPECT_EQ(full.exitCode, 1);
    // Nothing is said of a line whose answer could not be written.
    EXPECT_EQ(full.err, "huebox-convert: cannot write the output: No space left on device\n");
}

// Inks read the wrong way, and real comments, in the --inks direction.
TEST(ConvertInks, FourValuesAreNamedWithTheWayBack)
{
    const ProgramRun run = Convert({"--inks"}, "20 40 60 10\n# brand\n##\n#\n20;40;60;10\n");
    EXPECT_EQ(run.out, "- - - -\n\n\n\n- - - -\n");
    EXPECT_EQ(run.err, "huebox-convert: line 1: '20 40 60 10' is no colour code but four inks; "
                       "huebox-convert without --inks gives their code\n"
                       "huebox-convert: line 5: '20;40;60;10' is no colour code but four inks; "
                       "huebox-convert without --inks gives their code\n");
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
