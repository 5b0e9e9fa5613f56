// huebox-convert run as a process, the way scripts and people run it.
#include "oracle.h"
#include "printed_colour.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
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

std::string Code(Rgb8 c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

struct LineCase
{
    const char *name;
    std::string line;
    const char *answer;
    const char *problem; // what stderr says of it, or nullptr
};

// Every line of this table goes through one run, in order, so the answers
// must also line up with the input. `answer` "" is an empty line.
const std::vector<LineCase> kLineCases = {
    {"byte order mark",
     "\xef\xbb\xbf"
     "20 40 60 10",
     "#b88a5c", nullptr},
    {"blanks", "20 40 60 10", "#b88a5c", nullptr},
    {"commas", "20,40,60,10", "#b88a5c", nullptr},
    {"commas and blanks", "20, 40, 60, 10", "#b88a5c", nullptr},
    {"semicolons", "20;40;60;10", "#b88a5c", nullptr},
    {"semicolons and blanks", "20 ; 40 ;60; 10", "#b88a5c", nullptr},
    {"tabs and runs", "\t20 \t 40 ,60 , 10  ", "#b88a5c", nullptr},
    {"crlf", "20 40 60 10\r", "#b88a5c", nullptr},
    {"quoted", "\"20\",\"40\",\"60\",\"10\"", "#b88a5c", nullptr},
    {"quoted with a separator and blanks", "\"20\";\" 40\";\"60\";\"10\"", "#b88a5c", nullptr},
    {"percent signs", "20% 40% 60% 10%", "#b88a5c", nullptr},
    {"quoted percent", "\"20%\";\"40%\";\"60%\";\"10%\"\r", "#b88a5c", nullptr},
    {"hexadecimal", "$14 x28 0X3c 0xa", "#b88a5c", nullptr},
    {"signs and zeros", "+20 040 0060 -0", "#cc9966", nullptr},
    {"ties to even", "0 0 0 70", "#4c4c4c", nullptr},
    {"all zero", "0 0 0 0", "#ffffff", nullptr},
    {"long zeros", std::string(500, '0') + "20 40 60 10", "#b88a5c", nullptr},
    {"long separator runs", "20" + std::string(70, '\t') + "40" + std::string(70, ' ') + "60 10",
     "#b88a5c", nullptr},
    {"blank line", "", "", nullptr},
    {"blanks and tabs only", " \t \r", "", nullptr},
    {"a spreadsheet's empty row", ";;;", "", nullptr},
    {"separators only", " ,\t", "", nullptr},
    {"comment", "# the brand colours", "", nullptr},
    {"indented comment", " \t#20 40 60 10", "", nullptr},
    {"empty cell", "10,,20,30", "#------", "M is missing"},
    {"blank cell", "10; ;20;30", "#------", "M is missing"},
    {"separator first", ",20,40,60", "#------", "C is missing"},
    {"separator last", "20,40,60,", "#------", "K is missing"},
    {"separator after four", "20,40,60,10,", "#------", "a value is missing after K"},
    {"empty quotes", "20 \"\" 60 10", "#------", "M is missing"},
    {"quote left open", "20 \"40 60 10", "#------", "a double quote is not closed"},
    {"three values", "1 2 3", "#------", "3 values instead of four"},
    {"five values", "1 2 3 4 5", "#------", "5 values instead of four"},
    {"above 100", "20 40 101 10", "#------", "Y is 101, not from 0 to 100"},
    {"negative", "-1 40 60 10", "#------", "C is -1, not from 0 to 100"},
    {"hex above 100", "20 40 60 $65", "#------", "K is 101, not from 0 to 100"},
    {"exponent", "20 1e2 60 10", "#------", "M is '1e2', not a whole number"},
    {"two percent signs", "20 40 60 10%%", "#------", "K is '10%%', not a whole number"},
    {"percent sign alone", "20 40 60 %", "#------", "3 values instead of four"},
    {"separator in quotes", "\"1,5\";40;60;10", "#------", "C is '1,5', not a whole number"},
    {"sign before hex", "-$5 0 0 0", "#------", "C is '-$5', not a whole number"},
    {"lone cr inside", "20 40\r 60 10", "#------", "M is '40\\x0d', not a whole number"},
    {"nul byte", std::string("20 4\0 60 10", 11), "#------", "M is '4\\x00', not a whole number"},
    {"invalid utf-8", "20 40 6\xff 10", "#------", "Y is '6\\xff', not a whole number"},
    {"byte order mark later",
     "\xef\xbb\xbf"
     "20 40 60 10",
     "#------", "C is '\\xef\\xbb\\xbf20', not a whole number"},
    {"fullwidth digits", "20 40 60 \xef\xbc\x91", "#------", "not a whole number"},
    {"too long a number", "20 40 60 " + std::string(100, '1'), "#------", "not a whole number"},
    {"back to normal", "0 0 0 7", "#ededed", nullptr},
};

TEST(Convert, EachLineIsAnsweredInOrder)
{
    std::string input;
    for (const LineCase &c : kLineCases)
        input += c.line + "\n";
    const ProgramRun run = Convert({}, input);
    const std::vector<std::string> answers = Lines(run.out);
    ASSERT_EQ(answers.size(), kLineCases.size()) << run.out;
    const std::vector<std::string> problems = Lines(run.err);
    std::size_t problem = 0;
    int failing = 0;
    for (std::size_t i = 0; i < kLineCases.size(); ++i) {
        const LineCase &c = kLineCases[i];
        EXPECT_EQ(answers[i], c.answer) << c.name;
        if (!c.problem)
            continue;
        // Ten lines are named, then only counted.
        if (++failing > 10)
            continue;
        ASSERT_LT(problem, problems.size()) << run.err;
        const std::string expected = "line " + std::to_string(i + 1) + ": ";
        EXPECT_EQ(problems[problem].rfind("huebox-convert: " + expected, 0), 0u)
            << c.name << ": " << problems[problem];
        EXPECT_NE(problems[problem].find(c.problem), std::string::npos)
            << c.name << ": " << problems[problem];
        ++problem;
    }
    ASSERT_EQ(problems.size(), problem + 1) << run.err;
    EXPECT_EQ(problems.back(), "huebox-convert: and " + std::to_string(failing - 10) +
                                   " more lines could not be converted (" +
                                   std::to_string(failing) + " in all)");
    EXPECT_EQ(run.exitCode, 1);
}

// Past the tenth, the run above only counts them: each is named alone here.
TEST(Convert, EachUnusableLineIsNamed)
{
    for (const LineCase &c : kLineCases) {
        if (!c.problem)
            continue;
        const ProgramRun run = Convert({}, "0 0 0 0\n" + c.line + "\n");
        EXPECT_EQ(run.out, "#ffffff\n#------\n") << c.name;
        EXPECT_EQ(run.err.rfind("huebox-convert: line 2: ", 0), 0u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << c.name << ": " << run.err;
    }
}

// Blank and comment lines are no failure: a `set -e` script goes on.
TEST(Convert, EveryLineConvertedExitsZero)
{
    const ProgramRun run = Convert({}, "20 40 60 10\n\n# black\n0 0 0 100\n");
    EXPECT_EQ(run.out, "#b88a5c\n\n\n#000000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

struct CommandCase
{
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    const char *out;        // nullptr: the help
    const char *errPattern; // a regular expression that stderr matches as a whole
};

TEST(Convert, CommandLines)
{
    const std::vector<CommandCase> cases = {
        {"four values", {"20", "40", "60", "10"}, "", 0, "#b88a5c\n", ""},
        {"safe colors", {"--safe", "20", "40", "60", "10"}, "", 0, "#cc9966\n", ""},
        {"rgb", {"--rgb", "20", "40", "60", "10"}, "", 0, "rgb(184, 138, 92)\n", ""},
        {"rgb and safe", {"--safe", "--rgb", "0", "0", "0", "70"}, "", 0, "rgb(51, 51, 51)\n", ""},
        {"values as a field reads them", {" 7", "x64", "-0", "007"}, "", 0, "#dd00ed\n", ""},
        {"negative value",
         {"-5", "0", "0", "0"},
         "",
         1,
         "#------\n",
         "huebox-convert: C is -5, not from 0 to 100\n"},
        {"two bad values",
         {"20", "-1", "60", "101"},
         "",
         1,
         "#------\n",
         "huebox-convert: M is -1, not from 0 to 100\n"
         "huebox-convert: K is 101, not from 0 to 100\n"},
        {"percent signs", {"20%", "40%", "60%", "10%"}, "", 0, "#b88a5c\n", ""},
        {"not all values: four files",
         {"20", "40", "60", "10 "},
         "",
         1,
         "",
         "huebox-convert: cannot read 20: No such file or directory\n(.*\n){2}"
         "huebox-convert: cannot read 10 : No such file or directory\n"},
        {"options end", {"--", "1", "2", "3", "4"}, "", 0, "#f2f0ed\n", ""},
        {"stdin", {"--safe"}, "0 0 0 7\n", 0, "#ffffff\n", ""},
        {"empty input", {}, "", 0, "", ""},
        {"last line without newline", {}, "0 0 0 100\n0 0 0 7", 0, "#000000\n#ededed\n", ""},
        {"crlf at the very end", {}, "0 0 0 7\r", 0, "#ededed\n", ""},
        {"version", {"--version"}, "", 0, "huebox-convert 1.1.0.0\n", ""},
        {"unknown option",
         {"--sfae"},
         "",
         2,
         "",
         "huebox-convert: unknown option '--sfae'\nTry 'huebox-convert --help' for more "
         "information.\n"},
        {"unknown option escaped",
         {"--\x1b[31mred"},
         "",
         2,
         "",
         "huebox-convert: unknown option '--\\\\x1b\\[31mred'\nTry .*\n"},
        {"unknown condition",
         {"--print=fogra99"},
         "",
         2,
         "",
         "huebox-convert: unknown print condition 'fogra99' \\(fogra39, fogra29, .* or [a-z0-9]+; "
         "a print profile's file: --profile=FILE; installed ones: --list-conditions\\)\nTry .*\n"},
        {"unknown condition escaped",
         {"--print=\x1b]0;x\x07"},
         "",
         2,
         "",
         "huebox-convert: unknown print condition '\\\\x1b\\]0;x\\\\x07' .*\nTry .*\n"},
        {"three values",
         {"1", "2", "3"},
         "",
         2,
         "",
         "huebox-convert: expected four values \\(C M Y K\\), got 3 \\(write a file named like a "
         "number as \\./1\\)\nTry .*\n"},
        {"five values", {"1", "2", "3", "4", "5"}, "", 2, "", ".*got 5 .*\nTry .*\n"},
        {"print NAME takes a value's place",
         {"--print", "fogra29", "1", "2", "3"},
         "",
         2,
         "",
         ".*got 3 .*\nTry .*\n"},
        {"help wins over values", {"--help", "1", "2"}, "", 0, nullptr, ""},
        {"help wins over a bad option", {"--sfae", "--print=nope", "-h"}, "", 0, nullptr, ""},
        {"help wins over files", {"no-such-file", "--help"}, "", 0, nullptr, ""},
        {"version wins", {"1", "2", "3", "--version"}, "", 0, "huebox-convert 1.1.0.0\n", ""},
        {"the first of them wins", {"--version", "--help"}, "", 0, "huebox-convert 1.1.0.0\n", ""},
        {"after -- it is a file",
         {"--", "--help"},
         "",
         1,
         "",
         "huebox-convert: cannot read --help: No such file or directory\n"},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Convert(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.out)
            EXPECT_EQ(run.out, c.out);
        else // the help
            EXPECT_EQ(run.out.rfind("Usage: huebox-convert", 0), 0u) << run.out;
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.errPattern))) << run.err;
    }
}

TEST(Convert, HelpNamesEveryOptionAndCondition)
{
    const ProgramRun run = Convert({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *word :
         {"--safe",    "--print[=NAME]", "--rgb",   "--header", "--append", "--columns=LIST",
          "--version", "FILE",           "fogra39", "fogra29",  "gracol",   "swop",
          "snap",      "fogra28",        "fogra30", "fogra40",  "swop5",    "FOGRA39",
          "FOGRA29",   "GRACoL",         "TR006",   "SWOP",     "TR003",    "SNAP",
          "TR002",     "FOGRA28",        "FOGRA30", "FOGRA40",  "TR005",    "Exit status"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    // Each condition on a line of its own, by key, and every standard's name.
    for (const PrintConditionInfo &info : PrintConditions) {
        EXPECT_NE(run.out.find("\n  " + std::string(info.key) + " "), std::string::npos)
            << info.key;
        std::istringstream names{std::string(info.names)};
        for (std::string name; names >> name;)
            EXPECT_TRUE(std::regex_search(run.out, std::regex("[( ]" + name + "[,)]"))) << name;
    }
    // However many conditions there are, their part of the help keeps to
    // 79 columns.
    const std::size_t from = run.out.find("Print conditions"), to = run.out.find("Exit status");
    ASSERT_LT(from, to);
    std::istringstream lines(run.out.substr(from, to - from));
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

// Random lines from the pieces people and spreadsheets produce, against the
// test oracle's reading of the same line.
TEST(Convert, AgreesWithTheWindowOnASeededSample)
{
    std::mt19937 random(20261215);
    const std::vector<std::string> pieces = {"0",
                                             "7",
                                             "10",
                                             "42",
                                             "99",
                                             "100",
                                             "101",
                                             "007",
                                             "-0",
                                             "+5",
                                             "-5",
                                             "$64",
                                             "x64",
                                             "X1f",
                                             "0x9",
                                             "0X0a",
                                             "$65",
                                             "1e2",
                                             "5%",
                                             "",
                                             "x",
                                             "$",
                                             "-",
                                             "0x",
                                             "12a",
                                             "00100",
                                             "\xc2\xa0"
                                             "5",
                                             "%",
                                             "50%%",
                                             "\"\"",
                                             " 5"};
    const std::vector<std::string> separators = {" ",    ",", "\t",  ", ", "  ",
                                                 " ,\t", ";", " ; ", ",,", "; ;"};
    std::string input;
    std::vector<std::string> expected;
    for (int line = 0; line < 100000; ++line) {
        const int count =
            std::uniform_int_distribution<int>(3, 5)(random) == 3 && random() % 4 == 0 ? 3 : 4;
        std::string text;
        for (int i = 0; i < count; ++i) {
            std::string value = pieces[random() % pieces.size()];
            if (value.empty())
                value = std::to_string(random() % 101); // plain percentages most often
            if (random() % 8 == 0)
                value = "\"" + value + "\""; // as spreadsheets quote cells
            text += (i ? separators[random() % separators.size()] : "") + value;
        }
        if (random() % 50 == 0)
            text = random() % 2 ? "# " + text : " \t";
        input += text + (line % 7 == 0 ? "\r\n" : "\n");
        const OracleLine read = OracleReadLine(text);
        expected.push_back(read.kind == OracleLine::NoColour ? ""
                           : read.kind == OracleLine::Unusable
                               ? "#------"
                               : OracleColourCode(read.fields, false));
    }
    const ProgramRun run = Convert({}, input);
    const std::vector<std::string> answers = Lines(run.out);
    ASSERT_EQ(answers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(answers[i], expected[i]) << "line " << i + 1;
}

TEST(Convert, PrintedCodesComeFromThePrintLibrary)
{
    std::mt19937 random(7);
    for (const PrintConditionInfo &condition : PrintConditions) {
        SCOPED_TRACE(std::string(condition.key));
        std::string input;
        std::vector<std::string> expected, expectedSafe;
        for (int i = 0; i < 5000; ++i) {
            const InkMix mix = {static_cast<std::uint8_t>(random() % 101),
                                static_cast<std::uint8_t>(random() % 101),
                                static_cast<std::uint8_t>(random() % 101),
                                static_cast<std::uint8_t>(random() % 101)};
            input += std::to_string(mix.c) + " " + std::to_string(mix.m) + " " +
                     std::to_string(mix.y) + " " + std::to_string(mix.k) + "\n";
            expected.push_back(Code(PrintedColour(condition.condition, mix)));
        }
        const ProgramRun run = Convert({"--print=" + std::string(condition.key)}, input);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Lines(run.out), expected);
    }
    const ProgramRun byDefault = Convert({"--print", "0", "0", "0", "100"});
    EXPECT_EQ(byDefault.out,
              Code(PrintedColour(PrintCondition::CoatedFogra39, {0, 0, 0, 100})) + "\n");
}

// A condition by its key or its standards' names, in any case, after = or
// as the next argument.
TEST(Convert, PrintConditionsByAnyOfTheirNames)
{
    const struct
    {
        std::vector<std::string> arguments;
        PrintCondition condition;
    } cases[] = {
        {{"--print=FOGRA39"}, PrintCondition::CoatedFogra39},
        {{"--print", "Fogra29"}, PrintCondition::UncoatedFogra29},
        {{"--print=GRACoL"}, PrintCondition::UsCoatedGracol},
        {{"--print", "tr006"}, PrintCondition::UsCoatedGracol},
        {{"--print=SWOP"}, PrintCondition::UsWebCoatedSwop},
        {{"--print", "TR003"}, PrintCondition::UsWebCoatedSwop},
        {{"--print=snap"}, PrintCondition::NewsprintSnap},
        {{"--print", "TR002"}, PrintCondition::NewsprintSnap},
        {{"--print=FOGRA28"}, PrintCondition::LightweightCoatedFogra28},
        {{"--print", "fogra30"}, PrintCondition::UncoatedYellowishFogra30},
        {{"--print=Fogra40"}, PrintCondition::SupercalenderedFogra40},
        {{"--print", "SWOP5"}, PrintCondition::UsWebCoatedSwopGrade5},
        {{"--print=tr005"}, PrintCondition::UsWebCoatedSwopGrade5},
    };
    for (const auto &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        for (const char *value : {"20", "40", "60", "10"})
            arguments.push_back(value);
        const ProgramRun run = Convert(arguments);
        EXPECT_EQ(run.out, Code(PrintedColour(c.condition, {20, 40, 60, 10})) + "\n")
            << arguments[0] << " " << arguments[1];
        EXPECT_EQ(run.exitCode, 0);
    }
}

// Reading in any pieces gives the same answers as reading at once.
TEST(Convert, InputTrickledThroughAPipe)
{
    std::string input;
    for (const LineCase &c : kLineCases)
        input += c.line + (c.line.size() % 2 ? "\r\n" : "\n");
    const ProgramRun whole = Convert({}, input);
    for (std::size_t chunk : {1, 2, 3, 7}) {
        ProgramInput in;
        in.text = input;
        in.chunk = chunk;
        const ProgramRun trickled = RunProgram(kProgram, {}, in);
        EXPECT_EQ(trickled.out, whole.out) << chunk;
        EXPECT_EQ(trickled.err, whole.err) << chunk;
    }
}

TEST(Convert, AHundredMegabyteLineIsAnsweredInLittleMemory)
{
    std::string huge = "20 40 60 ";
    huge.append(100u << 20, '7');
    const std::string path = TemporaryFile(huge + "\n0 0 0 7\n");
    huge.clear();
    huge.shrink_to_fit();
    ProgramInput in;
    in.fromFile = path;
    const ProgramRun run = RunProgram(kProgram, {}, in);
    std::remove(path.c_str());
    EXPECT_EQ(run.out, "#------\n#ededed\n");
    EXPECT_EQ(run.exitCode, 1);
#if !defined(__SANITIZE_ADDRESS__) &&                                                              \
    !defined(__SANITIZE_THREAD__) // the sanitizers' own bookkeeping dwarfs the figure
    EXPECT_LT(run.peakKiB, 16 * 1024);
#endif
}

// --append writes a long line out as it comes and keeps only what its
// answer needs: how its cells are separated and quoted, and its line end,
// which may be a CR LF whose CR ends one read and LF starts the next.
TEST(Convert, LongLinesAreAppendedInLittleMemory)
{
    constexpr std::size_t kLong = 20u << 20;
    struct LongLine
    {
        const char *name;
        const char *before, *filler, *after; // the line, the filler repeated
        const char *end;
        const char *answer; // as appended, separator first
    };
    const LongLine lines[] = {
        {"blanks between values", "20", " ", "40 60 10", "\n", " #b88a5c"},
        {"';' in quotes, ',' outside, CR LF", "\"", "a;b", "\",20,40,60", "\r\n", ",\"#------\""},
        {"tabs before values", "", "\t", "0\t0\t0\t7", "\r\n", "\t#ededed"},
        {"the last line, a CR without LF", "", "y", "", "\r", " #------"},
    };
    for (const LongLine &line : lines) {
        const auto text = [&] {
            std::string made = line.before;
            for (const std::size_t filler = std::strlen(line.filler); made.size() < kLong;)
                made.append(line.filler, filler);
            return made + line.after;
        };
        // Between short lines, so that the order of what is written shows.
        const bool last = std::string(line.end) == "\r";
        // Made anew after the run, and the memory of the last given back,
        // so that the test's own memory is small when the program starts
        // (the child's peak counts what it shared before it ran the program).
        const std::string path =
            TemporaryFile("0 0 0 7\n" + text() + line.end + (last ? "" : "20;40;60;10\n"));
        malloc_trim(0);
        ProgramInput in;
        in.fromFile = path;
        const ProgramRun run = RunProgram(kProgram, {"--append"}, in);
        std::remove(path.c_str());
        const std::string expected = "0 0 0 7 #ededed\n" + text() + line.answer +
                                     (last ? "\r\n" : line.end) +
                                     (last ? "" : "20;40;60;10;#b88a5c\n");
        EXPECT_TRUE(run.out == expected)
            << line.name << ": " << run.out.size() << " bytes, not " << expected.size();
#if !defined(__SANITIZE_ADDRESS__) &&                                                              \
    !defined(__SANITIZE_THREAD__) // the sanitizers' own bookkeeping dwarfs the figure
        EXPECT_LT(run.peakKiB, 16 * 1024) << line.name;
#endif
    }
}

TEST(Convert, AClosedOutputPipeEndsItQuietly)
{
    std::string lines;
    for (int i = 0; i < 200000; ++i)
        lines += "20 40 60 10\n";
    const std::string path = TemporaryFile(lines);
    const ProgramRun run = RunProgram(
        "/bin/bash",
        {"-c", "\"$0\" < \"$1\" | head -n 1; echo \"exit ${PIPESTATUS[0]}\" >&2", kProgram, path});
    std::remove(path.c_str());
    EXPECT_EQ(run.out, "#b88a5c\n");
    EXPECT_EQ(run.err, "exit 0\n");
}

TEST(Convert, AFailedWriteIsReported)
{
    ProgramInput in;
    in.text = "20 40 60 10\n";
    in.toFile = "/dev/full";
    const ProgramRun run = RunProgram(kProgram, {}, in);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "huebox-convert: cannot write the output: No space left on device\n");

    // Reading stops in the middle of a line once the output has failed: that
    // line is not named, in any way of reading.
    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "20 40 60 10\n";
    in.text = lines;
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{}, {"--append"}, {"--columns=1-4"}, {"--columns=1,2,3,4-"}}) {
        const ProgramRun many = RunProgram(kProgram, options, in);
        EXPECT_EQ(many.exitCode, 1);
        EXPECT_EQ(many.err, "huebox-convert: cannot write the output: No space left on device\n");
    }

    in.text.clear();
    const ProgramRun values = RunProgram(kProgram, {"0", "0", "0", "0"}, in);
    EXPECT_EQ(values.exitCode, 1);
}

// Files in order, "-" for standard input, each named in its messages; one
// that cannot be read is named with the reason, and the others still go.
TEST(Convert, FilesAndStandardInput)
{
    char dirTemplate[] = "/tmp/huebox-convert-files-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    const auto write = [&](const std::string &name, const std::string &contents) {
        std::ofstream(dir + "/" + name, std::ios::binary) << contents;
        return dir + "/" + name;
    };
    // As a spreadsheet exports it: a byte order mark, semicolons, CR LF.
    const std::string sheet = write("palette.csv", "\xef\xbb\xbf"
                                                   "20;40;60;10\r\n0;;0;0\r\n");
    const std::string plain = write("more.txt", "0 0 0 100\n0 0 0 7"); // no last newline
    const std::string missing = dir + "/missing.txt";
    ProgramInput in;
    in.text = "\xef\xbb\xbf"
              "1 2 3\n0 0 0 0\n";
    const ProgramRun run = RunProgram(kProgram, {sheet, missing, "-", plain, dir}, in);
    EXPECT_EQ(run.out, "#b88a5c\n#------\n#------\n#ffffff\n#000000\n#ededed\n");
    EXPECT_EQ(run.err, "huebox-convert: " + sheet +
                           ":2: M is missing\n"
                           "huebox-convert: cannot read " +
                           missing +
                           ": No such file or directory\n"
                           "huebox-convert: (standard input):1: 3 values instead of four\n"
                           "huebox-convert: cannot read " +
                           dir + ": Is a directory\n");
    EXPECT_EQ(run.exitCode, 1);

    // Every file readable and every line converted: exit 0, answers in order.
    const ProgramRun good = RunProgram(kProgram, {plain, "--safe", plain});
    EXPECT_EQ(good.out, "#000000\n#ffffff\n#000000\n#ffffff\n");
    EXPECT_EQ(good.exitCode, 0);

    // Four files named like numbers are files when written as paths.
    std::vector<std::string> numbered;
    for (const char *name : {"20", "40", "60", "10"})
        numbered.push_back(write(name, std::string(name) + " 0 0 0\n"));
    const ProgramRun paths = RunProgram(kProgram, numbered);
    EXPECT_EQ(paths.out, "#ccffff\n#99ffff\n#66ffff\n#e6ffff\n");
    EXPECT_EQ(paths.exitCode, 0) << paths.err;

    // A file name is shown escaped, like any text from the user.
    const ProgramRun strange = RunProgram(kProgram, {dir + "/\x1b[2J"});
    EXPECT_EQ(strange.err,
              "huebox-convert: cannot read " + dir + "/\\x1b[2J: No such file or directory\n");
    for (const char *name : {"palette.csv", "more.txt", "20", "40", "60", "10"})
        std::remove((dir + "/" + name).c_str());
    rmdir(dir.c_str());
}

// --header answers the first line of each input with the column's title.
TEST(Convert, HeaderLinesGetTheColumnTitle)
{
    const std::string sheet = TemporaryFile("\xef\xbb\xbf"
                                            "C;M;Y;K\r\n20;40;60;10\r\n");
    ProgramInput in;
    in.text = "cyan magenta yellow black\n0 0 0 100\n";
    const ProgramRun run = RunProgram(kProgram, {"--header", sheet, "-"}, in);
    EXPECT_EQ(run.out, "code\n#b88a5c\ncode\n#000000\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const ProgramRun titled =
        RunProgram(kProgram, {"--header", "--safe", "--rgb", "--print=tr006", sheet});
    EXPECT_EQ(Lines(titled.out).at(0), "safe printed rgb (GRACoL)");
    std::remove(sheet.c_str());
}

// A script that writes one line and then waits for its answer gets it: each
// answer comes while the program still waits for the next line.
TEST(Convert, AnswersEachLineAsItArrives)
{
    for (const std::vector<std::string> &arguments :
         std::vector<std::vector<std::string>>{{}, {"--print"}, {"--header", "-"}}) {
        SCOPED_TRACE(arguments.empty() ? "" : arguments[0]);
        CoProcess convert(kProgram, arguments);
        if (arguments.size() == 2) {
            convert.Write("\xef\xbb\xbf"
                          "C,M,Y,K\n");
            EXPECT_EQ(convert.ReadLine(), "code");
        }
        convert.Write("0 0 0 100\n");
        EXPECT_EQ(convert.ReadLine(), arguments.size() == 1 ? "#2b2b2a" : "#000000");
        convert.Write("0;0;0;\n");
        EXPECT_EQ(convert.ReadLine(), "#------");
        convert.Write("# a comment, then a line in two pieces\n0 0 ");
        EXPECT_EQ(convert.ReadLine(), "");
        convert.Write("0 0\r\n");
        EXPECT_EQ(convert.ReadLine(), "#ffffff"); // paper white when printed too
        EXPECT_EQ(convert.Finish(), 1);
        EXPECT_NE(convert.err.find(arguments.size() == 2 ? "(standard input):3: K is missing"
                                                         : "line 2: K is missing"),
                  std::string::npos)
            << convert.err;
    }
}

// Spreadsheets: --append writes each answer after its line in the line's own
// way, --columns picks the cells that hold the values.
struct SheetCase
{
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    int exitCode;
    const char *errPattern; // a regular expression that stderr matches as a whole
};

TEST(Convert, SheetsWithAppendAndColumns)
{
    const std::string bom = "\xef\xbb\xbf";
    const std::vector<SheetCase> cases = {
        {"semicolons", {"--append"}, "20;40;60;10\n", "20;40;60;10;#b88a5c\n", 0, ""},
        // A NUL byte ends no cell, on the quick road or the general one.
        {"a NUL after a value",
         {"--columns=2-5"},
         std::string("x 20 40 60 1\0"
                     "5\n",
                     15),
         "#------\n",
         1,
         "huebox-convert: line 1: cell 5 \\(K\\) is '1\\\\x005', not a whole number\n"},
        {"commas, CR LF", {"--append"}, "20,40,60,10\r\n", "20,40,60,10,#b88a5c\r\n", 0, ""},
        // The input is the start of a byte order mark alone, held back to
        // see whether the rest follows: still written back.
        {"half a byte order mark",
         {"--append"},
         "\xef\xbb",
         "\xef\xbb #------\n",
         1,
         "huebox-convert: line 1: .*\n"},
        {"tabs", {"--append"}, "20\t40\t60\t10\n", "20\t40\t60\t10\t#b88a5c\n", 0, ""},
        {"blanks", {"--append"}, "20 40 60 10\n", "20 40 60 10 #b88a5c\n", 0, ""},
        {"quoted semicolons",
         {"--append"},
         "\"20%\";\"40%\";\"60%\";\"10%\"\r\n",
         "\"20%\";\"40%\";\"60%\";\"10%\";\"#b88a5c\"\r\n",
         0,
         ""},
        {"quoted commas",
         {"--append"},
         "\"20\",\"40\",\"60\",\"10\"\n",
         "\"20\",\"40\",\"60\",\"10\",\"#b88a5c\"\n",
         0,
         ""},
        {"quoted tabs",
         {"--append"},
         "\"20\"\t\"40\"\t\"60\"\t\"10\"\n",
         "\"20\"\t\"40\"\t\"60\"\t\"10\"\t\"#b88a5c\"\n",
         0,
         ""},
        {"quoted blanks",
         {"--append"},
         "\"20\" \"40\" \"60\" \"10\"\n",
         "\"20\" \"40\" \"60\" \"10\" \"#b88a5c\"\n",
         0,
         ""},
        {"rgb() in a comma row is quoted",
         {"--append", "--rgb"},
         "20,40,60,10\n",
         "20,40,60,10,\"rgb(184, 138, 92)\"\n",
         0,
         ""},
        {"a byte order mark stays first",
         {"--append"},
         bom + "20;40;60;10\r\n0;0;0;0\r\n",
         bom + "20;40;60;10;#b88a5c\r\n0;0;0;0;#ffffff\r\n",
         0,
         ""},
        {"a last line without newline", {"--append"}, "0 0 0 0", "0 0 0 0 #ffffff\n", 0, ""},
        {"blank lines and comments stay as they are",
         {"--append"},
         "\r\n;;;\r\n# brand\r\n0;0;0;0\r\n",
         "\r\n;;;\r\n# brand\r\n0;0;0;0;#ffffff\r\n",
         0,
         ""},
        {"a line that cannot be converted",
         {"--append"},
         "10;;20;30\n",
         "10;;20;30;#------\n",
         1,
         "huebox-convert: line 1: M is missing\n"},
        {"header",
         {"--append", "--header", "--print"},
         bom + "C;M;Y;K\r\n0;0;0;100\r\n",
         bom + "C;M;Y;K;printed code (FOGRA39)\r\n0;0;0;100;#2b2b2a\r\n",
         0,
         ""},
        {"names with blanks",
         {"--append", "--columns=2-5"},
         "Brand red;0;90;80;0\n",
         "Brand red;0;90;80;0;#ff1a33\n",
         0,
         ""},
        {"names with blanks, commas, quoted",
         {"--columns=2,3,4,5"},
         "\"Red, dark\",\"0\",\"90\",\" 80 %\",0\n",
         "#ff1a33\n",
         0,
         ""},
        {"columns in blank rows", {"--columns=-4"}, "0 90 80 0 Brand\n", "#ff1a33\n", 0, ""},
        {"columns from 3 on",
         {"--append", "--columns=3-"},
         "a\tb\t0\t90\t80\t0\n",
         "a\tb\t0\t90\t80\t0\t#ff1a33\n",
         0,
         ""},
        {"columns in any order", {"--columns=5,4,3,2"}, "x;0;90;80;0\n", "#ff1a33\n", 0, ""},
        {"overlapping ranges count once",
         {"--columns=1-3,2-4"},
         "20 40 60 10\n",
         "#b88a5c\n",
         0,
         ""},
        {"a cell missing",
         {"--columns=2-5"},
         "x;0;;80;0\n",
         "#------\n",
         1,
         "huebox-convert: line 1: cell 3 \\(M\\) is missing\n"},
        {"a cell that is no number",
         {"--columns=2-5"},
         "x;0;abc;80;0\n",
         "#------\n",
         1,
         "huebox-convert: line 1: cell 3 \\(M\\) is 'abc', not a whole number\n"},
        {"too few cells",
         {"--columns=2-5"},
         "x;0;90;80\n",
         "#------\n",
         1,
         "huebox-convert: line 1: no cell 5: the line has 4 cells\n"},
        {"an open end picks five",
         {"--columns=2-"},
         "x;0;90;80;0;1\n",
         "#------\n",
         1,
         "huebox-convert: line 1: --columns=2- picks 5 cells of this line's 6, not four\n"},
        {"French typography", {}, "46 % 0 % 0\xe2\x80\xaf% 0\xc2\xa0%\n", "#8affff\n", 0, ""},
        {"French typography in cells",
         {"--columns=1-4"},
         "46 %;0;0\xe2\x80\xaf%;0\n",
         "#8affff\n",
         0,
         ""},
        {"a colour code the wrong way",
         {},
         "0 0 0 0\n # brand\n#\n##\n  #1e90ff \n#fff\n",
         "#ffffff\n\n\n\n#------\n#------\n",
         1,
         "huebox-convert: line 5: #1e90ff is a colour code; huebox-convert --inks gives its "
         "inks\nhuebox-convert: line 6: #fff is a colour code; .*\n"},
        {"a colour code the wrong way, with columns",
         {"--columns=2-5"},
         "#1e90ff\n",
         "#------\n",
         1,
         "huebox-convert: line 1: #1e90ff is a colour code; .*\n"},
        {"a colour code as an argument",
         {"#1e90ff"},
         "",
         "",
         1,
         "huebox-convert: #1e90ff is no file but a colour code; huebox-convert --inks gives "
         "its inks\n"},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Convert(c.arguments, c.input);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.errPattern))) << run.err;
    }
}

