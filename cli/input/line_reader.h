#pragma once

#include "line_syntax.h"

#include <cstdint>
#include <cstring>
#include <utility>

// Splits one input (a file, or standard input) that arrives in pieces of any
// size into lines and reads each one, whichever the direction: `Lines` reads
// the lines of one direction (InkLineParser, CodeLineParser) and offers a
// quick road for its common line. What every direction shares is here: a
// byte order mark at the start is skipped, the first line may be the column
// titles, and lines are numbered. Every line read is handed on at once, so
// memory stays the same whatever the input.
//   onQuick(Lines::Quick, line) for a line the quick road read, `line` its
//   number (counted apart, so it costs nothing where it is not used),
//   onLine(Lines::Result&&) for any other; lineNumber() is that line's
//   number (and, once feed returns, the number of lines handed on);
//   onText(begin, end), when given, for every byte of the input as it is,
//   byte order mark and newlines included, in order: a line's bytes reach it
//   before that line is handed on (--append writes each line back).
template <typename Lines> class LineReader
{
  public:
    explicit LineReader(bool header = false) : headerPending_(header) {}

    template <typename OnQuick, typename OnLine>
    void feed(const char *p, const char *end, OnQuick &&onQuick, OnLine &&onLine)
    {
        feed(p, end, onQuick, onLine, NoText{});
    }

    template <typename OnQuick, typename OnLine, typename OnText>
    void feed(const char *p, const char *end, OnQuick &&onQuick, OnLine &&onLine, OnText &&onText)
    {
        if (byteOrderMarkSeen_ < kByteOrderMark.size()) {
            // Held back until it is clear whether the input opens with one.
            while (p != end && byteOrderMarkSeen_ < kByteOrderMark.size() &&
                   *p == kByteOrderMark[byteOrderMarkSeen_]) {
                ++p;
                ++byteOrderMarkSeen_;
            }
            if (byteOrderMarkSeen_ == kByteOrderMark.size()) {
                byteOrderMarkSeen_ = kDecided;
                onText(kByteOrderMark.data(), kByteOrderMark.data() + kByteOrderMark.size());
            }
            if (p == end)
                return;
            if (byteOrderMarkSeen_ < kByteOrderMark.size())
                noByteOrderMark(onQuick, onLine, onText);
        }
        feedText(p, end, onQuick, onLine, onText);
    }

    // The input has ended: a last line without a newline is still a line.
    template <typename OnQuick, typename OnLine> void finish(OnQuick &&onQuick, OnLine &&onLine)
    {
        finish(onQuick, onLine, NoText{});
    }
    template <typename OnQuick, typename OnLine, typename OnText>
    void finish(OnQuick &&onQuick, OnLine &&onLine, OnText &&onText)
    {
        if (byteOrderMarkSeen_ > 0 && byteOrderMarkSeen_ < kByteOrderMark.size())
            noByteOrderMark(onQuick, onLine, onText);
        if (lineOpen_)
            endLine(onLine);
    }

    // Makes the direction's line reader, for one that needs settings
    // (--columns).
    explicit LineReader(bool header, const Lines &lines) : lines_(lines), headerPending_(header) {}

    // The number of the line handed on last, from 1 (in onLine, or
    // between calls; onQuick is given its own).
    std::uint64_t lineNumber() const { return lineNumber_; }

  private:
    struct NoText
    {
        void operator()(const char *, const char *) const {}
    };
    static constexpr std::size_t kDecided = ~std::size_t(0) >> 1;

    // The bytes held back were the start of the text after all.
    template <typename OnQuick, typename OnLine, typename OnText>
    void noByteOrderMark(OnQuick &onQuick, OnLine &onLine, OnText &onText)
    {
        const std::size_t held = byteOrderMarkSeen_;
        byteOrderMarkSeen_ = kDecided;
        feedText(kByteOrderMark.data(), kByteOrderMark.data() + held, onQuick, onLine, onText);
    }

    template <typename OnQuick, typename OnLine, typename OnText>
    void feedText(const char *p, const char *end, OnQuick &onQuick, OnLine &onLine, OnText &onText)
    {
        // The line left open by the last piece, or the column titles, first.
        if (lineOpen_ || headerPending_) {
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', end - p));
            const char *lineEnd = newline ? newline : end;
            if (!headerPending_)
                lines_.feed(p, lineEnd);
            onText(p, newline ? newline + 1 : end);
            lineOpen_ = true;
            if (!newline)
                return;
            endLine(onLine);
            p = newline + 1;
        }
        // Counted here, where it stays in a register, and added up before any
        // other line is handed on.
        std::uint64_t quickLines = 0;
        while (p != end) {
            typename Lines::Quick quick;
            const char *const lineStart = p;
            if (lines_.readQuick(p, end, quick)) {
                onText(lineStart, p);
                onQuick(quick, lineNumber_ + ++quickLines);
                continue;
            }
            const auto *newline = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (!newline)
                break;
            lineNumber_ += quickLines;
            quickLines = 0;
            lines_.feed(p, newline);
            onText(p, newline + 1);
            endLine(onLine);
            p = newline + 1;
        }
        lineNumber_ += quickLines;
        if (p != end) {
            lines_.feed(p, end);
            onText(p, end);
            lineOpen_ = true;
        }
    }

    template <typename OnLine> void endLine(OnLine &onLine)
    {
        lineOpen_ = false;
        ++lineNumber_;
        if (headerPending_) {
            headerPending_ = false;
            typename Lines::Result header;
            header.kind = LineKind::Header;
            onLine(std::move(header));
            return;
        }
        onLine(lines_.finish());
    }

    Lines lines_;
    bool headerPending_;
    bool lineOpen_ = false;             // bytes of a line that has not ended yet were read
    std::size_t byteOrderMarkSeen_ = 0; // its bytes matched so far, or kDecided
    std::uint64_t lineNumber_ = 0;
};
