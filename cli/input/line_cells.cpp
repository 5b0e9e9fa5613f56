#include "line_cells.h"

#include "line_format.h"
#include "line_syntax.h"
#include "lone_code.h"
#include "shown_text.h"

namespace {

// A cell without its blanks and quotes around.
std::string_view CellValue(std::string_view cell)
{
    cell = WithoutBlanksAround(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = WithoutBlanksAround(cell.substr(1, cell.size() - 2));
    return cell;
}

// Hands each cell of `line`, numbered from 1, to `each` (which returns
// false to stop); returns the number of cells.
template <typename Each> int ForEachCell(std::string_view line, char separator, Each &&each)
{
    int number = 0;
    const char *p = line.data();
    const char *const end = p + line.size();
    if (separator) {
        while (true) {
            const char *start = p;
            bool inQuotes = false;
            for (; p != end && (inQuotes || *p != separator); ++p)
                inQuotes ^= *p == '"';
            ++number;
            if (!each(number, std::string_view(start, p - start)))
                return number;
            if (p == end)
                return number;
            ++p;
        }
    }
    while (true) {
        while (p != end && IsBlankOrTab(*p))
            ++p;
        if (p == end)
            return number;
        const char *start = p;
        bool inQuotes = false;
        while (p != end) {
            if (!inQuotes && IsBlankOrTab(*p)) {
                // "46 %": a percent sign after one blank belongs to its value.
                if (*p == ' ' && p + 1 != end && p[1] == '%' &&
                    (p + 2 == end || IsBlankOrTab(p[2])))
                    p += 2;
                else
                    break;
                continue;
            }
            inQuotes ^= *p == '"';
            ++p;
        }
        ++number;
        if (!each(number, std::string_view(start, p - start)))
            return number;
    }
}

} // namespace

PickedCells PickCells(std::string_view line, const ColumnList &list)
{
    PickedCells picked;
    // The cells wanted, in order; those of an open end are known only at
    // the end of the line, so they are taken as they come.
    int listed[PickedCells::kMost + 1];
    int listedCount = 0;
    list.forEachPicked(0, [&](int cell) {
        if (listedCount <= PickedCells::kMost)
            listed[listedCount++] = cell;
    });
    int next = 0;
    picked.lineCells =
        ForEachCell(line, CellSeparatorOf(line), [&](int number, std::string_view cell) {
            const bool wanted = (next < listedCount && listed[next] == number) ||
                                (list.openFrom != 0 && number >= list.openFrom);
            if (!wanted)
                return true;
            next += next < listedCount && listed[next] == number ? 1 : 0;
            if (picked.count >= PickedCells::kMost) {
                ++picked.count; // too many: only counted
                return true;
            }
            picked.number[picked.count] = number;
            picked.text[picked.count++] = CellValue(cell);
            return true;
        });
    if (next < listedCount)
        picked.firstAbsent = listed[next];
    return picked;
}

// Whether the line is blank, a comment or one to read; `codeDirection`: a
// comment's '#' is followed by a blank, another '#' or nothing.
LineOpening OpeningOf(std::string_view line, bool codeDirection)
{
    std::size_t first = 0;
    while (first < line.size() && IsBlankLineByte(line[first]))
        ++first;
    if (first == line.size())
        return LineOpening::Blank;
    const std::string_view text = WithoutBlanksAround(line);
    if (text[0] != '#')
        return LineOpening::Values;
    if (codeDirection)
        return text.size() == 1 || IsBlankOrTab(text[1]) || text[1] == '#' ? LineOpening::Comment
                                                                           : LineOpening::Values;
    return IsLoneHashCode(text) ? LineOpening::Values : LineOpening::Comment;
}

std::string PickedCellsProblem(const PickedCells &cells, const ColumnList &list, const char *what)
{
    if (cells.firstAbsent)
        return "no cell " + std::to_string(cells.firstAbsent) + ": the line has " +
               std::to_string(cells.lineCells) + (cells.lineCells == 1 ? " cell" : " cells");
    return "--columns=" + Escaped(list.text) + " picks " + std::to_string(cells.count) +
           (cells.count == 1 ? " cell" : " cells") + " of this line's " +
           std::to_string(cells.lineCells) + ", not " + what;
}
