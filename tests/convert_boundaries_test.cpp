// Whole inputs of huebox-convert across every boundary of what it holds at
// once: the lines of a batch, the bytes of its --append lines, a line too
// long to keep, one read of the input, the output's buffer. However the
// input arrives (a file, a pipe at once, a slow writer) and whether a second
// core answers or not, each line must be answered as the same line alone.
#include "batch_limits.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using batch_limits::kColourLines;
using batch_limits::kEchoedBytes;
using batch_limits::kInkLines;

const std::string kProgram = HUEBOX_CONVERT;
const std::string kProfiles = HUEBOX_PROFILES;

// Lines of inks of every kind the reader meets: its quick road's, the long
// road's, the unusable, blank lines and comments, CR LF ends.
const std::vector<std::string> kInkLines4 = {
    "20 40 60 10\n",   "0,0,0,100\r\n",
    "100;0;0;0\n",     "\"20\";\"40\";\"60\";\"10%\"\n",
    "5\t10\t15\t20\n", "\n",
    "# a comment\n",   "1 2 3\n",
    "101 0 0 0\n",     "0 0 0 70\n",
    "33, 66, 99, 0\n", "20" + std::string(200, ' ') + "40 60 10\n",
};

// Rows with a name before the inks, short and long (a few hundred bytes, so
// that a batch reaches its byte limit in a few thousand rows).
std::vector<std::string> NamedRows()
{
    std::vector<std::string> rows = {
        "Brand red;0;90;80;0\n", "Sky, light;30;0;5;0\r\n", "\"Grey; 40\";0;0;0;40\n",
        "x;20;40;60\n",          "Name 20 40 60 10\n",      "\n",
    };
    for (const std::size_t length : {15, 16, 17, 300, 599, 600, 601}) {
        rows.push_back(std::string(length, 'N') + ";20;40;60;10\n");
        rows.push_back(std::string(length, 'q') + " \"open;1;2;3;4\r\n");
    }
    return rows;
}

const std::vector<std::string> kCodeLines = {
    "#1e90ff\n",
    "dodgerblue\n",
    "rgb(200 100 50)\r\n",
    "#fff\n",
    "no colour\n",
    "\n",
    "# comment\n",
    "#c5986c\n",
    "lab(50 20 30)\n",
    "\"#00ff00\"\n",
    "oklch(0.7 0.1 200)\n",
};

std::vector<std::string> NamedCodes()
{
    std::vector<std::string> rows = {"Brand;#1e90ff\n", "\"Sky; light\";#87ceeb\r\n", "x\n"};
    for (const std::size_t length : {16, 300, 601})
        rows.push_back(std::string(length, 'N') + ";#c5986c\n");
    return rows;
}

struct Mode
{
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> pool; // the lines an input is made of
    bool header = false;
    std::size_t batchLines = kColourLines;
    // Whether to cross the byte limit with a sheet of megabytes (which, for
    // the ink search of short codes, would be a quarter of a million).
    bool megabytes = true;
    // Whether a line costs a search (--inks --print): its batches cross the
    // same boundaries as the screen's, so two ways in suffice.
    bool searches = false;
};

std::vector<Mode> Modes()
{
    const std::string profile = "--profile=" + kProfiles + "/gracol.icc";
    const std::vector<std::string> named = NamedRows();
    return {
        {"screen", {}, kInkLines4},
        {"safe_oklch", {"--safe", "--form=oklch"}, kInkLines4},
        {"append", {"--append"}, kInkLines4},
        {"append_header", {"--append", "--header"}, kInkLines4, true},
        {"print_append", {"--print", "--append"}, kInkLines4},
        {"print_paper_lab_append",
         {"--print=fogra29", "--render=paper", "--form=lab", "--append"},
         kInkLines4},
        {"print_bpc_p3", {"--print=snap", "--render=bpc", "--form=p3"}, kInkLines4},
        {"print_rgb_header", {"--print", "--rgb", "--header"}, kInkLines4, true},
        {"profile_append_oklch", {profile, "--append", "--form=oklch"}, kInkLines4},
        {"columns", {"--columns=2-5"}, named},
        {"columns_append", {"--columns=2-5", "--append"}, named},
        {"columns_print_append", {"--columns=2-5", "--append", "--print", "--safe"}, named},
        {"inks", {"--inks"}, kCodeLines, false, kInkLines},
        {"inks_append_details", {"--inks", "--append", "--details"}, kCodeLines, false, kInkLines},
        {"inks_print_columns_append",
         {"--inks", "--print", "--append", "--columns=2"},
         NamedCodes(),
         false,
         kInkLines,
         true,
         true},
        {"inks_print_nearest_header",
         {"--inks", "--print=fogra29", "--nearest", "--details", "--header"},
         kCodeLines,
         true,
         kInkLines,
         false,
         true},
    };
}

