#pragma once

#include "code_text.h"
#include "column_list.h"
#include "ink_line_parser.h"
#include "line_cells.h"
#include "plain_row.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the lines of a direction with --columns (the ink direction's own
// reading in ink_column_parser.cpp). A line is kept whole up to
// kLongestLine bytes (a longer one is named, not read); one that has come
// whole in a piece of the input is read where it lies, which is the
// common case and the quick road.
class ColumnLineParser
{
  public:
    static constexpr std::size_t kLongestLine = 1 << 20;
    explicit ColumnLineParser(const ColumnList &list);

    void feed(const char *begin, const char *end);

  protected:
    // The line kept, its carriage return before the newline taken away, or
    // why none is; makes ready for the next.
    std::string_view takeLine(bool &tooLong);
    // The line kept, read by the direction's own parser, or named when it
    // was too long; makes ready for the next.
    template <typename Parser> typename Parser::Result finishLine(const Parser &parser)
    {
        bool tooLong;
        const std::string_view line = takeLine(tooLong);
        typename Parser::Result result;
        if (tooLong)
            result.problem = "the line is longer than 1 MiB";
        else
            result = parser.read(line);
        line_.clear();
        return result;
    }
    // Finds the newline in [p, end): the line's text before it (without a
    // carriage return), and moves `next` past it.
    static bool WholeLine(const char *p, const char *end, std::string_view &line,
                          const char *&next);

    ColumnList list_;
    // The listed cells before an open end, ascending (at most four, one per
    // value), for the quick road.
    int listed_[PickedCells::kMost] = {};
    int listedCount_ = 0;
    int lastListed_ = 0; // the last of them, or 0
    // Whether the quick road reads cell `number` (from 1): listed, or from
    // the open end on.
    bool wanted(int number) const
    {
        return number < kWantedKnown ? wanted_[number]
                                     : list_.openFrom != 0 && number >= list_.openFrom;
    }
    static constexpr int kWantedKnown = 64;
    bool wanted_[kWantedKnown] = {};
    std::string line_;
    bool tooLong_ = false;
};

// --columns in the ink direction: four cells, C M Y K.
class InkColumnParser : public ColumnLineParser
{
  public:
    using Quick = InkMix;
    using Result = InkLineResult;
    explicit InkColumnParser(const ColumnList &list);
    bool readQuick(const char *&p, const char *end, InkMix &mix)
    {
        return (rowSkipped_ >= 0 && ReadPlainRow(p, end, rowSkipped_, rowSeparator_, mix)) ||
               readQuickCells(p, end, mix);
    }
    InkLineResult finish();
    InkLineResult read(std::string_view line) const;

  private:
    bool readValues(std::string_view line, InkMix &mix, std::string *problem) const;
    // `line` lies in the input with its newline after it.
    bool readPlainCells(std::string_view line, unsigned seen, InkMix &mix) const;
    // The quick road for any list: the line cut into its cells.
    bool readQuickCells(const char *&p, const char *end, InkMix &mix);

    // For a list of four adjacent cells (plain_row.h): the cells before
    // them, else -1; and the separator of the last row that held no quote,
    // which the rows after mostly share.
    int rowSkipped_ = -1;
    char rowSeparator_ = 0;
};

// --columns with --inks: one cell, the code.
class CodeColumnParser : public ColumnLineParser
{
  public:
    using Quick = Rgb8;
    using Result = CodeLineResult;
    using ColumnLineParser::ColumnLineParser;
    bool readQuick(const char *&p, const char *end, Rgb8 &code) const;
    CodeLineResult finish();
    CodeLineResult read(std::string_view line) const;
};
