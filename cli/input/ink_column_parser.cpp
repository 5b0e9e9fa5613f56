// The ink direction with --columns: InkColumnParser (column_line_parser.h),
// its quick roads and its reading of the four cells.
#include "column_line_parser.h"

#include "format_scan.h"
#include "ink_value.h"
#include "line_format.h"
#include "lone_code.h"
#include "plain_ink_line.h"

#include <cstdint>
#include <cstring>

namespace {

// The plain percentage at q, which lies in the input with its line's end
// after it; moves q past it.
bool TakePlainPercent(const char *&q, unsigned &value)
{
    const auto *p = reinterpret_cast<const unsigned char *>(q);
    if (!plain_line::ReadValue(p, value))
        return false;
    q = reinterpret_cast<const char *>(p);
    return true;
}

} // namespace

InkLineResult InkColumnParser::read(std::string_view line) const
{
    InkLineResult result;
    if (readValues(line, result.colour, &result.problem))
        result.kind = LineKind::Converted;
    else if (result.problem.empty())
        result.kind = LineKind::NoColour;
    return result;
}

// The inks of a line, or false with why not in `problem` (left empty for a
// blank line or a comment); the messages are made only when needed.
bool InkColumnParser::readValues(std::string_view line, InkMix &mix, std::string *problem) const
{
    const LineOpening opening = OpeningOf(line, false);
    if (opening != LineOpening::Values)
        return false;
    if (line.front() == '#' || line.front() == ' ' || line.front() == '\t')
        if (IsLoneHashCode(line)) {
            if (problem)
                *problem = LoneCodeProblem(line);
            return false;
        }
    const PickedCells cells = PickCells(line, list_);
    if (cells.firstAbsent || cells.count != 4) {
        if (problem)
            *problem = PickedCellsProblem(cells, list_, "four");
        return false;
    }
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const InkText value = ReadInkValue(cells.text[i]);
        if (cells.text[i].empty() || !value.number || value.problem != InkTextProblem::None) {
            if (!problem)
                return false;
            const Ink ink = static_cast<Ink>(i);
            const std::string cell = "cell " + std::to_string(cells.number[i]) + " (" +
                                     std::string(InkLetter(ink)) + ")";
            if (cells.text[i].empty())
                *problem = cell + " is missing";
            else if (auto why = ValueProblem(ink, cells.text[i], value))
                *problem = cell + why->substr(std::strlen(InkLetter(ink)));
            if (!problem->empty())
                return false;
        }
        values[i] = *value.number;
    }
    mix = InksOf(values);
    return true;
}

// The common line, read as PickCells and readValues would read it: no
// quotes, no '%' where blanks separate (that may join cells), and each
// picked cell a plain percentage; any other goes on to readValues. `seen`
// holds the line's format bytes (line_format.h).
bool InkColumnParser::readPlainCells(std::string_view line, unsigned seen, InkMix &mix) const
{
    if (line.empty() || line[0] == '#' || IsBlankLineByte(line[0]))
        return false; // blank lines, comments and lone colour codes
    using namespace line_format;
    const char separator = seen & kSemicolon ? ';' : seen & kComma ? ',' : 0;
    if ((seen & kQuote) || (!separator && (seen & kPercent)))
        return false;
    // Whole words: bytes stored one by one and read back as one stall.
    unsigned values[PickedCells::kMost];
    int number = 0, count = 0;
    const char *q = line.data();
    const char *const end = q + line.size();
    // Once the four cells of a list without an open end are read, the rest
    // of the line is not looked at.
    const bool open = list_.openFrom != 0;
    if (!separator) {
        // The line opens with a cell; each cell ends at a blank.
        while (true) {
            if (wanted(++number)) {
                if (count == PickedCells::kMost || !TakePlainPercent(q, values[count++]) ||
                    (q != end && !IsBlankOrTab(*q)))
                    return false;
                if (count == PickedCells::kMost && !open)
                    break;
            } else {
                while (q != end && !IsBlankOrTab(*q))
                    ++q;
            }
            while (q != end && IsBlankOrTab(*q))
                ++q;
            if (q == end)
                break;
        }
    } else {
        // The cell is the value alone, with blanks around it.
        while (true) {
            if (wanted(++number)) {
                if (count == PickedCells::kMost)
                    return false;
                while (q != end && IsBlankOrTab(*q))
                    ++q;
                if (!TakePlainPercent(q, values[count++]))
                    return false;
                while (q != end && IsBlankOrTab(*q))
                    ++q;
                if (q != end && *q != separator)
                    return false;
                if (count == PickedCells::kMost && !open)
                    break;
            } else {
                const void *const next =
                    std::memchr(q, separator, static_cast<std::size_t>(end - q));
                q = next ? static_cast<const char *>(next) : end;
            }
            if (q == end)
                break;
            ++q;
        }
    }
    if (number < lastListed_ || count != PickedCells::kMost)
        return false;
    mix = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
           static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3])};
    return true;
}

InkColumnParser::InkColumnParser(const ColumnList &list) : ColumnLineParser(list)
{
    if (list_.openFrom == 0 && list_.cells.size() == 4 && lastListed_ - listed_[0] == 3)
        rowSkipped_ = listed_[0] - 1;
}

bool InkColumnParser::readQuickCells(const char *&p, const char *end, InkMix &mix)
{
    // The line's end and its format bytes in one pass, a block at a time.
    const char *newline;
    unsigned seen;
    if (!line_format::FindLineEnd(p, end, newline, seen))
        return false;
    using namespace line_format;
    if (!(seen & kQuote))
        rowSeparator_ = seen & kSemicolon ? ';' : seen & kComma ? ',' : 0;
    std::string_view line(p, static_cast<std::size_t>(newline - p));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!readPlainCells(line, seen, mix) && !readValues(line, mix, nullptr))
        return false;
    p = newline + 1;
    return true;
}

InkLineResult InkColumnParser::finish()
{
    return finishLine(*this);
}
