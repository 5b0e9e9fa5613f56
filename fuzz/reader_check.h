#pragma once

// What the fuzzers of both line readers of huebox-convert check: any bytes,
// cut into pieces where the input's first bytes say, give the same answers
// however they are cut, one answer a line, each line numbered from 1 in
// order on both roads, and each answer is what a plain restatement of the
// line rules reads in that line.
#include "line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace reader_check {

// "" for a line answered with an empty line, `unusable` for an unusable
// one, "title" for the column titles, otherwise answer(what the line held).
template <typename Lines, typename Answer>
std::vector<std::string> Answers(const std::string &input, const std::vector<std::size_t> &cuts,
                                 bool header, const Answer &answer, const std::string &unusable)
{
    std::vector<std::string> answers;
    LineReader<Lines> reader(header);
    const auto onQuick = [&](const typename Lines::Quick &quick, std::uint64_t line) {
        if (line != answers.size() + 1)
            std::abort();
        answers.push_back(answer(quick));
    };
    const auto onLine = [&](typename Lines::Result &&line) {
        if (reader.lineNumber() != answers.size() + 1)
            std::abort();
        switch (line.kind) {
        case LineKind::Converted:
            answers.push_back(answer(line.colour));
            break;
        case LineKind::Unusable:
            if (line.problem.empty())
                std::abort(); // an unusable line is always named with a reason
            answers.push_back(unusable);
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
        reader.feed(piece.data(), piece.data() + piece.size(), onQuick, onLine);
        start = cut;
        if (reader.lineNumber() != answers.size())
            std::abort();
    }
    const std::string piece = input.substr(start);
    reader.feed(piece.data(), piece.data() + piece.size(), onQuick, onLine);
    reader.finish(onQuick, onLine);
    return answers;
}

// The whole check of one fuzzer input: the first two bytes choose the cuts
// and whether the first line holds column titles; the rest is the input.
// `oracle(line)` is the answer a line (without its newline) should get.
template <typename Lines, typename Answer, typename Oracle>
void Check(const std::uint8_t *data, std::size_t size, const Answer &answer,
           const std::string &unusable, const Oracle &oracle)
{
    if (size < 2)
        return;
    const unsigned seed = data[0] | data[1] << 8;
    const bool header = seed & 0x8000;
    const std::string input(reinterpret_cast<const char *>(data + 2), size - 2);
    std::vector<std::size_t> cuts;
    for (std::size_t at = seed % 7 + 1; at < input.size(); at += (seed >> 3) % 13 + 1)
        cuts.push_back(at);

    const std::vector<std::string> whole = Answers<Lines>(input, {}, header, answer, unusable);
    if (Answers<Lines>(input, cuts, header, answer, unusable) != whole)
        std::abort();

    // A byte order mark opens the input and is no part of its first line.
    const std::string bom = "\xef\xbb\xbf";
    const std::string text =
        input.compare(0, bom.size(), bom) == 0 ? input.substr(bom.size()) : input;
    std::vector<std::string> expected;
    std::size_t start = 0;
    for (std::size_t newline; (newline = text.find('\n', start)) != std::string::npos;
         start = newline + 1)
        expected.push_back(oracle(text.substr(start, newline - start)));
    if (start < text.size())
        expected.push_back(oracle(text.substr(start)));
    if (header && !expected.empty())
        expected[0] = "title";
    if (whole != expected)
        std::abort();
}

} // namespace reader_check
