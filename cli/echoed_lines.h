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
//
// Lines that follow each other in one piece of the input are copied in one
// go: add() only notes where they lie, and keep() copies what was noted.
// keep() must come before the piece's bytes are read over (the session
// calls it after each piece) and before the lines are read.
class EchoedLines
{
  public:
    explicit EchoedLines(std::size_t capacity) : ends_(new std::size_t[capacity]) {}

    void add(const char *begin, const char *end)
    {
        if (begin != pendingEnd_) {
            keep();
            pendingBegin_ = begin;
        }
        pendingEnd_ = end;
    }
    // The bytes added so far end the batch's line `index`.
    void close(std::size_t index) { ends_[index] = bytes(); }
    // Copies the bytes noted by add().
    void keep()
    {
        if (pendingBegin_ != pendingEnd_)
            text_.append(pendingBegin_, pendingEnd_);
        pendingBegin_ = pendingEnd_ = nullptr;
    }
    // Line `index` as read, newline included (after keep()).
    std::string_view line(std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(start, ends_[index] - start);
    }
    // The first `count` lines have been answered.
    void drop(std::size_t count)
    {
        keep();
        if (count != 0)
            text_.erase(0, ends_[count - 1]);
    }
    std::size_t bytes() const
    {
        return text_.size() + static_cast<std::size_t>(pendingEnd_ - pendingBegin_);
    }

  private:
    std::string text_;
    const char *pendingBegin_ = nullptr;
    const char *pendingEnd_ = nullptr;
    std::unique_ptr<std::size_t[]> ends_;
};

// A batch with more than this many bytes of lines is answered at once, so
// that memory stays flat with long lines.
inline constexpr std::size_t kEchoedBytesLimit = 1 << 20;
