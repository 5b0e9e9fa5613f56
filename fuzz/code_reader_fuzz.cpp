// Any bytes as the input of huebox-convert --inks, checked as reader_check.h
// says against a plain restatement of the line rules below (the quick road
// and the general reader agree with it). The reader keeps no more than a
// short line's bytes, whatever comes.
#include "code_line_parser.h"
#include "colour_code.h"
#include "named_colours.h"
#include "reader_check.h"

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

namespace {

std::string Hex(Rgb8 code)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", code.r, code.g, code.b);
    return text;
}

// A line's reading answers with the code that shows it.
std::string Hex(const ColourCodeRead &read)
{
    return Hex(read.colour);
}

// One code, blanks folded: the forms of the first comment, and also with an
// alpha (# and 8 or 4 hex digits; in rgb(), ", a" or in the blank-separated
// form "r g b / a", a a number or a percentage, clamped as CSS does),
// rgba() as rgb(), a CSS colour name (the program's own table,
// checked row by row in colour_code_test), and one ';' after any of them.
std::string CodeAnswer(std::string folded)
{
    if (!folded.empty() && folded.back() == ';') {
        folded.pop_back();
        if (!folded.empty() && folded.back() == ' ')
            folded.pop_back();
        if (folded.empty() || folded.back() == ';')
            return "-";
    }
    static const std::string channel = "0*(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    static const std::string alpha = "([0-9]{0,3})(\\.[0-9]+)?(%?)";
    static const std::regex hex("#?([0-9a-fA-F]{6})|#([0-9a-fA-F]{6})[0-9a-fA-F]{2}");
    static const std::regex shortHex("#([0-9a-fA-F]{3})[0-9a-fA-F]?");
    static const std::regex commas("[rR][gG][bB][aA]?\\( ?" + channel + " ?, ?" + channel +
                                   " ?, ?" + channel + " ?(, ?" + alpha + " ?)?\\)");
    static const std::regex blanks("[rR][gG][bB][aA]?\\( ?" + channel + " " + channel + " " +
                                   channel + " ?(/ ?" + alpha + " ?)?\\)");
    static const std::regex name("[a-zA-Z]+");
    std::smatch m;
    if (std::regex_match(folded, m, hex))
        return m[1].matched ? m.str(1) : m.str(2);
    if (folded.size() <= 5 && std::regex_match(folded, m, shortHex)) {
        std::string out;
        for (const char digit : m.str(1))
            out += std::string(2, digit);
        return out;
    }
    if (std::regex_match(folded, m, name)) {
        const auto named = NamedColour(folded);
        return named ? Hex(*named) : "-";
    }
    // Any other function is CSS Color 4's, whose reader css_colour_fuzz
    // checks on its own; the plain rgb() forms are restated here.
    if (!std::regex_match(folded, m, commas) && !std::regex_match(folded, m, blanks)) {
        const auto other = ReadColourCode(folded);
        return other ? Hex(*other) : "-";
    }
    // An alpha needs digits; any value is taken (CSS clamps it to 0..1).
    if (m[4].matched && m.str(5).empty() && m.str(6).empty())
        return "-";
    std::string out;
    for (int i = 1; i <= 3; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", std::stoi(m.str(i)));
        out += pair;
    }
    return out;
}

// The rules, restated plainly: a trailing CR goes; a line of only blanks,
// tabs, CRs, commas and semicolons holds no colour, nor does one whose first
// byte that is no blank or tab is a '#' followed by a blank, a tab, a '#' or
// nothing; otherwise, with each run of blanks and tabs as one blank and none
// at either end, a line of at most 64 bytes is a code, alone or in double
// quotes (blanks inside them allowed): # and 6 or 3 hex digits, 6 hex
// digits, or rgb(r, g, b) in any case with decimal channels up to 255
// (leading zeros allowed) and blanks around each.
std::string OracleAnswer(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.find_first_not_of(" \t\r,;") == std::string::npos)
        return "";
    const std::size_t first = line.find_first_not_of(" \t");
    if (line[first] == '#' && (first + 1 == line.size() || line[first + 1] == ' ' ||
                               line[first + 1] == '\t' || line[first + 1] == '#'))
        return "";
    std::string folded;
    for (std::size_t i = first; i < line.size(); ++i) {
        const bool blank = line[i] == ' ' || line[i] == '\t';
        if (!blank)
            folded += line[i];
        else if (folded.back() != ' ')
            folded += ' ';
    }
    if (folded.back() == ' ')
        folded.pop_back();
    if (folded.size() > 64)
        return "-";
    if (folded.size() >= 2 && folded.front() == '"' && folded.back() == '"') {
        std::string inner = folded.substr(1, folded.size() - 2);
        if (!inner.empty() && inner.front() == ' ')
            inner.erase(0, 1);
        if (!inner.empty() && inner.back() == ' ')
            inner.pop_back();
        return inner.empty() ? "-" : CodeAnswer(inner);
    }
    return CodeAnswer(folded);
}

std::string Lower(std::string text)
{
    for (char &ch : text)
        ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto answer = [](const auto &colour) { return Hex(colour); };
    reader_check::Check<CodeLineParser>(
        data, size, answer, "-", [](const std::string &line) { return Lower(OracleAnswer(line)); });
    return 0;
}
