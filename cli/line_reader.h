#pragma once

#include "line_parser.h"

#include <cstring>
#include <utility>

// Splits input that arrives in pieces of any size into lines and reads each
// one: the common line on the quick road, any other through LineParser,
// which also carries a line across the end of a piece. Every line read is
// handed on at once, so memory stays the same whatever the input.
//   onUsable(InkMix) for a line of four usable values,
//   onUnusable(LineResult&&) for any other.
class LineReader
{
  public:
    template <typename OnUsable, typename OnUnusable>
    void Feed(const char *p, const char *end, OnUsable &&onUsable, OnUnusable &&onUnusable)
    {
        while (p != end) {
            InkMix mix;
            if (!lineOpen_ && ReadPlainLine(p, end, mix)) {
                onUsable(mix);
                continue;
            }
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (!newline)
                break;
            parser_.Feed(p, newline);
            EndLine(onUsable, onUnusable);
            p = newline + 1;
        }
        if (p != end) {
            parser_.Feed(p, end);
            lineOpen_ = true;
        }
    }

    // The input has ended: a last line without a newline is still a line.
    template <typename OnUsable, typename OnUnusable>
    void Finish(OnUsable &&onUsable, OnUnusable &&onUnusable)
    {
        if (lineOpen_)
            EndLine(onUsable, onUnusable);
    }

  private:
    template <typename OnUsable, typename OnUnusable>
    void EndLine(OnUsable &onUsable, OnUnusable &onUnusable)
    {
        LineResult line = parser_.Finish();
        lineOpen_ = false;
        if (line.usable)
            onUsable(line.mix);
        else
            onUnusable(std::move(line));
    }

    LineParser parser_;
    bool lineOpen_ = false; // bytes of a line that has not ended yet were read
};
