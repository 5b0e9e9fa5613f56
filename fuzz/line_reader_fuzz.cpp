// Any bytes as huebox-convert's input, cut into pieces where the input's
// first bytes say: every cutting gives the same answers as reading it whole,
// one answer a line, and each answer is what the test oracle reads in that
// line. The reader keeps no more than a line's few values, whatever comes.
#include "line_reader.h"
#include "oracle.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// "#------" for an unusable line, otherwise the four percentages.
std::vector<std::string> Answers(const std::string &input, const std::vector<std::size_t> &cuts)
{
    std::vector<std::string> answers;
    const auto onUsable = [&](InkMix mix) {
        answers.push_back(std::to_string(mix.c) + " " + std::to_string(mix.m) + " " +
                          std::to_string(mix.y) + " " + std::to_string(mix.k));
    };
    const auto onUnusable = [&](LineResult &&) { answers.push_back("#------"); };
    LineReader reader;
    std::size_t start = 0;
    for (std::size_t cut : cuts) {
        // Pieces are copied, so a read past a piece's end is caught.
        const std::string piece = input.substr(start, cut - start);
        reader.Feed(piece.data(), piece.data() + piece.size(), onUsable, onUnusable);
        start = cut;
    }
    const std::string piece = input.substr(start);
    reader.Feed(piece.data(), piece.data() + piece.size(), onUsable, onUnusable);
    reader.Finish(onUsable, onUnusable);
    return answers;
}

std::string OracleAnswer(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> values;
    std::string value;
    for (char ch : line + " ") {
        if (ch == ' ' || ch == '\t' || ch == ',') {
            if (!value.empty())
                values.push_back(value);
            value.clear();
        } else {
            value += ch;
        }
    }
    if (values.size() != 4)
        return "#------";
    std::string answer;
    for (const std::string &text : values) {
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
    // The first two bytes choose the cuts; the rest is the input.
    const unsigned seed = data[0] | data[1] << 8;
    const std::string input(reinterpret_cast<const char *>(data + 2), size - 2);
    std::vector<std::size_t> cuts;
    for (std::size_t at = seed % 7 + 1; at < input.size(); at += (seed >> 3) % 13 + 1)
        cuts.push_back(at);

    const std::vector<std::string> whole = Answers(input, {});
    if (Answers(input, cuts) != whole)
        std::abort();

    std::vector<std::string> expected;
    std::size_t start = 0;
    for (std::size_t newline; (newline = input.find('\n', start)) != std::string::npos;
         start = newline + 1)
        expected.push_back(OracleAnswer(input.substr(start, newline - start)));
    if (start < input.size())
        expected.push_back(OracleAnswer(input.substr(start)));
    if (whole != expected)
        std::abort();
    return 0;
}
