#include "line_format.h"

#include <cstdint>
#include <cstring>

char CellSeparatorOf(std::string_view text)
{
    // Most lines hold no quote: the library's scan finds the separator.
    if (!std::memchr(text.data(), '"', text.size())) {
        if (std::memchr(text.data(), ';', text.size()))
            return ';';
        return std::memchr(text.data(), ',', text.size()) ? ',' : 0;
    }
    bool inQuotes = false, comma = false;
    for (const char ch : text) {
        if (ch == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && ch == ';')
            return ';';
        else if (!inQuotes && ch == ',')
            comma = true;
    }
    return comma ? ',' : 0;
}

namespace {

// The bytes that decide a line's format, one bit each, so that one pass
// over a short line finds them all.
enum FormatByte : std::uint8_t
{
    kSemicolon = 1,
    kComma = 2,
    kTab = 4,
    kQuote = 8
};
struct FormatBytes
{
    std::uint8_t bit[256] = {};
    constexpr FormatBytes() : bit()
    {
        bit[static_cast<unsigned char>(';')] = kSemicolon;
        bit[static_cast<unsigned char>(',')] = kComma;
        bit[static_cast<unsigned char>('\t')] = kTab;
        bit[static_cast<unsigned char>('"')] = kQuote;
    }
};
constexpr FormatBytes kFormatBytes;

} // namespace

LineFormat FormatOf(std::string_view line)
{
    LineFormat format;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf)
        line.remove_suffix(1);
    format.text = line;
    format.end = crlf ? "\r\n" : "\n";
    unsigned seen = 0;
    for (const char ch : line)
        seen |= kFormatBytes.bit[static_cast<unsigned char>(ch)];
    format.quoted = seen & kQuote;
    if (format.quoted) // separators in quotes do not count
        format.separator = CellSeparatorOf(line);
    else
        format.separator = seen & kSemicolon ? ';' : seen & kComma ? ',' : 0;
    if (!format.separator)
        format.separator = seen & kTab ? '\t' : ' ';
    return format;
}

void AppendCell(std::string &out, const LineFormat &format, std::string_view cell)
{
    const bool quote = format.quoted || cell.find(format.separator) != std::string_view::npos ||
                       cell.find('"') != std::string_view::npos;
    if (!quote) {
        out.append(cell);
        return;
    }
    out += '"';
    for (const char ch : cell) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

void AppendAnswer(std::string &out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count)
{
    out.append(format.text);
    for (std::size_t i = 0; i < count; ++i) {
        out += format.separator;
        AppendCell(out, format, cells[i]);
    }
    out.append(format.end);
}
