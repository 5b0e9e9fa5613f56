// Any bytes as the input of huebox-convert --inks, checked as reader_check.h
// says against a plain restatement of the line rules below (the quick road
// and the general reader agree with it). The reader keeps no more than a
// short line's bytes, whatever comes.
#include "code_line_parser.h"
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
    static const std::string channel = "0*(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    static const std::string code = "#([0-9a-fA-F]{6})|#([0-9a-fA-F]{3})|([0-9a-fA-F]{6})|"
                                    "[rR][gG][bB]\\( ?" +
                                    channel + " ?, ?" + channel + " ?, ?" + channel + " ?\\)";
    static const std::regex quoted("\" ?(" + code + ") ?\"");
    static const std::regex bare(code);
    std::smatch match;
    if (!std::regex_match(folded, match, bare) && !std::regex_match(folded, match, quoted))
        return "-";
    const std::size_t at = match.size() == 8 ? 2 : 1; // past the quoted form's outer group
    if (match[at].matched || match[at + 2].matched)
        return match[at].matched ? match.str(at) : match.str(at + 2);
    std::string hex;
    if (match[at + 1].matched) {
        for (const char digit : match.str(at + 1))
            hex += std::string(2, digit);
        return hex;
    }
    for (std::size_t i = at + 3; i < at + 6; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", std::stoi(match.str(i)));
        hex += pair;
    }
    return hex;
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
    reader_check::Check<CodeLineParser>(
        data, size, Hex, "-", [](const std::string &line) { return Lower(OracleAnswer(line)); });
    return 0;
}
