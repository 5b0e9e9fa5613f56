#include "line_format.h"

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
    format.separator = CellSeparatorOf(line);
    if (!format.separator)
        format.separator = std::memchr(line.data(), '\t', line.size()) ? '\t' : ' ';
    format.quoted = std::memchr(line.data(), '"', line.size()) != nullptr;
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
