#pragma once

#include "colour_types.h"
#include "line_syntax.h"
#include "plain_ink_line.h"
#include "value_scanner.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What one input line of ink values held.
struct InkLineResult
{
    LineKind kind = LineKind::Unusable;
    InkMix colour{};     // the inks, when converted
    std::string problem; // why it is not usable, for the error report
};

// Reads one line of ink values (the ink-to-code direction), in pieces of any
// size: four values, each read exactly as an ink field reads its text (and
// a '%' after it, also after one blank: "46 %"). A line whose first byte
// that is no blank is '#' is a comment, unless it holds only a colour code
// (#1e90ff), which is named with the way to its inks. Long values have their leading zeros folded
// as they come (they never change what a number means).
class InkLineParser : public ValueScanner
{
  public:
    using Quick = InkMix; // what the quick road gives
    using Result = InkLineResult;
    static bool readQuick(const char *&p, const char *end, Quick &mix)
    {
        return ReadPlainLine(p, end, mix);
    }

    // The line has ended; returns what it held and makes ready for the next.
    InkLineResult finish();

  private:
    void onValue(int index, std::string_view text, bool cut) override;
    void shorten(char *text, std::size_t &length) override;

    std::int32_t values_[4] = {};
    std::string problem_;    // the first unusable value's
    std::string firstValue_; // when it opens with '#'
};
