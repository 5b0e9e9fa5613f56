#include "output_buffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

bool OutputBuffer::Flush()
{
    std::size_t written = 0;
    while (state_ == State::Writing && written < used_) {
        const ssize_t n = ::write(fd_, buffer_ + written, used_ - written);
        if (n >= 0) {
            written += static_cast<std::size_t>(n);
        } else if (errno == EPIPE) {
            state_ = State::ReaderGone;
        } else if (errno != EINTR) {
            state_ = State::Failed;
            failure_ = std::strerror(errno);
        }
    }
    used_ = 0; // once the output has failed, what is left is dropped
    return state_ == State::Writing;
}
