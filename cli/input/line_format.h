#pragma once

// How --append writes an answer after its line: in the line's own way, so
// that a spreadsheet reads the answer as cells of the same row.
#include <cstddef>
#include <string>
#include <string_view>

struct LineFormat
{
    std::string_view text; // the line without its line end
    std::string_view end;  // "\r\n" or "\n" (also for a last line without one)
    char separator = ' ';  // ';' or ',' outside quotes, else a tab, else a blank
    bool quoted = false;   // its cells stand in double quotes
};

// The format of one line as read, its newline included or not.
LineFormat FormatOf(std::string_view line);

// The cell separator of a line's text: ';' when it holds one outside double
// quotes, else ',' when it holds one, else 0 (blanks and tabs separate).
char CellSeparatorOf(std::string_view text);

// Appends one cell to `out` as the line writes its cells: in double quotes
// (inner ones doubled) when its cells are quoted or the cell holds the
// separator or a quote.
void AppendCell(std::string &out, const LineFormat &format, std::string_view cell);

// The line, then each of `count` cells after the separator, then its line
// end; with no cells (a blank line, a comment) the line as it is.
void AppendAnswer(std::string &out, const LineFormat &format, const std::string_view *cells,
                  std::size_t count);
