// Any bytes as huebox-convert's input with --append and --columns: however
// the input is cut into pieces, the answers are the same, and every line as
// read stands unchanged at the start of its answer line (a byte order mark
// first, before the first line), both for the plain reader and for one that
// picks cells.
#include "column_line_parser.h"
#include "ink_line_parser.h"
#include "line_format.h"
#include "line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What --append writes: each line, then its answer in the line's own cells.
template <typename Lines>
std::vector<std::string> Appended(const std::string &input, const std::vector<std::size_t> &cuts,
                                  const Lines &prototype, bool header)
{
    std::vector<std::string> out;
    LineReader<Lines> reader(header, prototype);
    std::string pending;
    const auto answer = [&](const std::string &cell, bool empty) {
        const LineFormat format = FormatOf(pending);
        std::string line;
        const std::string_view cells[] = {cell};
        AppendAnswer(line, format, cells, empty ? 0 : 1);
        // The line as read, byte for byte, opens its answer.
        const std::size_t kept = format.text.size();
        if (line.compare(0, kept, pending, 0, kept) != 0)
            std::abort();
        out.push_back(line);
        pending.clear();
    };
    const auto onText = [&](const char *begin, const char *end) { pending.append(begin, end); };
    const auto onQuick = [&](const InkMix &mix, std::uint64_t) {
        answer(std::to_string(mix.c) + " " + std::to_string(mix.m) + " " + std::to_string(mix.y) +
                   " " + std::to_string(mix.k),
               false);
    };
    const auto onLine = [&](InkLineResult &&line) {
        if (line.kind == LineKind::Unusable && line.problem.empty())
            std::abort();
        if (line.kind == LineKind::Converted)
            onQuick(line.colour, 0);
        else
            answer(line.kind == LineKind::Header ? "title" : "#------",
                   line.kind == LineKind::NoColour);
    };
    std::size_t start = 0;
    for (const std::size_t cut : cuts) {
        const std::string piece =
            input.substr(start, cut - start); // copied: reads past it are caught
        reader.feed(piece.data(), piece.data() + piece.size(), onQuick, onLine, onText);
        start = cut;
    }
    const std::string piece = input.substr(start);
    reader.feed(piece.data(), piece.data() + piece.size(), onQuick, onLine, onText);
    reader.finish(onQuick, onLine, onText);
    return out;
}

template <typename Lines>
void Check(const std::string &input, const std::vector<std::size_t> &cuts, const Lines &lines,
           bool header)
{
    const std::vector<std::string> whole = Appended(input, {}, lines, header);
    if (Appended(input, cuts, lines, header) != whole)
        std::abort();
    // Every line comes back in order: the input is the answers' lines less
    // what was appended.
    // A byte order mark alone is no line.
    const std::size_t bom = input.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    std::size_t lineCount = 0;
    for (std::size_t at = bom; at < input.size(); ++lineCount) {
        const std::size_t newline = input.find('\n', at);
        at = newline == std::string::npos ? input.size() : newline + 1;
    }
    if (whole.size() != lineCount)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const unsigned seed = data[0] | data[1] << 8;
    const bool header = seed & 0x8000;
    // The third byte picks a list: four cells from 1 to 4 on, or an open end.
    const int first = data[2] % 4 + 1;
    const std::string listText = data[2] & 0x80
                                     ? std::to_string(first) + "-"
                                     : std::to_string(first) + "-" + std::to_string(first + 3);
    const ParsedColumnList list = ParseColumnList(listText, 4);
    if (!list.list)
        std::abort();
    const std::string input(reinterpret_cast<const char *>(data + 3), size - 3);
    std::vector<std::size_t> cuts;
    for (std::size_t at = seed % 7 + 1; at < input.size(); at += (seed >> 3) % 13 + 1)
        cuts.push_back(at);
    Check(input, cuts, InkLineParser(), header);
    Check(input, cuts, InkColumnParser(*list.list), header);
    return 0;
}
