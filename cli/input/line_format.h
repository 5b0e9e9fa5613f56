#pragma once

// How --append writes an answer after its line: in the line's own way, so
// that a spreadsheet reads the answer as cells of the same row.
#include "byte_table.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct LineFormat
{
    std::string_view text; // the line without its line end
    std::string_view end;  // "\r\n" or "\n" (also for a last line without one)
    char separator = ' ';  // ';' or ',' outside quotes, else a tab, else a blank
    bool quoted = false;   // its cells stand in double quotes
};

// The cell separator of a line's text: ';' when it holds one outside double
// quotes, else ',' when it holds one, else 0 (blanks and tabs separate).
char CellSeparatorOf(std::string_view text);

namespace line_format {

// The bytes that decide a line's format (and, with '%', whether the
// --columns quick road may cut it), one bit each, so that one pass over a
// short line finds them all.
enum FormatByte : std::uint8_t
{
    kSemicolon = 1,
    kComma = 2,
    kTab = 4,
    kQuote = 8,
    kPercent = 16
};
inline constexpr ByteTable<std::uint8_t> kFormatBytes{
    {';', kSemicolon}, {',', kComma}, {'\t', kTab}, {'"', kQuote}, {'%', kPercent}};

// Whether any byte of `word` is `byte`: eight bytes at a time, where most
// lines are a dozen bytes or two.
inline bool HoldsByte(std::uint64_t word, unsigned char byte)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

} // namespace line_format

// The format of one line as read, its newline included or not (inline:
// --append finds the format of every line).
inline LineFormat FormatOf(std::string_view line)
{
    using namespace line_format;
    LineFormat format;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf)
        line.remove_suffix(1);
    format.text = line;
    format.end = crlf ? std::string_view("\r\n", 2) : std::string_view("\n", 1);
    unsigned seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + i, 8);
        seen |= (HoldsByte(word, ';') ? kSemicolon : 0) | (HoldsByte(word, ',') ? kComma : 0) |
                (HoldsByte(word, '\t') ? kTab : 0) | (HoldsByte(word, '"') ? kQuote : 0);
    }
    for (; i < line.size(); ++i)
        seen |= kFormatBytes[static_cast<unsigned char>(line[i])];
    format.quoted = seen & kQuote;
    if (format.quoted) // separators in quotes do not count
        format.separator = CellSeparatorOf(line);
    else
        format.separator = seen & kSemicolon ? ';' : seen & kComma ? ',' : 0;
    if (!format.separator)
        format.separator = seen & kTab ? '\t' : ' ';
    return format;
}

// The separator of a line whose format bytes (below kPercent) are `seen`,
// when it holds no quote: as FormatOf finds it.
inline char UnquotedSeparator(unsigned seen)
{
    using namespace line_format;
    return seen & kSemicolon ? ';' : seen & kComma ? ',' : seen & kTab ? '\t' : ' ';
}

// What decides the format of a line read in parts: --append writes a long
// line out before it has ended, and keeps only this.
struct LineShape
{
    bool inQuotes = false;
    std::uint8_t anywhere = 0; // format bytes seen anywhere
    std::uint8_t outside = 0;  // ';' and ',' seen outside quotes
    // Takes in the next bytes of the line (a carriage return that may end it
    // is no format byte).
    void scan(std::string_view bytes);
};

// The format of a line whose first part had `shape` and whose rest, its line
// end included, is `rest`: the text is the rest's alone.
LineFormat FormatAfter(LineShape shape, std::string_view rest);

// The most bytes WriteAnswer writes for a line of this format and cells of
// `cellBytes` bytes in all.
inline std::size_t AnswerBound(const LineFormat &format, std::size_t count, std::size_t cellBytes)
{
    return format.text.size() + format.end.size() + count * 3 + cellBytes * 2;
}

// As AppendAnswer, into `out`, which has room for AnswerBound bytes;
// returns the end of what it wrote.
char *WriteAnswer(char *out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count);

// Appends one cell to `out` as the line writes its cells: in double quotes
// (inner ones doubled) when its cells are quoted or the cell holds the
// separator or a quote.
void AppendCell(std::string &out, const LineFormat &format, std::string_view cell);

// The line, then each of `count` cells after the separator, then its line
// end; with no cells (a blank line, a comment) the line as it is.
void AppendAnswer(std::string &out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count);
