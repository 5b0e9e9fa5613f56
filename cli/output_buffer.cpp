#include "output_buffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void OutputBuffer::write(const char *text, std::size_t size)
{
    if (sizeof buffer_ - used_ < size) {
        flush();
        if (size > sizeof buffer_) { // too long to be worth a copy
            writeOut(text, size);
            return;
        }
    }
    std::memcpy(buffer_ + used_, text, size);
    used_ += size;
}

bool OutputBuffer::flush()
{
    writeOut(buffer_, used_);
    used_ = 0; // once the output has failed, what is left is dropped
    return state() == State::Writing;
}

void OutputBuffer::writeOut(const char *text, std::size_t size)
{
    std::size_t written = 0;
    while (state() == State::Writing && written < size) {
        const ssize_t n = ::write(fd_, text + written, size - written);
        if (n >= 0) {
            written += static_cast<std::size_t>(n);
        } else if (errno == EPIPE) {
            state_ = State::ReaderGone;
        } else if (errno != EINTR) {
            failure_ = std::strerror(errno);
            state_ = State::Failed;
        }
    }
}
