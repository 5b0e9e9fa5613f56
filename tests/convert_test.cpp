// huebox-convert run as a process, the way scripts and people run it.
#include "oracle.h"
#include "printed_colour.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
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

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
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
// must also line up with the input.
const std::vector<LineCase> kLineCases = {
    {"blanks", "20 40 60 10", "#b88a5c", nullptr},
    {"commas", "20,40,60,10", "#b88a5c", nullptr},
    {"commas and blanks", "20, 40, 60, 10", "#b88a5c", nullptr},
    {"tabs and runs", "\t20 \t 40,,60 , 10  ", "#b88a5c", nullptr},
    {"crlf", "20 40 60 10\r", "#b88a5c", nullptr},
    {"hexadecimal", "$14 x28 0X3c 0xa", "#b88a5c", nullptr},
    {"signs and zeros", "+20 040 0060 -0", "#cc9966", nullptr},
    {"ties to even", "0 0 0 70", "#4c4c4c", nullptr},
    {"all zero", "0 0 0 0", "#ffffff", nullptr},
    {"long zeros", std::string(500, '0') + "20 40 60 10", "#b88a5c", nullptr},
    {"long separator runs", "20" + std::string(70, '\t') + "40" + std::string(70, ',') + "60 10",
     "#b88a5c", nullptr},
    {"blank line", "", "#------", "no values"},
    {"separators only", " ,\t", "#------", "no values"},
    {"three values", "1 2 3", "#------", "3 values instead of four"},
    {"five values", "1 2 3 4 5", "#------", "5 values instead of four"},
    {"above 100", "20 40 101 10", "#------", "Y is 101, not from 0 to 100"},
    {"negative", "-1 40 60 10", "#------", "C is -1, not from 0 to 100"},
    {"hex above 100", "20 40 60 $65", "#------", "K is 101, not from 0 to 100"},
    {"exponent", "20 1e2 60 10", "#------", "M is '1e2', not a whole number"},
    {"percent sign", "20 40 60 10%", "#------", "K is '10%', not a whole number"},
    {"sign before hex", "-$5 0 0 0", "#------", "C is '-$5', not a whole number"},
    {"semicolons", "20;40;60;10", "#------", "1 value instead of four"},
    {"lone cr inside", "20 40\r 60 10", "#------", "M is '40\\x0d', not a whole number"},
    {"nul byte", std::string("20 4\0 60 10", 11), "#------", "M is '4\\x00', not a whole number"},
    {"invalid utf-8", "20 40 6\xff 10", "#------", "Y is '6\\xff', not a whole number"},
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

TEST(Convert, EveryLineConvertedExitsZero)
{
    const ProgramRun run = Convert({}, "20 40 60 10\n0 0 0 100\n");
    EXPECT_EQ(run.out, "#b88a5c\n#000000\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

struct CommandCase
{
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    const char *out;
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
        {"negative value", {"-5", "0", "0", "0"}, "", 1, "#------\n",
         "huebox-convert: C is -5, not from 0 to 100\n"},
        {"two bad values", {"20", "1e2", "60", "101"}, "", 1, "#------\n",
         "huebox-convert: M is '1e2', not a whole number\n"
         "huebox-convert: K is 101, not from 0 to 100\n"},
        {"trailing blank", {"20", "40", "60", "10 "}, "", 1, "#------\n",
         "huebox-convert: K is '10 ', not a whole number\n"},
        {"options end", {"--", "1", "2", "3", "4"}, "", 0, "#f2f0ed\n", ""},
        {"stdin", {"--safe"}, "0 0 0 7\n", 0, "#ffffff\n", ""},
        {"empty input", {}, "", 0, "", ""},
        {"last line without newline", {}, "0 0 0 100\n0 0 0 7", 0, "#000000\n#ededed\n", ""},
        {"crlf at the very end", {}, "0 0 0 7\r", 0, "#ededed\n", ""},
        {"version", {"--version"}, "", 0, "huebox-convert 1.1.0.0\n", ""},
        {"unknown option", {"--sfae"}, "", 2, "",
         "huebox-convert: unknown option '--sfae'\nTry 'huebox-convert --help' for more "
         "information.\n"},
        {"unknown condition", {"--print=fogra99"}, "", 2, "",
         "huebox-convert: unknown print condition 'fogra99' .*\nTry .*\n"},
        {"three values", {"1", "2", "3"}, "", 2, "",
         "huebox-convert: expected four values \\(C M Y K\\) or none, got 3\nTry .*\n"},
        {"five values", {"1", "2", "3", "4", "5"}, "", 2, "", ".*got 5\nTry .*\n"},
        {"condition as a value", {"--print", "fogra29", "1", "2", "3"}, "", 2, "",
         "huebox-convert: a print condition is named with --print=fogra29\nTry .*\n"},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Convert(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.errPattern))) << run.err;
    }
}

TEST(Convert, HelpNamesEveryOptionAndCondition)
{
    const ProgramRun run = Convert({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *word : {"--safe", "--print[=NAME]", "--rgb", "--version", "fogra39",
                             "fogra29", "gracol", "swop", "Exit status"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// Random lines from the pieces people and spreadsheets produce, against the
// test oracle's reading of the same four fields.
TEST(Convert, AgreesWithTheWindowOnASeededSample)
{
    std::mt19937 random(20261215);
    const std::vector<std::string> pieces = {
        "0", "7", "10", "42", "99", "100", "101", "007", "-0", "+5", "-5", "$64", "x64", "X1f",
        "0x9", "0X0a", "$65", "1e2", "5%", "", "x", "$", "-", "0x", "12a", "00100", "\xc2\xa0"
        "5"};
    const std::vector<std::string> separators = {" ", ",", "\t", ", ", "  ", " ,\t"};
    std::string input;
    std::vector<std::string> expected;
    for (int line = 0; line < 100000; ++line) {
        const int count = std::uniform_int_distribution<int>(3, 5)(random) == 3 &&
                                  random() % 4 == 0
                              ? 3
                              : 4;
        std::vector<std::string> values;
        std::string text;
        for (int i = 0; i < count; ++i) {
            std::string value = pieces[random() % pieces.size()];
            if (value.empty())
                value = std::to_string(random() % 101); // plain percentages most often
            values.push_back(value);
            text += (i ? separators[random() % separators.size()] : "") + value;
        }
        const bool safe = false;
        input += text + (line % 7 == 0 ? "\r\n" : "\n");
        expected.push_back(count == 4
                               ? OracleColourCode({values[0], values[1], values[2], values[3]}, safe)
                               : "#------");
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
    EXPECT_EQ(byDefault.out, Code(PrintedColour(PrintCondition::CoatedFogra39, {0, 0, 0, 100})) + "\n");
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

std::string TemporaryFile(const std::string &contents)
{
    char path[] = "/tmp/huebox-convert-test-XXXXXX";
    const int fd = mkstemp(path);
    close(fd);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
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
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer's own bookkeeping dwarfs the figure
    EXPECT_LT(run.peakKiB, 16 * 1024);
#endif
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

    in.text.clear();
    const ProgramRun values = RunProgram(kProgram, {"0", "0", "0", "0"}, in);
    EXPECT_EQ(values.exitCode, 1);
}

} // namespace
