// Any bytes as the input of huebox-convert --inks, cut into pieces where the
// input's first bytes say: every cutting gives the same answers as reading it
// whole, one answer a line, and each answer is what a plain restatement of
// the line rules below reads in that line (the quick road and the general
// reader agree with it). The reader keeps no more than a short line's bytes,
// whatever comes.
#include "code_line_parser.h"
#include "line_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string Hex(Rgb8 code)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", code.r, code.g, code.b);
    return text;
}

// "" for a line answered with an empty line, "-" for an unusable one,
// "title" for the column titles, otherwise the code as six hex digits.
std::vector<std::string> Answers(const std::string &input, const std::vector<std::size_t> &cuts,
                                 bool header)
{
    std::vector<std::string> answers;
    LineReader<CodeLineParser> reader(header);
    const auto onQuick = [&](Rgb8 code, std::uint64_t line) {
        if (line != answers.size() + 1) // numbered from 1, in order, whatever road it took
            std::abort();
        answers.push_back(Hex(code));
    };
    const auto onLine = [&](CodeLineResult &&line) {
        if (reader.lineNumber() != answers.size() + 1)
            std::abort();
        switch (line.kind) {
        case LineKind::Converted:
            answers.push_back(Hex(line.colour));
            break;
        case LineKind::Unusable:
            if (line.problem.empty())
                std::abort(); // an unusable line is always named with a reason
            answers.push_back("-");
            break;
        case LineKind::NoColour:
            answers.push_back("");
            break;
        case LineKind::Header:
            answers.push_back("title");
            break;
        }
    };
    std::size_t start = 0;
    for (std::size_t cut : cuts) {
        // Pieces are copied, so a read past a piece's end is caught.
        const std::string piece = input.substr(start, cut - start);
        reader.Feed(piece.data(), piece.data() + piece.size(), onQuick, onLine);
        start = cut;
        if (reader.lineNumber() != answers.size())
            std::abort();
    }
    const std::string piece = input.substr(start);
    reader.Feed(piece.data(), piece.data() + piece.size(), onQuick, onLine);
    reader.Finish(onQuick, onLine);
    return answers;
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
    if (size < 2)
        return 0;
    // The first two bytes choose the cuts and whether the first line holds
    // column titles; the rest is the input.
    const unsigned seed = data[0] | data[1] << 8;
    const bool header = seed & 0x8000;
    const std::string input(reinterpret_cast<const char *>(data + 2), size - 2);
    std::vector<std::size_t> cuts;
    for (std::size_t at = seed % 7 + 1; at < input.size(); at += (seed >> 3) % 13 + 1)
        cuts.push_back(at);

    const std::vector<std::string> whole = Answers(input, {}, header);
    if (Answers(input, cuts, header) != whole)
        std::abort();

    // A byte order mark opens the input and is no part of its first line.
    const std::string bom = "\xef\xbb\xbf";
    const std::string text =
        input.compare(0, bom.size(), bom) == 0 ? input.substr(bom.size()) : input;
    std::vector<std::string> expected;
    std::size_t start = 0;
    for (std::size_t newline; (newline = text.find('\n', start)) != std::string::npos;
         start = newline + 1)
        expected.push_back(Lower(OracleAnswer(text.substr(start, newline - start))));
    if (start < text.size())
        expected.push_back(Lower(OracleAnswer(text.substr(start))));
    if (header && !expected.empty())
        expected[0] = "title";
    if (whole != expected)
        std::abort();
    return 0;
}