void PrintTo(const Mode &mode, std::ostream *out)
{
    *out << mode.name;
}

// How the input reaches the program.
enum class Delivery
{
    File,
    Pipe,
    SlowWriter
};

ProgramRun ConvertSheet(const Mode &mode, const std::string &input, Delivery delivery, bool oneCore)
{
    ProgramInput in;
    in.oneCore = oneCore;
    std::vector<std::string> arguments = mode.arguments;
    if (delivery == Delivery::File) {
        in.fromFile = TemporaryFile(input);
        arguments.push_back(in.fromFile);
    } else {
        in.text = input;
        in.chunk = delivery == Delivery::SlowWriter ? 4093 : 0;
    }
    ProgramRun run = RunProgram(kProgram, arguments, in);
    if (!in.fromFile.empty())
        std::remove(in.fromFile.c_str());
    return run;
}

// An input of pool lines in a fixed pseudo-random order, and the answers
// its lines get alone, joined.
struct Sheet
{
    std::string input, expected;
};

class SheetMaker
{
  public:
    explicit SheetMaker(const Mode &mode) : mode_(mode)
    {
        for (const std::string &line : mode.pool)
            alone_[line] = ConvertSheet(withoutHeader(), line, Delivery::Pipe, false).out;
    }

    // `lines` lines, or at least `bytes` bytes of lines, after the title
    // line where the mode has one; `longLine`, when set, in the middle.
    Sheet make(std::size_t lines, std::size_t bytes, unsigned seed,
               const std::string &longLine = "") const
    {
        Sheet sheet;
        if (mode_.header) {
            const std::string title = "C;M;Y;K\n";
            sheet.input = title;
            sheet.expected = ConvertSheet(mode_, title, Delivery::Pipe, false).out;
        }
        std::minstd_rand random(seed);
        for (std::size_t i = 0; i < lines || sheet.input.size() < bytes; ++i) {
            if (!longLine.empty() && i == lines / 2)
                add(sheet, longLine,
                    ConvertSheet(withoutHeader(), longLine, Delivery::Pipe, false).out);
            const std::string &line = mode_.pool[random() % mode_.pool.size()];
            add(sheet, line, alone_.at(line));
        }
        return sheet;
    }

  private:
    static void add(Sheet &sheet, const std::string &line, const std::string &answer)
    {
        sheet.input += line;
        sheet.expected += answer;
    }
    Mode withoutHeader() const
    {
        Mode mode = mode_;
        mode.header = false;
        mode.arguments.erase(std::remove(mode.arguments.begin(), mode.arguments.end(), "--header"),
                             mode.arguments.end());
        return mode;
    }

    const Mode &mode_;
    std::map<std::string, std::string> alone_;
};

// Where two outputs first part, as the line numbers and lines a person
// would look at, rather than two texts of megabytes.
std::string FirstDifference(const std::string &got, const std::string &expected)
{
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    if (at == got.size() && at == expected.size())
        return "";
    const std::size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const auto lineAt = [&](const std::string &text) {
        std::string shown;
        for (std::size_t i = from; i < text.size() && text[i] != '\n' && shown.size() < 200; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += text[i] >= ' ' && text[i] != 0x7f ? std::string(1, text[i]) : hex;
        }
        return shown;
    };
    std::size_t number = 1;
    for (std::size_t i = 0; i < from; ++i)
        number += expected[i] == '\n';
    return "output line " + std::to_string(number) + " (byte " + std::to_string(at) + " of " +
           std::to_string(got.size()) + ", expected " + std::to_string(expected.size()) +
           "): got '" + lineAt(got) + "', expected '" + lineAt(expected) + "'";
}

