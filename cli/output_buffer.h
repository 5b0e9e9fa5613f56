#pragma once

#include "batch_limits.h"

#include <atomic>
#include <cstddef>
#include <string>

// Collects the program's answers and writes them to a file descriptor in
// large blocks. A reader that has gone away (a closed pipe) and a failed
// write are told apart: the first ends the run quietly, the second is an
// error to report.
//
// One thread's at a time: the main thread's, except while the helper
// thread answers a batch of the screen formula and writes it on here
// (colour_batch.h, helper_thread.h has the rules). Only the state may be read
// meanwhile, so that the main thread sees the reader go and stops reading.
class OutputBuffer
{
  public:
    enum class State
    {
        Writing,
        ReaderGone,
        Failed
    };

    explicit OutputBuffer(int fd) : fd_(fd) {}
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // Room for at least `size` more bytes (at most kReserveLimit), to be
    // filled and then committed.
    static constexpr std::size_t kReserveLimit = 64;
    char *reserve(std::size_t size)
    {
        if (sizeof buffer_ - used_ < size)
            flush();
        return buffer_ + used_;
    }
    void commit(std::size_t size) { used_ += size; }
    // Answers written elsewhere, of any length, after those buffered.
    void write(const char *text, std::size_t size);

    // Whether anything is buffered that has not been written.
    bool holding() const { return used_ != 0; }
    // Writes out what is buffered; false once the output can take no more.
    bool flush();
    State state() const { return state_.load(std::memory_order_relaxed); }
    // Why the last write failed, as strerror says it.
    const std::string &failure() const { return failure_; }

  private:
    void writeOut(const char *text, std::size_t size);

    int fd_;
    std::atomic<State> state_{State::Writing};
    std::string failure_;
    std::size_t used_ = 0;
    char buffer_[batch_limits::kOutputBytes];
};

// A text answered as one line (a column title): cut to what one reserve()
// holds, with its newline.
inline std::string AnswerLine(const std::string &text)
{
    return text.substr(0, OutputBuffer::kReserveLimit - 1) + "\n";
}