// A row of a long sheet is answered as it is on its own: in a long input
// most rows take the quick road of four adjacent cells, and --append
// writes a batch of many rows at once, while a row alone is read cell by
// cell and answered by itself. The rows change their separator on the way, so
// that the quick road's guess of the separator is wrong now and then.
TEST(Convert, RowsOfALongSheetAnswerAsAlone)
{
    const std::vector<std::string> named = {
        "Colour 17;20;40;60;10\r\n",
        "Red, dark;0;90;80;0\r\n",
        "Grey,0,0,0,50\n",
        "Grey 2,0,0,0,60\n",
        "Name 5 20 40 60 10\n", // blanks cut six cells: 2-5 is "5 20 40 60"
        "Name\t20\t40\t60\t10\n",
        "x;20;40;60;10;\n", // a fifth, empty cell
        "x;;40;60;10\n",    // cell 2 is empty
        "x;20;40,60;10\n",  // three cells
        // After a row that goes the long road cut by ';': a quote left open
        // keeps the rest of the row, far from its start, from being cut.
        "A name with an open \"quote;20;40;60;10\n",
        "x;20;40 60;10;5\n",     // "40 60" is one cell
        "x 46 % 20 40 60\n",     // "46 %" is one cell
        "\"q;r\";20;40;60;10\n", // a separator in quotes
        "x;20;40;60;101\n",
        "x;20;40;60;1000\n",
        "x;020;40;60;10\n",
        " x;20;40;60;10\n",
        "#x;20;40;60;10\n",
        "x;20 ;40; 60 ;10 \r\n",
        "x, y;20;40;60;10\n",
        "a,b;20;40;60;10\n", // cut by ';': a comma in the name
        "a;b,20,40,60,10\n", // cut by ';': two cells
        "a b,20,40,60,10\n",
        "a\tb 20 40 60 10\n",
        // Cut one way before the values and another way between them.
        "a,20;40;60;10\n",
        "a;20,40,60,10\n",
        "a 20,40,60,10\n",
        "a 20;40;60;10\n",
        // Long names, and what ends them near the start of a row or far from
        // it.
        "A long name, with a comma;20;40;60;10\n",
        "Sixteen bytes ok;20;40;60;10\r\n",
        "Fifteen bytes o;20;40;60;10\n",
        "A name long enough to pass, 20,40,60,10\n",
        "Name-without-blanks-longer 20 40 60 10\n",
        "A name with \"quotes\" after sixteen;20;40;60;10\n",
        "A name with 50 % in it, long;20;40;60;10\n",
        "A-name-with-a-percent-sign-% 20 40 60 10\n",
        "A-long-name-with-a-semicolon;x 20 40 60 10\n",
    };
    const std::vector<std::string> first = {
        "20;40;60;10\n",  "20,40,60,10\r\n", "20 40 60 10\n",     "20\t40 \t60 10\n",
        "20;40;60;10;\n", "20;40,60;10\n",   "20 ;40;60;10\n",    "20;;40;60;10\n",
        "20,40;60,10\n",  "20 40 60 10 x\n", "20;40;60;10;x y\n", "5 20 40 60 10\n",
    };
    // --append alone, where a sheet holds one kind of separator but some of
    // its lines none: each line's answer follows its own.
    const std::vector<std::string> semicolons = {"20;40;60;10\n", "20 40 60 10\n", "0;0;0;0\r\n",
                                                 "1 2 3 4\r\n"};
    const std::vector<std::string> tabs = {"20\t40\t60\t10\n", "20 40 60 10\r\n"};
    for (const auto &[list, rows] :
         {std::pair{"--columns=2-5", named}, std::pair{"--columns=1-4", first},
          std::pair{"", semicolons}, std::pair{"", tabs}})
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(list) + (append ? " --append" : ""));
            std::vector<std::string> arguments;
            if (*list)
                arguments.push_back(list);
            if (append)
                arguments.push_back("--append");
            std::vector<std::string> alone;
            for (const std::string &row : rows)
                alone.push_back(Convert(arguments, row).out);
            // Each row after each other, and in runs of the same row.
            std::string sheet, expected;
            for (std::size_t round = 0; round < 3; ++round)
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const std::size_t row = (i * (round + 1)) % rows.size();
                    for (std::size_t repeat = 0; repeat <= round; ++repeat) {
                        sheet += rows[row];
                        expected += alone[row];
                    }
                }
            EXPECT_EQ(Convert(arguments, sheet).out, expected);
        }
}

