#include "line_format.h"

#include <algorithm>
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

void LineShape::scan(std::string_view bytes)
{
    using namespace line_format;
    for (const char ch : bytes) {
        const std::uint8_t bit = kFormatBytes[static_cast<unsigned char>(ch)];
        anywhere |= bit;
        if (ch == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes)
            outside |= bit & (kSemicolon | kComma);
    }
}

LineFormat FormatAfter(LineShape shape, std::string_view rest)
{
    using namespace line_format;
    LineFormat format = FormatOf(rest);
    shape.scan(format.text);
    format.quoted = shape.anywhere & kQuote;
    if (!format.quoted) {
        format.separator = UnquotedSeparator(shape.anywhere);
        return format;
    }
    // Separators in quotes do not count.
    format.separator = shape.outside & kSemicolon ? ';'
                       : shape.outside & kComma   ? ','
                       : shape.anywhere & kTab    ? '\t'
                                                  : ' ';
    return format;
}

namespace {

char *WriteCell(char *out, const LineFormat &format, std::string_view cell)
{
    if (cell.empty()) // no bytes to look at (its data may be null)
        return format.quoted ? std::copy_n("\"\"", 2, out) : out;
    const bool quote = format.quoted ||
                       std::memchr(cell.data(), format.separator, cell.size()) != nullptr ||
                       std::memchr(cell.data(), '"', cell.size()) != nullptr;
    if (!quote) {
        std::memcpy(out, cell.data(), cell.size());
        return out + cell.size();
    }
    *out++ = '"';
    for (const char ch : cell) {
        if (ch == '"')
            *out++ = '"';
        *out++ = ch;
    }
    *out++ = '"';
    return out;
}

} // namespace

char *WriteAnswer(char *out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count)
{
    std::memcpy(out, format.text.data(), format.text.size());
    out += format.text.size();
    for (std::size_t i = 0; i < count; ++i) {
        *out++ = format.separator;
        out = WriteCell(out, format, cells[i]);
    }
    std::memcpy(out, format.end.data(), format.end.size());
    return out + format.end.size();
}

void AppendCell(std::string &out, const LineFormat &format, std::string_view cell)
{
    const std::size_t size = out.size();
    out.resize(size + cell.size() * 2 + 2);
    out.resize(static_cast<std::size_t>(WriteCell(&out[size], format, cell) - out.data()));
}

void AppendAnswer(std::string &out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count)
{
    std::size_t cellBytes = 0;
    for (std::size_t i = 0; i < count; ++i)
        cellBytes += cells[i].size();
    const std::size_t size = out.size();
    out.resize(size + AnswerBound(format, count, cellBytes));
    out.resize(
        static_cast<std::size_t>(WriteAnswer(&out[size], format, cells, count) - out.data()));
}
