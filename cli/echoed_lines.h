#pragma once

#include "line_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The input lines of one batch, kept as read for --append, which writes
// each back before its answer. The bytes of a line still being read stay
// for the next batch.
class EchoedLines
{
  public:
    explicit EchoedLines(std::size_t capacity) : ends_(new std::size_t[capacity]) {}

    void add(const char *begin, const char *end) { text_.append(begin, end); }
    // The bytes added so far end the batch's line `index`.
    void close(std::size_t index) { ends_[index] = text_.size(); }
    // Line `index` as read, newline included.
    std::string_view line(std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(start, ends_[index] - start);
    }
    // The first `count` lines have been answered.
    void drop(std::size_t count)
    {
        if (count != 0)
            text_.erase(0, ends_[count - 1]);
    }
    std::size_t bytes() const { return text_.size(); }

  private:
    std::string text_;
    std::unique_ptr<std::size_t[]> ends_;
};

// A batch with more than this many bytes of lines is answered at once, so
// that memory stays flat with long lines.
inline constexpr std::size_t kEchoedBytesLimit = 1 << 20;