// A list that picks no four cells is a usage error, said before any input
// is read.
TEST(Convert, BadColumnListsAreUsageErrors)
{
    // The whole of a line's cells forty times over: counted, not spelt out.
    std::string everyCell = "1-1048575";
    for (int i = 1; i < 40; ++i)
        everyCell += ",1-1048575";
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--columns=0"}, "--columns=0: cells are numbered from 1"},
        {{"--columns=0-3"}, "--columns=0-3: cells are numbered from 1"},
        {{"--columns="}, "--columns needs a list of cells, such as 2-5"},
        {{"--columns"}, "--columns needs a list of cells, such as 2-5"},
        {{"--columns=5-2"}, "--columns=5-2: the range 5-2 runs backwards"},
        {{"--columns=2-4"}, "--columns=2-4 picks 3 cells; it must pick four cells (C, M, Y and K)"},
        {{"--columns=1,2,3,4,5"}, "--columns=1,2,3,4,5 picks 5 cells; it must pick four cells"},
        {{"--columns=1-4,"}, "--columns=1-4,: '' is no cell number or range (such as 2-5)"},
        {{"--columns=a-b"}, "--columns=a-b: 'a-b' is no cell number or range"},
        {{"--columns=-"}, "--columns=-: '-' is no cell number or range"},
        {{"--columns=1-4", "--columns=x"}, "--columns=x: 'x' is no cell number"},
        {{"--columns=1,2,3,4,5-"},
         "--columns=1,2,3,4,5- picks 4 cells and more; it must pick four"},
        {{"--inks", "--columns=2-3"},
         "--columns=2-3 picks 2 cells; it must pick one cell (the code)"},
        {{"--inks", "--columns=0"}, "--columns=0: cells are numbered from 1"},
        {{"--columns=" + everyCell},
         "--columns=" + everyCell + " picks 1048575 cells; it must pick four cells"},
        {{"--columns=1-3,2-4,4-5"}, "--columns=1-3,2-4,4-5 picks 5 cells; it must pick four"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun run = Convert(c.arguments, "0 0 0 0\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("huebox-convert: " + c.message, 0), 0u) << run.err;
        // Refused before any cell is spelt out: forty million cells take no
        // more memory than four.
#if !defined(__SANITIZE_ADDRESS__) &&                                                              \
    !defined(__SANITIZE_THREAD__) // the sanitizers' own bookkeeping dwarfs the figure
        EXPECT_LT(run.peakKiB, 16 * 1024);
#endif
    }
}

// Summaries count one line as one.
TEST(Convert, SummariesCountOneLineAsOne)
{
    std::string input;
    for (int i = 0; i < 11; ++i)
        input += "1 2 3\n";
    const ProgramRun run = Convert({}, input);
    EXPECT_EQ(Lines(run.err).back(),
              "huebox-convert: and 1 more line could not be converted (11 in all)");
}

// What --append wrote, read back by Python's csv module as a spreadsheet
// would: every row has its own cells and then the answer's.
TEST(Convert, AppendedRowsReadBackAsCsv)
{
    const char *reader = R"(import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig'), delimiter=sys.argv[2]))
print('\n'.join(str(len(row)) + '|' + '|'.join(row) for row in rows))
)";
    const struct
    {
        std::vector<std::string> arguments;
        std::string input;
        const char *separator;
        std::string cells; // each row as count|cell|cell...
    } cases[] = {
        {{"--append", "--header", "--columns=2-5"},
         "\xef\xbb\xbfname;C;M;Y;K\r\n\"Red; dark\";\"0\";\"90\";\"80\";\"0\"\r\nBrand "
         "blue;100;50;0;0\r\n",
         ";",
         "6|name|C|M|Y|K|code\n6|Red; dark|0|90|80|0|#ff1a33\n6|Brand blue|100|50|0|0|#0080ff\n"},
        {{"--append", "--rgb", "--columns=2-5"},
         "\"Red, dark\",0,90,80,0\n",
         ",",
         "6|Red, dark|0|90|80|0|rgb(255, 26, 51)\n"},
        {{"--inks", "--append", "--details", "--header", "--columns=2"},
         "name;code\r\n\"Sky, blue\";#1e90ff\r\nnothing;x\r\n",
         ";",
         "8|name|code|C|M|Y|K|code|dE00\n8|Sky, blue|#1e90ff|88|44|0|0|#1f8fff|0.37\n"
         "8|nothing|x|-|-|-|-|#------|-\n"},
        {{"--inks", "--append", "--print", "--header"},
         "code\n\"#1e90ff\"\n",
         " ",
         "5|code|C (FOGRA39)|M (FOGRA39)|Y (FOGRA39)|K (FOGRA39)\n5|#1e90ff|71|35|0|0\n"},
        {{"--inks", "--append", "--columns=2"}, "a\t#fff\n", "\t", "6|a|#fff|0|0|0|0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        ProgramInput in;
        in.text = c.input;
        const std::string written = TemporaryFile("");
        in.toFile = written;
        const ProgramRun run = RunProgram(kProgram, c.arguments, in);
        EXPECT_NE(run.exitCode, 2) << run.err;
        const ProgramRun read =
            RunProgram("/usr/bin/python3", {"-c", reader, written, c.separator});
        std::remove(written.c_str());
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.out, c.cells);
    }
}

} // namespace
