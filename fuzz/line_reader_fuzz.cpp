// Any bytes as huebox-convert's input, cut into pieces where the input's
// first bytes say: every cutting gives the same answers as reading it whole,
// one answer a line, numbered in order, and each answer is what the test
// oracle reads in that line (the quick road and the general reader agree).
// The reader keeps no more than a line's few values, whatever comes.
#include "line_reader.h"
#include "oracle.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// "" for a line answered with an empty line, "#------" for an unusable one,
// "title" for the column titles, otherwise the four percentages.
std::vector<std::string> Answers(const std::string &input, const std::vector<std::size_t> &cuts,
                                 bool header)
{
    std::vector<std::string> answers;
    LineReader<LineParser> reader(header);
    const auto inks = [](InkMix mix) {
        return std::to_string(mix.c) + " " + std::to_string(mix.m) + " " +
               std::to_string(mix.y) + " " + std::to_string(mix.k);
    };
    const auto onQuick = [&](InkMix mix, std::uint64_t line) {
        if (line != answers.size() + 1) // numbered from 1, in order, whatever road it took
            std::abort();
        answers.push_back(inks(mix));
    };
    const auto onLine = [&](LineResult &&line) {
        // Every line is numbered from 1, in order, whatever road it took.
        if (reader.lineNumber() != answers.size() + 1)
            std::abort();
        switch (line.kind) {
        case LineKind::Converted:
            answers.push_back(inks(line.colour));
            break;
        case LineKind::Unusable:
            if (line.problem.empty())
                std::abort(); // an unusable line is always named with a reason
            answers.push_back("#------");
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

std::string OracleAnswer(const std::string &line)
{
    const OracleLine read = OracleReadLine(line);
    if (read.kind == OracleLine::NoColour)
        return "";
    if (read.kind == OracleLine::Unusable)
        return "#------";
    std::string answer;
    for (const std::string &text : read.fields) {
        const auto v = OracleInteger(text);
        if (!v || *v < 0 || *v > 100)
            return "#------";
        answer += (answer.empty() ? "" : " ") + std::to_string(*v);
    }
    return answer;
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
    const std::string text = input.compare(0, bom.size(), bom) == 0 ? input.substr(bom.size()) : input;
    std::vector<std::string> expected;
    std::size_t start = 0;
    for (std::size_t newline; (newline = text.find('\n', start)) != std::string::npos;
         start = newline + 1)
        expected.push_back(OracleAnswer(text.substr(start, newline - start)));
    if (start < text.size())
        expected.push_back(OracleAnswer(text.substr(start)));
    if (header && !expected.empty())
        expected[0] = "title";
    if (whole != expected)
        std::abort();
    return 0;
}