using Ways = std::vector<std::pair<Delivery, bool>>; // and whether on one core
using Sheets = std::vector<std::pair<std::string, Sheet>>;

// Each sheet, each way in: every line answered as alone, no NUL byte.
void ExpectEachLineAsAlone(const Mode &mode, const Sheets &sheets, const Ways &ways)
{
    const char *const wayNames[] = {"a file", "a pipe", "a slow writer"};
    for (const auto &[name, sheet] : sheets)
        for (const auto &[delivery, oneCore] : ways) {
            SCOPED_TRACE(name + " from " + wayNames[int(delivery)] +
                         (oneCore ? " on one core" : " on all cores"));
            const ProgramRun run = ConvertSheet(mode, sheet.input, delivery, oneCore);
            EXPECT_EQ(run.signal, 0);
            EXPECT_EQ(run.out.find('\0'), std::string::npos) << "a NUL byte in the output";
            EXPECT_EQ(FirstDifference(run.out, sheet.expected), "");
        }
}

class ConvertBoundaries : public testing::TestWithParam<Mode>
{
};

TEST_P(ConvertBoundaries, EachLineIsAnsweredAsAlone)
{
    const Mode &mode = GetParam();
    const SheetMaker maker(mode);
    const std::size_t batch = mode.batchLines;
    Sheets sheets;
    for (const std::size_t lines : {batch - 1, batch, batch + 1, 2 * batch + 3})
        sheets.emplace_back(std::to_string(lines) + " lines", maker.make(lines, 0, lines));
    // Past the byte limit of a batch of --append lines, and a line longer
    // than it, which is written out as it comes.
    if (mode.megabytes)
        sheets.emplace_back("two and a half times the byte limit",
                            maker.make(0, kEchoedBytes * 5 / 2, 7));
    const std::string longLine = "20 " + std::string(kEchoedBytes + 1000, ' ') + "40 60 10\n";
    sheets.emplace_back("a line longer than the byte limit",
                        maker.make(batch / 2, 0, 11, longLine));
    ExpectEachLineAsAlone(mode, sheets,
                          mode.searches
                              ? Ways{{Delivery::File, false}, {Delivery::SlowWriter, true}}
                              : Ways{{Delivery::File, false},
                                     {Delivery::Pipe, true},
                                     {Delivery::SlowWriter, false},
                                     {Delivery::SlowWriter, true}});
}

// The batches handed to the helper thread and back, for the run under
// ThreadSanitizer: one sheet of a few batches in each mode that uses the
// helper its own way (it answers and writes the screen's batches, shares
// the printed colours and the ink searches), from a pipe and a slow writer.
class ConvertBoundariesOnTheHelperThread : public testing::TestWithParam<Mode>
{
};

TEST_P(ConvertBoundariesOnTheHelperThread, EachLineIsAnsweredAsAlone)
{
    const Mode &mode = GetParam();
    const SheetMaker maker(mode);
    const std::size_t lines = 2 * mode.batchLines + 3;
    ExpectEachLineAsAlone(mode, {{std::to_string(lines) + " lines", maker.make(lines, 0, lines)}},
                          {{Delivery::Pipe, false}, {Delivery::SlowWriter, false}});
}

std::vector<Mode> HelperModes()
{
    std::vector<Mode> modes;
    for (const Mode &mode : Modes())
        for (const char *name : {"append", "print_append", "columns_append", "inks_append_details",
                                 "inks_print_columns_append"})
            if (mode.name == name)
                modes.push_back(mode);
    return modes;
}

INSTANTIATE_TEST_SUITE_P(OnTheHelperThread, ConvertBoundariesOnTheHelperThread,
                         testing::ValuesIn(HelperModes()),
                         [](const testing::TestParamInfo<Mode> &info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(EveryMode, ConvertBoundaries, testing::ValuesIn(Modes()),
                         [](const testing::TestParamInfo<Mode> &info) { return info.param.name; });

} // namespace
