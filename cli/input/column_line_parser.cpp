#include "column_line_parser.h"

#include "colour_code.h"
#include "format_scan.h"
#include "ink_value.h"
#include "line_format.h"
#include "plain_percent.h"
#include "shown_text.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A cell without its blanks and quotes around.
std::string_view CellValue(std::string_view cell)
{
    cell = Trimmed(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = Trimmed(cell.substr(1, cell.size() - 2));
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
        while (p != end && IsBlank(*p))
            ++p;
        if (p == end)
            return number;
        const char *start = p;
        bool inQuotes = false;
        while (p != end) {
            if (!inQuotes && IsBlank(*p)) {
                // "46 %": a percent sign after one blank belongs to its value.
                if (*p == ' ' && p + 1 != end && p[1] == '%' && (p + 2 == end || IsBlank(p[2])))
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

// Whether the line is blank, a comment or one to read; `codeDirection`: a
// comment's '#' is followed by a blank, another '#' or nothing.
LineOpening OpeningOf(std::string_view line, bool codeDirection)
{
    std::size_t first = 0;
    while (first < line.size() && IsBlankLineByte(line[first]))
        ++first;
    if (first == line.size())
        return LineOpening::Blank;
    const std::string_view text = Trimmed(line);
    if (text[0] != '#')
        return LineOpening::Values;
    if (codeDirection)
        return text.size() == 1 || IsBlank(text[1]) || text[1] == '#' ? LineOpening::Comment
                                                                      : LineOpening::Values;
    return IsLoneHashCode(text) ? LineOpening::Values : LineOpening::Comment;
}

std::string CellsProblem(const PickedCells &cells, const ColumnList &list, int wanted,
                         const char *what)
{
    if (cells.firstAbsent)
        return "no cell " + std::to_string(cells.firstAbsent) + ": the line has " +
               std::to_string(cells.lineCells) + (cells.lineCells == 1 ? " cell" : " cells");
    return "--columns=" + Escaped(list.text) + " picks " + std::to_string(cells.count) +
           (cells.count == 1 ? " cell" : " cells") + " of this line's " +
           std::to_string(cells.lineCells) + ", not " + what;
    (void)wanted;
}

// The plain percentage at q, before end; moves q past it.
bool TakePlainPercent(const char *&q, const char *end, unsigned &value)
{
    const std::size_t digits =
        ReadPlainPercent(std::string_view(q, static_cast<std::size_t>(end - q)), value);
    q += digits;
    return digits != 0;
}

} // namespace

bool IsLoneHashCode(std::string_view text)
{
    text = Trimmed(text);
    return text.size() > 1 && text[0] == '#' && ReadColourCode(text).has_value();
}

std::string LoneCodeProblem(std::string_view text)
{
    return Escaped(Trimmed(text)) + " is a colour code; huebox-convert --inks gives its inks";
}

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

ColumnLineParser::ColumnLineParser(const ColumnList &list) : list_(list)
{
    list_.forEachPicked(0, [&](int cell) {
        if (listedCount_ < PickedCells::kMost)
            listed_[listedCount_++] = cell;
    });
    lastListed_ = listedCount_ != 0 ? listed_[listedCount_ - 1] : 0;
    for (int number = 1; number < kWantedKnown; ++number) {
        bool listed = false;
        for (int i = 0; i < listedCount_; ++i)
            listed = listed || listed_[i] == number;
        wanted_[number] = listed || (list_.openFrom != 0 && number >= list_.openFrom);
    }
}

void ColumnLineParser::feed(const char *begin, const char *end)
{
    if (tooLong_)
        return;
    if (line_.size() + static_cast<std::size_t>(end - begin) > kLongestLine + 1) {
        tooLong_ = true;
        line_.clear();
        line_.shrink_to_fit();
        return;
    }
    line_.append(begin, end);
}

std::string_view ColumnLineParser::takeLine(bool &tooLong)
{
    tooLong = tooLong_;
    tooLong_ = false;
    std::string_view line = line_;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool ColumnLineParser::WholeLine(const char *p, const char *end, std::string_view &line,
                                 const char *&next)
{
    const auto *newline = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (!newline)
        return false;
    line = std::string_view(p, newline - p);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    next = newline + 1;
    return true;
}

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
            *problem = CellsProblem(cells, list_, 4, "four");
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
                if (count == PickedCells::kMost || !TakePlainPercent(q, end, values[count++]) ||
                    (q != end && !IsBlank(*q)))
                    return false;
                if (count == PickedCells::kMost && !open)
                    break;
            } else {
                while (q != end && !IsBlank(*q))
                    ++q;
            }
            while (q != end && IsBlank(*q))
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
                while (q != end && IsBlank(*q))
                    ++q;
                if (!TakePlainPercent(q, end, values[count++]))
                    return false;
                while (q != end && IsBlank(*q))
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

CodeLineResult CodeColumnParser::read(std::string_view line) const
{
    CodeLineResult result;
    if (OpeningOf(line, true) != LineOpening::Values) {
        result.kind = LineKind::NoColour;
        return result;
    }
    const PickedCells cells = PickCells(line, list_);
    if (cells.firstAbsent || cells.count != 1) {
        result.problem = CellsProblem(cells, list_, 1, "one");
        return result;
    }
    result = ReadCodeText(cells.text[0]);
    if (result.kind != LineKind::Converted)
        result.problem = "cell " + std::to_string(cells.number[0]) + ": " + result.problem;
    return result;
}

bool CodeColumnParser::readQuick(const char *&p, const char *end, Rgb8 &code) const
{
    std::string_view line;
    const char *next;
    if (!WholeLine(p, end, line, next))
        return false;
    const CodeLineResult read = this->read(line);
    if (read.kind != LineKind::Converted || read.colour.lab) // a CSS colour takes the long road
        return false;
    code = read.colour.colour;
    p = next;
    return true;
}

CodeLineResult CodeColumnParser::finish()
{
    return finishLine(*this);
}
