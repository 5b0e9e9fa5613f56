#pragma once

#include <cstddef>
#include <string>

// Collects the program's answers and writes them to a file descriptor in
// large blocks. A reader that has gone away (a closed pipe) and a failed
// write are told apart: the first ends the run quietly, the second is an
// error to report.
//
// The main thread's alone: the helper thread answers into a batch of its
// own, which the main thread then writes here (colour_batch.h), so nothing
// in here is ever shared between threads.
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
    State state() const { return state_; }
    // Why the last write failed, as strerror says it.
    const std::string &failure() const { return failure_; }

  private:
    void writeOut(const char *text, std::size_t size);

    int fd_;
    State state_ = State::Writing;
    std::string failure_;
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

// A text answered as one line (a column title): cut to what one reserve()
// holds, with its newline.
inline std::string AnswerLine(const std::string &text)
{
    return text.substr(0, OutputBuffer::kReserveLimit - 1) + "\n";
}
