// Any bytes as huebox-convert's input with --append and --columns: however
// the input is cut into pieces, the answers are the same, and every line as
// read stands unchanged at the start of its answer line (a byte order mark
// first, before the first line), both for the plain reader and for one that
// picks cells. The quick ways to a line's format agree with FormatOf: a
// block at a time, and for a long line written out in parts.
#include "column_line_parser.h"
#include "format_scan.h"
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

// The format bytes of [p, end), a byte at a time.
unsigned FormatBytesOf(const char *p, const char *end)
{
    unsigned seen = 0;
    for (; p != end; ++p)
        seen |= line_format::kFormatBytes[static_cast<unsigned char>(*p)];
    return seen;
}

// `line` (its newline included, if any) as --append finds its format: a
// block at a time, with padding that holds every format byte; and written
// out in parts, ending at each of `stops`, then the rest.
void CheckFormat(const std::string &line, const std::vector<std::size_t> &stops)
{
    using namespace line_format;
    const LineFormat format = FormatOf(line);
    std::string padded = line;
    for (std::size_t i = 0; i < kScanPadding; ++i)
        padded += ";,\t\"%"[i % 5];
    std::size_t length = line.size();
    length -= length != 0 && line[length - 1] == '\n';
    length -= length != 0 && line[length - 1] == '\r';
    const unsigned seen = FormatBitsOf(padded.data(), length);
    if (seen != FormatBytesOf(line.data(), line.data() + length) ||
        bool(seen & kQuote) != format.quoted ||
        (!format.quoted && UnquotedSeparator(seen) != format.separator))
        std::abort();
    // Each part written but a carriage return last, which waits for what
    // follows it.
    LineShape shape;
    std::string written;
    std::size_t kept = 0; // the bytes of the line up to here are written or held
    // A line is written out only while it has not ended.
    const std::size_t open = line.size() - (!line.empty() && line.back() == '\n');
    for (const std::size_t stop : stops) {
        if (stop < kept || stop > open)
            continue;
        std::size_t end = stop;
        if (end > written.size() && line[end - 1] == '\r')
            --end;
        const std::string part = line.substr(written.size(), end - written.size());
        shape.scan(part);
        written += part;
        kept = stop;
    }
    const LineFormat after = FormatAfter(shape, std::string_view(line).substr(written.size()));
    if (written + std::string(after.text) != format.text || after.end != format.end ||
        after.separator != format.separator || after.quoted != format.quoted)
        std::abort();
}

void CheckFormats(const std::string &input, unsigned seed)
{
    for (std::size_t at = 0; at < input.size();) {
        const char *newline = nullptr;
        unsigned seen = 0;
        const bool found =
            line_format::FindLineEnd(input.data() + at, input.data() + input.size(), newline, seen);
        const std::size_t next = input.find('\n', at);
        if (found != (next != std::string::npos) || (found && newline != input.data() + next) ||
            seen != FormatBytesOf(input.data() + at, found ? newline : input.data() + input.size()))
            std::abort();
        const std::size_t end = found ? next + 1 : input.size();
        const std::string line = input.substr(at, end - at);
        std::vector<std::size_t> stops;
        for (std::size_t stop = seed % 5; stop < line.size(); stop += seed % 11 + 1)
            stops.push_back(stop);
        CheckFormat(line, stops);
        at = end;
    }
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
    CheckFormats(input, seed);
    return 0;
}
