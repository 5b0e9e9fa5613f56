#pragma once

// The cells of one line's text (without its line end), for --columns.
#include "column_list.h"

#include <string>
#include <string_view>

// The cells a --columns list picks, by the line's own separator: a ';'
// outside quotes splits it there, else a ',', else runs of blanks and tabs
// (where "46 %" stays one cell), so that a name with blanks in a ';' or ','
// row is one cell. Each picked cell comes without its blanks and double
// quotes around it.
struct PickedCells
{
    static constexpr int kMost = 4;
    int count = 0;          // cells picked
    int number[kMost] = {}; // each one's place in the line, from 1
    std::string_view text[kMost];
    int lineCells = 0;   // the line's cells
    int firstAbsent = 0; // a listed cell past the line's last, or 0
};
PickedCells PickCells(std::string_view line, const ColumnList &list);

// Why the cells picked are not the `what` (four, one) the direction reads:
// a listed cell the line lacks, or how many were picked.
std::string PickedCellsProblem(const PickedCells &cells, const ColumnList &list, const char *what);

// Whether a line is blank, a comment (in the ink direction: whose first byte
// that is no blank is '#'), or one to read. A line that only holds a colour
// code such as #1e90ff is no comment in the ink direction: it is named.
enum class LineOpening
{
    Blank,
    Comment,
    Values
};
// `codeDirection`: a comment's '#' is followed by a blank, another '#' or
// nothing.
LineOpening OpeningOf(std::string_view line, bool codeDirection);
