#include "column_line_parser.h"

#include <cstring>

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

CodeLineResult CodeColumnParser::read(std::string_view line) const
{
    CodeLineResult result;
    if (OpeningOf(line, true) != LineOpening::Values) {
        result.kind = LineKind::NoColour;
        return result;
    }
    const PickedCells cells = PickCells(line, list_);
    if (cells.firstAbsent || cells.count != 1) {
        result.problem = PickedCellsProblem(cells, list_, "one");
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
