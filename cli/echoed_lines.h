#pragma once

#include "batch_limits.h"
#include "format_scan.h"
#include "line_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

// The input lines of one batch, kept as read for --append, which writes
// each back before its answer. The bytes of a line still being read stay
// for the next batch.
//
// Lines that follow each other in one piece of the input are copied in one
// go: add() only notes where they lie, and keep() copies what was noted.
// keep() must come before the piece's bytes are read over (the session
// calls it after each piece) and before the lines are read.
//
// The bytes kept are followed by line_format::kScanPadding more, so that a
// line's format can be found, and a short line copied, a block at a time.
//
// A line that grows long before it ends is written out as it comes
// (streamOpenLine), once the lines before it are answered: only its shape
// is kept, and the bytes that came after what was written.
class EchoedLines
{
  public:
    explicit EchoedLines(std::size_t capacity) : ends_(new std::size_t[capacity]()) {}

    void add(const char *begin, const char *end)
    {
        if (begin != pendingEnd_) {
            keep();
            pendingBegin_ = begin;
        }
        pendingEnd_ = end;
    }
    // The bytes added so far end the batch's line `index`; returns how many.
    std::size_t close(std::size_t index)
    {
        const std::size_t end = bytes();
        ends_[index] = end;
        return end;
    }
    // Copies the bytes noted by add().
    void keep()
    {
        if (pendingBegin_ != pendingEnd_)
            append(pendingBegin_, static_cast<std::size_t>(pendingEnd_ - pendingBegin_));
        pendingBegin_ = pendingEnd_ = nullptr;
    }
    // The bytes kept: line `index` is [start(index), end(index)). Only after
    // keep(): before it, the lines noted lie in a read buffer, and their
    // answers would be written after bytes that were never copied.
    std::string_view kept() const
    {
        stopUnlessKept();
        return std::string_view(text_.get(), size_);
    }
    std::size_t start(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::size_t end(std::size_t index) const { return ends_[index]; }
    // Line `index` as read, newline included (after keep()); of a line
    // written out as it came, what came after.
    std::string_view line(std::size_t index) const
    {
        stopUnlessKept();
        return std::string_view(text_.get() + start(index), end(index) - start(index));
    }
    // Whether line `index` was written out as it came.
    bool streamed(std::size_t index) const { return index == 0 && streamed_; }
    // How line `index` is answered: of a line written out as it came, the
    // text is what is left to write.
    LineFormat formatOf(std::size_t index) const
    {
        return streamed(index) ? FormatAfter(shape_, line(index)) : FormatOf(line(index));
    }
    // The first `count` lines have been answered (of which none were kept
    // when the bytes were not added, without --append).
    void drop(std::size_t count)
    {
        keep();
        if (count == 0)
            return;
        streamed_ = false;
        shape_ = {};
        const std::size_t from = std::min(ends_[count - 1], size_);
        std::memmove(text_.get(), text_.get() + from, size_ - from);
        size_ -= from;
    }
    std::size_t bytes() const
    {
        return size_ + static_cast<std::size_t>(pendingEnd_ - pendingBegin_);
    }
    // The bytes of the line being read, after the `closed` lines.
    std::size_t openBytes(std::size_t closed) const { return bytes() - start(closed); }

    // With no line closed (the lines before all answered), hands the bytes of
    // the line being read to `write(begin, size)` and keeps only its shape;
    // a carriage return last stays, since a newline may follow it.
    template <typename Write> void streamOpenLine(Write &&write)
    {
        keep();
        std::size_t size = size_;
        if (size != 0 && text_[size - 1] == '\r')
            --size;
        shape_.scan(std::string_view(text_.get(), size));
        streamed_ = true;
        write(text_.get(), size);
        std::memmove(text_.get(), text_.get() + size, size_ - size);
        size_ -= size;
    }

  private:
    // A fault of the program's, never of the input: stopped loudly, since
    // going on would write bytes that are not the input's.
    void stopUnlessKept() const
    {
        if (pendingBegin_ != pendingEnd_) {
            std::fputs("huebox-convert: internal error: --append read lines not kept\n", stderr);
            std::abort();
        }
    }

    void append(const char *begin, std::size_t size)
    {
        using line_format::kScanPadding;
        if (room_ - size_ < size) {
            room_ = std::max(size_ + size, room_ + room_ / 2);
            std::unique_ptr<char[]> grown(new char[room_ + kScanPadding]);
            std::memcpy(grown.get(), text_.get(), size_);
            std::memset(grown.get() + room_, 0, kScanPadding);
            text_ = std::move(grown);
        }
        std::memcpy(text_.get() + size_, begin, size);
        size_ += size;
    }

    std::unique_ptr<char[]> text_{new char[line_format::kScanPadding]()};
    std::size_t size_ = 0, room_ = 0;
    const char *pendingBegin_ = nullptr;
    const char *pendingEnd_ = nullptr;
    std::unique_ptr<std::size_t[]> ends_;
    bool streamed_ = false; // line 0 was written out as it came
    LineShape shape_;       // of what of line 0 was written out
};

inline constexpr std::size_t kEchoedBytesLimit = batch_limits::kEchoedBytes;
